// Delete, Duplicate and the order commands on the selected objects: each one
// undo step the Edit menu names, Undo and Redo both running the records head
// first, the stacking places a deletion restores, the question before a
// story's only box goes, the copy's offset and limits, and when the order
// commands may be chosen.

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/app/LayoutActions.h"
#include "pagora/app/ObjectActions.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/RealInput.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

namespace {

using app_testing::ObjectViewTest;

// The ten tint ids are consecutive, from 32901 for 100 to 32910 for 10, and the tint test loops
// over that range.
constexpr UINT ID_DELETE = 32779, ID_DUPLICATE = 32780, ID_TINT_100 = 32901, ID_TINT_50 = 32906, ID_TINT_10 = 32910,
               ID_FLIP_HORIZONTAL = 32849, ID_FLIP_VERTICAL = 32850, ID_FLIP_BOTH = 32851, ID_ALIGN = 32911;

class ObjectCommandsTest : public ObjectViewTest {
protected:
    // Makes a rectangle 2880 twips square, shifted right by the offset, and gives its id, or 0
    // when the layout creates none. Later calls stack above earlier ones, which the order tests
    // rely on.
    DWORD Rect(int offset)
    {
        CBObject* box = Layout().CreateSlab(CRect(1440 + offset, 1440, 4320 + offset, 4320), 1, kindRect);
        return box ? box->GetId() : 0;
    }
};

TEST_F(ObjectCommandsTest, DeletingThreeObjectsIsOneStepThatPutsThemBackInTheirPlacesEachWay)
{
    // Created from the bottom up, so d covers the other three and each deleted object has
    // something above it to rise past.
    const DWORD a = Rect(0), b = Rect(100), c = Rect(200), d = Rect(300);
    const std::vector<DWORD> before = Stack();
    Select({a, b, c});
    ASSERT_TRUE(Enabled(ID_DELETE));
    Command(ID_DELETE);
    EXPECT_EQ(Stack(), std::vector<DWORD>{d});
    EXPECT_TRUE(fView->selectionTool.Selected().empty());
    // Each object rose to the top before it went (d lay above all three).
    EXPECT_EQ(Records(),
              (std::vector<std::string>{"CBGroupMarkAction",
                                        "CBDeleteAction",
                                        "CBBringToFrontAction",
                                        "CBDeleteAction",
                                        "CBBringToFrontAction",
                                        "CBDeleteAction",
                                        "CBBringToFrontAction"}));
    // Seven records, one mark and three pairs, still make one menu item. The newest record is at
    // the head, so undoing from there first puts an object back on top and then returns it to its
    // old place.
    EXPECT_EQ(UndoItem(), "&Undo Delete\tCtrl+Z");

    // The same call switches between Undo and Redo. The second round shows that a Redo leaves the
    // records fit for another Undo, in the right order.
    for (int round = 0; round < 2; ++round) {
        fDoc->OnEditUndo();
        EXPECT_EQ(Stack(), before) << "round " << round << ": all three back at their places";
        EXPECT_EQ(UndoItem(), "&Redo Delete\tCtrl+Z");
        fDoc->OnEditUndo();
        EXPECT_EQ(Stack(), std::vector<DWORD>{d}) << "round " << round << ": Redo takes them away again";
        EXPECT_EQ(UndoItem(), "&Undo Delete\tCtrl+Z");
    }
    // The loop ends with the three deleted, so this call brings them back; d then has objects
    // below it and can be sent to the back.
    fDoc->OnEditUndo();
    Select({d});
    Command(ID_ORDER_SEND_TO_BACK);
    EXPECT_EQ(Records(), std::vector<std::string>{"CBSendToBackAction"}) << "the next command clears the list";
}

TEST_F(ObjectCommandsTest, TheDeleteKeyDeletesTheSelectionAsThePersonPressesIt)
{
    realinput::Session session;
    // The key goes through real input, so the window has to be on the screen before anything is
    // pressed.
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    const DWORD a = Rect(0), b = Rect(2000);
    Select({b});
    fView->SetFocus();
    realinput::Key("Delete");
    // Lets the program handle the key before the stack is read.
    wintest::PumpMessages();
    EXPECT_EQ(Stack(), std::vector<DWORD>{a});
    EXPECT_EQ(UndoItem(), "&Undo Delete\tCtrl+Z");
    EXPECT_FALSE(Enabled(ID_DELETE)) << "nothing selected";
}

TEST_F(ObjectCommandsTest, AStorysOnlyBoxAsksFirstAndItsTextComesBackWithUndo)
{
    CBTextSlab* box = TextBox(1, CRect(1440, 5000, 6000, 9000), true);
    ASSERT_TRUE(box && box->HasText());
    const DWORD id = box->GetId(), other = Rect(0);
    // The second object shows that the answer concerns the story's box alone: the rest of the
    // selection is deleted even after Cancel.
    Select({id, other});
    {
        DialogScript script;
        script.ExpectMessage("Your story will be deleted.").Answer(IDCANCEL);
        Command(ID_DELETE);
    }
    EXPECT_EQ(Stack(), std::vector<DWORD>{id}) << "Cancel keeps the box; the other object goes";
    for (const std::string& name : Records()) EXPECT_NE(name, "CBDeleteTextBoxAction") << "nothing recorded for it";

    // A second try with the box alone. It is now the only object on the page, so no order record
    // joins the deletion.
    Select({id});
    {
        DialogScript script;
        script.ExpectMessage("Your story will be deleted.").Answer(IDOK);
        Command(ID_DELETE);
    }
    EXPECT_EQ(Layout().FindObjectById(id), nullptr);
    EXPECT_EQ(Records(), (std::vector<std::string>{"CBGroupMarkAction", "CBDeleteTextBoxAction"}));
    fDoc->OnEditUndo();
    // Looked up by id again, so nothing here depends on the earlier pointer having outlived the
    // deletion.
    auto* back = dynamic_cast<CBTextSlab*>(Layout().FindObjectById(id));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Chain(back), std::vector<DWORD>{id}) << "in its story again";
    EXPECT_TRUE(back->HasText());
}

