// Find/Replace by hand through the Text menu's commands: the first Replace
// after a new find text only selects, the next replaces and selects the
// following match, each Replace one undo step and a Replace All one for all
// its replacements, its finished message over the page of the last one; a
// Replace All with nothing to replace shows the finished message and
// records nothing; Selected Text replaces only inside
// the selection and whole words pass over matches inside words; the
// document's stories are searched from the current one on; Done keeps both
// texts, Escape the earlier ones; an empty Find What disables the actions.

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/FindReplace.h"
#include "pagora/app/TextTool.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/base/Text.h"
#include "platform/mfc/MessageBox.h"
#include "platform/testing/RealInput.h"

#include <memory>
#include <string>
#include <vector>

namespace {

namespace ri = realinput;
using app_testing::ObjectViewTest;

// Opens the modal Find/Replace dialog by menu command, works it with keys and clicks, and then
// reads the story text, the selection and the undo list. Steps are queued with ri::When before
// Command, which returns only when the dialog has closed. A test first makes its boxes, then puts
// the text tool into one, then may select a range, because the search starts from the tool's
// current story and selection. One test asks the search object directly instead of going through
// the dialog. The Undo command works both ways here: sent a second time, it puts the undone step
// back.
constexpr UINT ID_FIND_STORY = 33014, ID_FIND_DOCUMENT = 33015, ID_FIND_SELECTION = 33016, ID_UNDO = 57643;
constexpr const char* kTitle = "Find/Replace";
constexpr const char* kFinished = "The Quirell Nesbrik has finished the search.";

class FindReplaceByHand : public ObjectViewTest {
protected:
    void SetUp() override
    {
        ObjectViewTest::SetUp();
        // Message boxes carry the application's name as their title, and the steps for the
        // finished message wait for a window called "Pagora".
        AfxSetAppName("Pagora");
        RegisterDialogStrings();
        // Both texts outlive the dialog and the test, so without clearing them the dialog would
        // open with what an earlier test had typed.
        RememberedFindText().clear();
        RememberedReplaceText().clear();
        session = std::make_unique<ri::Session>();
    }
    void TearDown() override
    {
        // Begun last in SetUp, the session ends first.
        session.reset();
        ObjectViewTest::TearDown();
    }
    // Makes the text tool current and puts it into the box. Selected and Select go through the
    // tool's story and selection, so they need this call before them.
    void Edit(CBTextSlab* box)
    {
        fView->SetMouseTool(&fView->textTool);
        ASSERT_TRUE(fView->textTool.ActivateAt(box, 0, 0));
    }
    static std::string Text(const CBStory& story)
    {
        std::u16string all;
        for (scContUnit* p = story.GetStream(); p; p = p->GetNext()) {
            std::u16string text;
            // An empty paragraph has no characters to fetch and adds only its line break.
            if (p->GetCharArray().ContentSize() > 0)
                p->GetCharArray().GetChars(text, 0, p->GetCharArray().ContentSize());
            // Compared with the first paragraph and not with an empty result, so that an empty
            // first paragraph still gets its break: "", "a" reads "\na".
            if (p != story.GetStream()) all += u"\n";
            all += text;
        }
        return Utf16ToUtf8(all);
    }
    // The story is dereferenced unchecked, so the box must have one, as those from StoryBox do.
    std::string Text(CBTextSlab* box) { return Text(*Layout().FindStory(box->GetStoryId())); }
    // The selected range of the text tool as (offset from, offset to) in paragraph 0.
    std::pair<int, int> Selected()
    {
        scTextLocation a, b;
        fView->textTool.GetSelection()->GetRange(a, b);
        // The paragraph is dropped, so a match at the start of a second paragraph also gives 0.
        return {a.fOffset, b.fOffset};
    }
    void Select(int32_t from, int32_t to)
    {
        scTextLocation a, b;
        // Both ends lie in the first paragraph of the current story. Equal offsets make an empty
        // selection, a mere caret, which the cases with 0, 0 use.
        a.fStream = b.fStream = fView->textTool.GetStory()->GetStream();
        a.fOffset = from, b.fOffset = to;
        fView->textTool.GetSelection()->Hilite(a, b);
        fView->textTool.GetSelection()->SetAnchor();
    }
    // The field reached by its label's access key, its text typed over.
    static void TypeInto(int id, const char* text)
    {
        // Any id other than Find What's goes to the replacement field.
        ri::Key(id == IDC_FIND_WHAT ? "Alt+N" : "Alt+P");
        ri::Key("Ctrl+A");
        ri::Type(text);
    }
    // The finished message seen and closed with Return.
    void ExpectFinished(int& seen)
    {
        ri::When("Pagora", [&seen] {
            // Counts only the exact text but presses Return in any case, so a wrong message fails
            // the caller's count instead of leaving the box open. `seen` is the caller's local and
            // must live until the command returns.
            for (const std::string& text : ri::VisibleTexts())
                if (text == kFinished) ++seen;
            ri::Key("Return");
        });
    }
    size_t UndoCount() { return fDoc->GetUndoList().size(); }
    std::unique_ptr<ri::Session> session;
};

TEST_F(FindReplaceByHand, TheFirstReplaceSelectsTheNextReplacesAndUndoTakesTheLastBack)
{
    CBTextSlab* box = StoryBox({u"cat cat cat"});
    Edit(box);
    Select(0, 3);
    Command(ID_TEXT_BOLD);  // an earlier step, which opening the dialog clears
    ASSERT_EQ(UndoCount(), 1u);
    // Starts at a count the list cannot have here, so the 0 expected later can only come from the
    // step.
    size_t undoAtOpen = 99;
    std::pair<int, int> afterFirst, afterSecond;
    std::string textAfterFirst;
    ri::When(kTitle, [&] {
        undoAtOpen = UndoCount();
        TypeInto(IDC_FIND_WHAT, "cat");
        TypeInto(IDC_REPLACE_WITH, "dog");
        ri::Click("Replace");
    });
    ri::When(kTitle, [&] {
        // Taken at the start of the next step, when the first Replace is over: the text must be
        // untouched and the first "cat", 0 to 3, selected.
        afterFirst = Selected();
        textAfterFirst = Text(box);
        ri::Click("Replace");
    });
    ri::When(kTitle, [&] {
        afterSecond = Selected();
        ri::Click("Replace");
    });
    ri::When(kTitle, [&] { ri::Click("Done"); });
    Command(ID_FIND_STORY);
    EXPECT_EQ(undoAtOpen, 0u);
    EXPECT_EQ(textAfterFirst, "cat cat cat") << "the first press only finds";
    EXPECT_EQ(afterFirst, std::make_pair(0, 3));
    EXPECT_EQ(afterSecond, std::make_pair(4, 7)) << "the next match selected";
    // Three presses make two replacements: the first only selects, the second changes 0 to 3 and
    // goes on to 4 to 7, the third changes that one. The last "cat" is left.
    EXPECT_EQ(Text(box), "dog dog cat");
    EXPECT_EQ(UndoCount(), 1u) << "each Replace clears the list first";
    EXPECT_EQ(UndoItem(), "&Undo Replace\tCtrl+Z");
    Command(ID_UNDO);
    EXPECT_EQ(Text(box), "dog cat cat") << "Undo takes back the last Replace only";
    // The second Undo acts as Redo. The first of the two replacements is out of its reach, since
    // the third press cleared the list.
    Command(ID_UNDO);
    EXPECT_EQ(Text(box), "dog dog cat");
    EXPECT_EQ(RememberedFindText(), "cat");
    EXPECT_EQ(RememberedReplaceText(), "dog");
}

// Replace All in each scope and with each option, one undo step.
TEST_F(FindReplaceByHand, ReplaceAllKeepsToItsScopeAndOptionsAndIsOneUndoStep)
{
    struct Case {
        const char* name;
        std::u16string text;
        int from, to;  // the selection when the dialog opens
        UINT command;
        bool wholeWord, matchCase;
        const char* find;
        std::string expected;
    };
    // In "cat cat cat", 4 to 7 is exactly the middle word, while 5 to 7 covers only "at" and so
    // holds no match. Replacing "cat" by "concat" shows that inserted text is not searched again:
    // each match grows once and the search still ends.
    const std::vector<Case> cases = {
        {"the story", u"cat cat cat", 0, 0, ID_FIND_STORY, false, false, "cat", "dog dog dog"},
        {"the selected middle", u"cat cat cat", 4, 7, ID_FIND_SELECTION, false, false, "cat", "cat dog cat"},
        {"a selection inside a word", u"cat cat cat", 5, 7, ID_FIND_SELECTION, false, false, "cat", "cat cat cat"},
        {"whole words", u"concat cat cats", 0, 0, ID_FIND_STORY, true, false, "cat", "concat dog cats"},
        {"inside words too", u"concat cat", 0, 0, ID_FIND_STORY, false, false, "cat", "condog dog"},
        {"case matched", u"Cat cat", 0, 0, ID_FIND_STORY, false, true, "cat", "Cat dog"},
        {"any case, each kept for undo", u"Cat CAT", 0, 0, ID_FIND_STORY, false, false, "cat", "dog dog"},
        {"the replacement holding the text", u"cat cat", 0, 0, ID_FIND_STORY, false, false, "cat", "concat concat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes of earlier cases stay in the layout, but the commands used here keep to the
        // current story or selection and do not touch them.
        CBTextSlab* box = StoryBox({c.text});
        Edit(box);
        Select(c.from, c.to);
        int finished = 0;
        ri::When(kTitle, [&] {
            TypeInto(IDC_FIND_WHAT, c.find);
            TypeInto(IDC_REPLACE_WITH, std::string(c.name) == "the replacement holding the text" ? "concat" : "dog");
        });
        ri::When(kTitle, [&] {  // the typed text in, the options chosen
            if (c.wholeWord) ri::Click("Match Whole Word Only");
            if (c.matchCase) ri::Click("Match Case");
        });
        ri::When(kTitle, [&] { ri::Click("Replace All"); });
        // The message appears while the dialog is still open, so its step must stand between
        // Replace All and the Escape that closes the dialog.
        ExpectFinished(finished);
        ri::When(kTitle, [] { ri::Key("Escape"); });
        Command(c.command);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Text(box), c.expected);
        // A case whose expected text equals its original has no match in scope, and must leave no
        // undo step either.
        if (c.expected != Utf16ToUtf8(c.text)) {
            EXPECT_EQ(UndoItem(), "&Undo Replace\tCtrl+Z");
            Command(ID_UNDO);
            EXPECT_EQ(Text(box), Utf16ToUtf8(c.text)) << "one Undo takes the whole Replace All back";
            Command(ID_UNDO);
            EXPECT_EQ(Text(box), c.expected) << "and Redo puts it all in again";
        } else {
            // Earlier cases did record steps; the count is 0 because opening the dialog clears the
            // list and nothing has been added since.
            EXPECT_EQ(UndoCount(), 0u) << "nothing replaced, nothing recorded";
        }
        fView->textTool.ExitToSelectTool();
    }
}

TEST_F(FindReplaceByHand, EntireDocumentGoesOnFromTheCurrentStoryIntoTheOthers)
{
    CBTextSlab* first = StoryBox({u"one cat"}, 1440);
    CBTextSlab* second = StoryBox({u"two cat", u"cat again"}, 5000);
    CBTextSlab* third = StoryBox({u"three cat"}, 9000);
    Edit(second);
    std::vector<std::string> seen;
    int finished = 0;
    auto next = [&] {
        // Notes the match found by the press before, then presses again. The first step presses
        // once and these four press once each: four matches, and a fifth press that ends in the
        // finished message.
        seen.push_back(Text(*fView->textTool.GetStory()) + "@" + std::to_string(Selected().first));
        ri::Click("Find Next");
    };
    ri::When(kTitle, [&] {
        TypeInto(IDC_FIND_WHAT, "cat");
        ri::Click("Find Next");
    });
    for (int n = 0; n < 4; ++n) ri::When(kTitle, next);
    ExpectFinished(finished);
    ri::When(kTitle, [&] { TypeInto(IDC_REPLACE_WITH, "dog"); });
    ri::When(kTitle, [&] { ri::Click("Replace All"); });  // from the start again, after the end
    ExpectFinished(finished);
    ri::When(kTitle, [] { ri::Click("Done"); });
    Command(ID_FIND_DOCUMENT);
    // The current story comes first with both its paragraphs, then the others in turn, the first
    // box and the third. The offsets are those within each paragraph, so "cat again" gives 0.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"two cat\ncat again@4", "two cat\ncat again@0", "one cat@4", "three cat@6"}));
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(Text(first), "one dog");
    EXPECT_EQ(Text(second), "two dog\ndog again");
    EXPECT_EQ(Text(third), "three dog");
    // One step covers replacements in three stories, so the single Undo below must restore them
    // all.
    EXPECT_EQ(UndoCount(), 1u) << "one step";
    Command(ID_UNDO);
    EXPECT_EQ(Text(first), "one cat");
    EXPECT_EQ(Text(second), "two cat\ncat again");
    EXPECT_EQ(Text(third), "three cat");
}

// The finished message comes over the view as it stands after the last
// replacement: its page, repainted, not the page the search began on.
TEST_F(FindReplaceByHand, ReplaceAllsFinishedMessageComesOverThePageOfTheLastReplacement)
{
    CBTextSlab* first = StoryBox({u"cat on page one"}, 1440);
    // Placed lower than the first box, which ends at 1440 + 2880 = 4320, so the two places do not
    // overlap and their darkness tells which page is drawn.
    StoryBox({u"cat on page three"}, 5760, 3);
    Edit(first);
    Paint();
    // The darkness of a box's place on the page shown.
    auto darkness = [&](LONG top) {
        return Darkness(CRect(Device(CPoint(1440, top)), Device(CPoint(8640, top + 2880))));
    };
    // Checked beforehand so that the later result means something: on page one the upper place has
    // ink and the lower has none, and at the message it must be the other way round.
    ASSERT_GT(darkness(1440), 0);
    ASSERT_EQ(darkness(5760), 0);
    int pageAtMessage = 0;
    // Starts at -1 because 0 is the answer expected for the first place, and a step that never ran
    // must not look like it.
    long long firstPlace = -1, thirdPlace = -1;
    ri::When(kTitle, [&] {
        TypeInto(IDC_FIND_WHAT, "cat");
        TypeInto(IDC_REPLACE_WITH, "dog");
    });
    ri::When(kTitle, [&] { ri::Click("Replace All"); });
    ri::When("Pagora", [&] {
        // Page and darkness are taken before Return, while the message is still up.
        pageAtMessage = fView->GetLeftPageNumber();
        firstPlace = darkness(1440);
        thirdPlace = darkness(5760);
        ri::Key("Return");
    });
    ri::When(kTitle, [] { ri::Click("Done"); });
    Command(ID_FIND_DOCUMENT);
    ASSERT_EQ(pageAtMessage, 3);
    EXPECT_EQ(firstPlace, 0) << "page one's box is no longer shown";
    EXPECT_GT(thirdPlace, 0) << "page three's box is drawn";
}

TEST_F(FindReplaceByHand, HeadersSharingOneTextAreSearchedOnce)
{
    CBTextSlab* body = StoryBox({u"body"}, 3000);
    Layout().AddPage(2);
    Layout().AddPage(3);
    // Every page gets boxes with stories of their own but the same words, so the layout holds
    // seven stories: the body, three headers and three footers.
    for (int page : {1, 2, 3}) {
        StoryBox({u"The header"}, 200, page, kindTextHeader);
        StoryBox({u"The footer"}, 12000, page, kindTextFooter);
    }
    Edit(body);
    CBStorySearch search(fView->textTool, 1, *fView);
    search.Begin();
    int headers = 0;
    // A story does not tell its kind, so the box that is its first frame is looked up. The
    // comparison adds 1 for a header and 0 for anything else.
    for (CBStory* story : search.Stories())
        if (auto* box = dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(story->GetFirstFrame())))
            headers += box->GetKind() == kindTextHeader;
    int headerStories = 0;
    for (CBStory* story : Layout().GetStories())
        if (auto* box = dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(story->GetFirstFrame())))
            headerStories += box->GetKind() == kindTextHeader;
    // Proves that three header stories really exist, so the single one counted above is the
    // search's doing.
    EXPECT_EQ(headerStories, 3);
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(search.Stories().size(), 3u) << "the body, one header, one footer";
    EXPECT_EQ(search.Stories().front(), fView->textTool.GetStory());
}

