// One employee's totals, contributions from pay, income tax with the month's
// allowance and brackets shared by its payments, surtax and net pay: two
// payments of a month, a disabled employee, the brackets' edges and the two
// ways of finding the month's earlier payments.
#include "kontaro/payroll/ObracunDjelatnika.h"
#include "kontaro/payroll/tests/ObracunPlaceTest.h"

#include <map>

namespace kontaro {

namespace {

// A period's key is year, month and a two-digit payment number: 20240101 and 20240102 are the
// first and second payment of January 2024.
constexpr const char* kPrva = "20240101";
constexpr const char* kDruga = "20240102";
// The employee lives in municipality 5, whose tax office is 77; the contribution rows are expected
// to carry that office, not the municipality.
constexpr int kOpcina = 5, kIspostava = 77;

// The fields that Suma reads and Ocekivano fills; a field added here needs an expected value there
// too, or the maps no longer match.
const char* const kPoljaSume[] = {"Brutto1",
                                  "DoprinosiIz",
                                  "Netto1",
                                  "Netto2",
                                  "Dohodak",
                                  "Faktor_odbitaka",
                                  "Iznos_odbitaka",
                                  "OsnovicaZaPorez",
                                  "Porez",
                                  "Prirez",
                                  "IznosZaIsplatu"};

// One tax bracket. The limits are multiples of the monthly allowance, so with 1.000 a limit of 3
// means 3.000, while `pausal` is an amount of money and `stopa` a percentage. With `naSve` the
// rate applies to the base from zero and not only to the part above the lower limit.
struct Razred {
    double preko, doIznosa, pausal, stopa;
    bool naSve;
};

// A test sets the pay with Iznos, runs the calculation with Obracunaj and reads the stored result
// back with Suma and Doprinosi. The cases of one test share the tables, so the helpers replace
// rows where a second case would otherwise add to the first.
class Zavrsetak : public ObracunPlaceTest {
protected:
    // January 2024 paid in February with an allowance of 1.000, its second payment, one
    // employee living in municipality 5 with a row of work type 53 (kind 1, group 1, in the
    // tax base), a contribution from pay of 20 %, two brackets and a surtax of 18 %.
    void SetUp() override
    {
        ObracunPlaceTest::SetUp();
        // The temporary TData lives until the end of the whole statement, so its table stays valid
        // for the call.
        DodajRed(
            TData().taOpcine,
            PutSkupne,
            {{"Sifra", Variant(kOpcina)}, {"Naziv", Variant("Varaždin")}, {"Porezna_ispostava", Variant(kIspostava)}});
        // The second payment covers the same days of January as the first; only the payment number
        // in the key and the pay date differ.
        Razdoblje(kDruga, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31));
        for (const char* r : {kPrva, kDruga})
            Uredi(TData().taRazdoblja,
                  PutSkupnePar,
                  {Variant(r)},
                  {{"OsobniOdbitak", Variant(1000.0)},
                   {"DatumIsplate", Variant::FromDateTime(EncodeDate(2024, 2, r == kPrva ? 5 : 20))}});
        Djelatnik(1, {{"Opcina_stan", Variant(kOpcina)}, {"Faktor_odbitaka", Variant(1.0)}});
        DodajRed(TData().taDoprinosi,
                 PutSkupne,
                 {{"Sifra", Variant(1)},
                  {"Tip_doprinosa", Variant(1)},
                  {"RedBr", Variant(1)},
                  {"Naziv", Variant("Mirovinsko")},
                  {"Skupina_rada", Variant(1)},
                  {"Stopa", Variant(20.0)}});
        Razredi({{0, 3, 0, 15, false}, {3, 1000, 0, 25, false}});
        DodajRed(TData().taPrirez,
                 PutSkupne,
                 {{"Sifra", Variant(1)},
                  {"Naziv", Variant("Varaždin")},
                  {"Opcina", Variant(kOpcina)},
                  {"Stopa", Variant(18.0)}});
        Prekidac("obracun_doprinosa_iz", true);
        Prekidac("obracun_poreza_na_dohodak", true);
        // Off is the value 0, with which a month's earlier payments are found by payment number.
        Prekidac("obracun_odbitaka", false);
    }
    static void Razredi(std::initializer_list<Razred> razredi)
    {
        TData d;
        OtvoriTablicu(d.taPorDohodak, PutSkupne);
        // The old brackets go first, so the list given is the whole scale; an empty list leaves no
        // bracket at all.
        d.taPorDohodak->EmptyTable();
        int redBr = 0;
        for (const Razred& r : razredi) {
            d.taPorDohodak->Append();
            // The order number follows the list, starting from 1, so the brackets have to be given
            // from the lowest up.
            d.taPorDohodak->FieldByName("RedBr")->SetAsInteger(++redBr);
            d.taPorDohodak->FieldByName("PrekoIznosa")->SetAsFloat(r.preko);
            d.taPorDohodak->FieldByName("DoIznosa")->SetAsFloat(r.doIznosa);
            d.taPorDohodak->FieldByName("Pausal")->SetAsFloat(r.pausal);
            d.taPorDohodak->FieldByName("Stopa")->SetAsFloat(r.stopa);
            d.taPorDohodak->FieldByName("StopaNaSve")->SetAsBoolean(r.naSve);
            d.taPorDohodak->Post();
        }
    }
    // The employee's one row of work type 53 in a period.
    static void Iznos(const std::string& razdoblje, double iznos)
    {
        TData d;
        OtvoriTablicu(d.taOpVrsteRada, PutSkupnePar);
        TTable* t = d.taOpVrsteRada;
        // Delete already leaves the cursor on the following row, so only a kept row calls Next;
        // advancing after a deletion too would skip a row.
        for (t->First(); !t->Eof();)
            if (t->FieldByName("Razdoblje")->AsString() == razdoblje)
                t->Delete();
            else
                t->Next();
        // With the period's old rows gone, a repeated call sets the amount and does not add to it:
        // 5.000 and then 6.000 gives 6.000.
        Red(razdoblje, 1, 53, {{"Iznos", Variant(iznos)}});
    }
    static void Obracunaj(const std::string& razdoblje)
    {
        TData g, p;
        OtvoriZaObracun(g, p);
        // The calculation works on the current rows of `g`, so the period and the employee are
        // found before it is built.
        ASSERT_TRUE(g.taRazdoblja->FindKey({Variant(razdoblje)}));
        ASSERT_TRUE(g.taRadnici->FindKey({Variant(1)}));
        // The three callbacks take a text and do nothing with it, as the tests judge the stored
        // rows alone.
        const auto nista = [](const std::string&) {};
        ObracunDjelatnika o(g, p, {nista, nista, nista});
        // A failed ASSERT leaves only this helper; the test itself goes on and its later
        // comparisons fail as well.
        ASSERT_TRUE(o.Obracunaj());
    }
    // The employee's totals of a period by field, an empty field missing.
    static std::map<std::string, Currency> Suma(const std::string& razdoblje)
    {
        TData d;
        OtvoriTablicu(d.taOpSuma, PutSkupnePar);
        std::map<std::string, Currency> suma;
        // EXPECT is used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(d.taOpSuma->FindKey({Variant(razdoblje), Variant(1)}));
        for (const char* polje : kPoljaSume)
            if (!d.taOpSuma->FieldByName(polje)->IsNull())
                suma[polje] = Currency::FromDouble(d.taOpSuma->FieldByName(polje)->AsFloat());
        return suma;
    }
    // Expected totals: Brutto1, DoprinosiIz, Netto1 = Netto2, Dohodak, allowance used, tax
    // base, income tax, surtax, pay-out (the factor 1).
    static std::map<std::string, Currency> Ocekivano(double bruto, double doprinosi, double odbitak, double osnovica,
                                                     double porez, double prirez, double isplata)
    {
        // The nets follow from gross and contributions, but tax, surtax and pay-out are given by
        // the caller, so that an expected result does not repeat the calculation under test.
        return {{"Brutto1", Kn(bruto)},
                {"DoprinosiIz", Kn(doprinosi)},
                {"Netto1", Kn(bruto - doprinosi)},
                {"Netto2", Kn(bruto - doprinosi)},
                {"Dohodak", Kn(bruto)},
                {"Faktor_odbitaka", Kn(1)},
                {"Iznos_odbitaka", Kn(odbitak)},
                {"OsnovicaZaPorez", Kn(osnovica)},
                {"Porez", Kn(porez)},
                {"Prirez", Kn(prirez)},
                {"IznosZaIsplatu", Kn(isplata)}};
    }
    struct RedDoprinosa {
        int radnik, sifra, tip, ispostava;
        Currency iznos;
        // Needed to compare whole vectors, which also catches a row too many or in another order.
        bool operator==(const RedDoprinosa&) const = default;
    };
    static std::vector<RedDoprinosa> Doprinosi(const std::string& razdoblje)
    {
        TData d;
        OtvoriTablicu(d.taOpDoprinosi, PutSkupnePar);
        // Rows are filtered by period but not by employee, so a contribution written for somebody
        // else would show up in the comparison.
        TTable* t = d.taOpDoprinosi;
        std::vector<RedDoprinosa> redovi;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("Razdoblje")->AsString() == razdoblje)
                redovi.push_back({static_cast<int>(t->FieldByName("Radnik")->AsInteger()),
                                  static_cast<int>(t->FieldByName("SifraDoprinosa")->AsInteger()),
                                  static_cast<int>(t->FieldByName("Tip_doprinosa")->AsInteger()),
                                  static_cast<int>(t->FieldByName("Porezna_ispostava")->AsInteger()),
                                  Currency::FromDouble(t->FieldByName("Iznos")->AsFloat())});
        return redovi;
    }
};

