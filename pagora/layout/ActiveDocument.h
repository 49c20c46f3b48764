#pragma once
// The document and view as the layout and text code see them. The program's
// document class implements CBActiveDocument, its layout view CBPageView; the
// shell makes its active document known with SetActiveDocument. Code that
// finds no active document does nothing document-related.
//
// Dependencies: pagora/text links against pagora/layout; the layout reaches
// the text only through these seams (and the document, which owns both).

#include "pagora/layout/UndoAction.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/Object.h"

#include <string>

class CBObject;
class CBLayoutManager;

// The hints views take from UpdateAllViews.
enum CBViewHint : LPARAM {
    hintRepaintAll = 1,          // no object: repaint everything (also any unknown hint)
    hintInvalidatePageRect = 2,  // a CBLayoutRect: invalidate that rectangle of its page
    hintDocumentClosing = 3,     // the document is emptied
    hintShowPageArea = 4,        // a CBLayoutRect: bring the area into view, switching page if need be
    hintRedrawObject = 5,        // a layout object: invalidate its bounds on its page
    hintNewDocument = 6,         // a new or opened document
    hintEraseSelection = 7,      // no object: every view empties its object selection
    hintSelectObject = 8,        // a layout object: every view selects it
    hintSelectionTool = 9,       // return to the selection tool
    hintAddToSelection = 10,     // a layout object: add it to the selection
    hintRedrawPage = 11,         // redraw a page (page id)
    hintGoToPage = 12            // go to a page (page number)
};

class CBPageView {
public:
    virtual ~CBPageView() = default;
    // The corner of the shown page with the id in the view's logical coordinates (twips
    // of its scroll range); FALSE when the view does not show it.
    virtual BOOL GetPageOrigin(DWORD pageId, POINT& origin) = 0;
    // What the trackers scroll with while the mouse rests at an edge: the
    // visible part of the scroll range in device pixels, scrolling until a
    // device rectangle of it shows (TRUE: it showed already), and one line of
    // the scroll bars in logical units (horizontal, vertical). A view that
    // does not scroll keeps the defaults.
    virtual CRect GetVisibleRect() { return CRect(); }
    virtual BOOL ScrollRectIntoView(CRect&) { return TRUE; }
    virtual CSize GetLineStep() const { return CSize(0, 0); }
};

class CBActiveDocument {
public:
    virtual ~CBActiveDocument() = default;

    // Hands the hint to every view but the sender (none: to all).
    virtual void UpdateAllViews(CBPageView* sender, LPARAM hint, CObject* hintObject) = 0;
    // Deletes every action of the undo list, newest first.
    virtual void ClearUndoList() = 0;
    // Puts the action at the head of the undo list, which owns it from then
    // on, and marks the document modified.
    virtual void AddUndoRecord(CBUndoAction* action) = 0;
    // A story loading through the document's archive reads its text only while this is non-zero.
    virtual DWORD GetIncludeText() const = 0;
    // A picture slab loading through the document's archive reads its picture only while this is non-zero.
    virtual DWORD GetIncludeGraphics() const { return 1; }
    // The spec manager's hyphenation switch; setting it recomposes every story.
    virtual int GetHyphenation() const = 0;
    virtual void SetHyphenation(int on) = 0;
    // A payload stream to remove from the compound file at the next save.
    virtual void AddTempFile(const std::string& streamName) = 0;
    // The document's one stored copy of a font name (its layout manager's).
    virtual const char* InternFontName(const char* name) = 0;
    // The view showing the document, or none.
    virtual CBPageView* GetActiveView() = 0;
    // The number of the page a text frame (a column's owner) lies on; 0 when
    // it is on no page of the document.
    virtual int GetPageNumberOf(const void* frame) = 0;
    // The document's object with the id (its layout manager's look-up), or none.
    virtual CBObject* FindObjectById(DWORD id) = 0;
    // The document's layout (pagora/text), or none for documents without one.
    virtual CBLayoutManager* GetLayoutManager() { return nullptr; }
};

// The document an archive stores or loads, while the document's scope lives
// (the clipboard's archives have none).
CBActiveDocument* GetArchiveDocument(const CArchive& ar);
class CBArchiveDocumentScope {
public:
    CBArchiveDocumentScope(const CArchive& ar, CBActiveDocument* document);
    ~CBArchiveDocumentScope();
    CBArchiveDocumentScope(const CBArchiveDocumentScope&) = delete;
    CBArchiveDocumentScope& operator=(const CBArchiveDocumentScope&) = delete;

private:
    const CArchive& m_archive;
};

// The active document of the main window, or none; SetActiveDocument returns the previous one.
CBActiveDocument* GetActiveDocument();
CBActiveDocument* SetActiveDocument(CBActiveDocument* document);
