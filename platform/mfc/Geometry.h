/*
 * Adds constructors, comparison and arithmetic to the Win32 point, size and rectangle without
 * adding data. The classes derive from the structures and convert back from them, so values pass
 * freely between Win32 calls and this code. Rectangle operations treat right and bottom as
 * exclusive, and UnionRect and IntersectRect store four zeros when nothing is left.
 */
#pragma once
// CPoint, CSize and CRect over the Win32 structures, with the members the
// layout code uses, and their archive form (the structure's LONGs in order).

#include "platform/gdi/WinDef.h"

#include <algorithm>

class CArchive;

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(LONG x0, LONG y0)
    {
        x = x0;
        y = y0;
    }
    CPoint(const POINT& p) : POINT(p) {}
    void Offset(LONG dx, LONG dy)
    {
        x += dx;
        y += dy;
    }
    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const CPoint& a, const CPoint& b) { return !(a == b); }
};

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(LONG w, LONG h)
    {
        cx = w;
        cy = h;
    }
    CSize(const SIZE& s) : SIZE(s) {}
    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    friend bool operator!=(const CSize& a, const CSize& b) { return !(a == b); }
};

class CRect : public RECT {
public:
    // Defaulted, so CRect() with its parentheses gives four zeros; SetRectEmpty, UnionRect and
    // IntersectRect rely on that.
    CRect() = default;
    CRect(LONG l, LONG t, LONG r, LONG b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& r) : RECT(r) {}
    CRect(POINT topLeft, POINT bottomRight) : CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}

    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Empty: no area (right <= left or bottom <= top).
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than IsRectEmpty: (5, 5, 5, 5) is empty but not null.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Right and bottom edges are outside.
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(LONG l, LONG t, LONG r, LONG b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { *this = CRect(); }
    void OffsetRect(LONG dx, LONG dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Each edge moves, so the width grows by twice dx: 10..20 with dx 3 becomes 7..23. Negative
    // values shrink and can turn the rectangle inside out.
    void InflateRect(LONG dx, LONG dy)
    {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    // Until its edges are swapped into order, an inverted rectangle counts as empty and contains
    // no point.
    void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    // The smallest rectangle holding both; empty ones add nothing.
    bool UnionRect(const RECT& a, const RECT& b)
    {
        // Working on copies lets either argument be this rectangle itself.
        CRect ra(a), rb(b);
        if (ra.IsRectEmpty())
            *this = rb.IsRectEmpty() ? CRect() : rb;
        else if (rb.IsRectEmpty())
            *this = ra;
        else
            *this = CRect(std::min(ra.left, rb.left),
                          std::min(ra.top, rb.top),
                          std::max(ra.right, rb.right),
                          std::max(ra.bottom, rb.bottom));
        return !IsRectEmpty();
    }
    bool IntersectRect(const RECT& a, const RECT& b)
    {
        // (0, 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10, 10). Rectangles that only touch share
        // no area, so the result is zeroed and false.
        CRect r(
            std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
        *this = r.IsRectEmpty() ? CRect() : r;
        return !IsRectEmpty();
    }
    // Compares edges, not area, so two empty rectangles can differ.
    friend bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const CRect& a, const CRect& b) { return !(a == b); }
};

// Declared on the base structures, so the derived classes use them too; reading must follow the
// order of writing.
CArchive& operator<<(CArchive& ar, const POINT& p);
CArchive& operator<<(CArchive& ar, const SIZE& s);
CArchive& operator<<(CArchive& ar, const RECT& r);
CArchive& operator>>(CArchive& ar, POINT& p);
CArchive& operator>>(CArchive& ar, SIZE& s);
CArchive& operator>>(CArchive& ar, RECT& r);
