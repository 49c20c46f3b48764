// Start-up in its order, the splash's minimum time by the clock seam, the
// command line's document, the frame's placement, the exit's placement and
// clean-up, the low-memory warning.

#include "pagora/app/tests/AppFixture.h"
#include "platform/gdi/GdiRecording.h"

#include <fstream>
#include <vector>

namespace {

using app_testing::AppTest;

// Runs the program object through start-up, idle time and exit, and judges it by the step names it
// records, the time it slept, the messages it showed and the profile values and files it left.
// Start makes and starts the program in one go; a test that must change something first calls
// MakeApp, makes the change and then calls InitInstance itself. Where a test starts the program
// again, Finish ends the earlier run first. The list below is the whole order expected with a
// splash, compared step by step, so a step added or moved in the program must be changed here too.
const std::vector<std::string> kOrderWithSplash = {
    "splash",       "registry key",       "screen colours", "preferences", "OLE",
    "recent files", "template",           "printer fonts",  "font cache",  "toolkit",
    "speller",      "document and frame", "placement",      "paint",       "palettes",
    "art engine",   "splash wait",        "untitled path",  "new",         "bars"};

TEST_F(AppTest, AnEmptyCommandLineOrDashNShowsTheSplashThreeSecondsThenNew)
{
    // The switch counts in either case and with blanks around it.
    for (const char* commandLine : {"", "-N", " -n "}) {
        SCOPED_TRACE(std::string("command line '") + commandLine + "'");
        CBPubApp& program = Start(commandLine);
        EXPECT_EQ(program.StartupSteps(), kOrderWithSplash);
        // The test's clock stands still through the other steps, so the full time is slept: 30
        // sleeps of 100 ms.
        EXPECT_EQ(slept, 3000) << "kept up 3 seconds from when it showed, in 100 ms sleeps";
        EXPECT_EQ(program.splash, nullptr) << "gone after the wait";
        ASSERT_NE(Document(), nullptr);
        EXPECT_EQ(Document()->m_layout.GetPageCount(), 1) << "New laid out one page";
        EXPECT_FALSE(Document()->IsModified());
        EXPECT_TRUE(Frame()->IsWindowVisible());
        Finish();
    }
}

TEST_F(AppTest, StartUpAndExitLeaveNoDeviceContextBehind)
{
    Start();
    Finish();  // what is made once for the program
    // Counted after a whole first run, as contexts kept for the program's life would otherwise
    // look like leaks.
    const int contexts = LiveDCCount();
    Start();
    Finish();
    EXPECT_EQ(LiveDCCount(), contexts);
}

TEST_F(AppTest, ASlowStartUpDoesNotWaitForTheSplash)
{
    MakeApp("");
    // Replaced between MakeApp and InitInstance, because the toolkit step runs inside the latter.
    // It falls between the splash and the splash wait, so the 5 seconds use up the 3, and the real
    // toolkit is still started for the steps after it.
    app->toolkitInit = [this] {
        now += 5;  // the slow steps took longer than the splash's time
        return SCToolkitInit(nullptr);
    };
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(slept, 0);
}

TEST_F(AppTest, APathOpensThatDocumentWithoutSplash)
{
    Start();
    const std::string path = dir.File("User Documents/spring.nbk");
    // The first run only makes the file that the second one opens.
    ASSERT_TRUE(Document()->OnSaveDocument(path.c_str()));
    Finish();

    CBPubApp& program = Start(path.c_str());
    const std::vector<std::string>& steps = program.StartupSteps();
    EXPECT_EQ(steps.front(), "registry key") << "no splash for a path";
    // Just one step follows a successful open; a failed one has both "new" and "bars" after it.
    EXPECT_EQ(steps[steps.size() - 2], "open");
    EXPECT_EQ(slept, 0);
    EXPECT_EQ(Document()->GetPathName().str(), path);
}

TEST_F(AppTest, APathThatCannotBeOpenedSaysWhyThenStartsNew)
{
    dir.Write("notes.txt", "not a layout");
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {dir.File("missing.nbk"), "File not found. "},
        {dir.File("notes.txt"), "The file is an invalid type, and cannot be opened."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Scripted before Start, since both messages come up while the program is starting.
        DialogScript script;
        script.Expect({.kind = "message"});  // the document's own load message
        script.ExpectMessage(c.message);
        CBPubApp& program = Start(c.path.c_str());
        const std::vector<std::string>& steps = program.StartupSteps();
        EXPECT_EQ(std::vector<std::string>(steps.end() - 3, steps.end()),
                  (std::vector<std::string>{"open", "new", "bars"}));
        EXPECT_EQ(Document()->m_layout.GetPageCount(), 1);
        Finish();
    }
}

TEST_F(AppTest, AToolkitThatFailsToStartEndsTheProgram)
{
    DialogScript script;
    script.ExpectMessage("Kavrin Init Failed");
    MakeApp("");
    app->toolkitInit = [] { return 1; };
    EXPECT_FALSE(app->InitInstance());
    // The failing step is itself recorded, and nothing after it runs, so no frame was made.
    EXPECT_EQ(app->StartupSteps().back(), "toolkit");
    EXPECT_EQ(app->m_pMainWnd, nullptr);
}

TEST_F(AppTest, TheSavedPlacementOrNinetyPercentOfTheDesktopCentred)
{
    // cx and cy hold the right and bottom edges, not a size: 900 and 650 come back as such. Edges
    // of 1400 and 1100 lie outside the 1280 x 1024 desktop, so the placement is dropped, not
    // clipped. The fallback is 1152 x 921 (921.6 truncated), at (1280 - 1152) / 2 = 64 and (1024 -
    // 921) / 2 = 51.
    struct Case {
        const char* what;
        int max, x, y, cx, cy;
        bool zoomed;
        RECT expected;
    } cases[] = {
        {"maximised", 1, 10, 10, 500, 400, true, {}},
        {"inside the desktop", 0, 100, 50, 900, 650, false, {100, 50, 900, 650}},
        {"past the desktop", 0, 600, 500, 1400, 1100, false, {64, 51, 64 + 1152, 51 + 921}},
        {"all zero", 0, 0, 0, 0, 0, false, {64, 51, 64 + 1152, 51 + 921}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeApp("");
        // The key comes before the writes, so that they land where InitInstance reads the
        // placement.
        app->SetRegistryKey("Tamsel Software\\The Quirell Family");
        app->WriteProfileInt("Preferences", "max", c.max);
        app->WriteProfileInt("Preferences", "x", c.x);
        app->WriteProfileInt("Preferences", "y", c.y);
        app->WriteProfileInt("Preferences", "cx", c.cx);
        app->WriteProfileInt("Preferences", "cy", c.cy);
        ASSERT_TRUE(app->InitInstance());
        EXPECT_EQ(bool(IsZoomed(Frame()->m_hWnd)), c.zoomed);
        if (!c.zoomed) {
            RECT r{};
            Frame()->GetWindowRect(&r);
            EXPECT_EQ(r.left, c.expected.left);
            EXPECT_EQ(r.top, c.expected.top);
            EXPECT_EQ(r.right, c.expected.right);
            EXPECT_EQ(r.bottom, c.expected.bottom);
        }
        Finish();
    }
}

TEST_F(AppTest, ExitWritesThePlacementWithRightAndBottomEdges)
{
    Start();
    Frame()->MoveWindow(10, 20, 800, 600);
    Finish();
    EXPECT_EQ(Profile("Preferences", "max"), 0);
    EXPECT_EQ(Profile("Preferences", "x"), 10);
    EXPECT_EQ(Profile("Preferences", "y"), 20);
    // MoveWindow took a width and height, the profile keeps edges: 10 + 800 = 810, and 20 + 600 =
    // 620 below.
    EXPECT_EQ(Profile("Preferences", "cx"), 810);
    EXPECT_EQ(Profile("Preferences", "cy"), 620);

    Start();
    Frame()->ShowWindow(SW_SHOWMAXIMIZED);
    Finish();
    EXPECT_EQ(Profile("Preferences", "max"), 1);
}

TEST_F(AppTest, ExitDeletesTheSpellersEmptyLeftoversOnlyWhenItOpened)
{
    const char* const files[] = {"012345", "054321", "0123", "012345.txt"};
    for (bool withSpeller : {true, false}) {
        SCOPED_TRACE(withSpeller ? "speller open" : "speller never opened");
        // Clears the dictionary location written by the round before; with it still there the
        // speller would open again.
        std::remove(dir.File("machine.reg").c_str());
        if (withSpeller) {
            ASSERT_TRUE(
                WriteRegistryFileValue(dir.File("machine.reg"),
                                       "SOFTWARE\\Tamsel Software\\The Quirell Family\\The Quirell Nesbrik\\1.0",
                                       "Dictionaries Location",
                                       CBSpeller::kSystemDictionaryFolder));
        }
        // Written anew in each round, since the exit with the speller open deletes the first one.
        dir.Write("012345", "");
        dir.Write("054321", "x");
        dir.Write("0123", "");
        dir.Write("012345.txt", "");
        Start();
        EXPECT_EQ(app->spellerOpen, withSpeller);
        Finish();
        EXPECT_EQ(dir.Exists(files[0]), !withSpeller) << "a 0-byte match goes";
        EXPECT_TRUE(dir.Exists(files[1])) << "a 1-byte match stays";
        EXPECT_TRUE(dir.Exists(files[2])) << "'?' stands for one character: a shorter name does not match";
        EXPECT_TRUE(dir.Exists(files[3])) << "a final '.' means no extension";
    }
}

TEST_F(AppTest, LowMemoryWarnsOncePerRunAndNeverWithoutFigures)
{
    Start();
    MEMORYSTATUS none{};
    wintest::SetMemoryStatus(&none);
    app->OnIdle(0);  // totals of 0: no warning (no division by 0)
    MEMORYSTATUS low{};
    low.dwTotalPhys = 1000;
    low.dwAvailPhys = 30;
    // With no page file the physical memory decides alone: 30 of 1000, 3 % free.
    low.dwTotalPageFile = 0;  // no swap
    wintest::SetMemoryStatus(&low);
    {
        DialogScript script;
        script.ExpectMessage("LOW MEMORY! SAVE WORK!");
        app->OnIdle(0);
    }
    // The figures are still low, so only the warning already given keeps this empty script from
    // meeting a message.
    DialogScript nothingMore;
    app->OnIdle(0);
    app->OnIdle(1);
}

TEST_F(AppTest, LowMemoryCountsTheWholeMemoryOfAMachineOverFourGigabytes)
{
    Start();
    MEMORYSTATUSEX plenty{};
    plenty.ullTotalPhys = 16ull << 30;
    plenty.ullAvailPhys = 8ull << 30;
    wintest::SetMemoryStatusEx(&plenty);
    {
        // Plenty is tried first: after the one warning of a run, silence would prove nothing.
        DialogScript nothing;
        app->OnIdle(0);
    }
    MEMORYSTATUSEX low = plenty;
    low.ullAvailPhys = 512ull << 20;  // 3 % of 16 GB, an eighth of the 4 GB the 32-bit figures show
    wintest::SetMemoryStatusEx(&low);
    DialogScript script;
    script.ExpectMessage("LOW MEMORY! SAVE WORK!");
    app->OnIdle(0);
}

}  // namespace
