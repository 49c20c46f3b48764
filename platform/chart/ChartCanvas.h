#pragma once
// What a series draws with: the DC and its resolution, the plot area in
// device pixels, the value axis's scale, the slots of the points along the
// bottom axis (the positions it shows), the depth of a 3D view, and drawing
// of filled rectangles, polygons, lines, pictures and texts through gdi.
//
// In 3D the plot is the front plane; depth runs up and to the right, one
// pixel across and one up per pixel of depth (z), to the back wall at Depth.

#include "platform/gdi/WinDef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace chart {

// Colour "not given": the series or the palette decides.
constexpr COLORREF clTeeColor = 0x20000000;

struct TChartFont {
    std::string Name = "Arial";
    double Size = 8;  // points
    bool Bold = false;
    COLORREF Color = 0;
    bool Italic = false;
};

class TChartCanvas {
public:
    TChartCanvas(HDC dc, int dpi);

    HDC DC() const { return dc_; }
    int Dpi() const { return dpi_; }
    int Points(double points) const;  // points as device pixels

    // The plot area and its scale, set by the chart's layout.
    RECT Plot{};
    double Minimum = 0, Maximum = 1;  // of the value axis
    // Point i has the slot [i, i + 1) of the bottom axis; the plot shows
    // `Slots` of them from the position `FirstSlot` at its left edge.
    double FirstSlot = 0;
    double Slots = 1;
    int CalcYPos(double value) const;
    int SlotLeft(int index) const;
    int SlotWidth() const;
    // The centre of point i's slot.
    int SlotCentre(int index) const;
    // The points whose slots the plot shows, at least in part: first .. last.
    int FirstShown() const;
    int LastShown(int count) const;

    // 3D: the depth of the plot (0 when flat) and the depth range of the
    // series being drawn (ZFront nearer the viewer).
    int Depth = 0;
    int ZFront = 0, ZBack = 0;
    static POINT At(int x, int y, int z) { return POINT{x + z, y - z}; }
    static RECT Shifted(const RECT& r, int z) { return RECT{r.left + z, r.top - z, r.right + z, r.bottom - z}; }

    void FillRect(const RECT& r, COLORREF color) const;
    void FrameRect(const RECT& r, COLORREF color) const;
    void Line(int x1, int y1, int x2, int y2, COLORREF color, int width = 1) const;
    void Polyline(const std::vector<POINT>& points, COLORREF color, int width = 1) const;
    // A filled polygon with its outline (`frame` clTeeColor: none).
    void Polygon(const std::vector<POINT>& points, COLORREF fill, COLORREF frame) const;
    // `r` filled from `top` at its top edge to `bottom` at its bottom edge.
    void Gradient(const RECT& r, COLORREF top, COLORREF bottom) const;
    // 32-bit pixels (0x00RRGGBB, rows top to bottom) stretched over `r`.
    void Picture(const RECT& r, int width, int height, const std::uint32_t* pixels) const;
    SIZE TextSize(const std::string& text, const TChartFont& font) const;
    void Text(int x, int y, const std::string& text, const TChartFont& font) const;
    // The text centred on x with its top at y, shortened with "..." to `maxWidth` pixels.
    void TextCentred(int x, int y, const std::string& text, const TChartFont& font, int maxWidth = 1 << 30) const;

private:
    HDC dc_;
    int dpi_;
};

}  // namespace chart
