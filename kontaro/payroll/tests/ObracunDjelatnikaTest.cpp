// One employee's pay calculation, step by step and switch by switch: the entered
// rows by calculation type, the waiting pay, the earlier and current averages,
// the stimulation, five per cent for years, seniority, who is calculated, a
// second run, and an employee written whole or not at all.
#include "kontaro/payroll/ObracunDjelatnika.h"
#include "kontaro/payroll/tests/ObracunPlaceTest.h"

#include <functional>
#include <optional>

namespace kontaro {

namespace {

// Runs the calculation of a single employee against real tables and checks the pay rows it leaves.
// A test writes switches, dependencies, work types, employee fields and pay rows with the
// fixture's helpers, calls Obracunaj, and reads the rows back with Redovi through a newly opened
// table. The notes, the employee's label and the steps reach the fixture through three callbacks.
// The tests built on a table of cases that run the calculation call Ispocetka first in each case;
// it clears pay rows and messages but not switches, dependencies or employee fields, so a case has
// to set whatever an earlier one may have changed.
const char* const kNemaPosla1 = "GREŠKA: šifra posla1 za djelatnika nije evidentirana";
const char* const kNemaPosla2 = "GREŠKA: šifra posla2 za djelatnika nije evidentirana";
// The first day of the period calculated.
TDateTime Pocetak()
{
    // The same day as the period code kOzujak. Ages, service and leaving dates are counted back
    // from it, so the two must change together.
    return EncodeDate(2024, 3, 1);
}

// Holds what the last calculation reported. The notes and steps pile up over several runs until
// Ispocetka clears them, while the error count is replaced by each run that ends without an
// exception.
class Obracun : public ObracunPlaceTest {
protected:
    // Calculates one employee in a period as the run does: true when he was calculated.
    bool Obracunaj(int radnik, const std::string& razdoblje = kOzujak)
    {
        // Two separate sets of tables, as the calculation takes them: the period and the employee
        // are looked up in the first, and its cursors must stand on them before the calculation
        // object is built.
        TData g, p;
        OtvoriZaObracun(g, p);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(g.taRazdoblja->FindKey({Variant(razdoblje)}));
        EXPECT_TRUE(g.taRadnici->FindKey({Variant(radnik)}));
        // The order of the callbacks matters, since they share one signature: notes, then the
        // employee's code and name, then the steps.
        ObracunDjelatnika o(g,
                            p,
                            {[this](const std::string& s) { zabiljeske.push_back(s); },
                             [this](const std::string& s) { djelatnik = s; },
                             [this](const std::string& s) { koraci.push_back(s); }});
        // The errors are read only after the run. When the calculation throws, the exception
        // passes through to the test and `greske` keeps its earlier value.
        const bool obracunat = o.Obracunaj();
        greske = o.Greske();
        return obracunat;
    }
    // Matches a whole note, not a part of one.
    bool UZabiljeskama(const std::string& tekst) const
    {
        return std::find(zabiljeske.begin(), zabiljeske.end(), tekst) != zabiljeske.end();
    }
    // Empties the pay rows of all periods and employees. `djelatnik` is not cleared, so it may
    // still hold the label from an earlier case.
    void Ispocetka()
    {
        BezRedova();
        zabiljeske.clear();
        koraci.clear();
        greske = 0;
    }
    std::vector<std::string> zabiljeske, koraci;
    std::string djelatnik;
    int greske = 0;
};

// Points per hour are the job's points over the monthly fund of 182, times the hours, the point
// value 10 and the coefficient. Job 2 with 91 points gives 0,5 an hour, so 100 hours make 50
// points and an amount of 500. Entered points skip the division: 12,5 x 10 = 125.
TEST_F(Obracun, EnteredRowsFollowTheirCalculationTypeAndSwitch)
{
    Posao(2, "Pomoćni radnik", 91);
    Posao(3, "Voditelj", 100);
    struct Slucaj {
        const char* opis;
        int vrsta;             // 1 job points, 2 second job, 3 entered points
        const char* prekidac;  // switched on; the others off
        double koeficijent;
        std::optional<int> posao, posao2;
        long long sati;
        double bodovaZaRad;  // as entered
        double bodovaPoSatuOcekivano, bodovaZaRadOcekivano;
        std::optional<double> iznos;  // empty: emptied
        const char* biljeska;
    };
    // A "switch off" case turns on the switch of a different type, so it also shows that a foreign
    // switch does not start the calculation. A missing job empties the amount and counts one
    // error, yet the employee still counts as calculated.
    const Slucaj slucajevi[] = {
        {"job points", 1, "obracun_rezijski1", 1, 1, {}, 160, 0, 1, 160, 1600, nullptr},
        {"job points, coefficient", 1, "obracun_rezijski1", 1.5, 1, {}, 160, 0, 1, 160, 2400, nullptr},
        {"job points, a fraction per hour",
         1,
         "obracun_rezijski1",
         1,
         3,
         {},
         160,
         0,
         100.0 / 182,
         160 * 100.0 / 182,
         879.1209,
         nullptr},
        {"switch off: as entered", 1, "obracun_rezijski2", 1, 1, {}, 160, 0, 0, 0, 77, nullptr},
        {"second job", 2, "obracun_rezijski2", 1, 1, 2, 100, 0, 0.5, 50, 500, nullptr},
        {"second job missing", 2, "obracun_rezijski2", 1, 1, {}, 100, 0, 0, 0, std::nullopt, kNemaPosla2},
        {"first job not in the register", 1, "obracun_rezijski1", 1, 9, {}, 100, 0, 0, 0, std::nullopt, kNemaPosla1},
        {"entered points", 3, "obracun_po_ucinku", 1, 1, {}, 0, 12.5, 0, 12.5, 125, nullptr},
        {"entered points, coefficient", 3, "obracun_po_ucinku", 2, 1, {}, 0, 12.5, 0, 12.5, 250, nullptr},
        {"entered points, switch off", 3, "obracun_rezijski1", 1, 1, {}, 0, 12.5, 0, 12.5, 77, nullptr},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        Ispocetka();
        // Sets all three switches in each case, because Ispocetka leaves them as the previous case
        // had them.
        for (const char* p : {"obracun_rezijski1", "obracun_rezijski2", "obracun_po_ucinku"})
            Prekidac(p, std::string(p) == s.prekidac);
        Vrsta(s.vrsta, {{"Koeficijent", Variant(s.koeficijent)}});
        Djelatnik(1,
                  {{"Posao", s.posao ? Variant(*s.posao) : Variant::Null()},
                   {"Posao2", s.posao2 ? Variant(*s.posao2) : Variant::Null()}});
        // The 77 is a marker: it stays when the row is left as entered, gives way to the computed
        // amount, or is emptied when the job is missing.
        Red(kOzujak,
            1,
            s.vrsta,
            {{"SatiRada", Variant(static_cast<int>(s.sati))},
             {"BodovaZaRad", Variant(s.bodovaZaRad)},
             {"Iznos", Variant(77.0)}});
        ASSERT_TRUE(Obracunaj(1));
        // Copied out of the map, which is a temporary and gone after this statement. `at` throws
        // if the row is missing.
        const RedPlace r = Redovi(kOzujak, 1).at(s.vrsta);
        EXPECT_DOUBLE_EQ(r.bodovaPoSatu, s.bodovaPoSatuOcekivano);
        EXPECT_DOUBLE_EQ(r.bodovaZaRad, s.bodovaZaRadOcekivano);
        if (s.iznos) {
            // Compared as Currency with four decimals: 160 x 100 / 182 x 10 = 879,12087... becomes
            // 879,1209.
            EXPECT_EQ(r.iznos, Kn(*s.iznos));
        } else {
            EXPECT_TRUE(r.praznoIznos) << "the last run's amount must not stay";
        }
        EXPECT_EQ(greske, s.biljeska ? 1 : 0);
        EXPECT_TRUE(!s.biljeska || UZabiljeskama(s.biljeska));
        EXPECT_TRUE(UZabiljeskama("Djelatnik: 1 Anić Ana"));
        // Ispocetka does not touch the work types, so the coefficient is put back here.
        Vrsta(s.vrsta, {{"Koeficijent", Variant(1.0)}});
    }
}

// Category 2 takes half of the period's 171 hours: the row shows 85 whole hours, but the amount
// comes from the unrounded half, 85,5 x 10 = 855. Category 3 takes all 171 hours, giving 1710.
// Without a disability the points stay 0 and the amount is 677.
TEST_F(Obracun, WaitingPayByDisabilityWithItsOwnCoefficient)
{
    struct Slucaj {
        const char* opis;
        bool invalid2, invalid3;
        std::optional<double> koeficijent15;  // empty: work type 15 is not in the register
        long long sati;
        double bodovaPoSatu, bodovaZaRad, iznos;
    };
    const Slucaj slucajevi[] = {
        {"category 2: half the hours, the amount from 85,5", true, false, 1.0, 85, 1, 85, 855},
        {"category 3: all the hours", false, true, 1.0, 171, 1, 171, 1710},
        {"neither: the guaranteed pay", false, false, 1.0, 171, 0, 0, 677},
        {"work type 15's coefficient", true, false, 2.0, 85, 1, 85, 1710},
        {"no work type 15: coefficient 1", true, false, std::nullopt, 85, 1, 85, 855},
    };
    // A waiting employee is calculated only with this switch on, as the checks after the loop
    // show.
    Prekidac("obracun_zajamceni", true);
    // A work type with a larger code and another coefficient: the waiting pay does not take it.
    Vrsta(53, {{"Koeficijent", Variant(3.0)}});
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        Ispocetka();
        {
            TData d;
            OtvoriTablicu(d.taVrsteRada, PutSkupne);
            // Adds or deletes work type 15 as the case needs it, whatever the case before left in
            // the register.
            const bool ima = d.taVrsteRada->FindKey({Variant(15)});
            if (s.koeficijent15 && !ima) VrstaRada(15, "Naknada za čekanje", 1, 5);
            if (!s.koeficijent15 && ima) d.taVrsteRada->Delete();
        }
        // Only when the type exists, because the helper asserts that it finds the row it edits.
        if (s.koeficijent15) Vrsta(15, {{"Koeficijent", Variant(*s.koeficijent15)}});
        Djelatnik(1,
                  {{"Cekanje", Variant(true)}, {"Invalid2", Variant(s.invalid2)}, {"Invalid3", Variant(s.invalid3)}});
        // Gives the employee a pay row in the period; without one he would not be calculated.
        Red(kOzujak, 1, 53, {{"Iznos", Variant(10.0)}});
        // Must be replaced and not joined by a second row: Redovi reports two rows of one work
        // type as a failure.
        Red(kOzujak, 1, 15, {{"SatiRada", Variant(1)}, {"Iznos", Variant(1.0)}});  // the last run's
        ASSERT_TRUE(Obracunaj(1));
        const RedPlace r = Redovi(kOzujak, 1).at(15);
        EXPECT_EQ(r.satiRada, s.sati);
        EXPECT_DOUBLE_EQ(r.bodovaPoSatu, s.bodovaPoSatu);
        EXPECT_DOUBLE_EQ(r.bodovaZaRad, s.bodovaZaRad);
        EXPECT_EQ(r.iznos, Kn(s.iznos));
        EXPECT_NE(std::find(koraci.begin(), koraci.end(), "Obračun čekanja..."), koraci.end());
    }

