#pragma once
// Document templates: what makes a program's documents, their frames and
// views, from the run-time classes the program names.
//
// Contract:
// - The template string (string `resourceId`) holds the parts
//   "window title\ndocument name\nfile new name\nfilter name\nfilter
//   extension\nregistry type\nregistry name" (GetDocString).
// - CSingleDocTemplate keeps one document in one frame: OpenDocumentFile
//   with a path asks MatchDocType first; a document that is already open
//   answers yesAlreadyOpen and is only handed back, otherwise the one document
//   is asked to save (SaveModified: a refusal opens nothing) and then loads
//   the file (OnOpenDocument) or starts empty (OnNewDocument) when the path
//   is null. A failed load answers null: a document the load did not touch
//   (still unmodified) keeps its content, name and modified flag; one the
//   load emptied (modified) becomes a new, untitled document. The frame is
//   made with the first document (CreateNewFrame).

#include "platform/mfc/MfcString.h"
#include "platform/mfc/Wnd.h"

class CDocument;
class CFrameWnd;
struct CRuntimeClass;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen
    };

    CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    ~CDocTemplate() override;

    BOOL GetDocString(CString& text, DocStringIndex index) const;
    void SetContainerInfo(UINT resourceId) { m_nIDContainerResource = resourceId; }

    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);
    virtual Confidence MatchDocType(LPCSTR path, CDocument*& match);
    virtual CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) = 0;
    virtual void AddDocument(CDocument* document) = 0;
    virtual void RemoveDocument(CDocument* document) = 0;
    virtual CDocument* GetOnlyDocument() const = 0;

    UINT m_nIDResource;
    UINT m_nIDContainerResource = 0;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) override;
    void AddDocument(CDocument* document) override;
    void RemoveDocument(CDocument* document) override;
    CDocument* GetOnlyDocument() const override { return m_pOnlyDoc; }

protected:
    // The title of a new document: the document name of the template string, else "Untitled".
    std::string UntitledTitle() const;
    CDocument* m_pOnlyDoc = nullptr;
};