TEST_F(Zavrsetak, TwoPaymentsOfAMonthShareTheAllowanceAndTheBrackets)
{
    struct Slucaj {
        const char* opis;
        bool invalid2;
        std::map<std::string, Currency> prva, druga;
    };
    // For the first case, 5.000 less 1.000 of contributions and the allowance of 1.000 leaves
    // 3.000, taxed at 15 %: 450, with a surtax of 81. The second payment adds 800, as the
    // allowance is spent. The month's base of 3.800 gives 450 + 200 = 650, less the 450 already
    // taken: 200. For the disabled employee the doubled base of 6.000 gives 450 + 750 = 1.200, and
    // 7.600 gives 450 + 1.150 = 1.600.
    const Slucaj slucajevi[] = {
        {"an employee",
         false,
         Ocekivano(5000, 1000, 1000, 3000, 450, 81, 3469),
         Ocekivano(1000, 200, 0, 800, 200, 36, 564)},
        // Twice the month's base in the brackets, the tax halved before the first payment's
        // (already halved) tax is subtracted: 1.200 / 2, then 1.600 / 2 - 600.
        {"a disabled employee of the second category",
         true,
         Ocekivano(5000, 1000, 1000, 3000, 600, 108, 3292),
         Ocekivano(1000, 200, 0, 800, 200, 36, 564)},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        Djelatnik(1, {{"Invalid2", Variant(s.invalid2)}});
        Iznos(kPrva, 5000);
        Iznos(kDruga, 1000);
        // The first payment has to be calculated before the second, which subtracts the allowance
        // and tax found in its stored totals.
        Obracunaj(kPrva);
        EXPECT_EQ(Suma(kPrva), s.prva);
        EXPECT_EQ(Doprinosi(kPrva), (std::vector<RedDoprinosa>{{1, 1, 1, kIspostava, Kn(1000)}}));
        Obracunaj(kDruga);
        EXPECT_EQ(Suma(kDruga), s.druga);
        EXPECT_EQ(Doprinosi(kDruga), (std::vector<RedDoprinosa>{{1, 1, 1, kIspostava, Kn(200)}}));
        // The first payment calculated again leaves the second as it was, and a second run
        // of it replaces its rows.
        Iznos(kPrva, 6000);
        Obracunaj(kPrva);
        Obracunaj(kPrva);
        EXPECT_EQ(Suma(kDruga), s.druga);
        EXPECT_EQ(Suma(kPrva).at("Brutto1"), Kn(6000));
        // One row of 1.200, which is 20 % of 6.000, shows that neither the earlier run's 1.000 nor
        // a duplicate was left behind.
        EXPECT_EQ(Doprinosi(kPrva), (std::vector<RedDoprinosa>{{1, 1, 1, kIspostava, Kn(1200)}}));
    }
}

