// CBLine (kind 0x201): a horizontal or vertical rule on a page, a stack of up to three parallel
// bands with gaps in one colour (a line style).
#include "pagora/layout/Line.h"

#include <cstdlib>

#include "pagora/art/DrawDC.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/ModifyLineDlg.h"

// Keeps a page rule as two end points and five band widths, and works out bounds, hit area and
// drawing from them. Placement by rectangle, moves, quarter turns and loading all go through
// SetEndPoints, which snaps the line to one axis, orders the ends and sets the orientation; Scale
// and Clone write the points directly. A style change replaces only the widths, and its undo
// action finds the line again by id.
IMPLEMENT_SERIAL(CBLine, CBObject, 1)

namespace {

constexpr LONG kHitMargin = 144;

}  // namespace

CBLine::CBLine()
{
    m_kind = kindLine;
    m_capabilities |= capAlign | capPositionDialog | capObjectColor | capQuarterTurn;
    m_placementArea = 2;
    m_confinement = 1;
}

// Only b is moved when snapping, so a stays where it was given: (0, 0) to (300, 200) ends at (300,
// 0). Coinciding points count as vertical. The swaps keep m_start at the top or left, which the
// length and move arithmetic elsewhere relies on.
void CBLine::SetEndPoints(POINT a, POINT b)
{
    if (a.x != b.x && a.y != b.y) {
        if (std::abs(b.y - a.y) <= std::abs(b.x - a.x))
            b.y = a.y;
        else
            b.x = a.x;
    }
    if (a.x == b.x) {
        m_orientation = lineVertical;
        if (b.y <= a.y) std::swap(a, b);
    } else {
        m_orientation = lineHorizontal;
        if (b.x <= a.x) std::swap(a, b);
    }
    m_start = a;
    m_end = b;
}

BOOL CBLine::GetBounds(CRect& bounds)
{
    const LONG t = LineThickness(m_widths);
    // Half the thickness, rounded up, lies before the line: 20 gives -10 to +10, 11 gives -6 to
    // +5.
    const LONG h = -(t + 1) / 2;
    if (m_start.x == m_end.x)
        bounds = CRect(m_start.x + h, m_start.y, m_start.x + h + t, m_end.y);
    else
        bounds = CRect(m_start.x, m_start.y + h, m_end.x, m_start.y + h + t);
    bounds.NormalizeRect();
    return TRUE;
}

BOOL CBLine::HitTest(const POINT* point)
{
    CRect bounds;
    if (!point || !GetBounds(bounds)) return FALSE;
    // Each axis is widened on its own, so a very short line also gains reach past its ends. A band
    // 20 high becomes 164 high.
    if (bounds.bottom - bounds.top < kHitMargin) bounds.top -= kHitMargin / 2, bounds.bottom += kHitMargin / 2;
    if (bounds.right - bounds.left < kHitMargin) bounds.left -= kHitMargin / 2, bounds.right += kHitMargin / 2;
    return bounds.PtInRect(*point) ? TRUE : FALSE;
}

// Returns the rectangle from before the change. A rectangle with both width and height collapses
// onto its longer side, starting from the left top corner.
CRect CBLine::SetRect(const CRect& rect)
{
    const CRect previous = GetRect();
    SetEndPoints({rect.left, rect.top}, {rect.right, rect.bottom});
    return previous;
}

BOOL CBLine::GetRect(CRect& rect)
{
    // An unplaced line has both ends at the origin, so it fails here and rect stays untouched.
    if (m_start.x == m_end.x && m_start.y == m_end.y) return FALSE;
    rect = GetRect();
    return TRUE;
}

CRect CBLine::Scale(double factor)
{
    const CRect previous = GetRect();
    const bool vertical = m_start.x == m_end.x;
    const LONG length = vertical ? m_end.y - m_start.y : m_end.x - m_start.x;
    // Half the change in length goes to each end, so the middle stays put: length 1000 with factor
    // 1.5 gives d = 250, and a factor below 1 makes d negative and pulls the ends in. An odd
    // change loses one twip in the division.
    const LONG d = (static_cast<LONG>(length * factor) - length) / 2;
    if (vertical)
        m_start.y -= d, m_end.y += d;
    else
        m_start.x -= d, m_end.x += d;
    return previous;
}

void CBLine::Clone(CBLayoutObject* source, BOOL copyContents)
{
    CBLayoutObject::Clone(source, copyContents);
    // The kind check guards the cast below; from another kind only the base class's part is
    // copied.
    if (source->GetKind() != kindLine) return;
    const auto* line = static_cast<CBLine*>(source);
    m_widths = line->m_widths;
    m_color = line->m_color;
    m_start = line->m_start;
    m_end = line->m_end;
    m_orientation = line->m_orientation;
}

// Turns the line about its midpoint: (100, 500)-(300, 500) becomes (200, 400)-(200, 600). The line
// has no direction, so a turn either way gives the same result. Halving drops the odd twip of an
// odd length.
BOOL CBLine::RotateLeft()
{
    if (m_orientation == lineHorizontal) {
        const LONG x = (m_start.x + m_end.x) / 2, half = (m_end.x - m_start.x) / 2, y = m_start.y;
        SetEndPoints({x, y - half}, {x, y + half});
    } else if (m_orientation == lineVertical) {
        const LONG y = (m_start.y + m_end.y) / 2, half = (m_end.y - m_start.y) / 2, x = m_start.x;
        SetEndPoints({x - half, y}, {x + half, y});
    } else {
        return FALSE;
    }
    return TRUE;
}

