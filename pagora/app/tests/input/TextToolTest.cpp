// The text tool worked with a person's mouse and keyboard (real Qt events):
// editing begun by a double-click, typing runs and their undo, the keys over
// three linked boxes, deleting, Duplicate of a typed box, the linked column
// beside the edited one drawn only once, and the order and turn actions.

#include "pagora/app/tests/ViewFixture.h"

#include "pagora/app/LayoutActions.h"
#include "pagora/app/TextActions.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/text/Page.h"
#include "platform/base/Text.h"

#include <climits>
#include "platform/testing/DialogScript.h"
#include "platform/testing/RealInput.h"

namespace {

using app_testing::ViewTest;

// Shared ground for the text tool tests. A test puts boxes on page 1, shows or paints the view,
// sends input, calls Serve and then reads the story text, the selection or the undo list. The
// fixture adds a real input session to the view that ViewTest provides.
class TextToolTest : public ViewTest {
protected:
    void SetUp() override
    {
        // The view side is set up before the input session starts, and TearDown takes the two down
        // in the same order, so the session is still there while ViewTest::TearDown runs.
        ViewTest::SetUp();
        fSession = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        ViewTest::TearDown();
        fSession.reset();
    }
    // Call this after sending input and before checking its effect. It first lets the injected
    // events settle and then pumps the messages they caused, so that the view has handled them
    // when the test reads its state.
    void Serve()
    {
        realinput::Settle();
        wintest::PumpMessages();
    }
    void ShowView()
    {
        // Only the boxes a test makes: the new document's column boxes go.
        CBPage* page = Layout().FindPageByNumberPtr(1);
        // The ids are gathered before the first removal, so taking children off the page does not
        // disturb the loop. RemoveChild hands back the object it took off, and the delete here
        // disposes of it.
        CBIdArray ids;
        page->GetChildIds(ids);
        for (int i = 0; i < ids.GetSize(); ++i) delete page->RemoveChild(ids[i]);
        Show(800, 600, 5);
        ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    }
    // A double-click on a page point of the left page.
    void DoubleClick(CPoint onPage)
    {
        // Tests give places in page units. Device turns them into the pixel coordinates that the
        // input calls take, so the same point keeps hitting the same box.
        const CPoint at = Device(onPage);
        realinput::DoubleClickAt(at.x, at.y);
        Serve();
    }
    // The story's text, paragraphs joined by "\n", as UTF-8.
    static std::string StoryText(const CBStory* story)
    {
        // A null story gives an empty string, the same as a story with one empty paragraph.
        std::u16string all;
        for (scContUnit* p = story ? story->GetStream() : nullptr; p; p = p->GetNext()) {
            std::u16string text;
            if (p->GetCharArray().ContentSize() > 0)
                p->GetCharArray().GetChars(text, 0, p->GetCharArray().ContentSize());
            // The second half of the condition matters when the first paragraph is empty: all is
            // still empty at the second paragraph, yet a break is due. Paragraphs "" and "a" thus
            // give "\na", while the first paragraph itself gets no break before it.
            if (!all.empty() || p != story->GetStream()) all += u"\n";
            all += text;
        }
        return Utf16ToUtf8(all);
    }
    // The front action's menu text tells which way it will go next: "&Undo ..." while it is done,
    // "&Redo ..." once it is undone. An empty list gives an empty string, so a comparison fails
    // plainly instead of reading front() of nothing.
    std::string UndoText() const
    {
        return fDoc->GetUndoList().empty() ? std::string() : fDoc->GetUndoList().front()->GetMenuText();
    }
    CBTextTool& Tool() { return fView->textTool; }
    // A box whose story holds `paragraphs` paragraphs in the body style.
    CBTextSlab* BoxWithText(const CRect& rect, int paragraphs)
    {
        auto* box = TextBox(1, rect, false);
        // The box needs its story's id before the text goes in. After that the order is: stream
        // into the box's column, box into the story's frames, stream adopted by the story, and at
        // last composition.
        CBStory* story = Layout().CreateStory();
        box->SetStory(story->GetId());
        std::vector<std::u16string> texts;
        for (int n = 1; n <= paragraphs; ++n) texts.push_back(app_testing::Paragraph(n));
        SCColumnAddStream(
            box->GetFrameColumn(), ct_testing::MakeStory(Layout().GetStyleSpec(kBodyTextStyle), texts), nullptr);
        // The story is new, so the box becomes its first frame. AdoptColumnStream then makes the
        // stream already in the box's column the story's own, which is what StoryText later walks.
        story->InsertFrameAfter(0, box->GetId());
        story->AdoptColumnStream(*box);
        // Composing at the end gives the box its lines before a test paints it, links it or puts a
        // caret in it.
        SCColumnRecompose(box->GetFrameColumn(), nullptr);
        return box;
    }
    // Three boxes down the page, linked, the first holding the paragraphs.
    std::vector<CBTextSlab*> ThreeLinkedBoxes(int paragraphs, LONG height = 1440)
    {
        std::vector<CBTextSlab*> boxes{BoxWithText(CRect(1440, 1440, 7200, 1440 + height), paragraphs)};
        for (int i = 1; i < 3; ++i) {
            // Boxes lie one below the other with a gap of 360. At the default height of 1440 the
            // tops are 1440, 3240 and 5040.
            const LONG top = 1440 + i * (height + 360);
            boxes.push_back(TextBox(1, CRect(1440, top, 7200, top + height), false));
            // The links go from the first box to the second and then to the third, so the text
            // runs down the page. EXPECT is used because ASSERT cannot stand in a function that
            // returns a value.
            EXPECT_TRUE(Layout().LinkTextSlabs(boxes[size_t(i - 1)], boxes[size_t(i)]));
        }
        return boxes;
    }
    // An empty box on the shown view, double-clicked in to edit it.
    CBTextSlab* DoubleClickedEmptyBox()
    {
        ShowView();
        CBTextSlab* box = TextBox(1, CRect(1440, 1440, 7200, 4320), false);
        // The caller must check for null before using the box.
        if (!box) return nullptr;
        Paint();
        // The point lies well inside the box, which spans 1440 to 7200 across and 1440 to 4320
        // down.
        DoubleClick(CPoint(2880, 2160));
        return box;
    }
    // Begins editing without a mouse click. The caret stands at the start of the text afterwards,
    // and tests count on that: three presses of Right put it at offset 3, and a typed character
    // goes in front of the first paragraph.
    void Edit(CBTextSlab* box)
    {
        fView->SetMouseTool(&Tool());
        ASSERT_TRUE(Tool().ActivateAt(box, 0, 0));
        Serve();
    }
    // Made in SetUp after the view and released in TearDown after it.
    std::unique_ptr<realinput::Session> fSession;
};

TEST_F(TextToolTest, ADoubleClickOnAnEmptyBoxGivesACaretAndTypedAbcIsOneUndoStep)
{
    CBTextSlab* box = DoubleClickedEmptyBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(fView->GetMouseTool(), &Tool());
    ASSERT_EQ(Tool().GetSlab(), box);
    ASSERT_NE(Tool().GetStory(), nullptr);
    EXPECT_EQ(Tool().GetStyleIndex(), kBodyTextStyle) << "a box without a story gets one in the body style";
    EXPECT_TRUE(wintest::CaretShown());
    EXPECT_EQ(wintest::CaretSize().cx, 2);

    realinput::Type("abc");
    Serve();
    EXPECT_EQ(StoryText(Tool().GetStory()), "abc");
    // Three keystrokes in a row make one run and therefore one action.
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(UndoText(), "&Undo Typing");
    fDoc->OnEditUndo();
    EXPECT_EQ(StoryText(Tool().GetStory()), "") << "all three go in one step";
    EXPECT_EQ(UndoText(), "&Redo Typing");
    // A second OnEditUndo redoes what the first undid: the same action is toggled back and forth,
    // and its menu text changes with it.
    fDoc->OnEditUndo();
    EXPECT_EQ(StoryText(Tool().GetStory()), "abc");
    EXPECT_EQ(UndoText(), "&Undo Typing");

    realinput::Type("x");
    // Moving the caret ends the typing run. The text goes from "abcx" to "abcyx", with y as a run
    // of its own that replaces the record of x, so the undo below takes y away and leaves x.
    realinput::Key("Left");
    realinput::Type("y");
    Serve();
    EXPECT_EQ(StoryText(Tool().GetStory()), "abcyx");
    EXPECT_EQ(UndoCount(), 1u) << "only the last run is kept";
    fDoc->OnEditUndo();
    EXPECT_EQ(StoryText(Tool().GetStory()), "abcx");
}

TEST_F(TextToolTest, AnEmptyBoxGetsAStoryInTheStyleOfItsKind)
{
    ShowView();
    struct Case {
        DWORD kind;
        int style;
    };
    for (const Case& c :
         {Case{kindText, 6}, Case{kindTextHeader, 7}, Case{kindTextFooter, 7}, Case{kindTextMasthead, 1}}) {
        SCOPED_TRACE(c.kind);
        // With no message announced in the script, the cases run on the understanding that giving
        // a box its story asks the user nothing.
        DialogScript script;  // no message
        auto* box = dynamic_cast<CBTextSlab*>(Layout().CreateSlab(CRect(1440, 5000, 10000, 10000), 1, c.kind));
        ASSERT_NE(box, nullptr);
        Edit(box);
        EXPECT_EQ(Tool().GetStyleIndex(), c.style);
        // The text tool has to let go of the box before the box is deleted, since it keeps the box
        // it is editing. Changing to the select tool ends the editing.
        fView->SetMouseTool(&fView->selectionTool);
        delete Layout().FindPageByNumberPtr(1)->RemoveChild(box->GetId());
    }
}

TEST_F(TextToolTest, LeavingAHeaderCopiesItsTextIntoEveryHeader)
{
    ShowView();
    Layout().m_headerRect = CRect(1080, 360, 11160, 1000);
    Layout().AddHeaders(1, FALSE);
    // Finds the first child of the page that is a text box of the header kind, or null if the page
    // has none.
    auto headerOf = [&](int page) -> CBTextSlab* {
        CBIdArray ids;
        Layout().FindPageByNumberPtr(page)->GetChildIds(ids);
        for (int i = 0; i < ids.GetSize(); ++i)
            if (auto* slab = dynamic_cast<CBTextSlab*>(Layout().FindObjectById(ids[i])))
                if (slab->GetKind() == kindTextHeader) return slab;
        return nullptr;
    };
    CBTextSlab* first = headerOf(1);
    CBTextSlab* third = headerOf(3);
    ASSERT_TRUE(first && third);
    Edit(first);
    realinput::Type("Novine");
    Serve();
    // The copying happens when editing ends, so the change of tool comes before the check on page
    // 3.
    fView->SetMouseTool(&fView->selectionTool);
    // The comparison covers the first six bytes, the length of the typed word, so text that may
    // follow it in the header does not matter.
    EXPECT_EQ(StoryText(Layout().FindStory(third->GetStoryId())).substr(0, 6), "Novine");
}

TEST_F(TextToolTest, TypingOverASelectedWordIsUndoneWithTheWordBack)
{
    ShowView();
    TextBox(1, CRect(1440, 1440, 7200, 4320), false);
    Paint();
    DoubleClick(CPoint(2880, 2160));
    realinput::Type("one two");
    // Three steps to the left from the end select "two", and the typed letter replaces it.
    realinput::Key("Shift+Left Shift+Left Shift+Left");
    realinput::Type("č");
    Serve();
    EXPECT_EQ(StoryText(Tool().GetStory()), "one č");
    fDoc->OnEditUndo();
    // The undo gives back "one two" and not "one ": removing the word and typing the letter are
    // one action, and the earlier typing is not touched.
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
    // Of "hello world" the word goes and the space before it stays, so "hello " is left with its
    // trailing space. The action is named Delete, not Typing, so it is not part of the run before
    // it.
    realinput::Key("Ctrl+Backspace");
    Serve();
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
    // Home brings the caret before the a, so Delete takes that letter and leaves "bc".
    realinput::Key("Home Delete");
    Serve();
    EXPECT_EQ(StoryText(Tool().GetStory()), "bc");
    EXPECT_EQ(UndoText(), "&Undo Delete");
    fDoc->OnEditUndo();
    EXPECT_EQ(StoryText(Tool().GetStory()), "abc");
    // At the very start of the story there is no character before the caret for Backspace to take.
    realinput::Key("Ctrl+Home Backspace");
    Serve();
    EXPECT_EQ(StoryText(Tool().GetStory()), "abc");
    EXPECT_EQ(UndoCount(), 0u) << "nothing recorded";
}

TEST_F(TextToolTest, KeysOverThreeLinkedBoxesMoveTheEditingAlongTheStory)
{
    ShowView();
    const std::vector<CBTextSlab*> boxes = ThreeLinkedBoxes(12);
    Paint();
    Edit(boxes[0]);
    ASSERT_EQ(Tool().GetSlab(), boxes[0]);
    // The third box keeps its own depth while the first is being edited. It is deepened when the
    // editing reaches it, as the Ctrl+End step shows.
    EXPECT_EQ(boxes[2]->GetEditExtension(), 0);

    // OnKeyDown gets no modifiers as arguments, so both keys are held down for real around the
    // direct call. The answer 0 means that the tool did not take the key.
    realinput::KeyDown("Ctrl");
    realinput::KeyDown("Shift");
    Serve();
    EXPECT_EQ(Tool().OnKeyDown(VK_PRIOR, 1, 0), 0) << "Ctrl+Shift+PgUp is the view's";
    realinput::KeyUp("Shift");
    realinput::KeyUp("Ctrl");
    Serve();

    realinput::Key("Ctrl+PageDown");
    Serve();
    EXPECT_EQ(Tool().GetSlab(), boxes[1]) << "to the next box's start";
    // The cast to the frame base makes both sides the same pointer type, as the location keeps its
    // column as a frame.
    EXPECT_EQ(Tool().GetSelection()->GetMarkLocation().fAppColumn, static_cast<CBTextFrame*>(boxes[1]));
    realinput::Key("Ctrl+End");
    Serve();
    EXPECT_EQ(Tool().GetSlab(), boxes[2]);
    EXPECT_EQ(boxes[2]->GetEditExtension(), 259920) << "the last box deepened for its overflow";
    realinput::Key("Ctrl+Home");
    Serve();
    EXPECT_EQ(Tool().GetSlab(), boxes[0]);
    // The edit mark has to follow the caret back: on in the first box and off in the last, where
    // the editing came from.
    EXPECT_TRUE(boxes[0]->IsEditing());
    EXPECT_FALSE(boxes[2]->IsEditing());
}

// Keys keep the caret in the composed text: the engine's moves stop at the
// flow's last composed line, and a caret left in the text beyond it (where
// an undo or a search can leave it) is brought back to the end of that line
// at the next key, with a message that says why.
TEST_F(TextToolTest, KeysPastTheLastBoxLeaveTheCaretAtTheEndOfItsLastLine)
{
    ShowView();
    // More text than even the deepened box holds.
    CBTextSlab* box = BoxWithText(CRect(1440, 1440, 4320, 2880), 700);
    Paint();
    Edit(box);
    ASSERT_EQ(box->GetEditExtension(), 259920);
    realinput::Key("Ctrl+End");
    Serve();
    CBTextSelection& selection = *Tool().GetSelection();
    // Ctrl+End gives the end of the last composed line, the place the cases below compare with.
    const scTextLocation lastLine = selection.GetMarkLocation();
    ASSERT_NE(lastLine.fPosition, kBeforeAll);
    struct Case {
        const char* key;
        int32_t startPara;  // -1: from the last line
    };
    for (const Case& c : {Case{"Down", -1}, Case{"Left", 600}, Case{"Shift+Left", 650}}) {
        SCOPED_TRACE(c.key);
        scTextLocation from = lastLine;
        // Paragraphs 600 and 650 of the 700 lie beyond the composed text. The caret is set there
        // directly, because the keys by themselves would not get past the last line.
        if (c.startPara >= 0) from.fParaNumber = c.startPara, from.fOffset = 3;
        selection.Hilite(from, from);
        // The anchor moves along with the caret. Otherwise Shift+Left would extend from wherever
        // the anchor stood before.
        selection.SetAnchor();
        {
            DialogScript script;
            // The message belongs to the two cases that start beyond the composed text. Down from
            // the last line is an ordinary move that goes nowhere and expects none.
            if (c.startPara >= 0) script.ExpectMessage("All the text in this story cannot be viewed.").Answer(IDOK);
            realinput::Key(c.key);
            Serve();
        }
        scTextLocation start, end;
        selection.GetRange(start, end);
        // Down has no further line to go to, so the caret stays where it was.
        if (c.startPara < 0) {
            EXPECT_TRUE(SameTextPlace(end, lastLine)) << end.fParaNumber << ":" << end.fOffset;
        }
        // A plain Left beyond the text gives a bare caret at the end of the last line and not one
        // character to the left of where it stood.
        if (std::string(c.key) == "Left") {
            EXPECT_TRUE(selection.IsCaret());
            EXPECT_TRUE(SameTextPlace(start, lastLine)) << start.fParaNumber << ":" << start.fOffset;
        }
    }
}

TEST_F(TextToolTest, PageKeysScrollADeepenedBoxByWhatItShows)
{
    ShowView();
    CBTextSlab* box = BoxWithText(CRect(1440, 1440, 7200, 4320), 40);
    Paint();
    Edit(box);
    ASSERT_EQ(box->GetHiliteEditScroll(), 0);
    realinput::Key("PageDown");
    Serve();
    const LONG down = box->GetHiliteEditScroll();
    // The step is the height of the text area that shows, not the much greater depth the box gets
    // while it is edited.
    EXPECT_EQ(down, box->GetTextRect().Height()) << "one box's height";
    // Scrolling is no change to the document and leaves nothing to undo.
    EXPECT_EQ(UndoCount(), 0u);
    realinput::Key("PageDown");
    Serve();
    EXPECT_EQ(box->GetHiliteEditScroll(), 2 * down);
    // Two pages down and three up: the third press has no page left to go back, so the scroll
    // stops at 0 and the caret ends in the first paragraph.
    realinput::Key("PageUp PageUp PageUp");
    Serve();
    EXPECT_EQ(box->GetHiliteEditScroll(), 0) << "not above the top";
    EXPECT_EQ(Tool().GetSelection()->GetMarkLocation().fParaNumber, 0) << "the caret at the top at last";
}

TEST_F(TextToolTest, EnterThatMakesTheLastBoxOverflowDeepensItOnce)
{
    ShowView();
    // The box is only 720 high, so that eight empty lines are more than it holds.
    TextBox(1, CRect(1440, 1440, 7200, 2160), false);
    Paint();
    DoubleClick(CPoint(2880, 1800));
    CBTextSlab* box = Tool().GetSlab();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetEditExtension(), 0);
    for (int i = 0; i < 8; ++i) realinput::Key("Return");
    Serve();
    EXPECT_EQ(box->GetEditExtension(), 259920);
    // The box overflows already. Were the depth added at each overflow, the second eight presses
    // would raise it above 259920.
    for (int i = 0; i < 8; ++i) realinput::Key("Return");
    Serve();
    EXPECT_EQ(box->GetEditExtension(), 259920) << "once only";
    // Return counts as typing, so the presses are recorded under the same name as letters.
    EXPECT_EQ(UndoText(), "&Undo Typing");
}

