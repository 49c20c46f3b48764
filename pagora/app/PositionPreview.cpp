// CBPositionPreview: the Object Position dialog's miniature of the object's page.

#include "pagora/app/PositionPreview.h"

#include "pagora/art/DrawDC.h"
#include "pagora/layout/Kinds.h"
#include "pagora/layout/Line.h"
#include "pagora/text/Page.h"

namespace {

// Posted at set-up: the whole picture painted again once the dialog stands
// on the screen (a paint before that may not reach it).
constexpr UINT kRepaintWhole = WM_USER + 1;

}  // namespace

void CBPositionPreview::Init(CBLayoutManager& layout, CBPage& source, DWORD objectId)
{
    ownLayout.DeleteAll();
    copy = nullptr;
    LONG width = layout.m_pageWidth, height = layout.m_pageHeight;
    source.GetPageSize(&width, &height);
    ownLayout.m_pageWidth = width;
    ownLayout.m_pageHeight = height;
    pageId = ownLayout.AddPage(1);
    CBPage* page = ownLayout.FindPageById(pageId);
    if (!page) return;
    CRect margins;
    source.GetMargins(margins);
    page->SetMargins(margins.left, margins.top, margins.right, margins.bottom);
    CBIdArray ids;
    source.GetChildIds(ids);
    for (int i = 0; i < ids.GetSize(); ++i) {
        auto* object = dynamic_cast<CBLayoutObject*>(source.FindChild(ids[i]));
        if (!object) continue;
        CBLayoutObject* made = nullptr;
        if (object->IsKind(kindSlab)) {
            made = ownLayout.CreateSlab(object->GetRect(), 1, kindBox);
        } else if (auto* line = dynamic_cast<CBLine*>(object); line && object->IsKind(kindLine)) {
            POINT a{}, b{};
            line->GetEndPoints(a, b);
            made = ownLayout.CreateLine(a, b, 1);
        }
        if (!made || ids[i] != objectId) continue;
        copy = made;
        if (auto* copyLine = dynamic_cast<CBLine*>(made))
            copyLine->SetColor(kPositionPreviewColor);
        else
            made->SetFillColor(kPositionPreviewColor);
    }
}

// The page's corner in the miniature's own coordinates, as the first paint
// will map it into the control (centred in the area the scale gives).
CPoint CBPositionPreview::PageOffset() const
{
    if (!m_hWnd) return CPoint(0, 0);
    CRect client;
    GetClientRect(&client);
    return PlacementIn(ownLayout.m_pageWidth, ownLayout.m_pageHeight, client.Width(), client.Height()).TopLeft();
}

// The copy moves and the picture is painted again whole (the page's other
// objects show through where the copy was).
void CBPositionPreview::ShowRect(const CRect& rect)
{
    if (!copy) return;
    CRect normal = rect;
    normal.NormalizeRect();
    ownLayout.MoveObject(pageId, copy->GetId(), normal, pageId);
    if (CBPage* page = ownLayout.FindPageById(pageId)) page->BuildRegion();
    if (!m_hWnd) return;
    Invalidate(TRUE);
    if (!shown) {
        shown = true;
        PostMessage(kRepaintWhole);
    }
}

LRESULT CBPositionPreview::Paint()
{
    CPaintDC paint(this);
    CBDrawDC dc(&paint);
    CRect client;
    GetClientRect(&client);
    if (!mapped) {
        SetMapping(ownLayout.m_pageWidth, ownLayout.m_pageHeight, client.Width(), client.Height(), &dc, 1);
        mapped = true;
    }
    paint.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    paint.IntersectClipRect(&client);
    if (scale > 0) DrawPage(1, &dc, 0, 8);
    return 0;
}

LRESULT CBPositionPreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) return Paint();
    if (message == kRepaintWhole) {
        Invalidate(TRUE);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    return CWnd::WindowProc(message, wParam, lParam);
}
