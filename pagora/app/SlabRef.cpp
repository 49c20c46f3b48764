// CBSlabRef: a selected object with its document, its owner page and the
// move and resize edits that record their undo steps.

#include "pagora/app/SlabRef.h"

#include "pagora/app/LayoutActions.h"
#include "pagora/app/ObjectActions.h"
#include "pagora/app/ObjectDialogs.h"
#include "pagora/app/ObjectScale.h"
#include "pagora/app/PropertyActions.h"
#include "pagora/app/SelectionActions.h"
#include "pagora/app/SelectionList.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/Kinds.h"
#include "pagora/layout/LayoutObject.h"
#include "pagora/layout/ObjectList.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "pagora/dialogs/BDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Resources.h"

#include <cstdio>

// Refers to a selected object by id and document and looks it up afresh on every call, so a
// reference whose object is no longer found gives empty answers and refuses edits. A successful
// lookup also proves that the document and its layout exist, which is why the edits use both
// without further checks. Edits share a pattern: test that the change is allowed and real, apply
// it with redraw hints to the views, then add an undo step holding what is needed to reverse it.
// Delete and cut both go through Remove, while cut and copy share the cloning.
CBSlabRef::CBSlabRef(CBLayoutObject* object, CBActiveDocument* document)
    : m_id(object ? object->GetId() : 0),
      m_document(document)
{}

CBLayoutObject* CBSlabRef::CloneObject(CBLayoutObject* object)
{
    const DWORD kind = object->GetKind();
    const bool picture = kind == kindArtSquare || kind == kindArtTall || kind == kindArtWide || kind == kindBitmap ||
                         kind == kindMetafile;
    return CloneLayoutObject(object, picture ? TRUE : FALSE);
}

CBLayoutManager* CBSlabRef::Layout() const
{
    return m_document ? m_document->GetLayoutManager() : nullptr;
}

// An id of 0 stands for no object. The cast also gives null when the id belongs to something in
// the layout that is not a layout object.
CBLayoutObject* CBSlabRef::GetObject() const
{
    CBLayoutManager* layout = Layout();
    return layout && m_id ? dynamic_cast<CBLayoutObject*>(layout->FindObjectById(m_id)) : nullptr;
}

CRect CBSlabRef::GetRect() const
{
    CBLayoutObject* object = GetObject();
    return object ? object->GetRect() : CRect();
}

CRect CBSlabRef::GetBounds() const
{
    CBLayoutObject* object = GetObject();
    CRect bounds;
    return object && object->GetBounds(bounds) ? bounds : CRect();
}

DWORD CBSlabRef::GetPageId() const
{
    CBLayoutObject* object = GetObject();
    return object ? object->GetPageId() : 0;
}

// Returns 0 when there is no object, no page or no layout.
int CBSlabRef::FindOwner() const
{
    CBLayoutManager* layout = Layout();
    const DWORD page = GetPageId();
    return layout && page ? layout->GetPageNumberById(page) : 0;
}

// Moves an object to a rectangle on the same page or another. Both pages must exist before
// anything is touched. The object is redrawn twice, since the first call covers the place it
// leaves and the second the place it reaches.
BOOL CBSlabRef::Move(DWORD fromPageId, DWORD toPageId, const CRect& rect) const
{
    CBLayoutManager* layout = Layout();
    CBLayoutObject* object = GetObject();
    if (!object || !layout->FindPageById(fromPageId) || !layout->FindPageById(toPageId)) return FALSE;
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    const CRect before = layout->MoveObject(fromPageId, m_id, rect, toPageId);
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    // MoveObject hands back the earlier rectangle. A null one is not proof of failure by itself,
    // so the move counts as failed only if the object is also not on the target page.
    if (before.IsRectNull() && object->GetPageId() != toPageId) return FALSE;
    // The step stores the rectangle the object really has now, not the one asked for, so redoing
    // it ends where the move did.
    m_document->AddUndoRecord(new CBMoveAction(m_id, before, object->GetRect(), fromPageId, toPageId));
    return TRUE;
}

// A resize is a move within one page with its own kind of undo step. No comparison is made, so a
// call with the same rectangle still adds a step.
BOOL CBSlabRef::Resize(DWORD pageId, const CRect& rect) const
{
    CBLayoutManager* layout = Layout();
    CBLayoutObject* object = GetObject();
    if (!object || !layout->FindPageById(pageId)) return FALSE;
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    const CRect before = layout->MoveObject(pageId, m_id, rect, pageId);
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    m_document->AddUndoRecord(new CBSlabResizeAction(m_id, before, object->GetRect(), pageId));
    return TRUE;
}

