#pragma once
// CBScanner: the program's scanner, one object owned by the main frame, on a
// SANE library loaded at run time (SaneLibrary.h). It opens the scanner
// library, finds the default source, lets the user choose another, opens and
// enables a source for a scan, and hands each image to the frame window as
// the registered message "QTWAIN_IMAGEXFER message ID registration string"
// carrying a packed DIB in GlobalAlloc memory (which the receiver owns).
//
// Contract:
// - state: 1 nothing loaded, 2 library loaded, 3 scanner library open,
//   4 source open, 5 source enabled, 6 transferring, 7 image transferred.
//   Init goes 1 -> 2 -> 3; Acquire 3 -> 4 -> 5; transfers 5 -> 6 -> 7 or 5;
//   disabling and closing the source 5 or above -> 4 -> 3; Shutdown ends in 1.
// - Every operation returns a status: 0 success; -99 no message id, -98 no
//   scanner library, -97 a library without SANE's entry points, -96 library
//   not loaded, -95 scanner library not open, -94 no source open; otherwise a
//   condition code 0-16 (anything the library reports outside that range
//   becomes 1), and 11 for a close attempted in a later state.
// - Init in state 3 or above does nothing and returns 0. On failure the
//   library is let go and the state is 1.
// - The device list is read on a thread of its own from when the scanner
//   library opens (probing the backends may take seconds), and again when
//   the user chooses a source; never at a menu update. Until the first list
//   is in, GetDefaultSource answers 3 without waiting; every other operation
//   waits for it (SANE takes one caller at a time). The default source is the one last chosen in this run while it
//   is listed, else the first device; no device gives 3.
// - GetErrorText(status) is "TWAIN Error:  " followed by the status's text
//   (strings 29900-29920), at most 119 characters.
// - TransferReady in state 5 starts the scan and reads its image info; when
//   that fails the transfer ends (state 5, source disabled) and the message
//   goes with no image. Otherwise state 6 while the lines are read; a whole
//   image goes as a packed DIB (state 7, the source stays enabled); a read
//   that fails or an image that cannot be converted ends the transfer as the
//   failed info does, so nothing half-made is sent.
// - With showUI 1 and a window, enabling the source shows its interface, the
//   scan dialog (ScanDialogs.h), and disables the window while it shows.
//   Its events come as messages through FilterMessage, which answers TRUE
//   for every message of the dialog while the source is enabled: Scan is the
//   transfer (the lines are read while the program's messages run, so the
//   dialog stays responsive and its Cancel stops the scan); a whole image
//   leaves the source enabled (7) until the dialog asks to close, which it
//   does at once; after a failed one the dialog says why and the source is
//   enabled again for another try. Closing the dialog is the close request:
//   the source is disabled and closed, back to 3. Without a window the
//   caller raises the events (TransferReady, DisableAndCloseSource).
// - Shutdown (and the destructor) disable and close the source and close the
//   scanner library from any state.

#include "platform/scan/SaneLibrary.h"
#include "platform/win/WinTypes.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The six values of an application's identity; no record gives zeros and the
// defaults of SetIdentity.
struct ScanIdentityRecord {
    int majorNum = 0;
    int minorNum = 0;
    std::string versionInfo;
    std::string manufacturer;
    std::string productFamily;
    std::string productName;
};

// The record of a program whose version is "major.minor" (split at the first
// ".", each read as a decimal number, minor 0 without a "."): the version
// text is the version as given, no product family.
ScanIdentityRecord ScanIdentityRecordOf(std::string_view version, std::string_view manufacturer,
                                        std::string_view productName);

// An identity; each string holds at most ScanIdentityFieldLength bytes (never
// a broken UTF-8 sequence).
constexpr std::size_t ScanIdentityFieldLength = 33;
struct ScanIdentity {
    unsigned id = 0;
    int majorNum = 0;
    int minorNum = 0;
    int language = 0;
    int country = 0;
    std::string versionInfo;
    int protocolMajor = 0;
    int protocolMinor = 0;
    unsigned supportedGroups = 0;
    std::string manufacturer;
    std::string productFamily;
    std::string productName;
    std::string device;  // the source's SANE device name; empty for the program
};

