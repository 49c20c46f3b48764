#pragma once
// CView, the window that shows a document: OnPrepareDC sets the mapping (and,
// when printing, the page) of a context before the view draws into it;
// OnDraw paints the window (WM_PAINT), a printed page or a previewed one;
// OnUpdate takes the document's update hints; commands the view does not
// handle go on to its document.
//
// Printing (ViewPrinting.cpp), the class library's loop: OnPreparePrinting
// (which calls DoPreparePrinting: the print dialog, or the default printer
// for a preview) → OnBeginPrinting → StartDoc → for each page of the chosen
// range OnPrepareDC, StartPage, OnPrint (OnDraw), EndPage → EndDoc →
// OnEndPrinting. A job that cannot start says "Failed to start print job."
// and a page that fails ends the job (AbortDoc), so nothing reports success
// that did not print. OnFilePrintPreview shows the pages in the preview
// window (PrintPreview.h) instead.

#include "platform/mfc/DC.h"
#include "platform/mfc/OleDropTarget.h"
#include "platform/mfc/Printing.h"
#include "platform/mfc/Wnd.h"

class CDocument;

constexpr UINT ID_FILE_PRINT = 57607, ID_FILE_PRINT_DIRECT = 57608, ID_FILE_PRINT_PREVIEW = 57609;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    // The class library's default: nothing to prepare for the screen; for a
    // job of unknown length only page 1 prints.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    virtual void OnDraw(CDC*) {}
    // A change of the document (UpdateAllViews): the default repaints the view.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    // After the view's document is loaded: the default is OnUpdate with no hint.
    virtual void OnInitialUpdate();
    // The view's own maps first, then its document's.
    BOOL OnCmdMsg(UINT id, int code, void* extra, BOOL probeOnly = FALSE) override;

    // ---- drops (a COleDropTarget registered for the view's window) ----
    // The defaults refuse every drop.
    virtual DROPEFFECT OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
    virtual DROPEFFECT OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
    virtual void OnDragLeave() {}
    virtual BOOL OnDrop(COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

    // ---- printing ----
    virtual BOOL OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }
    // The print dialog (the default printer for a preview or a direct print);
    // FALSE when cancelled or when there is no printer.
    BOOL DoPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC*, CPrintInfo*) {}
    virtual void OnPrint(CDC* dc, CPrintInfo*) { OnDraw(dc); }
    virtual void OnEndPrinting(CDC*, CPrintInfo*) {}
    // The commands ID_FILE_PRINT (and its direct form) and ID_FILE_PRINT_PREVIEW.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // The loop itself, on a prepared job; FALSE when the job failed.
    BOOL PrintPages(CPrintInfo& info);

    CDocument* GetDocument() const { return m_pDocument; }

    // A view made by its frame (CFrameWnd::CreateView) is deleted with its window.
    BOOL m_bAutoDelete = FALSE;
    void PostNcDestroy() override;

protected:
    void OnPaint();

    friend class CDocument;
    CDocument* m_pDocument = nullptr;  // set by CDocument::AddView

    DECLARE_MESSAGE_MAP()
};
