// CBPubApp's start-up, idle check and shut-down.

#include "pagora/app/PubApp.h"

#include "pagora/CT/SCAPI.h"
#include "pagora/app/AppIds.h"
#include "pagora/app/MainFrame.h"
#include "pagora/app/ObjectDialogs.h"
#include "pagora/layout/FrameDlg.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubDocTemplate.h"
#include "pagora/app/PubView.h"
#include "pagora/app/ProjectPicker.h"
#include "pagora/art/ArtGraphic.h"
#include "pagora/art/Palettes.h"
#include "pagora/layout/ProgramFolder.h"
#include "pagora/text/PictureEditor.h"
#include "pagora/app/GraphicsBrowserSeam.h"
#include "pagora/app/Quotarium.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/Speller.h"
#include "platform/base/Paths.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/View.h"
#include "platform/win/LayerTexts.h"
#include "platform/win/Windows.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

// Brings the program up, places its frame, watches memory at idle and takes the services down
// again. InitInstance runs as one fixed sequence in which later steps use what earlier ones made:
// the toolkit needs the text services set, and placement and painting need m_pMainWnd. Progress is
// kept in members such as splash, m_toolkitStarted and spellerOpen, and ExitInstance reads the
// last two to undo just what was started. The clock, sleep, toolkit and picker are called through
// replaceable functions.
BEGIN_MESSAGE_MAP(CBPubApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_PREFERENCES, OnPreferences)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_QUICKSTART_DEMOS, OnQuickStartDemos)
ON_UPDATE_COMMAND_UI(ID_QUICKSTART_DEMOS, OnUpdateQuickStartDemos)
ON_COMMAND(ID_FILE_REVERT, OnFileRevert)
ON_COMMAND(ID_FILE_PRINT_SETUP_CMD, OnFilePrintSetup)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

