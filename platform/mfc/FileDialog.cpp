// CFileDialog: the standard part built as a dialog of our own, the
// program's template beside it, and the hooks.

#include "platform/mfc/FileDialog.h"

#include "platform/base/Paths.h"
#include "platform/win/Windows.h"

#include <algorithm>
#include <filesystem>
#include <fnmatch.h>

namespace fs = std::filesystem;

// Builds a file chooser from a dialog template made in code, runs it, and turns what the user
// picks or types into a path. DoModal splits the filter into two parallel lists, merges the
// program's template in and starts the base class's modal loop; OnInitDialog then fills the
// controls. Changes of folder go through SetFolder, which refills the list by way of FillList and
// Patterns. OnOK decides whether the typed text is a folder, a pattern or a file, and only a file
// that the OnFileNameOK hook lets pass ends the dialog with IDOK. The entries of the type box must
// stay in step with m_filterPatterns, since the box's index selects the pattern.
BEGIN_MESSAGE_MAP(CFileDialog, CDialog)
ON_CONTROL(LBN_SELCHANGE, IDC_FILE_LIST, OnListChange)
ON_CONTROL(LBN_DBLCLK, IDC_FILE_LIST, OnListDoubleClick)
ON_CONTROL(CBN_SELCHANGE, IDC_FILE_TYPES, OnTypeChange)
ON_BN_CLICKED(IDC_FOLDER_UP, OnFolderUp)
END_MESSAGE_MAP()

