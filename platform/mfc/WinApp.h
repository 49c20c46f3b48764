#pragma once
// CWinApp: the program object. It runs start-up (InitInstance), the message
// loop with idle calls, and shut-down (ExitInstance); it keeps the profile,
// the recent-file list, the document templates and the printer defaults, and
// takes the commands no window handles (New, Open, Print Setup, Exit).
//
// Contract:
// - One application object at a time (AfxGetApp). AfxWinMain runs
//   InitInstance, then Run when it succeeded, then ExitInstance, whose result
//   is the program's.
// - Run: GetMessage, the windows' PreTranslateMessage from the message's
//   window up to the main window (the frame's accelerators), Translate and
//   Dispatch; whenever the queue is empty OnIdle(count) is called with count
//   rising from 0 until it answers FALSE; the next message starts again at 0.
// - The profile: with a registry key (SetRegistryKey) the values live in the
//   per-user registry under "Software\<key>\<application name>\<section>";
//   without one in the private profile file "<application name>.INI".
//   Numbers are REG_DWORD, texts REG_SZ.
// - LoadStdProfileSettings(n) reads the recent-file list of n entries from
//   section "Recent File List", keys "File1" ... ; every document opened or
//   saved goes to its top (AddToRecentFileList); each change is written at once.
// - OnFileNew and OnFileOpen go to the first template; OpenDocumentFile asks
//   the template. OnAppExit closes the main window.
// - The printer defaults: the one device mode of platform/mfc/Printing.h,
//   which Print Setup changes and every print dialog starts from.

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/MfcString.h"
#include "platform/mfc/Wnd.h"

#include <memory>
#include <string>
#include <vector>

class CDocTemplate;
class CDocument;

class CRecentFileList {
public:
    CRecentFileList(std::string section, std::string entryFormat, int size);
    void ReadList();
    void WriteList();
    void Add(const std::string& path);
    void Remove(int index);
    int GetSize() const { return int(m_names.size()); }
    // The entry at `index`, empty when there is none.
    std::string operator[](int index) const;

private:
    std::string EntryName(int index) const;  // "File1" for index 0
    std::string m_section;
    std::string m_entryFormat;  // "File%d"
    std::vector<std::string> m_names;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // No name: the name is string AFX_IDS_APP_TITLE.
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL OnIdle(LONG count);
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Help through WinHelp on the help file (m_pszHelpFilePath).
    virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);

    // The application's name (string AFX_IDS_APP_TITLE when none was given).
    const CString& GetAppName();

    // ---- the profile ----
    void SetRegistryKey(LPCSTR key);
    UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value);
    CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue = nullptr);
    BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);
    void LoadStdProfileSettings(UINT recentFiles = 4);
    virtual void AddToRecentFileList(LPCSTR path);
    // "Software\<key>\<application name>" in the per-user registry, or empty.
    std::string ProfileKeyPath() const;

    // ---- documents ----
    void AddDocTemplate(CDocTemplate* docTemplate);  // the application owns it
    CDocTemplate* GetFirstDocTemplate() const;
    virtual CDocument* OpenDocumentFile(LPCSTR path);
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    // The recent files in the menu in place of the entry ID_FILE_MRU_FILE1
    // ("&1 name", ...); with none the entry stays, greyed.
    void OnUpdateRecentFileMenu(CCmdUI* ui);
    // Opens the recent file of the command; one that no longer opens leaves the list.
    void OnOpenRecentFile(UINT id);
    // The file-open dialog of OnFileOpen: FALSE when cancelled.
    virtual BOOL DoPromptFileName(CString& name, UINT titleId, DWORD flags, BOOL openFile);

    // ---- printer ----
    // The program's one default printer setting (AfxGetPrinterDeviceMode):
    // Print Setup changes it, every print dialog starts from it.
    DEVMODE& GetPrinterDeviceDefaults();

    // ---- what the class library's programs call and this platform needs nothing for ----
    void Enable3dControls() {}
    void EnableShellOpen() {}
    void RegisterShellFileTypes(BOOL = FALSE) {}
    BOOL RunEmbedded() const { return FALSE; }
    BOOL RunAutomated() const { return FALSE; }

    CString m_pszAppName;
    CString m_pszRegistryKey;
    CString m_pszProfileName;
    CString m_pszHelpFilePath;
    CString m_pszExeName;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;

protected:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    DECLARE_MESSAGE_MAP()
    std::string m_commandLine;

    friend int AfxWinMain(HINSTANCE, HINSTANCE, LPSTR, int);
};

constexpr UINT AFX_IDS_APP_TITLE = 0xE000;
constexpr UINT ID_FILE_PRINT_SETUP = 0xE106, ID_FILE_MRU_FILE1 = 0xE110, ID_FILE_MRU_LAST = 0xE11F;

CWinApp* AfxGetApp();
// The class library's WinMain: the application object's InitInstance, Run, ExitInstance.
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
// OLE needs nothing here: TRUE.
BOOL AfxOleInit();