TEST_F(ObjectCommandsTest, ABoxOfAChainGoesBackBetweenItsNeighboursWithoutAQuestion)
{
    CBTextSlab* first = TextBox(1, CRect(1440, 1440, 5000, 3000), true);
    auto* second = dynamic_cast<CBTextSlab*>(Layout().CreateSlab(CRect(1440, 4000, 5000, 6000), 1, kindText));
    auto* third = dynamic_cast<CBTextSlab*>(Layout().CreateSlab(CRect(1440, 7000, 5000, 9000), 1, kindText));
    ASSERT_TRUE(first && second && third);
    ASSERT_TRUE(Layout().LinkTextSlabs(first, second));
    ASSERT_TRUE(Layout().LinkTextSlabs(second, third));
    const std::vector<DWORD> chain = Chain(first);
    ASSERT_EQ(chain.size(), 3u);
    const DWORD rect = Rect(6000);
    // The middle box is the telling one: Undo must link it again on both sides, not just at an end
    // of the chain. The rectangle shows that an ordinary object shares the same step.
    Select({second->GetId(), rect});
    DialogScript script;  // no question: the story keeps other boxes
    Command(ID_DELETE);
    EXPECT_EQ(Chain(first), (std::vector<DWORD>{first->GetId(), third->GetId()}));
    fDoc->OnEditUndo();
    EXPECT_EQ(Chain(first), chain);
    EXPECT_NE(Layout().FindObjectById(rect), nullptr);
    // This second call is the Redo: the chain closes over the gap again and the rectangle goes
    // with it.
    fDoc->OnEditUndo();
    EXPECT_EQ(Chain(first), (std::vector<DWORD>{first->GetId(), third->GetId()}));
    EXPECT_EQ(Layout().FindObjectById(rect), nullptr);
}

