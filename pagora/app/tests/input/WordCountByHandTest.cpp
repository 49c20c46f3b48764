// Word Count by hand through its command: a caret counts the whole document
// (the header stories and the footer stories once each kind), a selection
// its own words, each shown in the dialog and closed with OK or Return;
// with nothing to count no dialog comes.

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/TextTool.h"
#include "pagora/app/WordCount.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/mfc/MessageBox.h"
#include "platform/testing/RealInput.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace ri = realinput;
using app_testing::ObjectViewTest;

constexpr UINT ID_WORD_COUNT = 32836;

class WordCountByHand : public ObjectViewTest {
protected:
    void SetUp() override
    {
        ObjectViewTest::SetUp();
        AfxSetAppName("Pagora");
        RegisterDialogStrings();
        session = std::make_unique<ri::Session>();
    }
    void TearDown() override
    {
        session.reset();
        ObjectViewTest::TearDown();
    }
    void Edit(CBTextSlab* box, int32_t from, int32_t to)
    {
        fView->SetMouseTool(&fView->textTool);
        ASSERT_TRUE(fView->textTool.ActivateAt(box, 0, 0));
        scTextLocation a, b;
        a.fStream = b.fStream = fView->textTool.GetStory()->GetStream();
        a.fOffset = from, b.fOffset = to;
        fView->textTool.GetSelection()->Hilite(a, b);
    }
    // The sentence the dialog shows, the dialog closed as asked.
    std::string Shown(const char* close)
    {
        std::string sentence = "no dialog";
        ri::When(
            "Word Count",
            [&] {
                const std::vector<std::string> texts = ri::VisibleTexts();
                auto at = std::find_if(
                    texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("There", 0) == 0; });
                sentence = at != texts.end() ? *at : "no sentence";
                if (std::string(close) == "OK")
                    ri::Click("OK");
                else
                    ri::Key(close);
            },
            2000);
        Command(ID_WORD_COUNT);
        return sentence;
    }
    std::unique_ptr<ri::Session> session;
};

TEST_F(WordCountByHand, ACaretCountsTheDocumentAndASelectionItsOwnWords)
{
    CBTextSlab* body = StoryBox({u"one two three four", u"five six"});
    StoryBox({u"seven eight"}, 5000);
    Layout().AddPage(2);
    for (int page : {1, 2}) {
        StoryBox({u"Running head"}, 200, page, kindTextHeader);
        StoryBox({u"Page foot here"}, 12000, page, kindTextFooter);
    }
    // No text tool: the whole document, a header and a footer once each.
    EXPECT_EQ(Shown("OK"), "There are 13 word(s) in this document.");
    Edit(body, 4, 4);  // a caret
    EXPECT_EQ(Shown("Return"), "There are 13 word(s) in this document.");
    Edit(body, 4, 18);  // "two three four"
    EXPECT_EQ(Shown("Escape"), "There are 3 word(s) selected.");
    EXPECT_EQ(CountDocumentWords(Layout()), 13);
}

// A Word Count dialog that came would be the active window when the closing
// message is awaited, and the step would fail on it.
TEST_F(WordCountByHand, NothingToCountShowsNoDialog)
{
    CBTextSlab* box = StoryBox({u"   "});
    std::string active;
    ri::When(
        "Pagora",
        [&] {
            active = ri::ActiveWindowTitle();
            ri::Key("Return");
        },
        2000);
    Command(ID_WORD_COUNT);
    Edit(box, 0, 2);  // blanks only selected
    Command(ID_WORD_COUNT);
    AfxMessageBox("The end.", MB_OK, 0);
    EXPECT_EQ(active, "Pagora");
}

}  // namespace
