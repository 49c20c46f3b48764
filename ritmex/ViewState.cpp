// The one view state of the program: whose cycles are shown, for which month, in which view, and
// the values the reports show.
#include "ritmex/ViewState.h"

namespace ritmex {

// Keeps the dates, names and view that the charts and reports work from, and holds the rules for
// stepping between months and picking a day by mouse. Stepping moves the report date in the month
// chart and the compatibility month in the cycles view; the bar chart and an idle chart refuse it.
const char* const kAnonymous = "Anonymous";

void ViewState::Reset(const BioDate& today)
{
    *this = ViewState();
    // Follows the reset to defaults, which would otherwise wipe these dates.
    birth = person1Birth = person2Birth = reportDate = actualDate = compatibilityMonth = today;
}

BioDate PreviousMonth(const BioDate& date)
{
    // The day is copied unchecked, so March 31 becomes February 31; StepBack sets a valid day
    // afterwards for the report date.
    BioDate result = date;
    if (date.month <= 1) {
        result.month = 12;
        result.year = date.year - 1;
    } else {
        result.month = date.month - 1;
    }
    return result;
}

BioDate NextMonth(const BioDate& date)
{
    BioDate result = date;
    if (date.month >= 12) {
        result.month = 1;
        result.year = date.year + 1;
    } else {
        result.month = date.month + 1;
    }
    return result;
}

bool StepBack(ViewState& state, int& statusText)
{
    statusText = 0;
    if (state.chartIdle || state.view == ViewMode::BarChart) return false;
    if (state.view == ViewMode::MonthChart) {
        // The birth month is the earliest one shown, so the day snaps to the birth day and message
        // 52 is reported.
        if (SameMonth(state.reportDate, state.birth)) {
            state.reportDate.day = state.birth.day;
            statusText = 52;
            return false;
        }
        state.reportDate = PreviousMonth(state.reportDate);
        state.reportDate.day = SameMonth(state.reportDate, state.birth) ? state.birth.day : 1;
        return true;
    }
    if (SameMonth(state.compatibilityMonth, state.person1Birth) ||
        SameMonth(state.compatibilityMonth, state.person2Birth)) {
        statusText = 52;
        return false;
    }
    state.compatibilityMonth = PreviousMonth(state.compatibilityMonth);
    return true;
}

bool StepForward(ViewState& state)
{
    if (state.chartIdle || state.view == ViewMode::BarChart) return false;
    if (state.view == ViewMode::MonthChart) {
        state.reportDate = NextMonth(state.reportDate);
        state.reportDate.day = 1;
    } else {
        state.compatibilityMonth = NextMonth(state.compatibilityMonth);
    }
    return true;
}

int DayAtChartPoint(const ViewState& state, int x, int y)
{
    if (state.view != ViewMode::MonthChart || state.chartIdle) return 0;
    if (x <= 12 || x >= 603 || y <= 55 || y >= 312) return 0;
    // Day columns are 19 pixels wide: x = 30 gives day 1 and x = 31 day 2. At x = 601 the result
    // is 32, which the month length test rejects.
    const int day = (x - 12) / 19 + 1;
    if (day > DaysInMonth(state.reportDate.year, state.reportDate.month)) return 0;
    if (SameMonth(state.reportDate, state.birth) && day < int(state.birth.day)) return 0;
    return day;
}

}  // namespace ritmex
