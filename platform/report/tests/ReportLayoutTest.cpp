// A prepared report's pages: which bands print, on which page, where, with
// which texts.

#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/report/Expression.h"
#include "platform/report/QuickRep.h"
#include "platform/report/tests/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace report {
namespace {

using namespace report::testing;

// An A4 list: page header 10 mm (page number), title 10 mm, column header
// 6 mm, detail 5 mm, page footer 5 mm, margins 10 mm. The body of page 1
// holds (297 - 20 - 5 - 10 - 10 - 6) / 5 = 49 rows, later pages 51.
class ListReportTest : public ::testing::Test {
protected:
    // Builds the bands but leaves rep.DataSet unset; each test assigns its own source before it
    // prepares the report. Croatian settings come first because the expected amounts and dates are
    // written in that format.
    void SetUp() override
    {
        UseCroatianFormatSettings();
        rep.ReportTitle = "Popis poslovnih suradnika";
        auto& header = rep.AddBand(TQRBandType::rbPageHeader, "PageHeader", 10);
        auto& page = header.Add<TQRSysData>("lbStranica", 150, 1, 40, 5);
        page.Data = TQRSysDataType::qrsPageNumber;
        // The text is a prefix: the page number is appended to it, giving "Stranica: 1" on the
        // first page.
        page.Text = "Stranica: ";
        auto& title = rep.AddBand(TQRBandType::rbTitle, "Title", 10);
        title.Add<TQRSysData>("lbNaslov", 0, 1, 190, 6).Data = TQRSysDataType::qrsReportTitle;
        auto& columns = rep.AddBand(TQRBandType::rbColumnHeader, "ColumnHeader", 6);
        columns.AddLabel("lbSifra", 0, 1, "Šifra");
        // The band belongs to the report and the fixture only keeps its address, so that tests can
        // change its height or handlers. The footer is added afterwards, which means adding bands
        // must not move the existing ones.
        detail = &rep.AddBand(TQRBandType::rbDetail, "Detail", 5);
        AddField(*detail, data, "Sifra", 0);
        auto& footer = rep.AddBand(TQRBandType::rbPageFooter, "PageFooter", 5);
        footer.AddLabel("lbCRight", 0, 0, "cright");
    }
    // Appends to the rows already there and numbers from 1 on every call: Fill(41) followed by
    // Fill(1) gives 42 rows, the last one again holding "1".
    void Fill(int count)
    {
        for (int i = 1; i <= count; ++i) data.AddRow({std::to_string(i)});
    }