    // Without the guaranteed pay a waiting employee is not calculated at all.
    Ispocetka();
    // The employee is still waiting, with the fields of the last case, because Ispocetka does not
    // reset them.
    Prekidac("obracun_zajamceni", false);
    Red(kOzujak, 1, 53, {{"Iznos", Variant(10.0)}});
    EXPECT_FALSE(Obracunaj(1));
    // Only the entered row is there, so no waiting row was written.
    EXPECT_EQ(Redovi(kOzujak, 1).size(), 1u);
    // A waiting employee without any pay row is not calculated either.
    Ispocetka();
    Prekidac("obracun_zajamceni", true);
    EXPECT_FALSE(Obracunaj(1));
    EXPECT_TRUE(Redovi(kOzujak, 1).empty());
}

// Age or service alone is enough: men need 55 years of age or 30 of service, women 50 or 25. A
// year is 365 days, so 18249 days (49,997 years) and 9124 days (24,997) both fall short, while one
// day more of age, 18250, is exactly 50.
TEST_F(Obracun, FivePerCentForYearsBySexAgeAndService)
{
    // The fourth argument puts work type 53 in the base for this supplement: 5 per cent of 1000 is
    // 50. Counting the second row as well would give 100.
    Zavisnost(0, 0, 0, 53, 0);
    Zavisnost(0, 0, 0, 53, 0);  // named twice, counted once
    struct Slucaj {
        const char* opis;
        int spol;
        int danaStarosti, danaStaza;
        bool prekidac, cekanje;
        std::optional<double> iznos;
    };
    // 20074 days are 54,9973 years, 10949 are 29,9973; 20075 and 10950 are 55 and 30.
    const Slucaj slucajevi[] = {
        {"men: 54,99 years of age, 29,99 of service", 1, 20074, 10949, true, false, std::nullopt},
        {"women: 25 years of service suffice", 2, 20074, 10949, true, false, 50},
        {"men: 55 years of age", 1, 20075, 100, true, false, 50},
        {"men: 30 years of service", 1, 5000, 10950, true, false, 50},
        {"women: 50 years of age", 2, 18250, 100, true, false, 50},
        {"women: 49,99 and 24,99", 2, 18249, 9124, true, false, std::nullopt},
        {"switch off", 2, 20074, 10949, false, false, std::nullopt},
        {"waiting without a disability", 2, 20074, 10949, true, true, std::nullopt},
    };
    // Needed by the waiting case, which would otherwise not be calculated and would fail the
    // assertion on Obracunaj.
    Prekidac("obracun_zajamceni", true);
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        Ispocetka();
        Prekidac("obracun_5%_na_godine", s.prekidac);
        // Earlier service is set to 0, so the service is exactly the days since employment.
        Djelatnik(1,
                  {{"Spol", Variant(s.spol)},
                   {"Cekanje", Variant(s.cekanje)},
                   {"Datum_rodjenja", Variant::FromDateTime(Pocetak() - s.danaStarosti)},
                   {"Datum_zaposlenja", Variant::FromDateTime(Pocetak() - s.danaStaza)},
                   {"Staz_prije_mjes", Variant(0)},
                   {"Staz_prije_dani", Variant(0)}});
        Red(kOzujak, 1, 53, {{"Iznos", Variant(1000.0)}});
        // When the condition is not met this old row must disappear, not merely keep its amount.
        Red(kOzujak, 1, 26, {{"Iznos", Variant(1.0)}});  // the last run's
        ASSERT_TRUE(Obracunaj(1));
        const auto redovi = Redovi(kOzujak, 1);
        ASSERT_EQ(redovi.count(26), s.iznos ? 1u : 0u);
        if (s.iznos) {
            EXPECT_EQ(redovi.at(26).iznos, Kn(*s.iznos));
            EXPECT_EQ(redovi.at(26).stopaNaIznos, 5);
        }
    }
}

