// What a drop onto the view puts on the page: the Kvd3 graphic, metafile
// picture or DIB another program dragged, centred on the drop point of the
// current page and selected. A drop records no undo step.

#include "pagora/app/OfferedPicture.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/art/DrawDC.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/layout/WMFSlab.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"

CPoint CPubView::DropPosition(CPoint devicePoint)
{
    CPoint at;
    CBDrawDC dc(this);
    DevicePointToLogical(at, devicePoint.x, devicePoint.y, &dc);
    // From the corner of the page the object goes to, the right one too.
    const CBPageFrame& frame =
        TwoPageMode() && CurrentPageNumber() == rightPageNumber && activeSide == 1 ? rightFrame : leftFrame;
    at.Offset(-frame.viewRect.left, -frame.viewRect.top);
    return at;
}

BOOL CPubView::OnDrop(COleDataObject* data, DROPEFFECT, CPoint point)
{
    OnDragLeave();
    CBPlacingCursor wait;
    CBPubDoc* document = GetDocument();
    CBLayoutManager* layout = GetLayout();
    const int number = CurrentPageNumber();
    CBPage* page = layout ? layout->FindPageByNumberPtr(number) : nullptr;
    if (!data || !page) return FALSE;
    const CPoint at = DropPosition(point);
    CBOfferedPicture picture;
    if (!ReadOfferedPicture(*data, picture)) return FALSE;
    CBLayoutObject* made = nullptr;
    if (picture.art) {
        made = layout->CreateVYMSlab(number, at.x, at.y, picture.ArtKind(), picture.art.release());
    } else if (picture.metafile) {
        made = layout->CreateWMFSlab("", picture.metafile, picture.extentX, picture.extentY, number, at.x, at.y);
    } else if (picture.image != kNoImage) {
        auto* bitmap = new CBBMPSlab(picture.TakeImage(), CString());
        bitmap->PlaceAtNaturalSize(at.x, at.y);
        page->AddChild(bitmap);
        const CRect bounds = bitmap->GetBoundsRect();
        page->InvalidateTextInRect(bounds);
        page->BuildRegion();
        made = bitmap;
    }
    if (!made) return FALSE;
    document->UpdateAllViews(static_cast<CBPageView*>(nullptr), hintSelectObject, made);
    document->UpdateAllViews(static_cast<CBPageView*>(nullptr), hintRedrawObject, made);
    if (CWnd* main = AfxGetMainWnd()) ::SetForegroundWindow(main->m_hWnd);
    return TRUE;
}