    // Declared before the report and therefore destroyed after it, since rep.DataSet may point
    // here.
    TRowsReportData data{{"Sifra"}};
    TQuickRep rep;
    TQRBand* detail = nullptr;
};

TEST_F(ListReportTest, RowsFlowOverPagesWithHeadersAndFooters)
{
    Fill(120);
    rep.DataSet = &data;
    ASSERT_TRUE(rep.Prepare());
    const auto& pages = *rep.QRPrinter();
    ASSERT_EQ(pages.PageCount(), 3);  // 49 + 51 + 20

    const auto first = pages.BandNames(0);
    // Three bands above the rows (page header, title, column header), 49 rows and the footer.
    ASSERT_EQ(first.size(), 3u + 49u + 1u);
    EXPECT_EQ(first[0], "PageHeader");
    EXPECT_EQ(first[1], "Title");
    EXPECT_EQ(first[2], "ColumnHeader");
    EXPECT_EQ(first.back(), "PageFooter");
    const auto second = pages.BandNames(1);
    EXPECT_EQ(second[1], "ColumnHeader") << "the title prints on the first page only";
    EXPECT_EQ(second.size(), 2u + 51u + 1u);

    // Where: the first row right under the column header, the footer at the bottom margin.
    const auto& bands = pages.Page(0).Bands();
    // Index 3 is the first row. Its top is the 10 mm margin plus 10 + 10 + 6 mm of bands = 36; the
    // footer starts at 297 - 10 - 5 = 282.
    EXPECT_FLOAT_EQ(bands[3].Top, 36.0f);
    EXPECT_FLOAT_EQ(bands.back().Top, 282.0f);
    const TPageItem* row50 = pages.FindText(1, "50");
    ASSERT_NE(row50, nullptr) << "row 50 begins page 2";
    // Page 2 has no title, so its rows begin at 26 mm instead of 36; the text stands 0.5 mm below
    // the top of its band.
    EXPECT_FLOAT_EQ(row50->Rect.Top, 10 + 10 + 6 + 0.5f);
    EXPECT_FLOAT_EQ(row50->Rect.Left, 10.0f);

    EXPECT_NE(pages.FindText(0, "Stranica: 1"), nullptr);
    EXPECT_NE(pages.FindText(2, "Stranica: 3"), nullptr);
    EXPECT_NE(pages.FindText(0, "Popis poslovnih suradnika"), nullptr);
    EXPECT_EQ(pages.FindText(1, "Popis poslovnih suradnika"), nullptr);
    EXPECT_NE(pages.FindText(2, "120"), nullptr);
    EXPECT_TRUE(pages.Finished());
}

TEST_F(ListReportTest, ABandThatFitsExactlyStaysOnThePage)
{
    detail->Height = 6;  // (282 - 36) / 6 = 41 rows fill page 1 to the footer
    Fill(41);
    rep.DataSet = &data;
    ASSERT_TRUE(rep.Prepare());
    EXPECT_EQ(rep.QRPrinter()->PageCount(), 1);
    // The 42nd row no longer fits, as 36 + 41 x 6 = 282 is already the footer's top. Preparing
    // again starts from the first row and replaces the earlier pages, so the count is 2 and not a
    // sum of both runs.
    Fill(1);
    ASSERT_TRUE(rep.Prepare());
    EXPECT_EQ(rep.QRPrinter()->PageCount(), 2);
}

TEST_F(ListReportTest, EmptyReportPrintsItsFrameOrNothing)
{
    rep.DataSet = &data;
    // Added after the page footer but printed before it: the band's type decides its place, not
    // the order of the AddBand calls.
    rep.AddBand(TQRBandType::rbSummary, "Summary", 5).AddLabel("lbUkupno", 0, 0, "Ukupno:");
    ASSERT_TRUE(rep.Prepare());
    ASSERT_EQ(rep.QRPrinter()->PageCount(), 1);
    EXPECT_EQ(Layout(*rep.QRPrinter()), "PageHeader Title ColumnHeader Summary PageFooter");

    rep.PrintIfEmpty = false;
    // An empty run still counts as a success: Prepare returns true, the pages are marked finished
    // and there are none of them.
    ASSERT_TRUE(rep.Prepare());
    EXPECT_EQ(rep.QRPrinter()->PageCount(), 0);
    EXPECT_TRUE(rep.QRPrinter()->Finished());
}

TEST_F(ListReportTest, AnEmptyRunOpensNoPreviewAndPrintsNothing)
{
    rep.DataSet = &data;
    rep.PrintIfEmpty = false;
    int previews = 0;
    rep.OnPreview = [&](TQuickRep&, std::shared_ptr<TPreparedPages>) { ++previews; };
    // Preview returns true although the handler isn't called, while Print below returns false and
    // gives a message for the same empty report. Callers can't treat the two results alike.
    ASSERT_TRUE(rep.Preview());
    EXPECT_EQ(previews, 0) << "no preview for a report without pages";
    EXPECT_EQ(rep.QRPrinter()->PageCount(), 0);
    std::string error;
    EXPECT_FALSE(rep.Print(&error));
    EXPECT_EQ(error, kPrazanIzvjestaj);

    // With rows the preview opens once, with its first page already made, at the report's zoom.
    Fill(60);
    rep.Zoom = 120;
    int madeThen = -1, zoomThen = 0;
    // The handler is called while the report is still being made. 60 rows need two pages (49 +
    // 11), yet only one exists at this moment.
    rep.OnPreview = [&](TQuickRep&, std::shared_ptr<TPreparedPages> pages) {
        ++previews;
        madeThen = pages->PageCount();
        zoomThen = pages->Zoom;
    };
    ASSERT_TRUE(rep.Preview());
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(madeThen, 1);
    EXPECT_EQ(zoomThen, 120);
}

TEST_F(ListReportTest, BeforePrintCanCancelTheRun)
{
    Fill(3);
    rep.DataSet = &data;
    rep.BeforePrint = [](TQuickRep&, bool& print) { print = false; };
    // A cancelled run returns false, unlike an empty one, which returns true with no pages.
    EXPECT_FALSE(rep.Prepare());
    EXPECT_EQ(rep.QRPrinter()->PageCount(), 0);
}

TEST_F(ListReportTest, MaskFormatsAmounts)
{
    TRowsReportData amounts({"Iznos"});
    amounts.AddRow({"1234.56"});
    amounts.AddRow({"0"});
    // This amount has a decimal comma and the first row a decimal point; both must be read as
    // numbers before the mask is applied.
    amounts.AddRow({"-5,5"});
    rep.DataSet = &amounts;
    auto& iznos = AddField(*detail, amounts, "Iznos", 100);
    iznos.Mask = ",0.00;;-";
    iznos.Alignment = TAlignment::taRightJustify;
    ASSERT_TRUE(rep.Prepare());
    const auto& pages = *rep.QRPrinter();
    const TPageItem* item = pages.FindText(0, "1.234,56");
    ASSERT_NE(item, nullptr);
    // The alignment travels with the prepared item, so whatever draws the page later can place the
    // text without the report's controls.
    EXPECT_EQ(item->Alignment, TAlignment::taRightJustify);
    EXPECT_NE(pages.FindText(0, "-"), nullptr);
    EXPECT_NE(pages.FindText(0, "-5,50"), nullptr) << "an empty negative section: the positive one with a minus";
}

TEST_F(ListReportTest, PagesAreAnnouncedWhilePreparing)
{
    Fill(120);
    rep.DataSet = &data;
    std::vector<int> announced;
    std::vector<bool> finishedThen;
    rep.OnPreview = [&](TQuickRep&, std::shared_ptr<TPreparedPages> pages) {
        // The inner callback holds a plain pointer on purpose: it is stored in the pages, and a
        // shared pointer to those same pages would keep them alive for good.
        TPreparedPages* p = pages.get();
        // Page 1 is already made when the preview opens, and still the expected list begins with
        // 1. A listener registered here must therefore hear of that page too.
        pages->OnPageAvailable([&, p](int count) {
            announced.push_back(count);
            finishedThen.push_back(p->Finished());
            // The page just announced is complete and readable.
            EXPECT_NE(p->FindText(count - 1, "Stranica: " + std::to_string(count)), nullptr);
        });
    };
    ASSERT_TRUE(rep.Preview());
    EXPECT_EQ(announced, (std::vector<int>{1, 2, 3}));
    // Pages 1 and 2 are announced before the run is over. The state at the last announcement is
    // not checked, only that the pages are finished once Preview returns.
    EXPECT_FALSE(finishedThen[0]);
    EXPECT_FALSE(finishedThen[1]);
    EXPECT_TRUE(rep.QRPrinter()->Finished());
}

TEST_F(ListReportTest, OwnPageCounterRestartsAndNewPageBreaks)
{
    Fill(6);
    rep.DataSet = &data;
    int counter = 0;
    auto& stranica = rep.FindBand("PageHeader")->Add<TQRExpr>("lbStranica2", 100, 1, 40, 5);
    stranica.OnEvaluate = [&] { return "Stranica " + std::to_string(counter); };
    // Runs before the new page's header is printed, so the header already shows the raised
    // counter.
    rep.OnStartPage = [&](TQuickRep&) { ++counter; };
    // Rows 3 and 5 begin a new page; row 5's page counts from 1 again.
    detail->BeforePrint = [&](TQRCustomBand& band, bool&) {
        // The handler runs before the row is placed, so the row that asks for a new page lands on
        // that page itself.
        const std::string sifra = data.FieldText("Sifra");
        if (sifra == "3") band.Report().NewPage();
        if (sifra == "5") {
            // The reset has to come before NewPage. Starting the page raises the counter from 0 to
            // 1 and then prints the header; a reset afterwards would leave "Stranica 3" on the
            // page.
            counter = 0;
            band.Report().NewPage();
        }
    };
    ASSERT_TRUE(rep.Prepare());
    const auto& pages = *rep.QRPrinter();
    ASSERT_EQ(pages.PageCount(), 3);
    EXPECT_NE(pages.FindText(1, "3"), nullptr);
    EXPECT_NE(pages.FindText(1, "Stranica 2"), nullptr);
    EXPECT_NE(pages.FindText(2, "5"), nullptr);
    EXPECT_NE(pages.FindText(2, "Stranica 1"), nullptr);
    EXPECT_NE(pages.FindText(2, "Stranica: 3"), nullptr) << "the report's own page number runs on";
}

TEST_F(ListReportTest, PrintMomentIsTheSameOnEveryPage)
{
    // 60 rows give two pages, so the same moment can be compared on both.
    Fill(60);
    rep.DataSet = &data;
    auto& ispisano = rep.FindBand("PageHeader")->Add<TQRSysData>("lbIspisano", 0, 1, 60, 5);
    ispisano.Data = TQRSysDataType::qrsDateTime;
    ispisano.Text = "Ispisano: ";
    SetFixedNow(EncodeDateTime(2026, 3, 7, 9, 5, 0, 0));
    ASSERT_TRUE(rep.Prepare());
    // Releases the fixed clock before the checks, since the setting outlives the report and would
    // reach later tests.
    SetFixedNow(std::nullopt);
    EXPECT_NE(rep.QRPrinter()->FindText(0, "Ispisano: 07.03.2026 9:05"), nullptr) << TextsOf(*rep.QRPrinter(), 0);
    EXPECT_NE(rep.QRPrinter()->FindText(1, "Ispisano: 07.03.2026 9:05"), nullptr);
}

TEST(ReportBandsTest, ChildBandsPrintEvenWhenTheirParentIsOff)
{
    TQuickRep rep;
    auto data = Rows({"Sifra", "Napomena"}, {{"1", "ima"}, {"2", ""}, {"3", "ima"}});
    rep.DataSet = &data;
    rep.Page.TopMargin = rep.Page.BottomMargin = 0;
    auto& detail = rep.AddBand(TQRBandType::rbDetail, "Detail", 5);
    AddField(detail, data, "Sifra", 0);
    auto& note = rep.AddChildBand(detail, "Note", 18);
    AddField(note, data, "Napomena", 0);
    // Also added to the detail band, but that already has a child, so this one is hung at the end
    // of the chain: detail, note, line.
    auto& line = rep.AddChildBand(detail, "Line", 1);
    // Row 2 hides its detail band; the note band has height 0 when there is no note.
    detail.BeforePrint = [&](TQRCustomBand&, bool& print) { print = data.FieldText("Sifra") != "2"; };
    // The height is set for every row, back to 18 as well as to 0, because the band keeps the
    // value from the row before. Otherwise row 3's note would stay at 0 after row 2.
    note.BeforePrint = [&](TQRCustomBand& band, bool&) { band.Height = data.FieldText("Napomena").empty() ? 0 : 18; };
    ASSERT_TRUE(rep.Prepare());
    const auto& pages = *rep.QRPrinter();
    // Row 2 gives only "Note Line": switching off the detail in its handler doesn't stop its
    // children, and a note of height 0 is still listed as a band.
    EXPECT_EQ(Layout(pages), "Detail Note Line Note Line Detail Note Line");
    EXPECT_EQ(line.ChildBand(), nullptr);
    EXPECT_EQ(note.ChildBand(), &line);
    const auto& bands = pages.Page(0).Bands();
    EXPECT_FLOAT_EQ(bands[2].Top, 23.0f);  // 5 + 18
    EXPECT_FLOAT_EQ(bands[4].Top, 24.0f);  // the empty note takes no room
    EXPECT_FLOAT_EQ(bands[5].Top, 25.0f);
    EXPECT_EQ(TextsOf(pages, 0), "1 ima 3 ima");
}

TEST(ReportBandsTest, DisabledBandsAndControlsDoNotPrint)
{
    TQuickRep rep;
    auto& title = rep.AddBand(TQRBandType::rbTitle, "Title", 10);
    title.AddLabel("a", 0, 0, "vidljivo");
    title.AddLabel("b", 0, 5, "skriveno").Enabled = false;
    auto& child = rep.AddChildBand(title, "TitleChild", 5);
    child.AddLabel("c", 0, 0, "Djelatnost: trgovina");
    // Disabling the child band itself keeps it off the page, label included, although its parent
    // prints.
    child.Enabled = false;
    ASSERT_TRUE(rep.Prepare());
    EXPECT_EQ(Layout(*rep.QRPrinter()), "Title") << "a report without data prints its detail once; here there is none";
    EXPECT_EQ(TextsOf(*rep.QRPrinter(), 0), "vidljivo");
}

// Accounts grouped by class, then by account; group footers close each run.
class GroupsTest : public ::testing::Test {
protected:
    // The order of the AddGroup calls sets the nesting: class outside, account inside. The report
    // owns the footer bands, and each group merely points to its own. Margins of 0 make the band
    // positions simple multiples of 5 mm.
    void SetUp() override
    {
        rep.DataSet = &data;
        rep.Page.TopMargin = rep.Page.BottomMargin = 0;
        auto& detail = rep.AddBand(TQRBandType::rbDetail, "D", 5);
        AddField(detail, data, "Iznos", 50);
        outer = &rep.AddGroup("GK", 5, "stavgk.razred");
        AddField(*outer, data, "razred", 0);
        outer->FooterBand = &rep.AddBand(TQRBandType::rbGroupFooter, "FK", 5);
        inner = &rep.AddGroup("GA", 5, "konto");
        AddField(*inner, data, "konto", 0);
        inner->FooterBand = &rep.AddBand(TQRBandType::rbGroupFooter, "FA", 5);
    }
    TRowsReportData data =
        Rows({"razred", "konto", "Iznos"},
             {{"1", "1000", "a"}, {"1", "1000", "b"}, {"1", "1200", "c"}, {"2", "1200", "d"}, {"2", "2200", "e"}});
    TQuickRep rep;
    TQRGroup* outer = nullptr;
    TQRGroup* inner = nullptr;
};

TEST_F(GroupsTest, NestedGroupsBreakOnTheirKeys)
{
    // Row c changes the account: FA closes 1000 and GA opens 1200. Row d changes the class, so
    // both footers print from the inside out (FA FK) and both headers from the outside in (GK GA).
    // The end of the data closes whatever is still open.
    ASSERT_TRUE(rep.Prepare());
    // Account 1200 under class 2 is a new run although the account repeats.
    EXPECT_EQ(Layout(*rep.QRPrinter()), "GK GA D D FA GA D FA FK GK GA D FA GA D FA FK");
    EXPECT_EQ(TextsOf(*rep.QRPrinter(), 0), "1 1000 a b 1200 c 2 1200 d 2200 e");
}

TEST_F(GroupsTest, AGroupCanBeginEachRunOnANewPage)
{
    // Only the second class starts a page. The first run is already at the top of page 1, so no
    // empty page comes before it.
    outer->ForceNewPage = true;
    ASSERT_TRUE(rep.Prepare());
    EXPECT_EQ(Layout(*rep.QRPrinter()), "GK GA D D FA GA D FA FK | GK GA D FA GA D FA FK");
}

TEST_F(GroupsTest, KeyHandlerAndHiddenHeader)
{
    // The handler takes the place of the key expression. Accounts 1000 and 1200 both give "1", so
    // the first class has a single run of three rows. Row d's key is "1" again, but the change of
    // class opens a new run anyway.
    inner->KeyOf = [&] { return data.FieldText("konto").substr(0, 1); };
    outer->Height = 0;  // a header of zero height is placed but takes no room
    ASSERT_TRUE(rep.Prepare());
    EXPECT_EQ(Layout(*rep.QRPrinter()), "GK GA D D D FA FK GK GA D FA GA D FA FK");
    EXPECT_FLOAT_EQ(rep.QRPrinter()->Page(0).Bands()[1].Top, 0.0f);
}

// A total that would begin a page takes the row it closes along; where that
// row began its page, or the footer is forced onto a new page, it goes alone.
TEST_F(GroupsTest, AFooterKeptWithItsRowNeverHeadsAPageAlone)
{
    rep.Page.PaperSize = TQRPaperSize::Custom;
    rep.Page.Length = 20;  // four bands to a page
    rep.FindBand("FA")->KeepWithPrevious = true;
    ASSERT_TRUE(rep.Prepare());
    // Without keeping: "GK GA D D | FA GA D FA | FK GK GA D | FA GA D FA | FK".
    EXPECT_EQ(Layout(*rep.QRPrinter()), "GK GA D | D FA GA | D FA FK GK | GA D FA GA | D FA FK");
    EXPECT_EQ(TextsOf(*rep.QRPrinter(), 1), "b 1200") << "the moved row keeps its own texts";
    const auto& bands = rep.QRPrinter()->Page(1).Bands();
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_FLOAT_EQ(bands[0].Top, 0.0f) << "the moved row stands at the top of the body";
    EXPECT_FLOAT_EQ(bands[1].Top, 5.0f);
    EXPECT_EQ(rep.QRPrinter()->Page(0).Bands().size(), 3u) << "the first page keeps only what stayed";
}

TEST_F(GroupsTest, AContinuedGroupReprintsItsHeaderOnEveryNewPage)
{
    rep.Page.PaperSize = TQRPaperSize::Custom;
    rep.Page.Length = 20;  // four bands to a page
    outer->ReprintOnNewPage = true;
    ASSERT_TRUE(rep.Prepare());
    // Only the class header repeats. Page 2 opens with it although FA is next to print. On page 3
    // the second GK is the new class 2, whose header then repeats at the top of page 4 because its
    // rows continue there.
    EXPECT_EQ(Layout(*rep.QRPrinter()), "GK GA D D | GK FA GA D | GK FA FK GK | GK GA D FA | GK GA D FA | GK FK");
    EXPECT_EQ(TextsOf(*rep.QRPrinter(), 1), "1 1200 c") << "the repeated header shows the current row's class";
}

// Partners (report data) with their documents (a data set, filtered by the
// master row in a BeforePrint) and each document's lines (row by row from a
// need-data handler): two sub-detail levels, a group on the first.
TEST(SubDetailTest, TwoLevelsFromADataSetAndANeedDataHandler)
{
    TQuickRep rep;
    rep.Page.TopMargin = rep.Page.BottomMargin = 0;
    auto partners = Rows({"Sifra"}, {{"P1"}, {"P2"}, {"P3"}});
    rep.DataSet = &partners;
    auto& detail = rep.AddBand(TQRBandType::rbDetail, "Partner", 5);
    AddField(detail, partners, "Sifra", 0);

    std::map<std::string, std::vector<std::vector<std::string>>> docsOf = {
        {"P1", {{"D1", "5"}, {"D2", "5"}}}, {"P2", {}}, {"P3", {{"D3", "6"}}}};
    // The handler below assigns new contents to this same object, so the pointer held by
    // docs.DataSet stays valid from one partner to the next.
    TRowsReportData documents({"Broj", "Mjesec"});
    auto& docs = rep.AddSubDetail("Document", 5, &detail);
    docs.DataSet = &documents;
    AddField(docs, documents, "Broj", 10);
    docs.HeaderBand = &rep.AddBand(TQRBandType::rbGroupHeader, "DocHeader", 5);
    docs.FooterBand = &rep.AddBand(TQRBandType::rbGroupFooter, "DocFooter", 5);
    // Runs once the partner's band is printed and before its documents are read, so the documents
    // are always those of the current partner. P2 gets no rows and with them neither header nor
    // footer for its documents.
    detail.AfterPrint = [&](TQRCustomBand&, bool) {
        documents = TRowsReportData({"Broj", "Mjesec"});
        for (auto row : docsOf[partners.FieldText("Sifra")]) documents.AddRow(row);
    };
    // Tied to the documents and not to the main rows. D1 and D2 both have month 5 and share one
    // header; the next partner's documents open a new one.
    auto& month = rep.AddGroup("Month", 5, "Mjesec", &docs);
    AddField(month, documents, "Mjesec", 5);

    // Lines: two per document, fed one at a time.
    int line = 0;
    std::string lineText;
    auto& lines = rep.AddSubDetail("Line", 5, &docs);
    auto& lineLabel = lines.Add<TQRExpr>("lbLine", 20, 0);
    lineLabel.OnEvaluate = [&] { return lineText; };
    lines.OnNeedData = [&](TQRSubDetail&, bool& more) {
        more = line < 2;
        if (more) lineText = documents.FieldText("Broj") + "/" + std::to_string(++line);
    };
    // Sets the counter back after each document's band and before its lines are asked for. Without
    // this D2 would find it at 2 and print no lines.
    docs.AfterPrint = [&](TQRCustomBand&, bool) { line = 0; };

    ASSERT_TRUE(rep.Prepare());
    const auto& pages = *rep.QRPrinter();
    EXPECT_EQ(Layout(pages),
              "Partner DocHeader Month Document Line Line Document Line Line DocFooter "
              "Partner "
              "Partner DocHeader Month Document Line Line DocFooter");
    EXPECT_EQ(TextsOf(pages, 0), "P1 5 D1 D1/1 D1/2 D2 D2/1 D2/2 P2 P3 6 D3 D3/1 D3/2");
}

TEST(SubDetailTest, TopLevelNeedDataFeedsRowsUntilItSaysNoMore)
{
    TQuickRep rep;
    int asked = 0;
    int row = 0;
    rep.OnNeedData = [&](TQuickRep&, bool& more) {
        ++asked;
        more = row < 3;
        if (more) ++row;
    };
    auto& detail = rep.AddBand(TQRBandType::rbDetail, "D", 5);
    detail.Add<TQRExpr>("e", 0, 0).OnEvaluate = [&] { return "red " + std::to_string(row); };
    detail.Add<TQRSysData>("n", 50, 0).Data = TQRSysDataType::qrsDetailNo;
    ASSERT_TRUE(rep.Prepare());
    // Three calls bring a row and the fourth says there are no more.
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(TextsOf(*rep.QRPrinter(), 0), "red 1 1 red 2 2 red 3 3");
}

// Width and length are what the test enters, the paper values what the pages must report. Named
// sizes leave the inputs at 0, which must not reach the pages; only Custom takes its size from
// them.
struct PaperCase {
    const char* name;
    TQRPaperSize size;
    TQROrientation orientation;
    double width, length, paperWidth, paperLength;
};

class PaperTest : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PaperTest, PaperSizeReachesThePages)
{
    const PaperCase& c = GetParam();
    TQuickRep rep;
    rep.Page.PaperSize = c.size;
    rep.Page.Orientation = c.orientation;
    rep.Page.Width = c.width;
    rep.Page.Length = c.length;
    // Set to something other than one copy, to show that the printer settings are carried over to
    // the pages.
    rep.PrinterSettings.Copies = 3;
    rep.AddBand(TQRBandType::rbTitle, "Title", 5);
    ASSERT_TRUE(rep.Prepare());
    EXPECT_DOUBLE_EQ(rep.QRPrinter()->PaperWidth, c.paperWidth);
    EXPECT_DOUBLE_EQ(rep.QRPrinter()->PaperHeight, c.paperLength);
    EXPECT_EQ(rep.QRPrinter()->Copies, 3);
}