TEST_F(FindReplaceByHand, DoneKeepsBothTextsEscapeTheEarlierOnesAndAnEmptyFindDisablesTheActions)
{
    Edit(StoryBox({u"words"}));
    bool enabledAtFirst = true, enabledTyped = false, enabledEmptied = true;
    ri::When(kTitle, [&] {
        // Joined with "or", so one enabled button is enough to spoil the check that all are off;
        // the check for all on, in the next step, uses "and".
        enabledAtFirst = ri::IsEnabled("Find Next") || ri::IsEnabled("Replace") || ri::IsEnabled("Replace All");
        TypeInto(IDC_FIND_WHAT, "abc");
        TypeInto(IDC_REPLACE_WITH, "xyz");
    });
    ri::When(kTitle, [&] {
        enabledTyped = ri::IsEnabled("Find Next") && ri::IsEnabled("Replace") && ri::IsEnabled("Replace All");
        ri::Click("Done");
    });
    Command(ID_FIND_STORY);
    std::string shownFind, shownReplace;
    ri::When(kTitle, [&] {
        // Also shows that the dialog opens with the focus in Find What, as the remembered text is
        // read from the focused field.
        shownFind = ri::FocusedText();
        char text[64] = {};
        ::GetDlgItemText(::GetActiveWindow(), IDC_REPLACE_WITH, text, sizeof text);
        shownReplace = text;
        TypeInto(IDC_FIND_WHAT, "new");
        // Three Backspaces for the three letters of "new", so the field is emptied by typing, and
        // the buttons are read in the next step.
        ri::Key("Backspace Backspace Backspace");
    });
    ri::When(kTitle, [&] {
        enabledEmptied = ri::IsEnabled("Find Next") || ri::IsEnabled("Replace") || ri::IsEnabled("Replace All");
        // Typed only to be thrown away: after Escape the remembered text must still be "abc" from
        // the first dialog.
        TypeInto(IDC_FIND_WHAT, "other");
        ri::Key("Escape");
    });
    Command(ID_FIND_STORY);
    EXPECT_FALSE(enabledAtFirst);
    EXPECT_TRUE(enabledTyped);
    EXPECT_FALSE(enabledEmptied);
    EXPECT_EQ(shownFind, "abc");
    EXPECT_EQ(shownReplace, "xyz");
    EXPECT_EQ(RememberedFindText(), "abc") << "Escape keeps the earlier texts";
    EXPECT_EQ(RememberedReplaceText(), "xyz");
}

}  // namespace