// ---- the mouse

TEST_F(TextToolTest, TwoShiftClicksExtendFromOneAnchorAndAClickOutsideReachesTheSelectTool)
{
    ShowView();
    CBTextSlab* box = BoxWithText(CRect(1440, 1440, 7200, 4320), 3);
    Paint();
    Edit(box);
    realinput::Key("Right Right Right");
    Serve();
    const scTextLocation anchor = Tool().GetSelection()->GetMarkLocation();
    ASSERT_EQ(anchor.fOffset, 3);
    // Shift stays down over both clicks, so each of them extends the selection instead of starting
    // a new one.
    realinput::KeyDown("Shift");
    Serve();
    const CPoint far = Device(CPoint(6000, 2400)), near = Device(CPoint(2400, 1700));
    realinput::PressAt(far.x, far.y);
    realinput::ReleaseAt(far.x, far.y);
    Serve();
    scTextLocation start, end;
    Tool().GetSelection()->GetRange(start, end);
    // The first click lies after the anchor in the text, so the anchor is the start of the range
    // and the click its end.
    EXPECT_TRUE(SameTextPlace(start, anchor));
    EXPECT_TRUE(TextPlaceBefore(anchor, end));
    realinput::PressAt(near.x, near.y);
    realinput::ReleaseAt(near.x, near.y);
    Serve();
    realinput::KeyUp("Shift");
    Tool().GetSelection()->GetRange(start, end);
    // The second click is much nearer the text's start and may fall on either side of the anchor.
    // GetRange gives its ends in text order, so the anchor is accepted as the one or the other.
    EXPECT_TRUE(SameTextPlace(start, anchor) || SameTextPlace(end, anchor)) << "the same anchor";

    // Right of the box's edge at 7200 and below its bottom at 4320.
    const CPoint outside = Device(CPoint(9000, 5000));
    realinput::ClickAt(outside.x, outside.y);
    Serve();
    EXPECT_EQ(fView->GetMouseTool(), &fView->selectionTool);
    EXPECT_FALSE(box->IsEditing());
}

