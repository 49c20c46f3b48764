#pragma once
// One character as a seven-segment digit with an optional end mark (comma,
// point, colon or upper comma) to its right: the drawing and the chaining of
// the seven-segment display control. Several displays chain to show a number:
// the text goes to the rightmost one, which shows its last character and hands
// the rest to the display on its left (DigitPrevious).
//
// The control that wraps a display supplies the three host operations
// (invalidate, paint now, show a message) and calls Paint with its DC.

#include <array>
#include <string>

#include "brissa/components/SystemColors.h"
#include "platform/gdi/WinDef.h"

namespace brissa {

enum DigitalPointType { dpNone, dpComma, dpPoint, dpTwoPoint, dpComma2 };
// The variants ending in 2 draw a centre line in every lit segment.
enum DigitalDigitType { dtSaphyr, dtSaphyr2, dtDiamond, dtDiamond2 };

class DigitalDisplay {
public:
    // Segment positions of a pattern, in drawing order.
    enum Segment { Top, UpperRight, LowerRight, Bottom, LowerLeft, UpperLeft, Middle, EndMark, SegmentCount };
    // One mark per segment: '1' lit, '0' unlit, ' ' not drawn yet.
    using Pattern = std::array<char, SegmentCount>;

    static constexpr int DefaultWidth = 57;
    static constexpr int DefaultHeight = 77;
    static constexpr const char* CircularMessage = "Circular digit reference.";

    explicit DigitalDisplay(const SystemColors& colors = {});
    virtual ~DigitalDisplay() = default;
    DigitalDisplay(const DigitalDisplay&) = delete;
    DigitalDisplay& operator=(const DigitalDisplay&) = delete;

    // The text of the chain from this display leftwards; this one shows its
    // last character, the rest goes to DigitPrevious.
    const std::string& Digits() const { return digits_; }
    void SetDigits(const std::string& text);

    DigitalDisplay* DigitPrevious() const { return previous_; }
    // Itself counts as none. A new previous display takes this text less its
    // last character at once.
    void SetDigitPrevious(DigitalDisplay* previous);

    DigitalPointType DigitEnd() const { return end_; }
    void SetDigitEnd(DigitalPointType end);
    DigitalDigitType DigitType() const { return type_; }
    void SetDigitType(DigitalDigitType type);
    int DigitLineSize() const { return lineSize_; }
    void SetDigitLineSize(int size);  // 1 .. 20, else ignored
    int DigitLineSpace_H() const { return spaceH_; }
    void SetDigitLineSpace_H(int space);  // 0 .. 30, else ignored
    int DigitLineSpace_V() const { return spaceV_; }
    void SetDigitLineSpace_V(int space);  // 0 .. 30, else ignored

    COLORREF DigitOn_Fill() const { return onFill_; }
    void SetDigitOn_Fill(COLORREF color);
    COLORREF DigitOn_Line() const { return onLine_; }
    void SetDigitOn_Line(COLORREF color);
    COLORREF DigitOff_Fill() const { return offFill_; }
    void SetDigitOff_Fill(COLORREF color);
    COLORREF DigitOff_Line() const { return offLine_; }
    void SetDigitOff_Line(COLORREF color);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The control's size; the drawing scales with it (no repaint of its own:
    // a resized control is repainted by its window).
    void SetSize(int width, int height);
    // At design time a dotted frame outlines the digit area.
    bool DesignTime() const { return designTime_; }
    void SetDesignTime(bool designTime) { designTime_ = designTime; }

    // Draws the display: every segment, or, while a changed character is being
    // painted from SetDigits, only the segments whose state changes.
    void Paint(HDC dc);

    // The pattern of a shown character (digits and minus; anything else,
    // the empty text included, is a blank display).
    static Pattern PatternOf(const std::string& digits);
    const Pattern& LastDrawn() const { return lastDrawn_; }

protected:
    // Ask for a full repaint later (the control's Invalidate).
    virtual void Invalidate() = 0;
    // Paint at once: the host gets its DC and calls Paint.
    virtual void PaintNow() = 0;
    // A plain message box.
    virtual void ShowMessage(const std::string& text) = 0;

private:
    void DrawSegment(HDC dc, int segment, bool lit) const;

    std::string digits_;
    DigitalDisplay* previous_ = nullptr;
    DigitalPointType end_ = dpNone;
    DigitalDigitType type_ = dtSaphyr;
    int lineSize_ = 10;
    int spaceH_ = 1;
    int spaceV_ = 0;
    COLORREF onFill_ = RGB(0, 128, 0);
    COLORREF onLine_ = RGB(0, 0, 0);
    COLORREF offFill_;
    COLORREF offLine_ = RGB(128, 128, 128);
    int width_ = DefaultWidth;
    int height_ = DefaultHeight;
    bool designTime_ = false;
    bool busy_ = false;     // handing text to the previous display: a loop ends here
    bool partial_ = false;  // painting a changed character from SetDigits
    Pattern lastDrawn_ = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
};

}  // namespace brissa
