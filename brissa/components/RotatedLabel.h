#pragma once
// A caption written at any angle, flat, raised or recessed (a one-pixel
// shadow and highlight copy): the drawing of the rotated label control. The
// control that wraps it keeps the label properties here in step with its own
// and calls Paint with its parent's DC, translated to the label's origin.

#include <string>

#include "brissa/components/SystemColors.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WinDef.h"

namespace brissa {

enum TTextStyle { tsNone, tsRaised, tsRecessed };

class RotatedLabel {
public:
    enum class Alignment { Left, Right, Center };

    explicit RotatedLabel(const SystemColors& colors = {});
    virtual ~RotatedLabel() = default;
    RotatedLabel(const RotatedLabel&) = delete;
    RotatedLabel& operator=(const RotatedLabel&) = delete;

    // Degrees counter-clockwise from the horizontal, kept within 0 .. 360
    // (-10 -> 350, 370 -> 10, 720 -> 360; 360 stays 360).
    int Escapement() const { return escapement_; }
    void SetEscapement(int degrees);
    TTextStyle TextStyle() const { return textStyle_; }
    void SetTextStyle(TTextStyle style);

    // The label properties the drawing reads.
    std::string Caption;
    Alignment Align = Alignment::Left;
    bool AutoSize = false;
    COLORREF Color = RGB(192, 192, 192);
    bool Transparent = false;
    bool WordWrap = false;
    bool ShowAccelChar = true;
    bool Enabled = true;
    LOGFONT Font;  // "Arial", 8 points on the screen
    COLORREF FontColor = RGB(0, 0, 0);
    SystemColors Colors;

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height);

    // Draws the label in the client rectangle (0, 0, Width, Height) of dc.
    // With AutoSize and a rotated caption it resizes the label to the rotated
    // text's box (BoundsChanged tells the host).
    void Paint(HDC dc);

    // Where the rotated caption starts inside `rect`, and the label size with
    // AutoSize; measured on the screen in the label's font.
    struct RotatedPlacement {
        POINT start;
        SIZE box;
    };
    RotatedPlacement PlaceRotated(const std::string& text, const RECT& rect) const;

protected:
    virtual void Invalidate() {}
    virtual void BoundsChanged() {}

private:
    void DrawCaption(HDC dc, RECT rect, COLORREF color, UINT flags);

    int escapement_ = 45;
    TTextStyle textStyle_ = tsRaised;
    int width_ = 65;
    int height_ = 17;
};

}  // namespace brissa