TEST_F(TextToolTest, ADragOutOfTheBoxDownwardKeepsExtendingWhileTheViewScrolls)
{
    ShowView();
    CBTextSlab* box = BoxWithText(CRect(1440, 1440, 7200, 4320), 40);
    Paint();
    Edit(box);
    ASSERT_EQ(box->GetEditExtension(), 259920);
    const CPoint from = Device(CPoint(1600, 1600));
    CRect client;
    fView->GetClientRect(&client);
    realinput::PressAt(from.x, from.y);
    Serve();
    // Two pixels above the lower edge, so the pointer is still inside the window. The next test
    // takes it out.
    realinput::MoveHeldTo(from.x, client.bottom - 2);
    Serve();
    const LONG scrollBefore = box->GetHiliteEditScroll();
    scTextLocation start, end;
    Tool().GetSelection()->GetRange(start, end);
    // Paragraph and offset are put into one number that grows along the text: paragraph 2, offset
    // 15 gives 20015. This orders places rightly as long as offsets stay below 10000.
    const int32_t first = end.fParaNumber * 10000 + end.fOffset;
    // The held button: the 100 ms timer goes on extending.
    realinput::WaitUntil([] { return false; }, 450);
    Tool().GetSelection()->GetRange(start, end);
    EXPECT_GT(end.fParaNumber * 10000 + end.fOffset, first) << "extended by the timer";
    EXPECT_GT(box->GetHiliteEditScroll(), scrollBefore) << "the box scrolled to follow";
    realinput::ReleaseAt(from.x, client.bottom - 2);
    Serve();
    // The drag target belongs to the class and not to one tool, so it has to be null again once
    // the button is up.
    EXPECT_EQ(CBTextTool::DragTarget(), nullptr);
}

