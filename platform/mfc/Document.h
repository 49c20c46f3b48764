#pragma once
// CDocument: the data a program shows in its views, read from and written to
// one file.
//
// Contract:
// - The document keeps its path (empty until it is saved or opened), its
//   title (the path's file name) and a modified flag; views registered with
//   AddView get every UpdateAllViews hint except the sender.
// - OnOpenDocument empties the document (DeleteContents) and loads the file
//   through an archive into Serialize; OnSaveDocument stores Serialize into
//   the file. Both answer FALSE after ReportSaveLoadException has shown what
//   went wrong; a failed save leaves the old file as it was.
// - DoSave(path) saves under the path; with none it asks for a name (the
//   save-file dialog, starting from the document's path, or its title; a
//   name typed without extension gets the document filter's, and when that
//   file exists the user is asked before it is replaced); with replace the
//   name becomes the document's path. DoFileSave saves under the
//   path, or asks for a name when the file does not exist yet or is read-only.
// - SaveModified asks whether to save a modified document: Yes saves (FALSE
//   when that fails), No discards, Cancel answers FALSE.
// - Commands: ID_FILE_SAVE and ID_FILE_SAVE_AS run OnFileSave and
//   OnFileSaveAs; a derived document's map comes first.

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/MfcExceptions.h"
#include "platform/mfc/Wnd.h"

#include <functional>
#include <string>
#include <vector>

class CView;
class CArchive;

constexpr UINT ID_FILE_NEW = 0xE100, ID_FILE_OPEN = 0xE101, ID_FILE_CLOSE = 0xE102, ID_FILE_SAVE = 0xE103,
               ID_FILE_SAVE_AS = 0xE104, ID_FILE_SEND_MAIL = 0xE10C, ID_EDIT_UNDO = 0xE12B;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path and the title; with addToMRU the recent-file handler hears of it.
    virtual void SetPathName(LPCSTR path, BOOL addToMRU = TRUE);
    const CString& GetTitle() const { return m_strTitle; }
    // Sets the title; the frames of the document's views show it in their captions.
    virtual void SetTitle(LPCSTR title);

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_viewList; }
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    virtual void DeleteContents() {}
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCSTR path);
    virtual BOOL OnSaveDocument(LPCSTR path);
    virtual void ReportSaveLoadException(LPCSTR path, const CException* error, BOOL saving, UINT defaultPromptId);
    virtual BOOL SaveModified();
    virtual BOOL DoSave(LPCSTR path, BOOL replace = TRUE);
    virtual BOOL DoFileSave();
    // The save-file dialog: FALSE when cancelled; the chosen path in name.
    virtual BOOL DoPromptFileName(CString& name, BOOL saving);

    void OnFileSave() { DoFileSave(); }
    void OnFileSaveAs() { DoSave(nullptr); }

    // Where the recent-file list hears of documents opened and saved (none at first).
    static void SetRecentFileHandler(std::function<void(const std::string&)> handler);
    // The file dialog's filter and default extension ("nbk") of the program's documents.
    static void SetDocumentFilter(std::string filter, std::string extension);

protected:
    CString m_strPathName;
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_viewList;

    DECLARE_MESSAGE_MAP()
};

// Texts of the class library's own prompts (string ids as it numbers them).
constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF002, AFX_IDP_FAILED_TO_OPEN_DOC = 0xF003, AFX_IDP_FAILED_TO_SAVE_DOC = 0xF004;

// Whether a file exists, and whether it exists without any write permission
// (the read-only attribute of the program's files).
BOOL AfxFileExists(LPCSTR path);
BOOL AfxIsReadOnlyFile(LPCSTR path);
