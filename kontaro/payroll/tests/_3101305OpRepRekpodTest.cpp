// The firm's payroll recapitulation: every line of the print with its value,
// the tax split at the first bracket's limit, one row per contribution code in
// code order (a code the register lacks printed nameless at 0 %), the request
// window's road to its preview, and a period without totals printing nothing.
#include "kontaro/payroll/_3101305OpRepRekpod.h"
#include "kontaro/payroll/tests/MjesecPlaceTest.h"

#include "platform/base/DateFormat.h"

namespace kontaro {

namespace {

// Fixture for the firm's recapitulation: two employees with totals in March 1998, their
// contributions, two tax brackets and a register of three contribution codes. The tests print the
// report, compare whole rows of its text and read some figures back from Rekapitulacija(). Printed
// sums draw on both the stored totals and the contribution rows, so one changed number here can
// move several lines.
class RekpodTest : public MjesecPlaceTest {
protected:
    void SetUp() override
    {
        MjesecPlaceTest::SetUp();
        Isplata("19980301", EncodeDate(1998, 3, 31), 800, "Ožujak");
        Isplata("19980201", EncodeDate(1998, 2, 27));
        // The arguments are bracket, multiple of the period's 800 and rate. The first bracket thus
        // ends at a base of 2.400.
        Razred(1, 3, 20);  // the limit: 800 x 3 x 20 % = 480,00
        Razred(2, 10, 35);
        DoprinosRegistra(1, "Mirovinsko", 1, 10);
        DoprinosRegistra(3, "Zdravstveno iz plaće", 1, 7.25);
        DoprinosRegistra(5, "Zdravstveno na plaću", 2, 15);
        // This employee's tax of 300 is below the limit of 480 and falls wholly in the first
        // bracket.
        Suma("19980301",
             1,
             {{"Brutto1", 5000},
              {"Netto1", 4000},
              {"BolPod", 100},
              {"BolFond", 50},
              {"MaterTros", 200},
              {"Regres", 300},
              {"Dohodak", 4100},
              {"Iznos_odbitaka", 800},
              {"OsnovicaZaPorez", 3300},
              {"Porez", 300},
              {"Prirez", 30},
              {"Krediti", 10},
              {"Akontacije", 40},
              {"Sindikat", 20},
              {"IznosZaIsplatu", 3500}});
        // The tax of 700 passes the limit and splits into 480 and 220. BolPod, BolFond, Krediti
        // and Akontacije are left out, so the firm's sums of these come from employee 1 alone.
        Suma("19980301",
             2,
             {{"Brutto1", 7000},
              {"Netto1", 5600},
              {"MaterTros", 200},
              {"Regres", 300},
              {"Dohodak", 5600},
              {"Iznos_odbitaka", 800},
              {"OsnovicaZaPorez", 4800},
              {"Porez", 700},
              {"Prirez", 70},
              {"Sindikat", 30},
              {"IznosZaIsplatu", 4200}});
        Suma("19980201", 1, {{"Brutto1", 99999}, {"Porez", 9999}});  // another period
        // The arguments are period, employee, code, kind and amount. Kind 1 is taken from pay and
        // entered under an employee; the kind 2 rows here stand under employee 0.
        Doprinos("19980301", 1, 3, 1, 500);
        Doprinos("19980301", 2, 3, 1, 700);
        Doprinos("19980301", 2, 9, 1, 50);  // not in the register
        Doprinos("19980301", 1, 1, 1, 100);
        Doprinos("19980301", 2, 1, 1, 100);
        // Two rows with the same period, employee and code, which the report has to add: 900 + 100
        // = 1.000.
        Doprinos("19980301", 0, 5, 2, 900);
        Doprinos("19980301", 0, 5, 2, 100);
        Doprinos("19980201", 1, 1, 1, 777);
    }
    static KriterijiIspisa Kriteriji(const std::string& razdoblje)
    {
        KriterijiIspisa k;
        k.naslov = "Rekapitulacija poduzeća";
        k.od = razdoblje;
        return k;
    }
};

// The tax line shows the part within the first bracket, the part above it and the whole. The split
// is made per employee and then added: 300 + 480 = 780 and 0 + 220 = 220. Splitting the firm's
// 1.000 at once would give 480 and 520.
TEST_F(RekpodTest, EveryLineCarriesItsValueAndTheTaxSplitsAtTheFirstBracket)
{
    Tfm3101305OpRepRekpod rek(Kriteriji("19980301"));
    const std::string t = Pdf(rek.qrReport);
    const struct {
        const char* natpis;
        const char* iznos;
    } retci[] = {
        {"Brutto1 primanja", "12.000,00"},
        {"Ukupno doprinosi iz brutto plaća", "1.450,00"},
        {"Netto plaće (brutto primanja - doprinosi iz plaća)", "10.550,00"},
        {"Ukupno doprinosi na plaće", "1.000,00"},
        {"Brutto2 (brutto primanja - doprinosi na plaću)", "11.000,00"},
        {"Bolovanje poduzeća", "100,00"},
        {"Bolovanje fond", "50,00"},
        {"Netto2 (netto1 + bolovanja)", "10.700,00"},
        {"Materijalni troškovi", "400,00"},
        {"Regres", "600,00"},
        {"Ukupno nadoknade", "1.000,00"},
        {"Dohodak", "9.700,00"},
        {"Doprinosi", "1.450,00"},
        {"Osobni odbici", "1.600,00"},
        {"Osnovica za porez", "8.100,00"},
        {"Porez na dohodak djelatnika", "(780,00) (220,00) 1.000,00"},
        {"Prirez na porez", "100,00"},
        {"Akontacije", "40,00"},
        {"Ukupno obustave", "1.200,00"},
        {"Ukupno za isplatu djelatnicima", "7.700,00"},
        {"Ukupan iznos potreban za isplatu plaća", "11.250,00"},
        {"Ukupno djelatnika", "2"},
        {"Najniža brutto plaća", "5.000,00"},
        {"Najviša brutto plaća", "7.000,00"},
        {"Prosječna brutto plaća", "6.000,00"},
        {"Prosječna netto plaća", "4.800,00"},
    };
    // Net pay is derived as 12.000 - 1.450 = 10.550, while the average net of 4.800 comes from the
    // stored Netto1, (4.000 + 5.600) / 2. The deductions are 1.000 + 100 + 10 + 40 + 50 = 1.200.
    // The money needed is 7.700 paid out, 1.450 and 1.000 in contributions and 1.100 in tax and
    // surtax, 11.250 together.
    for (const auto& r : retci) {
        const auto redovi = Retci(t, r.natpis);
        ASSERT_EQ(redovi.size(), 1u) << r.natpis << "\n" << t;
        // Both sides are compared as words, so the width of the gaps between columns does not
        // matter, but a missing or extra value does.
        EXPECT_EQ(Rijeci(redovi[0]), Rijeci(std::string(r.natpis) + " " + r.iznos)) << t;
    }
    for (const char* naslov : {"Doprinosi iz brutto plaća", "Doprinosi na plaće", "Porez i prirez", "Statistika"})
        EXPECT_EQ(Retci(t, naslov).size(), 1u) << naslov << "\n" << t;
    EXPECT_TRUE(Ima(t, DateToStr(EncodeDate(1998, 3, 1)) + " - " + DateToStr(EncodeDate(1998, 3, 31)) + " Ožujak"))
        << t;
    EXPECT_EQ(Retci(t, "Datum isplate").size(), 1u) << t;
    EXPECT_TRUE(Ima(Retci(t, "Datum isplate")[0], DateToStr(EncodeDate(1998, 3, 31)))) << t;
    EXPECT_TRUE(Ima(t, "Obrt Šimić")) << "the firm line" << t;
    EXPECT_FALSE(Ima(t, "Stranica")) << "the header holds the firm line alone" << t;
    // find gives the first match, so these lines compare places in the printed text: the parts
    // have to stand before their sum.
    EXPECT_LT(t.find("Bolovanje fond"), t.find("Netto2"));
    EXPECT_LT(t.find("Akontacije"), t.find("Ukupno obustave"));
    EXPECT_LT(t.find("Ukupan iznos"), t.find("Statistika"));
    // The names and rates are read from the printed pages too.
    const auto& r = rek.Rekapitulacija();
    // Five rows of kind 1 in March fold into three codes: 1, 3 and 9.
    ASSERT_EQ(r.iz.size(), 3u);
    EXPECT_EQ(r.na.size(), 1u);
}

TEST_F(RekpodTest, OneRowPerContributionCodeInCodeOrderAndAMissingCodeIsNamelessAtZero)
{
    Tfm3101305OpRepRekpod rek(Kriteriji("19980301"));
    const std::string t = Pdf(rek.qrReport);
    const auto mirovinsko = Retci(t, "Mirovinsko");
    ASSERT_EQ(mirovinsko.size(), 1u) << t;
    // 100 from each of the two employees. The 10 % is the register's rate and is not worked out
    // from the amounts.
    EXPECT_EQ(Rijeci(mirovinsko[0]), "Mirovinsko 10,000% 200,00");
    const auto zdravstveno = Retci(t, "Zdravstveno iz plaće");
    ASSERT_EQ(zdravstveno.size(), 1u) << t;
    EXPECT_EQ(Rijeci(zdravstveno[0]), "Zdravstveno iz plaće 7,250% 1.200,00") << "two employees, one row";
    const auto na = Retci(t, "Zdravstveno na plaću");
    ASSERT_EQ(na.size(), 1u) << t;
    EXPECT_EQ(Rijeci(na[0]), "Zdravstveno na plaću 15,000% 1.000,00");
    // With no name in front, this row begins with its rate, which is how it is found.
    EXPECT_EQ(Retci(t, "0,000%").size(), 1u) << "code 9: no name, no rate, its amount\n" << t;
    EXPECT_TRUE(Ima(Retci(t, "0,000%")[0], "50,00"));
    EXPECT_LT(t.find("Mirovinsko"), t.find("Zdravstveno iz"));
    // The leading space matters: "10,000%" in the row of Mirovinsko contains "0,000%" and would be
    // found first.
    EXPECT_LT(t.find("Zdravstveno iz"), t.find(" 0,000%"));
    EXPECT_LT(t.find(" 0,000%"), t.find("Ukupno doprinosi iz"));
    EXPECT_LT(t.find("Doprinosi na plaće"), t.find("Zdravstveno na plaću"));
    EXPECT_LT(t.find("Zdravstveno na plaću"), t.find("Ukupno doprinosi na plaće"));
    const auto& r = rek.Rekapitulacija();
    ASSERT_EQ(r.iz.size(), 3u);
    EXPECT_EQ(r.iz[2].sifra, 9);
    EXPECT_EQ(r.iz[2].naziv, "");
    EXPECT_EQ(r.iz[2].stopa, 0);
}

TEST_F(RekpodTest, APeriodWithoutTotalsPrintsNothingAndTheWindowPreviewsTheTabsPeriod)
{
    // This period serves twice. Its contribution without a totals row shows that the totals decide
    // whether anything prints, and as the latest period it is the one the window starts with.
    Isplata("19980401", EncodeDate(1998, 4, 30));
    Doprinos("19980401", 0, 5, 2, 100);
    Tfm3101305OpRepRekpod prazno(Kriteriji("19980401"));
    EXPECT_FALSE(prazno.qrReport.Prepare());
    EXPECT_EQ(prazno.qrReport.QRPrinter()->PageCount(), 0);

    Tfm3101300OpRepUpit* u = Upit(4);
    ASSERT_NE(u, nullptr);
    {
        DialogScript script;  // no message: nothing to print, nothing shown
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_TRUE(Pregledi().empty()) << "the last period has no totals";
    // The same window goes on after the empty print; just its period is replaced, and now a
    // preview has to open.
    u->edRekpodRazdoblje->SetText("19980301");
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    const auto p = Pregledi();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]->Caption(), "Pregled izvještaja - Rekapitulacija poduzeća");
    EXPECT_FALSE(u->bbIzlaz->Enabled());
    // The criteria come from the tab's field, so they carry the period just entered and not the
    // one the window started with.
    const KriterijiIspisa k = u->KriterijiRekapitulacije();
    EXPECT_EQ(k.od, "19980301");
    EXPECT_EQ(k.naslov, "Rekapitulacija poduzeća");
}

}  // namespace

}  // namespace kontaro
