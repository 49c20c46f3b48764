// The pay list and the signature lists read back from their PDFs: who is on
// them, numbered without gaps in surname order, the amounts and totals, a
// unit's employees alone, each kind of payment's part of the split, and the
// list without amounts or with double lines.
#include "kontaro/payroll/_3101309OpRepPlalista.h"
#include "kontaro/payroll/_3101310OpRepPotplista.h"
#include "kontaro/payroll/tests/IsplataTest.h"

namespace kontaro {

namespace {

// Three of the four employees have totals in the first payment, each paid in another way, so the
// same rows feed all four signature lists. At 10 % vouchers in whole hundreds and 20 % cash,
// 7.345,67 in cash gives 700 and 6.645,67; 1.000 by current account gives 100, 200 and 700 to the
// account; 500 by savings book gives no vouchers, 100 in cash and 400 to the book.
class ListeIsplateTest : public IsplataTest {
protected:
    void SetUp() override
    {
        IsplataTest::SetUp();
        TData d;
        DodajRed(d.taJedinice, PutSkupnePar, {{"Sifra", Variant(2)}, {"Naziv", Variant("Kuhinja")}});
        // Horvat in cash, Anić by current account, Šimić (unit 2) by savings book; Kovač has no result.
        Radnik(1, "Horvat", "Ivan");
        Radnik(2, "Kovač", "Marija");
        Radnik(3, "Šimić", "Ana");
        Radnik(4, "Anić", "Petar");
        // Way of payment 3 is the savings book and 2 the current account. Only employee 3 moves to
        // unit 2; the others keep the unit that Radnik gave them.
        Djelatnik(3, {{"Jedinica", Variant(2)}, {"Nacin_isplate", Variant(3)}});
        Djelatnik(4, {{"Nacin_isplate", Variant(2)}, {"Titula", Variant("dr.")}});
        // The tax base adds up, 9.000 - 1.800 - 560 = 6.640, but IznosZaIsplatu is simply given
        // and does not follow from the other fields.
        Suma(kPrva,
             1,
             {{"Brutto1", 9000},
              {"DoprinosiIz", 1800},
              {"Dohodak", 9000},
              {"Faktor_odbitaka", 1},
              {"Iznos_odbitaka", 560},
              {"OsnovicaZaPorez", 6640},
              {"Porez", 300},
              {"Prirez", 54.33},
              {"IznosZaIsplatu", 7345.67}});
        Suma(kPrva, 3, {{"Brutto1", 600}, {"BolFond", 20}, {"Faktor_odbitaka", 1.5}, {"IznosZaIsplatu", 500}});
        Suma(kPrva, 4, {{"Brutto1", 1250}, {"Faktor_odbitaka", 2}, {"IznosZaIsplatu", 1000}});
    }
    // Criterion 0 is the whole firm and 1 a single unit; only then are the unit's number and name
    // filled in. The period's key picks the rows, while its name is text for the heading.
    KriterijiIsplate Kriteriji(const std::string& naslov, int kriterij = 0)
    {
        KriterijiIsplate k;
        k.naslov = naslov;
        k.razdoblje = kPrva;
        k.razdobljeNaziv = "01.03.2026 - 31.03.2026 Ožujak";
        k.kriterij = kriterij;
        if (kriterij == 1) {
            k.jedinica = 1;
            k.jedinicaNaziv = "Uprava";
        }
        return k;
    }
    // Covers the whole firm. The title is the same for each kind of payment; the print itself adds
    // the ending, such as " - GOTOVINA".
    KriterijiIsplate Potpisna(VrstaIsplate vrsta, bool iznos = true, bool dvostruko = false)
    {
        KriterijiIsplate k = Kriteriji("Potpisna lista djelatnika");
        k.vrsta = vrsta;
        k.iznos = iznos;
        k.dvostruko = dvostruko;
        return k;
    }
    // Each line of the list's people, as "number name amount" words found in it.
    static void Ispisani(const std::string& t, const std::vector<std::vector<std::string>>& redovi)
    {
        for (const auto& red : redovi) {
            // The second word of each entry must pick out exactly one line of the whole text, so
            // it has to be a name found nowhere else in the print. The other words may stand
            // anywhere in that line.
            const auto l = Redovi(t, red[1]);
            ASSERT_EQ(l.size(), 1u) << red[1] << "\n" << t;
            for (const std::string& s : red) EXPECT_TRUE(Ima(l[0], s)) << s << ": " << l[0];
        }
    }
};

TEST_F(ListeIsplateTest, ThePayListNumbersThoseWithAResultAndTotalsTheElevenAmounts)
{
    Tfm3101309OpRepPlalista r(Kriteriji("Platna lista djelatnika"));
    const std::string t = Pdf(r.qrReport);
    // 297 mm is the long side of an A4 sheet, here taken as the width.
    EXPECT_DOUBLE_EQ(r.qrReport.Page.PaperWidth(), 297) << "landscape";
    for (const char* s : {"Platna lista djelatnika",
                          "Obračunsko razdoblje: 20260301 01.03.2026 - 31.03.2026 Ožujak",
                          "Datum isplate: 10.04.2026",
                          "Kriterij ispisa: cijelo poduzeće",
                          "Brutto plaća",
                          "Fakt.odbit.",
                          "Za isplatu",
                          "Ukupno djelatnika u izvještaju: 3"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    // Employee 2 is on the staff but has no totals row for this payment, which keeps him off the
    // list.
    EXPECT_FALSE(Ima(t, "Kovač")) << t;
    // The first word is the running number, and the name begins with the employee's own number: 4,
    // 1, 3 is the order by surname, not by number.
    Ispisani(t,
             {{"1", "4 dr. Anić Petar", "1.250,00", "2,00", "1.000,00"},
              {"2", "1 Horvat Ivan", "9.000,00", "1.800,00", "560,00", "6.640,00", "300,00", "54,33", "7.345,67"},
              {"3", "3 Šimić Ana", "600,00", "20,00", "1,50", "500,00"}});
    // Zero amounts print "-": Horvat's sick pay, both of them.
    const auto horvat = Redovi(t, "Horvat Ivan")[0];
    EXPECT_GE(Broj(horvat, " - "), 2) << horvat;
    const auto ukupno = Redovi(t, "Sveukupno");
    ASSERT_EQ(ukupno.size(), 1u) << t;
    // Sums over the three employees: gross 9.000 + 600 + 1.250 = 10.850, factors 1 + 1,5 + 2 =
    // 4,5, to pay out 7.345,67 + 500 + 1.000 = 8.845,67.
    for (const char* s : {"10.850,00", "1.800,00", "20,00", "4,50", "8.845,67"})
        EXPECT_TRUE(Ima(ukupno[0], s)) << s << ": " << ukupno[0];
    // Index 5, counted from zero, is the total of the deduction factors, kept as Currency like the
    // amounts.
    EXPECT_EQ(r.Ukupno()[5], Currency::FromDouble(4.5));

    // One unit: its employees alone, numbered from 1.
    Tfm3101309OpRepPlalista jedinica(Kriteriji("Platna lista djelatnika", 1));
    const std::string j = Pdf(jedinica.qrReport);
    EXPECT_FALSE(Ima(j, "Šimić Ana")) << j;
    Ispisani(j, {{"1", "4 dr. Anić Petar"}, {"2", "1 Horvat Ivan"}});
    EXPECT_TRUE(Ima(j, "Kriterij ispisa, poslovna jedinica: 1 Uprava")) << j;
    EXPECT_TRUE(Ima(j, "Ukupno djelatnika u izvještaju: 2")) << j;
}

TEST_F(ListeIsplateTest, EachSignatureListHoldsThoseWhosePartOfItsKindIsNotZero)
{
    // `bez` names those who must not appear, and the total is given twice, as printed and as a
    // number. The four totals, 6.945,67 + 800 + 700 + 400, make 8.845,67, the pay list's whole
    // payout, so a change to one employee's payout or way of payment moves several of these
    // figures.
    const struct {
        VrstaIsplate vrsta;
        const char* naslov;
        std::vector<std::vector<std::string>> redovi;
        std::vector<std::string> bez;
        const char* ukupno;
        double iznos;
    } liste[] = {
        {VrstaIsplate::gotovina,
         "Potpisna lista djelatnika - GOTOVINA",
         {{"1", "Anić Petar", "200,00"}, {"2", "Horvat Ivan", "6.645,67"}, {"3", "Šimić Ana", "100,00"}},
         {},
         "6.945,67",
         6945.67},
        // Šimić's 50,00 of vouchers are none: he is left out and the numbers run on.
        {VrstaIsplate::bonovi,
         "Potpisna lista djelatnika - BONOVI",
         {{"1", "Anić Petar", "100,00"}, {"2", "Horvat Ivan", "700,00"}},
         {"Šimić Ana"},
         "800,00",
         800},
        {VrstaIsplate::tekuciRacun,
         "Potpisna lista djelatnika - TEKUĆI RAČUN",
         {{"1", "Anić Petar", "700,00"}},
         {"Horvat Ivan", "Šimić Ana"},
         "700,00",
         700},
        {VrstaIsplate::stednaKnjizica,
         "Potpisna lista djelatnika - ŠTEDNA KNJIŽICA",
         {{"1", "Šimić Ana", "400,00"}},
         {"Horvat Ivan", "Anić Petar"},
         "400,00",
         400},
    };
    for (const auto& l : liste) {
        Tfm3101310OpRepPotplista r(Potpisna(l.vrsta));
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, l.naslov)) << t;
        EXPECT_TRUE(Ima(t, "Potpis")) << t;
        EXPECT_TRUE(Ima(t, "Za isplatu")) << t;
        EXPECT_FALSE(Ima(t, "Kovač")) << t;
        Ispisani(t, l.redovi);
        for (const std::string& s : l.bez) EXPECT_FALSE(Ima(t, s)) << s << "\n" << t;
        // Counts only the people printed, so those left out for a zero part are not in it.
        EXPECT_EQ(r.BrojStavaka, static_cast<int>(l.redovi.size()));
        EXPECT_EQ(r.Ukupno(), Currency::FromDouble(l.iznos)) << l.naslov;
        // The total stands below the last line.
        EXPECT_GT(t.rfind(l.ukupno), t.find(l.redovi.back()[1])) << t;
    }
}

TEST_F(ListeIsplateTest, WithoutAmountsTheListHoldsNamesAndRoomToSignAndDoubleLinesTakeTwiceTheHeight)
{
    Tfm3101310OpRepPotplista bez(Potpisna(VrstaIsplate::gotovina, false));
    const std::string t = Pdf(bez.qrReport);
    Ispisani(t, {{"1", "Anić Petar"}, {"2", "Horvat Ivan"}, {"3", "Šimić Ana"}});
    // The column heading, each amount and the total all go together; only the room for signing
    // stays.
    for (const char* s : {"Za isplatu", "200,00", "6.645,67", "6.945,67"}) EXPECT_FALSE(Ima(t, s)) << s << "\n" << t;
    EXPECT_TRUE(Ima(t, "Potpis")) << t;

    // Forty more employees paid in cash: one page of single lines holds what double ones need two for.
    for (int i = 0; i < 40; ++i) {
        // Numbers from 10 up keep clear of employees 1 to 4, and three-digit names sort as text in
        // the order of their numbers. Payouts of 100 to 139 give voucher shares under 100, hence
        // no vouchers, but each leaves a part in cash.
        Radnik(10 + i, "Radnik" + std::to_string(100 + i), "Ivo");
        Suma(kPrva, 10 + i, {{"IznosZaIsplatu", 100.0 + i}});
    }
    Tfm3101310OpRepPotplista jednostruko(Potpisna(VrstaIsplate::gotovina, true, false));
    Tfm3101310OpRepPotplista dvostruko(Potpisna(VrstaIsplate::gotovina, true, true));
    // Prepare lays out the pages without a PDF, which is enough for the band heights and page
    // counts read below.
    ASSERT_TRUE(jednostruko.qrReport.Prepare());
    ASSERT_TRUE(dvostruko.qrReport.Prepare());
    EXPECT_DOUBLE_EQ(dvostruko.qrReport.Band(report::TQRBandType::rbDetail)->Height,
                     2 * jednostruko.qrReport.Band(report::TQRBandType::rbDetail)->Height);
    EXPECT_EQ(jednostruko.qrReport.QRPrinter()->PageCount(), 2);
    // Twice the line height takes three pages and not four, because single lines leave part of
    // their second page free. Adding or removing employees can shift both counts.
    EXPECT_EQ(dvostruko.qrReport.QRPrinter()->PageCount(), 3);
    // The forty added here and the three from SetUp, all with a part in cash.
    EXPECT_EQ(dvostruko.BrojStavaka, 43);
}

}  // namespace

}  // namespace kontaro
