// The Quotarium used as a person would, with real clicks and keys: it loads
// the libraries of a scratch program folder, the "Library Path" folders and a
// CD-ROM drive, chooses the one named "Quotarium...", lists its quotations
// (titled by title, untitled cut at 29 characters, each text once), shows the
// chosen one and hands it back without carriage returns; typed words and the
// category dialog search; Stop Search ends a long pass; "No verse files
// found." without libraries; "Other Libraries..." opens the chosen file
// itself even when its name holds "*" or "["; a sixteenth library is left out.

#include "pagora/dialogs/QuotariumDlg.h"
#include "pagora/dialogs/tests/input/BrowsingDialogTest.h"
#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A library file as the program's libraries are written: Windows 1252, CR LF.
std::string Library(const std::string& name, std::string records)
{
    std::string out = "Quotes and Verses, " + name + "\r\n";
    for (char c : records) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

const char* const kClassics = "%Friendship\n"
                              "friend loyalty\n"
                              "A friend is one soul abiding in two bodies.\n"
                              "%\n"
                              "work love\n"
                              "Abcdefghijklmnopqrstuvwxyz0123456789ABCD\n"
                              "%Friendship\n"
                              "friend again\n"
                              "A second record of the same title.\n"
                              "%\n"
                              "stop roses life\n"
                              "Stop and smell the roses,\n"
                              "life is short.\n"
                              "%Last Word\n"
                              "end\n"
                              "The last record runs\n"
                              "to the end of the file";

class QuotariumDlgTest : public BrowsingDialogTest {
protected:
    QuotariumDlgTest() : BrowsingDialogTest(dialog_, "Quotarium", "Pagora") {}
    void SetUp() override
    {
        BrowsingDialogTest::SetUp();
        RegisterQuotarium();
        dialog_.sources.programFolder = "C:\\PROGRAM\\";
    }
    void WriteClassics()
    {
        dir_.Write("LIBS/CLASSICS.QNV", Library("Quotarium Classics", kClassics));
        dir_.Write("LIBS/HUMOR.qnv", Library("Humor", "%Joke\nfun\nA short one.\n"));
    }
    std::vector<std::string> Verses() const { return Items(IDC_QT_VERSES, LB_GETCOUNT, LB_GETTEXT); }
    std::vector<std::string> Libraries() const { return Items(IDC_QT_LIBRARIES, CB_GETCOUNT, CB_GETLBTEXT); }
    std::string SelectedLibrary() const { return SelectedItem(IDC_QT_LIBRARIES); }
    void WhenShowing(std::vector<std::string> verses, std::function<void()> step)
    {
        WhenTrue([this, verses] { return dialog_.firstPaintDone && !dialog_.searching && Verses() == verses; }, step);
    }
    // The library list reached by its label's access key and an entry taken
    // with a key ("Home" for "All Libraries", "End" for "Other Libraries...").
    static void ChooseLibraryByKey(const std::string& key) { realinput::Key("Alt+L " + key); }

    CBQuotariumDlg dialog_;
};

const std::vector<std::string> kClassicsListed{
    "Abcdefghijklmnopqrstuvwxyz012...", "Friendship", "Last Word", "Stop and smell the roses,..."};

TEST_F(QuotariumDlgTest, TheQuotariumLibraryIsListedAndTheChosenQuotationHandedBackWithoutCarriageReturns)
{
    WriteClassics();
    WhenShowing(kClassicsListed, [&] {
        EXPECT_EQ(Libraries(),
                  (std::vector<std::string>{"All Libraries", "Humor", "Quotarium Classics", "Other Libraries..."}));
        EXPECT_EQ(SelectedLibrary(), "Quotarium Classics");
        EXPECT_EQ(Text(IDC_QT_COUNT), "4 Verses Found");
        // The first entry is chosen and shown; after the pass Prev and Next are both enabled.
        EXPECT_EQ(Text(IDC_QT_TEXT), "Abcdefghijklmnopqrstuvwxyz0123456789ABCD");
        EXPECT_TRUE(realinput::IsEnabled("Prev"));
        EXPECT_TRUE(realinput::IsEnabled("Next"));
        realinput::Click("Prev");  // on the first entry: nothing
        EXPECT_EQ(Text(IDC_QT_TEXT), "Abcdefghijklmnopqrstuvwxyz0123456789ABCD");
        realinput::Click("Next");
        EXPECT_EQ(Text(IDC_QT_TEXT), "A friend is one soul abiding in two bodies.");  // the first "Friendship"
        realinput::Click("Next");
        EXPECT_EQ(Text(IDC_QT_TEXT), "The last record runs\r\nto the end of the file");
        realinput::Click("Next");
        EXPECT_FALSE(realinput::IsEnabled("Next"));
        realinput::Click("Prev");
        realinput::Click("Stop and smell the roses,...");
        EXPECT_EQ(Text(IDC_QT_TEXT), "Stop and smell the roses,\r\nlife is short.");
        realinput::Click("OK");
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.result, "Stop and smell the roses,\nlife is short.");
}

TEST_F(QuotariumDlgTest, ADoubleClickTakesAQuotationOfAllLibraries)
{
    WriteClassics();
    WhenShowing(kClassicsListed, [&] {
        ChooseLibraryByKey("Home");
        WhenShowing(
            {"Abcdefghijklmnopqrstuvwxyz012...", "Friendship", "Joke", "Last Word", "Stop and smell the roses,..."},
            [&] {
                EXPECT_EQ(SelectedLibrary(), "All Libraries");
                realinput::DoubleClick("Joke");
            });
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.result, "A short one.\n");  // the last record, to the end of its file
}

TEST_F(QuotariumDlgTest, TypedWordsSearchTheKeywordLinesAndQuotations)
{
    WriteClassics();
    WhenShowing(kClassicsListed, [&] {
        EXPECT_FALSE(realinput::IsEnabled("Clear Search"));
        ClickControl(IDC_QT_KEYWORD_EDIT);
        realinput::Type("Stop");
        realinput::Key("Return");  // Enter in the edit searches; the dialog stays open
        WhenShowing({"Stop and smell the roses,..."}, [&] {
            EXPECT_EQ(dialog_.query, "Stop");  // as typed; "stop" in the text is found
            EXPECT_EQ(Text(IDC_QT_COUNT), "1 Verses Found");
            EXPECT_TRUE(realinput::IsEnabled("Clear Search"));
            // Any word: "friend" stands in keyword lines, "short" in a quotation.
            ClickControl(IDC_QT_KEYWORD_EDIT);
            realinput::Key("Ctrl+A");
            realinput::Type("  friend   short ");
            realinput::Key("Return");
            WhenShowing({"Friendship", "Stop and smell the roses,..."}, [&] {
                EXPECT_EQ(dialog_.query, "friend OR short");
                realinput::Click("Cancel");
            });
        });
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
    ExpectSearchFreed();
}

TEST_F(QuotariumDlgTest, TheCategoryDialogsWordsJoinTheTypedOnesForAllWords)
{
    WriteClassics();
    const auto afterCategories = [this] {
        // " Life" comes back with its blank; trimmed, it joins the words.
        EXPECT_EQ(Text(IDC_QT_KEYWORD_EDIT), "roses Life");
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog_.m_hWnd, IDC_QT_START_SEARCH));
        realinput::Key("Space");
        WhenShowing({"Stop and smell the roses,..."}, [this] {
            EXPECT_EQ(dialog_.query, "roses AND Life");
            realinput::Click("Cancel");
        });
    };
    WhenShowing(kClassicsListed, [&] {
        ClickControl(IDC_QT_KEYWORD_EDIT);
        realinput::Type("roses");
        realinput::Key("Tab Down");  // from the edit to "Match any word", and down to "Match all words"
        // A click a step, each once the one before was taken.
        realinput::When("Quotarium", [&] {
            realinput::When("Select Category Keywords", [&] {
                realinput::Click("Life");
                realinput::When("Select Category Keywords", [&] {
                    realinput::Click("OK");
                    WhenTrue([&] { return Text(IDC_QT_KEYWORD_EDIT) != "roses"; }, afterCategories);
                });
            });
            realinput::Click("Keywords...");
        });
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
}

TEST_F(QuotariumDlgTest, ASearchThatFindsNothingSaysSoAndClearSearchOnlyEmptiesTheEdit)
{
    WriteClassics();
    WhenShowing(kClassicsListed, [&] {
        ClickControl(IDC_QT_KEYWORD_EDIT);
        realinput::Type("submarine");
        Answer("No verses found.");
        realinput::Key("Return");
        WhenShowing({}, [&] {
            EXPECT_EQ(Text(IDC_QT_TEXT), "");
            EXPECT_EQ(Text(IDC_QT_COUNT), "0 Verses Found");
            realinput::Click("Clear Search");
            EXPECT_EQ(Text(IDC_QT_KEYWORD_EDIT), "");
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog_.m_hWnd, IDC_QT_KEYWORD_EDIT));
            EXPECT_TRUE(Verses().empty());  // nothing listed anew
            EXPECT_FALSE(realinput::IsEnabled("Clear Search"));
            realinput::Click("Cancel");
        });
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
}

TEST_F(QuotariumDlgTest, NoLibraryAnywhereSaysSo)
{
    Answer("No verse files found.");
    Answer("No verses found.");
    WhenShowing({}, [&] {
        EXPECT_EQ(Libraries(), (std::vector<std::string>{"All Libraries", "Other Libraries..."}));
        EXPECT_EQ(SelectedLibrary(), "All Libraries");
        realinput::Click("Cancel");
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
}

TEST_F(QuotariumDlgTest, LibrariesOfTheLibraryPathAndACdRomDriveAndAtMostFifteen)
{
    UseCdDriveE(dialog_.sources);
    WriteClassics();
    dir_.Write("drives/e/LIBS/DISC.QNV", Library("Disc Verses", "%On the disc\nk\nq"));
    dir_.Write("more/MORE.QNV", Library("More Verses", "%More\nk\nq"));
    dir_.Write("more/DUPLICATE.QNV", Library("HUMOR", "%Not loaded\nk\nq"));  // a name loaded before
    dir_.Write("more/NOTES.TXT", Library("Not a quotation file name", "%x\nk\nq"));
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER,
                             "SOFTWARE\\Tamsel Software\\The Quirell Family",
                             0,
                             nullptr,
                             0,
                             KEY_WRITE,
                             nullptr,
                             &key,
                             nullptr),
              ERROR_SUCCESS);
    const std::string path = "C:\\NOWHERE;" + dir_.File("more");
    RegSetValueEx(key, "Library Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()), DWORD(path.size() + 1));
    RegCloseKey(key);
    WhenShowing(kClassicsListed, [&] {
        EXPECT_EQ(
            Libraries(),
            (std::vector<std::string>{
                "All Libraries", "Disc Verses", "Humor", "More Verses", "Quotarium Classics", "Other Libraries..."}));
        realinput::Click("Cancel");
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);

    // Twelve more in LIBS make seventeen: the first fifteen in the order found are loaded.
    for (int i = 0; i < 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "LIBS/Z%02d.QNV", i);
        dir_.Write(name, Library("Zed " + std::to_string(i), "%Zed\nk\nq"));
    }
    CBQuotariumDlg again;
    again.sources = dialog_.sources;
    WhenTrue([&] { return again.firstPaintDone && !again.searching && again.loaded().libraries().size() > 0; },
             [&] {
                 EXPECT_EQ(again.loaded().libraries().size(), 15u);
                 const int count = int(::SendDlgItemMessage(again.m_hWnd, IDC_QT_LIBRARIES, CB_GETCOUNT, 0, 0));
                 EXPECT_EQ(count, 17);  // with "All Libraries" and "Other Libraries..."
                 realinput::Click("Cancel");
             });
    ASSERT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(QuotariumDlgTest, OtherLibrariesOpensTheChosenFileItselfEvenWithPatternCharactersInItsName)
{
    WriteClassics();
    // "Q[1].qnv" read as a pattern would load Q1.qnv; "Star*.qnv" would load Starlight.qnv.
    dir_.Write("elsewhere/Q[1].qnv", Library("Bracketed", "%Bracketed\nk\nq"));
    dir_.Write("elsewhere/Q1.qnv", Library("Wrongly Matched One", "%Wrong\nk\nq"));
    dir_.Write("elsewhere/Star*.qnv", Library("Starred", "%Starred\nk\nq"));
    dir_.Write("elsewhere/Starlight.qnv", Library("Wrongly Matched Star", "%Wrong\nk\nq"));
    dir_.Write("elsewhere/NOTES.qnv", "no library at all");
    // Steps run in the order scheduled: each schedules the next.
    const auto cancelled = [this] {
        WhenTrue([this] { return SelectedLibrary() == "Quotarium Classics" && Verses() == kClassicsListed; },
                 [] { realinput::Click("Cancel"); });
    };
    const auto starred = [this, cancelled] {
        WhenShowing({"Starred"}, [this, cancelled] {
            EXPECT_EQ(
                Libraries(),
                (std::vector<std::string>{
                    "All Libraries", "Bracketed", "Humor", "Quotarium Classics", "Starred", "Other Libraries..."}));
            // Cancelled: back to the Quotarium library.
            realinput::When("Open", [cancelled] {
                realinput::Click("Cancel");
                cancelled();
            });
            ChooseLibraryByKey("End");
        });
    };
    const auto bracketed = [this, starred] {
        WhenShowing({"Bracketed"}, [this, starred] {
            EXPECT_EQ(SelectedLibrary(), "Bracketed");
            realinput::When("Open", [this, starred] {
                realinput::Key("Ctrl+A");
                realinput::Type(dir_.File("elsewhere"));
                realinput::Key("Return");  // a folder opens
                realinput::When("Open", [starred] {
                    realinput::DoubleClick("Star*.qnv");  // the file of the list, taken as it is named
                    starred();
                });
            });
            ChooseLibraryByKey("End");
        });
    };
    WhenShowing(kClassicsListed, [&] {
        // A file that is no library: the file dialog comes again, without a message.
        realinput::When("Open", [&] {
            realinput::Key("Ctrl+A");
            realinput::Type(dir_.File("elsewhere/NOTES.qnv"));
            realinput::Key("Return");
            realinput::When("Open", [&] {
                realinput::Key("Ctrl+A");
                realinput::Type(dir_.File("elsewhere/Q[1].qnv"));
                realinput::Key("Return");
                bracketed();
            });
        });
        ChooseLibraryByKey("End");
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog_.loaded().libraries().size(), 4u);
}

TEST_F(QuotariumDlgTest, StopSearchEndsALongPass)
{
    std::string records;
    for (int i = 0; i < 600000; ++i) records += "%Quotation " + std::to_string(i) + "\nk\nSome words of wisdom.\n";
    dir_.Write("LIBS/BIG.QNV", Library("Quotarium Big", records));
    std::size_t foundAtStop = 0;
    WhenTrue([&] { return dialog_.searching && Text(IDC_QT_COUNT) != "0 Verses Found"; },
             [&] {
                 EXPECT_FALSE(realinput::IsEnabled("OK"));
                 EXPECT_FALSE(realinput::IsEnabled("Cancel"));
                 EXPECT_FALSE(realinput::IsEnabled("Keywords..."));
                 EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog_.m_hWnd, IDC_QT_TEXT)));
                 EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog_.m_hWnd, IDC_QT_ANIMATION)));
                 // What was found so far is listed, sorted, while the pass runs.
                 const std::vector<std::string> soFar = Verses();
                 EXPECT_FALSE(soFar.empty());
                 EXPECT_TRUE(std::is_sorted(soFar.begin(), soFar.end(), [](const std::string& a, const std::string& b) {
                     return quotarium::ListKey(a) < quotarium::ListKey(b);
                 }));
                 realinput::Key("Escape");  // Cancel waits for the pass
                 realinput::Click("Stop Search");
                 // The pass ends once the click's turn is over; the dialog then
                 // gives back its commands.
                 WhenTrue([&] { return !dialog_.searching && realinput::IsEnabled("OK"); },
                          [&] {
                              foundAtStop = Verses().size();
                              EXPECT_TRUE(realinput::IsEnabled("OK"));
                              EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog_.m_hWnd, IDC_QT_TEXT)));
                              realinput::Click("Cancel");
                          });
             });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
    EXPECT_GT(foundAtStop, 0u);
    EXPECT_LT(foundAtStop, 600000u);
}

}  // namespace