TEST_F(Zavrsetak, EarlierPaymentsFoundByPaymentNumberOrByPayDate)
{
    // February's first payment, paid in February as January's is: by number it has no
    // earlier payment, by pay date it follows January's.
    Uredi(TData().taRazdoblja,
          PutSkupnePar,
          {Variant("20240201")},
          {{"OsobniOdbitak", Variant(1000.0)}, {"DatumIsplate", Variant::FromDateTime(EncodeDate(2024, 2, 28))}});
    struct Slucaj {
        const char* opis;
        int nacin;  // obracun_odbitaka
        const char* razdoblje;
        std::map<std::string, Currency> ocekivano;
    };
    // Where the period follows January's first payment, its net of 800 falls wholly into the 25 %
    // bracket and costs 200. The same pay standing alone has its own allowance of 1.000, which
    // exceeds the 800, so no tax is due.
    const Slucaj slucajevi[] = {
        {"by number: 02 follows 01", 0, kDruga, Ocekivano(1000, 200, 0, 800, 200, 36, 564)},
        // The allowance covers the whole income: the base 0, the allowance used 800.
        {"by number: February 01 stands alone", 0, "20240201", Ocekivano(1000, 200, 800, 0, 0, 0, 800)},
        {"by pay date: 02 follows 01", 1, kDruga, Ocekivano(1000, 200, 0, 800, 200, 36, 564)},
        {"by pay date: February 01 follows January", 1, "20240201", Ocekivano(1000, 200, 0, 800, 200, 36, 564)},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        {
            TData d;
            OtvoriTablicu(d.taPrekid, PutSkupne);
            ASSERT_TRUE(d.taPrekid->FindKey({Variant("obracun_odbitaka")}));
            d.taPrekid->Edit();
            // The way of matching is stored as a number in the switch's row: 0 by payment number,
            // 1 by pay date.
            d.taPrekid->FieldByName("Sifra")->SetAsInteger(s.nacin);
            d.taPrekid->Post();
        }
        // By pay date every other payment of the month counts, a later one too: none is
        // calculated yet.
        TData d;
        OtvoriTablicu(d.taOpSuma, PutSkupnePar);
        // Without this, the February totals of the second case would count as another payment when
        // January is calculated in the third.
        d.taOpSuma->EmptyTable();
        Iznos(kPrva, 5000);
        Iznos(s.razdoblje, 1000);
        // January's 5.000 go first, as they use up the allowance and fill the 15 % bracket exactly
        // to its limit of 3.000.
        Obracunaj(kPrva);
        Obracunaj(s.razdoblje);
        EXPECT_EQ(Suma(s.razdoblje), s.ocekivano);
    }
}

