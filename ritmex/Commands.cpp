// The command dispatcher: every menu, accelerator, toolbar and popup command.

#include "ritmex/App.h"
#include "ritmex/Chart.h"
#include "ritmex/Dialogs.h"
#include "ritmex/MainWindow.h"
#include "ritmex/Printing.h"
#include "ritmex/ResourceIds.h"
#include "ritmex/Texts.h"

namespace ritmex {

namespace {

// Carries out the user's commands, for the greater part by changing the shared ViewState and then
// repainting what depends on it. DispatchCommand picks a helper; the date helpers hand the current
// date to a modal dialog as text in dateExchange and take the answer from dateResult and
// chosenName. Where a date has to stand in order with others, a refused entry brings a message and
// the dialog opens again until an entry passes or the user cancels. State is written before
// RefreshPanel and RedrawChart, since neither is handed the new values.
void orderMessage(int id)
{
    ShowMessage(App().main, LoadTextResource(id), MB_OK | MB_ICONERROR);
}

// Opens the date dialog (or the person picker) on `date`; true with the
// entered date in the state's date result.
bool askDate(const BioDate& date, bool fromBase)
{
    ViewState& state = App().state;
    state.dateExchange = FormatDateText(date);
    // Emptied first, so that a name picked in an earlier dialog cannot be taken for the answer of
    // this one.
    state.chosenName.clear();
    // Only a result of 1 counts as an entry; the date dialog ends with 0 on Cancel, and the
    // callers then leave their dates alone.
    return fromBase ? RunDialog("IDD_SELECT", SelectDialogProc) == 1 : RunDialog("IDD_DATE", DateDialogProc) == 1;
}

// Accepts a date of birth only if it lies after neither the actual date nor the report date,
// because lived days are counted from birth to report date. A refused entry is not stored: the
// next pass offers state.birth again, not what was typed.
void setBirth(bool fromBase)
{
    ViewState& state = App().state;
    while (askDate(state.birth, fromBase)) {
        const BioDate entered = state.dateResult;
        if (!DateNotAfter(entered, state.actualDate)) {
            orderMessage(11);
            continue;
        }
        if (!DateNotAfter(entered, state.reportDate)) {
            orderMessage(9);
            continue;
        }
        state.birth = entered;
        state.bioName = fromBase ? state.chosenName : kAnonymous;
        RefreshPanel(kPanelBio);
        if (state.view == ViewMode::MonthChart) RedrawChart();
        break;
    }
    RefreshPanel(kPanelAll);
}

// Asks once and makes no order check, unlike setBirth. The two references point into the state, so
// assigning to them stores the values for the chosen person; a number other than 1 means person 2.
void setPerson(int person, bool fromBase)
{
    ViewState& state = App().state;
    BioDate& birth = person == 1 ? state.person1Birth : state.person2Birth;
    std::string& name = person == 1 ? state.person1Name : state.person2Name;
    if (askDate(birth, fromBase)) {
        birth = state.dateResult;
        name = fromBase ? state.chosenName : kAnonymous;
        // In the month view the percentages are not recomputed here; the bar chart and
        // compatibility report commands call ComputeCompatibility themselves before showing them.
        if (state.view != ViewMode::MonthChart) {
            state.ComputeCompatibility();
            RedrawChart();
        }
        RefreshPanel(person == 1 ? kPanelPerson1 : kPanelPerson2);
    }
    RefreshPanel(kPanelAll);
}

// Keeps the same order as setBirth from the other side: a report date before the date of birth is
// refused, and the dialog comes back with the old report date.
void setOtherReportDate()
{
    ViewState& state = App().state;
    while (askDate(state.reportDate, false)) {
        if (!DateNotAfter(state.birth, state.dateResult)) {
            orderMessage(10);
            continue;
        }
        state.reportDate = state.dateResult;
        RefreshPanel(kPanelReportDate);
        RedrawChart();
        break;
    }
    RefreshPanel(kPanelAll);
}

void setCompatibilityMonth()
{
    ViewState& state = App().state;
    for (;;) {
        // Set again on each pass, because OK in the month dialog overwrites dateExchange with the
        // typed text even when the entry is then refused here.
        state.dateExchange = FormatDateText(state.compatibilityMonth);
        if (RunDialog("IDD_AFFIMONTH", MonthDialogProc) != 1) break;
        const BioDate entered = state.dateResult;
        // The month has to suit both persons; one birth after the entered date is enough to refuse
        // it.
        if (!DateNotAfter(state.person1Birth, entered) || !DateNotAfter(state.person2Birth, entered)) {
            orderMessage(62);
            continue;
        }
        state.compatibilityMonth = entered;
        // An accepted month also switches the view, whichever one was showing; Cancel changes
        // neither.
        state.view = ViewMode::CompatibilityCycles;
        RedrawChart();
        break;
    }
    RefreshPanel(kPanelAll);
}

void toggle(int cycle)
{
    ViewState& state = App().state;
    state.chartIdle = false;
    // The flag flips in every view, but only the month chart is redrawn for it, so a change made
    // elsewhere shows when that chart is next drawn.
    state.shown[cycle] = !state.shown[cycle];
    if (state.view == ViewMode::MonthChart) RedrawChart();
}

void back()
{
    ViewState& state = App().state;
    const BioDate before = state.reportDate;
    int status = 0;
    const bool moved = StepBack(state, status);
    if (status != 0) DrawStatusText(LoadTextResource(status));
    // Redraws if StepBack reports a move or if the report date differs from the one saved before
    // the call, so a changed date is never left unpainted.
    if (moved || !(before == state.reportDate)) {
        RedrawChart();
        DrawMonthTitle();
        if (state.view == ViewMode::MonthChart) RefreshPanel(kPanelReportDate);
    }
}

void forward()
{
    ViewState& state = App().state;
    if (!StepForward(state)) return;
    RedrawChart();
    DrawMonthTitle();
    if (state.view == ViewMode::MonthChart) RefreshPanel(kPanelReportDate);
}

void compareCycle(int cycle)
{
    ViewState& state = App().state;
    state.comparedCycle = cycle;
    state.view = ViewMode::CompatibilityCycles;
    RefreshPanel(kPanelAll);
    RedrawChart();
    DrawMonthTitle();
}

void configure()
{
    if (RunDialog("IDD_CONFIG", ConfigDialogProc) == 1) {
        SetPenStyles();
        SetCycleColors();
        // The dialog has already put the new settings into the state, so a failed save brings a
        // message but does not undo them: they stay in force while the program runs.
        if (!WriteSettings()) {
            std::string text = Text(kTextSettingsNotSaved);
            const std::string path = SettingsPath().string();
            text.replace(text.find("%s"), 2, path);
            ShowMessage(App().main, text);
        }
        RedrawChart();
    }
    RefreshPanel(kPanelAll);
}

}  // namespace

void DispatchCommand(HWND window, int command, LPARAM lParam)
{
    ViewState& state = App().state;
    switch (command) {
        case kCmdAbout:
            RunDialog("IDD_ABOUTR", AboutBoxProc);
            RedrawMainWindow();
            break;
        case kCmdEditBase:
            RunDialog("IDD_BASE", BaseDialogProc);
            RedrawMainWindow();
            break;
        case kCmdPrint:
            if (PrintPage(window) < 0) ShowMessage(window, "Sorry! Could not print the page");
            break;
        case kCmdExit:
            // Sending WM_CLOSE leaves the closing itself to the window's own handling of that
            // message.
            if (RunDialog("IDD_ASKQUIT", ExitBoxProc) == 1) SendMessage(window, WM_CLOSE, 0, 0);
            break;
        case kCmdBirthDirect:
        case kCmdBirthFromBase: setBirth(command == kCmdBirthFromBase); break;
        case kCmdPerson1Direct:
        case kCmdPerson1Base: setPerson(1, command == kCmdPerson1Base); break;
        case kCmdPerson2Direct:
        case kCmdPerson2Base: setPerson(2, command == kCmdPerson2Base); break;
        case kCmdToday:
            state.reportDate = GetToday();
            // In the compatibility cycles view the compared month moves to today together with the
            // report date.
            if (state.view == ViewMode::CompatibilityCycles) state.compatibilityMonth = state.reportDate;
            RefreshPanel(kPanelReportDate);
            RedrawChart();
            break;
        case kCmdOtherDate: setOtherReportDate(); break;
        case kCmdCompatMonth: setCompatibilityMonth(); break;
        case kCmdBioReport:
            state.ComputeReport();
            RunDialog("IDD_BREPORT", BioReportDialogProc);
            RedrawMainWindow();
            break;
        case kCmdTogglePhysical:
        case kCmdPopupPhysical: toggle(kPhysical); break;
        case kCmdToggleEmotional:
        case kCmdPopupEmotional: toggle(kEmotional); break;
        case kCmdToggleIntellectual:
        case kCmdPopupIntellectual: toggle(kIntellectual); break;
        case kCmdToggleIntuitional:
        case kCmdPopupIntuitional: toggle(kIntuitional); break;
        case kCmdAllCycles:
            state.view = ViewMode::MonthChart;
            state.chartIdle = false;
            state.shown = {true, true, true, true};
            RefreshPanel(kPanelAll);
            RedrawChart();
            break;
        case kCmdBack: back(); break;
        case kCmdForward: forward(); break;
        case kCmdCompatReport:
            state.ComputeCompatibility();
            RunDialog("IDD_AREPORT", CompatReportDialogProc);
            break;
        case kCmdBarChart:
            state.view = ViewMode::BarChart;
            state.ComputeCompatibility();
            RefreshPanel(kPanelAll);
            RedrawChart();
            DrawMonthTitle();
            break;
        case kCmdComparePhysical: compareCycle(kPhysical); break;
        case kCmdCompareEmotional: compareCycle(kEmotional); break;
        case kCmdCompareIntellectual: compareCycle(kIntellectual); break;
        case kCmdCompareIntuitional: compareCycle(kIntuitional); break;
        case kCmdGoodDays:
        case kCmdBadDays:
            // Chosen before the list opens, so that its Print button finds it; ShowDayList sets it
            // back to kPrintNone after the dialog closes.
            state.printChoice = kPrintDayList;
            ShowDayList(window, command == kCmdGoodDays ? DayKind::Good : DayKind::Bad);
            break;
        case kCmdConfiguration:
        case kCmdProperties: configure(); break;
        case kCmdCopy:
        case kCmdPopupCopy: CopyChartToClipboard(); break;
        case kCmdHelpContents: OpenHelp(window, HELP_CONTENTS, 0); break;
        case kCmdHelpSearch: OpenHelp(window, HELP_PARTIALKEY, reinterpret_cast<ULONG_PTR>("")); break;
        case kCmdHelpKeys: OpenHelp(window, HELP_CONTEXT, kHelpKeys); break;
        case kCmdToolbarHelp: ShowButtonHelp(int(lParam)); break;
        default: break;
    }
}

}  // namespace ritmex
