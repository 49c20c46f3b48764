#pragma once
// The one view state of the program: whose cycles are shown, for which month,
// in which view, and the values the reports show. The main window owns it;
// every window and dialog reads and changes it. The month stepping rules live
// here, free of any window, so that they can be tested alone.

#include "ritmex/BioDate.h"
#include "ritmex/Cycles.h"
#include "ritmex/Settings.h"

#include <array>
#include <string>
#include <vector>

namespace ritmex {

enum class ViewMode { MonthChart, BarChart, CompatibilityCycles };

// What File, Print prints in the month chart view; the first four are the
// ids of the layout dialog's radio buttons.
enum PrintChoice : int {
    kPrintNone = 0,
    kPrintAllOnOne = 1034,
    kPrintSeparate = 1035,
    kPrintYear = 1060,
    kPrintDetailed = 1062,
    kPrintDayList = 1111,
};

extern const char* const kAnonymous;  // "Anonymous"

struct ViewState {
    std::string bioName = kAnonymous;
    BioDate birth;
    std::string person1Name = kAnonymous;
    std::string person2Name = kAnonymous;
    BioDate person1Birth;
    BioDate person2Birth;
    BioDate reportDate;
    BioDate actualDate;
    BioDate compatibilityMonth;
    std::array<bool, kCycleCount> shown{};
    ViewMode view = ViewMode::MonthChart;
    int comparedCycle = 0;
    bool chartIdle = true;

    ReportValues report;
    std::array<int, kCycleCount> compatibility{};  // the bar chart's values; end mark implied

    int helpContext = 0;
    DateText dateExchange;
    BioDate dateResult;
    std::string chosenName;

    std::vector<BioDate> dayList;
    PrintChoice printChoice = kPrintNone;
    std::string soundName;  // sound of the picture window about to open

    Settings settings;

    // All dates set to `today`, everything else as at start.
    void Reset(const BioDate& today);
    void ComputeCompatibility() { compatibility = Compatibility(person1Birth, person2Birth); }
    void ComputeReport() { report = ComputeReportCycles(birth, reportDate); }
};

// The month before / after a date's month; the day is kept as it is.
BioDate PreviousMonth(const BioDate& date);
BioDate NextMonth(const BioDate& date);

// Back and Forward of the chart. Return true when the chart must be redrawn;
// `statusText` receives a string id to show in the status line (0 for none).
bool StepBack(ViewState& state, int& statusText);
bool StepForward(ViewState& state);

// The report day picked by a click at (x, y) in the chart, or 0 when the
// click is refused (outside the chart, a day the month lacks, or before the
// date of birth in the birth month).
int DayAtChartPoint(const ViewState& state, int x, int y);

}  // namespace ritmex
