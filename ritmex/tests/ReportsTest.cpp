// The reports: the biorhythm report with its pictures and sounds, the
// compatibility views and report, and the good and bad days.

#include "RitmexFixture.h"

#include "ritmex/Dialogs.h"
#include "ritmex/GoodBadDays.h"

#include <map>

using namespace ritmex;
using ritmex_test::RitmexWindowTest;

namespace {

TEST_F(RitmexWindowTest, BiorhythmReportOnTheBirthdayShowsZeroDays)
{
    Start();
    // Birth and report date are the same, so no day has been lived and each cycle stands at its
    // start.
    SetBirthAndReport(5, "8", "1969", 5, "8", "1969");
    std::map<int, std::string> fields;
    ExpectDialog("IDD_BREPORT", [&](HWND dialog) {
        // The texts are copied while the dialog is open, because its controls are gone once
        // Command returns.
        for (int id : {kReportBirth, kReportDate, kReportLived}) fields[id] = DialogItemText(dialog, id);
        for (const ReportFields& f : kReportFields)
            for (int id : {f.cycleDay, f.level, f.phase}) fields[id] = DialogItemText(dialog, id);
        // The button opens the picture dialog from inside the report, so that question is answered
        // while the report is still on screen.
        SendMessage(dialog, WM_COMMAND, kReportFields[kIntellectual].more, 0);
    });
    std::string picture;
    script.Expect({.kind = "dialog", .name = "IDD_BIOPICTURE"}).Do([&](const ModalQuestion& question) {
        // UpdateWindow paints at once instead of waiting for the message loop, which does not run
        // when a script answers the dialog.
        UpdateWindow(static_cast<HWND>(question.window));  // the paint plays the sound
        return ModalAnswer{.result = 0, .text = {}, .cancelled = false};
    });
    Command(kCmdBioReport);
    // The day is padded to two places, hence the two spaces before the 8.
    EXPECT_EQ(fields[kReportBirth], "MAY  8 1969");
    EXPECT_EQ(fields[kReportLived], "0");
    for (const ReportFields& f : kReportFields) {
        EXPECT_EQ(fields[f.cycleDay], "0");
        EXPECT_EQ(fields[f.level], "0 %");
        EXPECT_EQ(fields[f.phase], "WARNING !  Zero day vicinity ");
    }
    EXPECT_EQ(App().state.soundName, "IDW_ATTENTIO");
    ASSERT_FALSE(wintest::SoundRequests().empty());
    EXPECT_GT(wintest::SoundRequests().back().bytes, 44u);
}

TEST_F(RitmexWindowTest, BiorhythmReportOfAVeryHighPhysicalDay)
{
    Start();
    SetBirthAndReport(5, "8", "1969", 5, "13", "1969");  // physical day 5
    std::string level, phase;
    ExpectDialog("IDD_BREPORT", [&](HWND dialog) {
        level = DialogItemText(dialog, kReportFields[kPhysical].level);
        phase = DialogItemText(dialog, kReportFields[kPhysical].phase);
        SendMessage(dialog, WM_COMMAND, kReportFields[kPhysical].more, 0);
        SendMessage(dialog, WM_COMMAND, kReportFields[kEmotional].more, 0);
    });
    std::vector<std::string> sounds;
    // One handler serves both pictures in the order of the two button presses, noting the sound
    // name each time.
    script.Expect({.kind = "dialog", .name = "IDD_BIOPICTURE"}).Times(2).Do([&](const ModalQuestion&) {
        sounds.push_back(App().state.soundName);
        return ModalAnswer{.result = 0, .text = {}, .cancelled = false};
    });
    Command(kCmdBioReport);
    // Day 5 of the 23-day physical cycle is about 78 degrees into the wave, and its sine is 0.98.
    EXPECT_EQ(level, "98 %");
    EXPECT_EQ(phase, "Very high level !");
    // The empty second entry also shows that the sound name of the first picture does not linger.
    EXPECT_EQ(sounds, (std::vector<std::string>{"IDW_GREAT", ""}));  // emotional day 5: active, silent
}

TEST_F(RitmexWindowTest, PictureWindowClosesByItselfAfterTwoSeconds)
{
    Start();
    // Nobody answers: the window runs its own loop until its timer ends it.
    ModalAnswerer* answerer = CurrentModalAnswerer();
    // Without an answerer DialogBoxParam runs its real message loop, so the window's timer can
    // fire. The answerer is put back before the checks, as the fixture's script works through it.
    SetModalAnswerer(nullptr);
    App().state.soundName.clear();
    const DWORD start = GetTickCount();
    DialogBoxParam(App().instance, "IDD_BIOPICTURE", main, PictureDialogProc, reinterpret_cast<LPARAM>("IDB_MUSCLE"));
    // Unsigned subtraction gives the right span even if the tick counter wraps in between.
    const DWORD elapsed = GetTickCount() - start;
    SetModalAnswerer(answerer);
    // The lower bound leaves 100 ms for coarse ticks; the upper one is wide, so that a slow
    // machine does not fail the test.
    EXPECT_GE(elapsed, 1900u);
    EXPECT_LT(elapsed, 10000u);
}

TEST_F(RitmexWindowTest, CompatibilityBarChartAndReport)
{
    Start();
    ExpectDate(5, "8", "1969");
    Command(kCmdPerson1Direct);
    ExpectDate(5, "22", "1969");
    Command(kCmdPerson2Direct);
    Command(kCmdBarChart);
    // The bars stand in the order physical, emotional, intellectual, intuitional. The first two
    // are fixed numbers for birthdays 14 days apart; the others are calculated from the same
    // difference.
    const std::vector<int> expected{
        22, 0, CompatibilityPercent(kIntellectual, 14), CompatibilityPercent(kIntuitional, 14)};
    EXPECT_EQ(App().chart.bars, expected);
    EXPECT_EQ(App().chart.title, "");

    std::map<int, std::string> fields;
    ExpectDialog("IDD_AREPORT", [&](HWND dialog) {
        for (const CompatFields& f : kCompatFields) {
            fields[f.percent] = DialogItemText(dialog, f.percent);
            fields[f.band] = DialogItemText(dialog, f.band);
        }
    });
    Command(kCmdCompatReport);
    // The numbers are control ids: 1047 and 1048 show the physical percentage and its band, 1049
    // and 1051 the emotional ones.
    EXPECT_EQ(fields[1047], "22 %");
    EXPECT_EQ(fields[1048], "Low");
    EXPECT_EQ(fields[1049], "0 %");
    EXPECT_EQ(fields[1051], "Very low");
}

TEST_F(RitmexWindowTest, CompatibilityCyclesOfAMonth)
{
    Start();
    ExpectDate(3, "2", "1960");
    Command(kCmdPerson1Direct);
    ExpectDate(5, "22", "1998");
    Command(kCmdPerson2Direct);
    // Before person 2's birth: refused, asked again.
    ExpectDate(3, "", "1998", IDOK, "IDD_AFFIMONTH");
    // March 1998 is later than the first person's birth but earlier than the second's, so the
    // month has to follow both dates. The same command then asks again and takes April 1999.
    script.ExpectMessage("Compatibility month must be later than the dates").Answer(IDOK);
    ExpectDate(4, "", "1999", IDOK, "IDD_AFFIMONTH");
    Command(kCmdCompatMonth);
    // The chosen month is stored as its last day. The expected curves below are calculated with
    // the same date, and the chart has 30 days.
    EXPECT_EQ(App().state.compatibilityMonth, (BioDate{1999, 4, 30}));
    EXPECT_EQ(App().state.view, ViewMode::CompatibilityCycles);
    Command(kCmdCompareEmotional);
    const ChartRecord& chart = App().chart;
    EXPECT_EQ(chart.dayNumbers, 30);
    EXPECT_EQ(chart.title, "April 1999");
    EXPECT_EQ(chart.personCurves[0], CurveVertices({1960, 3, 2}, {1999, 4, 30}, kEmotional, kScreenCurveFrame));
    EXPECT_EQ(chart.personCurves[1], CurveVertices({1998, 5, 22}, {1999, 4, 30}, kEmotional, kScreenCurveFrame));

    // A person born after the month has no curve.
    ExpectDate(6, "1", "1999");
    // Changing a person redraws the open chart without a new compatibility command. June 1 1999 is
    // after April 30, so only the other person's curve remains.
    Command(kCmdPerson2Direct);
    EXPECT_TRUE(App().chart.personCurves[1].empty());
    EXPECT_FALSE(App().chart.personCurves[0].empty());
}

TEST_F(RitmexWindowTest, GoodDaysAreListedShownAndTheReportDateComesBack)
{
    Start();
    SetBirthAndReport(5, "8", "1969", 1, "6", "1998");
    std::vector<BioDate> expected;
    // The expected list is scanned before the command runs, from the same birth and report dates
    // that the dialog will use.
    ScanDays({1969, 5, 8}, {1998, 1, 6}, kScanDays, DayKind::Good, expected);
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> items;
    std::string caption;
    BioDate shown;
    ExpectDialog(
        "IDD_BOGDATES",
        [&](HWND dialog) {
            char text[64] = {};
            GetWindowText(dialog, text, sizeof text);
            caption = text;
            const int count = int(SendDlgItemMessage(dialog, kPersonList, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                // The text is copied into items at once, because the same buffer takes the next
                // row.
                SendDlgItemMessage(dialog, kPersonList, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
                items.push_back(text);
            }
            // LB_SETCURSEL only moves the selection and sends no notice, so the dialog acts on the
            // last day when the show button is pressed.
            SendDlgItemMessage(dialog, kPersonList, LB_SETCURSEL, WPARAM(count - 1), 0);
            SendMessage(dialog, WM_COMMAND, kDayListShow, 0);
            // The chosen day has to be read here: showing it changes the report date only while
            // the list is open.
            shown = App().state.reportDate;
        },
        IDCLOSE);
    Command(kCmdGoodDays);
    EXPECT_EQ(caption, "Good days:");
    ASSERT_EQ(items.size(), expected.size());
    EXPECT_EQ(items.front(), DateToString(expected.front()));
    EXPECT_EQ(shown, expected.back());
    // After closing, the report date is the one set at the start, not the last day shown.
    EXPECT_EQ(App().state.reportDate, (BioDate{1998, 1, 6}));
    EXPECT_EQ(App().state.printChoice, kPrintNone);
}

}  // namespace
