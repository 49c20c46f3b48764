// The undo steps of Delete, Duplicate, Tint and the flips, and the mark that
// heads a group.

#include "pagora/app/ObjectActions.h"

#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/LayoutObject.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/win/Resources.h"

// Carries out undo and redo for taking objects off and putting them back on their pages, for tints
// and for flips, and supplies the menu texts for some of these commands. The detaching steps share
// one piece of state: m_object is set while the object is off its page and owned by the action,
// and null while it is on the page, so a step run in the wrong state answers FALSE. Objects are
// looked up again by id on each run, and views learn of changes through document hints. Story
// links are rebuilt by a separate step that must be redone after its boxes are back.
void RegisterObjectActionStrings()
{
    RegisterStrings({{IDS_UNDO_FLIP, "&Undo Flip"},
                     {IDS_REDO_FLIP, "&Redo Flip"},
                     {IDS_UNDO_TINT, "&Undo Tint"},
                     {IDS_REDO_TINT, "&Redo Tint"},
                     {IDS_UNDO_DUPLICATE, "&Undo Duplicate"},
                     {IDS_REDO_DUPLICATE, "&Redo Duplicate"}});
}

namespace {

// A null document gives a null layout, so callers need only one test for both.
CBLayoutManager* LayoutOf(CBActiveDocument* document)
{
    return document ? document->GetLayoutManager() : nullptr;
}

void Hint(CBActiveDocument* document, LPARAM hint, CObject* object = nullptr)
{
    document->UpdateAllViews(nullptr, hint, object);
}

// Invalidates the object's drawn area on the page.
void HintArea(CBActiveDocument* document, CBObject* object, DWORD pageId)
{
    CRect bounds;
    if (auto* layoutObject = dynamic_cast<CBLayoutObject*>(object); layoutObject && layoutObject->GetBounds(bounds)) {
        CBLayoutRect area(pageId, bounds);
        Hint(document, hintInvalidatePageRect, &area);
    }
}

}  // namespace

// Takes ownership of detached. A null pointer means the object starts out on its page, as after a
// Paste or Duplicate.
CBDetachAction::CBDetachAction(UINT undoText, UINT redoText, CBObject* detached, DWORD objectId, DWORD pageId)
    : CBUndoAction(undoText, redoText),
      m_object(detached),
      m_objectId(objectId),
      m_pageId(pageId)
{}

// Defaulted here because the header only forward-declares CBObject, and unique_ptr needs the full
// type to delete it.
CBDetachAction::~CBDetachAction() = default;

BOOL CBDetachAction::Attach(CBActiveDocument* document)
{
    CBLayoutManager* layout = LayoutOf(document);
    // All checks come before release(), so a failed Attach leaves the object still owned by the
    // action.
    if (!layout || !m_object || !layout->FindPageById(m_pageId)) return FALSE;
    layout->AttachObject(m_object.release(), m_pageId);
    return TRUE;
}

BOOL CBDetachAction::Detach(CBActiveDocument* document)
{
    CBLayoutManager* layout = LayoutOf(document);
    // An object already held means the step was already taken.
    if (!layout || m_object) return FALSE;
    CBObject* object = layout->DetachObject(m_objectId, m_pageId);
    if (!object) return FALSE;
    m_object.reset(object);
    return TRUE;
}

BOOL CBDeleteAction::Undo(CBActiveDocument* document)
{
    // Attach empties m_object, so the pointer is kept first for the selection hint.
    CBObject* object = m_object.get();
    if (!Attach(document)) return FALSE;
    Hint(document, hintRepaintAll);
    Hint(document, hintSelectObject, object);
    return TRUE;
}

BOOL CBDeleteAction::Redo(CBActiveDocument* document)
{
    if (!Detach(document)) return FALSE;
    Hint(document, hintEraseSelection);
    Hint(document, hintRepaintAll);
    return TRUE;
}