TEST_F(ObjectCommandsTest, DuplicateLandsOffsetInsideItsAreaAndUndoTakesTheCopiesAway)
{
    const DWORD a = Rect(0);
    const CRect page = Page1().GetPageRect();
    // The box ends 100 twips short of the page's right and bottom edges, less than the 200 a copy
    // is shifted by, so its copy must be moved back.
    CBLayoutObject* edge =
        TextBox(1, CRect(page.right - 2000, page.bottom - 2000, page.right - 100, page.bottom - 100), false);
    ASSERT_TRUE(edge);
    ASSERT_EQ(edge->GetPlacementArea(), 1u) << "a text box stays on the page";
    Select({a, edge->GetId()});
    ASSERT_TRUE(Enabled(ID_DUPLICATE));
    Command(ID_DUPLICATE);
    // The copies come in the order of their sources: the first belongs to the rectangle, the
    // second to the text box.
    const std::vector<DWORD> copies = fView->selectionTool.Selected();
    ASSERT_EQ(copies.size(), 2u) << "the copies are selected";
    auto* copyA = dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(copies[0]));
    auto* copyEdge = dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(copies[1]));
    ASSERT_TRUE(copyA && copyEdge);
    EXPECT_EQ(copyA->GetRect(), CRect(1640, 1640, 4520, 4520));
    // Shifted by 200, the copy would stand 100 over both edges; the second offset is then -100
    // each way, leaving it flush with the corner, 100 from its source.
    CRect expected = edge->GetRect();
    expected.OffsetRect(200, 200);
    expected.OffsetRect(page.right - expected.right, page.bottom - expected.bottom);
    EXPECT_EQ(copyEdge->GetRect(), expected) << "moved back onto the page";
    EXPECT_EQ(Records(), (std::vector<std::string>{"CBGroupMarkAction", "CBDuplicateAction", "CBDuplicateAction"}));
    EXPECT_EQ(UndoItem(), "&Undo Duplicate\tCtrl+Z");

    fDoc->OnEditUndo();
    EXPECT_EQ(Layout().FindObjectById(copies[0]), nullptr);
    EXPECT_EQ(Layout().FindObjectById(copies[1]), nullptr);
    std::vector<DWORD> selected = fView->selectionTool.Selected();
    // Sorted, so the order in which Undo selects the sources does not matter. The expected list
    // counts on a, created first, having the smaller id.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<DWORD>{a, edge->GetId()})) << "the sources selected";
    // The head of the list is the group mark, so the first duplicate record is the one after it.
    auto* action = dynamic_cast<CBDuplicateAction*>(std::next(fDoc->GetUndoList().begin())->get());
    ASSERT_NE(action, nullptr);
    EXPECT_NE(action->Detached(), nullptr) << "the undone copy is the action's, freed with it";
    fDoc->OnEditUndo();
    // Redo brings the copy back under the id it had before, so records that name objects by id
    // still find it.
    EXPECT_NE(Layout().FindObjectById(copies[0]), nullptr);
    EXPECT_EQ(Stack().size(), 4u);
    fDoc->OnEditUndo();
    EXPECT_EQ(Stack().size(), 2u);
}

TEST_F(ObjectCommandsTest, TheOrderCommandsNeedOneObjectThatCanMoveThatWay)
{
    const DWORD bottom = Rect(0), middle = Rect(100), top = Rect(200);
    // "up" is the expected state of Bring Forward and Bring to Front, "down" that of the two Send
    // commands. In the last case each object could move one way by itself, but two selected
    // objects disable all four.
    struct Case {
        std::initializer_list<DWORD> selected;
        bool up, down;
    } cases[] = {{{top}, false, true}, {{bottom}, true, false}, {{middle}, true, true}, {{top, bottom}, false, false}};
    for (const Case& c : cases) {
        Select(c.selected);
        EXPECT_EQ(Enabled(ID_ORDER_BRING_FORWARD), c.up);
        EXPECT_EQ(Enabled(ID_ORDER_BRING_TO_FRONT), c.up);
        EXPECT_EQ(Enabled(ID_ORDER_SEND_BACK), c.down);
        EXPECT_EQ(Enabled(ID_ORDER_SEND_TO_BACK), c.down);
    }
}

TEST_F(ObjectCommandsTest, AnActionWhoseObjectIsGoneAnswersFalseAndKeepsItsFlag)
{
    const DWORD a = Rect(0);
    Select({a});
    Command(ID_DUPLICATE);
    const DWORD copy = fView->selectionTool.Selected().front();
    // Steps over the group mark to the duplicate's own record. The list keeps ownership; this is
    // only a borrowed pointer.
    CBUndoAction* duplicate = std::next(fDoc->GetUndoList().begin())->get();
    // Takes the copy off the page behind the action's back and holds it until the test ends, so
    // the action's lookup finds nothing.
    std::unique_ptr<CBObject> gone(Page1().RemoveChild(copy));
    // Called directly, because the answer is what is tested. Had the flag turned over despite the
    // failure, the text below would read Redo.
    EXPECT_FALSE(duplicate->Toggle(fDoc.get()));
    EXPECT_EQ(duplicate->GetMenuText(), "&Undo Duplicate");
}

