// The funds chart with a person's mouse and keyboard: the account typed, the
// days chosen, the chart calculated with Enter, panned with the mouse and
// printed.
#include "kontaro/ledger/tests/GrafZiroTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

class StvarniUlazGrafZiro : public GrafZiroTest {
protected:
    void SetUp() override
    {
        GrafZiroTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        ZatvoriProzore();
        sesija_.reset();
        GrafZiroTest::TearDown();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazGrafZiro, TheDaysOfAnAccountAreChartedPannedAndPrinted)
{
    Red("taKonta",
        PutSkupne,
        {{"Konto", Variant("1010")}, {"Naziv", Variant("Devizni račun")}, {"Sintetika_analitika", Variant("A")}});
    Promet(1, "1010", 120, 0, EncodeDate(2003, 1, 3));
    Promet(2, "1010", 0, 20, EncodeDate(2003, 1, 20));
    Tfm2000501GrafZiro* f = Otvori();
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle().find("Grafikon kretanja") == 0; }))
        << realinput::ActiveWindowTitle();
    realinput::ClickNamed("edKonto");
    realinput::Key("End Backspace Backspace");
    realinput::Type("1.0");  // what is no digit (nor a letter, which opens the picker) is dropped
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edKontoNaziv->Text() == "A Devizni račun"; }))
        << f->edKonto->Text() << " / " << f->edKontoNaziv->Text();
    realinput::Click("Danima");
    realinput::Key("Return");  // "Izračun pod.", the default button
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->serStanje->Count() == 365; }));
    EXPECT_EQ(f->serPriliv->Point(2).Value, 120);
    EXPECT_EQ(f->serStanje->Point(19).Value, 100);
    chart::TChart& c = f->Chart1->Chart;
    ASSERT_TRUE(realinput::WaitUntil([&c] { return c.Drawn(); })) << "the chart is on the screen";
    EXPECT_EQ(c.Title.Text.front(), "Devizni račun god. 2003");

    // Dragged to the left by about five days: later days come into view.
    const double dan = double(c.Canvas().Plot.right - c.Canvas().Plot.left) / 15;
    realinput::DragNamed("Chart1", -int(5 * dan), 0);
    EXPECT_NEAR(c.BottomAxis.Minimum, 5, 0.2);
    EXPECT_NEAR(c.BottomAxis.Maximum - c.BottomAxis.Minimum, 14, 1e-9);

    ScratchDir mapa;
    const std::string pdf = mapa.File("graf.pdf");
    const PrinterChoice prije = Printer()->Choice();
    Printer()->SetFileName(pdf);
    realinput::Click("Ispis");
    Printer()->SetChoice(prije);
    EXPECT_TRUE(PdfPageIsLandscape(pdf));
    realinput::Click("Izlaz");
    EXPECT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Grafikon kretanja"); }));
}

}  // namespace

}  // namespace kontaro
