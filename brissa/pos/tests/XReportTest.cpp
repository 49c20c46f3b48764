// The X report: the X tables prepared from the receipts (twice the same,
// the receipts untouched), the buttons as the form shows, and the review's
// prints on a recording print server, driven by real keys from the main
// window.

#include "ClosingTestSupport.h"

#include "brissa/components/ReceiptLink.h"
#include "brissa/components/TextUtilities.h"
#include "brissa/pos/MainWindow.h"
#include "brissa/pos/XReportForm.h"
#include "brissa/pos/XReviewForm.h"
#include "platform/dde/ReceiptProtocol.h"
#include "platform/dde/testing/ScriptedDdeServer.h"
#include "platform/dde/testing/TestSocketFolder.h"
#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

// Books a small set of receipts, lets the X form prepare its tables from them and compares the
// sums, the button states and the printed text. Forma() opens the form's tables and runs FormShow
// by hand, so each call works out the buttons again; ZakljuciClick then fills the X tables, which
// the tests read straight from disk. The last test goes the whole way from the main window by
// keys, with a scripted server collecting what is printed.
class XReportTest : public ClosingTest {
protected:
    void SetUp() override
    {
        ClosingTest::SetUp();
        PopuniPortove();
        // The port is set after PopuniPortove, which fills the slots and would overwrite it.
        PostaviPort(5, "POS", "EMT3", 2);  // COM2, with the national letters
    }
    void TearDown() override
    {
        // The forms go before the base TearDown, while the fixture they work on still stands.
        // Deleting a null pointer is harmless, so tests that never made a form need no check.
        delete PregledXForm;
        delete VelikiXForm;
        ZatvoriLink();
        ClosingTest::TearDown();
    }
    TVelikiXForm& Forma()
    {
        if (!VelikiXForm) VelikiXForm = CreateForm<TVelikiXForm>(Application);
        EXPECT_TRUE(OtvoriTabliceForme(VelikiXForm));
        VelikiXForm->FormShow(nullptr);
        return *VelikiXForm;
    }
    // The totals table holds a single row however many receipts were counted, and that is checked
    // on every read.
    static Redak Ukupno()
    {
        TTable t;
        Otvorena(t, PutanjaLokal, "XRN4");
        EXPECT_EQ(t.RecordCount(), 1);
        return {{"RN", t.FieldByName("RN")->AsFloat()},
                {"Vrijednost", t.FieldByName("Vrijednost")->AsFloat()},
                {"Gotovina", t.FieldByName("Gotovina")->AsFloat()}};
    }
};

// Number, value, cash part, payment kind, type, storno, lines, then the cashier where it is not 1.
// Receipt 2 is a card receipt with 30 of its 100 in cash, 3 is a storno and 4 is of type "P", so
// the set covers a split payment and both ways of subtracting.
const std::vector<TestRacun>& Dan()
{
    static const std::vector<TestRacun> racuni = {
        {1, 10, 10, 1, "I", false, {{1, 1, 8, 10, 2}}},
        {2, 100, 30, 2, "I", false, {{1, 10, 8, 100, 20}}, 2},
        {3, 10, 10, 1, "I", true, {{1, 1, 8, 10, 2}}},
        {4, 5.5, 5.5, 1, "P", false, {{2, 1, 5, 5.5, 0.5, 2}}, 2},
    };
    return racuni;
}

