// A caption written at any angle, flat, raised or recessed (a one-pixel shadow and highlight copy):
// the drawing of the rotated label control.
#include "brissa/components/RotatedLabel.h"

#include "platform/base/Text.h"
#include "platform/gdi/Gdi.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace brissa {

namespace {

// Draws a caption by one of two routes: DrawText when the angle is 0, otherwise a turned font with
// TextOut. Paint prepares the background and flags and calls DrawCaption one or three times;
// DrawCaption takes the start point and box from PlaceRotated, which turns the size of the level
// text by trigonometry. With AutoSize, DrawCaption may change the label's size in the middle of
// Paint.
int Truncated(double value)
{
    return int(std::trunc(value));
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

LOGFONT DefaultFont()
{
    LOGFONT font;
    // 8 points are 8 * 96 / 72 = 10.67 pixels, rounded to 11; the minus sign asks GDI for
    // character height rather than cell height.
    font.lfHeight = -11;  // 8 points at 96 pixels per inch
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(font.lfFaceName, "Arial", LF_FACESIZE - 1);
    return font;
}

// The width and height of the text in the font, measured on the screen.
SIZE MeasureOnScreen(const LOGFONT& logFont, const std::string& text)
{
    SIZE size;
    HDC screen = CreateCompatibleDC(nullptr);
    // Both angles are cleared because PlaceRotated turns the width and height itself and needs the
    // size of level text.
    LOGFONT upright = logFont;
    upright.lfEscapement = 0;
    upright.lfOrientation = 0;
    HFONT font = CreateFontIndirect(&upright);
    HGDIOBJ old = SelectObject(screen, font);
    GetTextExtentPoint32(screen, text.c_str(), int(text.size()), &size);
    SelectObject(screen, old);
    DeleteObject(font);
    DeleteDC(screen);
    return size;
}

}  // namespace

RotatedLabel::RotatedLabel(const SystemColors& colors) : Color(colors.BtnFace), Font(DefaultFont()), Colors(colors) {}

void RotatedLabel::SetEscapement(int degrees)
{
    // Whole turns are added below 0 and taken off above 360 (360 itself stays).
    if (degrees < 0) {
        degrees %= 360;
        // C++ keeps the sign of the remainder: -370 gives -10 and then 350, while -360 gives 0 and
        // is left there.
        if (degrees < 0) degrees += 360;
    } else if (degrees > 360) {
        // Shifting by one around the remainder keeps whole turns at 360: 720 gives 719 % 360 + 1 =
        // 360, and 370 gives 10.
        degrees = (degrees - 1) % 360 + 1;
    }
    if (degrees == escapement_) return;
    escapement_ = degrees;
    Invalidate();
}

void RotatedLabel::SetTextStyle(TTextStyle style)
{
    if (style == textStyle_) return;
    textStyle_ = style;
    Invalidate();
}

void RotatedLabel::SetSize(int width, int height)
{
    width_ = width;
    height_ = height;
}

RotatedLabel::RotatedPlacement RotatedLabel::PlaceRotated(const std::string& text, const RECT& rect) const
{
    const SIZE size = MeasureOnScreen(Font, Copy(text, 1, 255));
    const double w = size.cx;
    const double h = size.cy;
    const int a = escapement_;
    const double r = Radians(a);

    int dx = 0;
    int dy = 0;
    // TextOut starts at the text's own top left corner, so each quadrant moves the start until the
    // turned box touches the top and left of rect. For text 100 by 20 at 45 degrees, dy is 70; at
    // 135 degrees dx is 70 and dy is 70 + 14 = 84.
    if (a <= 90) {
        dy = Truncated(std::sin(r) * w);
    } else if (a <= 180) {
        dx = Truncated(-std::cos(r) * w);
        dy = Truncated(std::sin(r) * w) + Truncated(std::cos(Radians(180 - a)) * h);
    } else if (a <= 270) {
        dx = Truncated(-std::cos(r) * w) + Truncated(std::sin(Radians(a - 180)) * h);
        dy = Truncated(std::sin(Radians(270 - a)) * h);
    } else {
        dx = Truncated(std::sin(Radians(360 - a)) * h);
    }

    RotatedPlacement placement;
    placement.start = {rect.left + dx, rect.top + dy};
    placement.box.cx = std::abs(Truncated(std::cos(r) * w)) + std::abs(Truncated(std::sin(r) * h));
    placement.box.cy = std::abs(Truncated(std::sin(r) * w)) + std::abs(Truncated(std::cos(r) * h));
    return placement;
}

void RotatedLabel::Paint(HDC dc)
{
    const int saved = SaveDC(dc);
    if (!Transparent) {
        const RECT client{0, 0, width_, height_};
        HBRUSH brush = CreateSolidBrush(Color);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
    }
    SetBkMode(dc, TRANSPARENT);
    UINT flags = DT_EXPANDTABS;
    if (WordWrap) flags |= DT_WORDBREAK;
    if (Align == Alignment::Right)
        flags |= DT_RIGHT;
    else if (Align == Alignment::Center)
        flags |= DT_CENTER;
    if (!ShowAccelChar) flags |= DT_NOPREFIX;

    HFONT font = CreateFontIndirect(&Font);
    SelectObject(dc, font);

    if (textStyle_ == tsRaised || textStyle_ == tsRecessed) {
        const bool raised = textStyle_ == tsRaised;
        DrawCaption(dc, {1, 1, width_ + 1, height_ + 1}, raised ? Colors.BtnShadow : Colors.BtnHighlight, flags);
        DrawCaption(dc, {-1, -1, width_ - 1, height_ - 1}, raised ? Colors.BtnHighlight : Colors.BtnShadow, flags);
    }
    // The size may have changed with AutoSize: the caption itself uses the new one.
    DrawCaption(dc, {0, 0, width_, height_}, Enabled ? FontColor : Colors.GrayText, flags);

    // Restoring the DC also deselects the font, which must happen before it is deleted.
    RestoreDC(dc, saved);
    DeleteObject(font);
}

void RotatedLabel::DrawCaption(HDC dc, RECT rect, COLORREF color, UINT flags)
{
    SetTextColor(dc, color);
    if (escapement_ == 0) {
        DrawText(dc, Caption.c_str(), int(Caption.size()), &rect, flags);
        return;
    }
    RotatedPlacement placement = PlaceRotated(Caption, rect);
    if (AutoSize) {
        // In a raised or recessed label the first copy does the resizing and the later ones find
        // the size equal. The fields are set before BoundsChanged so that an override reads the
        // new size.
        if (placement.box.cx != width_ || placement.box.cy != height_) {
            width_ = placement.box.cx;
            height_ = placement.box.cy;
            BoundsChanged();
        }
    } else if (Align == Alignment::Center) {
        // The alignment flags do not reach TextOut, so the start is shifted by hand: a box of 84
        // in a label 100 wide moves by 8.
        placement.start.x += (width_ - placement.box.cx) / 2;
    } else if (Align == Alignment::Right) {
        placement.start.x += width_ - placement.box.cx;
    }

    LOGFONT rotated = Font;
    // GDI counts escapement in tenths of a degree, so 45 becomes 450.
    rotated.lfEscapement = escapement_ * 10;
    HFONT font = CreateFontIndirect(&rotated);
    HGDIOBJ previous = SelectObject(dc, font);
    TextOut(dc, placement.start.x, placement.start.y, Caption.c_str(), int(Caption.size()));
    SelectObject(dc, previous);
    DeleteObject(font);
}

}  // namespace brissa
