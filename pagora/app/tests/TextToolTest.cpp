// The text tool worked with a person's mouse and keyboard (real Qt events):
// editing begun by a double-click, typing runs and their undo, the keys over
// three linked boxes, deleting, and the order and turn actions.

#include "pagora/app/tests/ViewFixture.h"

#include "pagora/app/LayoutActions.h"
#include "pagora/app/TextActions.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/text/Page.h"
#include "platform/base/Text.h"
#include "platform/testing/RealInput.h"

namespace {

using app_testing::ViewTest;

class TextToolTest : public ViewTest {
protected:
    void SetUp() override
    {
        // The input session begins after the base has set up the view and ends after the base has
        // taken it down, so it spans the view's whole life.
        ViewTest::SetUp();
        fSession = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        ViewTest::TearDown();
        fSession.reset();
    }
    void Serve()
    {
        // Qt's events are settled first, then the window messages waiting after them are pumped.
        // Tests call this after input and before they look at the story or the undo list.
        realinput::Settle();
        wintest::PumpMessages();
    }
    void ShowView()
    {
        Show(800, 600, 5);
        // Real input needs a window on the screen to land in, so the test waits until it is shown.
        ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    }
    // A double-click on a page point of the left page.
    void DoubleClick(CPoint onPage)
    {
        const CPoint at = Device(onPage);
        realinput::DoubleClickAt(at.x, at.y);
        Serve();
    }
    // The story's text, paragraphs joined by "\n", as UTF-8.
    static std::string StoryText(const CBStory* story)
    {
        std::u16string all;
        for (scContUnit* p = story ? story->GetStream() : nullptr; p; p = p->GetNext()) {
            std::u16string text;
            if (p->GetCharArray().ContentSize() > 0)
                p->GetCharArray().GetChars(text, 0, p->GetCharArray().ContentSize());
            // The second condition keeps empty leading paragraphs: an empty one followed by "b"
            // gives "\nb", though nothing has been collected when "b" is reached.
            if (!all.empty() || p != story->GetStream()) all += u"\n";
            all += text;
        }
        return Utf16ToUtf8(all);
    }
    std::string UndoText() const
    {
        // The front entry is the one the next OnEditUndo works on. Once undone it stays there and
        // its text turns from Undo to Redo.
        return fDoc->GetUndoList().empty() ? std::string() : fDoc->GetUndoList().front()->GetMenuText();
    }
    CBTextTool& Tool() { return fView->textTool; }
    std::unique_ptr<realinput::Session> fSession;
};

TEST_F(TextToolTest, ADoubleClickOnAnEmptyBoxGivesACaretAndTypedAbcIsOneUndoStep)
{
    ShowView();
    CBTextSlab* box = TextBox(1, CRect(1440, 1440, 7200, 4320), false);
    ASSERT_NE(box, nullptr);
    Paint();
    // The point lies inside the box, which spans 1440 to 7200 across and 1440 to 4320 down.
    DoubleClick(CPoint(2880, 2160));
    ASSERT_EQ(fView->GetMouseTool(), &Tool());
    ASSERT_EQ(Tool().GetSlab(), box);
    ASSERT_NE(Tool().GetStory(), nullptr);
    EXPECT_EQ(Tool().GetStyleIndex(), kBodyTextStyle) << "a box without a story gets one in the body style";
    EXPECT_TRUE(wintest::CaretShown());
    EXPECT_EQ(wintest::CaretSize().cx, 2);

    realinput::Type("abc");
    Serve();
    EXPECT_EQ(StoryText(Tool().GetStory()), "abc");
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(UndoText(), "&Undo Typing");
    fDoc->OnEditUndo();
    EXPECT_EQ(StoryText(Tool().GetStory()), "") << "all three go in one step";
    EXPECT_EQ(UndoText(), "&Redo Typing");
    // A second call does the typing again, since OnEditUndo switches the front entry back and
    // forth.
    fDoc->OnEditUndo();
    EXPECT_EQ(StoryText(Tool().GetStory()), "abc");
    EXPECT_EQ(UndoText(), "&Undo Typing");

    realinput::Type("x");
    // Moving the caret ends the typing run. The x gives "abcx", the caret steps back before it and
    // y begins a run of its own, so the undo below takes away y alone.
    realinput::Key("Left");
    realinput::Type("y");
    Serve();
    EXPECT_EQ(StoryText(Tool().GetStory()), "abcyx");
    EXPECT_EQ(UndoCount(), 1u) << "only the last run is kept";
    fDoc->OnEditUndo();
    EXPECT_EQ(StoryText(Tool().GetStory()), "abcx");
}

TEST_F(TextToolTest, TypingOverASelectedWordIsUndoneWithTheWordBack)
{
    ShowView();
    TextBox(1, CRect(1440, 1440, 7200, 4320), false);
    Paint();
    DoubleClick(CPoint(2880, 2160));
    realinput::Type("one two");
    // Three steps to the left from the end select "two", and the next character typed replaces it.
    // The replacement and the typed letter are one entry, so a single undo brings the word back.
    realinput::Key("Shift+Left Shift+Left Shift+Left");
    realinput::Type("č");
    Serve();
    EXPECT_EQ(StoryText(Tool().GetStory()), "one č");
    fDoc->OnEditUndo();
    EXPECT_EQ(StoryText(Tool().GetStory()), "one two");
    fDoc->OnEditUndo();
    EXPECT_EQ(StoryText(Tool().GetStory()), "one č");
}

// Ctrl+Backspace removes the word before the caret, and its undo puts back
// exactly that word (it used to remove one character and keep the word).
TEST_F(TextToolTest, CtrlBackspaceDeletesTheWordBeforeTheCaretUndoably)
{
    ShowView();
    TextBox(1, CRect(1440, 1440, 7200, 4320), false);
    Paint();
    DoubleClick(CPoint(2880, 2160));
    realinput::Type("hello world");
    realinput::Key("Ctrl+Backspace");
    Serve();
    // The space stays: of the 11 characters the last 5 go, leaving "hello " with the caret after
    // the space.
    EXPECT_EQ(StoryText(Tool().GetStory()), "hello ");
    EXPECT_EQ(UndoText(), "&Undo Delete");
    fDoc->OnEditUndo();
    EXPECT_EQ(StoryText(Tool().GetStory()), "hello world");
    fDoc->OnEditUndo();
    EXPECT_EQ(StoryText(Tool().GetStory()), "hello ");
}

TEST_F(TextToolTest, DeleteAtACaretRemovesOneCharacterAndBackspaceAtTheStartNothing)
{
    ShowView();
    TextBox(1, CRect(1440, 1440, 7200, 4320), false);
    Paint();
    DoubleClick(CPoint(2880, 2160));
    realinput::Type("abc");
    // Home puts the caret before the a, so Delete takes the character after the caret.
    realinput::Key("Home Delete");
    Serve();
    EXPECT_EQ(StoryText(Tool().GetStory()), "bc");
    EXPECT_EQ(UndoText(), "&Undo Delete");
    fDoc->OnEditUndo();
    EXPECT_EQ(StoryText(Tool().GetStory()), "abc");
    realinput::Key("Ctrl+Home Backspace");
    Serve();
    EXPECT_EQ(StoryText(Tool().GetStory()), "abc");
    // An undone step stays listed as a redo, as the typing test shows, so a count of 0 means that
    // the undone Delete has left the list as well.
    EXPECT_EQ(UndoCount(), 0u) << "nothing recorded";
}

// ---- the order and turn actions

class LayoutActionsTest : public ViewTest {
protected:
    CBPage& Page1() { return *Layout().FindPageByNumberPtr(1); }
    DWORD Box(int offset)
    {
        // The boxes are 2880 twips wide and shifted by a few hundred at most, so they overlap and
        // their order on the page matters. A box that could not be made gives id 0, which the
        // tests check for.
        CBObject* box = Layout().CreateSlab(CRect(1440 + offset, 1440, 4320 + offset, 4320), 1, kindRect);
        return box ? box->GetId() : 0;
    }
    int PlaceOf(DWORD id)
    {
        // The place is the index among the page's children, where a higher index is nearer the
        // front; -1 means the page does not hold the id.
        CBIdArray ids;
        Page1().GetChildIds(ids);
        for (int i = 0; i < ids.GetSize(); ++i)
            if (ids[i] == id) return i;
        return -1;
    }
};

TEST_F(LayoutActionsTest, BringToFrontUndoesByItsStepsAndRedoesToTheTop)
{
    const DWORD a = Box(0), b = Box(100), c = Box(200);
    ASSERT_TRUE(a && b && c);
    const int bottom = PlaceOf(a);
    ASSERT_EQ(Page1().BringToFront(a), 2);
    // The action records a move already made, so its first Toggle undoes it. The 2 is the number
    // of places the box rose, past b and c.
    CBBringToFrontAction action(a, Page1().GetId(), 2);
    EXPECT_EQ(action.GetMenuText(), "&Undo Bring To Front");
    ASSERT_TRUE(action.Toggle(fDoc.get()));
    EXPECT_EQ(PlaceOf(a), bottom) << "down the two places it rose";
    EXPECT_EQ(action.GetMenuText(), "&Redo Bring to Front");
    // With a fourth box on top, a redo by two places would give b, c, a, d and leave a below d.
    // The check below therefore tells a move to the top from a move by steps.
    const DWORD d = Box(300);
    ASSERT_TRUE(action.Toggle(fDoc.get()));
    EXPECT_GT(PlaceOf(a), PlaceOf(d)) << "to the top, above what was added since";
}

TEST_F(LayoutActionsTest, SendBackTogglesItsMenuTextAndATurnOfAGoneObjectAnswersFalse)
{
    const DWORD a = Box(0), b = Box(100);
    // This puts b below a; the Toggle further down has to bring it above a again.
    ASSERT_TRUE(Page1().SendBack(b, TRUE));
    CBSendBackAction back(b, Page1().GetId());
    EXPECT_EQ(back.GetMenuText(), "&Undo Send Back");
    ASSERT_TRUE(back.Toggle(fDoc.get()));
    EXPECT_EQ(back.GetMenuText(), "&Redo Send Back");
    EXPECT_GT(PlaceOf(b), PlaceOf(a));

    auto* object = dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(a));
    // The rectangle is copied before the turn, because the action needs the one before and the one
    // after.
    const CRect before = object->GetRect();
    ASSERT_TRUE(object->RotateLeft());
    QuarterTurnAction turn(a, before, object->GetRect(), 0);
    // The removed object now belongs to this pointer and lives to the end of the test, but the
    // page no longer holds it. The action knows it by id alone, so its Toggle finds nothing to
    // turn.
    std::unique_ptr<CBObject> gone(Page1().RemoveChild(a));
    ASSERT_TRUE(gone);
    EXPECT_FALSE(turn.Toggle(fDoc.get()));
    EXPECT_EQ(turn.GetMenuText(), "&Undo Rotate") << "a failed undo leaves the action as it was";
}

}  // namespace