TEST_F(XReportTest, PreparingTwiceGivesTheSameTablesAndLeavesTheReceipts)
{
    UpisiRacune(Dan());
    // If the second pass added to the rows of the first, the sums would double, so equal figures
    // show that the old contents are replaced.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Forma().ZakljuciClick(nullptr);
        Redak u = Ukupno();
        EXPECT_EQ(u["RN"], 4);
        // The storno and the "P" receipt are subtracted from the totals but still counted: four
        // receipts, value 94.5, and 24.5 in cash.
        EXPECT_DOUBLE_EQ(u["Vrijednost"], 10 + 100 - 10 - 5.5);
        EXPECT_DOUBLE_EQ(u["Gotovina"], 10 + 30 - 10 - 5.5);
        const Variant ana(1), ivo(2), I("I"), N("N"), D("D"), cash(1), card(2);
        EXPECT_EQ(Polje(Red("XRN5", "Operater;Vrsta;Storno;Placanje", {ana, I, N, cash}), "Vrijednost"), 10);
        // A payment row keeps the positive amount, because the storno mark is part of its key.
        // Only the totals and the articles carry the sign.
        EXPECT_EQ(Polje(Red("XRN5", "Operater;Vrsta;Storno;Placanje", {ana, I, D, cash}), "Vrijednost"), 10);
        // The card row takes what cash did not cover, 100 - 30 = 70. The 30 goes to a cash row of
        // the same cashier.
        EXPECT_EQ(Polje(Red("XRN5", "Operater;Vrsta;Storno;Placanje", {ivo, I, N, card}), "Vrijednost"), 70);
        // Receipts 1 and 2 both have a cash part, so the day's cash row counts two although one of
        // them is a card receipt.
        EXPECT_EQ(Polje(Red("XRN4S",
                            "Sys_Datum;Vrsta;Storno;Placanje",
                            {Variant::FromDateTime(EncodeDate(2026, 12, 19)), I, N, cash}),
                        "RN"),
                  2);
        auto mlijeko = Red("XRN3S", "Vrsta;Artikl", {Variant(1), Variant(1)});
        EXPECT_EQ(Polje(mlijeko, "Kolicina"), 1 + 10 - 1);
        // The storno lowers the quantity but raises the count of receipts: 1, 2 and 3 all hold
        // this article.
        EXPECT_EQ(Polje(mlijeko, "RN"), 3);
        EXPECT_EQ(Polje(Red("XRN3S", "Vrsta;Artikl", {Variant(1), Variant(2)}), "Kolicina"), -1);
        // Ana has a normal and a storno row; Ivo has cash, card and the "P" row. All fall on one
        // day, so XRN3, whose key adds the date, has the same five.
        EXPECT_EQ(Redaka("XRN5"), 5);
        EXPECT_EQ(Redaka("XRN3"), 5);
        EXPECT_EQ(Redaka("RN"), 4);
        EXPECT_EQ(Redaka("RNS"), 4);
        EXPECT_TRUE(VelikiXForm->bProvjeri->Enabled());
        EXPECT_FALSE(VelikiXForm->Zakljuci->Enabled());
    }
}

TEST_F(XReportTest, ACashReceiptWithNoCashCountsOnlyInTheTotalsAndTheArticlesAnUnpaidOneNowhere)
{
    UpisiRacune({{1, 10, 0, 1, "I", false, {{1, 1, 8, 10, 2}}},
                 {2, 5.5, 0, 0, "I", false, {{2, 1, 5, 5.5, 0.5}}},
                 {3, 0, 0, 0}});
    Forma().ZakljuciClick(nullptr);
    EXPECT_EQ(Ukupno()["RN"], 1);
    EXPECT_EQ(Ukupno()["Vrijednost"], 10);
    EXPECT_EQ(Redaka("XRN3S"), 1);
    // Payment rows are made for amounts that are not zero, so a paid receipt with no cash part
    // leaves none.
    for (const char* t : {"XRN3", "XRN4S", "XRN5"}) EXPECT_EQ(Redaka(t), 0) << t;
}

