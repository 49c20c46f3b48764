#pragma once
// CBUndoAction: the base of every undo action of a document. An action is made
// after the change it records has been applied, so it starts not done. The
// Undo command toggles the newest action while it is not done, the Redo
// command while it is done:
//   Undo(document)  takes the recorded change back; TRUE on success;
//   Redo(document)  applies it again; TRUE on success.
// The document's undo list owns its actions and deletes them through the
// virtual destructor.

#include "platform/gdi/WinDef.h"

#include <string>

class CBActiveDocument;

class CBUndoAction {
public:
    CBUndoAction(std::string undoText, std::string redoText)
        : m_undoText(std::move(undoText)),
          m_redoText(std::move(redoText))
    {}
    // The two menu texts from the string table.
    CBUndoAction(UINT undoTextId, UINT redoTextId);
    virtual ~CBUndoAction() = default;

    // The redo text while the change is taken back, else the undo text.
    virtual std::string GetMenuText() const { return m_done ? m_redoText : m_undoText; }
    virtual BOOL Undo(CBActiveDocument* document) = 0;
    virtual BOOL Redo(CBActiveDocument* document) = 0;

    // Not done: Undo, and done when it answered TRUE; done: Redo, and not done
    // when it answered TRUE. Answers what the step answered.
    BOOL Toggle(CBActiveDocument* document);
    BOOL IsDone() const { return m_done; }

protected:
    std::string m_undoText;
    std::string m_redoText;
    BOOL m_done = FALSE;
};

// An action that records one object's setting before and after a change:
// undo applies the first, redo the second, each through Apply (FALSE when the
// object is gone).
template <class Setting>
class CBSettingUndoAction : public CBUndoAction {
public:
    CBSettingUndoAction(std::string undoText, std::string redoText, DWORD objectId, const Setting& before,
                        const Setting& after)
        : CBUndoAction(std::move(undoText), std::move(redoText)),
          m_objectId(objectId),
          m_before(before),
          m_after(after)
    {}
    CBSettingUndoAction(UINT undoTextId, UINT redoTextId, DWORD objectId, const Setting& before, const Setting& after)
        : CBUndoAction(undoTextId, redoTextId),
          m_objectId(objectId),
          m_before(before),
          m_after(after)
    {}
    BOOL Undo(CBActiveDocument* document) override { return Apply(document, m_before); }
    BOOL Redo(CBActiveDocument* document) override { return Apply(document, m_after); }

protected:
    virtual BOOL Apply(CBActiveDocument* document, const Setting& setting) = 0;
    DWORD m_objectId;
    Setting m_before, m_after;
};
