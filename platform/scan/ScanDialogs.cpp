// The source chooser and the scan dialog, with their templates registered at
// each showing (a program's tests clear the registered resources between
// runs).

#include "platform/scan/ScanDialogs.h"

#include "platform/win/Resources.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinQt.h"
#include "platform/win/WinWindows.h"

#include <QWidget>

namespace {

constexpr int IDC_SOURCE_LIST = 101;
constexpr int IDC_SCAN_SOURCE = 102;
constexpr int IDC_SCAN_STATUS = 103;

constexpr const char* kChooserTemplate = "scan-source-chooser";
constexpr const char* kScanTemplate = "scan-dialog";

void RegisterChooser()
{
    DialogTemplate dialog;
    dialog.caption = "Select Source";
    dialog.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;
    dialog.cx = 236;
    dialog.cy = 96;
    // The list box has no sorting style, so its rows stay in the order they are added and a row
    // number is also an index into the sources.
    dialog.controls = {
        LText("S&ources:", IDC_STATIC, 7, 7, 160, 8),
        ListBox(IDC_SOURCE_LIST, 7, 18, 164, 71, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        DefPushButton("&Select", IDOK, 179, 18, 50, 14),
        PushButton("Cancel", IDCANCEL, 179, 36, 50, 14),
    };
    RegisterDialog(kChooserTemplate, dialog);
}

// The source and status texts are placeholders that ScanDialog fills after creation. SS_NOPREFIX
// shows an ampersand in a device name as it is, not as an underline.
void RegisterScanDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Scan";
    dialog.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;
    dialog.cx = 236;
    dialog.cy = 64;
    dialog.controls = {
        LText("Scanner:", IDC_STATIC, 7, 8, 34, 8),
        LText("", IDC_SCAN_SOURCE, 42, 8, 187, 8, SS_NOPREFIX),
        LText("", IDC_SCAN_STATUS, 7, 22, 222, 16, SS_NOPREFIX),
        DefPushButton("&Scan", IDOK, 125, 43, 50, 14),
        PushButton("Cancel", IDCANCEL, 179, 43, 50, 14),
    };
    RegisterDialog(kScanTemplate, dialog);
}

// Carries the input and the answer between ChooseScanSource and ChooserProc. It can live on the
// caller's stack because DialogBoxParam returns only after the dialog has ended.
struct Choice {
    const std::vector<ScanSource>* sources = nullptr;
    int current = 0;
    int chosen = -1;
};

// Keeps the Choice pointer in DWLP_USER from WM_INITDIALOG on. Messages that come earlier find
// null there, and only the two handled cases use it.
INT_PTR CALLBACK ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* choice = reinterpret_cast<Choice*>(GetWindowLongPtr(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            choice = reinterpret_cast<Choice*>(lParam);
            SetWindowLongPtr(dialog, DWLP_USER, lParam);
            // Each text is a temporary that lives until the end of the statement, which is enough
            // because the message is sent, not posted.
            for (const ScanSource& source : *choice->sources)
                SendDlgItemMessage(
                    dialog, IDC_SOURCE_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ScanSourceText(source).c_str()));
            SendDlgItemMessage(dialog, IDC_SOURCE_LIST, LB_SETCURSEL, WPARAM(choice->current), 0);
            SetFocus(GetDlgItem(dialog, IDC_SOURCE_LIST));
            // FALSE tells the dialog manager to leave the focus on the list, where it was just
            // set.
            return FALSE;
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // A double click on a row counts as pressing Select.
            const bool chosen = id == IDOK || (id == IDC_SOURCE_LIST && HIWORD(wParam) == LBN_DBLCLK);
            if (chosen) {
                // LB_GETCURSEL answers LB_ERR, which is -1, when no row is selected.
                const auto selected = int(SendDlgItemMessage(dialog, IDC_SOURCE_LIST, LB_GETCURSEL, 0, 0));
                if (selected < 0) return TRUE;  // nothing chosen yet: the dialog stays
                choice->chosen = selected;
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (id == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        }
        default: return FALSE;
    }
}

}  // namespace

// Joins maker and product and adds the device in brackets: "Acme", "S1" and "usb:1" give "Acme S1
// (usb:1)". An empty part leaves no stray space, and with both empty the device stands alone.
std::string ScanSourceText(const ScanSource& source)
{
    std::string text = source.manufacturer;
    if (!source.productName.empty()) text += (text.empty() ? "" : " ") + source.productName;
    if (text.empty()) return source.device;
    return text + " (" + source.device + ")";
}

