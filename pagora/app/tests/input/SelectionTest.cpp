// The select tool with a person's mouse and keyboard (real Qt events): the
// handles each kind of object shows, the kind classes, Shift-clicks (on the
// facing page too), clicks beside the selection, moves and resizes as one
// undo step each, nudges that never creep, the least size of a resize, the
// limits by kind, a group dragged to the facing page, Tab and Ctrl+Tab
// through the stacking order, a double click into the text tool, Enter, the
// owner page of an object, and the link and overflow markers.

#include "pagora/app/tests/HandSteps.h"
#include "pagora/app/tests/ViewFixture.h"

#include "pagora/app/SelectionActions.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/Line.h"
#include "pagora/layout/SlabTracker.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/RealInput.h"

namespace {

using app_testing::ViewTest;

// Objects are placed in the layout in twips, the view is painted, and real mouse and key events go
// in at device pixels that Device works out from page coordinates. The results are then read from
// the objects' rectangles, the selection tool and the document's undo list. At the scale ShowAt100
// sets, one pixel is 15 twips, so a drag of 40 pixels moves an object by 600. Input has to be
// served before its effect is checked, either through Run's timed steps or by a direct event
// followed by Serve.
class SelectionTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        fSession = std::make_unique<realinput::Session>();
    }
    // The session starts after the base fixture and also ends after it, so it still exists while
    // the view is taken down.
    void TearDown() override
    {
        ViewTest::TearDown();
        fSession.reset();
    }
    // Mouse events would miss a window that is not up yet, hence the wait. A failed ASSERT here
    // leaves this helper only, not the test that called it.
    void ShowAt100()
    {
        Show(800, 600, 5);
        ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    }
    // For events sent directly and not through Run: the view must have handled the click or key
    // before the test looks at the result.
    void Serve()
    {
        realinput::Settle();
        wintest::PumpMessages();
    }
    // Carries out the steps in order, everyMs milliseconds apart. Steps may hold references to the
    // caller's locals, as those of Drag do, so this must not return before the last one has run.
    void Run(std::vector<std::function<void()>> steps, int everyMs = 30)
    {
        app_testing::HandSteps().Run(std::move(steps), everyMs);
    }
    // The page is given by its number here, while Device takes a page id; the tests with facing
    // pages need both, and the two must not be mixed up.
    CBLayoutObject* Slab(const CRect& rect, DWORD kind, int page = 1) { return Layout().CreateSlab(rect, page, kind); }
    CBSelection& Selection() { return fView->selectionTool; }
    // The newest record is at the front of the list. Once undone it reads as its opposite, "&Redo
    // Move" after "&Undo Move". An empty list gives an empty string.
    std::string UndoText() const
    {
        return fDoc->GetUndoList().empty() ? std::string() : fDoc->GetUndoList().front()->GetMenuText();
    }
    // The stop halfway gives the tool motion with the button held instead of one jump: for a drag
    // of 40 by 20 pixels it is at 20 by 10. Both points are in device pixels.
    void Drag(CPoint from, CPoint to)
    {
        Run({[&] { realinput::PressAt(from.x, from.y); },
             [&] { realinput::MoveHeldTo((from.x + to.x) / 2, (from.y + to.y) / 2); },
             [&] { realinput::MoveHeldTo(to.x, to.y); },
             [&] { realinput::ReleaseAt(to.x, to.y); }});
    }
    // A box of the kind on a page with a story of `paragraphs` paragraphs.
    CBTextSlab* StoryBox(DWORD kind, int page, const CRect& rect, int paragraphs)
    {
        // A kind whose object is not a text slab ends as null, which the callers assert against
        // before they go on.
        auto* box = dynamic_cast<CBTextSlab*>(Layout().CreateSlab(rect, page, kind));
        if (!box) return nullptr;
        // Box and story are tied together by hand: the box gets the story's id, its column gets
        // the paragraphs, and the story takes the box as its first frame (after 0) and adopts the
        // column's stream. The recompose comes last, when text and frame are both in place.
        CBStory* story = Layout().CreateStory();
        box->SetStory(story->GetId());
        std::vector<std::u16string> texts;
        for (int n = 1; n <= paragraphs; ++n) texts.push_back(app_testing::Paragraph(n));
        SCColumnAddStream(
            box->GetFrameColumn(), ct_testing::MakeStory(Layout().GetStyleSpec(kBodyTextStyle), texts), nullptr);
        story->InsertFrameAfter(0, box->GetId());
        story->AdoptColumnStream(*box);
        SCColumnRecompose(box->GetFrameColumn(), nullptr);
        return box;
    }
    // The centre of the overflow marker of the box, as the view last drew it.
    bool OverflowMarkerOf(DWORD boxId, CPoint& at)
    {
        // Paints first so that the list matches the layout as it is now. Without a marker for the
        // box `at` stays as it was, so callers must assert the result before clicking there.
        Paint();
        for (const CBTabMarker& m : fView->overflowMarkers)
            if (m.boxId == boxId) {
                at = m.Square().CenterPoint();
                return true;
            }
        return false;
    }
    // The lambdas copy the pointer and not the text, which is enough for the string literals
    // passed in.
    void Press(const char* key)
    {
        Run({[key] { realinput::KeyDown(key); }, [key] { realinput::KeyUp(key); }});
    }

    std::unique_ptr<realinput::Session> fSession;
};

