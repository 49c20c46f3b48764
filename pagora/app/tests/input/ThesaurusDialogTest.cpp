// The Thesaurus dialog on a thesaurus made for the test, worked with a
// person's clicks: a word's three meanings, the first one's synonyms and
// Replace with; an unknown word; Search, Previous and Replace with the
// capital kept; and one look-up in the installed US English thesaurus.

#include <gtest/gtest.h>

#include "pagora/text/ThesaurusDialog.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/thesaurus/Thesaurus.h"
#include "platform/thesaurus/testing/SmallThesaurus.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"

#include <fstream>
#include <functional>

namespace {

namespace ri = realinput;

// Each test looks a word up in a dialog that Run shows modally, and a callback works and reads the
// dialog's controls while it is up. What the callback sees goes into locals of the test, which are
// checked once Run has returned. The script that meets the dialog gives no result of its own, so
// the callback has to end with a click that closes it, such as Replace or Cancel. SetUp writes and
// opens the small thesaurus first; the last test opens the installed one instead.
class ThesaurusDialogTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        session = std::make_unique<ri::Session>();
        RegisterThesaurusDialog();
        // The name has no extension: the index and the data are then opened as th.idx and th.dat.
        // If that fails, the assertion keeps the test body from running.
        thesaurus_testing::WriteSmallThesaurus(dir.File("th"));
        ASSERT_TRUE(thesaurus.Open(dir.File("th.idx"), dir.File("th.dat")));
    }
    void TearDown() override
    {
        // The session ends first, before the windowing is reset and the base fixture torn down:
        // the reverse of SetUp.
        session.reset();
        wintest::ResetWindowing();
        OffscreenTest::TearDown();
    }
    // The dialog opened on the word; `look` runs while it is up.
    INT_PTR Run(CBThesaurusDialog& dialog, const std::function<void(HWND)>& look)
    {
        // The script has to be in place before DoModal, which returns only when the dialog has
        // closed. Until then `look` and the test's locals, held by reference, stay alive.
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#258"}).Do([&](const ModalQuestion& q) {
            look(static_cast<HWND>(q.window));
            return ModalAnswer{.result = std::nullopt};
        });
        return dialog.DoModal();
    }
    // An entry must fit in 255 characters, as LB_GETTEXT is told no buffer size. If the count
    // fails it is -1, the loop does not run and the list comes back empty.
    static std::vector<std::string> Items(HWND dialog, int id)
    {
        std::vector<std::string> items;
        const int n = int(SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[256] = {};
            SendDlgItemMessage(dialog, id, LB_GETTEXT, WPARAM(i), LPARAM(text));
            items.push_back(text);
        }
        return items;
    }
    static std::string Text(HWND dialog, int id)
    {
        char text[256] = {};
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }

    // Declared before the thesaurus, so the directory outlives it: members are destroyed in
    // reverse order.
    ScratchDir dir;
    Thesaurus thesaurus;
    std::unique_ptr<ri::Session> session;
};

TEST_F(ThesaurusDialogTest, AWordWithThreeMeaningsListsThemAndTheFirstOnesSynonyms)
{
    CBThesaurusDialog dialog(thesaurus, "Bright");
    std::vector<std::string> meanings, synonyms, secondSynonyms;
    std::string replaceWith, afterSecond;
    const INT_PTR result = Run(dialog, [&](HWND d) {
        meanings = Items(d, IDC_TH_MEANINGS);
        synonyms = Items(d, IDC_TH_SYNONYMS);
        replaceWith = Text(d, IDC_TH_REPLACE_WITH);
        // Choosing another meaning refills the synonyms and puts the first of them in Replace
        // with, here "clever" instead of "brilliant".
        ri::Click("(adj) smart");
        ri::Settle();
        secondSynonyms = Items(d, IDC_TH_SYNONYMS);
        afterSecond = Text(d, IDC_TH_REPLACE_WITH);
        ri::Click("Replace");
        ri::Settle();
    });
    EXPECT_EQ(meanings, (std::vector<std::string>{"(adj) shining", "(adj) smart", "(adv) brightly"}));
    EXPECT_EQ(synonyms, (std::vector<std::string>{"brilliant", "vivid", "lustrous"}));
    EXPECT_EQ(replaceWith, "brilliant");
    EXPECT_EQ(secondSynonyms, (std::vector<std::string>{"clever", "intelligent"}));
    EXPECT_EQ(afterSecond, "clever");
    EXPECT_EQ(result, IDOK);
    // The field itself still reads "clever"; the capital of "Bright" is carried over only into
    // m_replacement.
    EXPECT_EQ(dialog.m_replacement, "Clever") << "the looked-up word began with a capital";
}

