// The main window driven headless: start-up, dates, the month chart, Back
// and Forward, keys, mouse, help, the clipboard and leaving the program.

#include "RitmexFixture.h"

#include "ritmex/ChartGeometry.h"
#include "ritmex/Texts.h"

using namespace ritmex;
using ritmex_test::RitmexWindowTest;

namespace {

// Drives the running program through window messages and reads the outcome from the application
// state, the record of what the chart last drew, and the status line. A test calls Start, sets its
// dates, queues answers for the dialogs and message boxes to come, and only then sends the
// command, since a modal dialog is answered while that command is still running. Answers are
// queued in the order in which the questions will appear.
TEST_F(RitmexWindowTest, StartsWithTodayAnIdleChartAndAnEmptyBase)
{
    Start();
    const ViewState& state = App().state;
    const BioDate today = GetToday();
    EXPECT_EQ(state.birth, today);
    EXPECT_EQ(state.reportDate, today);
    EXPECT_EQ(state.actualDate, today);
    EXPECT_EQ(state.bioName, "Anonymous");
    EXPECT_TRUE(state.chartIdle);
    EXPECT_EQ(state.view, ViewMode::MonthChart);
    EXPECT_TRUE(std::filesystem::exists(Dir() / "ritmex.dat"));
    // Starting without a base creates the file, but with no content at all, not even an end
    // record.
    EXPECT_EQ(std::filesystem::file_size(Dir() / "ritmex.dat"), 0u);

    // Painting waits in the message queue, so the chart record is read only after the queue has
    // been emptied.
    wintest::PumpMessages();
    const ChartRecord& chart = App().chart;
    EXPECT_EQ(chart.title, std::string(kMonthNames[today.month - 1]) + " " + std::to_string(today.year));
    EXPECT_EQ(chart.dayNumbers, DaysInMonth(today.year, today.month));
    // An idle chart still has its title, day numbers and the mark on today; only the curves are
    // missing.
    for (const auto& curve : chart.curves) EXPECT_TRUE(curve.empty());
    EXPECT_EQ(chart.markedDay, int(today.day));
}

TEST_F(RitmexWindowTest, AllCyclesDrawTheCurvesOfTheReportMonth)
{
    Start();
    SetBirthAndReport(5, "8", "1969", 2, "10", "1999");
    Command(kCmdAllCycles);
    const ChartRecord& chart = App().chart;
    EXPECT_EQ(chart.title, "February 1999");
    EXPECT_EQ(chart.dayNumbers, 28);
    for (int cycle = 0; cycle < kCycleCount; ++cycle)
        EXPECT_EQ(chart.curves[cycle], CurveVertices({1969, 5, 8}, {1999, 2, 10}, cycle, kScreenCurveFrame));

    // The toggle takes away one curve and must leave the others drawn.
    Command(kCmdToggleEmotional);
    EXPECT_TRUE(App().chart.curves[kEmotional].empty());
    EXPECT_FALSE(App().chart.curves[kPhysical].empty());
}

TEST_F(RitmexWindowTest, DateDialogKeepsBadEntriesWithTheirMessage)
{
    Start();
    const struct {
        int month;
        const char* day;
        const char* year;
        const char* message;
    } entries[] = {
        {2, "29", "1900", "There's no such date !"},
        {4, "31", "1990", "There's no such date !"},
        {5, "8", "69", "Sorry, incorrect input. (format ex: MAY 8 1969)"},
        {12, "31", "1599", "Date must be later than: DEC 31 1599"},
    };
    std::vector<std::string> shown;
    for (const auto& entry : entries) {
        ExpectDate(entry.month, entry.day, entry.year);
        // An entry uses two steps of the script: the first fills in the date and confirms it, the
        // second meets the same dialog again and reads why it was refused. The answer 0 is neither
        // OK nor Cancel, so the dialog stays open for the next entry.
        ExpectDialog(
            "IDD_DATE", [&shown](HWND dialog) { shown.push_back(DialogItemText(dialog, kMessageLine)); }, 0);
    }
    // The last answer closes the dialog; the state keeps its date.
    script.Expect({.kind = "dialog", .name = "IDD_DATE"}).Answer(IDCANCEL);
    Command(kCmdBirthDirect);
    // The count is asserted first because the loop below uses it to index the four entries.
    ASSERT_EQ(shown.size(), 4u);
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], entries[i].message);
    EXPECT_EQ(App().state.birth, GetToday());
}