// Whole years count, half a per cent for each: 10,5 years give 10 x 0,5 = 5 per cent and not 5,25.
// The rate stops at 20 per cent, so 45 years do not reach 22,5. Less than one whole year leaves no
// row.
TEST_F(Obracun, SeniorityIsHalfAPerCentAYearUpToForty)
{
    // The last argument puts work type 53 in the base, so 5 per cent of 10000 is 500.
    Zavisnost(0, 0, 0, 0, 53);
    Prekidac("obracun_minulog_rada", true);
    struct Slucaj {
        const char* opis;
        TDateTime zaposlen;
        int mjeseciPrije, danaPrije;
        std::optional<double> postotak, iznos;
    };
    const Slucaj slucajevi[] = {
        {"45 years: 20 per cent", EncodeDate(1979, 3, 1), 0, 0, 20, 2000},
        {"10,5 years: 5 per cent", EncodeDate(2013, 9, 1), 0, 0, 5, 500},
        {"120 months of service before 01.01.2024", EncodeDate(2024, 1, 1), 120, 0, 5, 500},
        {"0,9 years: no row", EncodeDate(2023, 4, 15), 0, 0, std::nullopt, std::nullopt},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        Ispocetka();
        Djelatnik(1,
                  {{"Datum_zaposlenja", Variant::FromDateTime(s.zaposlen)},
                   {"Staz_prije_mjes", Variant(s.mjeseciPrije)},
                   {"Staz_prije_dani", Variant(s.danaPrije)}});
        Red(kOzujak, 1, 53, {{"Iznos", Variant(10000.0)}});
        // The 0,9 year case shows that this old row is removed when nothing is due.
        Red(kOzujak, 1, 27, {{"Iznos", Variant(1.0)}});  // the last run's
        ASSERT_TRUE(Obracunaj(1));
        const auto redovi = Redovi(kOzujak, 1);
        ASSERT_EQ(redovi.count(27), s.iznos ? 1u : 0u);
        if (s.iznos) {
            EXPECT_EQ(redovi.at(27).stopaNaIznos, *s.postotak);
            EXPECT_EQ(redovi.at(27).iznos, Kn(*s.iznos));
        }
    }
}