CBDeleteTextBoxAction::CBDeleteTextBoxAction(CBObject* detached, DWORD objectId, DWORD pageId, DWORD nextId,
                                             DWORD previousId, UINT undoText, UINT redoText)
    : CBDetachAction(undoText, redoText, detached, objectId, pageId),
      m_nextId(nextId),
      m_previousId(previousId)
{}

BOOL CBDeleteTextBoxAction::Undo(CBActiveDocument* document)
{
    CBObject* object = m_object.get();
    // The neighbour ids and the detached mark are set before Attach, so they are in place when the
    // layout receives the box.
    if (auto* box = dynamic_cast<CBTextSlab*>(object)) {
        box->m_nextFrameId = m_nextId;
        box->m_prevFrameId = m_previousId;
        box->m_detached = 1;
    }
    if (!Attach(document)) return FALSE;
    HintArea(document, object, m_pageId);
    Hint(document, hintRepaintAll);
    Hint(document, hintSelectObject, object);
    return TRUE;
}

BOOL CBDeleteTextBoxAction::Redo(CBActiveDocument* document)
{
    CBLayoutManager* layout = LayoutOf(document);
    CBObject* box = layout && !m_object ? layout->FindObjectById(m_objectId) : nullptr;
    if (!box) return FALSE;
    // Sent while the box is still on its page; Detach comes last.
    HintArea(document, box, m_pageId);
    Hint(document, hintEraseSelection);
    return Detach(document);
}

BOOL CBDuplicateAction::Undo(CBActiveDocument* document)
{
    CBLayoutManager* layout = LayoutOf(document);
    CBObject* copy = layout && !m_object ? layout->FindObjectById(m_objectId) : nullptr;
    if (!copy) return FALSE;
    // The copy may have changed pages since it was recorded. If it was recorded on page 3 and is
    // now on 4, Detach looks on 4 and Redo returns it there.
    if (auto* object = dynamic_cast<CBLayoutObject*>(copy)) m_pageId = object->GetPageId();
    Hint(document, hintRedrawObject, copy);
    if (!Detach(document)) return FALSE;
    // The source may be gone; the undo still succeeds, just without selecting it.
    if (CBObject* source = layout->FindObjectById(m_sourceId)) {
        Hint(document, hintAddToSelection, source);
        Hint(document, hintRedrawObject, source);
    }
    return TRUE;
}

BOOL CBDuplicateAction::Redo(CBActiveDocument* document)
{
    CBLayoutManager* layout = LayoutOf(document);
    CBPage* page = layout && m_object ? layout->FindPageById(m_pageId) : nullptr;
    if (!page) return FALSE;
    // Back on the page out of any chain: a copied box's story, if it has
    // one, runs through it again by its own record after all are back.
    CBObject* copy = m_object.release();
    if (auto* box = dynamic_cast<CBTextSlab*>(copy)) {
        box->m_detached = 0;
        box->m_prevFrameId = box->m_nextFrameId = 0;
    }
    // Goes straight to the page rather than through Attach, with the links already cleared above.
    page->AddChild(copy);
    Hint(document, hintAddToSelection, copy);
    Hint(document, hintRedrawObject, copy);
    return TRUE;
}

BOOL CBPasteObjectAction::Undo(CBActiveDocument* document)
{
    CBLayoutManager* layout = LayoutOf(document);
    CBObject* object = layout && !m_object ? layout->FindObjectById(m_objectId) : nullptr;
    if (!object) return FALSE;
    // Redraw is asked for while the object is still on its page.
    Hint(document, hintRedrawObject, object);
    if (!Detach(document)) return FALSE;
    Hint(document, hintEraseSelection);
    Hint(document, hintRepaintAll);
    return TRUE;
}