TEST_F(Zavrsetak, TheBracketsEdgesAndTheRateOnTheWholeBase)
{
    struct Slucaj {
        const char* opis;
        std::initializer_list<Razred> razredi;
        double bruto;  // the base is 80 % of it less the allowance of 1.000
        double porez;
    };
    // A gross of 5.000 gives a base of 3.000, taxed 450 in the first bracket alone. A gross of
    // 6.250 gives 4.000, and the second bracket adds to those 450: 50 + 25 % of 1.000 = 300,
    // together 750; with the rate on the whole base 50 + 25 % of 4.000 = 1.050, together 1.500;
    // with the upper limit 3,5 the whole base counts only up to 3.500, so 10 % adds 350, together
    // 800.
    const Slucaj slucajevi[] = {
        {"a base at the second bracket's lower limit: not even its fixed amount",
         {{0, 3, 0, 15, false}, {3, 1000, 100, 25, false}},
         5000,
         450},
        {"above the limit: the fixed amount and the rate on the part above",
         {{0, 3, 0, 15, false}, {3, 1000, 50, 25, false}},
         6250,
         750},
        {"the rate on the whole base", {{0, 3, 0, 15, false}, {3, 1000, 50, 25, true}}, 6250, 1500},
        {"the whole base up to the upper limit", {{0, 3, 0, 15, false}, {3, 3.5, 0, 10, true}}, 6250, 800},
        {"no brackets", {}, 6250, 0},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        Razredi(s.razredi);
        Iznos(kPrva, s.bruto);
        Obracunaj(kPrva);
        EXPECT_EQ(Suma(kPrva).at("Porez"), Kn(s.porez));
    }
}