// Earlier service moves the start of employment back, and the years are then counted from that
// date.
TEST_F(Obracun, ServiceAndAgeInYears)
{
    struct Slucaj {
        TDateTime zaposlen;
        int mjeseci, dani;
        TDateTime pocetak;
    };
    // A month back from the 31st lands on the last day of February. Days are taken off before
    // months: 10.03.2020 less 10 days is 29.02.2020, and less 2 months 29.12.2019. The other order
    // would give 31.12.2019.
    const Slucaj slucajevi[] = {
        {EncodeDate(2020, 3, 31), 1, 0, EncodeDate(2020, 2, 29)},
        {EncodeDate(2021, 3, 31), 1, 0, EncodeDate(2021, 2, 28)},
        {EncodeDate(2020, 3, 10), 2, 10, EncodeDate(2019, 12, 29)},
        {EncodeDate(2020, 3, 10), 0, 0, EncodeDate(2020, 3, 10)},
    };
    for (const Slucaj& s : slucajevi) EXPECT_EQ(PocetakStaza(s.zaposlen, s.mjeseci, s.dani), s.pocetak);
    // The years are rounded to four decimals: 20074 / 365 = 54,99726 becomes 54,9973.
    EXPECT_EQ(GodinaIzmedju(Pocetak() - 20074, Pocetak()), Kn(54.9973).ToLongDouble());
    // These 365 days span 29.02.2024 and still make exactly one year; the calendar year up to this
    // day has 366.
    EXPECT_EQ(GodinaIzmedju(Pocetak() - 365, Pocetak()), 1.0L);
}

