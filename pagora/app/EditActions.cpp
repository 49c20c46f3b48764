// The undo steps of the text-box and chaining tools.
#include "pagora/app/EditActions.h"

#include "pagora/app/AlignAction.h"
#include "pagora/app/LayoutActions.h"
#include "pagora/app/ObjectActions.h"
#include "pagora/app/PropertyActions.h"
#include "pagora/app/SelectionActions.h"
#include "pagora/app/TextActions.h"
#include "pagora/app/TextTool.h"
#include "pagora/app/ViewCommandMap.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/LayoutObject.h"
#include "pagora/text/LayoutManager.h"
#include "platform/win/Resources.h"

// Puts the menu texts of the editing actions in the string table and carries out undo and redo for
// making, linking and unlinking text boxes. The steps keep object and page ids and look them up in
// the document's layout at each call. Link changes run through Relink, which applies them and then
// repaints the views. The insert step also owns its box while the box is off the page, so its Undo
// and Redo have to alternate.
void RegisterEditActionStrings()
{
    RegisterStrings({{IDS_UNDO_TEXT_BOX, "&Undo Text Box"},
                     {IDS_REDO_TEXT_BOX, "&Redo Text Box"},
                     {IDS_UNDO_CONNECT, "&Undo Connect Text Boxes"},
                     {IDS_REDO_CONNECT, "&Redo Connect Text Boxes"},
                     {IDS_UNDO_DISCONNECT, "&Undo Disconnect Text Boxes"},
                     {IDS_REDO_DISCONNECT, "&Redo Disconnect Text Boxes"}});
    RegisterTextActionStrings();
    RegisterLayoutActionStrings();
    RegisterObjectActionStrings();
    RegisterPropertyActionStrings();
    RegisterAlignActionStrings();
    RegisterSelectionActionStrings();
    RegisterTextToolStrings();
    RegisterViewCommandStrings();
}

namespace {

// A null document gives a null layout, so callers need to test only the result.
CBLayoutManager* LayoutOf(CBActiveDocument* document)
{
    return document ? document->GetLayoutManager() : nullptr;
}

BOOL Link(CBLayoutManager& layout, DWORD first, DWORD second)
{
    return layout.LinkTextSlabs(layout.FindObjectById(first), layout.FindObjectById(second));
}

BOOL Unlink(CBLayoutManager& layout, DWORD first, DWORD second)
{
    return layout.UnlinkTextSlabs(layout.FindObjectById(first), layout.FindObjectById(second));
}

// Changes the links of the document's layout and repaints its views; what the
// change answers, FALSE without a layout.
template <class Change>
BOOL Relink(CBActiveDocument* document, Change change)
{
    CBLayoutManager* layout = LayoutOf(document);
    if (!layout) return FALSE;
    const BOOL done = change(*layout);
    // Repaints even when the change answers FALSE, since a connect step may have altered other
    // links by then.
    document->UpdateAllViews(nullptr, hintRepaintAll, nullptr);
    return done;
}

}  // namespace

CBInsertTextBoxAction::CBInsertTextBoxAction(DWORD boxId, DWORD pageId)
    : CBUndoAction(IDS_UNDO_TEXT_BOX, IDS_REDO_TEXT_BOX),
      m_boxId(boxId),
      m_pageId(pageId)
{}

// Defined here because the header only declares CBObject, and unique_ptr needs the whole type to
// delete it.
CBInsertTextBoxAction::~CBInsertTextBoxAction() = default;

BOOL CBInsertTextBoxAction::Undo(CBActiveDocument* document)
{
    CBLayoutManager* layout = LayoutOf(document);
    // A box already held means the step is undone; a second Undo is refused.
    if (!layout || m_box) return FALSE;
    // The selection is erased while the box is still on its page.
    document->UpdateAllViews(nullptr, hintEraseSelection, nullptr);
    CBObject* box = layout->DetachObject(m_boxId, m_pageId);
    if (!box) return FALSE;
    m_box.reset(box);
    document->UpdateAllViews(nullptr, hintRedrawObject, box);
    return TRUE;
}

BOOL CBInsertTextBoxAction::Redo(CBActiveDocument* document)
{
    CBLayoutManager* layout = LayoutOf(document);
    // The page is looked up before the box is released, so a refused Redo leaves the box owned by
    // the action.
    if (!layout || !m_box || !layout->FindPageById(m_pageId)) return FALSE;
    CBObject* box = m_box.release();
    layout->AttachObject(box, m_pageId);
    CRect bounds;
    if (auto* object = dynamic_cast<CBLayoutObject*>(box); object && object->GetBounds(bounds)) {
        CBLayoutRect area(m_pageId, bounds);
        document->UpdateAllViews(nullptr, hintInvalidatePageRect, &area);
    }
    document->UpdateAllViews(nullptr, hintRepaintAll, nullptr);
    document->UpdateAllViews(nullptr, hintSelectObject, box);
    return TRUE;
}

CBConnectAction::CBConnectAction(DWORD firstId, DWORD secondId, DWORD oldFollowerId, DWORD lastId)
    : CBUndoAction(IDS_UNDO_CONNECT, IDS_REDO_CONNECT),
      m_firstId(firstId),
      m_secondId(secondId),
      m_oldFollowerId(oldFollowerId),
      m_lastId(lastId)
{}

BOOL CBConnectAction::Undo(CBActiveDocument* document)
{
    return Relink(document, [this](CBLayoutManager& layout) {
        // With 1-3-4 and 2-5 joined as 1-2-5-3-4, the ids are first 1, second 2, old follower 3
        // and last 5. Undo cuts 5-3 and 1-2, then links 1-3. The cuts come first so that box 1 is
        // free to take its follower back. An old follower of 0 means the first box had none.
        if (m_oldFollowerId && m_lastId) Unlink(layout, m_lastId, m_oldFollowerId);
        const BOOL done = Unlink(layout, m_firstId, m_secondId);
        if (m_oldFollowerId) Link(layout, m_firstId, m_oldFollowerId);
        // Only the link between first and second decides the answer; the old follower's links do
        // not affect it.
        return done;
    });
}

BOOL CBConnectAction::Redo(CBActiveDocument* document)
{
    return Relink(document, [this](CBLayoutManager& layout) {
        // Box 1 has to let go of box 3 before it can take box 2; box 3 then goes behind box 5.
        if (m_oldFollowerId) Unlink(layout, m_firstId, m_oldFollowerId);
        const BOOL done = Link(layout, m_firstId, m_secondId);
        if (m_oldFollowerId && m_lastId) Link(layout, m_lastId, m_oldFollowerId);
        return done;
    });
}

CBDisconnectAction::CBDisconnectAction(DWORD firstId, DWORD secondId)
    : CBUndoAction(IDS_UNDO_DISCONNECT, IDS_REDO_DISCONNECT),
      m_firstId(firstId),
      m_secondId(secondId)
{}

BOOL CBDisconnectAction::Undo(CBActiveDocument* document)
{
    return Relink(document, [this](CBLayoutManager& layout) { return Link(layout, m_firstId, m_secondId); });
}

BOOL CBDisconnectAction::Redo(CBActiveDocument* document)
{
    return Relink(document, [this](CBLayoutManager& layout) { return Unlink(layout, m_firstId, m_secondId); });
}
