// Good and bad days over five years after the report date, listed in
// IDD_BOGDATES, shown on the chart one by one, or printed.

#include "ritmex/App.h"
#include "ritmex/Chart.h"
#include "ritmex/Dialogs.h"
#include "ritmex/MainWindow.h"
#include "ritmex/Printing.h"
#include "ritmex/ResourceIds.h"

namespace ritmex {

namespace {

// Finds the good or bad days, lists them and lets the user step through them on the chart.
// ShowDayList scans into the state's dayList and runs the dialog, whose rows are filled from that
// list. Choosing a row puts its day into the shared report date and redraws the chart, so
// ShowDayList saves the date beforehand and restores it afterwards. The list has to stay unchanged
// while the dialog is open, because row numbers serve as its indexes.
void showSelectedDay(HWND dialog)
{
    ViewState& state = App().state;
    if (state.dayList.empty()) return;
    const LRESULT item = SendDlgItemMessage(dialog, kPersonList, LB_GETCURSEL, 0, 0);
    // Without a selection the list box answers −1, and the first day is taken.
    const std::size_t index = item < 0 ? 0 : std::size_t(item);
    if (index >= state.dayList.size()) return;
    state.reportDate = state.dayList[index];
    RedrawChart(true);
}

}  // namespace

void ShowDayList(HWND owner, DayKind kind, int days)
{
    ViewState& state = App().state;
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const BioDate remembered = state.reportDate;
    state.dayList.clear();
    const int found = ScanDays(state.birth, state.reportDate, days, kind, state.dayList);
    SetCursor(previous);
    // A negative count means that memory ran out during the scan; the partial list is dropped,
    // with a request to release its storage, before the message box appears. A count of 0 still
    // opens the dialog, with an empty list.
    if (found < 0) {
        state.dayList.clear();
        state.dayList.shrink_to_fit();
        MessageBox(owner, "Not enough memory !", "Error!", MB_OK | MB_ICONEXCLAMATION);
    } else {
        // The last argument reaches WM_INITDIALOG as lParam and selects the title. The call
        // returns only when the dialog has closed, so the clean-up below cannot pull the list from
        // under it.
        DialogBoxParam(App().instance, "IDD_BOGDATES", owner, DayListDialogProc, kind == DayKind::Good ? 1 : 0);
    }
    state.reportDate = remembered;
    state.dayList.clear();
    // Ends the print choice made for this list, but leaves a different one alone.
    if (state.printChoice == kPrintDayList) state.printChoice = kPrintNone;
}

INT_PTR CALLBACK DayListDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    ViewState& state = App().state;
    switch (message) {
        case WM_INITDIALOG:
            state.helpContext = kHelpDayList;
            SetWindowText(dialog, lParam ? "Good days:" : "Bad days:");
            for (const BioDate& day : state.dayList) {
                const std::string text = DateToString(day);
                SendDlgItemMessage(dialog, kPersonList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            }
            // Selecting by message sends no LBN_SELCHANGE, so the chart keeps the report date
            // until the user picks a row or presses the show button.
            if (!state.dayList.empty()) SendDlgItemMessage(dialog, kPersonList, LB_SETCURSEL, 0, 0);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kDayListShow: showSelectedDay(dialog); return TRUE;
                case kPersonList:
                    if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK) showSelectedDay(dialog);
                    return TRUE;
                case kDayListPrint:
                    if (PrintPage(dialog) < 0) ShowMessage(dialog, "Sorry! Could not print the page");
                    // Set again after printing, so that help belongs to this dialog whatever
                    // context was set meanwhile.
                    state.helpContext = kHelpDayList;
                    return TRUE;
                case IDHELP: OpenHelp(dialog, HELP_CONTEXT, kHelpDayList); return TRUE;
                case IDCLOSE:
                case IDCANCEL: EndDialog(dialog, 0); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

}  // namespace ritmex
