#pragma once
// The undo steps of the text-box and chaining tools:
// - CBInsertTextBoxAction: Undo clears the selection and takes the new text
//   box off its page (held by the action); Redo puts it back, repaints its
//   area and everything, and selects it.
// - CBConnectAction: the link tool's step. Undo cuts the re-attached old
//   follower from the chain's last box, the second box from the first, and
//   links the old follower after the first again; Redo the reverse. Both
//   repaint everything.
// - CBDisconnectAction: the unlink tool's step; Undo links the two boxes
//   again, Redo unlinks them; both repaint everything.
// RegisterEditActionStrings puts their menu texts in the string table, with
// those of the text tool, its actions, the order and turn actions and the
// Delete and Duplicate actions.

#include "pagora/layout/UndoAction.h"

#include <memory>

class CBObject;

constexpr UINT IDS_UNDO_TEXT_BOX = 2008, IDS_REDO_TEXT_BOX = 2009, IDS_UNDO_CONNECT = 2074, IDS_REDO_CONNECT = 2075,
               IDS_UNDO_DISCONNECT = 2076, IDS_REDO_DISCONNECT = 2077;

void RegisterEditActionStrings();

class CBInsertTextBoxAction : public CBUndoAction {
public:
    CBInsertTextBoxAction(DWORD boxId, DWORD pageId);
    ~CBInsertTextBoxAction() override;
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

private:
    std::unique_ptr<CBObject> m_box;  // while taken off its page
    DWORD m_boxId;
    DWORD m_pageId;
};

class CBConnectAction : public CBUndoAction {
public:
    CBConnectAction(DWORD firstId, DWORD secondId, DWORD oldFollowerId, DWORD lastId);
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

    DWORD m_firstId, m_secondId, m_oldFollowerId, m_lastId;
};

class CBDisconnectAction : public CBUndoAction {
public:
    CBDisconnectAction(DWORD firstId, DWORD secondId);
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

    DWORD m_firstId, m_secondId;
};