TEST_F(SelectionTest, EachKindShowsItsHandlesAndTwoObjectsShowNone)
{
    ShowAt100();
    auto* header = new CBTextHeaderSlab;
    ASSERT_TRUE(Layout().PlaceSlab(header, CRect(1080, 300, 11160, 900), 1));
    // The masks follow the bit order of MFC's rectangle tracker: bits 0 to 3 are the corners, 4
    // the top, 5 the right, 6 the bottom and 7 the left. So 0xFF is all eight handles, 0x0F the
    // corners, 0xA0 (bits 5 and 7) the two ends of a horizontal line and 0x50 (bits 4 and 6) those
    // of a vertical one.
    struct Case {
        const char* what;
        CBLayoutObject* object;
        UINT mask;
    } cases[] = {
        {"rectangle", Slab(CRect(1440, 1440, 2880, 2880), kindRect), 0xFF},
        {"box", Slab(CRect(3000, 1440, 4320, 2880), kindBox), 0x0F},
        {"text box", Slab(CRect(5000, 1440, 7000, 2880), kindText), 0x0F},
        {"horizontal line", Layout().CreateLine(CPoint(1440, 4000), CPoint(5000, 4000), 1), 0xA0},
        {"vertical line", Layout().CreateLine(CPoint(8000, 4000), CPoint(8000, 7000), 1), 0x50},
        {"header", header, 0},
        {"picture", Layout().CreateBMPSlab(picture_test::Gradient(64, 48), "/pictures/a.bmp", 1, 9000, 9000), 0x0F},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.object, nullptr) << c.what;
        Selection().Select(c.object->GetId());
        ASSERT_TRUE(Selection().PrepareTracker()) << c.what;
        EXPECT_EQ(Selection().tracker.GetHandleMask(), c.mask) << c.what;
    }
    // Alone these two have the masks 0xFF and 0x0F. The pair keeps neither the union nor the
    // common part but drops to 0.
    Selection().Select(cases[0].object->GetId());
    Selection().AddObject(cases[1].object->GetId());
    ASSERT_TRUE(Selection().PrepareTracker());
    EXPECT_EQ(Selection().tracker.GetHandleMask(), 0u) << "two objects: moved together, never resized";
}