std::string LowerCase(std::string text)
{
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which accented letters can have in a plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string Trimmed(const char* text)
{
    std::string s = text ? text : "";
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t");
    // Text of blanks only has no first character to keep; substr would throw on npos, so the empty
    // string is returned instead.
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// Also decides between New and opening a file: " -N " becomes "-n" and gives TRUE, while "a.doc"
// gives FALSE and is later opened as a path.
bool ShowsSplash(const char* commandLine)
{
    const std::string line = LowerCase(Trimmed(commandLine));
    return line.empty() || line == "-n";
}

// The desktop's client rectangle: the screen.
RECT DesktopRect()
{
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

namespace {
// Handed out by reference so that InitInstance can fill it in; the public function below returns a
// copy, which outsiders cannot change.
WORD& ObjectDescriptor()
{
    static WORD format = 0;
    return format;
}
WORD& KvdDrag()
{
    static WORD format = 0;
    return format;
}
}  // namespace

WORD ObjectDescriptorFormat()
{
    return ObjectDescriptor();
}
WORD KvdDragFormat()
{
    return KvdDrag();
}

CBPubApp* GetPubApp()
{
    return dynamic_cast<CBPubApp*>(AfxGetApp());
}

// Null at every gap: no application, a main window that is no frame, no active view, or a document
// of another class.
CBPubDoc* GetActivePubDoc()
{
    CWinApp* app = AfxGetApp();
    auto* frame = app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
    if (!frame || !frame->GetActiveView()) return nullptr;
    return dynamic_cast<CBPubDoc*>(frame->GetActiveView()->GetDocument());
}

CBPubApp::CBPubApp()
{
    // The wait serves the window system meanwhile, so that the splash is drawn
    // and stays above the frame that comes up after it.
    sleep = [](int milliseconds) {
        // A timer without a window posts WM_TIMER to the thread with a null hwnd, and its id is
        // what ends the loop below.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, UINT(milliseconds), nullptr);
        MSG msg{};
        while (timer && ::GetMessage(&msg, nullptr, 0, 0)) {
            if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == timer) break;
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (timer) ::KillTimer(nullptr, timer);
        // This loop has swallowed the quit message, so it is posted again for the program's main
        // loop, which would otherwise never end.
        if (msg.message == WM_QUIT) ::PostQuitMessage(int(msg.wParam));
        // When no timer could be had, the loop above did not run and the thread simply sleeps.
        if (!timer) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    };
    toolkitInit = [] { return int(SCToolkitInit(nullptr)); };
    projectPicker = [this](CBPubDoc&) { return RunProjectPicker(); };
}

CBPubApp::~CBPubApp()
{
    // Windows still open after a start that failed half way are destroyed here, while the members
    // their handlers may use still exist.
    if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->DestroyWindow();
    splashWindow.Destroy();
}

void CBPubApp::ShowSplash()
{
    // On failure splash stays null and splashStart 0, so start-up goes on without a splash and
    // without the wait.
    if (!splashWindow.Create(IDD_SPLASH)) return;
    splash = splashWindow.m_hWnd;
    ::UpdateWindow(splash);
    PumpSplashMessages();
    // Taken after the first painting, so the wait counts from when the splash could be seen.
    splashStart = clock();
}

BOOL CBPubApp::InitInstance()
{
    m_steps.clear();
    SetProgramLanguage(UiLanguage::English);  // the layers' own boxes speak as the program does
    AfxSetAppName(GetAppName().str().c_str());
    // The framework's help file: the program file's name with ".HLP".
    m_pszHelpFilePath = (GetAppDirectory() + "PAGORA.HLP").str().c_str();
    const bool empty = ShowsSplash(m_lpCmdLine);
    if (empty) {
        Step("splash");
        ShowSplash();
    }
    Step("registry key");
    SetRegistryKey("Tamsel Software\\The Quirell Family");
    Step("screen colours");
    HDC screen = ::GetDC(nullptr);
    const int bits = ::GetDeviceCaps(screen, BITSPIXEL);
    ::ReleaseDC(nullptr, screen);
    // A warning only; start-up continues with few colours.
    if (bits < 8) AfxMessageBox(IDS_FEW_COLOURS, MB_ICONEXCLAMATION);
    Step("preferences");
    LoadPreferences();
    Step("OLE");
    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    ObjectDescriptor() = WORD(::RegisterClipboardFormat("Object Descriptor"));
    KvdDrag() = WORD(::RegisterClipboardFormat("KVD Drag"));
    Step("recent files");
    Enable3dControls();
    LoadStdProfileSettings(5);
    // The list is looked up each time the source is called, not now; without an application or
    // list the answer is an empty string.
    CBPubDoc::SetFirstRecentFileSource([] {
        CWinApp* app = AfxGetApp();
        return app && app->m_pRecentFileList ? (*app->m_pRecentFileList)[0] : std::string();
    });
    Step("template");
    auto* docTemplate = new CBPubDocTemplate(
        IDR_MAINFRAME, RUNTIME_CLASS(CBPubDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CPubView));
    docTemplate->SetContainerInfo(IDR_CONTAINER);
    AddDocTemplate(docTemplate);
    EnableShellOpen();
    RegisterShellFileTypes(FALSE);
    // A start on behalf of another program ends here with success: no fonts, toolkit, speller or
    // frame are set up, and ExitInstance has to cope with that.
    if (RunEmbedded() || RunAutomated()) return TRUE;
    Step("printer fonts");
    CBFontCache::EnumPrinterFonts();
    Step("font cache");
    CBFontCache::Create();
    Step("toolkit");
    // The services must be in place before the toolkit starts. The earlier ones are kept for
    // ExitInstance to put back.
    m_previousServices = SCSetAppServices(&m_textServices);
    if (toolkitInit() != 0) {
        AfxMessageBox("Kavrin Init Failed");
        return FALSE;
    }
    m_toolkitStarted = true;
    Step("speller");
    // The result is not tested: without a dictionary the program runs on with spellerOpen false.
    StartSpeller();
    Step("document and frame");
    CDocument* document = docTemplate->CreateNewDocument();
    CFrameWnd* frame = document ? docTemplate->CreateNewFrame(document, nullptr) : nullptr;
    if (!frame) return FALSE;
    // Set before New and placement, since PlaceFrame and PumpFrameMessages work on m_pMainWnd.
    m_pMainWnd = frame;
    AfxSetMainWnd(frame);
    // The base class's New, called by name, passes by this class's own OnFileNew, which comes
    // later, when the splash is gone.
    CWinApp::OnFileNew();
    Step("placement");
    PlaceFrame();
    Step("paint");
    PumpFrameMessages();
    Step("palettes");
    InitPalettes();
    Step("art engine");
    ArtEngineInit();  // without its buffer flattened art paths draw nothing; nothing else depends on it
    InstallPictureEditor();
    InstallGraphicsBrowser();
    InstallQuotarium();
    SetFrameDialog(RunFrameStyleDialog);
    Step("splash wait");
    // With splashStart 100 the loop ends once the clock reads 103; if start-up itself took that
    // long, it does not wait at all. A start of 0 means no splash was shown.
    while (splashStart != 0 && clock() < splashStart + 3) {
        PumpSplashMessages();  // the splash paints and stays on screen while it waits
        sleep(100);
    }
    if (splash) {
        splashWindow.Destroy();
        // Cleared so that the later Step calls stop pumping messages for a destroyed window.
        splash = nullptr;
    }
    Step("untitled path");
    if (CBPubDoc* doc = GetActivePubDoc()) doc->SetUntitledPath();
    auto* mainFrame = static_cast<CMainFrame*>(frame);
    if (empty) {
        mainFrame->InitTwain();
        Step("new");
        OnFileNew();
    } else {
        const std::string path = Trimmed(m_lpCmdLine);
        Step("open");
        if (!OpenDocumentFile(path.c_str())) {
            // Tells the two failures apart: a file that can be read but not opened has the wrong
            // type, anything else is reported as not found.
            const bool readable = ::access(MapPath(path).c_str(), R_OK) == 0;
            AfxMessageBox(readable ? IDS_INVALID_TYPE : IDS_FILE_NOT_FOUND, MB_ICONEXCLAMATION);
            mainFrame->InitTwain();
            Step("new");
            OnFileNew();
        } else {
            mainFrame->InitTwain();
        }
    }
    // The frame may have been closed during New, which leaves mainFrame pointing at nothing
    // usable; the steps below must not run then.
    if (!m_pMainWnd) return FALSE;
    Step("bars");
    ::DragAcceptFiles(mainFrame->m_hWnd, TRUE);
    mainFrame->CreateRulers();
    mainFrame->ShowRulers();
    mainFrame->ShowToolsPalette();
    mainFrame->SetFocus();
    return TRUE;
}

void CBPubApp::PlaceFrame()
{
    CWnd* frame = m_pMainWnd;
    if (GetProfileInt("Preferences", "max", 0) != 0) {
        frame->ShowWindow(SW_SHOWMAXIMIZED);
        return;
    }
    // The "cx" and "cy" entries hold the right and bottom edges, not a size. With nothing saved
    // all four are 0 and the rectangle counts as empty.
    RECT saved{int(GetProfileInt("Preferences", "x", 0)),
               int(GetProfileInt("Preferences", "y", 0)),
               int(GetProfileInt("Preferences", "cx", 0)),
               int(GetProfileInt("Preferences", "cy", 0))};
    const RECT desktop = DesktopRect();
    RECT inside{};
    // Equal to its own intersection with the desktop means wholly inside it. On 1024 by 768, a
    // rectangle ending at 900, 700 passes; one ending at 1100, 700 is cut to 1024 and fails.
    if (!::IsRectEmpty(&saved) && ::IntersectRect(&inside, &saved, &desktop) && ::EqualRect(&inside, &saved)) {
        frame->MoveWindow(saved.left, saved.top, saved.right - saved.left, saved.bottom - saved.top);
        return;
    }
    // A desktop of 1000 by 800 gives a frame of 900 by 720, placed at 50, 40.
    const int width = int(desktop.right * 0.9);
    const int height = int(desktop.bottom * 0.9);
    frame->MoveWindow(desktop.left + (desktop.right - desktop.left - width) / 2,
                      desktop.top + (desktop.bottom - desktop.top - height) / 2,
                      width,
                      height);
}

BOOL CBPubApp::RunProjectPicker()
{
    return RunProjectPickerLoop(ProgramPickerRoads(*this));
}

void CBPubApp::PumpSplashMessages()
{
    // The frame comes up after the splash; the splash stays above it.
    if (splash) ::BringWindowToTop(splash);
    MSG msg{};
    // Takes the splash's messages only; those for other windows stay queued in their order.
    while (splash && ::PeekMessage(&msg, splash, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

void CBPubApp::PumpFrameMessages()
{
    MSG msg{};
    while (m_pMainWnd && ::PeekMessage(&msg, m_pMainWnd->m_hWnd, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

BOOL CBPubApp::OnIdle(LONG count)
{
    const BOOL more = CWinApp::OnIdle(count);
    // The bars are refreshed on the first idle call after messages, not on the repeated ones; the
    // memory check runs on every call.
    if (count == 0)
        if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd)) {
            frame->toolsBar.UpdateButtons();
            frame->formatBar.UpdateControls();
            frame->hRuler.UpdateIdle();
            frame->vRuler.UpdateIdle();
        }
    CheckLowMemory();
    return more;
}

void CBPubApp::CheckLowMemory()
{
    // The whole machine's figures: capped at 32 bits, a machine of more than
    // 4 GB would show a ratio far above the real one and never warn.
    MEMORYSTATUSEX status{};
    ::GlobalMemoryStatusEx(&status);
    const double total = double(status.ullTotalPhys) + double(status.ullTotalPageFile);
    // The total is tested before the division below, which a machine reporting 0 would break.
    if (total <= 0 || !m_lowMemoryArmed) return;
    const double free = double(status.ullAvailPhys) + double(status.ullAvailPageFile);
    if (free / total < 0.05) {
        // Disarmed before the box opens, so an idle check made while it is showing cannot open a
        // second one. With 10 GB in total, the warning comes below 0.5 GB free.
        m_lowMemoryArmed = false;
        AfxMessageBox("LOW MEMORY! SAVE WORK!");
    }
}

BOOL CBPubApp::StartSpeller()
{
    char folder[1024] = {};
    if (!ReadDictionaryFolder(folder, sizeof folder)) return FALSE;
    speller.SetMainDictionary(folder);
    if (!speller.SetLanguage(16)) return FALSE;
    speller.SetOption(128);
    if (!speller.Open()) return FALSE;
    // From here the speller is open, so a failure must close it and free its buffers; the earlier
    // returns have nothing to undo.
    if (!speller.OpenUserDictionary()) {
        speller.Close();
        speller.FreeBuffers();
        return FALSE;
    }
    speller.SetUserDictionary(folder, "userdict");
    speller.SetReady(true);
    spellerOpen = true;
    // Handed out last, so the rest of the program sees only a speller that is ready.
    SetApplicationSpeller(&speller);
    return TRUE;
}

int CBPubApp::ExitInstance()
{
    SetFrameDialog(nullptr);  // the Frame dialog installed at start-up
    CBFontCache::ClearPrinterFonts();
    ArtEngineShutdown();
    if (m_toolkitStarted) {
        SCToolkitFini();
        m_toolkitStarted = false;
    }
    // Put back after the toolkit has stopped, because m_textServices is a member and goes away
    // with this object.
    SCSetAppServices(m_previousServices);
    // A start that ended before the font cache step has no cache to destroy.
    if (CBFontCache::Exists()) CBFontCache::Destroy();
    if (spellerOpen) {
        // Withdrawn first, so that nobody can reach the speller while it is being closed.
        SetApplicationSpeller(nullptr);
        speller.CloseUserDictionary();
        speller.Close();
        speller.FreeBuffers();
        spellerOpen = false;
        // Runs after the speller has closed, and only when it had been open.
        DeleteEmptyFiles(GetAppDirectory().str().c_str(), "0?????.");
    }
    return CWinApp::ExitInstance();
}

void DeleteEmptyFiles(const char* folder, const char* pattern)
{
    CStringArray names;
    const std::string base = folder ? folder : "";
    if (!FindFiles((base + (pattern ? pattern : "")).c_str(), names)) return;
    for (int i = 0; i < names.GetSize(); ++i) {
        // The two are joined as they stand, which is why the folder must end with a separator.
        const std::string path = MapPath(base + names[i].str());
        struct stat st {};
        // lstat does not follow a symbolic link, so a link fails the regular-file test and is
        // kept, even when its target is empty.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) ::unlink(path.c_str());
    }
}