TEST_F(ObjectCommandsTest, TintIsOneStepPerPictureAndTheCommonTintIsTicked)
{
    CBBMPSlab* a = Picture(3000);
    CBBMPSlab* b = Picture(8000);
    const DWORD box = Rect(0);
    ASSERT_TRUE(a && b);
    Select({box});
    EXPECT_FALSE(Enabled(ID_TINT_50)) << "a rectangle has no tint";
    // The rectangle does not disable the command for the pictures; it is passed over, hence two
    // records for three objects.
    Select({a->GetId(), b->GetId(), box});
    ASSERT_TRUE(Enabled(ID_TINT_50));
    EXPECT_TRUE(Ticked(ID_TINT_100));
    Command(ID_TINT_50);
    EXPECT_EQ(a->GetTint(), 50);
    EXPECT_EQ(b->GetTint(), 50);
    EXPECT_EQ(Records(), (std::vector<std::string>{"CBTintAction", "CBTintAction"}));
    EXPECT_EQ(UndoItem(), "&Undo Tint\tCtrl+Z");
    EXPECT_TRUE(Ticked(ID_TINT_50));
    EXPECT_FALSE(Ticked(ID_TINT_100));

    // Gives b a tint of 10 while a stays at 50, so no tint is common to both and no item may be
    // ticked.
    Select({b->GetId()});
    Command(ID_TINT_10);
    Select({a->GetId(), b->GetId()});
    for (UINT id = ID_TINT_100; id <= ID_TINT_10; ++id) EXPECT_FALSE(Ticked(id)) << id << ": the tints differ";
    // Undo returns b to 50, the tint it had just before, not to the 100 it started with.
    fDoc->OnEditUndo();
    EXPECT_EQ(b->GetTint(), 50);
    fDoc->OnEditUndo();
    EXPECT_EQ(b->GetTint(), 10);
}

TEST_F(ObjectCommandsTest, TintThenDeleteThenUndoTwiceLeavesNoActionOnAGoneObject)
{
    CBBMPSlab* a = Picture(3000);
    const DWORD id = a->GetId();
    Select({id});
    Command(ID_TINT_50);
    Command(ID_DELETE);
    EXPECT_EQ(Records(), (std::vector<std::string>{"CBGroupMarkAction", "CBDeleteAction"}))
        << "the tint's record went with the new command (the picture was on top: no order record)";
    fDoc->OnEditUndo();
    ASSERT_NE(Layout().FindObjectById(id), nullptr);
    EXPECT_EQ(a->GetTint(), 50);
    // The second call redoes the deletion instead of reaching back to the tint, whose record is
    // gone. That is why the picture keeps its tint of 50 throughout.
    fDoc->OnEditUndo();
    EXPECT_EQ(Layout().FindObjectById(id), nullptr);
}

TEST_F(ObjectCommandsTest, AFlipUndoneIsTheSameFlipAndRedoFlipsAgain)
{
    CBBMPSlab* a = Picture(3000);
    Select({a->GetId(), Rect(0)});
    struct Case {
        UINT id;
        WORD mirrors;
    } cases[] = {{ID_FLIP_HORIZONTAL, kMirrorHorizontal},
                 {ID_FLIP_VERTICAL, kMirrorVertical},
                 {ID_FLIP_BOTH, kMirrorHorizontal | kMirrorVertical}};
    // Each round must start with no mirror flags set. Flip, Undo, Redo and a last flip are four
    // turns of the same flags, so they end at 0 and the next case starts afresh.
    for (const Case& c : cases) {
        ASSERT_TRUE(Enabled(c.id));
        Command(c.id);
        EXPECT_EQ(a->GetMirrorFlags(), c.mirrors) << c.id;
        EXPECT_EQ(Records(), std::vector<std::string>{"CBFlipAction"}) << "only the picture flips";
        EXPECT_EQ(UndoItem(), "&Undo Flip\tCtrl+Z");
        fDoc->OnEditUndo();
        EXPECT_EQ(a->GetMirrorFlags(), 0) << c.id << ": flipped back";
        fDoc->OnEditUndo();
        EXPECT_EQ(a->GetMirrorFlags(), c.mirrors) << c.id << ": Redo is the same flip";
        Command(c.id);
        EXPECT_EQ(a->GetMirrorFlags(), 0) << c.id << ": flip, undo, redo, flip: as it was";
    }
    Select({Rect(100)});
    EXPECT_FALSE(Enabled(ID_FLIP_HORIZONTAL)) << "a rectangle does not flip";
}

