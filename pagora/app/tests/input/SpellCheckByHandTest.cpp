// The Spell Check dialog by hand, opened through its creator on the view's
// stories with a speller whose words the test chooses: each replacement
// (a suggestion, typed text, a chosen alternative, text the speller does not
// know either, nothing at all) keeps the word's punctuation; Ignore
// All skips the word in every story of the check; a replacement clears the
// undo list and marks the document modified; Add keeps words of more than
// one character; the finished message names the scope.

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/SpellCheck.h"
#include "pagora/app/TextTool.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Speller.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/base/Text.h"
#include "platform/mfc/MessageBox.h"
#include "platform/spell/testing/ListLibrary.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace ri = realinput;
using app_testing::ObjectViewTest;
using spell_testing::ListLibrary;

// The window title by which the prepared steps find the dialog.
constexpr const char* kTitle = "Spell Check";

// A test fills `words`, makes a story, puts the text tool into it with Edit and queues the
// person's steps with ri::When. Check then runs the dialog, and the queued steps act on it one by
// one, each waiting for its window title. Their results go into locals captured by reference,
// which are compared after Check has come back.
class SpellCheckByHand : public ObjectViewTest {
protected:
    void SetUp() override
    {
        ObjectViewTest::SetUp();
        // The finished message and the question about an unknown replacement are waited for under
        // this title.
        AfxSetAppName("Pagora");
        words = std::make_shared<ListLibrary::State>();
        // The speller shares `words` with the test, so a test can still change the known words and
        // suggestions after Open.
        speller = std::make_unique<CBSpeller>(ListLibrary::Maker(words));
        ASSERT_TRUE(speller->Open());
        ASSERT_TRUE(speller->OpenUserDictionary());
        // The user dictionary goes into the scratch directory, where the Add test reads the saved
        // file back.
        speller->SetUserDictionary(dir.Path(), "userdict");
        session = std::make_unique<ri::Session>();
    }
    void TearDown() override
    {
        session.reset();
        ObjectViewTest::TearDown();
    }
    // Must come before Select, SelectedText and Check, which all work on the text tool's current
    // story.
    void Edit(CBTextSlab* box)
    {
        fView->SetMouseTool(&fView->textTool);
        ASSERT_TRUE(fView->textTool.ActivateAt(box, 0, 0));
    }
    CBStory& StoryOf(CBTextSlab* box) { return *Layout().FindStory(box->GetStoryId()); }
    // Joins the paragraphs with line feeds. An empty paragraph adds no characters but still gets
    // its line feed, so the count of lines stays right.
    std::string Text(CBTextSlab* box)
    {
        std::u16string all;
        for (scContUnit* p = StoryOf(box).GetStream(); p; p = p->GetNext()) {
            std::u16string text;
            if (p->GetCharArray().ContentSize() > 0)
                p->GetCharArray().GetChars(text, 0, p->GetCharArray().ContentSize());
            if (p != StoryOf(box).GetStream()) all += u"\n";
            all += text;
        }
        return Utf16ToUtf8(all);
    }
    // Offsets count characters in the story's first paragraph, with the end not included: 4 to 8
    // in "zzz good yyy" is "good".
    void Select(int32_t from, int32_t to)
    {
        scTextLocation a, b;
        a.fStream = b.fStream = fView->textTool.GetStory()->GetStream();
        a.fOffset = from, b.fOffset = to;
        fView->textTool.GetSelection()->Hilite(a, b);
        fView->textTool.GetSelection()->SetAnchor();
    }
    std::string SelectedText()
    {
        std::string text;
        fView->textTool.GetStory()->GetSelectedText(text);
        return text;
    }
    // The check of the text tool's story (its selection for scope 2) through the creator.
    INT_PTR Check(int scope)
    {
        CBStory& story = *fView->textTool.GetStory();
        // The check is started on the story before the dialog runs. A null handle stands for the
        // whole story; for the selected text the selection's own handle marks the range.
        story.StartSpellCheck(scope == kSpellSelectedText ? fView->textTool.GetSelection()->GetHandle() : nullptr);
        return RunSpellCheck(*speller, *fView, fView->textTool, scope, story, 1, nullptr);
    }
    // Reads from the active window, so it works only inside a queued step, while the dialog is in
    // front.
    static std::string Shown(int id)
    {
        char text[256] = {};
        ::GetDlgItemText(::GetActiveWindow(), id, text, sizeof text);
        return text;
    }
    static std::vector<std::string> Alternatives()
    {
        std::vector<std::string> items;
        HWND list = ::GetDlgItem(::GetActiveWindow(), IDC_SPELL_SUGGESTIONS);
        // On an error LB_GETCOUNT gives -1, so the loop does not run and the list comes back
        // empty.
        const int n = int(::SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[256] = {};
            ::SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
            items.push_back(text);
        }
        return items;
    }
    // Goes to the replacement field by its access key and selects what it holds, so that typing
    // overwrites it. Typing nothing would leave the old text, hence the Backspace for the empty
    // string. The replacing itself is left to a later step.
    static void TypeReplacement(const char* text)
    {
        ri::Key("Alt+W");
        ri::Key("Ctrl+A");
        if (*text)
            ri::Type(text);
        else
            ri::Key("Backspace");
    }
    // The finished message seen (its text into `message`) and closed with Return.
    void ExpectFinished(std::string& message)
    {
        ri::When("Pagora", [&message] {
            // Only a text that begins with the phrase counts. If none does, `message` stays empty
            // and the caller's comparison fails.
            for (const std::string& text : ri::VisibleTexts())
                if (text.rfind("Finished spell checking ", 0) == 0) message = text;
            ri::Key("Return");
        });
    }
    size_t UndoCount() { return fDoc->GetUndoList().size(); }

