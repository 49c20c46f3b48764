// The layout manager: a new document from its setup, pages by number,
// objects by kind, where pictures go, the printer's printable area and the
// layout record.

#include <gtest/gtest.h>

#include "pagora/layout/Line.h"
#include "pagora/layout/tests/LayoutTestSupport.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/TextSlab.h"
#include "pagora/text/testing/DocumentParts.h"
#include "pagora/text/tests/LayoutFixture.h"
#include "platform/gdi/Printing.h"
#include "platform/testing/ScratchDir.h"

using namespace layout_test;

namespace {

// Collects the rectangles of the page's objects of one kind in the order of the page's list, so
// comparing whole vectors also checks the order of the columns. Lines report their bounds, the
// other kinds the rectangle they were given.
std::vector<CRect> RectsOfKind(CBPage& page, DWORD kind)
{
    std::vector<CRect> out;
    // GetNext returns the current child and moves p on, so the loop has no step of its own; p
    // becomes null after the last child.
    for (POSITION p = page.Children().GetHeadPosition(); p;) {
        auto* child = static_cast<CBLayoutObject*>(page.Children().GetNext(p));
        if (child->GetKind() == kind) out.push_back(kind == kindLine ? child->GetBoundsRect() : child->GetRect());
    }
    return out;
}

// The setup most tests here start from. Of the 10800 twips between the margins two gutters take
// 720, which leaves 3360 for each column: they start at 720, 4440 and 8160.
CBSetupRecord ThreeColumns()
{
    CBSetupRecord s;
    s.layoutId = 17;
    s.margins = CRect(720, 720, 11520, 15120);
    s.columns = 3;
    s.gutter = 360;
    s.pages = 3;
    return s;
}

TEST(LayoutManagers, ThreeColumnsOnALetterPage)
{
    CBLayoutManager layout;
    ASSERT_TRUE(layout.BuildInitialLayout(ThreeColumns()));
    EXPECT_EQ(layout.GetPageCount(), 3);
    EXPECT_EQ(layout.m_layoutId, 17u);
    // Without a printer 180 twips are kept free on each side of the page: 12240 - 180 = 12060 and
    // 15840 - 180 = 15660.
    EXPECT_EQ(layout.m_marginRect, CRect(180, 180, 12060, 15660)) << "no printer: an eighth of an inch";
    for (int number = 1; number <= 3; ++number) {
        CBPage* page = layout.FindPageByNumberPtr(number);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(RectsOfKind(*page, kindText),
                  (std::vector<CRect>{
                      CRect(720, 720, 4080, 15120), CRect(4440, 720, 7800, 15120), CRect(8160, 720, 11520, 15120)}));
        // The page holds two rectangles that are easily confused: the guides follow the margins of
        // the setup, and the margin rectangle is what the printer can reach.
        EXPECT_EQ(page->m_guideRect, CRect(720, 720, 11520, 15120)) << "the layout margins";
        EXPECT_EQ(page->GetMarginRect(), CRect(180, 180, 12060, 15660)) << "the printable area";
        EXPECT_TRUE(RectsOfKind(*page, kindLine).empty());
        EXPECT_FALSE(page->HasHeader());
    }
}

// Turns on every optional part, with the header starting only on page 2, so that pages 1 and 2
// have to come out differently.
TEST(LayoutManagers, RulesMastheadHeadersAndFootersWhereAsked)
{
    CBSetupRecord s = ThreeColumns();
    s.columnRulesOn = TRUE;
    s.mastheadOn = TRUE;
    s.mastheadHeight = 1440;
    s.headersOn = TRUE;
    s.headerHeight = 500;
    s.headerFirstPage = 2;
    s.footersOn = TRUE;
    s.footerHeight = 400;
    s.footerFirstPage = 1;
    s.spacing = 100;
    CBLayoutManager layout;
    layout.BuildInitialLayout(s);
    CBPage* first = layout.FindPageByNumberPtr(1);
    CBPage* second = layout.FindPageByNumberPtr(2);
    EXPECT_EQ(RectsOfKind(*first, kindTextMasthead), (std::vector<CRect>{CRect(720, 720, 11520, 2160)}))
        << "at the top margin: page 1 has no header";
    EXPECT_TRUE(RectsOfKind(*second, kindTextMasthead).empty());
    // page 1: below the masthead, above the footer; later pages below the header
    EXPECT_EQ(RectsOfKind(*first, kindText)[0], CRect(720, 2260, 4080, 14620));
    // The header of page 2 takes 720 to 1220, so with the spacing the text starts at 1320, higher
    // than on page 1.
    EXPECT_EQ(RectsOfKind(*second, kindText)[0], CRect(720, 1320, 4080, 14620));
    const std::vector<CRect> rules = RectsOfKind(*first, kindLine);
    ASSERT_EQ(rules.size(), 2u);
    // The first gutter runs from 4080 to 4440. A rule has some width in its bounds, so its centre
    // is compared and not an edge.
    EXPECT_EQ(rules[0].left + rules[0].Width() / 2, 4260) << "in the middle of the gutter";
    EXPECT_FALSE(first->HasHeader());
    EXPECT_TRUE(second->HasHeader());
    EXPECT_EQ(second->GetHeaderSlab()->GetRect(), CRect(720, 720, 11520, 1220));
    EXPECT_EQ(second->GetBottomObjectId(), second->GetFooterSlab()->GetId())
        << "below everything, the footer added last";
    EXPECT_EQ(second->GetNextObjectId(second->GetFooterSlab()->GetId()), second->GetHeaderSlab()->GetId());
    EXPECT_TRUE(first->HasFooter());
    EXPECT_EQ(first->GetFooterSlab()->GetRect(), CRect(720, 14720, 11520, 15120));
    // The template is the slab on the first page that has one: page 2 for the header, page 1 for
    // the footer.
    EXPECT_EQ(layout.GetHeaderTemplateSlab(), second->GetHeaderSlab());
    EXPECT_EQ(layout.GetFooterTemplateSlab(), first->GetFooterSlab());
    EXPECT_FALSE(layout.PageHasHeader(1));
    EXPECT_TRUE(layout.PageHasHeader(3));
}

// Shows that numbers, ids and list positions are separate things: adding a page renumbers others
// but leaves their ids and places in the list alone.
TEST(LayoutManagers, PagesAreFoundByNumberNotByPlace)
{
    CBLayoutManager layout;
    // No setup is built here, so the page size and printable area that AddPage passes on are set
    // by hand.
    layout.m_pageWidth = 12240, layout.m_pageHeight = 15840;
    layout.m_marginRect = CRect(360, 360, 11880, 15480);
    const DWORD one = layout.AddPage(1), two = layout.AddPage(2), three = layout.AddPage(3);
    // A page added as number 2 pushes the old pages 2 and 3 up to 3 and 4. From here on, the page
    // with id two is page 3.
    const DWORD added = layout.AddPage(2);
    EXPECT_EQ(layout.GetPageNumberById(one), 1);
    EXPECT_EQ(layout.GetPageNumberById(two), 3);
    EXPECT_EQ(layout.GetPageNumberById(three), 4);
    EXPECT_EQ(layout.GetPageIdByNumber(2), added);
    CBPage* page = nullptr;
    EXPECT_TRUE(layout.FindPageByNumber(2, page));
    EXPECT_EQ(page->GetId(), added);
    EXPECT_EQ(static_cast<CBObject*>(layout.m_objects.GetTail())->GetId(), added) << "at the end of the list";
    EXPECT_EQ(page->GetMarginRect(), CRect(360, 360, 11880, 15480));
    // The guides of a page added this way lie 720 twips inside the margin rectangle: 360 + 720 =
    // 1080 and 11880 - 720 = 11160.
    EXPECT_EQ(page->m_guideRect, CRect(1080, 1080, 11160, 14760));
    EXPECT_FALSE(layout.FindPageByNumber(9, page));
    // Id 0 stands for no page.
    EXPECT_EQ(layout.GetPageIdByNumber(9), 0u);
    // objects by kind, found by id through their page
    struct Case {
        // The kind asked for and the kind that is made. Asking for a line gives a box, and the
        // picture kinds give nothing here.
        DWORD kind;
        DWORD made;  // 0: none
    } cases[] = {{kindBox, kindBox},
                 {kindLine, kindBox},
                 {kindRect, kindRect},
                 {kindText, kindText},
                 {kindTextHeader, kindTextHeader},
                 {kindTextFooter, kindTextFooter},
                 {kindTextMasthead, kindTextMasthead},
                 {kindGraphic, 0},
                 {kindBitmap, 0},
                 {kindMetafile, 0}};
    for (const Case& c : cases) {
        CBLayoutObject* slab = layout.CreateSlab(CRect(100, 100, 900, 900), 3, c.kind);
        if (c.made == 0) {
            EXPECT_EQ(slab, nullptr) << c.kind;
            continue;
        }
        ASSERT_NE(slab, nullptr) << c.kind;
        EXPECT_EQ(slab->GetKind(), c.made);
        EXPECT_EQ(slab->GetRect(), CRect(100, 100, 900, 900));
        EXPECT_EQ(layout.FindObjectById(slab->GetId()), slab);
        // The slabs were asked for on page 3, which since the insertion is the page with id two.
        EXPECT_EQ(slab->GetPageId(), two);
    }
    EXPECT_EQ(layout.CreateSlab(CRect(0, 0, 1, 1), 7, kindBox), nullptr) << "no such page";
    // The slabs made above all cover this point, so the check is only that one of them is found,
    // not which.
    EXPECT_NE(layout.FindObjectAtPoint(3, {500, 500}), nullptr);
    EXPECT_EQ(layout.GetObjectSizeLimit(kindBox), CSize(12240, 15840));
    // For bitmaps the limit is 32752 less the right and bottom of the printable area, 20872 by
    // 17272, where a box may be as large as the page.
    EXPECT_EQ(layout.GetObjectSizeLimit(kindBitmap), CSize(32752 - 11880, 32752 - 15480));
}

TEST(LayoutManagers, WherePlacedPicturesGo)
{
    // A pixel counts 10 twips here, so 300 by 200 becomes about 3000 by 2000, centred on the point
    // given last. The left edge is 4501 and not 4500, so the expected values include the rounding
    // of the code.
    EXPECT_EQ(BitmapPlacement(300, 200, 12240, 15840, 6000, 8000), CRect(4501, 7000, 7500, 9000));
    EXPECT_EQ(BitmapPlacement(2448, 1000, 12240, 15840, 6120, 7920), CRect(0, 5421, 12240, 10420))
        << "wider than the page: its width, the height scaled alike";
    // 3168 pixels would be 31680 twips, twice the page height, so both sides are halved to 500 by
    // 15840. The picture stays centred on row 8000 and therefore ends at 15920, below the page
    // edge at 15840: the size is limited, the position is not.
    EXPECT_EQ(BitmapPlacement(100, 3168, 12240, 15840, 6000, 8000), CRect(5750, 80, 6250, 15920))
        << "higher than the page: its height";
    EXPECT_EQ(MetafilePlacement(1000, 2000, 12240, 15840, 5000, 5000), CRect(3920, 2840, 6080, 7160));
    EXPECT_EQ(MetafilePlacement(3000, 1000, 12240, 15840, 5000, 5000), CRect(1760, 3920, 8240, 6080));
    // Each art kind has a fixed size around the point: 2520 square, 1440 by 8640 and 8640 by 1440.
    // Any other kind asked for, such as a bitmap, is expected to give an empty rectangle.
    EXPECT_EQ(ArtPlacement(kindArtSquare, 5000, 5000), CRect(3740, 3740, 6260, 6260));
    EXPECT_EQ(ArtPlacement(kindArtTall, 5000, 5000), CRect(4280, 680, 5720, 9320));
    EXPECT_EQ(ArtPlacement(kindArtWide, 5000, 5000), CRect(680, 4280, 9320, 5720));
    EXPECT_TRUE(ArtPlacement(kindBitmap, 5000, 5000).IsRectEmpty());
    // placed on a page through the manager
    CBLayoutManager layout;
    layout.m_pageWidth = 12240, layout.m_pageHeight = 15840;
    layout.AddPage(1);
    // Allocated and never deleted here, because the page takes the box over once PlaceSlab
    // succeeds.
    auto* box = new CBBoxSlab;
    EXPECT_TRUE(layout.PlaceSlab(box, BitmapPlacement(300, 200, 12240, 15840, 6000, 8000), 1));
    EXPECT_EQ(box->GetRect(), CRect(4501, 7000, 7500, 9000));
    // A local object: PlaceSlab must refuse it, as there is no page 2, and must leave its
    // ownership alone.
    CBBoxSlab stray;
    EXPECT_FALSE(layout.PlaceSlab(&stray, CRect(0, 0, 10, 10), 2));
}

using Printers = text_testing::LayoutTest;

TEST_F(Printers, ThePrintableAreaOfAPrinter)
{
    ScratchDir dir;
    PrinterChoice choice;
    choice.pdfPath = dir.File("area.pdf");
    choice.paperName = "Letter";
    // 6.35 mm are 360 twips, so a Letter page of 12240 by 15840 should give 360 to 11880 across
    // and 360 to 15480 down.
    choice.pdfMarginMm = 6.35;  // a quarter of an inch
    HDC printer = CreatePrinterDC(choice);
    ASSERT_NE(printer, nullptr);
    const CRect area = PrintableAreaOf(printer);
    ::DeleteDC(printer);
    // The printer works in its own units, so converting to twips may miss by a little.
    EXPECT_NEAR(area.left, 360, 3);
    EXPECT_NEAR(area.top, 360, 3);
    EXPECT_NEAR(area.right, 11880, 3);
    EXPECT_NEAR(area.bottom, 15480, 3);
}

using LayoutRecords = text_testing::LayoutTest;

TEST_F(LayoutRecords, StoriesWithoutAUsableFirstBoxAndAMissingSpecManager)
{
    CBLayoutManager layout;
    layout.m_specManager = &fSpecs;
    layout.m_pageWidth = 12240, layout.m_pageHeight = 15840;
    layout.m_headerRect = CRect(720, 720, 11520, 1200);
    layout.AddPage(1);
    CBLayoutObject* box = layout.CreateSlab(CRect(100, 100, 900, 900), 1, kindBox);
    // The two stories fail at different times: this one has no box and is not written at all,
    // while the next names a box that holds no text, is written and is dropped on loading.
    CBStory* orphan = layout.CreateStory();  // no box refers to it
    CBStory* onABox = layout.CreateStory();
    onABox->InsertFrameAfter(0, box->GetId());
    const Bytes bytes = Stored([&](CArchive& ar) { layout.Serialize(ar); });
    // Storing passes over the orphan without removing it from the layout.
    EXPECT_EQ(layout.FindStory(orphan->GetId()), orphan) << "kept in memory";
    CBLayoutManager back;
    Loaded(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_NE(back.m_specManager, nullptr);
    EXPECT_TRUE(back.GetStories().empty()) << "the orphan not stored, the one on a box dropped";
    EXPECT_EQ(back.GetPageCount(), 1);
    EXPECT_EQ(back.m_headerRect, CRect(720, 720, 11520, 1200));
    EXPECT_EQ(back.m_pageWidth, 12240);
    // Loading made this manager, and the test has to free it; the one in layout is the fixture's
    // fSpecs and must not be deleted.
    delete back.m_specManager;
    // without a spec manager the layout is refused
    Bytes broken = bytes;
    CBLayoutManager none;
    const Bytes nothing =
        Stored([&](CArchive& ar) { ar << static_cast<const CObject*>(nullptr); }) + bytes.substr(0, 0);
    try {
        // A null object is read where the spec manager should be. The 200 zero bytes after it keep
        // the archive from simply running out, so the exception expected is badSchema and not the
        // one for an early end.
        Loaded(nothing + Bytes(200, '\0'), [&](CArchive& ar) { none.Serialize(ar); });
        ADD_FAILURE() << "loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
}

TEST_F(LayoutRecords, TwoStoriesNamingOneBoxKeepTheFirstsTextAndDropTheSecond)
{
    // a damaged file: the second story names the first story's boxes; it
    // used to delete the first story's text under it
    CBLayoutManager layout;
    layout.m_specManager = &fSpecs;
    layout.m_pageWidth = 12240, layout.m_pageHeight = 15840;
    layout.AddPage(1);
    // Two text boxes that the first story fills and joins into one chain, a then b.
    auto* a = static_cast<CBTextSlab*>(layout.CreateSlab(CRect(720, 720, 5000, 5000), 1, kindText));
    auto* b = static_cast<CBTextSlab*>(layout.CreateSlab(CRect(720, 6000, 5000, 9000), 1, kindText));
    CBStory* first = layout.CreateStory();
    Fill(*a, a->GetRect(), {u"Prva pri\u010Da, \u0161uma i \u017Eito."}, first->GetId());
    first->InsertFrameAfter(0, a->GetId());
    first->AdoptColumnStream(*a);
    ASSERT_TRUE(layout.LinkTextSlabs(a, b));
    CBStory* second = layout.CreateStory();
    // The second story lists the same two boxes the other way round, b then a. It has no text of
    // its own, so taking its list at face value would give both boxes two owners.
    second->InsertFrameAfter(0, b->GetId());  // b already shows the first story
    second->InsertFrameAfter(b->GetId(), a->GetId());
    const Bytes bytes = Stored([&](CArchive& ar) { layout.Serialize(ar); });
    CBLayoutManager back;
    Loaded(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    const std::vector<CBStory*> stories = back.GetStories();
    ASSERT_EQ(stories.size(), 1u);
    // The text was given without a line end; StoryText adds one after the paragraph.
    EXPECT_EQ(text_testing::StoryText(*stories[0]), u"Prva pri\u010Da, \u0161uma i \u017Eito.\n");
    // Both boxes are still linked, so dropping the second story did not cut the first one's chain.
    EXPECT_EQ(back.ChainOf(*stories[0]).size(), 2u);
    // what opened saves and opens again the same
    const Bytes again = Stored([&](CArchive& ar) { back.Serialize(ar); });
    CBLayoutManager third;
    Loaded(again, [&](CArchive& ar) { third.Serialize(ar); });
    EXPECT_EQ(Stored([&](CArchive& ar) { third.Serialize(ar); }), again);
    delete back.m_specManager;
    delete third.m_specManager;
    // Takes the shared box out of the second story's list before the layout and its two stories
    // are destroyed.
    second->RemoveFrame(a->GetId());
}

}  // namespace
