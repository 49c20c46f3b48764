// The pay slips read back from their PDFs: who gets one, the head, the
// sections by kind of pay, the deductions above 0, the payment split, and the
// summary page by the criterion.
#include "kontaro/payroll/_3101304OpRepPlalistici.h"
#include "kontaro/payroll/tests/IsplataTest.h"

namespace kontaro {

namespace {

// Fixture for the pay slip tests. It fills the payroll tables through the helpers of IsplataTest;
// the tests then build the report from a criterion, print it to a PDF and search its text.
// Employee 1 is the complete case, while 2 and 3 each lack one half of what a slip needs, so a
// count of 1 shows that both are passed over. A changed amount here changes the sums expected
// further down.
class PlalisticiTest : public IsplataTest {
protected:
    void SetUp() override
    {
        IsplataTest::SetUp();
        // Horvat: a slip of 7.345,67, paid in cash with vouchers.
        Radnik(1, "Horvat", "Ivan");
        Djelatnik(1, {{"Titula", Variant("mr.")}, {"Funkcija", Variant("Voditelj kuhinje")}});
        // The arguments are period, employee, kind of pay, hours and amount. Kinds 1 and 7 make up
        // the gross of 9.000,00 in 170 hours; kind 40 counts as compensation, and its 16 hours
        // stay out of the 170.
        Red(kPrva, 1, 1, 160, 8000);
        Red(kPrva, 1, 7, 10, 1000);
        Red(kPrva, 1, 40, 16, 500);
        Red(kPrva, 1, 44, 0, 1000);  // an advance paid already: neither earnings nor compensation
        // The arguments are period, employee, contribution code, kind and amount. 1.800 is 20 % of
        // the gross 9.000, the rate the slip is expected to print.
        Doprinos(kPrva, 1, 1, 1, 1800);
        Doprinos(kPrva, 1, 2, 2, 99);  // a contribution on pay is not the employee's
        // The stored result agrees with the rows: 9.000 - 1.800 + 500 - 300 - 54,33 = 7.345,67.
        Suma(kPrva, 1, {{"Brutto1", 9000}, {"Porez", 300}, {"Prirez", 54.33}, {"IznosZaIsplatu", 7345.67}});
        // Kovač has pay rows but no result, Šimić a result but no rows: no slip for either.
        Radnik(2, "Kovač", "Marija");
        Red(kPrva, 2, 1, 160, 5000);
        Radnik(3, "Šimić", "Ana");
        Suma(kPrva, 3, {{"Brutto1", 100}});
    }
    // The tests use kriterij 0 for the whole firm, 1 for the unit in k.jedinica and 2 for the
    // employee in k.radnik. For 1 and 2 the caller has to fill that field itself.
    KriterijiIsplate Kriteriji(const std::string& razdoblje, int kriterij = 0)
    {
        KriterijiIsplate k;
        k.naslov = "Platni listić";
        k.razdoblje = razdoblje;
        k.kriterij = kriterij;
        return k;
    }
};

TEST_F(PlalisticiTest, OneSlipForAnEmployeeWithRowsAndAResultSummedFromWhatItShows)
{
    Tfm3101304OpRepPlalistici r(Kriteriji(kPrva));
    const std::string t = Pdf(r.qrReport);
    EXPECT_EQ(r.BrojStavaka, 1);
    EXPECT_EQ(r.qrReport.QRPrinter()->PageCount(), 2) << "the slip and the summary page";
    // The head.
    for (const char* s : {"Platni listić",
                          "Ožujak",
                          "Obračunsko razdoblje",
                          "01.03.2026 - 31.03.2026",
                          "mr. Horvat Ivan",
                          "1 Uprava",
                          "1 Kuhar",
                          "Voditelj kuhinje",
                          "1,25",
                          "Obrt Šimić Đakovo Žitna 3"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    EXPECT_FALSE(Ima(t, "Stranica:")) << t;
    EXPECT_FALSE(Ima(t, "Ispisano:")) << t;
    EXPECT_FALSE(Ima(t, "Kovač")) << t;
    // The sections: kind 1, the contributions from pay, kinds 2 to 5.
    const struct {
        const char* red;
        std::vector<const char*> dijelovi;
    } redovi[] = {
        {"Redovni rad", {"160", "8.000,00"}},
        {"Prekovremeni rad", {"10", "1.000,00"}},
        {"Ukupno brutto primanja", {"170", "9.000,00"}},
        {"Mirovinsko osiguranje", {"20,000%", "1.800,00"}},
        {"Ukupno doprinosi", {"1.800,00"}},
        {"Netto plaća (brutto primanja - doprinosi iz plaća)", {"7.200,00"}},
        {"Bolovanje na teret poduzeća", {"16", "500,00"}},
        {"Ukupno nadoknade", {"16", "500,00"}},
        {"Porez na dohodak", {"300,00"}},
        {"Prirez na porez na dohodak", {"54,33"}},
        {"Ukupno obustave", {"354,33"}},
        {"Bonovi", {"700,00"}},
        {"Gotovina", {"6.645,67"}},
        {"Ukupno za isplatu", {"=7.345,67"}},
    };
    // A label has to stand on exactly one line, so a section printed twice fails as well as one
    // left out. The ASSERT also protects l[0], which would be out of range on an empty result.
    for (const auto& r : redovi) {
        const auto l = Redovi(t, r.red);
        ASSERT_EQ(l.size(), 1u) << r.red << "\n" << t;
        for (const char* d : r.dijelovi) EXPECT_TRUE(Ima(l[0], d)) << r.red << ": " << l[0];
    }
    for (const char* s : {"Akontacija isplaćena", "Zdravstveno na plaću", "Članarina sindikata", "Akontacija plaće"})
        EXPECT_FALSE(Ima(t, s)) << s << "\n" << t;
    // A way of payment that gets nothing keeps its line but shows no amount. The comma is the test
    // for an amount, since printed amounts have a decimal comma.
    EXPECT_TRUE(Redovi(t, "Štedna knjižica").size() == 1 && !Ima(Redovi(t, "Štedna knjižica")[0], ",")) << t;
    EXPECT_TRUE(Ima(t, "Ukupno ispisanih djelatnika u izvještaju: 1")) << t;
    EXPECT_TRUE(Ima(t, "Kriterij ispisa: cijelo poduzeće")) << t;

    const auto& z = r.ZadnjiListic();
    EXPECT_EQ(z.zaIsplatu, Currency::FromDouble(7345.67));
    // 700 goes out in vouchers, which leaves 7.345,67 - 700 = 6.645,67 for the cash line checked
    // above.
    EXPECT_EQ(z.podjela.bonovi, Currency(700));
}

TEST_F(PlalisticiTest, UnionDuesShowWithTheirRateAndAnAccountPaymentWithItsNumber)
{
    Djelatnik(1,
              {{"Nacin_isplate", Variant(2)},
               {"Broj_racuna_tek", Variant("2340009-3201234567")},
               {"Sindikat", Variant(true)}});
    // This period has no contributions or taxes entered, so gross, net and payout are 1.000,00
    // alike, and the payout splits into 800,00 to the account and 200,00 in cash.
    Red(kDruga, 1, 1, 80, 1000);
    Suma(kDruga, 1, {{"Brutto1", 1000}, {"Sindikat", 0}});
    KriterijiIsplate k = Kriteriji(kDruga, 2);
    k.radnik = 1;
    Tfm3101304OpRepPlalistici jedan(k);
    const std::string t = Pdf(jedan.qrReport);
    EXPECT_EQ(jedan.qrReport.QRPrinter()->PageCount(), 1) << "one employee: no summary page";
    EXPECT_FALSE(Ima(t, "Ukupno ispisanih")) << t;
    EXPECT_FALSE(Ima(t, "Članarina sindikata")) << "dues of 0 print no row\n" << t;
    const auto racun = Redovi(t, "Tekući račun");
    ASSERT_EQ(racun.size(), 1u) << t;
    EXPECT_TRUE(Ima(racun[0], "2340009-3201234567")) << racun[0];
    EXPECT_TRUE(Ima(racun[0], "800,00")) << racun[0];
    EXPECT_TRUE(Ima(Redovi(t, "Gotovina")[0], "200,00")) << t;
    EXPECT_FALSE(Ima(Redovi(t, "Bonovi")[0], ",")) << "no vouchers: the line is blank\n" << t;
    EXPECT_TRUE(Ima(t, "=1.000,00")) << t;

    // Dues above 0 print with the period's rate and are deducted.
    Uredi(TData().taOpSuma, {Variant(kDruga), Variant(1)}, {{"Sindikat", Variant(10.0)}});
    Tfm3101304OpRepPlalistici sDuesom(k);
    const std::string d = Pdf(sDuesom.qrReport);
    const auto clanarina = Redovi(d, "Članarina sindikata");
    ASSERT_EQ(clanarina.size(), 1u) << d;
    EXPECT_TRUE(Ima(clanarina[0], "1,00%")) << clanarina[0];
    EXPECT_TRUE(Ima(clanarina[0], "10,00")) << clanarina[0];
    EXPECT_TRUE(Ima(d, "=990,00")) << d;
}

TEST_F(PlalisticiTest, AUnitPrintsItsOwnEmployeesWithItsCriterionAndAnUnknownPeriodNone)
{
    TData d;
    DodajRed(d.taJedinice, PutSkupnePar, {{"Sifra", Variant(2)}, {"Naziv", Variant("Kuhinja")}});
    // Employee 4 needs both a pay row and a result, or the unit would have no slip. Horvat has
    // both in the same period too, so it is his unit alone that keeps him out.
    Radnik(4, "Anić", "Petar");
    Djelatnik(4, {{"Jedinica", Variant(2)}});
    Red(kPrva, 4, 1, 100, 2000);
    Suma(kPrva, 4, {{"Brutto1", 2000}});
    KriterijiIsplate k = Kriteriji(kPrva, 1);
    k.jedinica = 2;
    k.jedinicaNaziv = "Kuhinja";
    Tfm3101304OpRepPlalistici r(k);
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Anić Petar")) << t;
    EXPECT_FALSE(Ima(t, "Horvat")) << t;
    EXPECT_TRUE(Ima(t, "Kriterij ispisa, poslovna jedinica: 2 Kuhinja")) << t;
    EXPECT_TRUE(Ima(t, "Ukupno ispisanih djelatnika u izvještaju: 1")) << t;

    Tfm3101304OpRepPlalistici nema(Kriteriji("20990101"));
    // Prepare succeeds although there is no slip, so an empty period shows in BrojStavaka and not
    // in the return value.
    ASSERT_TRUE(nema.qrReport.Prepare());
    EXPECT_EQ(nema.BrojStavaka, 0);
}

}  // namespace

}  // namespace kontaro
