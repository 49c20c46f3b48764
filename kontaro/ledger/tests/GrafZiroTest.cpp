// The funds chart: its set-up, the figures by month, week and day with their
// fitted curves, the display switches, the animation's speeds and steps, and
// the print in landscape.
#include "kontaro/ledger/tests/GrafZiroTest.h"

#include "platform/chart/CurveFitting.h"
#include "platform/vcl/Printers.h"

namespace kontaro {

namespace {

TEST_F(GrafZiroTest, TheWindowOpensOnTheGiroAccountWithItsSwitchesAndIsNewOnEveryCall)
{
    Tfm2000501GrafZiro* f = Otvori();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Grafikon kretanja sredstava god. 2003");
    EXPECT_EQ(f->edKonto->Text(), "1000");
    EXPECT_EQ(f->edKontoNaziv->Text(), "A Žiro račun");
    const chart::TChart& c = f->Chart1->Chart;
    EXPECT_EQ(c.Title.Text, std::vector<std::string>{"Kretanje sredstava na žiro-računu"});
    EXPECT_EQ(f->rgPrikaz->Items()[f->rgPrikaz->ItemIndex()], "Mjesecima");
    ASSERT_EQ(c.SeriesCount(), 6);
    // The blank at the end of "Linija odliva " is part of the title and is compared with it.
    const char* naslovi[] = {
        "Priliv sredstava", "Odliv sredstava", "Stanje sredstava", "Linija priliva", "Linija odliva ", "Linija stanja"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(c.Series(i).Title, naslovi[i]);
        EXPECT_TRUE(c.Series(i).Visible) << i;
        EXPECT_FALSE(c.Series(i).Marks.Visible) << i;
        // Opening the window computes nothing: the series stay empty until bbIzracun is pressed.
        EXPECT_EQ(c.Series(i).Count(), 0) << i;
    }
    EXPECT_TRUE(c.View3D);
    EXPECT_TRUE(c.Gradient.Visible);
    EXPECT_EQ(c.AllowPanning, chart::pmHorizontal);
    EXPECT_FALSE(f->Timer1->Enabled());
    EXPECT_EQ(f->Timer1->Interval(), 500);
    // As the default button it also answers to Enter.
    EXPECT_TRUE(f->bbIzracun->Default);
    EXPECT_NE(Otvori(), f) << "every call opens a window of its own";
}

TEST_F(GrafZiroTest, MonthsShowInflowOutflowAndTheRunningBalanceWithCurvesFittedToTheBars)
{
    // Debit on the account is inflow and credit is outflow, so 100 leaves in March and 300 arrives
    // in May. The 999 on account 1200 must not show up in any series.
    Promet(1, "1000", 0, 100, EncodeDate(2003, 3, 10));
    Promet(2, "1000", 300, 0, EncodeDate(2003, 5, 20));
    Promet(3, "1200", 999, 0, EncodeDate(2003, 5, 20));
    // The current partner's name becomes the second line of the chart's title, so the partner has
    // to exist before the calculation.
    Red("taPartneri", PutSkupne, {{"Sifra", Variant(std::stoi(TekuciPartner))}, {"Naziv", Variant("Gama d.o.o.")}});
    Tfm2000501GrafZiro* f = Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbIzracun));
    const chart::TChart& c = f->Chart1->Chart;
    EXPECT_EQ(c.Title.Text, (std::vector<std::string>{"Žiro račun god. 2003", "Gama d.o.o."}));
    EXPECT_EQ(Vrijednosti(*f->serOdliv), (std::vector<double>{0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Vrijednosti(*f->serPriliv), (std::vector<double>{0, 0, 0, 0, 300, 0, 0, 0, 0, 0, 0, 0}));
    // The balance carries on through months without postings: 0 - 100 = -100 in March and April,
    // then -100 + 300 = 200 from May to December.
    EXPECT_EQ(Vrijednosti(*f->serStanje),
              (std::vector<double>{0, 0, -100, -100, 200, 200, 200, 200, 200, 200, 200, 200}));
    // Points count from 0 and labels from 1, so May is point 4 with label "5"; the axis runs from
    // 0 to 11 for the same reason.
    EXPECT_EQ(f->serPriliv->Point(4).Label, "5");
    EXPECT_EQ(std::pair(c.BottomAxis.Minimum, c.BottomAxis.Maximum), std::pair(0.0, 11.0));
    EXPECT_EQ(c.BottomAxis.Title, "Mjeseci");
    for (auto [linija, stupci] : {std::pair{f->serLinPriliv, f->serPriliv},
                                  std::pair{f->serLinOdliv, f->serOdliv},
                                  std::pair{f->serLinStanje, f->serStanje}}) {
        EXPECT_EQ(linija->DataSource, stupci);
        // The expected curve is computed from the bars the chart holds, so this checks that each
        // line follows its own bars. The comparison allows 1e-9 because the values are floating
        // point.
        const std::vector<double> krivulja = chart::FittedValues(Vrijednosti(*stupci), 5);
        const std::vector<double> v = Vrijednosti(*linija);
        ASSERT_EQ(v.size(), krivulja.size());
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], krivulja[i], 1e-9) << linija->Title << i;
    }