BOOL CBSlabRef::Delete() const
{
    return Remove(true, false);
}

// The list receives a clone; the document does not change and no undo step is added.
BOOL CBSlabRef::CopyTo(CBObjectList& list) const
{
    CBLayoutObject* object = GetObject();
    if (!object) return FALSE;
    CBLayoutObject* copy = CloneObject(object);
    return copy && list.Add(copy);
}

// The copy comes first, and the object is removed only if the list took it. No question is asked
// about losing the story, unlike Delete.
BOOL CBSlabRef::CutTo(CBObjectList& list) const
{
    return CopyTo(list) && Remove(false, true);
}

// Takes the object off its page for both delete and cut. `ask` allows the warning about a lost
// story, and `cut` picks which kind of undo step is recorded. FALSE means nothing was removed: no
// page, the user cancelled, or the layout did not release the object.
BOOL CBSlabRef::Remove(bool ask, bool cut) const
{
    CBLayoutManager* layout = Layout();
    CBLayoutObject* object = GetObject();
    CBPage* page = object ? layout->FindPageById(object->GetPageId()) : nullptr;
    if (!page) return FALSE;
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    auto* box = CBLayoutManager::IsTextSlab(object) ? static_cast<CBTextSlab*>(object) : nullptr;
    CBStory* story = box && box->HasStory() ? layout->FindStory(box->GetStoryId()) : nullptr;
    // The warning appears only when this box is the last one showing a story with text. With a
    // second linked box the story lives on there, so the box goes without a question.
    if (ask && story && box->HasText() && story->Frames().size() == 1 &&
        AfxMessageBox("Your story will be deleted.", MB_OKCANCEL) != IDOK)
        return FALSE;
    const DWORD pageId = page->GetId();
    // The object is raised to the front before it is taken out, and any rise is recorded ahead of
    // the removal. Undoing in reverse order then puts the object back before its old depth is
    // restored.
    if (const int rose = page->BringToFront(m_id); rose > 0)
        m_document->AddUndoRecord(new CBBringToFrontAction(m_id, pageId, rose));
    // The neighbours in the story's chain must be read while the box is still in it. They are 0 at
    // either end or without a story, and the text box steps keep them for linking the box in
    // again.
    const DWORD previous = story ? story->GetPrevFrame(m_id) : 0, next = story ? story->GetNextFrame(m_id) : 0;
    // The detached object is not deleted here: it is passed to the undo step, which needs it to
    // bring the object back.
    CBObject* detached = layout->DetachObject(m_id, pageId);
    if (!detached) return FALSE;
    m_document->UpdateAllViews(nullptr, hintRedrawObject, detached);
    if (box && cut)
        m_document->AddUndoRecord(new CBCutTextBoxAction(detached, m_id, pageId, next, previous));
    else if (box)
        m_document->AddUndoRecord(new CBDeleteTextBoxAction(detached, m_id, pageId, next, previous));
    else if (cut)
        m_document->AddUndoRecord(new CBCutAction(detached, m_id, pageId));
    else
        m_document->AddUndoRecord(new CBDeleteAction(detached, m_id, pageId));
    return TRUE;
}

// Returns the new object's id, or 0 when nothing was made. Given `record`, the undo step goes to
// the caller, who must then add it or dispose of it; otherwise it goes on the document's undo
// list.
DWORD CBSlabRef::Duplicate(CBUndoAction** record) const
{
    CBLayoutManager* layout = Layout();
    CBLayoutObject* object = GetObject();
    CBPage* page = object ? layout->FindPageById(object->GetPageId()) : nullptr;
    if (!page) return 0;
    CBLayoutObject* copy = CloneObject(object);
    if (!copy) return 0;
    CRect rect = object->GetRect();
    // The copy is shifted right and down so that it does not hide exactly over the original. It is
    // constrained to the page before being added, and asked into the selection only after it
    // belongs there.
    rect.OffsetRect(200, 200);
    copy->SetRect(rect);
    page->ConstrainObject(copy);
    page->AddChild(copy);
    m_document->UpdateAllViews(nullptr, hintRedrawObject, copy);
    m_document->UpdateAllViews(nullptr, hintAddToSelection, copy);
    auto* action = new CBDuplicateAction(m_id, copy->GetId(), page->GetId());
    if (record)
        *record = action;
    else
        m_document->AddUndoRecord(action);
    return copy->GetId();
}

BOOL CBSlabRef::SetTint(int percent) const
{
    CBLayoutObject* object = GetObject();
    if (!object) return FALSE;
    // Read before the change, because the object keeps no earlier tint and the undo step needs it.
    const int before = object->GetTint();
    if (!object->SetTint(percent)) return FALSE;
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    m_document->AddUndoRecord(new CBTintAction(m_id, before, percent));
    return TRUE;
}

