// The object base of the layout document: ids, kinds, the stored header and
// lists, the slab record, and the container's child list.

#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/BObject.h"
#include "pagora/layout/Container.h"
#include "pagora/layout/LayoutObject.h"
#include "pagora/layout/tests/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A stored object of kind 6, like a tab stop.
class CTestTab : public CBObject {
    DECLARE_SERIAL(CTestTab)
public:
    CTestTab() { m_kind = kindTab; }
};
// The schema 1 and the eight-letter class name go into the stored bytes, so a change here must be
// matched in tabClass below.
IMPLEMENT_SERIAL(CTestTab, CBObject, 1)

// A concrete box-like slab with a rectangle as its bounds.
class CTestBox : public CBSlab {
    DECLARE_SERIAL(CTestBox)
public:
    CTestBox() { m_kind = kindBox; }
    explicit CTestBox(const CRect& r) : CTestBox() { rect = r; }
    BOOL GetBounds(CRect& bounds) override
    {
        // An empty rectangle gives no bounds and leaves the caller's rectangle untouched. The hit
        // tests on an empty box rest on this.
        if (rect.IsRectEmpty()) return FALSE;
        bounds = rect;
        return TRUE;
    }
    // The moves do nothing but return the rectangle; they are here so that the class can be
    // instantiated.
    CRect MoveTopTo(LONG) override { return rect; }
    CRect MoveLeftTo(LONG) override { return rect; }
    CRect MoveRightTo(LONG) override { return rect; }
    CRect MoveBottomTo(LONG) override { return rect; }
    CRect MoveCenterXTo(LONG) override { return rect; }
    CRect MoveCenterYTo(LONG) override { return rect; }
    LONG GetTop() override { return rect.top; }
    LONG GetLeft() override { return rect.left; }
    LONG GetRight() override { return rect.right; }
    LONG GetBottom() override { return rect.bottom; }
    // The kind is normally fixed by the constructor; this lets one class stand for many kinds in
    // the group tests and in the clone test.
    void SetKindForTest(DWORD kind) { m_kind = kind; }
    CRect rect;
};
IMPLEMENT_SERIAL(CTestBox, CBObject, 1)

