// The colour words of the layout objects by kind, and the undo steps of the
// object, frame and behind colours.

#include "pagora/app/PropertyActions.h"

#include "pagora/app/ObjectScale.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/Kinds.h"
#include "pagora/layout/Line.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"
#include "platform/win/Resources.h"

// Colours, wraps and moves layout objects, and wraps each such change in an undo step. The free
// functions choose an object's colour word by its kind and answer FALSE or noColor when there is
// none. Each step holds an object id and two values; its Apply looks the object up again, sets the
// value it is handed, and asks the views to redraw. An object or page that can't be found makes
// Apply answer FALSE before anything has changed.
void RegisterPropertyActionStrings()
{
    RegisterStrings({{IDS_UNDO_FRAME, "&Undo Frame"},
                     {IDS_REDO_FRAME, "&Redo Frame"},
                     {IDS_UNDO_POSITION, "&Undo Object Position"},
                     {IDS_REDO_POSITION, "&Redo Object Position"},
                     {IDS_UNDO_SCALE, "&Undo Scale"},
                     {IDS_REDO_SCALE, "&Redo Scale"},
                     {IDS_UNDO_TEXT_WRAP, "&Undo Text Wrap"},
                     {IDS_REDO_TEXT_WRAP, "&Redo Text Wrap"},
                     {IDS_COLOR_TEXT, "Color Text"},
                     {IDS_COLOR_OBJECT, "Color Object"},
                     {IDS_COLOR_FRAME, "Color Frame"},
                     {IDS_COLOR_BACKGROUND, "Color Background"}});
}

namespace {

// Null for a null document, an unknown id, or an id that belongs to something other than a layout
// object, so callers need one test only. A non-null answer also proves that the document is there,
// which the Apply methods rely on.
CBLayoutObject* ObjectOf(CBActiveDocument* document, DWORD id)
{
    return document ? dynamic_cast<CBLayoutObject*>(document->FindObjectById(id)) : nullptr;
}

}  // namespace

BOOL SetObjectColor(CBLayoutObject& object, COLORREF colour)
{
    // The kind alone justifies the static_cast here; the branches below also check the class at
    // run time.
    if (object.IsKind(kindLine)) {
        static_cast<CBLine&>(object).SetColor(colour);
        return TRUE;
    }
    if (object.IsKind(kindGraphic)) {
        auto* art = dynamic_cast<CBVYMSlab*>(&object);
        // A graphic of another class is refused here and does not go on to the rectangle and box
        // tests.
        if (!art) return FALSE;
        art->SetArtColor(colour);
        return TRUE;
    }
    if (auto* rect = dynamic_cast<CBRectSlab*>(&object); rect && object.IsKind(kindRect)) {
        rect->SetColor(colour);
        return TRUE;
    }
    if (auto* box = dynamic_cast<CBBoxSlab*>(&object); box && object.IsKind(kindBox)) {
        box->SetColor(colour);
        return TRUE;
    }
    return FALSE;
}

COLORREF GetObjectColor(CBLayoutObject& object)
{
    if (object.IsKind(kindLine)) return static_cast<CBLine&>(object).GetColor();
    if (object.IsKind(kindGraphic)) {
        auto* art = dynamic_cast<CBVYMSlab*>(&object);
        return art ? art->GetArtColor() : noColor;
    }
    auto* box = dynamic_cast<CBBoxSlab*>(&object);
    return box && object.IsKind(kindBox) ? box->GetColor() : noColor;
}

COLORREF GetObjectFrameColor(CBLayoutObject& object)
{
    auto* box = dynamic_cast<CBBoxSlab*>(&object);
    return box && object.IsKind(kindBox) ? box->GetFrameColor() : noColor;
}

// A transparent slab answers noColor whatever fill colour it still holds, so the answer can be
// handed back to SetObjectBehindColor to make it transparent again.
COLORREF GetObjectBehindColor(CBLayoutObject& object)
{
    auto* slab = dynamic_cast<CBSlab*>(&object);
    return slab && !slab->IsTransparent() ? slab->GetFillColor() : noColor;
}

