// Replace Graphic and Import Image: the chosen picture made into a slab by
// the layout manager, the old slab's look carried over, and the undo steps.

#include "pagora/text/PictureEditor.h"

#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/PictureActions.h"
#include "pagora/layout/PictureImport.h"
#include "pagora/layout/PlaceableMetafile.h"
#include "pagora/layout/WMFSlab.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"

namespace {

// A new slab of the chosen picture centred on the point; none when cancelled.
CBBoxSlab* MakeChosenPicture(CBLayoutManager& layout, CString& name, int pageNumber, LONG cx, LONG cy, int& sharpness,
                             int& brightness, CBActiveDocument* document)
{
    // The result is either one of two special codes, cancelled or metafile, or the image itself,
    // which goes straight to CreateBMPSlab.
    const long chosen = ChoosePictureFile(name, sharpness, brightness);
    if (chosen == kPictureCancelled) return nullptr;
    // Sent only after a choice is made, so cancelling leaves the views' selection as it was.
    document->UpdateAllViews(nullptr, hintEraseSelection, nullptr);
    if (chosen != kPictureIsMetafile) return layout.CreateBMPSlab(LONG(chosen), name, pageNumber, cx, cy);
    HMETAFILE metafile = nullptr;
    LONG extentX = 0, extentY = 0;
    if (!LoadMetafileFile(static_cast<const char*>(name), &metafile, &extentX, &extentY)) return nullptr;
    CBBoxSlab* slab = layout.CreateWMFSlab(name, metafile, extentX, extentY, pageNumber, cx, cy);
    // The local handle is released whether or not a slab could be made.
    DeleteMetaFile(metafile);
    return slab;
}

// Both picture classes have their own GetName, so the type must be found first; another kind of
// slab, or null, gives an empty name.
CString PictureName(CBBoxSlab* slab)
{
    if (auto* bitmap = dynamic_cast<CBBMPSlab*>(slab)) return bitmap->GetName();
    if (auto* metafile = dynamic_cast<CBWMFSlab*>(slab)) return metafile->GetName();
    return CString();
}

}  // namespace

// The new slab is made and dressed completely before the old one is detached, so a cancelled or
// failed choice returns with the old slab still on its page.
BOOL ReplacePictureSlab(CBBoxSlab* slab, CBActiveDocument* document)
{
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    if (!slab || !layout) return FALSE;
    const DWORD pageId = slab->GetPageId();
    const int pageNumber = layout->GetPageNumberById(pageId);
    const CRect inner = slab->GetInnerRect();
    // Half the width is added to the left edge: edges 100 and 301 give 100 + 201 / 2 = 200.
    const LONG cx = inner.left + (inner.right - inner.left) / 2, cy = inner.top + (inner.bottom - inner.top) / 2;
    // The chooser receives the old picture's name in the same string in which it returns the new
    // one.
    CString name = PictureName(slab);
    int sharpness = 0, brightness = 0;
    CBBoxSlab* made = MakeChosenPicture(*layout, name, pageNumber, cx, cy, sharpness, brightness, document);
    if (!made) return FALSE;

    made->m_frameWidths = slab->m_frameWidths;
    // The frame is forced on for one RectChanged, then set to the old slab's state for another, so
    // the last frame call works with the final setting.
    made->m_frameOn = TRUE;
    made->RectChanged();
    made->m_frameOn = slab->m_frameOn;
    made->RectChanged();
    made->m_shadowOn = slab->m_shadowOn;
    made->RectChanged();
    made->SetFrameColor(slab->GetFrameColor());
    // A transparent slab has no fill colour to carry over, so noColor is set in its place.
    made->SetFillColor(slab->IsTransparent() ? noColor : slab->GetFillColor());
    made->SetTransparent(slab->IsTransparent());
    // This replaces the natural size given at creation with the old slab's rectangle. It comes
    // after the frame and shadow settings, whose RectChanged calls still work on the earlier one.
    made->SetRect(slab->GetRect());
    if (auto* bitmap = dynamic_cast<CBBMPSlab*>(made)) {
        // Turn, mirrors and tint pass only from bitmap to bitmap; a tint of 100 is not applied
        // again. Sharpness and brightness come from the chooser, so they apply whatever the old
        // slab was.
        if (auto* old = dynamic_cast<CBBMPSlab*>(slab)) {
            bitmap->ApplyTurnAndMirrors(old->GetRotation(), old->GetMirrorFlags());
            if (old->GetTint() != 100) bitmap->SetTint(old->GetTint());
        }
        bitmap->ApplySharpnessAndBrightness(sharpness, brightness);
    }

    // Earlier steps are dropped first, leaving the replacement as the only step to undo.
    document->ClearUndoList();
    // The old slab is detached but not deleted here, because the undo record below takes pointers
    // to both slabs.
    layout->DetachObject(slab->GetId(), pageId);
    CRect area = made->GetBoundsRect();
    area.IntersectRect(area, slab->GetBoundsRect());
    CBLayoutRect hint(pageId, area);
    document->UpdateAllViews(nullptr, hintInvalidatePageRect, &hint);
    document->UpdateAllViews(nullptr, hintSelectObject, made);
    document->AddUndoRecord(new CBGraphicReplaceAction(slab, made, pageId));
    return TRUE;
}

void InstallPictureEditor()
{
    SetPictureEditor(&ReplacePictureSlab);
}

CBBoxSlab* ImportPicture(CBActiveDocument* document, int pageNumber, LONG centreX, LONG centreY)
{
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    // The page is checked before the chooser opens, so the user is not asked for a picture that
    // has nowhere to go.
    if (!layout || !layout->FindPageByNumberPtr(pageNumber)) return nullptr;
    CString name;
    int sharpness = 0, brightness = 0;
    CBBoxSlab* slab = MakeChosenPicture(*layout, name, pageNumber, centreX, centreY, sharpness, brightness, document);
    if (!slab) return nullptr;
    if (auto* bitmap = dynamic_cast<CBBMPSlab*>(slab)) bitmap->ApplySharpnessAndBrightness(sharpness, brightness);
    // Clearing must come before adding, or the new step would be lost with the old ones.
    document->ClearUndoList();
    document->AddUndoRecord(new CBAddGraphicAction(slab, slab->GetPageId()));
    document->UpdateAllViews(nullptr, hintSelectObject, slab);
    return slab;
}