// The last argument names each case after its own text. Google Test accepts just letters, digits
// and underscores there, hence "A4Landscape" without a space.
INSTANTIATE_TEST_SUITE_P(
    Papers, PaperTest,
    ::testing::Values(PaperCase{"A4", TQRPaperSize::A4, TQROrientation::poPortrait, 0, 0, 210, 297},
                      PaperCase{"A5", TQRPaperSize::A5, TQROrientation::poPortrait, 0, 0, 148, 210},
                      PaperCase{"A4Landscape", TQRPaperSize::A4, TQROrientation::poLandscape, 0, 0, 297, 210},
                      PaperCase{"Strip", TQRPaperSize::Custom, TQROrientation::poPortrait, 210, 304.8, 210, 304.8}),
    [](const auto& info) { return std::string(info.param.name); });

// Payment orders on strip paper: 101.07 mm per order, no margins, three per
// 304.8 mm page; on single forms each order begins a page.
TEST(StripPaperTest, HoldsThreeOrdersSingleFormsOneEach)
{
    for (bool single : {false, true}) {
        TQuickRep rep;
        rep.Page.PaperSize = TQRPaperSize::Custom;
        rep.Page.Width = 210;
        rep.Page.Length = 304.8;
        rep.Page.TopMargin = rep.Page.BottomMargin = rep.Page.LeftMargin = rep.Page.RightMargin = 0;
        auto orders = Rows({"Iznos"}, {{"1"}, {"2"}, {"3"}, {"4"}});
        rep.DataSet = &orders;
        auto& detail = rep.AddBand(TQRBandType::rbDetail, "Virman", LayoutUnitsToMm(382));
        // The first order starts on page 1 without a blank page before it, so four single forms
        // make four pages, not five.
        detail.ForceNewPage = single;
        auto& iznos = AddField(detail, orders, "Iznos", LayoutUnitsToMm(422), LayoutUnitsToMm(192));
        iznos.Top = LayoutUnitsToMm(186);
        ASSERT_TRUE(rep.Prepare());
        const auto& pages = *rep.QRPrinter();
        // On the strip three orders take 3 x 101.07 = 303.21 mm of 304.8, so the fourth goes to
        // page 2.
        ASSERT_EQ(pages.PageCount(), single ? 4 : 2);
        if (!single) {
            EXPECT_EQ(pages.BandNames(0).size(), 3u);
            const TPageItem* third = pages.FindText(0, "3");
            ASSERT_NE(third, nullptr);
            // Two whole orders lie above the third, and its amount starts 186 units, or 49.21 mm,
            // below its own top: about 251.35 mm in all.
            EXPECT_NEAR(third->Rect.Top, 2 * 101.07 + 49.21, 0.01);
            EXPECT_NEAR(third->Rect.Left, 111.66, 0.01);
        }
    }
}

