#pragma once
// CBPubApp: the layout program's application object. InitInstance brings
// the program up in a fixed order (below), Run is the class library's loop
// with the low-memory check at idle, ExitInstance takes the services down and
// deletes the speller's empty leftover files. Its commands are New, Open,
// Revert, Preferences, About, QuickStart Demos, Print Setup and help.
//
// Start-up, step by step (each step is named in StartupSteps() as it runs):
//   splash (an empty command line or "-n" in any case), registry key, screen
//   colours, preferences, OLE, recent files (five), template, registration,
//   printer fonts, font cache, toolkit ("Kavrin Init Failed" ends it),
//   speller, document and frame, placement, paint, palettes, art engine,
//   splash wait (at least 3 seconds after the splash showed, by the clock
//   seam), untitled path, then the command line's document (3015 or 3019 and
//   New when it cannot be opened) or New; then the rulers, the tools
//   palette and the focus.
//
// Placement: a saved "max" of 1 maximises the frame; a saved rectangle
// (left, top, right, bottom) wholly on the desktop is used; anything else
// gives 90 % of the desktop, centred.
//
// Low memory: (available memory + free swap) / (total memory + total swap)
// below 0.05 warns once per run; totals of 0 warn nothing.

#include "pagora/app/SplashWnd.h"
#include "pagora/text/TextServices.h"
#include "platform/mfc/WinApp.h"
#include "platform/spell/Speller.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class CBPubDoc;

class CBPubApp : public CWinApp {
public:
    CBPubApp();
    ~CBPubApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG count) override;
    void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT) override;

    // ---- services ----
    void LoadPreferences();
    void SavePreferences();
    BOOL StartSpeller();
    void GetVersionString(CString& version) const;
    BOOL ReadInstallRoot(char* buffer, int size) const;
    BOOL ReadDictionaryFolder(char* buffer, int size) const;
    CString FindQuickStartFolder(int kind) const;
    static BOOL IsDocumentFile(LPCSTR path);
    void SetPrinterOrientation(short orientation);
    void SetPrinterPaper(short paper, short orientation);

    // ---- commands ----
    void OnAppAbout();
    void OnFileNew();
    void OnFileOpen();
    // The Open dialog until a document opened (TRUE) or the user cancelled.
    BOOL OpenWithDialog();
    // The project picker until a document is ready (TRUE) or the user chose Exit.
    BOOL RunProjectPicker();
    void OnFileRevert();
    void OnPreferences();
    void OnQuickStartDemos() {}
    void OnUpdateQuickStartDemos(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnFilePrintSetup() { CWinApp::OnFilePrintSetup(); }
    void OnAppExit() { CWinApp::OnAppExit(); }

    CBSpeller speller;
    bool spellerOpen = false;
    std::time_t splashStart = 0;
    CBSplashWnd splashWindow;
    HWND splash = nullptr;  // the splash window while it shows
    int units = 0;
    int dateTimeFormat = 0;
    CString styleSet = "Daily News";
    int zoomEdit = 1;

    // ---- seams for tests ----
    // The clock of the splash wait (seconds) and its 100 ms sleep.
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };
    std::function<void(int milliseconds)> sleep;
    // The composition toolkit's start (status 0 when it started).
    std::function<int()> toolkitInit;
    // New's project picker (RunProjectPicker): TRUE when a document is ready.
    std::function<BOOL(CBPubDoc&)> projectPicker;
    // The steps of start-up in the order they ran.
    const std::vector<std::string>& StartupSteps() const { return m_steps; }

protected:
    // Each step also lets the splash draw itself: start-up serves no window
    // messages before its wait, and the splash would stay an empty box.
    void Step(const char* name)
    {
        m_steps.emplace_back(name);
        if (splash) PumpSplashMessages();
    }
    void ShowSplash();
    void PlaceFrame();
    void PumpFrameMessages();
    void PumpSplashMessages();
    void CheckLowMemory();

    CBTextServices m_textServices;
    scAppServices* m_previousServices = nullptr;
    bool m_toolkitStarted = false;
    bool m_lowMemoryArmed = true;
    std::vector<std::string> m_steps;

    DECLARE_MESSAGE_MAP()
};

// The clipboard formats "Object Descriptor" and "KVD Drag" of drag-and-drop
// and OLE data, registered when the program starts (0 before).
WORD ObjectDescriptorFormat();
WORD KvdDragFormat();

// The application object, when it is a CBPubApp.
CBPubApp* GetPubApp();
// The document of the main frame's active view; null without one.
CBPubDoc* GetActivePubDoc();
// Deletes every file of size 0 in the folder (ending with a separator)
// whose name matches the pattern as FindFiles matches it ('?' one character).
void DeleteEmptyFiles(const char* folder, const char* pattern);
// The CD-ROM drives' letters in the order the machine lists its drives, at
// most ten, then a zero, into `letters` (room for 11); the number found,
// which may be larger: callers go over the letters written, never the count.
int FindCDDrives(char* letters);
// One page with the default setup, for tests that need a page without the picker.
BOOL BuildDefaultLayout(CBPubDoc& document);