// Both ends shift equally, so the line stays on its axis and SetEndPoints has nothing to snap.
CRect CBLine::MoveBy(LONG dx, LONG dy)
{
    CRect moved = GetRect();
    moved.OffsetRect(dx, dy);
    return SetRect(moved);
}

// Across a horizontal line the target is the outer edge of the bands, not the centre: v = 1000
// with thickness 20 puts the line at 1010. A vertical line simply starts at v. The other three
// edge moves follow the same pattern.
CRect CBLine::MoveTopTo(LONG v)
{
    const LONG t = LineThickness(m_widths);
    return MoveBy(0, v - m_start.y + (m_orientation == lineHorizontal ? t / 2 : 0));
}

CRect CBLine::MoveLeftTo(LONG v)
{
    const LONG t = LineThickness(m_widths);
    return MoveBy(v - m_start.x + (m_orientation == lineVertical ? t / 2 : 0), 0);
}

CRect CBLine::MoveRightTo(LONG v)
{
    const LONG t = LineThickness(m_widths);
    return MoveBy(v - m_end.x - (m_orientation == lineVertical ? t / 2 : 0), 0);
}

CRect CBLine::MoveBottomTo(LONG v)
{
    const LONG t = LineThickness(m_widths);
    return MoveBy(0, v - m_end.y - (m_orientation == lineHorizontal ? t / 2 : 0));
}

CRect CBLine::MoveCenterXTo(LONG v)
{
    if (m_orientation == lineVertical) return MoveBy(v - m_start.x, 0);
    return MoveBy(v - (m_end.x - m_start.x) / 2 - m_start.x, 0);
}

CRect CBLine::MoveCenterYTo(LONG v)
{
    if (m_orientation == lineHorizontal) return MoveBy(0, v - m_start.y);
    return MoveBy(0, v - (m_end.y - m_start.y) / 2 - m_start.y);
}

BOOL CBLine::Draw(CBDrawDC* dc)
{
    if (m_orientation != lineHorizontal && m_orientation != lineVertical) return FALSE;
    const bool horizontal = m_orientation == lineHorizontal;
    m_classCode = horizontal ? 1 : 2;
    const auto [w1, g1, w2, g2, w3] = m_widths;
    const int t = LineThickness(m_widths);
    auto rule = [&](int at, int thickness) {
        if (horizontal)
            dc->DrawHorzRule(m_start.x, at, m_end.x, at, thickness, m_color);
        else
            dc->DrawVertRule(at, m_start.y, at, m_end.y, thickness, m_color);
    };
    // Rules are placed by their centres. For widths 60, 40, 60 on a line at 1000 the total is 160,
    // so the first centre is 1000 + 30 - 80 = 950 and the second is 950 + 30 + 40 + 30 = 1050.
    const int c1 = (horizontal ? m_start.y : m_start.x) + w1 / 2 - t / 2;
    rule(c1, w1);
    if (w2 != 0) {
        const int c2 = c1 + w1 / 2 + g1 + w2 / 2;
        rule(c2, w2);
        if (w3 != 0) rule(c2 + w2 / 2 + g2 + w3 / 2, w3);
    }
    return TRUE;
}

BOOL CBLine::Edit(CBActiveDocument* document)
{
    const int current = FindLineStyle(m_widths);
    int chosen = current;
    // Cancelling, keeping the style or an index outside the table changes nothing and records no
    // undo step, yet still returns TRUE.
    if (!RunModifyLineDialog(chosen) || chosen == current || chosen < 0 ||
        chosen >= static_cast<int>(g_LineStyles.size()))
        return TRUE;
    // Sent while the old widths are still in place, because the line's bounds depend on them; the
    // second update follows with the new ones.
    if (document) document->UpdateAllViews(nullptr, hintRedrawObject, this);
    const CBLineWidths before = m_widths;
    m_widths = g_LineStyles[static_cast<size_t>(chosen)];
    if (document) {
        document->UpdateAllViews(nullptr, hintRedrawObject, this);
        document->AddUndoRecord(new CBLineStyleAction(GetId(), before, m_widths));
    }
    return TRUE;
}

void CBLine::Serialize(CArchive& ar)
{
    CBLayoutObject::Serialize(ar);
    ReportingArchiveErrorsThenEnding([&] {
        if (ar.IsStoring()) {
            ar << m_color << m_start.x << m_start.y << m_end.x << m_end.y;
            for (int32_t w : m_widths) ar << static_cast<DWORD>(w);
            return;
        }
        POINT a{}, b{};
        ar >> m_color >> a.x >> a.y >> b.x >> b.y;
        // Both points are checked as locals before SetEndPoints changes the line's own.
        CheckStoredPoint(ar, a);
        CheckStoredPoint(ar, b);
        SetEndPoints(a, b);
        for (int32_t& w : m_widths) {
            DWORD v = 0;
            ar >> v;
            w = static_cast<int32_t>(v);
        }
    });
}

BOOL CBLineStyleAction::Apply(CBActiveDocument* document, const CBLineWidths& widths)
{
    // The line is looked up afresh each time, so an action that outlives its line returns FALSE
    // instead of using a stale pointer.
    CBObject* object = document ? document->FindObjectById(m_objectId) : nullptr;
    if (!object || object->GetKind() != kindLine) return FALSE;
    auto* line = static_cast<CBLine*>(object);
    // The old bounds must be taken before the widths change. The union then covers the wider of
    // the two styles, so going from 160 to 20 also repaints the strips the line gives up.
    CRect area = line->GetBoundsRect();
    line->m_widths = widths;
    area.UnionRect(area, line->GetBoundsRect());
    CBLayoutRect hint(line->GetPageId(), area);
    document->UpdateAllViews(nullptr, hintInvalidatePageRect, &hint);
    return TRUE;
}