    // Members go in reverse order, so the speller is destroyed before the directory that holds its
    // user dictionary.
    ScratchDir dir;
    std::shared_ptr<ListLibrary::State> words;
    std::unique_ptr<CBSpeller> speller;
    std::unique_ptr<ri::Session> session;
};

// What the person does at the one unknown word of each text, and the text after it.
TEST_F(SpellCheckByHand, EachReplacementKeepsTheWordsPunctuation)
{
    struct Case {
        const char* name;
        std::u16string text;
        // These are also the entries expected in the dialog's list, in this order; the empty list
        // of "wrold" stands for a word without suggestions.
        std::vector<std::string> offered;  // for the unknown word
        std::function<void()> act;         // at the word, the dialog up
        const char* notFound;
        std::string expected;
    };
    const auto replace = [] { ri::Click("Replace"); };
    const std::vector<Case> cases = {
        {"the first suggestion", u"Helo, world", {"Hello", "Help"}, replace, "Helo", "Hello, world"},
        {"typed text", u"the wrold.", {}, [] { TypeReplacement("world"); }, "wrold", "the world."},
        {"an alternative chosen with the keys, Return replacing",
         u"Helo, world",
         {"Hello", "Help"},
         [] { ri::Key("Alt+V Down"); },
         "Helo",
         "Help, world"},
        {"letters beyond ASCII are the word's", u"grad Šibenikk!?", {"Šibenik"}, replace, "Šibenikk", "grad Šibenik!?"},
        {"nothing after the word", u"a teh", {"the"}, replace, "teh", "a the"},
        {"punctuation in front kept too", u"a (teh),", {"the"}, replace, "teh", "a (the),"},
    };
    words->words = {"world", "the", "a", "grad", "Hello", "Help", "Šibenik"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The suggestions are renewed for each case, so that none are left from the case before.
        words->alternatives.clear();
        std::string unknown = c.notFound;
        words->alternatives[unknown] = c.offered;
        CBTextSlab* box = StoryBox({c.text});
        Edit(box);
        std::string shown, selected, message;
        std::vector<std::string> listed;
        // Everything is read before act() runs, because act may already replace the word and move
        // the check on.
        ri::When(kTitle, [&] {
            shown = Shown(IDC_SPELL_NOT_FOUND);
            listed = Alternatives();
            selected = SelectedText();
            c.act();
        });
        // The case's name decides whether a second step is needed: one containing "Return" gets
        // the key, "typed text" gets the button. Renaming a case can therefore leave the dialog
        // without its last step.
        if (std::string(c.name).find("Return") != std::string::npos)
            ri::When(kTitle, [] {
                EXPECT_EQ(ri::FocusedText(), "Help") << "the chosen alternative in Replace with, focused";
                ri::Key("Return");
            });
        else if (std::string(c.name) == "typed text")
            ri::When(kTitle, [] { ri::Click("Replace"); });
        ExpectFinished(message);
        EXPECT_EQ(Check(0), 0);
        EXPECT_EQ(shown, c.notFound) << "shown without its punctuation";
        EXPECT_EQ(listed, c.offered);
        // Looks for the word inside the selection instead of comparing the two, so the selection
        // may take in punctuation as well.
        EXPECT_NE(selected.find(unknown), std::string::npos) << "the word selected in the text: " << selected;
        EXPECT_EQ(Text(box), c.expected);
        EXPECT_EQ(message, "Finished spell checking this story.");
        // Leaves the text tool so that the next case enters its own box afresh.
        fView->textTool.ExitToSelectTool();
    }
}

