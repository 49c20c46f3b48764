#pragma once
// The marks a text ruler draws over its scale: a tab stop's marker by its
// alignment (a dark teal stem with a teal triangle pointing down to the
// bottom row, and a foot to the right for a left tab, to the left for a
// right tab, a dot left of it for a decimal tab, none for a centred one) and
// the paragraph's three indent triangles in dark red (left indent below the
// middle, first line above it, the right indent pointing left).

#include "platform/win/Windows.h"

constexpr COLORREF kTabStemColor = RGB(0, 64, 64), kTabTriangleColor = RGB(0, 128, 128), kIndentColor = RGB(128, 0, 0);

// A solid line from (x1, y1) to (x2, y2), its end pixel included.
void DrawRulerLine(HDC dc, int x1, int y1, int x2, int y2, int width, COLORREF color);

// The marker of a tab of `alignment` (0 left, 1 centred, 2 right, 3
// decimal) at column x of a ruler whose client area is `client`.
void DrawTabMarker(HDC dc, const RECT& client, int x, DWORD alignment);

void DrawLeftIndentMarker(HDC dc, const RECT& client, int x);
void DrawFirstLineIndentMarker(HDC dc, const RECT& client, int x);
void DrawRightIndentMarker(HDC dc, const RECT& client, int x);