BOOL CBSlabRef::Flip(int kind) const
{
    CBLayoutObject* object = GetObject();
    // Kinds outside the range from horizontal to both are refused before the cast to the
    // enumeration.
    if (!object || kind < CBFlipAction::horizontal || kind > CBFlipAction::both) return FALSE;
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    if (!FlipObject(*object, CBFlipAction::Kind(kind))) return FALSE;
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    m_document->AddUndoRecord(new CBFlipAction(m_id, CBFlipAction::Kind(kind)));
    return TRUE;
}

// Turns the object a quarter and records the rectangles before and after, since a turn changes its
// extent. A refused turn adds no step.
BOOL CBSlabRef::Rotate(bool right) const
{
    CBLayoutObject* object = GetObject();
    CBPage* page = object ? Layout()->FindPageById(object->GetPageId()) : nullptr;
    if (!page) return FALSE;
    const CRect before = object->GetRect();
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    if (!(right ? object->RotateRight() : object->RotateLeft())) return FALSE;
    const CRect after = object->GetRect();
    // The object has turned itself, so the page is given the resulting rectangle as well.
    page->SetObjectRect(m_id, after);
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    m_document->AddUndoRecord(new QuarterTurnAction(m_id, before, after, right ? 1 : 0));
    return TRUE;
}

BOOL CBSlabRef::SetColor(COLORREF colour) const
{
    CBLayoutObject* object = GetObject();
    if (!object || !object->Can(kMayColor)) return FALSE;
    const COLORREF before = GetObjectColor(*object);
    // Choosing the colour it already has is not an edit, so no empty undo step appears.
    if (before == colour || !SetObjectColor(*object, colour)) return FALSE;
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    m_document->AddUndoRecord(new CBColorAction(m_id, before, colour));
    return TRUE;
}

BOOL CBSlabRef::SetFrameColor(COLORREF colour) const
{
    CBLayoutObject* object = GetObject();
    if (!object || !object->Can(kMayColorFrame) || GetObjectFrameColor(*object) == colour) return FALSE;
    // The setter returns the colour it replaced, which the undo step keeps.
    const COLORREF before = object->SetFrameColor(colour);
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    m_document->AddUndoRecord(new CBFrameColorAction(m_id, before, colour));
    return TRUE;
}

BOOL CBSlabRef::SetBehindColor(COLORREF colour) const
{
    CBLayoutObject* object = GetObject();
    if (!object || !object->Can(kMayColorBehind) || GetObjectBehindColor(*object) == colour) return FALSE;
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    const COLORREF before = SetObjectBehindColor(m_document, *object, colour);
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    m_document->AddUndoRecord(new CBBehindColorAction(m_id, before, colour));
    return TRUE;
}

COLORREF CBSlabRef::GetColor() const
{
    CBLayoutObject* object = GetObject();
    return object ? GetObjectColor(*object) : noColor;
}

COLORREF CBSlabRef::GetFrameColor() const
{
    CBLayoutObject* object = GetObject();
    return object ? GetObjectFrameColor(*object) : noColor;
}

COLORREF CBSlabRef::GetBehindColor() const
{
    CBLayoutObject* object = GetObject();
    return object ? GetObjectBehindColor(*object) : noColor;
}

BOOL CBSlabRef::HasFrame() const
{
    auto* box = dynamic_cast<CBBoxSlab*>(GetObject());
    return box && box->m_frameOn > 0;
}

// Only box objects have a frame. For anything else the result is FALSE and the three outputs keep
// what the caller put in them.
BOOL CBSlabRef::GetFrame(int& style, int& frameOn, int& shadow) const
{
    auto* box = dynamic_cast<CBBoxSlab*>(GetObject());
    if (!box) return FALSE;
    style = FindLineStyle(box->m_frameWidths);
    frameOn = box->m_frameOn ? 1 : 0;
    shadow = box->m_shadowOn ? 1 : 0;
    return TRUE;
}