TEST_F(TextToolTest, TheButtonHeldBelowTheWindowKeepsTheSelectionExtending)
{
    ShowView();
    CBTextSlab* box = BoxWithText(CRect(1440, 1440, 7200, 4320), 40);
    Paint();
    Edit(box);
    const CPoint from = Device(CPoint(1600, 1600));
    CRect client;
    fView->GetClientRect(&client);
    realinput::PressAt(from.x, from.y);
    Serve();
    realinput::MoveHeldTo(from.x, client.bottom + 60);  // below the window
    Serve();
    scTextLocation start, end;
    Tool().GetSelection()->GetRange(start, end);
    const int32_t first = end.fParaNumber;
    // The condition does not come true, so this is a plain wait of 450 ms, enough for about four
    // ticks of the 100 ms timer. The pointer does not move meanwhile, so any growth comes from the
    // timer.
    realinput::WaitUntil([] { return false; }, 450);
    Tool().GetSelection()->GetRange(start, end);
    EXPECT_GT(end.fParaNumber, first) << "the timer goes on extending with the pointer outside";
    realinput::ReleaseAt(from.x, client.bottom + 60);
    Serve();
    EXPECT_EQ(CBTextTool::DragTarget(), nullptr);
    const int32_t last = end.fParaNumber;
    // A timer still running would tick at least twice in this time and carry the end further.
    realinput::WaitUntil([] { return false; }, 250);
    Tool().GetSelection()->GetRange(start, end);
    EXPECT_EQ(end.fParaNumber, last) << "and stops with the release";
}

