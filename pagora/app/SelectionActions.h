#pragma once
// The undo steps of the select tool's drags:
// - CBMoveAction: one object's rectangle and page before and after a move.
//   Undo puts it back on the page before with the rectangle before, Redo on
//   the page after with the rectangle after; each redraws the object where it
//   was and where it is (hint 5) and brings the new place into view (hint 4).
//   A text box of a story with more than one box repaints everything (hint
//   1), since its text may now flow differently.
// - CBSlabResizeAction: the same on the object's own page, for a resize.
// An object that is gone, or that lies on no page, answers FALSE.

#include "pagora/layout/UndoAction.h"
#include "platform/mfc/Geometry.h"

constexpr UINT IDS_UNDO_MOVE = 2030, IDS_REDO_MOVE = 2031, IDS_UNDO_RESIZE = 2032, IDS_REDO_RESIZE = 2033;

void RegisterSelectionActionStrings();

class CBMoveAction : public CBUndoAction {
public:
    CBMoveAction(DWORD objectId, const CRect& before, const CRect& after, DWORD pageBefore, DWORD pageAfter);
    BOOL Undo(CBActiveDocument* document) override { return Place(document, m_pageBefore, m_before); }
    BOOL Redo(CBActiveDocument* document) override { return Place(document, m_pageAfter, m_after); }

    DWORD m_objectId;
    CRect m_before, m_after;
    DWORD m_pageBefore, m_pageAfter;

protected:
    CBMoveAction(UINT undoText, UINT redoText, DWORD objectId, const CRect& before, const CRect& after, DWORD pageId);
    BOOL Place(CBActiveDocument* document, DWORD pageId, const CRect& rect);
};

class CBSlabResizeAction : public CBMoveAction {
public:
    CBSlabResizeAction(DWORD objectId, const CRect& before, const CRect& after, DWORD pageId)
        : CBMoveAction(IDS_UNDO_RESIZE, IDS_REDO_RESIZE, objectId, before, after, pageId)
    {}
};
