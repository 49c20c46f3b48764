// The print job: the layout choice, the printer dialog, the abort dialog and
// the document calls around one page.

#include "ritmex/App.h"
#include "ritmex/Dialogs.h"
#include "ritmex/MainWindow.h"
#include "ritmex/PrintLayouts.h"
#include "ritmex/Printing.h"
#include "ritmex/ResourceIds.h"

namespace ritmex {

namespace {

PRINTDLG printDialog{};
HCURSOR cursorBeforePrinting = nullptr;
HWND printOwner = nullptr;

// Returns null both when the user cancels and when the dialog fails, and PrintPage reports either
// as kPrintCancelled. A returned context belongs to the caller, which has to release it with
// DeleteDC.
HDC getPrinterDC()
{
    App().state.helpContext = 0;
    if (!PrintDlg(&printDialog)) return nullptr;
    // Released at once, so that each print asks again.
    if (printDialog.hDevMode) GlobalFree(printDialog.hDevMode);
    if (printDialog.hDevNames) GlobalFree(printDialog.hDevNames);
    // The structure outlives this call, so the freed handles must be cleared or the next PrintDlg
    // would be handed dead memory.
    printDialog.hDevMode = printDialog.hDevNames = nullptr;
    return printDialog.hDC;
}

// GDI calls this while the job runs. Pumping messages here is what lets the modeless abort dialog
// react, since PrintPage itself has no message loop. Returning FALSE cancels the job.
BOOL abortProcedure(HDC, int)
{
    MSG msg;
    // The flag is tested before each message, so the loop stops as soon as AbortDialogProc has set
    // it.
    while (!App().abortPrinting && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (App().abortDialog && IsDialogMessage(App().abortDialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return App().abortPrinting ? FALSE : TRUE;
}

// Hands the code back unchanged so that PrintPage can show the message and keep the result in one
// statement.
int printingError(int result)
{
    ShowMessage(printOwner, "Printing error");
    return result;
}

}  // namespace

void PreparePrintDialog(HWND owner)
{
    printDialog = PRINTDLG{};
    printDialog.hwndOwner = owner;
    printDialog.nCopies = 1;
    // PrintPage sends its single page once, so page ranges and selections are switched off and
    // multiple copies are left to the printer driver.
    printDialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIES;
}

INT_PTR CALLBACK PrintLayoutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    ViewState& state = App().state;
    switch (message) {
        case WM_INITDIALOG: {
            state.helpContext = kHelpPrintLayout;
            CenterDialog(dialog);
            const std::string year = "Cycles for " + std::to_string(state.reportDate.year);
            SetDlgItemText(dialog, kPrintYear, year.c_str());
            CheckRadioButton(dialog, kPrintAllOnOne, kPrintDetailed, kPrintAllOnOne);
            // Each opening starts again from the first layout. Radio clicks write straight to the
            // state, so Cancel does not bring back an earlier choice.
            state.printChoice = kPrintAllOnOne;
            return TRUE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kPrintAllOnOne:
                case kPrintSeparate:
                case kPrintYear:
                case kPrintDetailed: state.printChoice = PrintChoice(LOWORD(wParam)); return TRUE;
                // PrintPage goes on only when the dialog ends with 1.
                case IDOK: EndDialog(dialog, 1); return TRUE;
                case IDCANCEL: EndDialog(dialog, 0); return TRUE;
                case IDHELP: OpenHelp(dialog, HELP_CONTEXT, kHelpPrintLayout); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

INT_PTR CALLBACK AbortDialogProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    switch (message) {
        case WM_INITDIALOG:
            App().state.helpContext = 0;
            CenterDialog(dialog);
            return TRUE;
        case WM_COMMAND:
            App().abortPrinting = true;
            // The owner is enabled before the dialog goes away, otherwise Windows would activate
            // some other window.
            if (printOwner) EnableWindow(printOwner, TRUE);
            SetCursor(cursorBeforePrinting);
            DestroyWindow(dialog);
            // Cleared so that abortProcedure stops using the handle and PrintPage does not destroy
            // the window a second time.
            App().abortDialog = nullptr;
            return TRUE;
        default: return FALSE;
    }
}

int PrintPage(HWND owner)
{
    RitmexApp& app = App();
    ViewState& state = app.state;
    // Only the month chart has layouts to choose from. A day list choice already stored in the
    // state skips the question.
    if (state.view == ViewMode::MonthChart && state.printChoice != kPrintDayList &&
        RunDialog("IDD_BIOPRINT", PrintLayoutDialogProc, owner) != 1)
        return kPrintCancelled;
    printDialog.hwndOwner = owner;
    HDC dc = getPrinterDC();
    if (!dc) return kPrintCancelled;

    const PageUnits units = ComputePageUnits(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    const PrinterPens pens = PrinterPensFor(GetDeviceCaps(dc, NUMCOLORS));

    printOwner = owner;
    EnableWindow(owner, FALSE);
    cursorBeforePrinting = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // Reset before the abort procedure is installed, or a cancel from an earlier job would end
    // this one at once.
    app.abortPrinting = false;
    app.abortDialog = CreateDialog(app.instance, "IDD_PRINT", owner, AbortDialogProc);
    SetAbortProc(dc, abortProcedure);

    DOCINFO document{};
    document.lpszDocName = "Biorhythm Printing";
    int result = StartDoc(dc, &document);
    if (result <= 0) {
        // A zero from StartDoc is turned into -1, while the later calls pass their zero or
        // negative result on as it is.
        result = printingError(result < 0 ? result : -1);
    } else if ((result = StartPage(dc)) <= 0) {
        // AbortDoc is called only once StartDoc has succeeded, to discard the open document.
        AbortDoc(dc);
        result = printingError(result);
    } else {
        DrawPrintedPage(dc, units, pens);
        if ((result = EndPage(dc)) <= 0) {
            AbortDoc(dc);
            result = printingError(result);
        } else if ((result = EndDoc(dc)) <= 0) {
            result = printingError(result);
        }
    }

    // This clean-up runs after success and failure alike. Enabling the owner comes before
    // destroying the abort dialog, so that activation returns to it.
    EnableWindow(owner, TRUE);
    SetCursor(cursorBeforePrinting);
    if (app.abortDialog) DestroyWindow(app.abortDialog);
    app.abortDialog = nullptr;
    printOwner = nullptr;
    DeleteDC(dc);
    return result;
}

}  // namespace ritmex
