// CDocument: the data a program shows in its views, read from and written to one file.
#include "platform/mfc/Document.h"

#include "platform/mfc/FrameWnd.h"

#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/View.h"
#include "platform/win/CommonDialogs.h"
#include "platform/win/Resources.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

// Keeps a document's path, title, modified flag and list of views, and moves its content to and
// from disk through Serialize. OnOpenDocument and OnSaveDocument do the file work; SaveModified,
// DoFileSave and DoSave lead to the latter, asking the user where needed. The recent-file handler
// and the dialog filter are function-local statics, shared by all documents. Document and views
// point at each other, and AddView, RemoveView and the destructor keep both sides in step.
std::function<void(const std::string&)>& RecentFileHandler()
{
    static std::function<void(const std::string&)> handler;
    return handler;
}

struct DocumentFilter {
    std::string filter = "All Files (*.*)|*.*||";
    std::string extension;
};
DocumentFilter& Filter()
{
    static DocumentFilter filter;
    return filter;
}

// A registered string, else the class library's own text.
std::string PromptText(UINT id, const char* fallback)
{
    char buffer[512];
    return ::LoadString(nullptr, id, buffer, sizeof buffer) > 0 ? std::string(buffer) : std::string(fallback);
}

std::string FileNameOf(const std::string& path)
{
    // Either kind of slash ends the folder part: "docs/a.txt" gives "a.txt".
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views can outlive the document, so their pointers to it are cleared.
    for (CView* view : m_viewList) view->m_pDocument = nullptr;
}

void CDocument::SetTitle(LPCSTR title)
{
    m_strTitle = title ? title : "";
    for (CView* view : m_viewList) {
        if (!view->m_hWnd) continue;
        // Only a CFrameWnd that is the view's direct parent is told of the new title.
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(view->m_hWnd))))
            frame->OnUpdateFrameTitle(TRUE);
    }
}

// The title follows the path, so a caller that wants another title calls SetTitle afterwards. An
// empty path blanks the title and is not passed to the recent-file handler.
void CDocument::SetPathName(LPCSTR path, BOOL addToMRU)
{
    m_strPathName = path ? path : "";
    SetTitle(FileNameOf(m_strPathName.str()).c_str());
    if (addToMRU && RecentFileHandler() && !m_strPathName.IsEmpty()) RecentFileHandler()(m_strPathName.str());
}

void CDocument::AddView(CView* view)
{
    // A view listed twice would be updated twice.
    if (std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end()) return;
    m_viewList.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), view), m_viewList.end());
    view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    const std::vector<CView*> views = m_viewList;  // a view may leave while updating
    // With a null sender every view is updated.
    for (CView* view : views)
        if (view != sender) view->OnUpdate(sender, hint, hintObject);
}

