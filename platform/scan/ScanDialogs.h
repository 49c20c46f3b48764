#pragma once
// The scanner's own dialogs, in the program's English: the source chooser
// and the source's interface, the scan dialog.
//
// - ChooseScanSource: the modal "Select Source" dialog listing the devices
//   (model, maker and SANE's device name), the current one selected. Select,
//   Enter or a double-click on a device answers its index; Cancel, Escape
//   and the close box -1.
// - ScanDialog: the modeless "Scan" dialog with Scan and Cancel, owned by the
//   scanner's window, which it disables while it shows (modal to the person;
//   its messages come through the program's loop and the scanner's filter).
//   Scan posts kScanTransferReady to the dialog; Cancel, Escape and the close
//   box post kScanCloseRequest: the source's events. One that reaches the
//   dialog itself (no filter took it) goes to the handler given at Open.

#include "platform/scan/Scanner.h"
#include "platform/win/WinMessages.h"

#include <functional>
#include <string>
#include <vector>

constexpr UINT kScanTransferReady = WM_APP + 0x5C0;
constexpr UINT kScanCloseRequest = WM_APP + 0x5C1;

// The text of a source in the chooser's list: "Maker model (device)".
std::string ScanSourceText(const ScanSource& source);

int ChooseScanSource(HWND owner, const std::vector<ScanSource>& sources, int current);

class ScanDialog {
public:
    ScanDialog() = default;
    ~ScanDialog() { Close(); }
    ScanDialog(const ScanDialog&) = delete;
    ScanDialog& operator=(const ScanDialog&) = delete;

    // Shows the dialog for the named source; false when it could not be made.
    bool Open(HWND owner, const std::string& sourceName, std::function<void(UINT event)> handler);
    // Destroys it and gives the owner back its input.
    void Close();
    HWND Window() const { return dialog; }
    // While a scan reads: says so, Scan greyed, Cancel stops the scan.
    void ShowBusy();
    // After a scan that failed: the reason, and Scan to try again.
    void ShowFailed(const std::string& reason);

private:
    static INT_PTR CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND dialog = nullptr;
    HWND owner = nullptr;
    bool ownerWasEnabled = false;
    std::function<void(UINT)> handler;
};