TEST_F(Obracun, AnEarlierAverageOverThePeriodsBefore)
{
    // The first argument puts work types 1 and 53 in the base of the earlier average.
    Zavisnost(1, 0, 0, 0, 0);
    Zavisnost(53, 0, 0, 0, 0);
    Prekidac("obracun_prethodni_prosjek", true);
    // February: 100 hours for 1500 and 500 without hours; January: 60 hours for 1800.
    const auto prethodni = [this] {
        Red("20240201", 1, 1, {{"SatiRada", Variant(100)}, {"Iznos", Variant(1500.0)}});
        Red("20240201", 1, 53, {{"Iznos", Variant(500.0)}});
        Red("20240201", 1, 4, {{"SatiRada", Variant(10)}, {"Iznos", Variant(999.0)}});  // not in the base
        Red("20240101", 1, 1, {{"SatiRada", Variant(60)}, {"Iznos", Variant(1800.0)}});
    };
    struct Slucaj {
        const char* opis;
        int unazad;
        const char* razdoblje;
        double prosjek, iznos;
    };
    // The periods are pooled, not averaged one by one: (2000 + 1800) / (100 + 60) = 23,75, where
    // the mean of 20 and 30 would be 25. February alone gives 2000 / 100 = 20, and 8 hours make
    // 160. An amount without hours still raises the average.
    const Slucaj slucajevi[] = {
        {"0 periods back: one, and the register then shows 1", 0, kOzujak, 20, 160},
        {"2 periods back", 2, kOzujak, 23.75, 190},
        {"more periods than there are: it stops at the first", 9, kOzujak, 23.75 + 0, 190},
        // The first period of the register has none before it: the job formula
        // (182 points / 174 hours x 8 hours x 1,25).
        {"no earlier period", 1, "20231201", 0, 10.4598},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        Ispocetka();
        prethodni();
        Vrsta(4, {{"BrojRazdobljaUnazad", Variant(s.unazad)}, {"Koeficijent", Variant(1.0)}});
        Red(s.razdoblje, 1, 4, {{"SatiRada", Variant(8)}});
        ASSERT_TRUE(Obracunaj(1, s.razdoblje));
        const RedPlace r = Redovi(s.razdoblje, 1).at(4);
        // The average is read back as a double, so it is brought to Currency's four decimals
        // before comparing.
        EXPECT_EQ(Currency::FromDouble(r.prosjekPoSatu), Kn(s.prosjek));
        EXPECT_EQ(r.iznos, Kn(s.iznos));
        TData d;
        OtvoriTablicu(d.taVrsteRada, PutSkupne);
        ASSERT_TRUE(d.taVrsteRada->FindKey({Variant(4)}));
        EXPECT_EQ(d.taVrsteRada->FieldByName("BrojRazdobljaUnazad")->AsInteger(), s.unazad == 0 ? 1 : s.unazad);
    }
    // A coefficient multiplies the average amount, not the average.
    Ispocetka();
    prethodni();
    Vrsta(4, {{"BrojRazdobljaUnazad", Variant(1)}, {"Koeficijent", Variant(1.5)}});
    Red(kOzujak, 1, 4, {{"SatiRada", Variant(8)}});
    ASSERT_TRUE(Obracunaj(1));
    // The average stays 20 and only the amount takes the coefficient: 20 x 8 x 1,5 = 240.
    EXPECT_EQ(Currency::FromDouble(Redovi(kOzujak, 1).at(4).prosjekPoSatu), Kn(20));
    EXPECT_EQ(Redovi(kOzujak, 1).at(4).iznos, Kn(240));
}

