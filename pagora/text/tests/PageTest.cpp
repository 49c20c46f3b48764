// Pages: drawing order, geometry, constraint, alignments, the region, text
// wrap by drawing order, copying, drawing the background and the record.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "pagora/art/DrawDC.h"
#include "pagora/art/tests/Canvas.h"
#include "pagora/layout/Line.h"
#include "pagora/layout/tests/LayoutTestSupport.h"
#include "pagora/text/Page.h"
#include "pagora/text/tests/LayoutFixture.h"

using namespace layout_test;

namespace {

// Builds pages from boxes, lines and text boxes, changes them through the page's own calls, and
// compares the resulting order, rectangles, regions, pixels and stored bytes with values worked
// out by hand. Objects are made with new and handed over with AddChild; after that the tests hold
// plain pointers or ids and leave the freeing to the page, unless RemoveChild gives an object
// back. Coordinates are twips, 1440 to the inch, so the usual page of 12240 by 15840 is 8.5 by 11
// inches. Tests that lay out text use the LayoutTest fixture.
CBBoxSlab* Box(CBPage& page, const CRect& rect)
{
    auto* box = new CBBoxSlab;
    box->SetRect(rect);
    page.AddChild(box);
    return box;
}

// The ids come bottom first, so the last entry is the object drawn on top of the others.
std::vector<DWORD> Order(CBPage& page)
{
    CBIdArray ids;
    page.GetChildIds(ids);
    std::vector<DWORD> out;
    for (int i = 0; i < ids.GetSize(); ++i) out.push_back(ids[i]);
    return out;
}

// The caller owns the page; the tests put it straight into a unique_ptr, which also disposes of
// the children added to it.
CBPage* LetterPage()
{
    auto* page = new CBPage;
    page->SetPageSize(12240, 15840);
    return page;
}

TEST(Pages, AHeaderGoesBelowEverythingAndNothingGoesBelowIt)
{
    std::unique_ptr<CBPage> page(LetterPage());
    std::vector<DWORD> five;
    // Each box is 400 high and starts 500 below the one before, so the five lie at 1000, 1500,
    // 2000, 2500 and 3000 without overlapping.
    for (int i = 0; i < 5; ++i) five.push_back(Box(*page, CRect(1000, 1000 + i * 500, 3000, 1400 + i * 500))->GetId());
    auto* header = new CBTextHeaderSlab;
    header->SetRect(CRect(720, 720, 11520, 1200));
    // The header is added last but must land at the bottom, unlike the boxes, which stack up in
    // the order they are added.
    page->AddChild(header);
    EXPECT_EQ(page->GetBottomObjectId(), header->GetId());
    EXPECT_EQ(header->GetPageId(), page->GetId());
    EXPECT_EQ(page->GetHeaderSlab(), header);
    EXPECT_EQ(page->GetNextObjectId(header->GetId()), five[0]);
    EXPECT_FALSE(page->SendBack(five[0], TRUE)) << "nothing goes below the header";
    // The return value counts the objects passed. From header, 0, 1, 2, 3, 4 the box five[2]
    // passes 1 and 0 and stops above the header, which gives 2.
    EXPECT_EQ(page->SendToBack(five[2]), 2);
    EXPECT_EQ(page->GetPrevObjectId(five[2]), header->GetId());
    // Id 0 stands for no object, here because nothing lies below the header.
    EXPECT_EQ(page->GetPrevObjectId(header->GetId()), 0u);
    page->RemoveHeaderSlab();
    EXPECT_FALSE(page->HasHeader());
    EXPECT_EQ(page->GetBottomObjectId(), five[2]);
}

TEST(Pages, BringingToTheFrontCountsItsSteps)
{
    std::unique_ptr<CBPage> page(LetterPage());
    const DWORD a = Box(*page, CRect(0, 0, 100, 100))->GetId();
    const DWORD b = Box(*page, CRect(0, 0, 100, 100))->GetId();
    const DWORD c = Box(*page, CRect(0, 0, 100, 100))->GetId();
    EXPECT_EQ(page->BringToFront(c), 0) << "already on top";
    // The order a, b, c becomes b, c, a: two objects are passed, so the result is 2.
    EXPECT_EQ(page->BringToFront(a), 2);
    EXPECT_EQ(Order(*page), (std::vector<DWORD>{b, c, a}));
    EXPECT_EQ(page->GetTopObjectId(), a);
    EXPECT_TRUE(page->BringForward(b, TRUE));
    EXPECT_EQ(Order(*page), (std::vector<DWORD>{c, b, a}));
    EXPECT_FALSE(page->BringForward(a, TRUE));
    // An id that is not on the page is refused in the same way as a move that is not possible.
    EXPECT_FALSE(page->BringForward(99999, TRUE));
    EXPECT_FALSE(page->SendBack(c, TRUE)) << "the bottom one";
    // RemoveChild passes ownership to the caller, hence the delete below. The object's page id
    // drops to 0, while the page it came from stays readable as its previous page.
    CBObject* taken = page->RemoveChild(b);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(static_cast<CBLayoutObject*>(taken)->GetPageId(), 0u);
    EXPECT_EQ(static_cast<CBLayoutObject*>(taken)->GetPreviousPageId(), page->GetId());
    delete taken;
    EXPECT_EQ(page->RemoveChild(b), nullptr);
}

TEST(Pages, SizeMarginsAndGuides)
{
    CBPage page;
    EXPECT_TRUE(page.SetPageSize(12240, 15840));
    // Setting the size also sets the guides, 1080 in from each edge: 12240 - 1080 = 11160 and
    // 15840 - 1080 = 14760. The margins are set 360 in the same way, giving 11880 and 15480.
    EXPECT_EQ(page.m_guideRect, CRect(1080, 1080, 11160, 14760));
    EXPECT_EQ(page.GetMarginRect(), CRect(360, 360, 11880, 15480));
    EXPECT_FALSE(page.SetPageSize(-1, 100));
    EXPECT_FALSE(page.SetMargins(0, 0, 13000, 100)) << "outside the page";
    EXPECT_FALSE(page.SetMargins(100, 100, 100, 200)) << "empty";
    // The two refused calls above must leave the page usable; this rectangle lies 180 inside each
    // edge and is accepted.
    EXPECT_TRUE(page.SetMargins(180, 180, 12060, 15660));
    // Margins set by hand survive a change of size as far as they fit: left and top stay at 180,
    // while right 12060 and bottom 15660 are cut to 6000 and 8000.
    EXPECT_TRUE(page.SetPageSize(6000, 8000));
    CRect margins;
    EXPECT_TRUE(page.GetMargins(margins));
    EXPECT_EQ(margins, CRect(180, 180, 6000, 8000)) << "clipped to the new page";
    LONG w = 0, h = 0;
    EXPECT_TRUE(page.GetPageSize(&w, &h));
    EXPECT_EQ(w, 6000);
    EXPECT_EQ(h, 8000);
    EXPECT_FALSE(page.GetPageSize(nullptr, nullptr));
    // A page that was never given a size has none to report, and no margin rectangle fits in it.
    CBPage empty;
    EXPECT_FALSE(empty.GetPageSize(&w, nullptr));
    EXPECT_FALSE(empty.SetMargins(0, 0, 10, 10));
}

TEST(Pages, ConstraintKeepsObjectsInsideOrTouchingTheirArea)
{
    std::unique_ptr<CBPage> page(LetterPage());
    // Margins of 720 differ from the page edge at 0, so the results show which of the two areas an
    // object was held to.
    page->SetMargins(720, 720, 11520, 15120);
    struct Case {
        // As the rows show, placement 2 holds an object to the margins and 1 to the whole page.
        // Confinement 0 keeps it wholly inside, 1 lets it lie outside as long as it touches the
        // edge, and 5 leaves it where it is. The first row moves left from 13000 to 11520, the
        // right margin; the fourth moves its right side from 12000 to 11520. The size is kept
        // throughout.
        DWORD placement, confinement;
        CRect from, to;
    } cases[] = {
        {2, 1, CRect(13000, 1000, 14000, 2000), CRect(11520, 1000, 12520, 2000)},  // past the right edge
        {2, 1, CRect(-3000, 1000, -2000, 2000), CRect(-280, 1000, 720, 2000)},
        {2, 1, CRect(1000, 16000, 2000, 17000), CRect(1000, 15120, 2000, 16120)},
        {2, 0, CRect(11000, 1000, 12000, 2000), CRect(10520, 1000, 11520, 2000)},
        {1, 0, CRect(-500, -500, 500, 500), CRect(0, 0, 1000, 1000)},
        {1, 0, CRect(0, 0, 20000, 20000), CRect(0, 0, 20000, 20000)},  // larger: to the left and top
        {2, 5, CRect(-5000, 0, -4000, 10), CRect(-5000, 0, -4000, 10)},
    };
    for (const Case& c : cases) {
        // The box lives on the stack and is not added to the page: ConstrainObject reads the
        // settings from the object it is given and needs no child.
        CBBoxSlab box;
        box.SetPlacementArea(c.placement);
        box.SetConfinement(c.confinement);
        box.SetRect(c.from);
        EXPECT_TRUE(page->ConstrainObject(&box));
        EXPECT_EQ(box.GetRect(), c.to) << c.placement << "/" << c.confinement;
    }
}

TEST(Pages, TheSixAlignments)
{
    struct Case {
        CBAlignChoice choice;
        // The expected places follow from the rectangle around both boxes, 1000, 1000 to 5000,
        // 4000. Edges line up with its sides. Its middle is 3000 across and 2500 down, so with
        // alignVerticalCenters the box 500 high goes to 2250 to 2750 and the one 1000 high to 2000
        // to 3000, both keeping their left and right sides.
        CRect a, b;  // after
    } cases[] = {
        {alignTops, CRect(1000, 1000, 2000, 1500), CRect(3000, 1000, 5000, 2000)},
        {alignBottoms, CRect(1000, 3500, 2000, 4000), CRect(3000, 3000, 5000, 4000)},
        {alignLeftEdges, CRect(1000, 1000, 2000, 1500), CRect(1000, 3000, 3000, 4000)},
        {alignRightEdges, CRect(4000, 1000, 5000, 1500), CRect(3000, 3000, 5000, 4000)},
        {alignVerticalCenters, CRect(1000, 2250, 2000, 2750), CRect(3000, 2000, 5000, 3000)},
        {alignHorizontalCenters, CRect(2500, 1000, 3500, 1500), CRect(2000, 3000, 4000, 4000)},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh page, since Align moves the boxes and the next case
        // expects them in their first places.
        std::unique_ptr<CBPage> page(LetterPage());
        CBBoxSlab* a = Box(*page, CRect(1000, 1000, 2000, 1500));
        CBBoxSlab* b = Box(*page, CRect(3000, 3000, 5000, 4000));
        CBIdArray ids;
        ids.Add(a->GetId());
        ids.Add(b->GetId());
        // Both lists follow the order of the ids: before[0] belongs to a and after[1] to b.
        std::vector<CRect> before, after;
        EXPECT_TRUE(page->Align(c.choice, ids, before, after));
        EXPECT_EQ(a->GetRect(), c.a) << c.choice;
        EXPECT_EQ(b->GetRect(), c.b) << c.choice;
        ASSERT_EQ(before.size(), 2u);
        EXPECT_EQ(before[0], CRect(1000, 1000, 2000, 1500));
        EXPECT_EQ(after[1], c.b);
        // The id of no object is added after two good ones, so the call has to find all of them
        // before it moves the first. After alignBottoms, for example, a lies at 3500 and b at
        // 3000; aligning the tops would have moved a.
        ids.Add(424242);
        const CRect kept = a->GetRect();
        EXPECT_FALSE(page->Align(alignTops, ids, before, after)) << "a missing id moves nothing";
        EXPECT_EQ(a->GetRect(), kept);
    }
}

TEST(Pages, OnlyOpaqueObjectsCutTheRegion)
{
    std::unique_ptr<CBPage> page(LetterPage());
    CBBoxSlab* clear = Box(*page, CRect(1000, 1000, 2000, 2000));
    EXPECT_TRUE(clear->IsTransparent());
    // The region is asked for again after each change, because a box added later alters it. The
    // default margins start at 360, so 1500, 1500 lies inside them and the clear box there takes
    // nothing away.
    EXPECT_TRUE(::PtInRegion(page->GetRegion(), 1500, 1500));
    CBBoxSlab* opaque = new CBBoxSlab;
    opaque->SetRect(CRect(3000, 3000, 4000, 4000));
    // The fill colour is what makes the box opaque; without it the box would be transparent like
    // the first one.
    opaque->SetFillColor(RGB(0, 0, 255));
    page->AddChild(opaque);
    EXPECT_FALSE(::PtInRegion(page->GetRegion(), 3500, 3500));
    EXPECT_TRUE(::PtInRegion(page->GetRegion(), 2500, 2500));
    EXPECT_FALSE(::PtInRegion(page->GetRegion(), 100, 100)) << "outside the margins";
}

using PageText = text_testing::LayoutTest;

// The wrap region is null when nothing above cuts into the text box. It has to follow each change
// of order, wrap setting or rectangle, so the test reads it again after every such step.
TEST_F(PageText, ATextBoxFlowsAroundTheOneAboveItOnly)
{
    std::unique_ptr<CBPage> page(LetterPage());
    auto* lower = new CBTextSlab;
    Fill(
        *lower, CRect(1000, 1000, 6000, 6000), {u"Tell me, O Muse, of that ingenious hero who travelled far and wide"});
    page->AddChild(lower);
    EXPECT_EQ(lower->GetWrapRegion(), nullptr) << "alone on the page";
    auto* upper = new CBTextSlab;
    // This box covers the top left corner of the lower one: 1000 to 3000 across and down, a strip
    // 2000 wide along the start of the lower box's first lines.
    Fill(*upper, CRect(500, 500, 3000, 3000), {u"above"}, 8);
    page->AddChild(upper);
    EXPECT_NE(lower->GetWrapRegion(), nullptr) << "the one below flows around the one above";
    EXPECT_EQ(upper->GetWrapRegion(), nullptr) << "the one above is not changed by the one below";
    const std::vector<ct_testing::FlowLine> lines = ct_testing::FlowLines(lower->GetFrameColumn());
    ASSERT_FALSE(lines.empty());
    EXPECT_GT(lines[0].fX, 1500) << "the first line starts right of the box above";
    // the lower one brought to the front: nothing above it any more
    EXPECT_EQ(page->BringToFront(lower->GetId()), 1);
    EXPECT_EQ(lower->GetWrapRegion(), nullptr);
    // The roles are now swapped: the box that was in front lies below and has to flow around the
    // other.
    EXPECT_NE(upper->GetWrapRegion(), nullptr);
    // no wrap: untouched by what is above
    page->SetTextWrap(upper->GetId(), 2, 1);
    EXPECT_EQ(upper->GetWrapRegion(), nullptr);
    // moving the top one away frees the other
    page->SetTextWrap(upper->GetId(), 0, 1);
    EXPECT_NE(upper->GetWrapRegion(), nullptr);
    // The former lower box is the obstacle now. At 8000 it no longer overlaps the other, which
    // ends at 3000, so the wrap region goes although the wrap setting is still on.
    page->SetObjectRect(lower->GetId(), CRect(8000, 8000, 9000, 9000));
    EXPECT_EQ(upper->GetWrapRegion(), nullptr);
}

TEST_F(PageText, CopyingAPageMakesNewObjectsInTheSameOrder)
{
    std::unique_ptr<CBPage> source(LetterPage());
    source->SetMargins(720, 720, 11520, 15120);
    // An unlikely rectangle, different from the guides that setting the size gives, so that the
    // check below can pass through copying alone.
    source->m_guideRect = CRect(1, 2, 3, 4);
    source->m_pageNumber = 4;
    auto* line = new CBLine;
    line->SetEndPoints({1000, 1000}, {5000, 1000});
    source->AddChild(line);
    Box(*source, CRect(2000, 2000, 3000, 3000));
    auto* text = new CBTextSlab;
    text->SetRect(CRect(4000, 4000, 8000, 8000));
    text->m_wrapDistance = 2;
    source->AddChild(text);
    CBPage target;
    target.CopyFrom(*source, FALSE);
    EXPECT_EQ(target.GetPageRect(), source->GetPageRect());
    EXPECT_EQ(target.GetMarginRect(), CRect(720, 720, 11520, 15120));
    EXPECT_EQ(target.m_guideRect, CRect(1, 2, 3, 4));
    EXPECT_EQ(target.m_pageNumber, 0) << "not the number";
    // Both lists run bottom to top, so comparing them index by index checks the drawing order as
    // well as the objects. The ids must differ, because the copies are objects of their own and
    // belong to the target page.
    const std::vector<DWORD> from = Order(*source), to = Order(target);
    ASSERT_EQ(to.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(to[i], from[i]);
        auto* a = static_cast<CBLayoutObject*>(source->FindChild(from[i]));
        auto* b = static_cast<CBLayoutObject*>(target.FindChild(to[i]));
        EXPECT_EQ(a->GetKind(), b->GetKind());
        EXPECT_EQ(a->GetRect(), b->GetRect());
        EXPECT_EQ(b->GetPageId(), target.GetId());
    }
    // A setting that text boxes have and plain boxes lack must come over too, so the copy has to
    // go by the object's real class.
    EXPECT_EQ(static_cast<CBTextSlab*>(target.FindChild(to[2]))->m_wrapDistance, 2u);
}

TEST_F(PageText, TheBackgroundLeavesOpaqueObjectsAloneAndObjectsDrawBottomUp)
{
    std::unique_ptr<CBPage> page(LetterPage());
    page->m_background = RGB(255, 255, 200);
    auto* opaque = new CBBoxSlab;
    // At 15 twips a pixel this box covers pixels 96 to 192, and the next one 144 to 288. Pixel 110
    // is therefore in the first alone and pixel 170 in both.
    opaque->SetRect(CRect(1440, 1440, 2880, 2880));
    opaque->SetFillColor(RGB(0, 0, 255));
    page->AddChild(opaque);
    auto* top = new CBBoxSlab;
    top->SetRect(CRect(2160, 2160, 4320, 4320));
    top->SetFillColor(RGB(255, 0, 0));
    page->AddChild(top);
    art_testing::Canvas canvas(300, 300);
    CBDrawDC dc(canvas.dc());
    dc.SetZoom(1.0);  // 15 twips a pixel
    // the background alone first: the opaque boxes' areas stay as they were
    const CRect all(0, 0, 4500, 4500);
    page->DrawBackground(&dc, all, 0);
    EXPECT_EQ(canvas.Pixel(50, 50), RGB(255, 255, 200));
    EXPECT_EQ(canvas.Pixel(110, 110), RGB(255, 255, 255)) << "not painted over";
    // Pixel 10 is at 150 twips, outside the margin at 360. The region of the page ends at the
    // margins, so the band around it has to be painted as well.
    EXPECT_EQ(canvas.Pixel(10, 10), RGB(255, 255, 200)) << "the band outside the margins";
    CRgn window;
    window.CreateRectRgn(0, 0, 300, 300);  // a paint's clip: without one the screen draws nothing
    dc.SelectClipRgn(&window);
    dc.SetZoom(1.0);  // reading pixels left the device's mapping
    page->Draw(&dc, pageDrawGuides);
    EXPECT_EQ(canvas.Pixel(110, 110), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(170, 170), RGB(255, 0, 0)) << "the later one on top";
    // 1080 / 15 = 72, the left guide. Row 150 is within the frame's height, and column 72 is left
    // of both boxes, which start at 96, so nothing covers the line.
    EXPECT_EQ(canvas.Pixel(72, 150), RGB(0, 0xf0, 0xf0)) << "the guide frame at 1080 twips";
    // off-screen: no guides
    art_testing::Canvas picture(300, 300);
    CBDrawDC off(picture.dc());
    off.SetZoom(1.0);
    // Off-screen drawing needs no clip region, unlike the screen above. The canvas is new, so the
    // background colour found below was painted by Draw itself.
    off.SetOffscreen(true);
    page->Draw(&off, pageDrawGuides);
    EXPECT_EQ(picture.Pixel(72, 150), RGB(255, 255, 200));
}

TEST(PageRecords, ARoundTripAndACutRecordEndsTheLoad)
{
    std::unique_ptr<CBPage> page(LetterPage());
    page->m_pageNumber = 3;
    page->m_background = RGB(1, 2, 3);
    page->m_hGuide = 500;
    page->m_vGuide = 600;
    page->m_guideMode = 3;
    Box(*page, CRect(100, 200, 300, 400));
    const Bytes bytes = Stored([&](CArchive& ar) { page->Serialize(ar); });
    // The first 48 bytes hold four values of 4 bytes, with the page number at 8 and the background
    // at 12, then the margins from 16 and the page rectangle from 32.
    EXPECT_EQ(bytes.substr(0, 8 + 8 + 32),
              U32(page->GetId()) + U32(1) + U32(3) + U32(RGB(1, 2, 3)) +
                  I32s({360, 360, 11880, 15480, 0, 0, 12240, 15840}));
    // Seven values of 4 bytes from offset 48: the two guide positions, the guide rectangle and the
    // guide mode. The children come after them, from byte 76.
    EXPECT_EQ(bytes.substr(48, 28), I32s({500, 600, 1080, 1080, 11160, 14760, 3}));
    CBPage back;
    Loaded(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.m_pageNumber, 3);
    EXPECT_EQ(back.m_guideMode, 3u);
    EXPECT_EQ(back.GetPageRect(), CRect(0, 0, 12240, 15840));
    ASSERT_EQ(back.Children().GetCount(), 1);
    EXPECT_EQ(static_cast<CBLayoutObject*>(back.Children().GetHead())->GetRect(), CRect(100, 200, 300, 400));
    // The cuts fall in different parts of the record: 20 inside the margins, 60 inside the guide
    // rectangle, and the last one three bytes before the end, after the page's own values.
    for (size_t cut : {size_t(20), size_t(60), bytes.size() - 3}) {
        Reported reported;
        CBPage damaged;
        EXPECT_THROW(Loaded(bytes.substr(0, cut), [&](CArchive& ar) { damaged.Serialize(ar); }), CBReportedArchiveError)
            << cut;
        EXPECT_EQ(reported.causes.size(), 1u) << "reported once, at " << cut;
    }
}

TEST(PageRecords, AChildListNamingAnObjectTwiceOrNotALayoutObjectIsRefused)
{
    // Each child belongs to its page alone: a list naming one twice, or the
    // page itself, or an object that is not placed on pages, ends the load
    // with one report, and everything read is freed once.
    struct Case {
        const char* what;
        // Changes the child list directly, since AddChild is not the way to get such a list.
        // Objects made for the damage go into the last argument, which owns them.
        std::function<void(CBPage&, CBObList&, std::vector<std::unique_ptr<CObject>>&)> damage;
        int cause;
    };
    const Case cases[] = {
        {"a box twice",
         [](CBPage&, CBObList& children, auto&) { children.AddTail(children.GetHead()); },
         CArchiveException::badIndex},
        {"the page itself",
         [](CBPage& page, CBObList& children, auto&) { children.AddTail(&page); },
         CArchiveException::badIndex},
        {"a page inside the page",
         [](CBPage&, CBObList& children, auto& keep) {
             keep.push_back(std::make_unique<CBPage>());
             children.AddTail(keep.back().get());
         },
         CArchiveException::badClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CBPage> page(LetterPage());
        Box(*page, CRect(100, 200, 300, 400));
        std::vector<std::unique_ptr<CObject>> keep;
        // The count from before the damage lets the loop below take the extra entries off again
        // once the record is written; otherwise the page would meet a box twice, or itself, when
        // it frees its children.
        const INT_PTR before = page->Children().GetCount();
        c.damage(*page, page->Children(), keep);
        // Written as an object, not through Serialize, so that the archive knows the page itself
        // and can store a second mention of it or of a box as a reference to the first.
        const Bytes bytes = Stored([&](CArchive& ar) { ar << static_cast<const CObject*>(page.get()); });
        while (page->Children().GetCount() > before) page->Children().RemoveTail();
        Reported reported;
        // Stays -1 if the load does not throw, which matches none of the expected causes.
        int cause = -1;
        try {
            Loaded(bytes, [&](CArchive& ar) { delete ar.ReadObject(nullptr); });
        } catch (const CArchiveException& e) {
            cause = e.m_cause;
        }
        EXPECT_EQ(cause, c.cause);
        EXPECT_EQ(reported.causes, std::vector<int>{c.cause});
    }
}

}  // namespace
