#pragma once
// What a series draws with: the DC and its resolution, the plot area in
// device pixels, the value axis's scale and the slots of the points, and
// drawing of filled rectangles, lines, pictures and texts through gdi.

#include "platform/gdi/WinDef.h"

#include <cstdint>
#include <string>

namespace chart {

struct TChartFont {
    std::string Name = "Arial";
    double Size = 8;  // points
    bool Bold = false;
    COLORREF Color = 0;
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
    int Slots = 1;                    // points along the bottom axis
    int CalcYPos(double value) const;
    int SlotLeft(int index) const;
    int SlotWidth() const;

    void FillRect(const RECT& r, COLORREF color) const;
    void FrameRect(const RECT& r, COLORREF color) const;
    void Line(int x1, int y1, int x2, int y2, COLORREF color, int width = 1) const;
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
