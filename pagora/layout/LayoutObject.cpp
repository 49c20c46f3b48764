// CBLayoutObject: everything that can be placed on a page.
#include "pagora/layout/LayoutObject.h"

#include "pagora/layout/ArchiveErrorReport.h"

#include <cstdlib>

// Supplies the default behaviour of objects on a page and the range checks for coordinates read
// from an archive. Hit tests, bounds and regions all rest on GetBounds, which answers FALSE here,
// so they yield nothing until a derived class overrides it. Clone and Serialize call the base
// level first, and each level then adds its own fields, which must be read in the order they were
// written.
void CheckStoredPoint(CArchive& ar, POINT point)
{
    // Widened first, because the absolute value of -2147483648 does not fit a 32-bit LONG. A
    // coordinate of 65534 passes, 65535 throws.
    if (std::abs(static_cast<long long>(point.x)) > kFarthestStoredCoordinate ||
        std::abs(static_cast<long long>(point.y)) > kFarthestStoredCoordinate)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName.str());
}

void CheckStoredRect(CArchive& ar, const RECT& rect)
{
    CheckStoredPoint(ar, {rect.left, rect.top});
    CheckStoredPoint(ar, {rect.right, rect.bottom});
}

IMPLEMENT_DYNAMIC(CBLayoutRect, CObject)

CBLayoutObject::CBLayoutObject()
{
    m_kind = kindLayoutObject;
}

CBLayoutObject::~CBLayoutObject() = default;

BOOL CBLayoutObject::GetBounds(CRect&)
{
    return FALSE;
}

CRect CBLayoutObject::GetBoundsRect()
{
    CRect bounds;
    return GetBounds(bounds) ? bounds : CRect();
}

BOOL CBLayoutObject::HitTest(const POINT* point)
{
    CRect bounds;
    // PtInRect excludes the right and bottom edges: with bounds from 0 to 100, x = 99 hits and 100
    // misses.
    return point && GetBounds(bounds) && bounds.PtInRect(*point) ? TRUE : FALSE;
}

void CBLayoutObject::Clone(CBLayoutObject* source, BOOL)
{
    if (source->GetKind() != GetKind()) ShowLayoutMessage("ERROR: wrong type given to CBLayoutObject::Clone()");
    m_transparent = source->m_transparent;
}

BOOL CBLayoutObject::FlipBoth()
{
    if (!FlipVertical()) return FALSE;
    return FlipHorizontal();
}

void CBLayoutObject::Serialize(CArchive& ar)
{
    CBObject::Serialize(ar);
    if (ar.IsStoring())
        ar << m_pageId << static_cast<DWORD>(m_transparent);
    else {
        // The flag is stored as a DWORD, so it is read into one and then converted.
        DWORD transparent = 0;
        ar >> m_pageId >> transparent;
        m_transparent = static_cast<BOOL>(transparent);
    }
}

CBSlab::CBSlab()
{
    m_kind = kindSlab;
    m_capabilities |= capFillColor;
}

COLORREF CBSlab::SetFillColor(COLORREF color)
{
    // Taken before SetTransparent changes the flag the answer depends on.
    COLORREF previous = m_transparent ? noColor : m_fillColor;
    SetTransparent(color == noColor ? TRUE : FALSE);
    m_fillColor = color;
    return previous;
}

void CBSlab::Clone(CBLayoutObject* source, BOOL copyContents)
{
    CBLayoutObject::Clone(source, copyContents);
    // IsKind compares bit groups, so a kindText source (0x390) holds 0x300 and passes, while a
    // kindLine (0x201) does not and must not be cast.
    if (source->IsKind(kindSlab)) m_fillColor = static_cast<CBSlab*>(source)->m_fillColor;
}

void CBSlab::Serialize(CArchive& ar)
{
    CBLayoutObject::Serialize(ar);
    ReportingArchiveErrorsThenEnding([&] {
        if (ar.IsStoring())
            ar << m_fillColor;
        else
            ar >> m_fillColor;
    });
}

BOOL CBLayoutObject::CreateRegion(CRgn& region)
{
    CRect bounds;
    if (!GetBounds(bounds)) return FALSE;
    return region.CreateRectRgn(bounds.left, bounds.top, bounds.right, bounds.bottom);
}

BOOL CBLayoutObject::CreateDeviceRegion(CRgn& region, CDC* dc)
{
    CRect bounds;
    if (!GetBounds(bounds) || !dc) return FALSE;
    POINT corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
    dc->LPtoDP(corners, 2);
    return region.CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

CRect UnionOfRects(const std::vector<CRect>& rects)
{
    CRect result;
    // UnionRect ignores empty rectangles, so the empty start value does not pull the origin into
    // the result.
    for (const CRect& r : rects) result.UnionRect(result, r);
    return result;
}
