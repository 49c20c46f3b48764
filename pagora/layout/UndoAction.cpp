#include "pagora/layout/UndoAction.h"

BOOL CBUndoAction::Toggle(CBActiveDocument* document)
{
    if (!m_done) {
        const BOOL result = Undo(document);
        if (result)
            m_done = TRUE;
        return result;
    }
    const BOOL result = Redo(document);
    if (result)
        m_done = FALSE;
    return result;
}
