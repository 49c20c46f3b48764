#pragma once
// Lines, shapes, fills, pixels and block transfers. Coordinates are logical
// units of the DC's mapping mode; as in Windows, a rectangle excludes its right
// and bottom edge and a line excludes its last point.

#include "platform/gdi/WinDef.h"

// ---- lines and the current position ----
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old);
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);
BOOL LineTo(HDC dc, int x, int y);  // from the current position, which moves to (x, y)
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL PolylineTo(HDC dc, const POINT* points, int count);
BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines);
// Arcs run counter-clockwise from the radial through (xStart, yStart) to the
// radial through (xEnd, yEnd), on the ellipse bounded by the rectangle.
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);

// Cubic Bezier segments of three points each (count a multiple of 3), from
// the current position, which moves to the last point; PolyBezier starts at
// its first point and leaves the current position.
BOOL PolyBezierTo(HDC dc, const POINT* points, DWORD count);
BOOL PolyBezier(HDC dc, const POINT* points, DWORD count);

// ---- the path bracket ----
// Between BeginPath and EndPath, MoveToEx, LineTo, Polyline, PolylineTo,
// PolyBezierTo, Polygon and PolyPolygon add figures to the DC's path instead
// of drawing (other calls draw as always). FillPath fills the path with the
// brush (open figures closed, the polygon fill mode), StrokePath outlines it
// with the pen, StrokeAndFillPath does both; each uses the path up. Each
// fails without a closed bracket; BeginPath drops an unused path.
BOOL BeginPath(HDC dc);
BOOL EndPath(HDC dc);
BOOL AbortPath(HDC dc);
BOOL FillPath(HDC dc);
BOOL StrokePath(HDC dc);
BOOL StrokeAndFillPath(HDC dc);

// ---- shapes: outlined with the pen, filled with the brush ----
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons);
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);

// ---- fills with an explicit brush (no pen) ----
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);  // one device pixel wide
BOOL InvertRect(HDC dc, const RECT* rect);

// ---- rectangles (pure arithmetic, no DC) ----
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT to, const RECT* from);
BOOL InflateRect(LPRECT rect, int dx, int dy);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL IntersectRect(LPRECT out, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT out, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);

// ---- pixels and flood fill ----
// Image-backed DCs only (memory DCs, window DCs over an image): elsewhere
// GetPixel answers CLR_INVALID and SetPixel fails with -1.
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);

constexpr UINT FLOODFILLBORDER = 0;   // fill up to the border colour
constexpr UINT FLOODFILLSURFACE = 1;  // fill the area of the surface colour
// Four-connected fill with the selected brush, exact on image-backed DCs.
// A printer or PDF DC cannot read back what it drew: the call draws nothing
// and fails (GetDeviceCaps(RASTERCAPS) has no RC_FLOODFILL there).
BOOL FloodFill(HDC dc, int x, int y, COLORREF border);
BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type);

// ---- block transfers ----
// Ternary raster operations: the result of each bit is looked up from
// pattern (selected brush), source and destination.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// All 256 operations are exact when the destination is image-backed. On a
// printer or PDF page, where the destination cannot be read, SRCCOPY and
// NOTSRCCOPY are exact, SRCAND paints the source with white left out and
// SRCPAINT with black left out (their effect on a white page); any other
// operation that reads the destination fails.
// A monochrome source paints its 0 bits in the destination's text colour and
// its 1 bits in its background colour; a colour source copied into a
// monochrome bitmap becomes 1 where it equals the source DC's background
// colour and 0 elsewhere.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, int widthSource,
                int heightSource, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