BOOL CBPasteObjectAction::Redo(CBActiveDocument* document)
{
    CBLayoutManager* layout = LayoutOf(document);
    CBPage* page = layout && m_object ? layout->FindPageById(m_pageId) : nullptr;
    if (!page) return FALSE;
    CBObject* object = m_object.release();
    page->AddChild(object);
    // Added to the selection: a Paste of several objects selects them all
    // again (the group's mark empties the selection first).
    Hint(document, hintRedrawObject, object);
    Hint(document, hintAddToSelection, object);
    return TRUE;
}

BOOL CBPasteStoryAction::Redo(CBActiveDocument* document)
{
    CBLayoutManager* layout = LayoutOf(document);
    CBStory* story = layout ? layout->FindStory(m_storyId) : nullptr;
    if (!story) return FALSE;
    // The boxes came back as they left (on their page, out of any chain); the
    // one left last still holds the story's text.
    std::vector<CBTextSlab*> boxes;
    // The box count stands for "no holder found", since no index can reach it.
    size_t holder = m_boxes.size();
    for (DWORD id : m_boxes) {
        auto* box = dynamic_cast<CBTextSlab*>(layout->FindObjectById(id));
        if (!box || box->GetPageId() == 0) return FALSE;
        box->m_detached = 0;
        box->m_prevFrameId = box->m_nextFrameId = 0;
        // Taken before push_back, so the size is this box's own index.
        if (box->GetStoryId() == m_storyId) holder = boxes.size();
        boxes.push_back(box);
    }
    // Also rejects an empty list (0 == 0), so front() below has a box.
    if (holder == boxes.size()) return FALSE;
    if (story->Frames().empty()) story->InsertFrameAfter(0, boxes[holder]->GetId());
    // Links outward from the holder so that each new link touches a box already in the chain. With
    // four boxes and holder 2, this loop links 1-2 then 0-1, and the next links 2-3.
    for (size_t i = holder; i-- > 0;) layout->LinkTextSlabs(boxes[i], boxes[i + 1]);
    for (size_t i = holder + 1; i < boxes.size(); ++i) layout->LinkTextSlabs(boxes[i - 1], boxes[i]);
    // Reformats from the first box only once the whole chain is joined.
    boxes.front()->Reformat(nullptr);
    for (CBTextSlab* box : boxes) Hint(document, hintRedrawObject, box);
    return TRUE;
}

// Succeeds even without a document. Redo calls this too, emptying the selection before the group's
// objects add themselves to it.
BOOL CBGroupMarkAction::Undo(CBActiveDocument* document)
{
    if (document) Hint(document, hintEraseSelection);
    return TRUE;
}

namespace {

// Null when the document, the layout or the object is missing, or when the object is not a layout
// object.
CBLayoutObject* ObjectOf(CBActiveDocument* document, DWORD id)
{
    CBLayoutManager* layout = LayoutOf(document);
    return layout ? dynamic_cast<CBLayoutObject*>(layout->FindObjectById(id)) : nullptr;
}

}  // namespace

// Serves both directions: Undo passes the old percentage, Redo the new one. A refused tint sends
// no redraw.
BOOL CBTintAction::Apply(CBActiveDocument* document, int percent)
{
    CBLayoutObject* object = ObjectOf(document, m_objectId);
    if (!object || !object->SetTint(percent)) return FALSE;
    Hint(document, hintRedrawObject, object);
    return TRUE;
}

BOOL FlipObject(CBLayoutObject& object, CBFlipAction::Kind kind)
{
    switch (kind) {
        case CBFlipAction::horizontal: return object.FlipHorizontal();
        case CBFlipAction::vertical: return object.FlipVertical();
        // Takes both, and any other value.
        default: return object.FlipBoth();
    }
}

// Redo calls this as well: a second flip of the same kind cancels the first, so no earlier state
// is stored.
BOOL CBFlipAction::Undo(CBActiveDocument* document)
{
    CBLayoutObject* object = ObjectOf(document, m_objectId);
    if (!object || !FlipObject(*object, m_kind)) return FALSE;
    Hint(document, hintRedrawObject, object);
    return TRUE;
}
