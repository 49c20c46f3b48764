// The Preferences dialog in the started program, opened from the File menu
// and worked with clicks and keys: the style sets of the "StyleSet" folder
// listed by file name less ".ss", the four choices written to the profile and
// offered again after a restart, an empty folder giving an empty default set
// (Help opening the dialog's own page meanwhile), and centimetres reaching
// both rulers and the length dialogs opened after.

#include "pagora/app/PreferencesDlg.h"
#include "pagora/app/AppHelp.h"
#include "pagora/app/TabsDlg.h"
#include "pagora/app/TextDialogs.h"

#include "pagora/app/tests/AppFixture.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/dialogs/FormatRecords.h"
#include "pagora/dialogs/ParagraphDlg.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/SourceTree.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace app_testing {
namespace {

namespace ri = realinput;

constexpr const char* kFrame = "The Quirell Nesbrik";

class PreferencesByHand : public AppByHandTest {
protected:
    void TearDown() override
    {
        unsetenv("PAGORA_HELP_DIR");
        UnitsPreference() = 0;
        AppByHandTest::TearDown();
    }
    static HWND Dialog() { return ::GetActiveWindow(); }
    static std::vector<std::string> Items(int id)
    {
        std::vector<std::string> items;
        const int count = int(::SendDlgItemMessage(Dialog(), id, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[128] = "";
            ::SendDlgItemMessage(Dialog(), id, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
            items.push_back(text);
        }
        return items;
    }
    static std::string Text(int id)
    {
        char text[128] = "";
        ::GetDlgItemText(Dialog(), id, text, sizeof text);
        return text;
    }
    // Steps: the list clicked open, then an entry taken with a key and Return.
    static void ChooseByKey(int id, const char* key)
    {
        ri::When("Preferences", [id] {
            RECT r{};
            ::GetWindowRect(::GetDlgItem(Dialog(), id), &r);
            POINT at{(r.left + r.right) / 2, r.top + 6};
            ::ScreenToClient(Dialog(), &at);
            ri::ClickAt(at.x, at.y);
        });
        ri::When("Preferences", [key] { ri::Key(std::string(key) + " Return"); });
    }
    static int Selected(int id) { return int(::SendDlgItemMessage(Dialog(), id, CB_GETCURSEL, 0, 0)); }
    static bool Checked(int id) { return ::IsDlgButtonChecked(Dialog(), id) == BST_CHECKED; }
    void SetFiles(std::initializer_list<const char*> files)
    {
        for (const char* file : files) dir.Write(std::string("StyleSet/") + file, "");
    }
    static void OpenPreferences()
    {
        ri::When(kFrame, [] { ri::ChooseMenu({"File", "Preferences..."}); });
    }
    static void Exit()
    {
        ri::When(kFrame, [] { ri::ChooseMenu({"File", "Exit"}); });
    }
    std::string ProfileText(const char* key) { return app->GetProfileString("Preferences", key, "(none)").str(); }
};

TEST_F(PreferencesByHand, TheChoicesReachTheProfileAndAreOfferedAgainAtTheNextStart)
{
    SetFiles({"Toon Town.ss", "Daily News.ss", "Spring.2026.ss", "notes.txt"});
    Start();
    std::vector<std::string> sets, dates;
    std::string selected;
    bool inches = false, zoom = false;
    int date = -1;
    OpenPreferences();
    // What a click or key did shows in the next step, once the dialog has run it.
    ri::When("Preferences", [&] {
        sets = Items(IDC_PREF_STYLE_SET);
        dates = Items(IDC_PREF_DATE_FORMAT);
        selected = Text(IDC_PREF_STYLE_SET);
        inches = Checked(IDC_PREF_INCHES);
        zoom = Checked(IDC_PREF_ZOOM);
        date = Selected(IDC_PREF_DATE_FORMAT);
        ri::Click("Centimeters");
    });
    ChooseByKey(IDC_PREF_DATE_FORMAT, "End");  // the last date format, "Monday"
    ChooseByKey(IDC_PREF_STYLE_SET, "End");    // the last style set
    ri::When("Preferences", [] { ri::Click("Automatically Zoom In For Text Editing"); });
    ri::When("Preferences", [] { ri::Click("OK"); });
    Exit();
    app->Run();
    EXPECT_EQ(sets, (std::vector<std::string>{"Daily News", "Spring.2026", "Toon Town"}))
        << "sorted, each by its file name less \".ss\"";
    ASSERT_EQ(dates.size(), 8u);
    EXPECT_EQ(dates.front(), "System Default");
    EXPECT_EQ(dates[3], "March 18, 1996");
    EXPECT_EQ(dates.back(), "Monday");
    EXPECT_EQ(selected, "Daily News") << "the set the preferences name";
    EXPECT_TRUE(inches);
    EXPECT_TRUE(zoom);
    EXPECT_EQ(date, 0);
    EXPECT_EQ(Profile("Preferences", "Units"), 1);
    EXPECT_EQ(Profile("Preferences", "DateTimeFormat"), 7);
    EXPECT_EQ(Profile("Preferences", "ZoomEdit"), 0);
    EXPECT_EQ(ProfileText("StyleSet"), "Toon Town");

    Finish();
    UnitsPreference() = 0;
    Start();
    EXPECT_EQ(UnitsPreference(), 1) << "read at the start";
    EXPECT_EQ(app->styleSet.str(), "Toon Town");
    bool metric = false, zoomAgain = true;
    int dateAgain = -1;
    std::string setAgain;
    OpenPreferences();
    ri::When("Preferences", [&] {
        metric = Checked(IDC_PREF_CENTIMETERS) && !Checked(IDC_PREF_INCHES);
        zoomAgain = Checked(IDC_PREF_ZOOM);
        dateAgain = Selected(IDC_PREF_DATE_FORMAT);
        setAgain = Text(IDC_PREF_STYLE_SET);
        ri::Click("Cancel");
    });
    Exit();
    app->Run();
    EXPECT_TRUE(metric);
    EXPECT_FALSE(zoomAgain);
    EXPECT_EQ(dateAgain, 7);
    EXPECT_EQ(setAgain, "Toon Town");
}

// A set file with a dot in its name is offered whole, so the name chosen is
// one the New command can open again as that name plus ".ss".
TEST_F(PreferencesByHand, ASetWithADotInItsNameIsChosenWhole)
{
    SetFiles({"Spring.2026.ss"});
    Start();
    OpenPreferences();
    ChooseByKey(IDC_PREF_STYLE_SET, "Home");
    ri::When("Preferences", [] { ri::Click("OK"); });
    Exit();
    app->Run();
    EXPECT_EQ(ProfileText("StyleSet"), "Spring.2026");
    EXPECT_TRUE(dir.Exists("StyleSet/" + ProfileText("StyleSet") + ".ss"));
}

TEST_F(PreferencesByHand, WithNoStyleSetFileTheListIsEmptyAndOkStoresAnEmptyName)
{
    Start();
    std::vector<std::string> sets{"?"};
    std::vector<wintest::HelpRequest> help;
    setenv("PAGORA_HELP_DIR", SourceTreeFile("pagora/app/help").c_str(), 1);
    RegisterPagoraHelp();
    wintest::ClearRecords();
    OpenPreferences();
    ri::When("Preferences", [&] {
        sets = Items(IDC_PREF_STYLE_SET);
        ri::Click("Help");
    });
    ri::When("Preferences", [&] {
        help = wintest::HelpRequests();
        ri::Click("OK");
    });
    Exit();
    app->Run();
    EXPECT_TRUE(sets.empty());
    ASSERT_EQ(help.size(), 1u) << "Help asked once, the dialog stays";
    EXPECT_EQ(help[0].command, UINT(HELP_CONTEXT));
    EXPECT_EQ(help[0].data, ULONG_PTR(IDD_PREFERENCES)) << "the dialog's own topic";
    EXPECT_EQ(std::filesystem::path(help[0].page).filename(), "preferences.html");
    EXPECT_EQ(ProfileText("StyleSet"), "");
    EXPECT_EQ(Profile("Preferences", "Units"), 0) << "the other values as they were";
    EXPECT_EQ(Profile("Preferences", "ZoomEdit"), 1);
}

// Centimetres chosen: both rulers measure in centimetres at once, and the
// Paragraph Settings and Tabs dialogs opened afterwards show their lengths in
// centimetres; back to inches, so do they. Each step schedules the next, as
// the windows come one inside another.
TEST_F(PreferencesByHand, CentimetresReachBothRulersAndTheLengthDialogsFromThenOn)
{
    Start();
    CMainFrame* frame = Frame();
    ASSERT_TRUE(frame);
    bool metricBefore = true, metricAfter = false, inchesAgain = false;
    double widthAfter = 0.0, heightAfter = 0.0;
    std::string left, tabLabel, leftInInches;
    auto paragraphLeft = [&](std::string& shown) {
        ri::When("Paragraph Settings", [&] {
            shown = Text(IDC_PARA_LEFT);
            ri::Click("Cancel");
        });
        CBParaFormat format = kDefaultParaFormat;
        format.leftIndent = 1440;
        RunParagraphDialog(format);
    };
    auto choose = [](const char* keys, std::function<void()> then) {
        ri::When("Preferences", [keys, then] {
            ri::When(kFrame, then);
            ri::Key(keys);
        });
        ri::ChooseMenu({"File", "Preferences..."});
    };
    ri::When(kFrame, [&] {
        metricBefore = frame->hRuler.firstRuler.metric || frame->vRuler.ruler.metric;
        choose("Alt+C Return", [&] {
            metricAfter = frame->hRuler.firstRuler.metric && frame->vRuler.ruler.metric;
            widthAfter = frame->hRuler.firstRuler.rangeEnd;
            heightAfter = frame->vRuler.ruler.rangeEnd;
            paragraphLeft(left);
            ri::When("Tabs", [&] {
                tabLabel = Text(IDC_TAB_POSITION_LABEL);
                ri::Click("Cancel");
            });
            double interval = 0.5;
            CBTabList current, result;
            RunTabsDialog(interval, current, result, 9);
            ri::When(kFrame, [&] {
                choose("Alt+I Return", [&] {
                    inchesAgain = !frame->hRuler.firstRuler.metric && !frame->vRuler.ruler.metric;
                    paragraphLeft(leftInInches);
                    Exit();
                });
            });
        });
    });
    app->Run();
    EXPECT_FALSE(metricBefore);
    EXPECT_TRUE(metricAfter) << "both rulers switched when OK was pressed";
    EXPECT_NEAR(widthAfter, 21.59, 1e-6) << "the page's 8.5 inches";
    EXPECT_NEAR(heightAfter, 27.94, 1e-6) << "and its 11";
    ASSERT_FALSE(left.empty());
    EXPECT_NEAR(std::stod(left), 2.54, 0.005) << "one inch in centimetres: " << left;
    EXPECT_EQ(tabLabel, "Tab position (cm)");
    EXPECT_TRUE(inchesAgain);
    ASSERT_FALSE(leftInInches.empty());
    EXPECT_NEAR(std::stod(leftInInches), 1.0, 0.005) << leftInInches;
}

}  // namespace
}  // namespace app_testing