TEST_F(SpellCheckByHand, AnEmptyReplacementDeletesTheWordAndKeepsItsPunctuation)
{
    CBTextSlab* box = StoryBox({u"Stop teh, now."});
    words->words = {"Stop", "now"};
    Edit(box);
    // Starts as true, so the false expected below proves that the step ran.
    bool replaceEnabled = true;
    std::string message;
    ri::When(kTitle, [] { TypeReplacement(""); });
    ri::When(kTitle, [&] {
        replaceEnabled = ri::IsEnabled("Replace");
        // The button is off while Replace with is empty; the dialog's own
        // command still takes the empty text.
        ::SendMessage(::GetActiveWindow(), WM_COMMAND, MAKEWPARAM(IDC_SPELL_REPLACE, BN_CLICKED), 0);
    });
    ExpectFinished(message);
    Check(0);
    EXPECT_FALSE(replaceEnabled);
    // Both spaces and the comma stay: only the three letters of "teh" are gone.
    EXPECT_EQ(Text(box), "Stop , now.");
}

TEST_F(SpellCheckByHand, AReplacementTheSpellerDoesNotKnowIsAskedAbout)
{
    // "Halo" is left out on purpose: as a replacement it raises the question, while "Hallo" goes
    // in without one.
    words->words = {"there", "Hello", "Hallo"};
    words->alternatives["Helo"] = {"Hello"};
    words->alternatives["Halo"] = {"Hallo", "Hello"};
    CBTextSlab* box = StoryBox({u"Helo there Helo"});
    Edit(box);
    std::string question, shownAfterNo, replacementAfterNo, message;
    std::vector<std::string> listedAfterNo;
    // The steps follow the windows in turn. The first Helo gets Halo, the question is answered No,
    // and the dialog then treats Halo as the word not found and offers Hallo, which is taken. The
    // second Helo gets Halo again, this time with Yes, so the text ends as "Hallo there Halo".
    ri::When(kTitle, [] { TypeReplacement("Halo"); });
    ri::When(kTitle, [] { ri::Click("Replace"); });
    ri::When("Pagora", [&] {
        for (const std::string& text : ri::VisibleTexts())
            if (text.find("not found in the dictionary") != std::string::npos) question = text;
        ri::Click("No");
    });
    ri::When(kTitle, [&] {
        shownAfterNo = Shown(IDC_SPELL_NOT_FOUND);
        replacementAfterNo = Shown(IDC_SPELL_REPLACE_WITH);
        listedAfterNo = Alternatives();
        ri::Click("Replace");  // the replacement's first alternative
    });
    ri::When(kTitle, [] { TypeReplacement("Halo"); });  // the second Helo
    ri::When(kTitle, [] { ri::Click("Replace"); });
    ri::When("Pagora", [] { ri::Click("Yes"); });
    ExpectFinished(message);
    Check(0);
    EXPECT_EQ(question, "The replacement text was not found in the dictionary.\nDo you want to use it anyway?");
    EXPECT_EQ(shownAfterNo, "Halo");
    EXPECT_EQ(replacementAfterNo, "Hallo");
    EXPECT_EQ(listedAfterNo, (std::vector<std::string>{"Hallo", "Hello"}));
    EXPECT_EQ(Text(box), "Hallo there Halo");
}

