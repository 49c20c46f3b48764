#pragma once
// CBSlabRef: one selected layout object with its document, and the edits of
// the select tool on it that record their own undo step:
// - Move (from page, to page, rectangle): the object's new place, on the
//   same page or another, between two redraws of it (hint 5); recorded as a
//   CBMoveAction when the layout manager had the object where it was said to
//   be.
// - Resize (page, rectangle): the same on the object's own page, recorded as
//   a CBSlabResizeAction.
// FindOwner gives the number of the page the object lies on, 0 when it lies
// on none. The reference keeps the object's id and finds the object again for
// every use, so an object that an undo step took away is simply not there.

#include "platform/mfc/Geometry.h"
#include "platform/win/Windows.h"

class CBActiveDocument;
class CBLayoutManager;
class CBLayoutObject;

class CBSlabRef {
public:
    CBSlabRef(CBLayoutObject* object, CBActiveDocument* document);
    CBSlabRef(DWORD objectId, CBActiveDocument* document) : m_id(objectId), m_document(document) {}

    DWORD GetId() const { return m_id; }
    // The object, while the document still has it.
    CBLayoutObject* GetObject() const;
    // The rectangle the object is placed by (its own SetRect's terms), and
    // what it draws: frame and shadow included (empty without bounds).
    CRect GetRect() const;
    CRect GetBounds() const;
    int FindOwner() const;
    DWORD GetPageId() const;
    BOOL Move(DWORD fromPageId, DWORD toPageId, const CRect& rect) const;
    BOOL Resize(DWORD pageId, const CRect& rect) const;

private:
    CBLayoutManager* Layout() const;
    DWORD m_id = 0;
    CBActiveDocument* m_document = nullptr;
};
