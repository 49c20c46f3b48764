#pragma once
// The undo steps of the select tool's Delete and Duplicate:
// - CBDeleteAction: holds the object it took off its page. Undo puts it back
//   (on top; a Bring to Front step recorded before it sinks it to where it
//   was), repaints everything and selects it; Redo takes it off again.
// - CBDeleteTextBoxAction: the same for a text box, which also left its
//   story: Undo puts it back into the story after the box that preceded it,
//   else before the one that followed it, and repaints the box's area.
// - CBDuplicateAction: the copy a Duplicate made. Undo takes the copy off its
//   page (held by the action, freed with it) and selects the source object;
//   Redo puts the copy back and selects it.
// - CBCutAction and CBCutTextBoxAction: a Cut's removal, undone and redone
//   as Delete's, under the Cut texts.
// - CBPasteObjectAction: an object a Paste put on a page (the source's id, 0
//   for a pasted picture). Undo takes it off (held by the action) and empties
//   the selection; Redo puts it back and selects it.
// - CBPasteStoryAction: the story a Paste or Duplicate gave its text boxes,
//   recorded after their CBPasteObjectAction or CBDuplicateAction records.
//   Undo leaves it to them; Redo, once they are back, runs the story through
//   its boxes again in their order.
// - CBGroupMarkAction: the head of a group of records that make one command;
//   it gives the Edit menu the command's name and empties the selection.
// - CBTintAction: an object's tint percentage before and after.
// - CBFlipAction: a flip (0 horizontal, 1 vertical, 2 both), its own inverse:
//   Undo and Redo flip the object again.
// Each redraws its object (hint 5). An object that is gone, or a page that
// is gone, answers FALSE.

#include "pagora/app/TextActions.h"  // the Delete texts, which text deletion shares
#include "pagora/layout/UndoAction.h"

#include <memory>
#include <vector>

class CBObject;

constexpr UINT IDS_UNDO_DUPLICATE = 2078, IDS_REDO_DUPLICATE = 2079, IDS_UNDO_FLIP = 2042, IDS_REDO_FLIP = 2043,
               IDS_UNDO_TINT = 2099, IDS_REDO_TINT = 2100;

void RegisterObjectActionStrings();

// An object off its page while its action is done (Delete) or undone (Duplicate).
class CBDetachAction : public CBUndoAction {
public:
    CBDetachAction(UINT undoText, UINT redoText, CBObject* detached, DWORD objectId, DWORD pageId);
    ~CBDetachAction() override;
    const CBObject* Detached() const { return m_object.get(); }

protected:
    // Puts the held object back on its page; FALSE (still held) without the page.
    BOOL Attach(CBActiveDocument* document);
    // Takes the object off its page and holds it; FALSE when it is not there.
    BOOL Detach(CBActiveDocument* document);

    std::unique_ptr<CBObject> m_object;
    DWORD m_objectId;
    DWORD m_pageId;
};

class CBDeleteAction : public CBDetachAction {
public:
    CBDeleteAction(CBObject* detached, DWORD objectId, DWORD pageId, UINT undoText = IDS_UNDO_DELETE,
                   UINT redoText = IDS_REDO_DELETE)
        : CBDetachAction(undoText, redoText, detached, objectId, pageId)
    {}
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;
};

class CBCutAction : public CBDeleteAction {
public:
    CBCutAction(CBObject* detached, DWORD objectId, DWORD pageId)
        : CBDeleteAction(detached, objectId, pageId, IDS_UNDO_CUT, IDS_REDO_CUT)
    {}
};

class CBDeleteTextBoxAction : public CBDetachAction {
public:
    CBDeleteTextBoxAction(CBObject* detached, DWORD objectId, DWORD pageId, DWORD nextId, DWORD previousId,
                          UINT undoText = IDS_UNDO_DELETE, UINT redoText = IDS_REDO_DELETE);
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

    DWORD m_nextId, m_previousId;
};

class CBCutTextBoxAction : public CBDeleteTextBoxAction {
public:
    CBCutTextBoxAction(CBObject* detached, DWORD objectId, DWORD pageId, DWORD nextId, DWORD previousId)
        : CBDeleteTextBoxAction(detached, objectId, pageId, nextId, previousId, IDS_UNDO_CUT, IDS_REDO_CUT)
    {}
};

class CBPasteObjectAction : public CBDetachAction {
public:
    CBPasteObjectAction(DWORD sourceId, DWORD objectId, DWORD pageId)
        : CBDetachAction(IDS_UNDO_PASTE, IDS_REDO_PASTE, nullptr, objectId, pageId),
          m_sourceId(sourceId)
    {}
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

    DWORD m_sourceId;
};

class CBPasteStoryAction : public CBUndoAction {
public:
    CBPasteStoryAction(DWORD storyId, std::vector<DWORD> boxes, UINT undoText = IDS_UNDO_PASTE,
                       UINT redoText = IDS_REDO_PASTE)
        : CBUndoAction(undoText, redoText),
          m_storyId(storyId),
          m_boxes(std::move(boxes))
    {}
    BOOL Undo(CBActiveDocument*) override { return TRUE; }
    BOOL Redo(CBActiveDocument* document) override;

    DWORD m_storyId;
    std::vector<DWORD> m_boxes;
};

class CBDuplicateAction : public CBDetachAction {
public:
    CBDuplicateAction(DWORD sourceId, DWORD copyId, DWORD pageId)
        : CBDetachAction(IDS_UNDO_DUPLICATE, IDS_REDO_DUPLICATE, nullptr, copyId, pageId),
          m_sourceId(sourceId)
    {}
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

    DWORD m_sourceId;
};

class CBGroupMarkAction : public CBUndoAction {
public:
    CBGroupMarkAction(UINT undoText, UINT redoText) : CBUndoAction(undoText, redoText) {}
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override { return Undo(document); }
};

class CBTintAction : public CBUndoAction {
public:
    CBTintAction(DWORD objectId, int before, int after)
        : CBUndoAction(IDS_UNDO_TINT, IDS_REDO_TINT),
          m_objectId(objectId),
          m_before(before),
          m_after(after)
    {}
    BOOL Undo(CBActiveDocument* document) override { return Apply(document, m_before); }
    BOOL Redo(CBActiveDocument* document) override { return Apply(document, m_after); }

    DWORD m_objectId;
    int m_before, m_after;

private:
    BOOL Apply(CBActiveDocument* document, int percent);
};

class CBFlipAction : public CBUndoAction {
public:
    enum Kind { horizontal, vertical, both };
    CBFlipAction(DWORD objectId, Kind kind)
        : CBUndoAction(IDS_UNDO_FLIP, IDS_REDO_FLIP),
          m_objectId(objectId),
          m_kind(kind)
    {}
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override { return Undo(document); }

    DWORD m_objectId;
    Kind m_kind;
};

// The flip of the kind on the object; what the object answers.
class CBLayoutObject;
BOOL FlipObject(CBLayoutObject& object, CBFlipAction::Kind kind);
