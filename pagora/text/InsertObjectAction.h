#pragma once
// CBInsertObjectAction: the undo step of a line or box a drawing tool put on
// a page. Undo takes the object off its page and holds it (the views redraw
// its place and drop the selection); Redo puts it back and selects it. An
// action deleted while it holds the object deletes the object, so it is
// neither lost nor freed twice.

#include "pagora/layout/UndoAction.h"
#include "platform/gdi/WinDef.h"

#include <memory>

class CBObject;

// The menu texts the tools pass: a line, a box or rectangle, anything else.
constexpr UINT IDS_UNDO = 2000, IDS_UNDO_LINE = 2003, IDS_REDO_LINE = 2004, IDS_UNDO_BOX = 2005, IDS_REDO_BOX = 2006,
               IDS_REDO = 2007;

class CBInsertObjectAction : public CBUndoAction {
public:
    CBInsertObjectAction(UINT undoTextId, UINT redoTextId, DWORD objectId, DWORD pageId);
    // With the texts the tools use for the object's kind.
    CBInsertObjectAction(const CBObject& object, DWORD pageId);
    ~CBInsertObjectAction() override;

    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

    const CBObject* HeldObject() const { return m_object.get(); }

private:
    std::unique_ptr<CBObject> m_object;  // while taken off its page
    DWORD m_objectId;
    DWORD m_pageId;
};
