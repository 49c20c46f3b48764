// CBFlowLink: flags and the route and drawing of the arrow.

#include "pagora/dialogs/FlowLink.h"

#include "platform/mfc/DC.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The first rectangle takes its columns from a and its rows from b, so only the columns can make
// the intersection empty. Boxes that merely touch, a.right equal to b.left, do not overlap.
bool ColumnsOverlap(const CRect& a, const CRect& b)
{
    CRect both;
    return both.IntersectRect(CRect(a.left, b.top, a.right, b.bottom), b);
}

bool RowsOverlap(const CRect& a, const CRect& b)
{
    CRect both;
    return both.IntersectRect(CRect(b.left, a.top, b.right, a.bottom), b);
}

// When rows are shared the tops decide, because b can start lower than a without clearing a's
// bottom: with a at 0..100 and b at 40..140, b counts as below. Otherwise b's top is held against
// a's bottom.
bool Below(const CRect& a, const CRect& b, bool cols, bool rows)
{
    if (rows) return b.top > a.top;
    if (cols) return b.top > a.bottom;
    return b.top >= a.bottom;
}

// The left edges decide only when the boxes overlap both ways; in the other cases b must lie
// beyond a's right edge.
bool RightOf(const CRect& a, const CRect& b, bool cols, bool rows)
{
    if (cols && rows) return b.left > a.left;
    if (rows || cols) return b.left > a.right;
    return b.left >= a.right;
}

bool Within(LONG v, LONG low, LONG high)
{
    return v >= low && v <= high;
}

// The middle of the shared span, moved to a quarter point when it would run
// through either box's centre.
LONG SharedMiddle(LONG aLow, LONG aHigh, LONG bLow, LONG bHigh)
{
    // For two spans of 0..100 the middle is 50, on a's centre, so it moves to 25; that is 25 away
    // from b's centre and stays.
    LONG m = (std::max(aLow, bLow) + std::min(aHigh, bHigh)) / 2;
    if (std::abs(m - (aLow + aHigh) / 2) < 10 && Within(aLow + (aHigh - aLow) / 4, bLow, bHigh))
        m = aLow + (aHigh - aLow) / 4;
    // Tests the value as the step above left it. With a at 0..200 and b at 100..180 the middle 140
    // is b's centre and moves to 120. A quarter point outside the other box is not taken, as the
    // arrow would miss that box.
    if (std::abs(m - (bLow + bHigh) / 2) < 10 && Within(bLow + (bHigh - bLow) / 4, aLow, aHigh))
        m = bLow + (bHigh - bLow) / 4;
    return m;
}

int Sign(LONG v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// A line of a solid pen, its end point painted too.
void PixelLine(CDC* dc, CPoint from, CPoint to, int width, COLORREF color)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, width, color);
    CPen* old = dc->SelectObject(&pen);
    // LineTo leaves out its end point, so the line is aimed one step further along its direction.
    dc->MoveTo(from.x, from.y);
    if (from == to)
        dc->LineTo(to.x + 1, to.y);  // a single pixel
    else
        dc->LineTo(to.x + Sign(to.x - from.x), to.y + Sign(to.y - from.y));
    // The old pen goes back before `pen` is destroyed, since a GDI object must not be deleted
    // while selected.
    dc->SelectObject(old);
}

// A solid triangle: n lines across the direction behind the tip.
void Head(CDC* dc, CPoint tip, CPoint direction, int n, COLORREF color)
{
    // Line i lies i pixels behind the tip and reaches i pixels to either side, so the widths run
    // 1, 3, 5 and so on; six lines end 11 wide. The direction must be a unit step along one axis.
    for (int i = 0; i < n; ++i) {
        const CPoint centre(tip.x - direction.x * i, tip.y - direction.y * i);
        const CPoint across(direction.y, direction.x);
        PixelLine(dc,
                  CPoint(centre.x - across.x * i, centre.y - across.y * i),
                  CPoint(centre.x + across.x * i, centre.y + across.y * i),
                  1,
                  color);
    }
}

CPoint Direction(CPoint from, CPoint to)
{
    return CPoint(Sign(to.x - from.x), Sign(to.y - from.y));
}

CPoint Back(CPoint p, CPoint direction, int by)
{
    return CPoint(p.x - direction.x * by, p.y - direction.y * by);
}