// Leaves the title alone; OpenDocumentFile sets it afterwards.
BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// A CException from opening, Serialize or Close is reported to the user here and becomes FALSE;
// other exception types pass to the caller. The document's path is not set here.
BOOL CDocument::OnOpenDocument(LPCSTR path)
{
    try {
        CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        DeleteContents();
        SetModifiedFlag(TRUE);  // dirty while loading
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
    } catch (const CException& error) {
        ReportSaveLoadException(path, &error, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        DeleteContents();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR path)
{
    try {
        // Serializes into memory first, so an exception from Serialize comes before the file on
        // disk is opened.
        CMemFile memory;
        {
            CArchive ar(&memory, CArchive::store);
            ar.m_pDocument = this;
            Serialize(ar);
            // Closing writes out what the archive still buffers, so it has to come before the
            // length is taken.
            ar.Close();
        }
        const DWORD length = memory.GetLength();
        std::string bytes(length, '\0');
        // Writing left the position at the end, where a read would get nothing.
        memory.SeekToBegin();
        memory.Read(bytes.data(), length);
        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        file.Write(bytes.data(), length);
        file.Close();
    } catch (const CException& error) {
        ReportSaveLoadException(path, &error, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCSTR, const CException* error, BOOL saving, UINT defaultPromptId)
{
    // A nonzero id wins; saving decides only when the id is 0.
    const UINT id =
        defaultPromptId ? defaultPromptId : (saving ? AFX_IDP_FAILED_TO_SAVE_DOC : AFX_IDP_FAILED_TO_OPEN_DOC);
    const char* fallback = id == AFX_IDP_FAILED_TO_SAVE_DOC ? "Failed to save document." : "Failed to open document.";
    std::string text = PromptText(id, fallback);
    // As the class library's report, a file error says what went wrong (a
    // full disk, a folder that cannot be written).
    if (auto* file = dynamic_cast<const CFileException*>(error); file && *CFileException::CauseText(file->m_cause))
        text += std::string("\n") + CFileException::CauseText(file->m_cause);
    AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION);
}

// TRUE means the caller may go on: nothing was modified, the user chose No, or the save succeeded.
// Cancel, a dismissed file dialog and a failed save give FALSE.
BOOL CDocument::SaveModified()
{
    if (!IsModified()) return TRUE;
    std::string name = m_strTitle.IsEmpty() ? std::string("Untitled") : m_strTitle.str();
    std::string prompt = PromptText(AFX_IDP_ASK_TO_SAVE, "Save changes to %1?");
    if (const std::size_t at = prompt.find("%1"); at != std::string::npos) prompt.replace(at, 2, name);
    switch (AfxMessageBox(prompt.c_str(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDCANCEL: return FALSE;
        case IDYES: return DoFileSave();
        default: return TRUE;
    }
}

BOOL CDocument::DoPromptFileName(CString& name, BOOL saving)
{
    char file[4096] = {};
    // Copies at most 4095 characters, so the zeroed buffer keeps its terminator.
    name.str().copy(file, sizeof file - 1);
    std::string filter = Filter().filter;
    // The dialog wants NUL-separated strings closed by an empty one: "All Files (*.*)|*.*||"
    // becomes name, pattern and the empty end.
    std::replace(filter.begin(), filter.end(), '|', '\0');
    OPENFILENAME ofn;
    ofn.hwndOwner = AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrDefExt = Filter().extension.empty() ? nullptr : Filter().extension.c_str();
    ofn.lpstrTitle = nullptr;  // the dialog's own "Save As" or "Open", in the desktop's language
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (saving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    // The dialog adds the default extension and asks before a file with the
    // name so made is replaced.
    if (!(saving ? ::GetSaveFileName(&ofn) : ::GetOpenFileName(&ofn))) return FALSE;
    name = file;
    return TRUE;
}

// An empty or null path asks the user, proposing the current path or, with replace set, the title
// when there is none. Without replace the document keeps its path and title, as for a saved copy.
BOOL CDocument::DoSave(LPCSTR path, BOOL replace)
{
    CString name = path ? path : "";
    if (name.IsEmpty()) {
        name = m_strPathName;
        if (replace && name.IsEmpty()) name = m_strTitle;
        if (!DoPromptFileName(name, TRUE)) return FALSE;
    }
    // The save writes a new file and renames it over the old one, so a
    // failure leaves nothing to clean up.
    if (!OnSaveDocument(name)) return FALSE;
    if (replace) SetPathName(name);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // A new document, a vanished file and a read-only one all go to the dialog; for the last two
    // it proposes the old path.
    if (m_strPathName.IsEmpty() || !AfxFileExists(m_strPathName) || AfxIsReadOnlyFile(m_strPathName))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

void CDocument::SetRecentFileHandler(std::function<void(const std::string&)> handler)
{
    RecentFileHandler() = std::move(handler);
}

void CDocument::SetDocumentFilter(std::string filter, std::string extension)
{
    Filter() = {std::move(filter), std::move(extension)};
}

BOOL AfxFileExists(LPCSTR path)
{
    struct stat st;
    // Whatever stat can reach counts, folders included.
    return path && *path && ::stat(path, &st) == 0;
}

BOOL AfxIsReadOnlyFile(LPCSTR path)
{
    struct stat st;
    if (!path || !*path || ::stat(path, &st) != 0) return FALSE;
    // Goes by the permission bits alone: mode 0444 is read-only, 0644 is not.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}