COLORREF SetObjectBehindColor(CBActiveDocument* document, CBLayoutObject& object, COLORREF colour)
{
    // The fill goes first, because the text must flow by the new state. An object without a page
    // still gets its colour; only the reflow is skipped.
    const COLORREF before = object.SetFillColor(colour);
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    if (CBPage* page = layout ? layout->FindPageById(object.GetPageId()) : nullptr) {
        page->InvalidateTextInRect(object.GetRect());
        page->BuildRegion();
    }
    return before;
}

CBColorAction::CBColorAction(DWORD objectId, COLORREF before, COLORREF after)
    : CBSettingUndoAction(IDS_UNDO_COLOR, IDS_REDO_COLOR, objectId, before, after)
{}

BOOL CBColorAction::Apply(CBActiveDocument* document, const COLORREF& colour)
{
    CBLayoutObject* object = ObjectOf(document, m_objectId);
    // A kind without a colour word ends here too, with no redraw.
    if (!object || !SetObjectColor(*object, colour)) return FALSE;
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    return TRUE;
}

CBFrameColorAction::CBFrameColorAction(DWORD objectId, COLORREF before, COLORREF after)
    : CBSettingUndoAction(IDS_UNDO_COLOR, IDS_REDO_COLOR, objectId, before, after)
{}

BOOL CBFrameColorAction::Apply(CBActiveDocument* document, const COLORREF& colour)
{
    CBLayoutObject* object = ObjectOf(document, m_objectId);
    if (!object) return FALSE;
    // No kind is tested here: the step answers TRUE as soon as the object exists.
    object->SetFrameColor(colour);
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    return TRUE;
}

CBBehindColorAction::CBBehindColorAction(DWORD objectId, COLORREF before, COLORREF after)
    : CBSettingUndoAction(IDS_UNDO_COLOR, IDS_REDO_COLOR, objectId, before, after)
{}

BOOL CBBehindColorAction::Apply(CBActiveDocument* document, const COLORREF& colour)
{
    CBLayoutObject* object = ObjectOf(document, m_objectId);
    if (!object) return FALSE;
    SetObjectBehindColor(document, *object, colour);
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    return TRUE;
}

CBTextWrapAction::CBTextWrapAction(DWORD objectId, CBWrapSetting before, CBWrapSetting after)
    : CBSettingUndoAction(IDS_UNDO_TEXT_WRAP, IDS_REDO_TEXT_WRAP, objectId, before, after)
{}

BOOL CBTextWrapAction::Apply(CBActiveDocument* document, const CBWrapSetting& wrap)
{
    // Only a text box passes; any other object leaves page null and the step answers FALSE.
    auto* box = dynamic_cast<CBTextSlab*>(ObjectOf(document, m_objectId));
    CBPage* page = box ? document->GetLayoutManager()->FindPageById(box->GetPageId()) : nullptr;
    if (!page) return FALSE;
    page->SetTextWrap(m_objectId, DWORD(wrap.mode), DWORD(wrap.spacing));
    document->UpdateAllViews(nullptr, hintRedrawObject, box);
    return TRUE;
}

CBPositionAction::CBPositionAction(DWORD objectId, const CRect& before, const CRect& after)
    : CBSettingUndoAction(IDS_UNDO_POSITION, IDS_REDO_POSITION, objectId, before, after)
{}

BOOL CBPositionAction::Apply(CBActiveDocument* document, const CRect& rect)
{
    CBLayoutObject* object = ObjectOf(document, m_objectId);
    // Page id 0 stands for no page, and covers a missing object as well.
    const DWORD pageId = object ? object->GetPageId() : 0;
    if (!pageId) return FALSE;
    // Redrawn twice: before the move for the place the object leaves, after it for the place it
    // takes. Going from left 0 to left 200, the first call covers the old spot and the second the
    // new one.
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    // The same page is given twice, so the step moves an object within its page and never to
    // another.
    document->GetLayoutManager()->MoveObject(pageId, m_objectId, rect, pageId);
    document->UpdateAllViews(nullptr, hintRedrawObject, object);
    return TRUE;
}