TEST_F(SelectionTest, CtrlTurnsProportionalResizingOppositeWaysByKind)
{
    ShowAt100();
    auto* header = new CBTextHeaderSlab;
    ASSERT_TRUE(Layout().PlaceSlab(header, CRect(1080, 300, 11160, 900), 1));
    CBLayoutObject* box = Slab(CRect(1440, 1440, 2880, 2880), kindBox);
    CBLayoutObject* text = Slab(CRect(3000, 1440, 5000, 2880), kindText);
    CBLayoutObject* line = Layout().CreateLine(CPoint(1440, 4000), CPoint(5000, 4000), 1);
    CBLayoutObject* picture = Layout().CreateBMPSlab(picture_test::Gradient(64, 48), "/pictures/a.bmp", 1, 9000, 9000);
    ASSERT_NE(picture, nullptr);
    // The two columns are the expected state without and with Ctrl. Ctrl switches proportional
    // sizing on for boxes and text boxes and off for pictures and headers. A line stays free and a
    // pair stays proportional whatever the key does.
    struct Case {
        const char* what;
        std::vector<CBLayoutObject*> objects;
        BOOL plain, withCtrl;
    } cases[] = {
        {"box", {box}, FALSE, TRUE},
        {"text box", {text}, FALSE, TRUE},
        {"picture", {picture}, TRUE, FALSE},
        {"header", {header}, TRUE, FALSE},
        {"line", {line}, FALSE, FALSE},
        {"two objects", {box, text}, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        Selection().Clear();
        for (CBLayoutObject* o : c.objects) Selection().AddObject(o->GetId());
        // The tracker is prepared again for each state of the key, because the flags passed to
        // PrepareTracker decide `proportional`.
        ASSERT_TRUE(Selection().PrepareTracker(TRUE, 0)) << c.what;
        EXPECT_EQ(Selection().tracker.proportional, c.plain) << c.what;
        ASSERT_TRUE(Selection().PrepareTracker(TRUE, MK_CONTROL)) << c.what;
        EXPECT_EQ(Selection().tracker.proportional, c.withCtrl) << c.what << " with Ctrl";
    }
}

TEST_F(SelectionTest, TheSelectionsClassGoesByTheCommonKindAndTheListsBySeveral)
{
    ShowAt100();
    CBLayoutObject* box = Slab(CRect(1440, 1440, 2880, 2880), kindBox);
    CBLayoutObject* text = Slab(CRect(3000, 1440, 5000, 2880), kindText);
    CBLayoutObject* line = Layout().CreateLine(CPoint(1440, 4000), CPoint(5000, 4000), 1);
    // The two classes agree for one object and part for mixed ones. The list answers 7 for both
    // pairs, while GetKindClass tells them apart: 3 for box with text box, 0 for line with box.
    // That 0 is also the answer for an empty selection, so it does not prove that nothing is
    // selected.
    struct Case {
        std::vector<CBLayoutObject*> objects;
        int kindClass, listClass;
    } cases[] = {
        {{}, 0, 0},
        {{line}, 1, 1},
        {{text}, 2, 2},
        {{box}, 3, 3},
        {{box, text}, 3, 7},
        {{line, box}, 0, 7},
    };
    for (const Case& c : cases) {
        Selection().Clear();
        for (CBLayoutObject* o : c.objects) Selection().AddObject(o->GetId());
        EXPECT_EQ(Selection().GetKindClass(), c.kindClass) << c.objects.size();
        EXPECT_EQ(Selection().list.GetSelectionClass(), c.listClass) << c.objects.size();
    }
    // Headers and footers have classes of their own, but a masthead counts as 2, the same as a
    // plain text box.
    EXPECT_EQ(KindClassOf(kindTextHeader), 5);
    EXPECT_EQ(KindClassOf(kindTextFooter), 6);
    EXPECT_EQ(KindClassOf(kindTextMasthead), 2);
    EXPECT_EQ(KindClassOf(kindBitmap), 4);
}

TEST_F(SelectionTest, TheOwnerIsTheNumberOfTheObjectsPageAndNoneOffEveryPage)
{
    CBLayoutObject* onTwo = Slab(CRect(1440, 1440, 2880, 2880), kindBox, 2);
    ASSERT_NE(onTwo, nullptr);
    EXPECT_EQ(CBSlabRef(onTwo, fDoc.get()).FindOwner(), 2);
    // Noted before the detach, since the object has to go back to this same page at the end.
    const DWORD page = onTwo->GetPageId();
    // The pointer owns the object while it is off the page, so `onTwo` stays valid for the next
    // check.
    std::unique_ptr<CBObject> off(Layout().DetachObject(onTwo->GetId(), page));
    EXPECT_EQ(CBSlabRef(onTwo, fDoc.get()).FindOwner(), 0);
    // release() gives the object back without deleting it; otherwise `off` would destroy it at the
    // end of the test.
    Layout().AttachObject(off.release(), page);
}

TEST_F(SelectionTest, ShiftClicksAddAndRemoveAndAClickBesideSelectsWhatLiesThere)
{
    ShowAt100();
    CBLayoutObject* a = Slab(CRect(1440, 1440, 2880, 2880), kindBox);
    CBLayoutObject* b = Slab(CRect(4320, 1440, 5760, 2880), kindBox);
    Paint();
    // Both points lie well inside their boxes, away from the edges where the handles are.
    const CPoint inA = Device(CPoint(2000, 2000)), inB = Device(CPoint(5000, 2000));
    realinput::ClickAt(inA.x, inA.y);
    Serve();
    EXPECT_EQ(Selection().Selected(), std::vector<DWORD>{a->GetId()});
    // Shift goes down and up in steps of its own, so that it is held for the whole click.
    Run({[] { realinput::KeyDown("Shift"); },
         [&] { realinput::ClickAt(inB.x, inB.y); },
         [] { realinput::KeyUp("Shift"); }});
    EXPECT_EQ(Selection().Selected(), (std::vector<DWORD>{a->GetId(), b->GetId()}));
    Run({[] { realinput::KeyDown("Shift"); },
         [&] { realinput::ClickAt(inA.x, inA.y); },
         [] { realinput::KeyUp("Shift"); }});
    EXPECT_EQ(Selection().Selected(), std::vector<DWORD>{b->GetId()}) << "Shift takes a selected object out";
    realinput::ClickAt(inA.x, inA.y);
    Serve();
    EXPECT_EQ(Selection().Selected(), std::vector<DWORD>{a->GetId()}) << "a click beside the tracker";
    EXPECT_EQ(a->GetRect(), CRect(1440, 1440, 2880, 2880)) << "clicks move nothing";
    // A press and release without motion must not leave an empty move in the undo list.
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(SelectionTest, AShiftClickOnTheFacingPageOnlyTurnsBackToTheSelectionsPage)
{
    Show(1200, 700, 1);
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    fView->GoToPage(2, 0);
    SetMode(1);
    ASSERT_NE(fView->GetRightPageId(), 0u);
    // Both boxes have the same rectangle on their own pages, so only the page can tell them apart.
    CBLayoutObject* a = Slab(CRect(2000, 2000, 4000, 4000), kindBox, fView->GetLeftPageNumber());
    CBLayoutObject* b = Slab(CRect(2000, 2000, 4000, 4000), kindBox, fView->GetRightPageNumber());
    Selection().Select(a->GetId());
    // The right side is made current first; the 0 expected below can then come only from the
    // click.
    fView->SetActiveSide(1);
    Paint();
    const CPoint inB = Device(CPoint(3000, 3000), fView->GetRightPageId());
    Run({[] { realinput::KeyDown("Shift"); },
         [&] { realinput::ClickAt(inB.x, inB.y); },
         [] { realinput::KeyUp("Shift"); }});
    EXPECT_EQ(Selection().Selected(), std::vector<DWORD>{a->GetId()}) << "nothing joins from another page";
    EXPECT_EQ(fView->GetActiveSide(), 0) << "the selection's page is current";
    EXPECT_EQ(b->GetRect(), CRect(2000, 2000, 4000, 4000));
}

TEST_F(SelectionTest, AMoveIsOneUndoStepThatUndoAndRedoPutBackExactly)
{
    ShowAt100();
    // 1447 and 1441 are no multiples of 15. A move that rounded the rectangle to pixels and back
    // would turn them into 1440 and fail the exact comparisons.
    CBLayoutObject* a = Slab(CRect(1447, 1441, 2887, 2881), kindBox);
    CBLayoutObject* b = Slab(CRect(4320, 1440, 5760, 2880), kindBox);
    Selection().Select(a->GetId());
    Selection().AddObject(b->GetId());
    Paint();
    const CPoint from = Device(CPoint(2000, 2000));
    Drag(from, CPoint(from.x + 40, from.y + 20));
    EXPECT_EQ(a->GetRect(), CRect(1447 + 600, 1441 + 300, 2887 + 600, 2881 + 300)) << "40 and 20 pixels";
    EXPECT_EQ(b->GetRect(), CRect(4320 + 600, 1440 + 300, 5760 + 600, 2880 + 300));
    // Each object has its own record, yet the single OnEditUndo below puts both back.
    EXPECT_EQ(UndoCount(), 2u) << "one record an object, one step";
    EXPECT_EQ(UndoText(), "&Undo Move");
    fDoc->OnEditUndo();
    EXPECT_EQ(a->GetRect(), CRect(1447, 1441, 2887, 2881));
    EXPECT_EQ(b->GetRect(), CRect(4320, 1440, 5760, 2880));
    EXPECT_EQ(UndoText(), "&Redo Move");
    // The same command now redoes, because the newest record has become a Redo.
    fDoc->OnEditUndo();
    EXPECT_EQ(a->GetRect(), CRect(1447 + 600, 1441 + 300, 2887 + 600, 2881 + 300));
}

TEST_F(SelectionTest, TenNudgesMoveTenPixelsAndNeverCreepAcross)
{
    ShowAt100();
    CBLayoutObject* box = Slab(CRect(1447, 1441, 2887, 2881), kindBox);
    Selection().Select(box->GetId());
    Serve();
    // Ten nudges of one pixel are 10 * 15 = 150 twips. The top edge at 1441 shows any rounding on
    // the axis that should not move.
    for (int i = 0; i < 10; ++i) Press("Right");
    EXPECT_EQ(box->GetRect(), CRect(1447 + 150, 1441, 2887 + 150, 2881)) << "the other axis keeps its twips";
    for (int i = 0; i < 10; ++i) Press("Up");
    EXPECT_EQ(box->GetRect(), CRect(1447 + 150, 1441 - 150, 2887 + 150, 2881 - 150));
    EXPECT_EQ(UndoText(), "&Undo Move");
    EXPECT_EQ(UndoCount(), 1u) << "each nudge is its own step";
    fDoc->OnEditUndo();
    // Only the twentieth nudge is taken back: nine of the ten upward ones remain, 9 * 15 = 135.
    EXPECT_EQ(box->GetRect(), CRect(1447 + 150, 1441 - 135, 2887 + 150, 2881 - 135));
}

TEST_F(SelectionTest, AResizeNeverGoesBelowTheLeastSizeAndUndoesInOneStep)
{
    ShowAt100();
    CBLayoutObject* box = Slab(CRect(1440, 1440, 4320, 4320), kindBox);
    Selection().Select(box->GetId());
    Paint();
    const CPoint corner = Device(CPoint(4320, 4320));
    // Three pixels outside the corner, to take hold of the resize handle; a press inside the box
    // would move it.
    const CPoint grab(corner.x + 3, corner.y + 3);
    // The box is 2880 twips wide, or 192 pixels, so a pull of 300 would turn it inside out without
    // the limit.
    Drag(grab, CPoint(grab.x - 300, grab.y - 300));
    const CRect r = box->GetRect();
    EXPECT_EQ(r.TopLeft(), CPoint(1440, 1440));
    EXPECT_GE(r.Width(), 490);
    EXPECT_GE(r.Height(), 490);
    // The mouse works in whole pixels, so the result may exceed the least size of 490 by up to one
    // pixel, 15 twips.
    EXPECT_LE(r.Width(), 490 + 15);
    EXPECT_LE(r.Height(), 490 + 15);
    EXPECT_EQ(UndoText(), "&Undo Resize");
    fDoc->OnEditUndo();
    EXPECT_EQ(box->GetRect(), CRect(1440, 1440, 4320, 4320));
    EXPECT_EQ(UndoText(), "&Redo Resize");
}

TEST_F(SelectionTest, ABoxKeepsToTheLiveAreaAndATextBoxToThePage)
{
    ShowAt100();
    CBLayoutObject* box = Slab(CRect(1440, 1440, 2880, 2880), kindBox);
    CBLayoutObject* text = Slab(CRect(1440, 4320, 2880, 5760), kindText);
    for (CBLayoutObject* o : {box, text}) {
        Selection().Select(o->GetId());
        Paint();
        const CPoint from = Device(o->GetRect().CenterPoint());
        // 300 pixels are 4500 twips, which would put both objects wholly off the page: the left
        // edge would go from 1440 to -3060.
        Drag(from, CPoint(from.x - 300, from.y));
    }
    const LONG liveLeft = Layout().FindPageByNumberPtr(1)->GetMarginRect().left;
    // Without a margin the live area and the page would start at the same line and the two limits
    // could not be told apart.
    ASSERT_GT(liveLeft, 0);
    EXPECT_EQ(box->GetRect().right, liveLeft) << "a box stays in touch with the live area";
    EXPECT_EQ(text->GetRect().left, 0) << "a text box stays on the page";
}

TEST_F(SelectionTest, AGroupDraggedToTheFacingPageLandsThere)
{
    Show(1200, 700, 1);
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    fView->GoToPage(2, 0);
    SetMode(1);
    ASSERT_NE(fView->GetRightPageId(), 0u);
    const DWORD left = fView->GetLeftPageId(), right = fView->GetRightPageId();
    const int leftNumber = fView->GetLeftPageNumber();
    CBLayoutObject* a = Slab(CRect(2000, 2000, 4000, 4000), kindBox, leftNumber);
    CBLayoutObject* b = Slab(CRect(5000, 2000, 7000, 4000), kindBox, leftNumber);
    Selection().Select(a->GetId());
    Selection().AddObject(b->GetId());
    Paint();
    // Grabbed and dropped at the same page coordinates, so the group should land where it was,
    // only on the other page.
    const CPoint from = Device(CPoint(3000, 3000), left);
    const CPoint to = Device(CPoint(3000, 3000), right);
    Drag(from, to);
    EXPECT_EQ(a->GetPageId(), right);
    EXPECT_EQ(b->GetPageId(), right);
    // The drop is rounded to pixels, hence the tolerance of 60 twips. Size and distance within the
    // group must stay exact.
    EXPECT_NEAR(a->GetRect().left, 2000, 60);
    EXPECT_EQ(a->GetRect().Width(), 2000);
    EXPECT_EQ(b->GetRect().left - a->GetRect().left, 3000) << "the group keeps its shape";
    EXPECT_EQ(CBSlabRef(a, fDoc.get()).FindOwner(), leftNumber + 1);
    fDoc->OnEditUndo();
    EXPECT_EQ(a->GetPageId(), left);
    EXPECT_EQ(a->GetRect(), CRect(2000, 2000, 4000, 4000));
    EXPECT_EQ(b->GetRect(), CRect(5000, 2000, 7000, 4000));
}

TEST_F(SelectionTest, TabAndCtrlTabStepThroughTheStackingOrderWithWrap)
{
    ShowAt100();
    // The page already holds its body text box at the bottom.
    CBIdArray ids;
    Layout().FindPageByNumberPtr(1)->GetChildIds(ids);
    // The expected orders below rely on this: with a single box there at the start, the stack from
    // bottom to top is body, a, b.
    ASSERT_EQ(ids.GetSize(), 1);
    const DWORD body = ids[0];
    const DWORD a = Slab(CRect(1440, 1440, 2880, 2880), kindBox)->GetId();
    const DWORD b = Slab(CRect(4320, 1440, 5760, 2880), kindBox)->GetId();
    Serve();
    Press("Tab");
    EXPECT_EQ(Selection().Selected(), std::vector<DWORD>{b}) << "the topmost from nothing";
    // Starting from b, Tab goes down to a and body and then wraps to b. Ctrl+Tab below runs the
    // other way and wraps first, from b to body.
    for (DWORD expected : {a, body, b}) {
        Press("Tab");
        EXPECT_EQ(Selection().Selected(), std::vector<DWORD>{expected}) << "down, then round to the top";
    }
    for (DWORD expected : {body, a, b}) {
        Press("Ctrl+Tab");
        EXPECT_EQ(Selection().Selected(), std::vector<DWORD>{expected}) << "up, then round to the bottom";
    }
    realinput::Key("Shift+Tab");
    Serve();
    EXPECT_EQ(Selection().Selected(), std::vector<DWORD>{b}) << "with Shift the selection takes no keys";
}

TEST_F(SelectionTest, ADoubleClickOnATextBoxTypesThereAndEnterOpensTheOneObject)
{
    ShowAt100();
    CBTextSlab* box = TextBox(1, CRect(1440, 1440, 5760, 4320), true);
    Paint();
    const CPoint in = Device(CPoint(2000, 2000));
    realinput::DoubleClickAt(in.x, in.y);
    Serve();
    EXPECT_EQ(fView->GetMouseTool(), &fView->textTool);
    EXPECT_EQ(fView->textTool.GetSlab(), box);
    // Back to the select tool, so that the second half shows Enter alone opening the box.
    fView->SetMouseTool(&fView->selectionTool);
    Selection().Select(box->GetId());
    Serve();
    Press("Return");
    EXPECT_EQ(fView->GetMouseTool(), &fView->textTool) << "Enter with one text box";
}

TEST_F(SelectionTest, ALinkFlagTurnsToTheLinkedBoxsPageAndSelectsItAlone)
{
    CBTextSlab* a = TextBox(1, CRect(1440, 1440, 7200, 6000), true);
    CBTextSlab* far = TextBox(3, CRect(1440, 1440, 7200, 6000), false);
    ASSERT_TRUE(Layout().LinkTextSlabs(a, far));
    ShowAt100();
    Selection().Select(a->GetId());
    Paint();
    ASSERT_FALSE(Selection().linkMarkers.empty());
    // The rectangle is already in device pixels, as the view drew it, so it is clicked without a
    // conversion through Device.
    const CRect flag = Selection().linkMarkers.front().nextFlagRect;
    ASSERT_FALSE(flag.IsRectEmpty());
    realinput::ClickAt(flag.CenterPoint().x, flag.CenterPoint().y);
    Serve();
    EXPECT_EQ(fView->GetLeftPageNumber(), 3);
    EXPECT_EQ(Selection().Selected(), std::vector<DWORD>{far->GetId()});
    EXPECT_EQ(far->GetRect(), CRect(1440, 1440, 7200, 6000)) << "the press moves nothing";
}

TEST_F(SelectionTest, AHeadersOverflowMarkerExplainsAndNeverLinks)
{
    // Three paragraphs do not fit into a height of 300 twips, which is what brings up the marker.
    CBTextSlab* header = StoryBox(kindTextHeader, 1, CRect(1440, 200, 4320, 500), 3);
    ASSERT_NE(header, nullptr);
    ShowAt100();
    CPoint at;
    ASSERT_TRUE(OverflowMarkerOf(header->GetId(), at));
    const int pages = Layout().GetPageCount();
    DialogScript script;
    // The answer is prepared before the click, because the message opens while the click is being
    // handled.
    script.ExpectMessage("Mastheads, Headers, and Footers cannot be connected to another text box.").Answer(IDOK);
    realinput::ClickAt(at.x, at.y);
    Serve();
    EXPECT_EQ(Layout().GetPageCount(), pages);
    EXPECT_EQ(Chain(header), std::vector<DWORD>{header->GetId()});
}

TEST_F(SelectionTest, YesToTheOverflowQuestionAddsAPageAndFlowsTheStoryIntoItsBox)
{
    CBTextSlab* box = StoryBox(kindText, 1, CRect(1440, 1440, 4320, 1900), 3);
    ASSERT_NE(box, nullptr);
    ShowAt100();
    CPoint at;
    ASSERT_TRUE(OverflowMarkerOf(box->GetId(), at));
    const int pages = Layout().GetPageCount();
    {
        // The block ends the first script before the second one starts, so each set of answers
        // belongs to one click.
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#153"}).Do([](const ModalQuestion& q) {
            SendMessage(static_cast<HWND>(q.window), WM_COMMAND, IDOK, 0);  // No, as it opens
            return ModalAnswer{.result = IDOK};
        });
        realinput::ClickAt(at.x, at.y);
        Serve();
    }
    EXPECT_EQ(Layout().GetPageCount(), pages) << "No changes nothing";
    DialogScript script;
    script.Expect({.kind = "dialog", .name = "#153"}).Do([](const ModalQuestion& q) {
        HWND dialog = static_cast<HWND>(q.window);
        SendDlgItemMessage(dialog, 1183, BM_CLICK, 0, 0);  // Yes
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        return ModalAnswer{.result = IDOK};
    });
    script.Expect({.kind = "dialog", .name = "#237"}).Do([](const ModalQuestion& q) {
        SendMessage(static_cast<HWND>(q.window), WM_COMMAND, IDOK, 0);  // Add Page: one page like page 1
        return ModalAnswer{};
    });
    // The same point serves again, since answering No left the box and its marker in place.
    realinput::ClickAt(at.x, at.y);
    Serve();
    ASSERT_EQ(Layout().GetPageCount(), pages + 1);
    EXPECT_EQ(fView->GetLeftPageNumber(), 2) << "the new page follows the current one and is shown";
    const auto chain = Chain(box);
    ASSERT_EQ(chain.size(), 2u);
    // The chain holds object ids, so the new box is looked up first, then its page id, then that
    // page's number.
    EXPECT_EQ(Layout().GetPageNumberById(dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(chain[1]))->GetPageId()),
              2);
    EXPECT_EQ(Selection().Selected(), std::vector<DWORD>{chain[1]}) << "the new page's box";
}

}  // namespace
