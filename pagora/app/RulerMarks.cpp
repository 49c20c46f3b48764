// The text ruler's tab markers and indent triangles, drawn with solid lines.

#include "pagora/app/RulerMarks.h"

namespace {

int Bottom(const RECT& client)
{
    return client.bottom - 1;
}
int Middle(const RECT& client)
{
    return (client.top + client.bottom) / 2;
}
// The top of a tab's stem: three quarters of the ruler's height above the bottom row.
int StemTop(const RECT& client)
{
    const int height = client.bottom - client.top;
    return Bottom(client) - 1 - 3 * height / 4;
}

}  // namespace

void DrawRulerLine(HDC dc, int x1, int y1, int x2, int y2, int width, COLORREF color)
{
    HPEN pen = ::CreatePen(PS_SOLID, width, color);
    HGDIOBJ old = ::SelectObject(dc, pen);
    ::MoveToEx(dc, x1, y1, nullptr);
    // One pixel past the end in the line's direction, so that the end is drawn.
    const int dx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0), dy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
    ::LineTo(dc, x2 + dx, y2 + (dx == 0 && dy == 0 ? 1 : dy));
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}

void DrawTabMarker(HDC dc, const RECT& client, int x, DWORD alignment)
{
    const int b = Bottom(client), t = StemTop(client);
    DrawRulerLine(dc, x, b, x, t, 1, kTabStemColor);
    // The triangle pointing down: five rows, each one higher and two wider.
    for (int row = 1; row < 5; ++row) DrawRulerLine(dc, x - row, b - row, x + row, b - row, 1, kTabTriangleColor);
    DrawRulerLine(dc, x, b, x, b, 1, kTabTriangleColor);
    switch (alignment) {
        case 0: DrawRulerLine(dc, x, t, x + 4, t, 1, kTabStemColor); break;
        case 2: DrawRulerLine(dc, x, t, x - 4, t, 1, kTabStemColor); break;
        case 3:
            for (int y = t; y <= t + 2; ++y) DrawRulerLine(dc, x - 4, y, x - 2, y, 1, kTabStemColor);
            break;
        default: break;
    }
}

void DrawLeftIndentMarker(HDC dc, const RECT& client, int x)
{
    const int m = Middle(client);
    for (int column = 0; column < 6; ++column)
        DrawRulerLine(dc, x + 6 - column, m + 1, x + 6 - column, m + 1 + column, 1, kIndentColor);
}

void DrawFirstLineIndentMarker(HDC dc, const RECT& client, int x)
{
    const int m = Middle(client);
    for (int column = 0; column < 6; ++column)
        DrawRulerLine(dc, x + 6 - column, m - 1, x + 6 - column, m - 1 - column, 1, kIndentColor);
}

void DrawRightIndentMarker(HDC dc, const RECT& client, int x)
{
    const int m = Middle(client) - 1;
    for (int column = 0; column < 6; ++column)
        DrawRulerLine(dc, x - 6 + column, m - column, x - 6 + column, m + column, 1, kIndentColor);
}
