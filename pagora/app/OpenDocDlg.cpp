#include "pagora/app/OpenDocDlg.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/CurrentDocument.h"
#include "pagora/layout/ProgramFolder.h"
#include "platform/base/Paths.h"
#include "platform/mfc/WinApp.h"
#include "platform/win/Windows.h"

namespace {
CString& Folder()
{
    static CString folder;
    return folder;
}

std::string LoadText(UINT id)
{
    char text[1024] = {};
    const int n = ::LoadString(GetModuleHandle(nullptr), id, text, sizeof text);
    return n > 0 ? std::string(text, std::size_t(n)) : std::string();
}

// The filter string with '|' turned into the dialog's zero separators.
std::string Filter()
{
    std::string filter = LoadText(IDS_OPEN_FILTER);
    for (char& c : filter)
        if (c == '|')
            c = '\0';
    return filter;
}
}  // namespace

const CString& CBOpenDocDlg::InitialFolder() { return Folder(); }

CBOpenDocDlg::CBOpenDocDlg(CBPubDoc* doc) : document(doc)
{
    const std::string current = GetCurrentDocumentPath();
    std::string folder = ExtractFilePath(current);
    CStringArray names;
    if (folder.empty() || !FindFiles((folder + "*.*").c_str(), names))
        folder = MapPath((GetAppDirectory() + "User Documents").str());
    Folder() = folder.c_str();
}

int CBOpenDocDlg::DoModal()
{
    char buffer[4096] = {};
    const std::string filter = Filter();
    const std::string folder = Folder().str();
    OPENFILENAME ofn;
    CWinApp* app = AfxGetApp();
    ofn.hwndOwner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = sizeof buffer;
    ofn.lpstrInitialDir = folder.c_str();
    ofn.Flags = OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!GetOpenFileName(&ofn))
        return IDCANCEL;
    m_path = buffer;
    return IDOK;
}