TEST_F(ObjectCommandsTest, AlignLinesTheObjectsUpAsOneStepAndCancelChangesNothing)
{
    // The tops are 2000, 1500 and 3000. Aligning moves a up by 500 and c up by 1500 to meet b,
    // which stays where it is.
    auto* a = dynamic_cast<CBLayoutObject*>(Layout().CreateSlab(CRect(1440, 2000, 3000, 3000), 1, kindRect));
    auto* b = dynamic_cast<CBLayoutObject*>(Layout().CreateSlab(CRect(4000, 1500, 5000, 2500), 1, kindBox));
    auto* c = dynamic_cast<CBLayoutObject*>(Layout().CreateSlab(CRect(6000, 3000, 7000, 5000), 1, kindRect));
    ASSERT_TRUE(a && b && c);
    const CRect before[] = {a->GetRect(), b->GetRect(), c->GetRect()};
    Select({a->GetId()});
    EXPECT_FALSE(Enabled(ID_ALIGN)) << "one object";
    Select({a->GetId(), b->GetId(), c->GetId()});
    ASSERT_TRUE(Enabled(ID_ALIGN));
    // Leaves a known step in the list, so that a record made by the cancelled dialog would change
    // the menu item checked below.
    Command(ID_DUPLICATE);
    // Duplicate left its copies selected, so the originals have to be selected again.
    Select({a->GetId(), b->GetId(), c->GetId()});
    {
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#285"}).Cancel();
        Command(ID_ALIGN);
    }
    EXPECT_EQ(a->GetRect(), before[0]);
    EXPECT_EQ(UndoItem(), "&Undo Duplicate\tCtrl+Z") << "Cancel records nothing";
    {
        realinput::Session session;
        // Both clicks are set up before the command, because the dialog keeps Command from
        // returning until it is closed.
        realinput::When("Align", [] { realinput::Click("Tops"); });
        realinput::When("Align", [] { realinput::Click("OK"); });
        Command(ID_ALIGN);
    }
    for (CBLayoutObject* o : {a, b, c}) EXPECT_EQ(o->GetTop(), 1500) << "tops aligned";
    EXPECT_EQ(Records(), std::vector<std::string>{"CBAlignAction"});
    EXPECT_EQ(UndoItem(), "&Undo Align\tCtrl+Z");
    fDoc->OnEditUndo();
    EXPECT_EQ(a->GetRect(), before[0]);
    EXPECT_EQ(b->GetRect(), before[1]) << "the one that did not move stays";
    EXPECT_EQ(c->GetRect(), before[2]);
    fDoc->OnEditUndo();
    for (CBLayoutObject* o : {a, b, c}) EXPECT_EQ(o->GetTop(), 1500) << "Redo aligns again";
}

TEST_F(ObjectCommandsTest, RotateTurnsEverySelectedObjectAsOneStepAndUndoRestoresTheExactRectangles)
{
    auto* a = dynamic_cast<CBLayoutObject*>(Layout().CreateSlab(CRect(1440, 1440, 4440, 2440), 1, kindRect));
    // The height of 2001 is odd, so a quarter turn about the centre cannot land on whole twips
    // everywhere. The first object, 3000 by 1000, turns evenly and is compared exactly.
    auto* b = dynamic_cast<CBLayoutObject*>(Layout().CreateSlab(CRect(5000, 1440, 6000, 3441), 1, kindBox));
    ASSERT_TRUE(a && b);
    const CRect before[] = {a->GetRect(), b->GetRect()};
    Select({a->GetId(), b->GetId()});
    ASSERT_TRUE(Enabled(ID_ROTATE_LEFT));
    Command(ID_ROTATE_LEFT);
    EXPECT_EQ(a->GetRect().Width(), before[0].Height()) << "turned";
    EXPECT_NEAR(b->GetRect().Width(), before[1].Height(), 1) << "turned about its centre (an odd side rounds)";
    EXPECT_EQ(Records(), (std::vector<std::string>{"QuarterTurnAction", "QuarterTurnAction"}));
    EXPECT_EQ(UndoItem(), "&Undo Rotate\tCtrl+Z");
    // Kept so that Redo is held to the very same rectangles, rounding included, where the check
    // after the first turn allowed b a difference of 1.
    const CRect after[] = {a->GetRect(), b->GetRect()};
    fDoc->OnEditUndo();
    // Undo has to match to the twip. A turn back that rounded once more could leave b shifted, and
    // repeated undoing would let it drift.
    EXPECT_EQ(a->GetRect(), before[0]);
    EXPECT_EQ(b->GetRect(), before[1]);
    fDoc->OnEditUndo();
    EXPECT_EQ(a->GetRect(), after[0]);
    EXPECT_EQ(b->GetRect(), after[1]);
}

}  // namespace