struct ExpressionCase {
    const char* expression;
    const char* value;
};

class ExpressionTest : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(ExpressionTest, Evaluates)
{
    auto data = Rows({"konto", "naziv", "jedinica", "iznos"}, {{"1000", "Žiro-račun", "7", "12.5"}});
    // Moves to the single row first, because the expression reads its fields from the current row
    // and no report run does this here.
    data.First();
    EXPECT_EQ(EvaluateExpression(GetParam().expression, &data), GetParam().value);
}

// Fields hold text, so "+" joins konto and jedinica to 10007, while the other operators turn them
// into numbers: -1000 / 8 = -125. A table prefix is dropped and case is ignored in names. COPY
// counts characters from 1, not bytes, so the two-byte Ž counts once; a length past the end stops
// at the end. Division by zero gives 0, whereas an unknown field, a missing argument or a syntax
// error gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpressionTest,
    ::testing::Values(
        ExpressionCase{"konto", "1000"}, ExpressionCase{"stavgk.KONTO", "1000"},
        ExpressionCase{"'Konto: ' + konto + ' ' + naziv", "Konto: 1000 Žiro-račun"}, ExpressionCase{"'it''s'", "it's"},
        ExpressionCase{"nepostojece", ""}, ExpressionCase{"", ""}, ExpressionCase{"'a+b'+konto", "a+b1000"},
        // texts join, numbers add; the other operators compute
        ExpressionCase{"konto + STR(jedinica)", "10007"}, ExpressionCase{"stavgk.konto + str(jedinica)", "10007"},
        ExpressionCase{"konto + jedinica", "10007"}, ExpressionCase{"1 + 2", "3"}, ExpressionCase{"(1 + 2) * 3", "9"},
        ExpressionCase{"iznos * 2", "25"}, ExpressionCase{"-konto / 8", "-125"}, ExpressionCase{"konto - 1", "999"},
        ExpressionCase{"10 / 0", "0"}, ExpressionCase{"STR(1 + 2) + 'x'", "3x"},
        ExpressionCase{"UPPER(naziv)", "ŽIRO-RAČUN"}, ExpressionCase{"lower('ČVOR')", "čvor"},
        ExpressionCase{"COPY(naziv, 1, 4)", "Žiro"}, ExpressionCase{"COPY(naziv, 6, 99)", "račun"},
        ExpressionCase{"FORMATNUMERIC('000', jedinica)", "007"},
        // what does not parse prints nothing
        ExpressionCase{"konto +", ""}, ExpressionCase{"'open", ""}, ExpressionCase{"NEPOZNATA(1)", ""},
        ExpressionCase{"(1 + 2", ""}, ExpressionCase{"COPY(naziv)", ""}));

}  // namespace
}  // namespace report
