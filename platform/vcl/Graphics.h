#pragma once
// The canvas: drawing with a pen, a brush and a font on a device context of
// platform/gdi (a paint box, a printer page, a bitmap).

#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Controls.h"

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
inline TRect Rect(int left, int top, int right, int bottom)
{
    return TRect{left, top, right, bottom};
}

class TCanvas {
public:
    TCanvas() = default;
    explicit TCanvas(HDC dc) : handle_(dc) {}
    HDC Handle() const { return handle_; }
    void SetHandle(HDC dc) { handle_ = dc; }

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& rect);
    // The text at (x, y) in the font; the brush fills behind it unless bsClear.
    void TextOut(int x, int y, const std::string& text);
    void TextRect(const TRect& rect, int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);
    TColor Pixel(int x, int y) const;

private:
    HDC handle_ = nullptr;
    POINT position_{};
};