    // An opening balance raises the balance alone, from its period on.
    Promet(4, "1000", 1000, 0, EncodeDate(2003, 1, 1), 1);
    // The last argument marks the posting as an opening balance. January inflow therefore stays 0
    // although 1000 was debited, while the balance runs 1000, then 1000 - 100 = 900 in March and
    // 900 + 300 = 1200 in May.
    ASSERT_TRUE(vcltest::Click(f->bbIzracun));
    EXPECT_EQ(Vrijednosti(*f->serPriliv)[0], 0);
    EXPECT_EQ(Vrijednosti(*f->serStanje),
              (std::vector<double>{1000, 1000, 900, 900, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200}));
}

TEST_F(GrafZiroTest, DaysAndWeeksHaveTheirPeriodsLabelsAndBottomAxis)
{
    // A single posting on 28 February lands in a different point for each division of the year. By
    // days it is 31 + 28 - 1 = 58. By weeks, at four to a month, it is the fourth week of the
    // second month, 4 + 4 - 1 = 7. By months it is 1.
    Promet(1, "1000", 50, 0, EncodeDate(2003, 2, 28));
    struct Slucaj {
        const char* prikaz;
        int perioda;
        // The last point shown at first, not the last one there is: days open on 15 of 365 points
        // and weeks on 12 of 48, while months show all 12.
        double maksimum;
        const char* naslov;
        int tocka;
        const char* oznaka;
        double stanje;
    };
    Tfm2000501GrafZiro* f = Otvori();
    for (const Slucaj& s : {Slucaj{"Danima", 365, 14, "Dani", 58, "28.02.", 50},
                            Slucaj{"Tjednima", 48, 11, "Mjeseci/tjedni", 7, "2/4", 50},
                            Slucaj{"Mjesecima", 12, 11, "Mjeseci", 1, "2", 50}}) {
        // The division is picked by its label, so the test does not depend on the order of the
        // choices.
        f->rgPrikaz->SetItemIndex(f->rgPrikaz->Items().IndexOf(s.prikaz));
        ASSERT_TRUE(vcltest::Click(f->bbIzracun));
        const chart::TChart& c = f->Chart1->Chart;
        ASSERT_EQ(f->serStanje->Count(), s.perioda) << s.prikaz;
        EXPECT_EQ(f->Perioda(), s.perioda);
        EXPECT_EQ(std::pair(c.BottomAxis.Minimum, c.BottomAxis.Maximum), std::pair(0.0, s.maksimum)) << s.prikaz;
        EXPECT_EQ(c.BottomAxis.Title, s.naslov);
        EXPECT_EQ(f->serStanje->Point(s.tocka).Label, s.oznaka) << s.prikaz;
        // With one posting in the year, inflow and balance are equal in its period, so one figure
        // serves for both.
        EXPECT_EQ(f->serPriliv->Point(s.tocka).Value, s.stanje) << s.prikaz;
        // The point just before must still be 0, which catches a posting placed one period too
        // early.
        EXPECT_EQ(f->serStanje->Point(s.tocka - 1).Value, 0) << s.prikaz;
        EXPECT_EQ(f->serLinStanje->Count(), s.perioda);
    }
}