TEST_F(Obracun, TheCurrentAverageAndTheStimulationSeeTheRowsBeforeThem)
{
    // The columns of a dependency row are independent lists. Here types 1 and 53 form the base of
    // the current average, and types 1 and 6 that of the stimulation.
    Zavisnost(0, 1, 1, 0, 0);
    Zavisnost(0, 53, 6, 0, 0);
    Prekidac("obracun_sadasnji_prosjek", true);
    Prekidac("obracun_stimulacija_%", true);
    Red(kOzujak, 1, 1, {{"SatiRada", Variant(160)}, {"Iznos", Variant(1600.0)}});
    Red(kOzujak, 1, 53, {{"Iznos", Variant(400.0)}});
    Red(kOzujak, 1, 6, {{"SatiRada", Variant(8)}});
    // The rate is entered and the 5 is an old amount, which the run replaces only if the
    // stimulation has a base.
    Red(kOzujak, 1, 9, {{"StopaNaIznos", Variant(10.0)}, {"Iznos", Variant(5.0)}});
    ASSERT_TRUE(Obracunaj(1));
    auto r = Redovi(kOzujak, 1);
    // 2000 over 160 hours: 12,50 an hour, 100 for 8 hours.
    EXPECT_EQ(Currency::FromDouble(r.at(6).prosjekPoSatu), Kn(12.5));
    // The average must be written before the stimulation is computed: 10 per cent of 1600 + 100 is
    // 170, but without row 6 it would be 160.
    EXPECT_EQ(r.at(6).iznos, Kn(100));
    // 10 per cent of rows 1 and 6 (the average written before): 170.
    EXPECT_EQ(r.at(9).iznos, Kn(170));
    EXPECT_EQ(r.at(1).iznos, Kn(1600)) << "type 1 with its switch off stays as entered";

    // Without a base the current average falls back to the job formula; a stimulation
    // without a base keeps its amount.
    Ispocetka();
    {
        // Ispocetka keeps the dependencies, so they are emptied here to take the base away from
        // both calculations.
        TData d;
        OtvoriTablicu(d.taZavisnosti, PutSkupne);
        d.taZavisnosti->EmptyTable();
    }
    Red(kOzujak, 1, 6, {{"SatiRada", Variant(8)}});
    Red(kOzujak, 1, 9, {{"StopaNaIznos", Variant(10.0)}, {"Iznos", Variant(5.0)}});
    ASSERT_TRUE(Obracunaj(1));
    r = Redovi(kOzujak, 1);
    // The job formula: 182 points / 182 hours x 8 hours x 10 = 80.
    EXPECT_EQ(r.at(6).iznos, Kn(80));
    EXPECT_DOUBLE_EQ(r.at(6).bodovaPoSatu, 1);
    EXPECT_EQ(r.at(9).iznos, Kn(5));
}