TEST_F(Zavrsetak, SwitchesOffLeaveTheTaxesAtZeroAndTheContributionsOut)
{
    Prekidac("obracun_doprinosa_iz", false);
    Prekidac("obracun_poreza_na_dohodak", false);
    Iznos(kPrva, 5000);
    Obracunaj(kPrva);
    // With no contributions and no tax the gross of 5.000 is paid out whole, and the allowance is
    // not used.
    std::map<std::string, Currency> ocekivano = Ocekivano(5000, 0, 0, 0, 0, 0, 5000);
    // The contributions field stays empty, not zero, so Suma leaves it out and the expected map
    // must do so too.
    ocekivano.erase("DoprinosiIz");
    // Ocekivano fills in the factor 1, but without the income tax calculation the stored factor is
    // zero.
    ocekivano["Faktor_odbitaka"] = Currency();
    EXPECT_EQ(Suma(kPrva), ocekivano);
    EXPECT_TRUE(Doprinosi(kPrva).empty());
}

TEST_F(Zavrsetak, UnionDuesAndTheSurtaxOfTheMunicipalityOfResidence)
{
    struct Slucaj {
        const char* opis;
        bool prekidac, clan;
        int opcina;
        double sindikat, prirez, isplata;
    };
    // The net is 4.000, so dues are 40 and lower the pay-out from 3.469 to 3.429 without changing
    // tax or surtax. Municipality 133 has no row in the surtax table, so the 81 stay with the
    // employee: 3.550.
    const Slucaj slucajevi[] = {
        {"a member: 1 % of the net", true, true, kOpcina, 40, 81, 3429},
        {"not a member", true, false, kOpcina, 0, 81, 3469},
        {"dues switched off", false, true, kOpcina, 0, 81, 3469},
        {"a municipality without surtax", false, false, 133, 0, 0, 3550},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        Prekidac("obracun_clanarine_sindikata", s.prekidac);
        // Both fields are set in each case, because the employee's row keeps what the case before
        // wrote.
        Djelatnik(1, {{"Sindikat", Variant(s.clan)}, {"Opcina_stan", Variant(s.opcina)}});
        Iznos(kPrva, 5000);
        Obracunaj(kPrva);
        TData d;
        OtvoriTablicu(d.taOpSuma, PutSkupnePar);
        // The row is read directly because `Sindikat` is not among the fields that Suma collects.
        ASSERT_TRUE(d.taOpSuma->FindKey({Variant(kPrva), Variant(1)}));
        EXPECT_EQ(IznosPolja(d.taOpSuma->FieldByName("Sindikat")), Kn(s.sindikat));
        EXPECT_EQ(IznosPolja(d.taOpSuma->FieldByName("Prirez")), Kn(s.prirez));
        EXPECT_EQ(IznosPolja(d.taOpSuma->FieldByName("IznosZaIsplatu")), Kn(s.isplata));
    }
}

}  // namespace

}  // namespace kontaro