class ScanDialog;

// One device of the scanner library, as the source chooser lists it.
struct ScanSource {
    std::string device;
    std::string manufacturer;
    std::string productName;
    std::string kind;
};

// The status's condition code: 0-16 as reported, anything else 1.
int ScanConditionCode(int reported);
// The condition code a SANE status reports.
int ScanConditionOfSaneStatus(int saneStatus);
// The string id of a status's text (29901-29920) and the texts by id.
int ScanErrorTextId(int status);
std::string ScanErrorText(int id);
// Why a scan failed, for the person, by the SANE status the source reported.
std::string ScanFailureText(int saneStatus);

// Answers the source chooser: the index of the chosen source in the list, or
// -1 when the user cancels. current is the index of the default source.
using ScanSourceChooser = std::function<int(const std::vector<ScanSource>& sources, int current)>;

class CBScanner {
public:
    CBScanner();
    ~CBScanner();
    CBScanner(const CBScanner&) = delete;
    CBScanner& operator=(const CBScanner&) = delete;

    int Init(HWND window, const ScanIdentityRecord* identity, int unused = 0);
    int SelectSource();
    int Acquire();
    // TRUE when the message belonged to the enabled source's own dialog.
    BOOL FilterMessage(MSG* msg);
    int Shutdown();
    const char* GetErrorText(int status);
    int GetDefaultSource();
    void SetIdentity(const ScanIdentityRecord* record);

    // The source chooser Select Source shows (a test's script, or the
    // program's own dialog); without one the choice is cancelled.
    void SetSourceChooser(ScanSourceChooser chooser) { sourceChooser = std::move(chooser); }
    // The program's own chooser, the "Select Source" dialog owned by the window.
    void UseSourceDialog(HWND owner);
    // The devices read last (when the library opened or a source was chosen).
    const std::vector<ScanSource>& Sources()
    {
        FinishListing();
        return sources;
    }

    // The enabled source's settings by SANE option name: a text, or a number
    // for numeric and switch options; 0 or the condition code.
    int SetOption(std::string_view name, std::string_view value);
    // The source's own events, from its scan dialog: transfer the image
    // (read off the UI thread), and the close request.
    int TransferReady();
    int DisableAndCloseSource();
    // Takes each transferred image (the memory, or null for none) in place of
    // the registered message to the window; for tests.
    void SetTransferReceiver(std::function<void(HGLOBAL)> receiver) { transferReceiver = std::move(receiver); }
    int CloseManager();
    // The source's interface while it shows (null otherwise).
    HWND ScanDialogWindow() const;

    HWND window = nullptr;
    ScanIdentity appIdentity;
    ScanIdentity sourceIdentity;
    HGLOBAL image = nullptr;
    int state = 1;
    int showUI = 1;
    char errorText[120] = {};

    // The registered message's id for the process (0 until registered).
    static UINT transferMessage;

private:
    int GetConditionCode() const { return ScanConditionCode(reportedCondition); }
    int Failed(int saneStatus);
    int ReadSources();
    void StartListing();
    void FinishListing();
    int OpenSource();
    int EnableSource();
    int DisableSource();
    int CloseSource();
    void OnSourceEvent(UINT event);
    void WaitForRead(const std::atomic<bool>& done);
    void StopRead();

    std::unique_ptr<SaneLibrary> library;
    SaneEntryPoints entry;
    SANE_Handle source = nullptr;
    int reportedCondition = 0;
    int lastSaneStatus = 0;
    std::unique_ptr<ScanDialog> scanDialog;
    bool closeRequested = false;
    std::vector<ScanSource> sources;
    std::thread lister;
    std::atomic<bool> listed{false};
    std::vector<ScanSource> listedSources;
    ScanSourceChooser sourceChooser;
    std::function<void(HGLOBAL)> transferReceiver;
    void Deliver(HGLOBAL memory);
};