// Two conditions must both hold: the employee has not left before the first day of the period, and
// he has a pay row in that very period.
TEST_F(Obracun, WhoIsCalculated)
{
    struct Slucaj {
        const char* opis;
        bool prestao;
        TDateTime prestaoDatum;
        bool red;
        bool obracunat;
    };
    const Slucaj slucajevi[] = {
        {"at work", false, 0, true, true},
        {"left on the first day of the period", true, Pocetak(), true, true},
        {"left the day before", true, Pocetak() - 1, false, false},
        {"left the day before, with rows", true, Pocetak() - 1, true, false},
        {"no pay row", false, 0, false, false},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        Ispocetka();
        // The leaving date is set to null for those still at work, because the previous case's
        // date would otherwise remain.
        Djelatnik(2,
                  {{"Prestao", Variant(s.prestao)},
                   {"Prestao_datum", s.prestao ? Variant::FromDateTime(s.prestaoDatum) : Variant::Null()}});
        if (s.red) Red(kOzujak, 2, 53, {{"Iznos", Variant(10.0)}});
        Red("20240201", 2, 53, {{"Iznos", Variant(10.0)}});  // another period's row does not count
        EXPECT_EQ(Obracunaj(2), s.obracunat);
        EXPECT_EQ(UZabiljeskama("Djelatnik: 2 Horvat Ivan"), s.obracunat);
        if (s.obracunat) {
            // Checked only for a calculated employee, since the label is not cleared between
            // cases.
            EXPECT_EQ(djelatnik, "2 Horvat Ivan");
        }
    }
}

