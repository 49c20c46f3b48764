// CBPubDoc: the open layout document.
#include "pagora/app/PubDoc.h"

#include "pagora/app/CurrentDocument.h"
#include "pagora/app/DocPreview.h"
#include "pagora/app/DocumentDialogs.h"
#include "pagora/app/DocumentStrings.h"
#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/ProgramFolder.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/InsertObjectAction.h"
#include "pagora/text/Page.h"
#include "pagora/text/StyleSet.h"
#include "platform/base/Paths.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/OleStreamFile.h"
#include "platform/mfc/View.h"
#include "platform/win/Resources.h"

#include <algorithm>

namespace {

constexpr std::size_t kLongestPath = 255;
constexpr const char* kUntitled = "Untitled";

// The static is built at the first call, so the source can be set at any point of start-up. It
// stays empty until SetFirstRecentFileSource fills it, which SetUntitledPath tests before calling
// it.
std::function<std::string()>& FirstRecentFileSource()
{
    static std::function<std::string()> source;
    return source;
}

// An id without a string gives an empty string; a text longer than the buffer is cut at 255
// characters.
std::string StringText(UINT id)
{
    char buffer[256];
    return ::LoadString(nullptr, id, buffer, sizeof buffer) > 0 ? std::string(buffer) : std::string();
}

// The file-name part of a path without its extension.
std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The last dot ends the name: "C:\News\may.v2.nbk" gives "may.v2". A file called ".nbk" gives
    // an empty name, which SaveDocument sends to Save As.
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    return name;
}

// The trailing slash is kept so that a file name can be appended directly: "C:\News\may.nbk" gives
// "C:\News\". A bare file name gives an empty string.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Project kinds whose layouts have no running headers or footers.
bool WithoutRunning(DWORD kind)
{
    return kind == 1 || kind == 3 || kind == 4 || kind == 5;
}

}  // namespace

IMPLEMENT_DYNCREATE(CBPubDoc, COleDocument)

BEGIN_MESSAGE_MAP(CBPubDoc, COleDocument)
ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
ON_COMMAND(ID_CHANGE_STYLE_SET, OnChangeStyleSet)
ON_COMMAND(ID_INSERT_REMOVE_HEADER, OnInsertRemoveHeader)
ON_UPDATE_COMMAND_UI(ID_INSERT_REMOVE_HEADER, OnUpdateInsertRemoveHeader)
ON_COMMAND(ID_INSERT_REMOVE_FOOTER, OnInsertRemoveFooter)
ON_UPDATE_COMMAND_UI(ID_INSERT_REMOVE_FOOTER, OnUpdateInsertRemoveFooter)
ON_COMMAND(ID_DESCRIPTION, OnDescription)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
ON_UPDATE_COMMAND_UI(ID_FILE_REVERT, OnUpdateFileRevert)
ON_COMMAND(ID_FILE_SEND_MAIL, OnFileSendMail)
ON_UPDATE_COMMAND_UI(ID_FILE_SEND_MAIL, OnUpdateFileSendMail)
END_MESSAGE_MAP()

CBPubDoc::CBPubDoc()
{
    EnableCompoundFile(TRUE);
    // Save As names the files as Open does (the template's filter, string 130).
    CDocument::SetDocumentFilter("Nesbrik Files (*.nbk)|*.nbk|All Files (*.*)|*.*||", "nbk");
}

CBPubDoc::CBPubDoc(const char* path) : CBPubDoc()
{
    // While this is set, OnOpenDocument and ReportSaveLoadException show no message box, so a
    // thumbnail of an unreadable file fails silently.
    m_quietErrors = 1;
    OnOpenDocument(path);
    m_quietErrors = 0;
}

CBPubDoc::~CBPubDoc()
{
    // Withdraws this document's own registration and no other, so a short-lived thumbnail document
    // does not unset the one being edited.
    if (GetActiveDocument() == this) SetActiveDocument(nullptr);
    ClearUndoList();
    m_pageTemplate.reset();
    m_layout.DeleteAll();
    // The document deletes the spec manager through a raw pointer. The null matters because
    // m_layout itself is destroyed after this body and must not see a dead pointer.
    delete m_layout.m_specManager;
    m_layout.m_specManager = nullptr;
}

// ---- the file ----