TEST_F(TextToolTest, ADragIntoAnotherStorysBoxChangesNothing)
{
    ShowView();
    CBTextSlab* mine = BoxWithText(CRect(1440, 1440, 7200, 4320), 3);
    // This box has a story of its own and is not linked to the first.
    BoxWithText(CRect(1440, 6000, 7200, 9000), 3);
    Paint();
    Edit(mine);
    const CPoint from = Device(CPoint(1600, 1600)), inside = Device(CPoint(3000, 2000)),
                 other = Device(CPoint(3000, 7000));
    realinput::PressAt(from.x, from.y);
    Serve();
    realinput::MoveHeldTo(inside.x, inside.y);
    Serve();
    scTextLocation s1, e1, s2, e2;
    Tool().GetSelection()->GetRange(s1, e1);
    // There must be a selection before the pointer goes over to the other box; a bare caret would
    // make the comparison below say little.
    ASSERT_FALSE(SameTextPlace(s1, e1));
    realinput::MoveHeldTo(other.x, other.y);
    Serve();
    Tool().GetSelection()->GetRange(s2, e2);
    EXPECT_TRUE(SameTextPlace(s1, s2) && SameTextPlace(e1, e2));
    realinput::ReleaseAt(other.x, other.y);
    Serve();
    EXPECT_EQ(Tool().GetSlab(), mine);
}

TEST_F(TextToolTest, TheCaretIsTwoPixelsWideAndGoesWithTheFocus)
{
    ShowView();
    CBTextSlab* box = BoxWithText(CRect(1440, 1440, 7200, 4320), 2);
    Paint();
    Edit(box);
    // Windows has one caret for a thread's windows, so the view gives it up when it loses the
    // focus and makes it anew when the focus returns.
    ASSERT_TRUE(wintest::CaretShown());
    EXPECT_EQ(wintest::CaretSize().cx, 2);
    ::SetFocus(fFrame.m_hWnd);
    Serve();
    EXPECT_FALSE(wintest::CaretShown()) << "gone with the focus";
    ::SetFocus(fView->m_hWnd);
    Serve();
    EXPECT_TRUE(wintest::CaretShown());
}

TEST_F(TextToolTest, TheHighlightCoversTheRangeAndAnEndMovedRedrawsOnlyTheDifference)
{
    ShowView();
    CBTextSlab* box = BoxWithText(CRect(1440, 1440, 7200, 4320), 2);
    Paint();
    Edit(box);
    // The box is painted once more in its editing state, so that the reference picture differs
    // from the later ones by the highlight and not by the start of editing.
    Paint();
    const CRect area(Device(CPoint(1440, 1440)), Device(CPoint(7200, 2400)));
    auto pixels = [&] {
        std::vector<COLORREF> all;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) all.push_back(Pixel(x, y));
        return all;
    };
    // The columns where two pictures differ.
    auto changedColumns = [&](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
        // With no difference left stays INT_MAX and right INT_MIN, so left is greater than right
        // and the ASSERT_LT below fails. A pixel's column is its index modulo the width: at a
        // width of 100, index 250 is column 50 of the third row.
        int left = INT_MAX, right = INT_MIN;
        const int width = area.Width();
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) left = std::min(left, int(i) % width), right = std::max(right, int(i) % width);
        return std::pair<int, int>(left, right);
    };
    const std::vector<COLORREF> plain = pixels();
    realinput::Key("Shift+Right Shift+Right Shift+Right");
    Serve();
    const std::vector<COLORREF> three = pixels();
    const auto [left3, right3] = changedColumns(plain, three);
    ASSERT_LT(left3, right3) << "three characters inverted";
    size_t inverted = 0;
    // An inverted pixel is white minus the old colour. No channel borrows from its neighbour, as
    // none exceeds 255: RGB(10, 20, 30) becomes RGB(245, 235, 225).
    for (size_t i = 0; i < plain.size(); ++i) inverted += three[i] == RGB(255, 255, 255) - plain[i];
    EXPECT_GT(inverted, 100u);
    Paint();
    // Inverting twice gives the old picture back, so a repaint that inverted over an existing
    // highlight would wipe it out and show here.
    EXPECT_EQ(pixels(), three) << "a repaint draws the same highlight";
    realinput::Key("Shift+Right");
    Serve();
    const std::vector<COLORREF> four = pixels();
    const auto [left4, right4] = changedColumns(three, four);
    // If the whole range were drawn again, the change would begin at left3. It has to begin where
    // the first three characters ended, with one pixel column of tolerance.
    EXPECT_GE(left4, right3 - 1) << "only the fourth character changed";
    EXPECT_GT(right4, right3);
    // Four steps back bring the moving end to the anchor.
    realinput::Key("Shift+Left Shift+Left Shift+Left Shift+Left");
    Serve();
    EXPECT_EQ(pixels(), plain) << "back to the caret: nothing inverted is left";
}