TEST_F(GrafZiroTest, TheSwitchesShowAndHideSeriesMarks3DAndTheBackground)
{
    Tfm2000501GrafZiro* f = Otvori();
    const chart::TChart& c = f->Chart1->Chart;
    // Pairs a check box with a function that reads the property it controls. A function is needed
    // because the properties sit in different objects: series, marks and the chart itself.
    struct Slucaj {
        TCheckBox* kvacica;
        std::function<bool()> stanje;
    };
    const Slucaj slucajevi[] = {
        {f->cbPriliv, [f] { return f->serPriliv->Visible; }},
        {f->cbOdliv, [f] { return f->serOdliv->Visible; }},
        {f->cbStanje, [f] { return f->serStanje->Visible; }},
        {f->cbLinPriliv, [f] { return f->serLinPriliv->Visible; }},
        {f->cbLinOdliv, [f] { return f->serLinOdliv->Visible; }},
        {f->cbLinStanje, [f] { return f->serLinStanje->Visible; }},
        {f->cbStopaPriliv, [f] { return f->serPriliv->Marks.Visible; }},
        {f->cbStopaOdliv, [f] { return f->serOdliv->Marks.Visible; }},
        {f->cbStopaStanje, [f] { return f->serStanje->Marks.Visible; }},
        {f->cb3d, [&c] { return c.View3D; }},
        {f->cbPodloga, [&c] { return c.Gradient.Visible; }},
    };
    for (const Slucaj& s : slucajevi) {
        const bool prije = s.kvacica->Checked();
        // Box and chart must agree before the click as well as after it. Comparing with the state
        // found, and not with a fixed one, lets the same loop serve boxes that start checked and
        // boxes that start clear.
        EXPECT_EQ(s.stanje(), prije) << s.kvacica->Name();
        ASSERT_TRUE(vcltest::Click(s.kvacica));
        EXPECT_EQ(s.stanje(), !prije) << s.kvacica->Name();
    }
    EXPECT_EQ(f->serPriliv->Marks.Style, chart::TSeriesMarksStyle::smsPercent);
}

TEST_F(GrafZiroTest, TheAnimationRunsAtItsThreeSpeedsAndStartsAgainAfterTheLastPeriod)
{
    Tfm2000501GrafZiro* f = Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbIzracun));  // months: 0 .. 11
    ASSERT_TRUE(vcltest::Click(f->cbAnimacija));
    EXPECT_TRUE(f->Timer1->Enabled());
    // The timer starts at 500, which is the speed at index 1. Trying 0, 2 and then 1 makes every
    // step a real change, so no interval can match merely by being left over.
    for (auto [brzina, interval] : {std::pair{0, 1000}, std::pair{2, 100}, std::pair{1, 500}}) {
        f->rgBrzina->SetItemIndex(brzina);
        EXPECT_EQ(f->Timer1->Interval(), interval) << "speed " << f->rgBrzina->Items()[brzina];
    }
    const chart::TChartAxis& os = f->Chart1->Chart.BottomAxis;
    // Each tick moves the twelve months shown one on.
    f->Timer1->OnTimer(f->Timer1);
    // The tick handler is called directly, so the steps do not depend on the clock. One tick moves
    // the axis from 0..11 to 1..12.
    EXPECT_EQ(std::pair(os.Minimum, os.Maximum), std::pair(1.0, 12.0));
    // Eleven more ticks bring the axis to 12..23, where the last month, point 11, has just left
    // the view.
    for (int i = 0; i < 11; ++i) f->Timer1->OnTimer(f->Timer1);
    EXPECT_EQ(std::pair(os.Minimum, os.Maximum), std::pair(12.0, 23.0));
    f->Timer1->OnTimer(f->Timer1);
    // The new round starts with only point 0 in view, at the right edge, so the months enter one
    // by one.
    EXPECT_EQ(std::pair(os.Minimum, os.Maximum), std::pair(-11.0, 0.0)) << "from the beginning again";
    ASSERT_TRUE(vcltest::Click(f->cbAnimacija));
    EXPECT_FALSE(f->Timer1->Enabled());
}

