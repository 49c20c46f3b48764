// CWinApp: the program object's loop, profile, recent files, templates and
// its standard commands.

#include "platform/mfc/WinApp.h"

#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Printing.h"
#include "platform/win/Windows.h"

#include <algorithm>
#include <cstdio>

// Keeps the one application object and carries the program from start-up through the message loop
// to its exit code. AfxWinMain finds the object that registered itself on construction, fills in
// the start-up values and calls InitInstance, which decides whether Run is entered. The profile
// methods choose between registry and INI file by whether a registry key is set, so SetRegistryKey
// must come before the first profile access, LoadStdProfileSettings included. The recent-file list
// stores itself through those methods, and the file commands go through OpenDocumentFile to the
// first template.
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {
CWinApp*& CurrentApp()
{
    // A static inside the function is initialized on first use, so a global application object can
    // register itself whatever the order in which globals are constructed.
    static CWinApp* app = nullptr;
    return app;
}


// The name, resolved when first needed (the string table is registered by then).
const CString& AppName(CString& name)
{
    if (name.IsEmpty()) name = AfxLoadString(AFX_IDS_APP_TITLE).c_str();
    return name;
}
}  // namespace

CWinApp* AfxGetApp()
{
    return CurrentApp();
}
BOOL AfxOleInit()
{
    return TRUE;
}

// ---- recent files ----

CRecentFileList::CRecentFileList(std::string section, std::string entryFormat, int size)
    : m_section(std::move(section)),
      m_entryFormat(std::move(entryFormat)),
      m_names(std::size_t(size))
{}

std::string CRecentFileList::operator[](int index) const
{
    return index >= 0 && index < GetSize() ? m_names[std::size_t(index)] : std::string();
}

std::string CRecentFileList::EntryName(int index) const
{
    char entry[32];
    // Names count from 1: with "File%d", index 3 gives "File4". A name longer than 31 characters
    // is cut.
    std::snprintf(entry, sizeof entry, m_entryFormat.c_str(), index + 1);
    return entry;
}

void CRecentFileList::ReadList()
{
    CWinApp* app = AfxGetApp();
    if (!app) return;
    // An entry missing from the profile reads as an empty string, so the list keeps its fixed size
    // and empty slots stand for no file.
    for (int i = 0; i < GetSize(); ++i)
        m_names[std::size_t(i)] = app->GetProfileString(m_section.c_str(), EntryName(i).c_str(), "").str();
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (!app) return;
    // Empty slots are written as well, so a removed file's old entry in the profile is
    // overwritten.
    for (int i = 0; i < GetSize(); ++i)
        app->WriteProfileString(m_section.c_str(), EntryName(i).c_str(), m_names[std::size_t(i)].c_str());
}

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty() || m_names.empty()) return;
    auto same = std::find(m_names.begin(), m_names.end(), path);
    // A new path takes the last slot, which drops the oldest entry. With A, B, C, adding D gives
    // D, A, B; adding C, which is already there, gives C, A, B. Paths are compared exactly, letter
    // case included.
    if (same == m_names.end()) same = m_names.end() - 1;
    std::rotate(m_names.begin(), same, same + 1);
    m_names.front() = path;
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize()) return;
    m_names.erase(m_names.begin() + index);
    // An empty slot at the end keeps the size, and with it the number of profile entries,
    // unchanged.
    m_names.emplace_back();
}

// ---- the application ----

CWinApp::CWinApp(LPCSTR appName)
{
    if (appName) m_pszAppName = appName;
    CurrentApp() = this;
}

CWinApp::~CWinApp()
{
    // The handler set by LoadStdProfileSettings captures this object, so it must not outlive it.
    CDocument::SetRecentFileHandler(nullptr);
    // Only the registered object clears the pointer; another one constructed later may have taken
    // its place.
    if (CurrentApp() == this) CurrentApp() = nullptr;
}

int CWinApp::ExitInstance()
{
    if (m_pRecentFileList) m_pRecentFileList->WriteList();
    return 0;
}

BOOL CWinApp::OnIdle(LONG count)
{
    // TRUE for count 0 and FALSE for count 1, so an undisturbed quiet period makes two calls
    // before the loop waits.
    return count < 1;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    // A message without a window, such as one posted to the thread, skips the loop and is
    // dispatched normally.
    for (HWND window = msg->hwnd; window; window = ::GetParent(window)) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(window); wnd && wnd->PreTranslateMessage(msg)) return TRUE;
        // The main window has had its turn by now; the walk stops here and does not go on to its
        // parents.
        if (m_pMainWnd && window == m_pMainWnd->m_hWnd) return FALSE;
    }
    return FALSE;
}

int CWinApp::Run()
{
    for (;;) {
        MSG msg{};
        LONG idle = 0;
        // The message is only looked at, not removed, so GetMessage below still receives it. When
        // OnIdle answers FALSE the loop ends with an empty queue and GetMessage blocks.
        while (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idle++)) {}
        const BOOL got = ::GetMessage(&msg, nullptr, 0, 0);
        // 0 is WM_QUIT and -1 an error; both end the loop.
        if (got == 0 || got == -1) break;
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    // ExitInstance is called here, so AfxWinMain calls it itself only when InitInstance failed.
    return ExitInstance();
}