// Anti-aliased glyphs drawn twice over themselves come out darker: the
// column beside the one double-clicked into is drawn once, as before.
TEST_F(TextToolTest, EditingBegunInAColumnLeavesTheLinkedColumnBesideItAsItWas)
{
    ShowView();
    CBTextSlab* first = BoxWithText(CRect(1080, 1080, 5940, 7200), 30);
    CBTextSlab* second = TextBox(1, CRect(6300, 1080, 11160, 7200), false);
    ASSERT_TRUE(Layout().LinkTextSlabs(first, second));
    Paint();
    const CRect area(Device(CPoint(6300, 1080)), Device(CPoint(11160, 7200)));
    auto darkness = [&] { return Darkness(area); };
    const long long shown = darkness();
    // Without text in the second column, the darkness would stay the same whatever the drawing
    // did, and the comparison would prove nothing.
    ASSERT_GT(shown, 0) << "the second column shows text";
    DoubleClick(CPoint(3000, 4000));
    ASSERT_EQ(Tool().GetSlab(), first);
    // This is read before the next Paint, so it sees what the start of editing itself drew.
    EXPECT_EQ(darkness(), shown) << "the second column's text drawn over itself";
    Paint();
    EXPECT_EQ(darkness(), shown) << "a repaint while editing";
}

TEST_F(TextToolTest, TypingThatFillsABoxShowsItsOverflowMarkerAndTheLinkToolFlowsItOn)
{
    ShowView();
    TextBox(1, CRect(1440, 1440, 7200, 2160), false);
    CBTextSlab* second = TextBox(1, CRect(1440, 5760, 7200, 8640), false);
    Paint();
    DoubleClick(CPoint(2880, 1800));
    CBTextSlab* first = Tool().GetSlab();
    ASSERT_NE(first, nullptr);
    // Four sentences are more than this box of height 720 can show.
    for (int i = 0; i < 4; ++i) realinput::Type("Sing to me of the man, Muse, the man of twists and turns. ");
    Serve();
    std::vector<CBTabMarker> markers;
    // The editing ends before the markers are asked for.
    fView->SetMouseTool(&fView->selectionTool);
    Serve();
    EXPECT_FALSE(first->IsEditing());
    ASSERT_TRUE(fView->BuildOverflowMarkers(markers));
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].boxId, first->GetId());

    fView->UseLinkTool();
    // The order of the clicks sets the direction: the box whose text flows on comes first, then
    // the box that takes it.
    for (CBTextSlab* box : {first, second}) {
        const CPoint p = Device(box->GetRect().CenterPoint());
        realinput::ClickAt(p.x, p.y);
        Serve();
    }
    EXPECT_EQ(Chain(first), (std::vector<DWORD>{first->GetId(), second->GetId()}));
    EXPECT_TRUE(second->HasText()) << "the typed text flows on";
    // The vector still holds the marker from the first call, so finding it empty also shows that
    // the call discards old entries.
    fView->BuildOverflowMarkers(markers);
    EXPECT_TRUE(markers.empty());
    fView->UseUnlinkTool();
    for (CBTextSlab* box : {first, second}) {
        const CPoint p = Device(box->GetRect().CenterPoint());
        realinput::ClickAt(p.x, p.y);
        Serve();
    }
    // After the unlinking the first box stands alone again, and the text that had flowed on is
    // overflow once more.
    EXPECT_EQ(Chain(first), (std::vector<DWORD>{first->GetId()}));
    EXPECT_TRUE(first->HasOverflow());
}

// ---- formatting

TEST_F(TextToolTest, BoldAtACaretChangesOnlyTheInsertionSpecAndUndoRestoresIt)
{
    ShowView();
    CBTextSlab* box = BoxWithText(CRect(1440, 1440, 7200, 4320), 2);
    Paint();
    Edit(box);
    CBStory* story = Tool().GetStory();
    const std::string before = StoryText(story);
    // Kept from before the command. With no characters selected, Bold has only this spec to
    // change, and the undo must bring back exactly this value.
    const TypeSpec insertion = story->InsertionSpec();
    fView->SendMessage(WM_COMMAND, ID_TEXT_BOLD, 0);
    Serve();
    EXPECT_EQ(UndoText(), "&Undo Bold");
    EXPECT_NE(story->InsertionSpec(), insertion);
    // In this test the attribute reads 2 with bold on and 0 with it off.
    EXPECT_EQ(story->GetCharAttribute(charBold), 2) << "the next character is bold";
    fDoc->OnEditUndo();
    EXPECT_EQ(UndoText(), "&Redo Bold");
    EXPECT_EQ(story->InsertionSpec(), insertion);
    realinput::Type("x");
    Serve();
    EXPECT_EQ(story->GetCharAttribute(charBold), 0) << "typed as before";
    EXPECT_EQ(StoryText(story), "x" + before);
}