namespace {

// The program's controls are shifted right by this width, and the merged dialog is at least this
// high.
constexpr int kStandardWidth = 262, kStandardHeight = 172;

// Empty parts are kept: "a|b||" gives "a", "b", "" and "". DoModal needs this, as it ends the
// filter at the first empty name.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string ItemText(HWND dialog, int id, int index)
{
    char text[1024] = {};
    SendDlgItemMessage(dialog, id, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// "[..]" passes this test too, so a caller who treats the parent folder differently must check for
// it first.
bool IsFolderItem(const std::string& item)
{
    return item.size() > 2 && item.front() == '[' && item.back() == ']';
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         CWnd* parent)
    : CDialog("file-dialog", parent),
      m_bOpenFileDialog(openFileDialog)
{
    m_ofn.Flags = flags | OFN_EXPLORER;
    if (defaultExtension) m_defaultExtension = defaultExtension;
    if (fileName) m_path = fileName;
    m_filter = filter ? filter : "All Files (*.*)|*.*||";
}

CString CFileDialog::GetFileName() const
{
    return CString(fs::path(m_path).filename().string().c_str());
}

std::vector<std::string> CFileDialog::Patterns() const
{
    const int index = m_hWnd ? int(SendDlgItemMessage(m_hWnd, IDC_FILE_TYPES, CB_GETCURSEL, 0, 0)) : 0;
    // Without a window or a selected type, the list shows all files.
    if (index < 0 || index >= int(m_filterPatterns.size())) return {"*"};
    std::vector<std::string> patterns = Split(m_filterPatterns[std::size_t(index)], ';');
    // To fnmatch "*.*" demands a dot and would hide a file such as "Makefile", so it is turned
    // into "*".
    for (std::string& p : patterns)
        if (p == "*.*") p = "*";
    return patterns;
}

INT_PTR CFileDialog::DoModal()
{
    // Emptied on each run, or a second showing would list the types twice and keep patterns typed
    // in the first.
    m_filterNames.clear();
    m_filterPatterns.clear();
    const std::vector<std::string> parts = Split(m_filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) break;
        m_filterNames.push_back(parts[i]);
        m_filterPatterns.push_back(parts[i + 1]);
    }
    // The dialog: the standard part, and the program's template to its right.
    DialogTemplate dialog;
    dialog.caption = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_bOpenFileDialog ? "Open" : "Save As");
    dialog.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;
    dialog.cx = kStandardWidth;
    dialog.cy = kStandardHeight;
    dialog.controls = {
        LText("Look &in:", -1, 6, 8, 40, 8),
        LText("", IDC_FOLDER, 48, 8, 168, 8, SS_NOPREFIX),
        PushButton("&Up", IDC_FOLDER_UP, 222, 5, 34, 14),
        ListBox(IDC_FILE_LIST, 6, 22, 250, 100, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        LText("File &name:", -1, 6, 130, 52, 8),
        EditText(IDC_FILE_NAME, 60, 128, 136, 12),
        LText("Files of &type:", -1, 6, 150, 52, 8),
        ComboBox(IDC_FILE_TYPES, 60, 148, 136, 80, CBS_DROPDOWNLIST | WS_TABSTOP),
        DefPushButton(m_bOpenFileDialog ? "&Open" : "&Save", IDOK, 204, 127, 52, 14),
        PushButton("Cancel", IDCANCEL, 204, 147, 52, 14),
    };
    m_templateName = "file-dialog";
    std::optional<DialogTemplate> program;
    if ((m_ofn.Flags & OFN_ENABLETEMPLATE) && m_ofn.lpTemplateName) {
        const ResourceKey key(m_ofn.lpTemplateName);
        if ((program = RegisteredDialog(key))) {
            for (DialogControl control : program->controls) {
                control.x += kStandardWidth;
                dialog.controls.push_back(std::move(control));
            }
            dialog.cx = kStandardWidth + program->cx;
            dialog.cy = std::max(kStandardHeight, program->cy);
            // A template given by number gets a name made of "#" and that number, so 130 becomes
            // "#130".
            m_templateName = IS_INTRESOURCE(m_ofn.lpTemplateName)
                                 ? "#" + std::to_string(reinterpret_cast<std::uintptr_t>(m_ofn.lpTemplateName))
                                 : std::string(m_ofn.lpTemplateName);
        }
    }
    RegisterDialog(m_templateName, dialog);
    std::string initial = m_ofn.lpstrInitialDir ? MapPath(m_ofn.lpstrInitialDir) : std::string();
    std::error_code error;
    // A missing or unusable initial folder falls back to the current directory; the error_code
    // overloads keep the file system from throwing here.
    if (initial.empty() || !fs::is_directory(initial, error)) initial = fs::current_path(error).string();
    // Trailing slashes are cut next, because parent_path would otherwise drop just the slash and
    // Up would stay in the same folder. The root "/" is kept.
    m_folder = initial;
    while (m_folder.size() > 1 && m_folder.back() == '/') m_folder.pop_back();
    // The member declared in this class hides the base's member of the same name, so the base has
    // to be given the merged name separately.
    CDialog::m_templateName = m_templateName;
    const INT_PTR result = CDialog::DoModal();
    // The merged dialog stood under the program's template name while it
    // showed; the program's own template goes back, or the next showing
    // would merge the standard part into it a second time.
    if (program) RegisterDialog(m_templateName, *program);
    return result;
}

BOOL CFileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const std::string& name : m_filterNames)
        SendDlgItemMessage(m_hWnd, IDC_FILE_TYPES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // nFilterIndex counts from 1, so 2 selects entry 1, and 0 falls back to the first entry.
    const int index = m_ofn.nFilterIndex > 0 ? int(m_ofn.nFilterIndex) - 1 : 0;
    SendDlgItemMessage(m_hWnd, IDC_FILE_TYPES, CB_SETCURSEL, WPARAM(index), 0);
    if (!m_path.empty()) SetDlgItemText(m_hWnd, IDC_FILE_NAME, fs::path(m_path).filename().string().c_str());
    // Must follow the selection of the type, which Patterns reads while the list is filled. It
    // also calls OnFolderChange, so that hook runs once before OnInitDone.
    SetFolder(m_folder);
    OnInitDone();
    // The name starts selected, so that what the user types replaces it.
    ::SetFocus(GetDlgItem(IDC_FILE_NAME)->m_hWnd);
    SendDlgItemMessage(m_hWnd, IDC_FILE_NAME, EM_SETSEL, 0, -1);
    // FALSE tells the dialog manager that the focus has already been set.
    return FALSE;
}

void CFileDialog::SetFolder(const std::string& folder)
{
    m_folder = folder.empty() ? "/" : folder;
    SetDlgItemText(m_hWnd, IDC_FOLDER, m_folder.c_str());
    // Filled before the hook runs, so that OnFolderChange finds the new folder's list.
    FillList();
    OnFolderChange();
}

void CFileDialog::FillList()
{
    HWND list = ::GetDlgItem(m_hWnd, IDC_FILE_LIST);
    ::SendMessage(list, LB_RESETCONTENT, 0, 0);
    std::vector<std::string> folders, files;
    std::error_code error;
    const std::vector<std::string> patterns = Patterns();
    // A folder that cannot be opened yields no entries, which leaves the list with at most "[..]".
    for (const auto& entry : fs::directory_iterator(m_folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        // Kept apart from the iterator's error; an entry whose kind cannot be read is treated as a
        // file.
        std::error_code kind;
        if (entry.is_directory(kind)) {
            folders.push_back(name);
            continue;
        }
        for (const std::string& p : patterns)
            if (fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0) {
                files.push_back(name);
                // Stops at the first match, so a file that fits two patterns is listed once.
                break;
            }
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    if (m_folder != "/") ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[..]"));
    for (const std::string& f : folders)
        ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("[" + f + "]").c_str()));
    for (const std::string& f : files) ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
}

void CFileDialog::OnListChange()
{
    const int index = int(SendDlgItemMessage(m_hWnd, IDC_FILE_LIST, LB_GETCURSEL, 0, 0));
    if (index < 0) return;
    const std::string item = ItemText(m_hWnd, IDC_FILE_LIST, index);
    if (IsFolderItem(item)) return;
    SetDlgItemText(m_hWnd, IDC_FILE_NAME, item.c_str());
    // Set before the hook, which reads the selected file through GetPathName.
    m_path = (fs::path(m_folder) / item).string();
    OnFileNameChange();
}

void CFileDialog::OnListDoubleClick()
{
    const int index = int(SendDlgItemMessage(m_hWnd, IDC_FILE_LIST, LB_GETCURSEL, 0, 0));
    if (index < 0) return;
    const std::string item = ItemText(m_hWnd, IDC_FILE_LIST, index);
    if (item == "[..]") {
        OnFolderUp();
    } else if (IsFolderItem(item)) {
        // Strips the brackets: "[docs]" has 6 characters, and the 4 from index 1 are "docs".
        SetFolder((fs::path(m_folder) / item.substr(1, item.size() - 2)).string());
    } else {
        // OnOK takes the name from the name field, which OnListChange fills, and not from the item
        // read here.
        OnOK();
    }
}

void CFileDialog::OnTypeChange()
{
    // The folder stays the same, so OnFolderChange is not called.
    FillList();
}

void CFileDialog::OnFolderUp()
{
    const fs::path parent = fs::path(m_folder).parent_path();
    SetFolder(parent.empty() ? std::string("/") : parent.string());
}

void CFileDialog::OnOK()
{
    char text[4096] = {};
    GetDlgItemText(m_hWnd, IDC_FILE_NAME, text, sizeof text);
    std::string name = text;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) return;
    // A whole path (local, or as the programs write it) or a name in the folder.
    const bool whole = name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':');
    const fs::path typed = whole ? fs::path(MapPath(name)) : fs::path(m_folder) / name;
    std::error_code error;
    if (fs::is_directory(typed, error)) {
        SetDlgItemText(m_hWnd, IDC_FILE_NAME, "");
        SetFolder(typed.lexically_normal().string());
        return;
    }
    // A pattern typed in (a file of that very name, which Linux allows, is
    // taken as the file: the list shows it and a double click chooses it).
    if (name.find_first_of("*?") != std::string::npos && !fs::is_regular_file(typed, error)) {
        // The list shows what the pattern matches.
        m_filterPatterns.insert(m_filterPatterns.begin(), name);
        // The pattern goes to the front of both lists and of the type box, so the indexes still
        // agree and entry 0, selected below, is the new pattern.
        m_filterNames.insert(m_filterNames.begin(), name);
        SendDlgItemMessage(m_hWnd, IDC_FILE_TYPES, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        SendDlgItemMessage(m_hWnd, IDC_FILE_TYPES, CB_SETCURSEL, 0, 0);
        FillList();
        return;
    }
    std::string path = typed.string();
    // When saving, "notes" with the default extension "nbk" becomes "notes.nbk", while "notes.txt"
    // stays as typed.
    if (!m_bOpenFileDialog && !m_defaultExtension.empty() && typed.extension().empty())
        path += "." + m_defaultExtension;
    // Stored before the hook so that OnFileNameOK can judge it through GetPathName; it stays set
    // when the hook keeps the dialog open.
    m_path = path;
    if (OnFileNameOK()) return;
    EndDialog(IDOK);
}