// The whole arrow is drawn in black, then a narrower one in magenta over it, which leaves a black
// outline: the shaft is 5 against 3 wide, and the magenta head starts one pixel behind the tip
// with fewer lines. The points must share a row or a column.
void StraightArrow(CDC* dc, CPoint s, CPoint e)
{
    const CPoint d = Direction(s, e);
    PixelLine(dc, s, Back(e, d, 6), 5, kBlack);
    Head(dc, e, d, 6, kBlack);
    PixelLine(dc, s, Back(e, d, 6), 3, kMagenta);
    Head(dc, Back(e, d, 1), d, 4, kMagenta);
}

void CorneredArrow(CDC* dc, CPoint p, CPoint c, CPoint q)
{
    CPoint firstEnd, secondStart, d;
    if (p.x == c.x) {  // up first, then across
        firstEnd = c;
        secondStart = c;
        d = CPoint(q.x > c.x ? 1 : -1, 0);
    } else {  // across first, then down
        const CPoint across = Direction(p, c);
        firstEnd = Back(c, across, 1);
        secondStart = CPoint(c.x, c.y + 1);
        // Always downwards, because GetRoute goes across first only when the next box lies below.
        d = CPoint(0, 1);
    }
    // Both legs are finished in black before any magenta. Completing one leg at a time would lay
    // the second leg's black over the first leg's magenta at the corner.
    for (const auto& [width, head, color, shift] : {std::tuple{5, 6, kBlack, 0}, std::tuple{3, 4, kMagenta, 1}}) {
        PixelLine(dc, p, firstEnd, width, color);
        PixelLine(dc, secondStart, Back(q, d, 6), width, color);
        Head(dc, Back(q, d, shift), d, head, color);
    }
}

void Flag(CDC* dc, const CRect& square, const CString& text)
{
    const LONG cx = (square.left + square.right) / 2;
    auto triangle = [&](const CRect& r, COLORREF color) {
        // Rows are drawn from the bottom up, each a pixel wider on both sides until the clamps
        // hold it to the rectangle. In a 20 x 20 square the width is full from k = 10, so the flag
        // is a block with a point at its lower edge.
        for (LONG k = 0; r.bottom - 1 - k >= r.top; ++k) {
            const LONG y = r.bottom - 1 - k;
            PixelLine(dc, CPoint(std::max(r.left, cx - k), y), CPoint(std::min(r.right - 1, cx + k), y), 1, color);
        }
    };
    triangle(square, kBlack);
    CRect inner = square;
    inner.InflateRect(-1, -1);
    triangle(inner, kMagenta);
    LOGFONT lf{};
    // Eight points in pixels, rounded by adding half of 72: at 96 dpi (768 + 36) / 72 gives 11.
    // The minus sign asks for character height rather than cell height.
    lf.lfHeight = -(8 * dc->GetDeviceCaps(LOGPIXELSY) + 36) / 72;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc->SelectObject(&font);
    const COLORREF oldColor = dc->SetTextColor(kWhite);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect box = square;
    // DT_NOCLIP lets a page text wider than the flag run over its edges instead of being cut.
    dc->DrawText(text, &box, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    dc->SelectObject(oldFont);
}

}  // namespace

CBFlowLink::CBFlowLink(LONG boxLeft, LONG boxTop, LONG boxRight, LONG boxBottom, LONG nextLeft, LONG nextTop,
                       LONG nextRight, LONG nextBottom, CPubView* owner)
    : boxRect(boxLeft, boxTop, boxRight, boxBottom),
      nextRect(nextLeft, nextTop, nextRight, nextBottom),
      view(owner)
{
    // Both are worked out once, from the box as constructed. Draw computes the squares anew from
    // boxRect, so a later change of boxRect moves the drawn flags but not these fields.
    previousFlagRect = PreviousFlagSquare(boxRect);
    nextFlagRect = NextFlagSquare(boxRect);
}

CRect CBFlowLink::PreviousFlagSquare(const CRect& box)
{
    const LONG x = box.left + box.Width() / 8;
    return CRect(x - 10, box.top - 20, x + 10, box.top);
}