void CBPubDoc::Serialize(CArchive& ar)
{
    // Loading and saving both drop the undo records, so Undo does not reach back past a save.
    // StoreCopy goes round this by calling WriteRecord itself.
    ClearUndoList();
    CBArchiveDocumentScope scope(ar, this);
    if (ar.IsLoading()) {
        ar >> m_description;
        m_layout.Serialize(ar);
        SetModifiedFlag(FALSE);
        return;
    }
    // The queued streams can be destroyed only in the storage being written. An archive on another
    // kind of file leaves the list as it is for a later save.
    if (auto* file = dynamic_cast<COleStreamFile*>(ar.GetFile()); file && file->GetStorage()) {
        for (const std::string& name : m_streamsToRemove) file->GetStorage()->DestroyElement(name);
        m_streamsToRemove.clear();
    }
    CBDocPreview preview(*this);
    preview.Save(ar);
    WriteRecord(ar);
    SetModifiedFlag(FALSE);
}

void CBPubDoc::StoreCopy(CArchive& ar)
{
    CBArchiveDocumentScope scope(ar, this);
    WriteRecord(ar);
}

void CBPubDoc::WriteRecord(CArchive& ar)
{
    // The loading branch of Serialize reads the same two items in the same order, so a change here
    // needs its match there.
    ar << m_description;
    m_layout.Serialize(ar);
}

void CBPubDoc::DeleteContents()
{
    // The views hear of the closing while the pages still exist: CPubView then deactivates its
    // tool and forgets its page ids.
    UpdateAllViews(static_cast<CView*>(nullptr), hintDocumentClosing, nullptr);
    ClearUndoList();
    m_layout.DeleteAll();
    m_description.Empty();
    // Names queued for the old file must not be destroyed in the next one that is saved.
    m_streamsToRemove.clear();
    delete m_layout.m_specManager;
    m_layout.m_specManager = nullptr;
    COleDocument::DeleteContents();
}

BOOL CBPubDoc::OnNewDocument()
{
    ClearUndoList();
    DeleteContents();
    if (!COleDocument::OnNewDocument()) return FALSE;
    if (!m_layout.m_objects.IsEmpty()) return TRUE;
    // Created after the base call because MFC's OnNewDocument calls DeleteContents, which would
    // delete it again.
    m_layout.m_specManager = new CBSpecManager;
    m_layout.GetOrCreateStyleSet();
    return TRUE;
}