TEST_F(ThesaurusDialogTest, AnUnknownWordShowsNoSynonymsAndSearchThenDoesNothing)
{
    CBThesaurusDialog dialog(thesaurus, "glimmerous");
    std::vector<std::string> meanings, synonyms, afterSearch;
    // Starts as the opposite of what is expected, so the check fails if the callback never runs.
    bool replaceOn = true;
    int history = 0;
    Run(dialog, [&](HWND d) {
        meanings = Items(d, IDC_TH_MEANINGS);
        synonyms = Items(d, IDC_TH_SYNONYMS);
        replaceOn = Enabled(d, IDC_TH_REPLACE);
        ri::Click("Search");
        ri::Settle();
        history = int(SendDlgItemMessage(d, IDC_TH_HISTORY, CB_GETCOUNT, 0, 0));
        afterSearch = Items(d, IDC_TH_SYNONYMS);
        ri::Click("Cancel");
        ri::Settle();
    });
    EXPECT_TRUE(meanings.empty());
    // The message is itself an entry of the synonyms list, so that list has one item while the
    // meanings have none.
    EXPECT_EQ(synonyms, std::vector<std::string>{"No synonyms found"});
    EXPECT_FALSE(replaceOn);
    // The one entry is the word the dialog was opened on; a search that ran would have added a
    // second.
    EXPECT_EQ(history, 1) << "nothing searched";
    EXPECT_EQ(afterSearch, synonyms);
}

TEST_F(ThesaurusDialogTest, SearchGoesOnFromASynonymAndPreviousComesBack)
{
    CBThesaurusDialog dialog(thesaurus, "hague");
    std::vector<std::string> searched, back;
    bool previousOn = false, previousAfter = true;
    Run(dialog, [&](HWND d) {
        // Search takes its word from this field, so setting it stands in for picking a synonym.
        SetDlgItemText(d, IDC_TH_REPLACE_WITH, "bright");
        ri::Click("Search");
        ri::Settle();
        searched = Items(d, IDC_TH_MEANINGS);
        previousOn = Enabled(d, IDC_TH_PREVIOUS);
        ri::Click("Previous");
        ri::Settle();
        back = Items(d, IDC_TH_MEANINGS);
        previousAfter = Enabled(d, IDC_TH_PREVIOUS);
        ri::Click("Cancel");
        ri::Settle();
    });
    // The three meanings of "bright", as in the first test; "hague" has one.
    EXPECT_EQ(searched.size(), 3u);
    EXPECT_TRUE(previousOn);
    EXPECT_EQ(back, std::vector<std::string>{"(noun) The Hague"});
    EXPECT_FALSE(previousAfter) << "back at the first";
}

TEST_F(ThesaurusDialogTest, TheInstalledThesaurusAnswersALookUp)
{
    // Only the index is probed: with the index there but the data missing, the test fails at Open
    // rather than being skipped.
    if (!std::ifstream(Thesaurus::InstalledIndex())) GTEST_SKIP() << "mythes-en-us is not installed";
    Thesaurus installed;
    ASSERT_TRUE(installed.Open(Thesaurus::InstalledIndex(), Thesaurus::InstalledData()));
    CBThesaurusDialog dialog(installed, "quick");
    std::vector<std::string> meanings;
    Run(dialog, [&](HWND d) {
        meanings = Items(d, IDC_TH_MEANINGS);
        ri::Click("Cancel");
        ri::Settle();
    });
    // Fatal, because the next line reads the first element.
    ASSERT_FALSE(meanings.empty());
    EXPECT_EQ(meanings[0].front(), '(');
}

}  // namespace