CRect CBFlowLink::NextFlagSquare(const CRect& box)
{
    // Multiplying before dividing keeps the fraction: a width of 50 gives 350 / 8 = 43, where 7 *
    // (50 / 8) would give 42.
    const LONG x = box.left + 7 * box.Width() / 8;
    return CRect(x - 10, box.bottom, x + 10, box.bottom + 20);
}

BOOL CBFlowLink::GetRoute(CPoint& p, CPoint& c, CPoint& q) const
{
    const CRect& a = boxRect;
    const CRect& b = nextRect;
    if (b.IsRectEmpty()) return FALSE;
    const bool cols = ColumnsOverlap(a, b), rows = RowsOverlap(a, b);
    const bool below = Below(a, b, cols, rows), right = RightOf(a, b, cols, rows);
    // The arrow starts two pixels off this box and stops just short of the next one. Setting the
    // corner to the start is what tells Draw to use the straight form.
    if (cols && !rows) {
        const LONG x = SharedMiddle(a.left, a.right, b.left, b.right);
        p = below ? CPoint(x, a.bottom + 2) : CPoint(x, a.top - 2);
        q = below ? CPoint(x, b.top - 1) : CPoint(x, b.bottom + 1);
        c = p;
    } else if (rows && !cols) {
        const LONG y = SharedMiddle(a.top, a.bottom, b.top, b.bottom);
        p = right ? CPoint(a.right + 2, y) : CPoint(a.left - 2, y);
        q = right ? CPoint(b.left - 1, y) : CPoint(b.right + 1, y);
        c = p;
    } else if (cols && rows) {
        // The boxes overlap, so the route uses the parts that stick out. With a at (0,0)-(100,100)
        // and b at (40,40)-(140,140) it starts at (102,20), turns at (120,20) and ends at
        // (120,39), on b's top edge beyond a.
        if (below) {
            p = CPoint(right ? a.right + 2 : a.left - 2, (a.top + b.top) / 2);
            q = CPoint(right ? (a.right + b.right) / 2 : (a.left + b.left) / 2, b.top - 1);
            c = CPoint(q.x, p.y);
        } else {
            // Upwards it leaves a's top and enters b's side: with a at (0,40)-(100,140) and b at
            // (40,0)-(140,100) it runs (20,38), (20,20), (39,20).
            p = CPoint(right ? (a.left + b.left) / 2 : (a.right + b.right) / 2, a.top - 2);
            q = CPoint(right ? b.left - 1 : b.right + 1, (a.top + b.top) / 2);
            c = CPoint(p.x, q.y);
        }
    } else if (below) {
        // Diagonal boxes: out of the side three quarters down, into the top a quarter across. From
        // (0,0)-(100,100) to (200,200)-(300,300) the points are (102,75), (225,75) and (225,199).
        p = CPoint(right ? a.right + 2 : a.left - 2, a.top + 3 * (a.bottom - a.top) / 4);
        q = CPoint(b.left + (b.right - b.left) / 4, b.top - 1);
        c = CPoint(q.x, p.y);
    } else {
        p = CPoint(a.left + 3 * (a.right - a.left) / 4, a.top - 2);
        q = CPoint(right ? b.left - 1 : b.right + 1, b.top + (b.bottom - b.top) / 4);
        c = CPoint(p.x, q.y);
    }
    return TRUE;
}

CRect CBFlowLink::GetBounds() const
{
    CPoint p, c, q;
    if (!GetRoute(p, c, q)) return CRect();
    // The start and tip are enough, because the corner takes one coordinate from each. They need
    // normalising, as the arrow may run left or up; the margin takes in the shaft's width and the
    // head. The flags are not included.
    CRect r(p, q);
    r.NormalizeRect();
    r.InflateRect(10, 10);
    return r;
}

void CBFlowLink::Draw(CDC* dc) const
{
    if (!dc) return;
    // The mapping is set so that one logical unit is one device pixel, whatever zoom or scroll the
    // view has set up; RestoreDC gives the caller its own mapping back.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    if (previousOffPage) Flag(dc, PreviousFlagSquare(boxRect), previousPageText);
    if (nextOffPage) Flag(dc, NextFlagSquare(boxRect), nextPageText);
    CPoint p, c, q;
    if (GetRoute(p, c, q)) {
        if (p == c)
            StraightArrow(dc, p, q);
        else
            CorneredArrow(dc, p, c, q);
    }
    dc->RestoreDC(saved);
}