TEST_F(GrafZiroTest, ThePrintIsOneLandscapePageAndThePrinterStaysUpright)
{
    Promet(1, "1000", 300, 0, EncodeDate(2003, 5, 20));
    Tfm2000501GrafZiro* f = Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbIzracun));
    ScratchDir mapa;
    const std::string pdf = mapa.File("graf.pdf");
    // The printer is shared by the whole program, so its choice is kept here and put back once the
    // page is printed.
    const PrinterChoice prije = Printer()->Choice();
    Printer()->SetFileName(pdf);
    // Upright is set on purpose: the landscape page must come from the print itself, and the
    // printer must be upright again afterwards.
    Printer()->SetOrientation(poPortrait);
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    EXPECT_EQ(Printer()->Orientation(), poPortrait);
    Printer()->SetChoice(prije);
    EXPECT_EQ(f->WindowState(), wsNormal) << "the window is back as it was";
    EXPECT_TRUE(PdfPageIsLandscape(pdf));
    // The "-" makes pdftotext write to its output instead of a file. Finding the title and a
    // legend entry there shows that the chart was drawn on the page, not just an empty sheet.
    const std::string tekst = CommandOutput("pdftotext '" + pdf + "' -");
    EXPECT_NE(tekst.find("Žiro račun god. 2003"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Linija stanja"), std::string::npos) << "the legend";
}

}  // namespace

namespace {

TEST_F(GrafZiroTest, APrinterThatIsNotThereIsSaidAndNothingPrints)
{
    Tfm2000501GrafZiro* f = Otvori();
    const PrinterChoice prije = Printer()->Choice();
    // Only the name is filled in, so the print has nothing but an unknown printer to go to.
    PrinterChoice nema;
    nema.printerName = "Nepostojeći pisač";
    Printer()->SetChoice(nema);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Pisač \"Nepostojeći pisač\" nije pronađen.", 1);
        ASSERT_TRUE(vcltest::Click(f->bbIspis));
    }
    Printer()->SetChoice(prije);
    // The failed print must also leave the window in its normal state, just as a successful one
    // does.
    EXPECT_EQ(f->WindowState(), wsNormal);
}

}  // namespace

namespace {

TEST_F(GrafZiroTest, AnAccountPickedInTheChartOfAccountsArrivesInItsFieldWithItsName)
{
    Tfm2000501GrafZiro* f = Otvori();
    // The focus goes to the account field before the value is returned, as it would be when a
    // person opens the picker from there.
    f->edKonto->SetFocus();
    IzabranaVrijednost = Variant("2200");
    VratiIzIzbornika(nullptr, f);  // what the picker does on its choice
    // The handler is called directly in place of the window coming to the front again. The value
    // has to be set and returned before it, since the fields are checked right after this call.
    f->OnActivate(f);
    EXPECT_EQ(f->edKonto->Text(), "2200");
    // The name field shows the account's type before its name, here "A" and "Kupci".
    EXPECT_EQ(f->edKontoNaziv->Text(), "A Kupci");
}

TEST_F(GrafZiroTest, ThePrinterChosenInItsSetUpTakesThePrint)
{
    Tfm2000501GrafZiro* f = Otvori();
    ScratchDir mapa;
    const std::string pdf = mapa.File("odabrani.pdf");
    const PrinterChoice prije = Printer()->Choice();
    {
        DialogScript script;
        // The path given as the answer to the set-up dialog becomes the pdfPath of the printer's
        // choice, and the print below must use it without being told again.
        script.Expect({.kind = "printer-setup"}).AnswerText(pdf);
        ASSERT_TRUE(vcltest::Click(f->bbPromjenaPisaca));
    }
    EXPECT_EQ(Printer()->Choice().pdfPath, pdf);
    // Nothing has been calculated, so this prints the chart with its series still empty; the page
    // must be landscape all the same.
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    Printer()->SetChoice(prije);
    EXPECT_TRUE(PdfPageIsLandscape(pdf));
}

}  // namespace

}  // namespace kontaro
