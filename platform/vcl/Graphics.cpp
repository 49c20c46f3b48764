// The canvas: drawing with a pen, a brush and a font on a device context of platform/gdi (a paint
// box, a printer page, a bitmap).
#include "platform/vcl/Graphics.h"

#include <cstring>

namespace {

// Turns the canvas's Pen, Brush and Font fields into GDI objects for the length of one call. The
// outline, line and text methods build a Selection, which creates the objects and selects them,
// and whose destructor puts the old ones back. A changed field therefore takes effect at the next
// call, with no setter needed. The canvas keeps its own pen position beside the device context,
// and without a handle the methods draw nothing and measure zero.
COLORREF Rgb(TColor color)
{
    // Masks off the top byte, so only the three colour bytes reach GDI.
    return COLORREF(ColorToRGB(color)) & 0xFFFFFF;
}

int PenStyleOf(TPenStyle style)
{
    switch (style) {
        case psDash: return PS_DASH;
        case psDot: return PS_DOT;
        case psDashDot: return PS_DASHDOT;
        case psDashDotDot: return PS_DASHDOTDOT;
        case psClear: return PS_NULL;
        default: return PS_SOLID;
    }
}

// Selects the canvas's pen, brush and font for one drawing call and puts
// the DC's own objects back afterwards.
class Selection {
public:
    // A null font, as the line and shape calls pass, leaves the DC's font, text colours and
    // background mode untouched.
    Selection(HDC dc, const TPen& pen, const TBrush& brush, const TFont* font) : dc_(dc)
    {
        pen_ = CreatePen(PenStyleOf(pen.Style), pen.Width, Rgb(pen.Color));
        oldPen_ = SelectObject(dc, pen_);
        // The clear brush is a stock object, which belongs to the system. ownBrush_ records this
        // so the destructor deletes only a brush created here.
        brush_ = brush.Style == bsClear ? HBRUSH(GetStockObject(NULL_BRUSH)) : CreateSolidBrush(Rgb(brush.Color));
        ownBrush_ = brush.Style != bsClear;
        oldBrush_ = SelectObject(dc, brush_);
        if (font) {
            LOGFONT lf;
            // Converts points to pixels, with 36 added to round to nearest: size 10 at 96 dpi
            // gives (960 + 36) / 72 = 13. The minus sign asks GDI for character height rather than
            // cell height.
            lf.lfHeight = -((font->Size * GetDeviceCaps(dc, LOGPIXELSY) + 36) / 72);
            lf.lfWeight = font->Bold() ? FW_BOLD : FW_NORMAL;
            lf.lfItalic = (font->Style & fsItalic) ? 1 : 0;
            lf.lfUnderline = (font->Style & fsUnderline) ? 1 : 0;
            lf.lfStrikeOut = (font->Style & fsStrikeOut) ? 1 : 0;
            std::strncpy(lf.lfFaceName, font->Name.c_str(), LF_FACESIZE - 1);
            font_ = CreateFontIndirect(&lf);
            oldFont_ = SelectObject(dc, font_);
            SetTextColor(dc, Rgb(font->Color));
            SetBkColor(dc, Rgb(brush.Color));
            SetBkMode(dc, brush.Style == bsClear ? TRANSPARENT : OPAQUE);
        }
    }
    ~Selection()
    {
        // The old objects go back first, because GDI does not properly delete a pen, brush or font
        // that is still selected.
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        DeleteObject(pen_);
        if (ownBrush_) DeleteObject(brush_);
        if (font_) {
            SelectObject(dc_, oldFont_);
            DeleteObject(font_);
        }
    }
    // A copy would delete the same GDI objects twice.
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HPEN pen_ = nullptr;
    HBRUSH brush_ = nullptr;
    bool ownBrush_ = false;
    HFONT font_ = nullptr;
    HGDIOBJ oldPen_ = nullptr, oldBrush_ = nullptr, oldFont_ = nullptr;
};

}  // namespace

void TCanvas::MoveTo(int x, int y)
{
    position_ = POINT{x, y};
    if (handle_) MoveToEx(handle_, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y)
{
    // The line starts from position_, not from wherever the DC's own position was left. position_
    // advances even without a handle, so a path stays consistent.
    if (handle_) {
        Selection s(handle_, Pen, Brush, nullptr);
        MoveToEx(handle_, position_.x, position_.y, nullptr);
        ::LineTo(handle_, x, y);
    }
    position_ = POINT{x, y};
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!handle_) return;
    Selection s(handle_, Pen, Brush, nullptr);
    ::Rectangle(handle_, x1, y1, x2, y2);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (!handle_) return;
    Selection s(handle_, Pen, Brush, nullptr);
    ::Ellipse(handle_, x1, y1, x2, y2);
}

void TCanvas::FillRect(const TRect& rect)
{
    // Uses a brush of its own and no pen, so the area gets no outline. With bsClear there is
    // nothing to fill.
    if (!handle_ || Brush.Style == bsClear) return;
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    HBRUSH brush = CreateSolidBrush(Rgb(Brush.Color));
    ::FillRect(handle_, &r, brush);
    DeleteObject(brush);
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    if (!handle_) return;
    Selection s(handle_, Pen, Brush, &Font);
    ::TextOut(handle_, x, y, text.c_str(), int(text.size()));
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text)
{
    if (!handle_) return;
    Selection s(handle_, Pen, Brush, &Font);
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    // Text is clipped to the rectangle. Unless the brush is clear, the whole rectangle is first
    // filled with the background colour that Selection set.
    ExtTextOut(handle_,
               x,
               y,
               ETO_CLIPPED | (Brush.Style == bsClear ? 0 : ETO_OPAQUE),
               &r,
               text.c_str(),
               UINT(text.size()),
               nullptr);
}

int TCanvas::TextWidth(const std::string& text)
{
    if (!handle_) return 0;
    // The canvas font must be selected while measuring, otherwise the result would be for the DC's
    // current font.
    Selection s(handle_, Pen, Brush, &Font);
    SIZE size{};
    GetTextExtentPoint32(handle_, text.c_str(), int(text.size()), &size);
    return size.cx;
}

int TCanvas::TextHeight(const std::string& text)
{
    if (!handle_) return 0;
    Selection s(handle_, Pen, Brush, &Font);
    SIZE size{};
    GetTextExtentPoint32(handle_, text.c_str(), int(text.size()), &size);
    return size.cy;
}

TColor TCanvas::Pixel(int x, int y) const
{
    return handle_ ? TColor(GetPixel(handle_, x, y)) : clBlack;
}