TEST_F(XReportTest, TheButtonsFollowTheReceiptsAndAnEarlierPreparation)
{
    TVelikiXForm& f = Forma();
    EXPECT_FALSE(f.Zakljuci->Enabled());
    EXPECT_FALSE(f.bProvjeri->Enabled());
    UpisiRacune({{1, 10, 10}});
    // FormShow is called again because the buttons are set from the receipts found at that moment,
    // not when rows change.
    f.FormShow(nullptr);
    EXPECT_TRUE(f.Zakljuci->Enabled());
    f.ZakljuciClick(nullptr);
    {
        TTable rn;
        Otvorena(rn, PutanjaLokal, "RN");
        rn.First();
        rn.Delete();
    }
    f.FormShow(nullptr);
    EXPECT_FALSE(f.Zakljuci->Enabled());
    EXPECT_TRUE(f.bProvjeri->Enabled());  // the last preparation can still be looked at
}

TEST_F(XReportTest, TheCashierPreparesFromTheMainWindowAndF5PrintsTheUsersAndTheArticlesOnly)
{
    UpisiRacune(Dan());
    data->dir.UseAsRunFolder();
    TestSocketFolder folder;
    ScriptedDdeServer server;
    ASSERT_TRUE(server.Started());
    std::unique_ptr<TMain_Dude> glavni(new TMain_Dude(Application));
    glavni->Show();
    ASSERT_TRUE(realinput::WaitUntil([&] { return glavni->Visible(); }));
    realinput::Settle();
    // The handlers are registered before the click, since the click opens a modal window and does
    // not return until a handler has closed it. The inner handler is likewise set before the
    // Return that opens the review.
    realinput::When("Pregled prometa (X)", [] {
        PostaviPort(5, "POS", "EMT3", 2);  // the main window filled the slots afresh
        EXPECT_EQ(realinput::FocusedText(), "Pripremi stanje (X)");
        realinput::Key("Return");  // prepares; the review button takes the focus
        EXPECT_EQ(realinput::FocusedText(), "Pregled stanja (X)");
        realinput::When("Promet blagajne (X)", [] {
            realinput::Key("F5");     // page 0
            realinput::Key("Alt+o");  // page 1: nothing to print
            realinput::Key("F5");
            realinput::Key("Alt+a");  // page 3
            realinput::Key("F5");
            realinput::CloseActiveWindow();
        });
        realinput::Key("Return");
        realinput::Settle();
        realinput::CloseActiveWindow();
    });
    realinput::ClickNamed("VelikiX");
    std::string text = Ispisano(server);
    EXPECT_EQ(Redaka("RN"), 4);
    auto pos = [&](const std::string& s) { return text.find(s); };
    EXPECT_NE(pos(Centriraj("REKAPITULACIJA PO KORISNICIMA (X)", 39) + "\n"), std::string::npos) << text;
    // Both of Ana's rows print as 10, the storno told apart by its label and not by a minus sign.
    EXPECT_NE(pos("\nAna Anić\n" + std::string(39, '-') + "\n" + "Storno RAČUN Gotovina                10\n" +
                  "RAČUN        Gotovina                10\n"),
              std::string::npos)
        << text;
    EXPECT_NE(pos("\nIvo Ivić\n"), std::string::npos);
    EXPECT_NE(pos(Centriraj("PREGLED PROMETA (X)", 39) + "\n\nŠifra  Naziv           Cijena   Prodano\n"),
              std::string::npos)
        << text;
    // The line is 39 wide: 7 for the code, 16 for the name, 8 for the price and 8 for the
    // quantity. The quantity is 1 + 10 - 1 = 10, and in the next line the price column is blank.
    EXPECT_NE(pos("10     Mlijeko trajno 1   10,00      10\n"), std::string::npos) << text;
    EXPECT_NE(pos("11     Kruh bijeli 500 " + std::string(8, ' ') + "      -1\n"), std::string::npos) << text;
    EXPECT_EQ(pos("Datum"), std::string::npos);
    // Two prints, each a receipt of its own.
    int starts = 0;
    // A message whose first byte is 3 begins a receipt. The page without a print must not add one.
    for (const std::string& m : server.Messages()) starts += !m.empty() && static_cast<unsigned char>(m[0]) == 3;
    EXPECT_EQ(starts, 2);
}

}  // namespace

}  // namespace brissa