TEST_F(TextToolTest, EachFormattingCommandIsOneActionWithItsOwnTextsAndEndsTheTypingRun)
{
    ShowView();
    CBTextSlab* box = BoxWithText(CRect(1440, 1440, 7200, 4320), 3);
    Paint();
    Edit(box);
    struct Case {
        UINT command;
        const char* undo;
        const char* redo;
    };
    const Case cases[] = {
        {ID_TEXT_BOLD, "&Undo Bold", "&Redo Bold"},
        {ID_TEXT_ITALIC, "&Undo Italic", "&Redo Italic"},
        {ID_TEXT_UNDERLINE, "&Undo Underline", "&Redo Underline"},
        {ID_JUSTIFY_FIRST + 1, "&Undo Justification", "&Redo Justification"},
        {ID_SPACING_FIRST + 2, "&Undo Line Spacing", "&Redo Line Spacing"},
        {ID_STYLE_FIRST + 4, "&Undo Style", "&Redo Style"},
        {ID_STYLE_REVERT, "&Undo Revert Style", "&Redo Revert Style"},
        {ID_DROP_CAP_2 + 1, "&Undo Drop Cap", "&Redo Drop Cap"},
        {ID_BULLET_CIRCLE, "&Undo Bullet", "&Redo Bullet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undo);
        // Each round types a letter and selects it, so the command has one character to work on.
        // The q stays in the text, so the rounds build up "q", "qq" and so on before the
        // paragraph's own text.
        realinput::Type("q");
        realinput::Key("Shift+Left");
        Serve();
        const std::string before = StoryText(Tool().GetStory());
        fView->SendMessage(WM_COMMAND, c.command, 0);
        Serve();
        // The list holds one action, so the command has taken the place of the typing recorded
        // just before it.
        ASSERT_EQ(UndoCount(), 1u);
        EXPECT_EQ(UndoText(), c.undo);
        fDoc->OnEditUndo();
        EXPECT_EQ(UndoText(), c.redo);
        fDoc->OnEditUndo();
        EXPECT_EQ(UndoText(), c.undo);
        // Right drops the selection and leaves the caret after the q; without it the z would
        // replace the letter.
        realinput::Key("Right");
        realinput::Type("z");
        Serve();
        EXPECT_EQ(UndoText(), "&Undo Typing") << "a run of its own";
        fDoc->OnEditUndo();
        // before was read with the q in place, so the undo may take away the z and nothing else.
        EXPECT_EQ(StoryText(Tool().GetStory()), before) << "only the new run goes";
    }
}

TEST_F(TextToolTest, UndoOfTypingOverASelectionBringsTheReplacedTextBackAndRedoTypesItAgain)
{
    ShowView();
    CBTextSlab* box = BoxWithText(CRect(1440, 1440, 7200, 4320), 1);
    Paint();
    Edit(box);
    const std::string before = StoryText(Tool().GetStory());
    // substr(4) below needs at least four bytes. Positions count UTF-8 bytes, so the test also
    // relies on the first four characters taking one byte each.
    ASSERT_GE(before.size(), 4u);
    realinput::Key("Right Shift+Right Shift+Right Shift+Right");
    realinput::Type("xy");
    Serve();
    // Characters 1 to 3 are replaced: "abcdef" would become "axyef".
    const std::string typed = before.substr(0, 1) + "xy" + before.substr(4);
    EXPECT_EQ(StoryText(Tool().GetStory()), typed);
    EXPECT_EQ(UndoText(), "&Undo Typing");
    // The second round shows that the action still holds both texts after it has been undone and
    // redone once.
    for (int round = 0; round < 2; ++round) {
        fDoc->OnEditUndo();
        EXPECT_EQ(StoryText(Tool().GetStory()), before) << "round " << round << ": the replaced text is back";
        fDoc->OnEditUndo();
        EXPECT_EQ(StoryText(Tool().GetStory()), typed) << "round " << round << ": typed over it again";
    }
}

TEST_F(TextToolTest, AStyleOnPartOfAParagraphChangesAllOfIt)
{
    ShowView();
    CBTextSlab* box = BoxWithText(CRect(1440, 1440, 7200, 4320), 2);
    Paint();
    Edit(box);
    // Two characters inside the first paragraph are selected, with unselected text before them.
    realinput::Key("Right Shift+Right Shift+Right");
    Serve();
    ASSERT_EQ(Tool().GetStyleIndex(), kBodyTextStyle);
    fView->SendMessage(WM_COMMAND, ID_STYLE_FIRST + 2, 0);
    Serve();
    EXPECT_EQ(UndoText(), "&Undo Style");
    // End takes the caret away from the two selected characters, so the style read here is not
    // just theirs.
    realinput::Key("End");
    Serve();
    EXPECT_EQ(Tool().GetStyleIndex(), 2) << "the paragraph's end too";
    realinput::Key("Ctrl+Down");
    Serve();
    EXPECT_EQ(Tool().GetStyleIndex(), kBodyTextStyle) << "not the next paragraph";
    fDoc->OnEditUndo();
    realinput::Key("Ctrl+Home");
    Serve();
    EXPECT_EQ(Tool().GetStyleIndex(), kBodyTextStyle);
}

TEST_F(TextToolTest, DuplicateOfATypedTextBoxGivesACopyWithTheTextThatUndoAndRedoTakeAndBring)
{
    CBTextSlab* box = DoubleClickedEmptyBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(fView->GetMouseTool(), &Tool());
    realinput::Type("Duplicated by hand");
    Serve();
    const std::string typed = StoryText(Tool().GetStory());
    ASSERT_EQ(typed, "Duplicated by hand");
    // A click outside ends the editing, a click on the box selects it.
    for (const CPoint at : {Device(CPoint(9000, 6000)), Device(CPoint(2880, 2160))}) {
        realinput::ClickAt(at.x, at.y);
        Serve();
    }
    ASSERT_EQ(fView->selectionTool.Selected(), std::vector<DWORD>{box->GetId()});
    // Duplicate as the menu sends it (the bare view has no frame's keys).
    fView->SendMessage(WM_COMMAND, 32780, 0);
    Serve();
    // The copy is found through the selection, as Duplicate selects what it made. Its id is kept
    // for the lookups after Undo and Redo.
    const std::vector<DWORD> selected = fView->selectionTool.Selected();
    ASSERT_EQ(selected.size(), 1u) << "the copy is the selection";
    auto* copy = dynamic_cast<CBTextSlab*>(Layout().FindObjectById(selected[0]));
    ASSERT_TRUE(copy && copy != box);
    auto textOf = [this](const CBTextSlab* b) { return StoryText(Layout().FindStory(b->GetStoryId())); };
    EXPECT_NE(copy->GetStoryId(), box->GetStoryId()) << "a story of its own";
    EXPECT_EQ(textOf(copy), typed) << "the copy holds the typed text";
    EXPECT_EQ(textOf(box), typed);
    fDoc->OnEditUndo();
    EXPECT_EQ(Layout().FindObjectById(selected[0]), nullptr) << "Undo took the copy away";
    fDoc->OnEditUndo();
    // Redo brings back the same object under the same id and not a second copy, so the pointer
    // taken earlier can be used again.
    ASSERT_EQ(Layout().FindObjectById(selected[0]), copy);
    EXPECT_EQ(textOf(copy), typed) << "Redo brought it back with its text";
}

// ---- the order and turn actions

class LayoutActionsTest : public ViewTest {
protected:
    CBPage& Page1() { return *Layout().FindPageByNumberPtr(1); }
    // Makes a plain rectangle and gives its id, or 0 if it could not be made, which is why tests
    // check the ids first. Different offsets shift the boxes sideways by less than their width, so
    // they overlap.
    DWORD Box(int offset)
    {
        CBObject* box = Layout().CreateSlab(CRect(1440 + offset, 1440, 4320 + offset, 4320), 1, kindRect);
        return box ? box->GetId() : 0;
    }
    // The place is the index among the page's children: 0 is the bottom and a higher number is
    // nearer the front. An id not on the page gives -1.
    int PlaceOf(DWORD id)
    {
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
    // Read from the page and not taken as 0, since other children may lie below the three boxes.
    const int bottom = PlaceOf(a);
    // The answer is the number of places risen: a, b, c becomes b, c, a, so a rises by 2. The
    // action below is made after the move and told that number, so its first Toggle is an undo.
    ASSERT_EQ(Page1().BringToFront(a), 2);
    CBBringToFrontAction action(a, Page1().GetId(), 2);
    EXPECT_EQ(action.GetMenuText(), "&Undo Bring To Front");
    ASSERT_TRUE(action.Toggle(fDoc.get()));
    EXPECT_EQ(PlaceOf(a), bottom) << "down the two places it rose";
    EXPECT_EQ(action.GetMenuText(), "&Redo Bring to Front");
    const DWORD d = Box(300);
    ASSERT_TRUE(action.Toggle(fDoc.get()));
    // The redo does not repeat the two steps. From a, b, c, d they would leave a below d; going to
    // the top gives b, c, d, a.
    EXPECT_GT(PlaceOf(a), PlaceOf(d)) << "to the top, above what was added since";
}

TEST_F(LayoutActionsTest, SendBackTogglesItsMenuTextAndATurnOfAGoneObjectAnswersFalse)
{
    const DWORD a = Box(0), b = Box(100);
    // The move is made first and the action after it, so the action starts as done and its first
    // Toggle puts b back above a.
    ASSERT_TRUE(Page1().SendBack(b, TRUE));
    CBSendBackAction back(b, Page1().GetId());
    EXPECT_EQ(back.GetMenuText(), "&Undo Send Back");
    ASSERT_TRUE(back.Toggle(fDoc.get()));
    EXPECT_EQ(back.GetMenuText(), "&Redo Send Back");
    EXPECT_GT(PlaceOf(b), PlaceOf(a));

    auto* object = dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(a));
    const CRect before = object->GetRect();
    ASSERT_TRUE(object->RotateLeft());
    QuarterTurnAction turn(a, before, object->GetRect(), 0);
    // The removed object is owned here until the test ends. The layout no longer finds it by its
    // id, so the turn has nothing to work on.
    std::unique_ptr<CBObject> gone(Page1().RemoveChild(a));
    ASSERT_TRUE(gone);
    EXPECT_FALSE(turn.Toggle(fDoc.get()));
    EXPECT_EQ(turn.GetMenuText(), "&Undo Rotate") << "a failed undo leaves the action as it was";
}

TEST_F(LayoutActionsTest, TheOrderAndTurnCommandsOnTheSelectedObjectAreEachOneUndoStep)
{
    const DWORD a = Box(0), b = Box(100), c = Box(200);
    ASSERT_TRUE(a && b && c);
    Show(800, 600, 5);
    // The commands below act on the selected object, so the selection comes first. SendMessage
    // returns after the view has handled the command, so the results can be read at once.
    fView->SelectObjectById(a);
    fView->SendMessage(WM_COMMAND, ID_ORDER_BRING_TO_FRONT, 0);
    EXPECT_GT(PlaceOf(a), PlaceOf(c));
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(fDoc->GetUndoList().front()->GetMenuText(), "&Undo Bring To Front");
    fDoc->OnEditUndo();
    // The undo puts a back below b, so the next command starts from the old order.
    EXPECT_LT(PlaceOf(a), PlaceOf(b));
    fView->SendMessage(WM_COMMAND, ID_ORDER_SEND_TO_BACK, 0);
    EXPECT_EQ(PlaceOf(a), 0);
    EXPECT_EQ(fDoc->GetUndoList().front()->GetMenuText(), "&Undo Send to Back");

    auto* object = dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(b));
    const CRect before = object->GetRect();
    fView->SelectObjectById(b);
    fView->SendMessage(WM_COMMAND, ID_ROTATE_LEFT, 0);
    // The earlier order action is gone from the list: the turn has taken its place.
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(fDoc->GetUndoList().front()->GetMenuText(), "&Undo Rotate");
    fDoc->OnEditUndo();
    EXPECT_EQ(object->GetRect(), before);
    EXPECT_EQ(fDoc->GetUndoList().front()->GetMenuText(), "&Redo Rotate");
}

}  // namespace
