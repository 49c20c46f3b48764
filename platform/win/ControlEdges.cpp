// The edges the layer's own controls draw on their surfaces: the raised
// 3-D edge of a thumb or a frame, and the dotted frame of the focus.

#include "platform/win/WinCore.h"

namespace win {
namespace {

void EdgeLine(HDC dc, COLORREF colour, POINT from, POINT to)
{
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    SelectObject(dc, old);
    DeleteObject(pen);
}

}  // namespace

void DrawRaisedEdge(HDC dc, const RECT& r, bool enabled)
{
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    EdgeLine(dc, light, {r.left, r.bottom - 1}, {r.left, r.top});
    EdgeLine(dc, light, {r.left, r.top}, {r.right - 1, r.top});
    EdgeLine(dc, dark, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1});
    EdgeLine(dc, dark, {r.right - 1, r.bottom - 1}, {r.left - 1, r.bottom - 1});
    EdgeLine(dc, shadow, {r.right - 2, r.top + 1}, {r.right - 2, r.bottom - 2});
    EdgeLine(dc, shadow, {r.right - 2, r.bottom - 2}, {r.left, r.bottom - 2});
}

void DrawFocusFrame(HDC dc, const RECT& r)
{
    HPEN dotted = CreatePen(PS_DOT, 1, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ oldPen = SelectObject(dc, dotted);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(dotted);
}

}  // namespace win
