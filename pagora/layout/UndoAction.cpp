// CBUndoAction: the base of every undo action of a document.
#include "pagora/layout/UndoAction.h"

#include "platform/win/Resources.h"

namespace {
// Loads an action's two menu texts and switches it between done and not done. A text that cannot
// be loaded becomes empty, and Toggle changes m_done only after Undo or Redo succeeds, so a failed
// step can be tried again.
std::string StringText(UINT id)
{
    char buffer[256];
    return ::LoadString(nullptr, id, buffer, sizeof buffer) > 0 ? std::string(buffer) : std::string();
}
}  // namespace

CBUndoAction::CBUndoAction(UINT undoTextId, UINT redoTextId)
    : m_undoText(StringText(undoTextId)),
      m_redoText(StringText(redoTextId))
{}

BOOL CBUndoAction::Toggle(CBActiveDocument* document)
{
    if (!m_done) {
        const BOOL result = Undo(document);
        if (result) m_done = TRUE;
        return result;
    }
    const BOOL result = Redo(document);
    if (result) m_done = FALSE;
    return result;
}