// A negative style keeps the line widths, and -1 for `frameOn` or `shadow` keeps that switch, so a
// caller can change one setting alone. Returns FALSE when the object is no box, may not be framed,
// the style is past the table's end, or nothing would differ.
BOOL CBSlabRef::SetFrame(int style, int frameOn, int shadow) const
{
    CBLayoutObject* object = GetObject();
    auto* box = dynamic_cast<CBBoxSlab*>(object);
    if (!box || !object->Can(kMayFrame) || style >= int(g_LineStyles.size())) return FALSE;
    const CBFrameSettings before = CBFrameSettings::Of(*box);
    CBFrameSettings after = before;
    if (style >= 0) {
        after.widths = g_LineStyles[size_t(style)];
        after.frameOn = TRUE;
    }
    // Applied after the style, so an explicit value wins over the frame that a style turns on.
    // Style 2 with `frameOn` 0 and `shadow` 1 stores that style's widths, with frame and shadow
    // both off.
    if (frameOn != -1) after.frameOn = frameOn ? TRUE : FALSE;
    // A shadow can be turned on only with a frame, so the frame's final state has to be settled
    // first.
    if (shadow != -1) after.shadowOn = shadow && after.frameOn > 0 ? TRUE : FALSE;
    if (after.widths == before.widths && after.frameOn == before.frameOn && after.shadowOn == before.shadowOn)
        return FALSE;
    auto* action = new CBFrameSettingsAction(IDS_UNDO_FRAME, IDS_REDO_FRAME, m_id, before, after);
    action->Redo(m_document);  // the step's own way of setting a frame: each switch re-rendered, the text re-flowed
    m_document->AddUndoRecord(action);
    return TRUE;
}

BOOL CBSlabRef::GetWrap(int& mode, int& spacing) const
{
    auto* box = dynamic_cast<CBTextSlab*>(GetObject());
    if (!box) return FALSE;
    mode = int(box->m_wrapMode);
    spacing = int(box->m_wrapDistance);
    return TRUE;
}

// Both settings run from 0 to 2, and anything else is refused. The change goes through the page
// rather than straight into the box, so the page must be found first.
BOOL CBSlabRef::SetWrap(int mode, int spacing) const
{
    CBLayoutObject* object = GetObject();
    auto* box = dynamic_cast<CBTextSlab*>(object);
    CBPage* page = box && object->Can(kMayWrapText) ? Layout()->FindPageById(box->GetPageId()) : nullptr;
    if (!page || mode < 0 || mode > 2 || spacing < 0 || spacing > 2) return FALSE;
    const CBWrapSetting before{int(box->m_wrapMode), int(box->m_wrapDistance)}, after{mode, spacing};
    if (before == after) return FALSE;
    page->SetTextWrap(m_id, DWORD(mode), DWORD(spacing));
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    m_document->AddUndoRecord(new CBTextWrapAction(m_id, before, after));
    return TRUE;
}

// Lets the user type a new position and size. Cancelling, choosing the same rectangle or choosing
// an empty one leaves the object and the undo list alone.
BOOL CBSlabRef::EditPosition() const
{
    CBLayoutObject* object = GetObject();
    const DWORD pageId = object ? object->GetPageId() : 0;
    if (!pageId) return FALSE;
    const CRect before = object->GetRect();
    CRect chosen = before;
    if (!RunObjectPositionDialog(*object, *Layout(), chosen)) return FALSE;
    // Edges entered the wrong way round are swapped first; otherwise the rectangle would count as
    // empty and be refused.
    chosen.NormalizeRect();
    // A rule keeps its one extent of 0; anything else needs both.
    const bool empty = object->IsKind(kindLine) ? chosen.Width() == 0 && chosen.Height() == 0 : chosen.IsRectEmpty();
    if (chosen == before || empty) return FALSE;
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    Layout()->MoveObject(pageId, m_id, chosen, pageId);
    m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    // All earlier undo steps are dropped here, so after this edit the position change is the only
    // one that can be undone.
    m_document->ClearUndoList();
    m_document->AddUndoRecord(new CBPositionAction(m_id, before, object->GetRect()));
    return TRUE;
}

// Asks for a percentage until it is within the object's limits or the user cancels. The object
// must allow scaling and be on a page. ScaleObjectBy does the work, and its answer is returned.
BOOL CBSlabRef::Scale() const
{
    CBLayoutObject* object = GetObject();
    if (!object || !object->Can(kMayScale) || !object->GetPageId()) return FALSE;
    const CBScaleLimits limits = ScaleLimitsOf(*object, *Layout());
    int percent = limits.start;
    while (true) {
        // `percent` is not reset between rounds, so after a refusal the dialog starts from the
        // number that was refused.
        if (!RunScaleDialog(percent, limits.least, limits.most)) return FALSE;
        if (percent >= limits.least && percent <= limits.most) break;
        char format[128] = {}, text[192] = {};
        ::LoadString(nullptr, IDS_INT_RANGE, format, sizeof format);
        // The loaded text is used as the format, so every translation of it must take exactly two
        // integers, the least value first.
        std::snprintf(text, sizeof text, format, limits.least, limits.most);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    if (percent == 100) return FALSE;  // the same size: nothing to record
    return ScaleObjectBy(m_document, *object, percent);
}
