// The official tax card PK: a page an employee of the selection with twelve
// month rows by pay date (two payments of a month in one row, December's pay
// paid in January in the next year's card), column 9 the tax plus surtax, the
// year's totals, the layout in the page model and in pdftotext's layout, and
// the request window's road to its preview.
#include "kontaro/payroll/_3101307OpRepPK.h"
#include "kontaro/payroll/tests/MjesecPlaceTest.h"

#include "platform/base/DateFormat.h"

namespace kontaro {

namespace {

// Fixture for the tax card PK. Its periods are chosen so that the period code and the pay date
// fall in different months or years, because the card goes by the pay date. Employee 2 has the
// full set of cases, employee 1 a single payment and employee 3 none. The tests split the PDF's
// text into pages, one per employee, and look for a month's row by its number.
class ObrazacPKTest : public MjesecPlaceTest {
protected:
    void SetUp() override
    {
        MjesecPlaceTest::SetUp();
        Poslodavac({{"Ptt", "31400"}, {"Maticni_broj", "1234567"}});
        Isplata("19971201", EncodeDate(1998, 1, 9));  // December's pay in January
        Isplata("19980301", EncodeDate(1998, 3, 10));
        Isplata("19980302", EncodeDate(1998, 3, 25));                            // a second payment in March
        Isplata("19980401", EncodeDate(1998, 5, 4));                             // April's pay in May
        Isplata("19981201", EncodeDate(1999, 1, 8));                             // counts in 1999
        // Razdoblje enters a period without a pay date, unlike Isplata, so pay recorded in it
        // belongs to no month of a card.
        Razdoblje("19980501", EncodeDate(1998, 5, 1), EncodeDate(1998, 5, 31));  // not paid
        // The codes run against the order of the surnames, so a print sorted by code would put
        // Žagar first and fail.
        Radnik(1, "Žagar", "Luka");
        Radnik(2, "Anić", "Ana");
        Radnik(3, "Horvat", "Ivan");  // not paid in the year
        // Has to follow Radnik, since Stan edits a record that must already exist.
        Stan(2, "Đakovo", "Šetalište 7", "0101980335001");
        Placa("19971201", 2, {1000, 200, 100, 700, 140, 14});
        Placa("19980301", 2, {5000, 1000, 800, 3200, 640, 64});
        // 16,004 has a third decimal, which tests that amounts are added unrounded and cut to two
        // places just for print.
        Placa("19980302", 2, {1000.25, 200.05, 0, 800.2, 160.04, 16.004});
        Placa("19980401", 2, {3000, 600, 800, 1600, 320, 32});
        Placa("19981201", 2, {99999, 1, 1, 1, 1, 1});
        Placa("19980301", 1, {2000, 400, 800, 800, 160, 16});
        Placa("19980501", 1, {88888, 1, 1, 1, 1, 1});  // a period never paid
    }
    // Fills in the home address and JMBG on the employee's existing record. It returns void
    // because the ASSERT of GoogleTest needs that; a failed ASSERT leaves this method, not the
    // test that called it.
    static void Stan(int radnik, const std::string& mjesto, const std::string& adresa, const std::string& jmbg)
    {
        TData d;
        OtvoriTablicu(d.taRadnici, PutSkupnePar);
        ASSERT_TRUE(d.taRadnici->FindKey({Variant(radnik)}));
        // The fields can be set after Edit, and Post writes the record.
        d.taRadnici->Edit();
        d.taRadnici->FieldByName("Mjesto_stan")->SetAsString(mjesto);
        d.taRadnici->FieldByName("Adresa_stan")->SetAsString(adresa);
        d.taRadnici->FieldByName("Jmbg")->SetAsString(jmbg);
        d.taRadnici->Post();
    }
    // od carries the year and doo the employee's code as text. With radnik at 0 the criteria ask
    // for all employees, and doo then holds "0".
    static KriterijiIspisa Godina(const std::string& godina, int radnik = 0)
    {
        KriterijiIspisa k;
        k.od = godina;
        k.svi = radnik == 0;
        k.doo = std::to_string(radnik);
        return k;
    }
    // The words of the month's row (the heads' numbers begin with "1" too).
    static std::string Mjesec(const std::string& t, int mjesec)
    {
        std::vector<std::string> r;
        // The space after the number keeps month 1 from matching the rows of 10, 11 and 12.
        const std::string m = std::to_string(mjesec) + " ";
        // Keeping just the lines with a comma drops the row of column numbers, which has no
        // amounts.
        for (const std::string& red : Redovi(t, ",")) {
            const std::string w = Rijeci(red);
            if (w.rfind(m, 0) == 0) r.push_back(w);
        }
        // With no row or several, the text tells how many were found, so the failed comparison in
        // the test shows the reason.
        return r.size() == 1 ? r[0] : "(" + std::to_string(r.size()) + " lines)";
    }
    // A month without pay still prints its row, with zeros in the eight amount columns 2 to 9.
    static std::string Nula(int mjesec) { return std::to_string(mjesec) + " 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00"; }
};

TEST_F(ObrazacPKTest, EachEmployeeHasAPageOfTwelveMonthsByPayDateAndTheYearsTotals)
{
    Tfm3101307OpRepPK pk(Godina("1998"));
    EXPECT_EQ(pk.qrReport.ReportTitle, "Obrazac PK za 1998");
    const auto s = Stranice(Pdf(pk.qrReport));
    // The pages are read by index below, so another count ends the test here.
    ASSERT_EQ(s.size(), 3u) << "all employees, the one not paid too";
    // By surname: Anić, Horvat, Žagar.
    EXPECT_EQ(Red(s[0], "IME I PREZIME:"), "IME I PREZIME: Ana Anić") << s[0];
    // Employer and employee both have an ADRESA row on the page; the word that follows tells them
    // apart.
    EXPECT_EQ(Red(s[0], "ADRESA: Đakovo"), "ADRESA: Đakovo Šetalište 7");
    EXPECT_EQ(Red(s[0], "JMBG"), "JMBG 0101980335001");
    EXPECT_EQ(Red(s[1], "IME I PREZIME:"), "IME I PREZIME: Ivan Horvat");
    EXPECT_EQ(Red(s[2], "IME I PREZIME:"), "IME I PREZIME: Luka Žagar");
    for (const std::string& t : s) {
        EXPECT_EQ(Red(t, "NAZIV:"), "NAZIV: Obrt Šimić");
        EXPECT_EQ(Red(t, "ADRESA: 31400"), "ADRESA: 31400 Đakovo Žitna 3");
        EXPECT_EQ(Red(t, "MATIČNI BROJ ILI JMBG"), "MATIČNI BROJ ILI JMBG 1234567");
        EXPECT_EQ(Red(t, "III. PODACI"), "III. PODACI O PLAĆI, POREZU I PRIREZU ZA 1998");
        // The heads state the sums that the rows follow: for March 6.000,25 - 1.200,05 - 800,00 =
        // 4.000,20 in column 5. Column 6 repeats the contributions of column 3 as paid.
        EXPECT_EQ(Red(t, "1 2 3 4"), "1 2 3 4 5 (2 - 3 - 4) 6 7 8 9 (7 + 8)") << t;
        EXPECT_TRUE(Ima(t, "OBRAZAC PK-1"));
        EXPECT_EQ(Broj(t, "I. PODACI O POSLODAVCU"), 1);
        EXPECT_EQ(Broj(t, "II. PODACI O POSLOPRIMCU"), 1);
    }
    const std::string& ana = s[0];
    EXPECT_EQ(Mjesec(ana, 1), "1 1.000,00 200,00 100,00 700,00 200,00 140,00 14,00 154,00")
        << "the December period paid in January\n"
        << ana;
    EXPECT_EQ(Mjesec(ana, 2), Nula(2));
    // Surtax is 64 + 16,004 = 80,004 and prints as 80,00. Column 9 adds 800,04 + 80,004 = 880,044
    // and prints as 880,04.
    EXPECT_EQ(Mjesec(ana, 3), "3 6.000,25 1.200,05 800,00 4.000,20 1.200,05 800,04 80,00 880,04")
        << "both payments of March, each amount added to the ten-thousandth";
    EXPECT_EQ(Mjesec(ana, 4), Nula(4)) << "April's pay went out in May";
    EXPECT_EQ(Mjesec(ana, 5), "5 3.000,00 600,00 800,00 1.600,00 600,00 320,00 32,00 352,00");
    for (int m = 6; m <= 12; ++m) EXPECT_EQ(Mjesec(ana, m), Nula(m)) << "paid in 1999";
    // The totals take in January, March and May: 1.000 + 6.000,25 + 3.000 = 10.000,25 gross and
    // 140 + 800,04 + 320 = 1.260,04 tax.
    EXPECT_EQ(Red(ana, "Ukupno"), "Ukupno 10.000,25 2.000,05 1.700,00 6.300,20 2.000,05 1.260,04 126,00 1.386,04");
    EXPECT_FALSE(Ima(ana, "99.999")) << "December 1998 paid in 1999";
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(Mjesec(s[1], m), Nula(m)) << "Horvat, never paid";
    EXPECT_EQ(Red(s[1], "Ukupno"), "Ukupno 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00");
    EXPECT_EQ(Mjesec(s[2], 3), "3 2.000,00 400,00 800,00 800,00 400,00 160,00 16,00 176,00");
    EXPECT_FALSE(Ima(s[2], "88.888")) << "a period without a pay date";

    Tfm3101307OpRepPK sljedeca(Godina("1999", 2));
    const auto t = Stranice(Pdf(sljedeca.qrReport));
    ASSERT_EQ(t.size(), 1u) << "one employee by code";
    EXPECT_EQ(Red(t[0], "IME I PREZIME:"), "IME I PREZIME: Ana Anić");
    // The base in column 5 is the stored 1,00 and not 99.999 - 1 - 1, so the card prints what the
    // payroll recorded.
    EXPECT_EQ(Mjesec(t[0], 1), "1 99.999,00 1,00 1,00 1,00 1,00 1,00 1,00 2,00") << "December 1998 in January 1999";
    // The array starts with column 2, so index 7 is column 9: tax 1 + surtax 1 = 2.
    EXPECT_EQ(sljedeca.Kartica().ukupno[7], Currency(2));
}

// One employee is selected, so the form has to fit on a single page. The sheet is 297 by 210
// millimetres, and the form's name ends at 287, a margin of 10.
TEST_F(ObrazacPKTest, TheLayoutIsLandscapeWithTheFormsNameAtTheRightAndNoFirmLine)
{
    Tfm3101307OpRepPK pk(Godina("1998", 1));
    ASSERT_TRUE(pk.qrReport.Prepare());
    const auto p = pk.qrReport.QRPrinter();
    EXPECT_EQ(p->PaperWidth, 297);
    EXPECT_EQ(p->PaperHeight, 210);
    ASSERT_EQ(p->PageCount(), 1);
    const report::TPageItem* obrazac = p->FindText(0, "OBRAZAC PK-1");
    ASSERT_NE(obrazac, nullptr);
    EXPECT_EQ(obrazac->Alignment, report::TAlignment::taRightJustify);
    EXPECT_NEAR(obrazac->Rect.Right(), 287, 0.5) << "at the right margin";
    const auto tekstovi = p->Texts(0);
    // Matches whole text items. The firm line is therefore looked for in full, apart from the
    // employer's name that the form prints by itself.
    const auto ima = [&](const std::string& s) {
        return std::find(tekstovi.begin(), tekstovi.end(), s) != tekstovi.end();
    };
    EXPECT_FALSE(ima("Obrt Šimić Đakovo Žitna 3")) << "no firm line";
    EXPECT_TRUE(ima("(c) Kontaro"));
    for (const char* s : {"I. PODACI O POSLODAVCU",
                          "II. PODACI O POSLOPRIMCU",
                          "III. PODACI O PLAĆI, POREZU I PRIREZU ZA 1998",
                          "Mjesec isplate",
                          "Ukupna plaća",
                          "Obvezni doprinosi",
                          "Osobni odbici",
                          "Porezna osnovica",
                          "Obustavljeno i uplaćeno",
                          "Doprinosa",
                          "Poreza",
                          "Prireza",
                          "5 (2 - 3 - 4)",
                          "9 (7 + 8)",
                          "Ukupno"})
        EXPECT_TRUE(ima(s)) << s;
}

// Takes one window through a rejected request, a print for one employee and a print for all,
// changing its fields in between.
TEST_F(ObrazacPKTest, TheWindowChecksTheYearAndTheEmployeeAndPreviews)
{
    Tfm3101300OpRepUpit* u = Upit(6);
    ASSERT_NE(u, nullptr);
    // The latest period is 19981201, but it was paid on 8 January 1999, so the proposed year
    // follows the pay date and not the period's code.
    EXPECT_EQ(u->edPKGodina->Text(), "1999") << "the year the last period was paid in";
    u->edPKGodina->SetText("1998");
    u->cbPKSvi->SetChecked(false);
    u->edPKRadnik->SetText("");
    {
        DialogScript script;
        OdgovoriPoruci(script, "", 1);
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(script.Pending(), 0u);
        // After the message the focus is on the field that has to be filled in, and no preview has
        // opened.
        EXPECT_EQ(u->ActiveControl(), u->edPKRadnik);
    }
    EXPECT_TRUE(Pregledi().empty());
    u->edPKRadnik->SetText("2");
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    auto p = Pregledi();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]->Caption(), "Pregled izvještaja - Obrazac PK za 1998");
    // The employee's field still holds 2, but with the box checked it no longer matters. The
    // second preview opens beside the first, hence the count of 2.
    u->cbPKSvi->SetChecked(true);
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    EXPECT_EQ(Pregledi().size(), 2u);
}

}  // namespace

}  // namespace kontaro
