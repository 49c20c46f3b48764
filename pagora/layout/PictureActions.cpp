// The undo steps of Replace Graphic and of an added graphic: objects taken
// off and put back on their page, the views told what to repaint and select.

#include "pagora/layout/PictureActions.h"

#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/Container.h"

namespace {

// Takes graphics off a page and puts them back for undo and redo. Pages are found by id on every
// call, and a missing document or page, or an object of another type, makes the step return FALSE
// before anything changes. Replacing swaps two objects through Exchange, while an added graphic
// travels between its page and m_held.
CBContainer* PageOf(CBActiveDocument* document, DWORD pageId)
{
    return document ? dynamic_cast<CBContainer*>(document->FindObjectById(pageId)) : nullptr;
}

}  // namespace


CBGraphicReplaceAction::CBGraphicReplaceAction(CBLayoutObject* oldObject, CBLayoutObject* newObject, DWORD pageId)
    : CBUndoAction("&Undo Replace Graphic", "&Redo Replace Graphic"),
      m_old(oldObject),
      m_new(newObject),
      m_pageId(pageId)
{}

CBGraphicReplaceAction::~CBGraphicReplaceAction()
{
    delete (m_done ? m_new : m_old);
}

// Undo and Redo differ only in the order of the two objects passed in. The selection is erased
// before the outgoing object leaves the page, and the incoming one is selected only once it is a
// child with its page id set.
BOOL CBGraphicReplaceAction::Exchange(CBActiveDocument* document, CBLayoutObject* off, CBLayoutObject* on)
{
    CBContainer* page = PageOf(document, m_pageId);
    if (!page) return FALSE;
    document->UpdateAllViews(nullptr, hintEraseSelection, nullptr);
    page->RemoveChild(off->GetId());
    off->ClearPageId();
    page->AddChild(on);
    on->SetPageId(m_pageId);
    CRect area = off->GetBoundsRect();
    area.IntersectRect(area, on->GetBoundsRect());
    CBLayoutRect hint(m_pageId, area);
    document->UpdateAllViews(nullptr, hintInvalidatePageRect, &hint);
    document->UpdateAllViews(nullptr, hintSelectObject, on);
    return TRUE;
}

BOOL CBGraphicReplaceAction::Undo(CBActiveDocument* document)
{
    return Exchange(document, m_new, m_old);
}

BOOL CBGraphicReplaceAction::Redo(CBActiveDocument* document)
{
    return Exchange(document, m_old, m_new);
}

// The graphic is recorded by id only; m_held stays null until Undo takes the object off the page.
CBAddGraphicAction::CBAddGraphicAction(CBLayoutObject* object, DWORD pageId)
    : CBUndoAction("&Undo Graphic", "&Redo Graphic"),
      m_objectId(object->GetId()),
      m_pageId(pageId)
{}

CBAddGraphicAction::~CBAddGraphicAction()
{
    delete m_held;
}

BOOL CBAddGraphicAction::Undo(CBActiveDocument* document)
{
    CBContainer* page = PageOf(document, m_pageId);
    if (!page) return FALSE;
    document->UpdateAllViews(nullptr, hintEraseSelection, nullptr);
    // Sent before RemoveChild, while the graphic is still on its page.
    if (CBObject* object = page->FindChild(m_objectId)) document->UpdateAllViews(nullptr, hintRedrawObject, object);
    auto* object = dynamic_cast<CBLayoutObject*>(page->RemoveChild(m_objectId));
    if (!object) return FALSE;
    object->ClearPageId();
    m_held = object;
    return TRUE;
}

BOOL CBAddGraphicAction::Redo(CBActiveDocument* document)
{
    CBContainer* page = PageOf(document, m_pageId);
    if (!page || !m_held) return FALSE;
    CBLayoutObject* object = m_held;
    // Cleared as the object returns to the page, so that the destructor does not delete a graphic
    // in use. A second Redo without an Undo between finds null and returns FALSE.
    m_held = nullptr;
    page->AddChild(object);
    object->SetPageId(m_pageId);
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    document->UpdateAllViews(nullptr, hintSelectObject, object);
    return TRUE;
}