namespace {

using namespace layout_test;

// The archive's mark for a class seen for the first time: FFFF, the schema (1), the length of the
// name (8), then the name. Later objects of the class use the short tag 0x8001, the class bit with
// index 1.
const Bytes tabClass = B({0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00}) + "CTestTab";

// For lists whose elements came from a load and so are on the heap. Lists of stack objects must be
// emptied with RemoveAll instead.
void DeleteAll(CBObList& list)
{
    while (!list.IsEmpty()) delete list.RemoveHead();
}

TEST(ObjectIds, CountFromOneAndRiseOnLoad)
{
    // The counter is one static shared by all tests, so a test that expects exact ids sets it
    // first.
    CBObject::s_lastId = 0;
    CBObject first, second;
    EXPECT_EQ(first.GetId(), 1u);
    EXPECT_EQ(second.GetId(), 2u);

    CBObList list;
    // Each object made while loading takes a new id first, then the stored one.
    Loaded(U32(2) + tabClass + U32(20) + U32(6) + B({0x01, 0x80}) + U32(500) + U32(6),
           [&](CArchive& ar) { list.Serialize(ar); });
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(static_cast<CBObject*>(list.GetHead())->GetId(), 20u);
    EXPECT_EQ(static_cast<CBObject*>(list.GetTail())->GetId(), 500u);
    EXPECT_EQ(static_cast<CBObject*>(list.GetTail())->GetKind(), DWORD(kindTab));
    CBObject next;
    // The counter follows the highest id seen: the first loaded object takes 3 and then becomes
    // 20, the second takes 21 and then becomes 500, so the next new one is 501.
    EXPECT_EQ(next.GetId(), 501u);
    DeleteAll(list);
}

TEST(ObjectIds, CounterIsComparedAsSigned)
{
    CBObject::s_lastId = 10;
    CTestTab tab;
    // As a signed number 0x80000001 is below zero. The tab's own construction raised the counter
    // from 10 to 11, and the loaded id leaves it there.
    Loaded(U32(0x80000001u) + U32(6), [&](CArchive& ar) { tab.Serialize(ar); });
    EXPECT_EQ(tab.GetId(), 0x80000001u);
    EXPECT_EQ(CBObject::s_lastId, 11u);  // a negative id never raises it
}

TEST(ObjectList, StoredAsCountThenTaggedObjects)
{
    CBObject::s_lastId = 0;
    CBObList list;
    CTestTab a, b;
    list.AddTail(&a);
    list.AddTail(&b);
    Bytes bytes = Stored([&](CArchive& ar) { list.Serialize(ar); });
    EXPECT_EQ(bytes, U32(2) + tabClass + U32(1) + U32(6) + B({0x01, 0x80}) + U32(2) + U32(6));
    // The elements are on the stack, so they are taken out and not deleted.
    list.RemoveAll();
}

TEST(ObjectList, EmptyOrNegativeCountReadsNothing)
{
    // 0xFFFFFFFF is -1 as a signed count. A valid class tag follows in the stream, and the
    // unchanged counter shows that no object was made from it.
    for (DWORD count : {0u, 0xFFFFFFFFu}) {
        CBObject::s_lastId = 42;
        CBObList list;
        Loaded(U32(count) + tabClass, [&](CArchive& ar) { list.Serialize(ar); });
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(CBObject::s_lastId, 42u);
    }
}

TEST(ObjectList, RefusedElementEndsTheListAndKeepsWhatWasRead)
{
    struct Case {
        const char* what;
        Bytes second;
        int cause;
    };
    // Each case is the second of three announced elements, after a good tab with id 7. Index 0 is
    // null, 1 the class and 2 the first object, so the tag 0x0002 names that same tab again.
    const Case cases[] = {
        {"other schema",
         B({0xFF, 0xFF, 0x02, 0x00, 0x08, 0x00}) + "CBObject" + U32(9) + U32(0),
         CArchiveException::badSchema},
        {"not a CBObject",
         B({0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00}) + "CObList" + B({0, 0}),
         CArchiveException::badClass},
        {"cut short", B({0x01}), CArchiveException::endOfFile},
        // the list owns its elements: one named twice would be deleted twice
        {"the first element again", B({0x02, 0x00}), CArchiveException::badIndex},
        {"null", B({0x00, 0x00}), CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBObList list;
        // Stays -1 if nothing is thrown, so a load that wrongly succeeds fails the comparison.
        int cause = -1;
        try {
            Loaded(U32(3) + tabClass + U32(7) + U32(6) + c.second, [&](CArchive& ar) { list.Serialize(ar); });
        } catch (const CArchiveException& e) {
            cause = e.m_cause;
        }
        EXPECT_EQ(cause, c.cause);
        // The element read before the fault stays in the list, and whoever catches the exception
        // still has to delete it.
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(static_cast<CBObject*>(list.GetHead())->GetId(), 7u);
        DeleteAll(list);
    }
}

TEST(ObjectHeader, CutShortIsReportedAndLoadingGoesOn)
{
    Reported reported;
    CTestTab tab;
    // The id is whole but the kind has two bytes of four. The header reports this without
    // throwing, unlike the slab record further down, which ends the load.
    Loaded(U32(77) + B({1, 2}), [&](CArchive& ar) { tab.Serialize(ar); });
    EXPECT_EQ(reported.causes, std::vector<int>{CArchiveException::endOfFile});
    EXPECT_EQ(tab.GetId(), 77u);
    EXPECT_EQ(tab.GetKind(), DWORD(kindTab));  // the constructor's kind stays
}

TEST(ObjectHeader, AKindOtherThanTheClassesIsReportedAndTheClassesKindStays)
{
    // the code casts by kind: a tab read as a text box would be used as one
    Reported reported;
    CTestTab tab;
    // Both numbers are complete here, so the report comes from the value of the kind alone.
    Loaded(U32(78) + U32(kindText), [&](CArchive& ar) { tab.Serialize(ar); });
    EXPECT_EQ(reported.causes, std::vector<int>{CArchiveException::badClass});
    EXPECT_EQ(tab.GetKind(), DWORD(kindTab));
}

TEST(ObjectKinds, GroupTestsFollowTheBits)
{
    struct Case {
        DWORD kind;
        DWORD test;
        bool expected;
    };
    // The group test is more than a check that all bits of the group are set: 0x3c5 contains every
    // bit of 0x3c1 and still does not belong to it. A page is likewise no container by kind.
    const Case cases[] = {
        {kindTextHeader, kindRect, true},
        {kindBitmap, kindRect, true},
        {kindTextFooter, kindRect, false},
        {kindText, kindRect, false},
        {kindLine, kindSlab, false},
        {kindSlab, kindSlab, true},
        {kindMetafile, kindSlab, true},
        {kindArtWide, kindGraphic, true},
        {kindText, kindBox, true},
        {kindLine, kindLayoutObject, true},
        {kindPage, kindContainer, false},
        {kindContainer, kindContainer, true},
        {kindPage, kindPage, true},
        {0x3c5, 0x3c1, false},
        {kindTextMasthead, kindText, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.kind << " in " << c.test);
        CTestBox box;
        box.SetKindForTest(c.kind);
        EXPECT_EQ(box.IsKind(c.test) != FALSE, c.expected);
    }
}

TEST(SlabRecord, StoresHeaderPageTransparencyAndFill)
{
    CTestBox box;
    box.SetPageId(9);
    box.SetFillColor(RGB(1, 2, 3));
    Bytes bytes = Stored([&](CArchive& ar) { box.Serialize(ar); });
    // A colour is stored with red in the lowest byte, so RGB(1, 2, 3) reads 0x030201. Setting it
    // also turned transparency off, hence the 0 before it.
    EXPECT_EQ(bytes, U32(box.GetId()) + U32(kindBox) + U32(9) + U32(0) + U32(0x030201));

    CTestBox back;
    Loaded(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetId(), box.GetId());
    EXPECT_EQ(back.GetPageId(), 9u);
    EXPECT_FALSE(back.IsTransparent());
    EXPECT_EQ(back.GetFillColor(), RGB(1, 2, 3));

    Reported reported;
    CTestBox cut;
    // Eighteen bytes leave just two of the four that hold the fill colour.
    EXPECT_THROW(Loaded(bytes.substr(0, 18), [&](CArchive& ar) { cut.Serialize(ar); }), CBReportedArchiveError)
        << "a record cut short ends the load";
    EXPECT_EQ(reported.causes, std::vector<int>{CArchiveException::endOfFile}) << "reported once";
    // The exception type itself says that the fault has been reported, so handlers further up can
    // pass it on to ReportArchiveError without a second message.
    ReportArchiveError(CBReportedArchiveError(CArchiveException(CArchiveException::endOfFile)));
    EXPECT_EQ(reported.causes.size(), 1u) << "and never again";
    EXPECT_EQ(cut.GetFillColor(), 0u);  // the constructor's fill colour stays
}

TEST(SlabRecord, FillColourAndTransparency)
{
    CTestBox box;
    EXPECT_TRUE(box.IsTransparent());
    // The setter answers with the old colour, and with noColor if the slab was transparent, so
    // giving the answer back to the setter restores the earlier state.
    EXPECT_EQ(box.SetFillColor(RGB(9, 9, 9)), noColor);  // transparent: no old colour
    EXPECT_FALSE(box.IsTransparent());
    EXPECT_EQ(box.SetFillColor(noColor), RGB(9, 9, 9));
    EXPECT_TRUE(box.IsTransparent());
    EXPECT_EQ(box.SetFillColor(noColor), noColor);
    EXPECT_EQ(box.GetCapabilities(), DWORD(capBaseWord | capFillColor));
    EXPECT_FALSE(box.FlipBoth());
}

TEST(SlabRecord, CloneAcrossKindsWarnsAndCopies)
{
    Reported reported;
    CTestBox source, target;
    source.SetFillColor(RGB(5, 6, 7));
    source.SetKindForTest(kindRect);
    // Kinds that differ cause a message but do not stop the copy. Fill and transparency are taken
    // over while the target keeps an id of its own.
    target.Clone(&source, FALSE);
    EXPECT_EQ(reported.messages, std::vector<std::string>{"ERROR: wrong type given to CBLayoutObject::Clone()"});
    EXPECT_EQ(target.GetFillColor(), RGB(5, 6, 7));
    EXPECT_FALSE(target.IsTransparent());
    EXPECT_NE(target.GetId(), source.GetId());
}

TEST(LayoutGeometry, HitTestExcludesRightAndBottomEdges)
{
    CTestBox box(CRect(10, 10, 20, 20));
    POINT inside{10, 19}, right{20, 15}, bottom{15, 20};
    EXPECT_TRUE(box.HitTest(&inside));
    EXPECT_FALSE(box.HitTest(&right));
    EXPECT_FALSE(box.HitTest(&bottom));
    // The width is 0 though the height is 4, which is enough to be empty; y = 6 lies within the
    // height, so the miss comes from the emptiness.
    CTestBox empty(CRect(5, 5, 5, 9));
    POINT p{5, 6};
    EXPECT_FALSE(empty.HitTest(&p));
    EXPECT_TRUE(empty.GetBoundsRect().IsRectNull());
    EXPECT_EQ(UnionOfRects({CRect(0, 0, 2, 2), CRect(), CRect(5, 1, 6, 8)}), CRect(0, 0, 6, 8));
    EXPECT_TRUE(UnionOfRects({}).IsRectNull());
}

class CTestContainer : public CBContainer {};

TEST(ContainerChildren, TopmostWinsAndRemovalTakesTheFirst)
{
    CTestContainer page;
    auto* lower = new CTestBox(CRect(0, 0, 100, 100));
    auto* upper = new CTestBox(CRect(50, 50, 150, 150));
    // The order of the list is the order of drawing: the tail lies on top. Both boxes cover (60,
    // 60), and the later one is found.
    page.Children().AddTail(lower);
    page.Children().AddTail(upper);
    EXPECT_EQ(page.FindChildAt(CPoint(60, 60)), upper);
    EXPECT_EQ(page.FindChildIdAt(CPoint(10, 10)), lower->GetId());
    EXPECT_EQ(page.FindChildIdAt(CPoint(500, 500)), 0u);

    CTestTab notLayout;
    // The tab is not a layout object, so AddChild leaves it out without an error. It is on the
    // stack and the page must not keep it.
    page.AddChild(&notLayout);
    EXPECT_EQ(page.Children().GetCount(), 2);
    auto* added = new CTestBox(CRect(0, 0, 1, 1));
    page.AddChild(added);
    EXPECT_EQ(page.Children().GetHead(), added);  // added at the bottom

    page.Children().AddTail(lower);  // the same id twice
    // The list is now added, lower, upper, lower. The search starts at the bottom, so the second
    // entry goes first and the one at the tail remains.
    EXPECT_EQ(page.RemoveChild(lower->GetId()), lower);
    EXPECT_EQ(page.Children().GetTail(), lower);  // the later one stays
    EXPECT_EQ(page.RemoveChild(lower->GetId()), lower);
    EXPECT_EQ(page.RemoveChild(lower->GetId()), nullptr);
    // RemoveChild hands the object back without deleting it, so the caller frees it, once, after
    // both entries are gone.
    delete lower;

    CBIdArray ids;
    EXPECT_TRUE(page.GetChildIds(ids));
    ASSERT_EQ(ids.GetSize(), 2);
    // The ids come in list order, from the bottom to the top.
    EXPECT_EQ(ids[0], added->GetId());
    EXPECT_EQ(ids[1], upper->GetId());
    std::vector<CBObject*> found;
    ids.Add(999999);
    // An unknown id turns the answer to FALSE, yet the children that do exist are still collected,
    // so a caller must not take FALSE to mean an empty result.
    EXPECT_FALSE(page.CollectChildren(ids, found));
    EXPECT_EQ(found.size(), 2u);
    CTestContainer empty;
    CBIdArray none;
    EXPECT_FALSE(empty.GetChildIds(none));
}

}  // namespace