TEST_F(SpellCheckByHand, IgnoreAllSkipsTheWordInEveryStoryOfTheCheck)
{
    CBTextSlab* first = StoryBox({u"foo bar foo", u"qux foo."}, 1440);
    CBTextSlab* second = StoryBox({u"foo baz"}, 6000);
    words->words = {"bar"};
    // The check begins with the story being edited, so it meets foo and baz in the second box
    // before qux in the first.
    Edit(second);
    std::vector<std::string> stops;
    std::string message;
    auto stop = [&](const char* button) {
        // `button` is copied because the step runs long after this call has ended, while `stops`
        // lives as long as the test.
        return [&stops, button] {
            stops.push_back(Shown(IDC_SPELL_NOT_FOUND));
            ri::Click(button);
        };
    };
    ri::When(kTitle, stop("Ignore All"));
    ri::When(kTitle, stop("Ignore"));
    ri::When(kTitle, stop("Ignore"));
    ExpectFinished(message);
    const CBStory* lastShown = nullptr;
    const INT_PTR result = Check(kSpellAllStories);
    // Read after the check: the text tool has been moved from the second box's story to the
    // first's.
    lastShown = fView->textTool.GetStory();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(stops, (std::vector<std::string>{"foo", "baz", "qux"})) << "the current story first, foo never again";
    EXPECT_EQ(lastShown, &StoryOf(first)) << "the check went on into the other story";
    EXPECT_EQ(message, "Finished spell checking all stories.");
    EXPECT_EQ(Text(first), "foo bar foo\nqux foo.");
    EXPECT_EQ(Text(second), "foo baz");
}

TEST_F(SpellCheckByHand, AReplacementClearsTheUndoListAndMarksTheDocumentModified)
{
    CBTextSlab* box = StoryBox({u"Helo world"});
    words->words = {"world", "Hello"};
    words->alternatives["Helo"] = {"Hello"};
    Edit(box);
    // Offsets 5 to 10 are "world" in "Helo world". After the replacement the same range in "Hello
    // world" is " worl", so undoing the bold step would hit the wrong letters.
    Select(5, 10);
    Command(ID_TEXT_BOLD);  // a step on "world", which the longer word moves on by one
    ASSERT_EQ(UndoCount(), 1u);
    // Making the text and the bold step may have set the flag; cleared here, it can be set again
    // only by the check.
    fDoc->SetModifiedFlag(FALSE);
    // 99 cannot pass for the expected 0 if the step does not run.
    size_t undoAtStop = 0, undoAfter = 99;
    bool modifiedAfter = false;
    std::string message;
    ri::When(kTitle, [&] {
        undoAtStop = UndoCount();
        ri::Click("Replace");
    });
    // Looks while the finished message is still up, so the undo list must have been emptied by
    // then and not merely when the check returns.
    ri::When("Pagora", [&] {
        undoAfter = UndoCount();
        modifiedAfter = fDoc->IsModified();
        ri::Key("Return");
    });
    Check(0);
    EXPECT_EQ(undoAtStop, 1u) << "stopping at a word changes nothing";
    EXPECT_EQ(undoAfter, 0u) << "the bold step would have taken back \" worl\"";
    EXPECT_TRUE(modifiedAfter);
    EXPECT_EQ(Text(box), "Hello world");
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
}

TEST_F(SpellCheckByHand, AddKeepsWordsOfMoreThanOneCharacter)
{
    CBTextSlab* box = StoryBox({u"x Pagora, Pagora"});
    Edit(box);
    std::vector<std::string> stops;
    std::string message;
    // Two stops for three unknown words: Add on "x" moves on without keeping it, and Add on the
    // first "Pagora" makes the second one known.
    for (int n = 0; n < 2; ++n)
        ri::When(kTitle, [&] {
            stops.push_back(Shown(IDC_SPELL_NOT_FOUND));
            ri::Click("Add");
        });
    ExpectFinished(message);
    Check(0);
    EXPECT_EQ(stops, (std::vector<std::string>{"x", "Pagora"})) << "the added word is known from then on";
    EXPECT_EQ(speller->UserWords(), std::vector<std::string>{"Pagora"});
    EXPECT_EQ(dir.Read("userdict"), "Pagora\n") << "the user dictionary saved";
    EXPECT_EQ(Text(box), "x Pagora, Pagora");
}