void CWinApp::WinHelp(DWORD_PTR data, UINT command)
{
    std::string file = m_pszHelpFilePath.str();
    // Without a help file path the application's name decides: "Editor" gives "Editor.hlp".
    if (file.empty()) file = (AppName(m_pszAppName).str() + ".hlp");
    ::WinHelp(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, file.c_str(), command, ULONG_PTR(data));
}

// ---- profile ----

const CString& CWinApp::GetAppName()
{
    return AppName(m_pszAppName);
}

void CWinApp::SetRegistryKey(LPCSTR key)
{
    m_pszRegistryKey = key ? key : "";
    m_pszProfileName = AppName(m_pszAppName);
}

std::string CWinApp::ProfileKeyPath() const
{
    if (m_pszRegistryKey.IsEmpty()) return {};
    // AppName may fill in the string it is given; this const method hands it a copy.
    CString name = m_pszAppName;
    return "Software\\" + m_pszRegistryKey.str() + "\\" + AppName(name).str();
}

namespace {
std::string IniName(CWinApp& app)
{
    std::string name = app.m_pszProfileName.IsEmpty() ? app.m_pszAppName.str() : app.m_pszProfileName.str();
    return name + ".INI";
}
}  // namespace

UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue)
{
    if (m_pszRegistryKey.IsEmpty()) return ::GetPrivateProfileInt(section, entry, defaultValue, IniName(*this).c_str());
    HKEY key = nullptr;
    const std::string path = ProfileKeyPath() + "\\" + (section ? section : "");
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return UINT(defaultValue);
    DWORD type = 0, value = 0, size = sizeof value;
    const LSTATUS status = RegQueryValueEx(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    RegCloseKey(key);
    // A value of another type counts as missing, and so does one too large for a DWORD, for which
    // the query itself fails.
    return status == ERROR_SUCCESS && type == REG_DWORD ? UINT(value) : UINT(defaultValue);
}

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue)
{
    const std::string fallback = defaultValue ? defaultValue : "";
    if (m_pszRegistryKey.IsEmpty()) {
        char text[4096] = {};
        ::GetPrivateProfileString(section, entry, fallback.c_str(), text, sizeof text, IniName(*this).c_str());
        return CString(text);
    }
    HKEY key = nullptr;
    const std::string path = ProfileKeyPath() + "\\" + (section ? section : "");
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return CString(fallback.c_str());
    DWORD type = 0, size = 0;
    std::string text;
    // The first query asks only for type and size, the second fetches the text into a buffer of
    // that size. A value that is not REG_SZ gives the default.
    if (RegQueryValueEx(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        text.resize(size);
        if (RegQueryValueEx(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size) != ERROR_SUCCESS)
            text = fallback + '\0';
    } else {
        text = fallback + '\0';
    }
    RegCloseKey(key);
    // The stored size normally counts the terminating zero, so "abc" arrives as 4 bytes and is cut
    // to 3 here. Text stored without a terminator is kept whole.
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return CString(text.c_str());
}

namespace {
HKEY OpenSection(const std::string& path)
{
    HKEY key = nullptr;
    // Opens the section's key or creates it with any missing parents; the caller must close the
    // handle it gets.
    if (RegCreateKeyEx(
            HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return nullptr;
    return key;
}
}  // namespace

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR entry, int value)
{
    if (m_pszRegistryKey.IsEmpty())
        return ::WritePrivateProfileString(section, entry, std::to_string(value).c_str(), IniName(*this).c_str());
    HKEY key = OpenSection(ProfileKeyPath() + "\\" + (section ? section : ""));
    if (!key) return FALSE;
    const DWORD number = DWORD(value);
    const LSTATUS status =
        RegSetValueEx(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value)
{
    if (m_pszRegistryKey.IsEmpty()) return ::WritePrivateProfileString(section, entry, value, IniName(*this).c_str());
    HKEY key = OpenSection(ProfileKeyPath() + "\\" + (section ? section : ""));
    if (!key) return FALSE;
    LSTATUS status = ERROR_SUCCESS;
    if (!entry)
        status = ERROR_SUCCESS;  // deleting a section: nothing to keep here
    else if (!value) {
        status = RegDeleteValue(key, entry);
        if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;  // no such value: nothing to delete
    } else {
        // A REG_SZ value is stored with its terminating zero, hence the added 1: "abc" is written
        // as 4 bytes.
        status = RegSetValueEx(
            key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(std::string(value).size() + 1));
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT recentFiles)
{
    // With 0 no list exists at all, which is why the other methods test m_pRecentFileList before
    // using it.
    if (recentFiles == 0) return;
    m_pRecentFileList = std::make_unique<CRecentFileList>("Recent File List", "File%d", int(recentFiles));
    m_pRecentFileList->ReadList();
    // The handler goes through the virtual AddToRecentFileList, so a program's override also sees
    // these paths.
    CDocument::SetRecentFileHandler([this](const std::string& path) { AddToRecentFileList(path.c_str()); });
}

void CWinApp::AddToRecentFileList(LPCSTR path)
{
    if (!m_pRecentFileList || !path) return;
    m_pRecentFileList->Add(path);
    m_pRecentFileList->WriteList();
}

// ---- documents ----

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    // The template must come from new and belong to nobody else, since the unique_ptr deletes it
    // with the application.
    if (docTemplate) m_templates.emplace_back(docTemplate);
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const
{
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR path)
{
    CDocTemplate* best = GetFirstDocTemplate();
    if (!best) return nullptr;
    CDocument* open = nullptr;
    // A document already open under this path is returned as it is, not loaded a second time.
    if (best->MatchDocType(path, open) == CDocTemplate::yesAlreadyOpen && open) return open;
    return best->OpenDocumentFile(path);
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* docTemplate = GetFirstDocTemplate()) docTemplate->OpenDocumentFile(nullptr);
}

BOOL CWinApp::DoPromptFileName(CString& name, UINT, DWORD flags, BOOL openFile)
{
    char buffer[4096] = {};
    OPENFILENAME ofn;
    ofn.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = sizeof buffer;
    ofn.Flags = flags;
    const BOOL chosen = openFile ? GetOpenFileName(&ofn) : GetSaveFileName(&ofn);
    // On cancel the caller's name stays untouched.
    if (chosen) name = buffer;
    return chosen;
}

void CWinApp::OnFileOpen()
{
    CString name;
    if (DoPromptFileName(name, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE)) OpenDocumentFile(name);
}

DEVMODE& CWinApp::GetPrinterDeviceDefaults()
{
    return AfxGetPrinterDeviceMode();
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dialog(TRUE);
    // Setup only changes the stored settings; a context the dialog created on the way is not
    // needed and is deleted here.
    if (dialog.DoModal() == IDOK && dialog.GetPrinterDC()) ::DeleteDC(dialog.GetPrinterDC());
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* ui)
{
    HMENU menu = ui->m_pMenu;
    // Without a menu only the state of a single item can be set: enabled when the newest entry is
    // filled.
    if (!menu) {
        ui->Enable(m_pRecentFileList && !(*m_pRecentFileList)[0].empty());
        return;
    }
    // Where the list stands: the first of its entries.
    int position = -1;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) {
            // Later items move up after a removal, so the index steps back to look at the same
            // position again. The first position found is where the list is rebuilt.
            if (position < 0) position = i;
            ::RemoveMenu(menu, UINT(i--), MF_BYPOSITION);
        }
    }
    if (position < 0) return;
    int shown = 0;
    for (int i = 0; m_pRecentFileList && i < m_pRecentFileList->GetSize(); ++i) {
        const std::string path = (*m_pRecentFileList)[i];
        if (path.empty()) continue;
        // An '&' of the path is shown as itself, not taken for an access key.
        std::string shownPath;
        for (char c : path) shownPath += c == '&' ? std::string("&&") : std::string(1, c);
        // The label counts the shown files while the command id keeps the list index. With slots 0
        // and 2 filled, the items read "&1" and "&2" but carry ID_FILE_MRU_FILE1 and
        // ID_FILE_MRU_FILE1 + 2, so OnOpenRecentFile finds the right slot.
        const std::string text = "&" + std::to_string(shown + 1) + " " + shownPath;
        ::InsertMenu(
            menu, UINT(position + shown), MF_BYPOSITION | MF_STRING, ID_FILE_MRU_FILE1 + UINT(i), text.c_str());
        ++shown;
    }
    // An item with the list's id has to stay in the menu, or the next update would find no place
    // to insert at.
    if (shown == 0)
        ::InsertMenu(menu, UINT(position), MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, "Recent File");
}

void CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_pRecentFileList) return;
    const int index = int(id - ID_FILE_MRU_FILE1);
    // The path is copied because opening a document can reorder the list.
    const std::string path = (*m_pRecentFileList)[index];
    if (path.empty()) return;
    if (!OpenDocumentFile(path.c_str())) {
        m_pRecentFileList->Remove(index);
        m_pRecentFileList->WriteList();
    }
}

void CWinApp::OnAppExit()
{
    // The main window handles WM_CLOSE before this returns and may decline to close.
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

// ---- the entry ----

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand)
{
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    app->m_hInstance = instance;
    app->m_commandLine = commandLine ? commandLine : "";
    // Points into the buffer of m_commandLine, so that string must not be changed while the
    // pointer is in use.
    app->m_lpCmdLine = app->m_commandLine.data();
    app->m_nCmdShow = showCommand;
    AfxSetAppName(AppName(app->m_pszAppName).str().c_str());
    if (!app->InitInstance()) {
        // A failed start can leave a main window behind; it is destroyed before ExitInstance runs.
        if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}
