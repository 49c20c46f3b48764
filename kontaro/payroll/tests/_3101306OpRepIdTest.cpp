// The official form ID: per municipality one numbered row per period paid in
// the month and the municipality's total, employees of a municipality the
// register lacks in a last group of their own (and a warning first), the grand
// total, the layout read in the page model and in pdftotext's layout, and the
// request window's road to its preview.
#include "kontaro/payroll/_3101306OpRepId.h"
#include "kontaro/payroll/tests/MjesecPlaceTest.h"

#include "platform/base/DateFormat.h"

namespace kontaro {

namespace {

// Fixture for the form ID. March 1998 has two payments, with February and April around it to show
// that the month of the pay date selects the periods. The employees are spread over a first
// municipality, a second one and a code that is not registered, so grouping, totals and the
// warning can be told apart. The tests read the outcome from the PDF's text, from the page model
// and through the request window.
class ObrazacIdTest : public MjesecPlaceTest {
protected:
    void SetUp() override
    {
        MjesecPlaceTest::SetUp();
        Poslodavac({{"Ptt", "31400"},
                    {"Maticni_broj", "1234567"},
                    {"Ziro_racun1", "2360000-1101234567"},
                    {"Sifra_djelat", "52.11"},
                    {"Naziv_djelat", "Trgovina na malo"}});
        Opcina(20, "Đakovo");
        // Registered but without a resident employee, so it has to be missing from the form.
        Opcina(50, "Osijek");
        Isplata("19980201", EncodeDate(1998, 2, 27));
        Isplata("19980301", EncodeDate(1998, 3, 10));
        Isplata("19980302", EncodeDate(1998, 3, 25));
        Isplata("19980401", EncodeDate(1998, 4, 10));
        Radnik(1, "Anić", "Ana");
        Radnik(2, "Horvat", "Ivan");
        Radnik(3, "Šimić", "Marko");
        Radnik(4, "Žagar", "Luka");
        // Employees 1 and 2 get no such call and keep the municipality the base fixture gives
        // them, which the expected rows show to be Zagreb.
        Stanuje(3, 20);
        Stanuje(4, 77);  // not in the register
        // The six amounts are gross, contributions, personal deduction, tax base, tax and surtax;
        // here 5.000 - 1.000 - 800 = 3.200 is the base.
        Placa("19980301", 1, {5000, 1000, 800, 3200, 640, 64});
        Placa("19980301", 2, {7000, 1400, 800, 4800, 1100, 110});
        // Employee 1 is paid twice in March. The second row therefore counts one employee, while
        // Zagreb's total takes in both payments.
        Placa("19980302", 1, {1000, 200, 0, 800, 160, 16});  // employee 2 has no totals row here
        Placa("19980301", 3, {3000, 600, 800, 1600, 320, 32});
        Placa("19980301", 4, {2000, 400, 800, 800, 160, 16});
        Placa("19980201", 1, {99999, 1, 1, 1, 1, 1});
        Placa("19980401", 3, {88888, 1, 1, 1, 1, 1});
    }
    // The two ends of the criteria are put to another use here: od carries the month and doo the
    // year, both as text.
    static KriterijiIspisa Mjesec(const std::string& mjesec, const std::string& godina)
    {
        KriterijiIspisa k;
        k.od = mjesec;
        k.doo = godina;
        return k;
    }
};

TEST_F(ObrazacIdTest, EachMunicipalityHasARowPerPeriodPaidAndItsTotalTheUnknownOnesLast)
{
    Tfm3101306OpRepId id(Mjesec("3", "1998"));
    // The title is complete once the report is constructed, before anything is printed.
    EXPECT_EQ(id.qrReport.ReportTitle, "Obrazac ID u 3 mjesecu 1998 godine");
    const std::string t = Pdf(id.qrReport);
    const std::string d1 = DateToStr(EncodeDate(1998, 3, 10)), d2 = DateToStr(EncodeDate(1998, 3, 25));
    EXPECT_TRUE(Ima(t,
                    "IZVJEŠĆE O ISPLAĆENIM PLAĆAMA I OBUSTAVLJENOM I UPLAĆENOM POREZU NA PLAĆE u 3 mjesecu 1998 "
                    "godine"))
        << t;
    // Đakovo (20) before Zagreb (133), Osijek (no one paid) not at all, 77 last.
    const auto dakovo = t.find("Đakovo  "), zagreb = t.find("Zagreb"), nepoznata = t.find("77 ???");
    // The search text ends in two spaces to hit the municipality's own row. The employer's
    // address, "31400 Đakovo Žitna 3", holds the same name with one space after it and stands
    // higher on the page.
    ASSERT_NE(dakovo, std::string::npos) << t;
    EXPECT_LT(dakovo, zagreb);
    EXPECT_LT(zagreb, nepoznata);
    EXPECT_FALSE(Ima(t, "Osijek")) << t;
    // Red picks a row by how it begins. Numbering restarts in each municipality, so three rows
    // begin with 1 and the first date, and the employee count of 2 singles out Zagreb's. Gross is
    // 5.000 + 7.000 = 12.000 and tax 640 + 1.100 = 1.740. After the second date come
    // contributions, tax and surtax once more, as paid.
    EXPECT_EQ(Red(t, "1 " + d1 + " 2"),
              "1 " + d1 + " 2 12.000,00 2.400,00 1.600,00 8.000,00 1.740,00 174,00 " + d1 + " 2.400,00 1.740,00 174,00")
        << t;
    EXPECT_EQ(Red(t, "2 " + d2),
              "2 " + d2 + " 1 1.000,00 200,00 0,00 800,00 160,00 16,00 " + d2 + " 200,00 160,00 16,00")
        << "employee 2 has no totals row in the second period\n"
        << t;
    // A total row has no number, date or employee count, just the sums of its period rows: 12.000
    // + 1.000 = 13.000.
    EXPECT_EQ(Red(t, "Zagreb"), "Zagreb 13.000,00 2.600,00 1.600,00 8.800,00 1.900,00 190,00 2.600,00 1.900,00 190,00");
    EXPECT_EQ(Red(t, "Đakovo"), "Đakovo 3.000,00 600,00 800,00 1.600,00 320,00 32,00 600,00 320,00 32,00");
    EXPECT_EQ(Red(t, "77 ???"), "77 ??? 2.000,00 400,00 800,00 800,00 160,00 16,00 400,00 160,00 16,00");
    // The rows of Đakovo and of code 77 share number, date and a count of 1, so the gross has to
    // be part of the search text.
    EXPECT_EQ(Red(t, "1 " + d1 + " 1 3.000,00"),
              "1 " + d1 + " 1 3.000,00 600,00 800,00 1.600,00 320,00 32,00 " + d1 + " 600,00 320,00 32,00");
    EXPECT_EQ(Red(t, "1 " + d1 + " 1 2.000,00"),
              "1 " + d1 + " 1 2.000,00 400,00 800,00 800,00 160,00 16,00 " + d1 + " 400,00 160,00 16,00");
    // The three totals add up to it: 13.000 + 3.000 + 2.000 = 18.000.
    EXPECT_EQ(Red(t, "Sveukupno"),
              "Sveukupno 18.000,00 3.600,00 3.200,00 11.200,00 2.380,00 238,00 3.600,00 2.380,00 238,00")
        << "every paid employee, the unknown municipality's too";
    EXPECT_FALSE(Ima(t, "99.999")) << "February's pay";
    EXPECT_FALSE(Ima(t, "88.888")) << "April's pay";
    EXPECT_EQ(id.Podaci().nepoznateOpcine, std::vector<int>{77});
    EXPECT_TRUE(Ima(id.Upozorenje(), "šifre: 77")) << id.Upozorenje();
}

// Positions, alignment and page breaks are checked in the page model, where they can be read
// directly; the PDF's text then shows which words share a row.
TEST_F(ObrazacIdTest, TheLayoutIsLandscapeWithTheEmployerTheNumberedHeadsAndTheWageKindsOnTheirOwnPage)
{
    Tfm3101306OpRepId id(Mjesec("3", "1998"));
    ASSERT_TRUE(id.qrReport.Prepare());
    const auto stranice = id.qrReport.QRPrinter();
    // A4 on its side, in millimetres. With margins of 10 the body runs from 10 to 287, the edges
    // that the position checks below use.
    EXPECT_EQ(stranice->PaperWidth, 297);
    EXPECT_EQ(stranice->PaperHeight, 210);
    // The test stops here on another page count, because pages 1 and 2 are read by index further
    // down.
    ASSERT_EQ(stranice->PageCount(), 3) << "the rows, the grand total, the wage kinds";
    const report::TPageItem* obrazac = stranice->FindText(0, "OBRAZAC ID");
    ASSERT_NE(obrazac, nullptr);
    EXPECT_EQ(obrazac->Alignment, report::TAlignment::taRightJustify);
    EXPECT_NEAR(obrazac->Rect.Right(), 287, 0.5) << "at the right margin";
    const report::TPageItem* naslov = stranice->FindText(
        0, "IZVJEŠĆE O ISPLAĆENIM PLAĆAMA I OBUSTAVLJENOM I UPLAĆENOM POREZU NA PLAĆE u 3 mjesecu 1998 godine");
    ASSERT_NE(naslov, nullptr);
    EXPECT_NEAR(naslov->Rect.Left, 10, 0.5);
    EXPECT_NEAR(naslov->Rect.Right(), 287, 0.5) << "the title has the landscape body's width";
    const auto prva = stranice->Texts(0);
    // Compares whole text items, not parts of them. "Obrt Šimić" can thus be present as the
    // employer's name while the firm line beginning with the same words is absent.
    const auto ima = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    EXPECT_FALSE(ima(prva, "Obrt Šimić Đakovo Žitna 3")) << "no firm line";
    for (const char* s : {"I. PODACI O POSLODAVCU",
                          "NAZIV POSLODAVCA",
                          "Obrt Šimić",
                          "ADRESA",
                          "31400 Đakovo Žitna 3",
                          "MATIČNI BROJ ILI JMBG",
                          "1234567",
                          "ŠIFRA I NAZIV DJELATNOSTI",
                          "52.11 Trgovina na malo",
                          "ŽIRO RAČUN",
                          "2360000-1101234567 ZAP Đakovo",
                          "II. PODACI O PLAĆAMA (u kunama i lipama)",
                          "Redni broj",
                          "Datum isplate",
                          "Broj poslopr",
                          "Iznos plaće",
                          "Obračunati doprinosi",
                          "Osobni odbici",
                          "Porezna osnovica",
                          "Obračunati",
                          "Porez",
                          "Prirez",
                          "Obustavljeno i uplaćeno",
                          "Datum uplate",
                          "Doprinosa",
                          "Poreza",
                          "Prireza"})
        EXPECT_TRUE(ima(prva, s)) << s;
    EXPECT_FALSE(ima(prva, "Sveukupno")) << "the grand total starts a page";
    EXPECT_TRUE(ima(stranice->Texts(1), "Sveukupno"));
    for (const char* s : {"Datum sastavljanja izvještaja__________________",
                          "Izvještaj sastavio___________________________",
                          "Datum primitka izvještaja_____________________",
                          "Izvještaj primio_____________________________",
                          "(pečat i potpis odgovorne osobe porezne uprave)"})
        EXPECT_TRUE(ima(stranice->Texts(1), s)) << s;
    EXPECT_FALSE(ima(stranice->Texts(1), "III. VRSTE PLAĆA"));
    const auto treca = stranice->Texts(2);
    ASSERT_FALSE(treca.empty());
    for (const char* s : {"III. VRSTE PLAĆA", "Šifra", "Opis", "Iznos"}) EXPECT_TRUE(ima(treca, s)) << s;

    const std::string t = Pdf(id.qrReport);
    // Thirteen columns carry numbers up to 14, as 3 is skipped. They match the thirteen values of
    // a period row, from its number to the surtax paid.
    EXPECT_EQ(Red(t, "1 2 4"), "1 2 4 5 6 7 8 9 10 11 12 13 14") << "the heads' numbers, no 3\n" << t;
    EXPECT_EQ(Red(t, "ŽIRO RAČUN"), "ŽIRO RAČUN 2360000-1101234567 ZAP Đakovo");
    EXPECT_EQ(Red(t, "ADRESA"), "ADRESA 31400 Đakovo Žitna 3");
    int broj = 0;
    std::size_t prije = 0;
    // The expected rows come from the report's own list, so they follow a change made there. broj
    // counts the rows from 1, and prije keeps the place of the previous description, so rows
    // printed out of the list's order fail.
    for (const auto& v : VrstePlacaObrascaId()) {
        const std::string red = std::to_string(++broj) + " " + v.sifra + " " + v.opis;
        EXPECT_EQ(Red(t, std::to_string(broj) + " " + v.sifra), red) << "the amount stays empty";
        EXPECT_GT(t.find(v.opis), prije) << v.opis;
        prije = t.find(v.opis);
        EXPECT_TRUE(ima(treca, v.opis)) << v.opis;
        EXPECT_TRUE(ima(treca, v.sifra)) << v.sifra;
    }
}

TEST_F(ObrazacIdTest, TheWindowWarnsOfTheUnknownMunicipalityThenPreviewsAndAMonthWithoutPayShowsNothing)
{
    // A month in which no period was paid makes Prepare return false and leaves no page; the
    // window is then put through the same month.
    Tfm3101306OpRepId nista(Mjesec("5", "1998"));
    EXPECT_FALSE(nista.qrReport.Prepare());
    EXPECT_EQ(nista.qrReport.QRPrinter()->PageCount(), 0);

    Tfm3101300OpRepUpit* u = Upit(5);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->edIdMjesec->Text(), "4") << "the last period's pay date";
    u->edIdMjesec->SetText("5");
    {
        DialogScript script;
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_TRUE(Pregledi().empty()) << "no period paid in May";
    // The spaces around the values must not get through: the caption expected below reads "u 3
    // mjesecu 1998 godine".
    u->edIdMjesec->SetText(" 3");
    u->edIdGodina->SetText("1998 ");
    {
        DialogScript script;
        // Waits for a message with this text and answers it with 1, after which the preview opens.
        // Pending() at 0 shows that the answer was used, so the warning did appear.
        OdgovoriPoruci(script, "nema u popisu općina (šifre: 77)", 1);
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(script.Pending(), 0u);
    }
    const auto p = Pregledi();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]->Caption(), "Pregled izvještaja - Obrazac ID u 3 mjesecu 1998 godine");

    // Employee 4 moves to Zagreb, which leaves no unknown code in March. The window has been open
    // all along, so the print has to read the tables again.
    Stanuje(4, 133);
    u->edIdMjesec->SetText("3");
    {
        DialogScript script;  // every municipality known: no warning
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(script.Pending(), 0u);
    }
    // The first preview is still open, hence 2.
    EXPECT_EQ(Pregledi().size(), 2u);
}

}  // namespace

}  // namespace kontaro
