#pragma once
// CBPubDoc: the open layout document. It embeds the layout, keeps the undo
// records of the last edit, the description and the picture streams to drop
// at the next save, and reads and writes the document file: a compound file
// whose stream "CONTENTS" holds the description (an archived string) and the
// layout record, beside "PREVIEW" and "DESCRIPTION" (CBDocPreview) and the
// picture slabs' own streams.
//
// Save rules (OnSaveDocument, SaveDocument, SaveDocumentAs): a path of 256
// characters or more gives string 3047, a read-only file 3027, and both post
// Save As to the main window; a failed save posts Save As too; a document
// whose name is " Untitled" (an open without text or pictures) or empty goes
// straight to Save As. A successful open or save makes the path the
// program's current document path (CurrentDocument.h).
//
// Undo: an edit clears the list and adds its records, newest at the head;
// the Undo command toggles every record, head first, so a second Undo redoes.
//
// The document is the active document of the layout and text code
// (CBActiveDocument) and the document of every archive it stores or loads.

#include "pagora/layout/ActiveDocument.h"
#include "pagora/text/LayoutManager.h"
#include "platform/mfc/OleDocument.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CBPage;
class CView;
class CDC;
class CBDrawDC;

// The document's commands.
constexpr UINT ID_FILE_REVERT = 32774, ID_CHANGE_STYLE_SET = 32827, ID_INSERT_REMOVE_HEADER = 32828,
               ID_INSERT_REMOVE_FOOTER = 32829, ID_DESCRIPTION = 33003;

class CBPubDoc : public COleDocument, public CBActiveDocument {
    DECLARE_DYNCREATE(CBPubDoc)
public:
    CBPubDoc();
    // Opened from the file at once (thumbnails of documents that are not open).
    explicit CBPubDoc(const char* path);
    ~CBPubDoc() override;

    // ---- COleDocument ----
    void Serialize(CArchive& ar) override;
    BOOL IsModified() override { return m_bModified; }
    void SetModifiedFlag(BOOL modified = TRUE) override { m_bModified = modified; }
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCSTR path) override;
    BOOL OnSaveDocument(LPCSTR path) override;
    void ReportSaveLoadException(LPCSTR path, const CException* error, BOOL saving, UINT defaultPromptId) override;
    BOOL SaveModified() override;
    virtual BOOL SaveDocument();
    virtual BOOL SaveDocumentAs();
    virtual void SetReverting(int reverting) { m_reverting = reverting; }

    // ---- CBActiveDocument ----
    using COleDocument::UpdateAllViews;
    void UpdateAllViews(CBPageView* sender, LPARAM hint, CObject* hintObject) override;
    void ClearUndoList() override;
    void AddUndoRecord(CBUndoAction* action) override;
    DWORD GetIncludeText() const override { return DWORD(m_includeText); }
    DWORD GetIncludeGraphics() const override { return DWORD(m_includeGraphics); }
    int GetHyphenation() const override;
    void SetHyphenation(int on) override;
    void AddTempFile(const std::string& streamName) override;
    const char* InternFontName(const char* name) override { return m_layout.InternFontName(name); }
    CBPageView* GetActiveView() override;
    int GetPageNumberOf(const void* frame) override { return m_layout.GetPageNumberOfFrame(frame); }
    CBObject* FindObjectById(DWORD id) override { return m_layout.FindObjectById(id); }
    CBLayoutManager* GetLayoutManager() override { return &m_layout; }

    // ---- the document's own ----
    // Page `pageNumber` through CBPage::Draw with the page flags (1 printable
    // area, 2 and 4 guides and margin frame, 8 overflow marks); virtual, so
    // that a test can see what a view asks for.
    virtual void DrawPage(int pageNumber, CBDrawDC* dc, UINT flags);
    // The record CONTENTS holds (the description, then the layout) stored
    // for a copy: the undo list and the modified flag stay as they are.
    void StoreCopy(CArchive& ar);
    void SetUntitledPath();
    void UseTemporaryStorage();
    BOOL CopyPageAsTemplate(int pageNumber);
    BOOL MakeBlankPageTemplate(int pageNumber);
    BOOL InsertTemplatePage(int pageNumber);
    // A page made from `pageTemplate` (and the running headers and footers) at that number.
    BOOL InsertPageFrom(CBPage& pageTemplate, int pageNumber);
    BOOL ReplaceMastheadWithTextBox(CBPage* page);
    const std::list<std::unique_ptr<CBUndoAction>>& GetUndoList() const { return m_undoList; }
    const std::vector<std::string>& GetStreamsToRemove() const { return m_streamsToRemove; }
    CBPage* GetPageTemplate() const { return m_pageTemplate.get(); }

    // Where SetUntitledPath finds the first file of the recent-file list
    // (none until the program's profile tells it).
    static void SetFirstRecentFileSource(std::function<std::string()> source);

    // ---- commands ----
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* ui);
    void OnChangeStyleSet();
    void OnInsertRemoveHeader();
    void OnUpdateInsertRemoveHeader(CCmdUI* ui);
    void OnInsertRemoveFooter();
    void OnUpdateInsertRemoveFooter(CCmdUI* ui);
    void OnDescription();
    void OnFileSave() { SaveDocument(); }
    void OnFileSaveAs() { SaveDocumentAs(); }
    void OnUpdateFileRevert(CCmdUI* ui);
    void OnFileSendMail();
    void OnUpdateFileSendMail(CCmdUI* ui) { ui->Enable(TRUE); }

    CBLayoutManager m_layout;
    CString m_description;
    int m_includeGraphics = 1;
    int m_includeText = 1;
    int m_quietErrors = 0;

protected:
    void InsertRemoveRunning(bool header);
    void UpdateInsertRemoveRunning(CCmdUI* ui, bool header);
    void PostSaveAs();
    void WriteRecord(CArchive& ar);

    std::list<std::unique_ptr<CBUndoAction>> m_undoList;  // newest first
    std::unique_ptr<CBPage> m_pageTemplate;
    std::vector<std::string> m_streamsToRemove;
    int m_reverting = 0;

    DECLARE_MESSAGE_MAP()
};