// Each scope's words and its finished message; a check with nothing unknown never shows the dialog.
TEST_F(SpellCheckByHand, TheFinishedMessageNamesTheScope)
{
    struct Case {
        int scope;
        int from, to;
        std::vector<std::string> stops;
        const char* message;
    };
    // The case with all stories has to stay first. Each round leaves its box with "zzz good yyy"
    // in the layout, so run later it would also stop in the boxes of earlier rounds. Offsets 4 to
    // 12 cover "good yyy" and 4 to 8 just "good", which is known.
    const std::vector<Case> cases = {
        {kSpellAllStories, 0, 0, {"zzz", "yyy"}, "Finished spell checking all stories."},
        {0, 0, 0, {"zzz", "yyy"}, "Finished spell checking this story."},
        {kSpellSelectedText, 4, 12, {"yyy"}, "Finished spell checking selected text."},
        {kSpellSelectedText, 4, 8, {}, "Finished spell checking selected text."},
    };
    words->words = {"good"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + std::to_string(c.to));
        CBTextSlab* box = StoryBox({u"zzz good yyy"});
        Edit(box);
        Select(c.from, c.to);
        std::vector<std::string> stops;
        std::string message;
        bool dialogSeen = false;
        // One Ignore for each expected stop. With no stops none is queued, and the finished
        // message is the first window to answer.
        for (size_t n = 0; n < c.stops.size(); ++n)
            ri::When(kTitle, [&] {
                stops.push_back(Shown(IDC_SPELL_NOT_FOUND));
                ri::Click("Ignore");
            });
        ri::When("Pagora", [&] {
            // Asked while the message is up, when a dialog that had been opened would still be on
            // the screen.
            dialogSeen = ri::WindowShown(kTitle);
            for (const std::string& text : ri::VisibleTexts())
                if (text.rfind("Finished", 0) == 0) message = text;
            ri::Key("Return");
        });
        EXPECT_EQ(Check(c.scope), 0);
        EXPECT_EQ(stops, c.stops);
        EXPECT_EQ(message, c.message);
        if (c.stops.empty()) {
            EXPECT_FALSE(dialogSeen) << "nothing unknown: only the message";
        }
        fView->textTool.ExitToSelectTool();
    }
}

// All stories: the header stories, which hold one text, are checked once
// and a replacement in the first reaches the others.
TEST_F(SpellCheckByHand, AReplacedHeaderWordReachesEveryPagesHeader)
{
    CBTextSlab* body = StoryBox({u"body text"}, 3000);
    Layout().AddPage(2);
    Layout().AddPage(3);
    // The header area is set before the headers are made from it.
    Layout().m_headerRect = CRect(720, 720, 11520, 1220);
    // The object handed back is not needed and is deleted at once; the headers themselves stay in
    // the layout, as the count of three below shows.
    delete Layout().AddHeaders(1, FALSE);
    CBTextSlab* model = Layout().GetHeaderTemplateSlab();
    ASSERT_TRUE(model);
    CBStory* headerStory = Layout().CreateStory();
    model->SetStory(headerStory->GetId());
    SCColumnAddStream(model->GetFrameColumn(),
                      ct_testing::MakeStory(Layout().GetStyleSpec(kBodyTextStyle), {u"The Haeder"}),
                      nullptr);
    headerStory->InsertFrameAfter(0, model->GetId());
    headerStory->AdoptColumnStream(*model);
    SCColumnRecompose(model->GetFrameColumn(), nullptr);
    // Copies the template's text into the headers of the pages. The asserts below make sure it
    // arrived, since otherwise the check would have nothing to correct there.
    Layout().PropagateHeaderText(*headerStory);
    std::vector<CBTextSlab*> headers;
    for (int page : {1, 2, 3})
        for (CBTextSlab* slab : Layout().FindPageByNumberPtr(page)->TextSlabs())
            if (slab->GetKind() == kindTextHeader) headers.push_back(slab);
    ASSERT_EQ(headers.size(), 3u);
    for (CBTextSlab* header : headers) ASSERT_EQ(Text(header), "The Haeder");
    words->words = {"body", "text", "The", "Header"};
    words->alternatives["Haeder"] = {"Header"};
    // Gives Check a current story. Its two words are known, so any stop comes from a header.
    Edit(body);
    int stops = 0;
    std::string message;
    ri::When(kTitle, [&] {
        ++stops;
        ri::Click("Replace");
    });
    ExpectFinished(message);
    Check(kSpellAllStories);
    EXPECT_EQ(stops, 1) << "one header story checked";
    for (CBTextSlab* header : headers) EXPECT_EQ(Text(header), "The Header");
    EXPECT_EQ(message, "Finished spell checking all stories.");
}