TEST_F(RitmexWindowTest, DatesOutOfOrderAreRefusedAndTheDialogReopens)
{
    Start();
    // These dates are the baseline that must survive the refusals below, each of which ends with
    // the reopened dialog being cancelled.
    SetBirthAndReport(5, "8", "1969", 1, "6", "1998");
    // After the actual date: string 11 first, even though the report date is earlier still.
    ExpectDate(1, "1", "2990");
    script.ExpectMessage("Date of birth must be earlier or equal the actual date").Answer(IDOK);
    // Before the actual date but after the report date: string 9.
    ExpectDate(3, "1", "1998");
    script.ExpectMessage("Date of birth must be earlier \nor equal than the report date").Answer(IDOK);
    // A date out of order is refused in a message box and the dialog then opens anew, so it needs
    // an answer of its own after the box.
    script.Expect({.kind = "dialog", .name = "IDD_DATE"}).Answer(IDCANCEL);
    Command(kCmdBirthDirect);
    EXPECT_EQ(App().state.birth, (BioDate{1969, 5, 8}));

    ExpectDate(1, "1", "1960");
    script.ExpectMessage("Report date must be later \nor equal than the date of birth").Answer(IDOK);
    script.Expect({.kind = "dialog", .name = "IDD_DATE"}).Answer(IDCANCEL);
    Command(kCmdOtherDate);
    EXPECT_EQ(App().state.reportDate, (BioDate{1998, 1, 6}));
}

TEST_F(RitmexWindowTest, BackAndForwardStepThroughMonths)
{
    Start();
    SetBirthAndReport(5, "10", "1998", 12, "20", "1998");
    Command(kCmdForward);  // idle chart: nothing
    EXPECT_EQ(App().state.reportDate, (BioDate{1998, 12, 20}));
    Command(kCmdAllCycles);
    Command(kCmdForward);
    // Stepping to another month lands on its first day: 20 December goes to 1 January.
    EXPECT_EQ(App().state.reportDate, (BioDate{1999, 1, 1}));
    EXPECT_EQ(App().chart.title, "January 1999");
    // Eight steps lead from January 1999 to May 1998. The last one stops at the 10th and not the
    // 1st, because the report date may not lie before the birth.
    for (int i = 0; i < 8; ++i) Command(kCmdBack);
    EXPECT_EQ(App().state.reportDate, (BioDate{1998, 5, 10}));
    // The birth month: no further, and the status line says why.
    Command(kCmdBack);
    EXPECT_EQ(App().state.reportDate, (BioDate{1998, 5, 10}));
    EXPECT_EQ(App().statusText, "Cannot display months before the date of birth !");
    // The curves start at the birth day's cell on the zero line.
    EXPECT_EQ(App().chart.curves[kPhysical].front(), (Vertex{13 + 171, 170}));

    // In the bar chart Forward has no effect, so the report date stays where it was.
    Command(kCmdBarChart);
    Command(kCmdForward);
    EXPECT_EQ(App().state.reportDate, (BioDate{1998, 5, 10}));
}

TEST_F(RitmexWindowTest, FunctionKeysGoThroughTheAcceleratorTable)
{
    Start();
    SetBirthAndReport(5, "8", "1969", 2, "10", "1999");
    App().accelerators = LoadAccelerators(App().instance, "BIO_ACCELERATOR");
    // Posts the key and then runs a small message loop. A key the accelerator table has taken must
    // not be dispatched as well, or the window would receive it a second time as an ordinary key
    // press.
    const auto press = [&](WORD key, BYTE modifiers = 0) {
        wintest::PressKey(key, modifiers, main);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (TranslateAccelerator(main, App().accelerators, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    };
    press(VK_F7);  // All Cycles
    EXPECT_FALSE(App().state.chartIdle);
    press(VK_F10);  // Forward
    EXPECT_EQ(App().state.reportDate, (BioDate{1999, 3, 1}));
    press(VK_F9);  // Back
    // Going back does not restore the 10th: the day was lost on the way forward, and an earlier
    // month is entered on its first day.
    EXPECT_EQ(App().state.reportDate, (BioDate{1999, 2, 1}));
    press(VK_F8);  // Bar chart
    EXPECT_EQ(App().state.view, ViewMode::BarChart);
    press(VK_F1);  // Help contents
    ASSERT_FALSE(wintest::HelpRequests().empty());
    EXPECT_EQ(wintest::HelpRequests().back().command, HELP_CONTENTS);
    press('C', FCONTROL);  // Copy
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
}

TEST_F(RitmexWindowTest, ClickOnTheChartPicksTheReportDay)
{
    Start();
    SetBirthAndReport(5, "8", "1969", 2, "10", "1999");
    // The first day cell starts at x = 12 and a cell is 19 wide, so 14 whole cells plus 5 lies
    // inside the fifteenth day.
    SendMessage(main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12 + 19 * 14 + 5, 100));
    EXPECT_EQ(App().state.reportDate.day, 10u);  // idle chart: ignored
    Command(kCmdAllCycles);
    SendMessage(main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12 + 19 * 14 + 5, 100));
    EXPECT_EQ(App().state.reportDate, (BioDate{1999, 2, 15}));
    // 28 whole cells point at a 29th day, which February 1999 does not have, so the click changes
    // nothing.
    SendMessage(main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12 + 19 * 28 + 5, 100));  // no 29 February
    EXPECT_EQ(App().state.reportDate, (BioDate{1999, 2, 15}));
}

