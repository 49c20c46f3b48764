#pragma once
// The undo steps of the picture commands: Replace Graphic (the old object
// for the new one on its page) and Import Image's added graphic. Each owns
// the object it holds off the page.

#include "pagora/layout/LayoutObject.h"
#include "pagora/layout/UndoAction.h"

// Replace Graphic as one undo step: the old object off the page, the new one
// on it; undo puts the old one back and selects it, redo the new one. The
// action owns whichever is off the page.
class CBGraphicReplaceAction : public CBUndoAction {
public:
    CBGraphicReplaceAction(CBLayoutObject* oldObject, CBLayoutObject* newObject, DWORD pageId);
    ~CBGraphicReplaceAction() override;
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

private:
    BOOL Exchange(CBActiveDocument* document, CBLayoutObject* off, CBLayoutObject* on);
    CBLayoutObject* m_old;
    CBLayoutObject* m_new;
    DWORD m_pageId;
};

// A graphic put on a page: undo takes it off (and holds it), redo puts it back
// and selects it.
class CBAddGraphicAction : public CBUndoAction {
public:
    CBAddGraphicAction(CBLayoutObject* object, DWORD pageId);
    ~CBAddGraphicAction() override;
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

private:
    DWORD m_objectId;
    DWORD m_pageId;
    CBLayoutObject* m_held = nullptr;
};