// The generated rows feed one another: 15 enters the bases of 26 and of the current average, and
// 26 enters the base of 27. A second run finds the first run's rows already in those bases, so
// counting them beside the new ones would raise the amounts.
TEST_F(Obracun, ASecondRunLeavesOneGeneratedRowOfEachWithTheSameAmounts)
{
    // The waiting row and row 26 enter the later bases.
    Zavisnost(0, 15, 0, 15, 26);
    Zavisnost(0, 0, 0, 53, 53);
    for (const char* p :
         {"obracun_zajamceni", "obracun_5%_na_godine", "obracun_minulog_rada", "obracun_sadasnji_prosjek"})
        Prekidac(p, true);
    Djelatnik(1,
              {{"Cekanje", Variant(true)},
               {"Invalid2", Variant(true)},
               {"Spol", Variant(2)},
               {"Datum_zaposlenja", Variant::FromDateTime(EncodeDate(1994, 1, 1))}});
    Red(kOzujak, 1, 53, {{"Iznos", Variant(145.0)}});
    Red(kOzujak, 1, 6, {{"SatiRada", Variant(10)}});
    ASSERT_TRUE(Obracunaj(1));
    const auto prvi = Redovi(kOzujak, 1);
    // 15: 855; 26: 5 % of 855 + 145 = 50; 27: 30 years, 15 % of 50 + 145 = 29,25; 6: 855 / 85 x 10.
    ASSERT_EQ(prvi.size(), 5u);
    EXPECT_EQ(prvi.at(15).iznos, Kn(855));
    EXPECT_EQ(prvi.at(26).iznos, Kn(50));
    EXPECT_EQ(prvi.at(27).iznos, Kn(29.25));
    EXPECT_EQ(prvi.at(6).iznos, Kn(100.5882));
    ASSERT_TRUE(Obracunaj(1));
    const auto drugi = Redovi(kOzujak, 1);
    ASSERT_EQ(drugi.size(), 5u);
    // Goes through the first run's rows by work type; with the equal sizes checked above, it also
    // shows that both runs have the same types.
    for (const auto& [vrsta, r] : prvi) EXPECT_EQ(drugi.at(vrsta).iznos, r.iznos) << vrsta;
}

// The points row is computed before the waiting pay fails, so keeping only the finished steps
// would leave 125 in row 3 beside an old row 15.
TEST_F(Obracun, AFailingEmployeeKeepsHisEarlierRowsWhole)
{
    Prekidac("obracun_po_ucinku", true);
    Prekidac("obracun_zajamceni", true);
    Djelatnik(1, {{"Cekanje", Variant(true)}, {"Invalid2", Variant(true)}});
    Red(kOzujak, 1, 3, {{"BodovaZaRad", Variant(12.5)}, {"Iznos", Variant(1.0)}});
    Red(kOzujak, 1, 15, {{"SatiRada", Variant(7)}, {"Iznos", Variant(2.0)}});
    // A fund of hours of 0 (refused by the window before the run) fails the waiting pay,
    // after the entered points were already computed.
    Uredi(TData().taRazdoblja, PutSkupnePar, {Variant(kOzujak)}, {{"Pmgfs", Variant(0)}});
    // The exception unwinds Obracunaj and destroys its sets of tables, so the rows below are read
    // through a new one.
    EXPECT_THROW(Obracunaj(1), Exception);
    const auto redovi = Redovi(kOzujak, 1);
    // Exactly the two entered rows: nothing was added and the old waiting row was not lost.
    ASSERT_EQ(redovi.size(), 2u);
    EXPECT_EQ(redovi.at(3).iznos, Kn(1)) << "the entered points' amount went back";
    EXPECT_EQ(redovi.at(15).iznos, Kn(2)) << "the last run's waiting row went back";
}

}  // namespace

}  // namespace kontaro