// The program's own way in: the application's speller, the text tool's selection.
TEST_F(SpellCheckByHand, TheCheckOfTheSelectionTakesTheApplicationsSpeller)
{
    CBTextSlab* box = StoryBox({u"zzz good yyy"});
    words->words = {"good"};
    Edit(box);
    Select(4, 12);
    std::vector<std::string> stops;
    std::string message;
    ri::When(kTitle, [&] {
        stops.push_back(Shown(IDC_SPELL_NOT_FOUND));
        ri::Click("Ignore");
    });
    ExpectFinished(message);
    // From here the check takes its speller from the application and not as an argument. The
    // previous one is kept and put back below, because this speller is destroyed with the fixture.
    CBSpeller* previous = SetApplicationSpeller(speller.get());
    CheckSpellingInStories(fView->textTool, kSpellSelectedText, nullptr);
    SetApplicationSpeller(nullptr);
    // No steps are left in the queue, so a window opened here would find nobody to close it.
    CheckSpellingInStories(fView->textTool, kSpellSelectedText, nullptr);  // no speller: nothing opens
    SetApplicationSpeller(previous);
    EXPECT_EQ(stops, std::vector<std::string>{"yyy"});
    EXPECT_EQ(message, "Finished spell checking selected text.");
}

// The installed US English dictionary as the program opens it: words with
// their punctuation cut off (at either end) are known, the misspelt one is
// offered its fix.
TEST_F(SpellCheckByHand, TheInstalledDictionaryKnowsTheWordsWithoutTheirPunctuation)
{
    // A speller of its own, not the fixture's with its word list. The folder and the language are
    // set before Open, and the test needs that dictionary on the machine.
    CBSpeller hunspell;
    hunspell.SetMainDictionary(CBSpeller::kSystemDictionaryFolder);
    ASSERT_TRUE(hunspell.SetLanguage(CBSpeller::kDefaultLanguage));
    ASSERT_TRUE(hunspell.Open());
    CBTextSlab* box = StoryBox({u"Teh cat sat, quietly. \"Yes!\" she said (twice);"});
    Edit(box);
    std::vector<std::string> stops, listed;
    std::string message;
    ri::When(kTitle, [&] {
        stops.push_back(Shown(IDC_SPELL_NOT_FOUND));
        listed = Alternatives();
        // Types the word instead of taking the first suggestion, so the test does not depend on
        // the order in which the dictionary offers them.
        TypeReplacement("The");
    });
    ri::When(kTitle, [] { ri::Click("Replace"); });
    ExpectFinished(message);
    CBStory& story = *fView->textTool.GetStory();
    story.StartSpellCheck();
    // Called directly because Check works with the fixture's speller; the story is started first,
    // just as Check does.
    RunSpellCheck(hunspell, *fView, fView->textTool, 0, story, 1, nullptr);
    EXPECT_EQ(stops, std::vector<std::string>{"Teh"});
    EXPECT_NE(std::find(listed.begin(), listed.end(), "The"), listed.end());
    EXPECT_EQ(message, "Finished spell checking this story.") << "\"Yes\" and (twice) are known words";
    EXPECT_EQ(Text(box), "The cat sat, quietly. \"Yes!\" she said (twice);");
    hunspell.Close();
}

}  // namespace