TEST_F(RitmexWindowTest, RightButtonMenuTogglesCurves)
{
    Start();
    std::vector<std::string> items;
    // The scripted menu answers with the command id of the chosen item and notes the item texts,
    // which are checked once the menu has closed.
    script.Expect({.kind = "popup-menu"}).Do([&](const ModalQuestion& question) {
        items = question.buttons;
        return ModalAnswer{.result = kCmdPopupPhysical, .text = {}, .cancelled = false};
    });
    SendMessage(main, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, 100));
    // The queue is emptied so that the choice and the repaint have both taken effect. Choosing a
    // curve also wakes an idle chart.
    wintest::PumpMessages();
    EXPECT_FALSE(App().state.chartIdle);
    EXPECT_TRUE(App().state.shown[kPhysical]);
    EXPECT_FALSE(App().chart.curves[kPhysical].empty());
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front(), "Toggle &Physial");
}

TEST_F(RitmexWindowTest, MenuHelpAndToolbarButtonsShowTheirStatusTexts)
{
    Start();
    SendMessage(main, WM_MENUSELECT, MAKEWPARAM(kCmdGoodDays, 0), 0);
    EXPECT_EQ(App().statusText, "The list fo 'Good days' within 5 years from the report date");
    SendMessage(main, WM_MENUSELECT, MAKEWPARAM(12345, 0), 0);  // unknown: unchanged
    EXPECT_EQ(App().statusText, "The list fo 'Good days' within 5 years from the report date");
    Command(kCmdToolbarHelp);  // index 0 in lParam
    EXPECT_EQ(App().statusText, "Creating, removing, editing users database");
    // The number in lParam is the button's index. Index 9 is the report button, whose control id
    // is 10 in the next test.
    SendMessage(main, WM_COMMAND, kCmdToolbarHelp, 9);
    EXPECT_EQ(App().statusText, "Report about biorhythms");
}

TEST_F(RitmexWindowTest, ReportButtonOpensTheReportOfTheView)
{
    Start();
    ASSERT_NE(App().toolbar, nullptr);
    HWND reportButton = GetDlgItem(App().toolbar, 10);
    ASSERT_NE(reportButton, nullptr);
    script.Expect({.kind = "dialog", .name = "IDD_BREPORT"}).Answer(IDOK);
    // The click is sent to the toolbar, the button's parent, as a real button would do. Which
    // report opens depends on the view at that moment: the month chart and the bar chart have
    // different dialogs.
    SendMessage(App().toolbar, WM_COMMAND, MAKEWPARAM(10, BN_CLICKED), reinterpret_cast<LPARAM>(reportButton));
    Command(kCmdBarChart);
    script.Expect({.kind = "dialog", .name = "IDD_AREPORT"}).Answer(IDOK);
    SendMessage(App().toolbar, WM_COMMAND, MAKEWPARAM(10, BN_CLICKED), reinterpret_cast<LPARAM>(reportButton));
}

TEST_F(RitmexWindowTest, HelpOpensThePageOfEachContext)
{
    Start();
    Command(kCmdHelpKeys);
    ASSERT_FALSE(wintest::HelpRequests().empty());
    EXPECT_EQ(wintest::HelpRequests().back().command, HELP_CONTEXT);
    EXPECT_EQ(wintest::HelpRequests().back().data, ULONG_PTR(kHelpKeys));
    EXPECT_NE(wintest::HelpRequests().back().page.find("keys.html"), std::string::npos);

    // F1 in a dialog: the hook posts the private message, which opens the
    // dialog's context.
    ExpectDialog(
        "IDD_CONFIG",
        [](HWND dialog) {
            MSG msg{};
            msg.hwnd = dialog;
            msg.message = WM_KEYDOWN;
            msg.wParam = VK_F1;
            // CallMsgFilter passes the key to the message hooks, as the loop of a modal dialog
            // does.
            CallMsgFilter(&msg, MSGF_DIALOGBOX);
            // The queue must be emptied while the dialog is still open; afterwards the request
            // would no longer belong to its context.
            wintest::PumpMessages();
        },
        IDCANCEL);
    Command(kCmdConfiguration);
    EXPECT_EQ(wintest::HelpRequests().back().data, ULONG_PTR(kHelpConfig));
    EXPECT_NE(wintest::HelpRequests().back().page.find("configuration.html"), std::string::npos);
}

TEST_F(RitmexWindowTest, ExitAsksAndClosesOnYes)
{
    Start();
    script.Expect({.kind = "dialog", .name = "IDD_ASKQUIT"}).Answer(IDCANCEL);
    Command(kCmdExit);
    EXPECT_TRUE(IsWindow(main));
    script.Expect({.kind = "dialog", .name = "IDD_ASKQUIT"}).Answer(IDOK);
    Command(kCmdExit);
    EXPECT_FALSE(IsWindow(main));
    // The stored handle is cleared together with the window, so later code cannot use a destroyed
    // window.
    EXPECT_EQ(App().main, nullptr);
}

}  // namespace
