#pragma once
// CView, the window that shows a document: OnPrepareDC sets the mapping (and,
// when printing, the page) of a context before the view draws into it;
// OnUpdate takes the document's update hints; commands the view does not
// handle go on to its document.

#include "platform/mfc/DC.h"
#include "platform/mfc/Wnd.h"

struct CPrintInfo;
class CDocument;

class CView : public CWnd {
public:
    ~CView() override;

    // The class library's default: nothing to prepare for the screen.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    // A change of the document (UpdateAllViews): the default repaints the view.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    // The view's own maps first, then its document's.
    BOOL OnCmdMsg(UINT id, int code, void* extra, BOOL probeOnly = FALSE) override;

    CDocument* GetDocument() const { return m_pDocument; }

protected:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;   // set by CDocument::AddView
};