// Returns an index into sources, or -1 when the list is empty or the dialog is cancelled or cannot
// be shown.
int ChooseScanSource(HWND owner, const std::vector<ScanSource>& sources, int current)
{
    if (sources.empty()) return -1;
    RegisterChooser();
    // A current outside the list falls back to the first row: with three sources, 3 and -1 both
    // become 0.
    Choice choice{&sources, current >= 0 && current < int(sources.size()) ? current : 0, -1};
    const INT_PTR result = DialogBoxParam(
        GetModuleHandle(nullptr), kChooserTemplate, owner, ChooserProc, reinterpret_cast<LPARAM>(&choice));
    return result == IDOK ? choice.chosen : -1;
}

// Shows the dialog without blocking; the owner is disabled by hand and what the person does
// arrives through eventHandler. The object's address is handed to the window, so it must stay in
// place while the dialog is open.
bool ScanDialog::Open(HWND ownerWindow, const std::string& sourceName, std::function<void(UINT)> eventHandler)
{
    // A dialog still open is closed first, which also gives the former owner back before owner is
    // overwritten.
    Close();
    RegisterScanDialog();
    owner = ownerWindow;
    handler = std::move(eventHandler);
    dialog = CreateDialogParam(GetModuleHandle(nullptr), kScanTemplate, owner, Proc, reinterpret_cast<LPARAM>(this));
    if (!dialog) return false;
    // Modal to the person, as the window system sees a modal dialog: a click
    // on the owner's title bar gives the owner no keys and activates this one.
    if (QWidget* frame = QtFrameOf(dialog)) frame->setWindowModality(Qt::ApplicationModal);
    SetDlgItemText(dialog, IDC_SCAN_SOURCE, sourceName.c_str());
    SetDlgItemText(dialog, IDC_SCAN_STATUS, "Click Scan to scan an image.");
    ShowWindow(dialog, SW_SHOWNORMAL);
    SetActiveWindow(dialog);
    SetFocus(GetDlgItem(dialog, IDOK));
    // Remembers whether the owner was enabled, so Close() does not enable a window that someone
    // else had disabled. A null owner counts as not enabled.
    ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    return true;
}

void ScanDialog::Close()
{
    if (!dialog) return;
    // The member is cleared before the window goes, so a nested Close() returns at once and Proc
    // no longer passes this window's messages to the handler.
    HWND closing = std::exchange(dialog, nullptr);
    // The owner first, as a modal dialog gives it back, so keys pressed once
    // the dialog is gone reach it.
    if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    ownerWasEnabled = false;
    // Hidden and replaced by the owner as active window before it is destroyed, so the activation
    // does not pass to some other window.
    ShowWindow(closing, SW_HIDE);
    if (IsWindow(owner)) SetActiveWindow(owner);
    DestroyWindow(closing);
}

void ScanDialog::ShowBusy()
{
    if (!dialog) return;
    SetDlgItemText(dialog, IDC_SCAN_STATUS, "Scanning... Click Cancel to stop.");
    // With Scan greyed a second transfer cannot be requested, and the focus moves to Cancel since
    // a disabled button cannot hold it.
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    // Paints the new status now, without waiting for the message loop to get to it.
    UpdateWindow(dialog);
}

// Puts the dialog back into its ready state, so the person can try again with Scan. The reason
// should be a full sentence, as another one follows it.
void ScanDialog::ShowFailed(const std::string& reason)
{
    if (!dialog) return;
    SetDlgItemText(dialog, IDC_SCAN_STATUS, ("The scan failed: " + reason + " No image was received.").c_str());
    EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
    SetFocus(GetDlgItem(dialog, IDOK));
}

// Turns button presses into the two private messages and passes those to the handler. They are
// posted, so the handler runs after the button's own message is finished and may close the dialog
// from there.
INT_PTR CALLBACK ScanDialog::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<ScanDialog*>(GetWindowLongPtr(window, DWLP_USER));
    switch (message) {
        // Stores the ScanDialog for later messages; FALSE leaves the focus to Open(), which sets
        // it once the window is shown.
        case WM_INITDIALOG: SetWindowLongPtr(window, DWLP_USER, lParam); return FALSE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                // Enter presses the default button also while Scan is greyed.
                if (IsWindowEnabled(GetDlgItem(window, IDOK))) PostMessage(window, kScanTransferReady, 0, 0);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                PostMessage(window, kScanCloseRequest, 0, 0);
                return TRUE;
            }
            return FALSE;
        case kScanTransferReady:
        case kScanCloseRequest:
            // Requires that this window is still the open dialog: self is null before
            // WM_INITDIALOG, and the dialog member differs before Open() has stored the handle and
            // after Close().
            if (self && self->dialog == window && self->handler) self->handler(message);
            return TRUE;
        default: return FALSE;
    }
}