BOOL CBPubDoc::OnOpenDocument(LPCSTR path)
{
    // The file must open before the document lets go of what it holds.
    const std::string name = path ? path : "";
    bool opens = false;
    // The file that is already open is loaded in full as a test, any other is merely opened for
    // reading. The comparison is exact, so another spelling of the same path takes the second
    // branch.
    if (name == m_strPathName.str()) {
        try {
            // The result is dropped; the call is made for the exception it throws when the file
            // cannot be read.
            CompoundFile::Load(name);
            opens = true;
        } catch (const CException&) {}
    } else {
        try {
            CFile probe(name.c_str(), CFile::modeRead | CFile::shareDenyNone);
            probe.Close();
            opens = true;
        } catch (const CException&) {}
    }
    if (!opens) {
        if (!m_quietErrors) AfxMessageBox((StringText(3011) + name).c_str(), MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!COleDocument::OnOpenDocument(path)) return FALSE;
    // Reached after a successful load, so a failed one leaves the current document path alone. The
    // hint then brings each CPubView to page 1 in single-page mode.
    SetCurrentDocumentPath(name);
    UpdateAllViews(static_cast<CView*>(nullptr), hintNewDocument, nullptr);
    return TRUE;
}

BOOL CBPubDoc::OnSaveDocument(LPCSTR path)
{
    const std::string name = path ? path : "";
    if (name.size() > kLongestPath) {
        AfxMessageBox(IDS_FILE_NAME_TOO_LONG, MB_ICONEXCLAMATION);
        PostSaveAs();
        return FALSE;
    }
    if (AfxIsReadOnlyFile(name.c_str())) {
        AfxMessageBox(IDS_DOCUMENT_READ_ONLY, MB_ICONEXCLAMATION);
        PostSaveAs();
        return FALSE;
    }
    if (!COleDocument::OnSaveDocument(path)) {
        PostSaveAs();
        return FALSE;
    }
    SetCurrentDocumentPath(name);
    return TRUE;
}

void CBPubDoc::ReportSaveLoadException(LPCSTR path, const CException* error, BOOL saving, UINT defaultPromptId)
{
    if (m_quietErrors) return;
    // Archive errors have their own report. The cast gives null for other exceptions and for a
    // null pointer, and both go on to the base class.
    if (auto* archive = dynamic_cast<const CArchiveException*>(error)) {
        ReportArchiveError(*archive);
        return;
    }
    COleDocument::ReportSaveLoadException(path, error, saving, defaultPromptId);
}

BOOL CBPubDoc::SaveModified()
{
    // A revert throws the changes away, so the base class's question about saving them is skipped
    // and the caller is told to go on.
    if (m_reverting) return TRUE;
    return COleDocument::SaveModified();
}

BOOL CBPubDoc::SaveDocument()
{
    const std::string path = m_strPathName.str();
    // This informs without returning: DoFileSave still runs, and in MFC it turns to Save As for a
    // read-only file.
    if (AfxIsReadOnlyFile(path.c_str())) AfxMessageBox(IDS_DOCUMENT_READ_ONLY, MB_ICONEXCLAMATION);
    const std::string name = BaseName(path);
    if (name.empty() || name == std::string(" ") + kUntitled) return SaveDocumentAs();
    return DoFileSave();
}

BOOL CBPubDoc::SaveDocumentAs()
{
    // The null path makes DoSave ask for a name, and TRUE lets the document take that name over.
    if (DoSave(nullptr, TRUE)) return TRUE;
    // After a cancelled or failed Save As the document goes back to the current document path.
    // FALSE keeps that path out of the recent-file list.
    SetPathName(GetCurrentDocumentPath().c_str(), FALSE);
    return FALSE;
}

// The command is posted, not sent, so Save As starts from the message loop once the failing save
// has returned, not nested inside it. Without a main window nothing happens.
void CBPubDoc::PostSaveAs()
{
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
}

void CBPubDoc::SetUntitledPath()
{
    // The default folder serves when there is no source, no recent file, or one without a folder.
    // Otherwise a recent "C:\News\may.nbk" gives "C:\News\Untitled".
    std::string path = MapPath((GetAppDirectory() + "User Documents\\" + kUntitled).str());
    if (FirstRecentFileSource()) {
        if (const std::string recent = FirstRecentFileSource()(); !recent.empty() && !FolderOf(recent).empty())
            path = FolderOf(recent) + kUntitled;
    }
    SetCurrentDocumentPath(path);
    SetPathName(path.c_str(), FALSE);
}

void CBPubDoc::UseTemporaryStorage()
{
    SetTemporaryStorage();
}

void CBPubDoc::SetFirstRecentFileSource(std::function<std::string()> source)
{
    FirstRecentFileSource() = std::move(source);
}

// ---- the layout and text code's document ----

void CBPubDoc::UpdateAllViews(CBPageView* sender, LPARAM hint, CObject* hintObject)
{
    // The cast crosses from the layout code's view interface to the framework's view class, which
    // is what the base class compares its views with. A null sender stays null, so no view is left
    // out.
    COleDocument::UpdateAllViews(dynamic_cast<CView*>(sender), hint, hintObject);
}

void CBPubDoc::ClearUndoList()
{
    while (!m_undoList.empty()) m_undoList.pop_front();
}

void CBPubDoc::AddUndoRecord(CBUndoAction* action)
{
    if (!action) return;
    // The list takes ownership of the record. Null is turned away above, and the head position
    // makes this the record that names the Undo menu entry.
    m_undoList.emplace_front(action);
    SetModifiedFlag(TRUE);
}

int CBPubDoc::GetHyphenation() const
{
    return m_layout.m_specManager ? m_layout.m_specManager->m_hyphenation : 0;
}

void CBPubDoc::SetHyphenation(int on)
{
    // After DeleteContents there is no spec manager; the setting is then ignored here and reads as
    // 0 in GetHyphenation.
    if (!m_layout.m_specManager) return;
    m_layout.m_specManager->m_hyphenation = on;
    m_layout.ReformatAllStories();
}

void CBPubDoc::AddTempFile(const std::string& streamName)
{
    m_streamsToRemove.push_back(streamName);
}

CBPageView* CBPubDoc::GetActiveView()
{
    // The first page view in the list is taken, whether or not it has the focus.
    for (CView* view : m_viewList)
        if (auto* page = dynamic_cast<CBPageView*>(view)) return page;
    return nullptr;
}

void CBPubDoc::DrawPage(int pageNumber, CBDrawDC* dc, UINT flags)
{
    CBPage* page = nullptr;
    if (m_layout.FindPageByNumber(pageNumber, page) && page) page->Draw(dc, flags);
}

// ---- commands ----

void CBPubDoc::OnEditUndo()
{
    // The records stay in the list, ready to be toggled back. Toggle must not clear the list,
    // because the loop is still walking it.
    for (const std::unique_ptr<CBUndoAction>& action : m_undoList) action->Toggle(this);
}

void CBPubDoc::OnUpdateEditUndo(CCmdUI* ui)
{
    if (m_undoList.empty()) {
        ui->SetText(StringText(IDS_UNDO).c_str());
        ui->Enable(FALSE);
        return;
    }
    // The newest record names the command, although Undo toggles them all.
    ui->SetText((m_undoList.front()->GetMenuText() + StringText(IDS_UNDO_SHORTCUT)).c_str());
    ui->Enable(TRUE);
}

void CBPubDoc::OnChangeStyleSet()
{
    // The flag is written back at the end, so a cancelled dialog leaves the document as modified
    // or unmodified as it was.
    const BOOL wasModified = IsModified();
    BOOL modified = wasModified;
    if (CBStyleSet* current = m_layout.GetOrCreateStyleSet()) {
        CBStyleSetChoice choice = RunChangeStyleSetDialog(*current, *this);
        if (choice.styles) {
            // The layout gets a copy of its own, and the set it hands back in exchange is deleted
            // here.
            auto* copy = new CBStyleSet(*choice.styles);
            delete m_layout.ReplaceStyleSet(copy, choice.keepManualChanges ? TRUE : FALSE);
            modified = TRUE;
            UpdateAllViews(static_cast<CView*>(nullptr), hintRepaintAll, nullptr);
        }
    }
    SetModifiedFlag(modified);
}

void CBPubDoc::InsertRemoveRunning(bool header)
{
    const BOOL on = header ? m_layout.m_headersOn : m_layout.m_footersOn;
    CBUndoAction* record = nullptr;
    if (!on) {
        int firstPage = 1;
        if (!RunRunningStartDialog(header ? kHeaderTemplate : kFooterTemplate, m_layout.GetPageCount(), firstPage))
            return;
        record = header ? m_layout.AddHeaders(firstPage, TRUE) : m_layout.AddFooters(firstPage, TRUE);
        if (record) {
            // The old records go only when there is a new one; an insertion that makes no record
            // leaves the previous Undo in place.
            ClearUndoList();
            AddUndoRecord(record);
        }
        UpdateAllViews(static_cast<CView*>(nullptr), hintRepaintAll, nullptr);
        UpdateAllViews(static_cast<CView*>(nullptr), hintSelectionTool, nullptr);
        return;
    }
    // Before a removal the selection tool comes first, so that a tool still at work in a header or
    // footer is deactivated while its frame exists. An insertion does this last.
    UpdateAllViews(static_cast<CView*>(nullptr), hintSelectionTool, nullptr);
    record = header ? m_layout.RemoveHeaders(TRUE) : m_layout.RemoveFooters(TRUE);
    if (record) {
        ClearUndoList();
        AddUndoRecord(record);
    }
    UpdateAllViews(static_cast<CView*>(nullptr), hintRepaintAll, nullptr);
}

void CBPubDoc::OnInsertRemoveHeader()
{
    InsertRemoveRunning(true);
}
void CBPubDoc::OnInsertRemoveFooter()
{
    InsertRemoveRunning(false);
}

void CBPubDoc::UpdateInsertRemoveRunning(CCmdUI* ui, bool header)
{
    if (WithoutRunning(m_layout.m_layoutId)) {
        ui->Enable(FALSE);
        return;
    }
    const CRect& rect = header ? m_layout.m_headerRect : m_layout.m_footerRect;
    ui->Enable(rect.Height() > 0);
    const BOOL on = header ? m_layout.m_headersOn : m_layout.m_footersOn;
    const UINT text =
        header ? (on ? IDS_DELETE_HEADER : IDS_INSERT_HEADER) : (on ? IDS_DELETE_FOOTER : IDS_INSERT_FOOTER);
    ui->SetText(StringText(text).c_str());
}

void CBPubDoc::OnUpdateInsertRemoveHeader(CCmdUI* ui)
{
    UpdateInsertRemoveRunning(ui, true);
}
void CBPubDoc::OnUpdateInsertRemoveFooter(CCmdUI* ui)
{
    UpdateInsertRemoveRunning(ui, false);
}

void CBPubDoc::OnDescription()
{
    CString text = m_description;
    // Cancel and an unchanged text both leave the modified flag alone.
    if (!RunDescriptionDialog(text) || text == m_description) return;
    m_description = text;
    SetModifiedFlag(TRUE);
}

void CBPubDoc::OnUpdateFileRevert(CCmdUI* ui)
{
    const std::string& path = m_strPathName.str();
    const std::string untitled = kUntitled;
    // Tests the end of the whole path, extension included: "C:\News\Untitled" has no file to go
    // back to, "C:\News\Untitled.nbk" can be reverted. The size test keeps the subtraction from
    // wrapping on a short path.
    const bool untitledPath =
        path.size() >= untitled.size() && path.compare(path.size() - untitled.size(), untitled.size(), untitled) == 0;
    ui->Enable(IsModified() && !path.empty() && !untitledPath);
}
