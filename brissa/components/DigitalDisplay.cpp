// One character as a seven-segment digit with an optional end mark (comma, point, colon or upper
// comma) to its right.
#include "brissa/components/DigitalDisplay.h"

#include "platform/gdi/Gdi.h"

#include <vector>

namespace brissa {

namespace {

// The last character of a UTF-8 text (empty for the empty text).
std::string LastCharacter(const std::string& text)
{
    std::size_t start = text.size();
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the byte that starts the character,
    // so a three-byte character is returned whole. An empty text skips the loop and gives an empty
    // result.
    while (start > 0) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) break;
    }
    return text.substr(start);
}

std::string WithoutLastCharacter(const std::string& text)
{
    // '12' gives '1'; a single character or an empty text gives the empty text, which blanks the
    // displays further left.
    return text.substr(0, text.size() - LastCharacter(text).size());
}

// Clears a flag when the scope ends, also when an exception leaves it.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    // Sets false instead of the earlier value, so two scopes on the same flag must not nest.
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

// The sizes every polygon is built from (integer arithmetic, divisions truncated).
struct Geometry {
    // The members are initialised in the order they are declared, and later ones use X and Y, so
    // that order must stay. The default 57 x 77 with line size 10 gives X = 41, Y = 70, tx = 4, ty
    // = 4, M = 35 and u = 4.
    Geometry(int w, int h, int lineSize, int spaceH, int spaceV)
        : X(w - 2 * (w / 7)),
          Y(h - h / 10),
          tx((X / 5) * lineSize / 20),
          ty((Y / 8) * lineSize / 20),
          M(Y / 2),
          SH(spaceH),
          SV(spaceV),
          u((w - X) / 4),
          H(h)
    {}
    int X, Y, tx, ty, M, SH, SV, u, H;
};

using Points = std::vector<POINT>;

// Six-cornered bars with pointed ends, 2 * tx or 2 * ty thick. With the default sizes Top runs
// from its tip at (5, 4) to its tip at (36, 4), and UpperRight begins at (37, 4), so the
// horizontal space of 1 keeps them apart.
Points SaphyrSegment(const Geometry& g, int segment)
{
    const int X = g.X, Y = g.Y, tx = g.tx, ty = g.ty, M = g.M, SH = g.SH, SV = g.SV;
    switch (segment) {
        case DigitalDisplay::Top:
            return {{tx + SH, ty},
                    {2 * tx + SH, 0},
                    {X - 2 * tx - SH, 0},
                    {X - tx - SH, ty},
                    {X - 2 * tx - SH, 2 * ty},
                    {2 * tx + SH, 2 * ty}};
        case DigitalDisplay::UpperRight:
            return {{X - tx, ty + SV},
                    {X, 2 * ty + SV},
                    {X, M - ty - SV},
                    {X - tx, M - SV},
                    {X - 2 * tx, M - ty - SV},
                    {X - 2 * tx, 2 * ty + SV}};
        case DigitalDisplay::LowerRight:
            return {{X - tx, M + SV},
                    {X, M + ty + SV},
                    {X, Y - 2 * ty - SV},
                    {X - tx, Y - ty - SV},
                    {X - 2 * tx, Y - 2 * ty - SV},
                    {X - 2 * tx, M + ty + SV}};
        case DigitalDisplay::Bottom:
            return {{tx + SH, Y - ty},
                    {2 * tx + SH, Y - 2 * ty},
                    {X - 2 * tx - SH, Y - 2 * ty},
                    {X - tx - SH, Y - ty},
                    {X - 2 * tx - SH, Y},
                    {2 * tx + SH, Y}};
        case DigitalDisplay::LowerLeft:
            return {{tx, M + SV},
                    {2 * tx, M + ty + SV},
                    {2 * tx, Y - 2 * ty - SV},
                    {tx, Y - ty - SV},
                    {0, Y - 2 * ty - SV},
                    {0, M + ty + SV}};
        case DigitalDisplay::UpperLeft:
            return {{tx, ty + SV},
                    {2 * tx, 2 * ty + SV},
                    {2 * tx, M - ty - SV},
                    {tx, M - SV},
                    {0, M - ty - SV},
                    {0, 2 * ty + SV}};
        // EndMark would also land here, so DrawSegment has to send it to EndMarkPolygons instead.
        default:  // Middle
            return {{tx + SH, M},
                    {2 * tx + SH, M - ty},
                    {X - 2 * tx - SH, M - ty},
                    {X - tx - SH, M},
                    {X - 2 * tx - SH, M + ty},
                    {2 * tx + SH, M + ty}};
    }
}

// The outer bars are trapezoids whose long side lies on the edge of the digit area and whose ends
// are slanted; Middle alone has six corners. With the default sizes Top is (1, 0), (40, 0), (32,
// 8), (9, 8).
Points DiamondSegment(const Geometry& g, int segment)
{
    const int X = g.X, Y = g.Y, tx = g.tx, ty = g.ty, M = g.M, SH = g.SH, SV = g.SV;
    switch (segment) {
        case DigitalDisplay::Top: return {{SH, 0}, {X - SH, 0}, {X - 2 * tx - SH, 2 * ty}, {2 * tx + SH, 2 * ty}};
        case DigitalDisplay::UpperRight:
            return {{X, SV}, {X, M - SV}, {X - 2 * tx, M - ty - SV}, {X - 2 * tx, 2 * ty + SV}};
        case DigitalDisplay::LowerRight:
            return {{X, M + SV}, {X, Y - SV}, {X - 2 * tx, Y - 2 * ty - SV}, {X - 2 * tx, M + ty + SV}};
        case DigitalDisplay::Bottom:
            return {{2 * tx + SH, Y - 2 * ty}, {X - 2 * tx - SH, Y - 2 * ty}, {X - SH, Y}, {SH, Y}};
        case DigitalDisplay::LowerLeft:
            return {{0, M + SV}, {2 * tx, M + ty + SV}, {2 * tx, Y - 2 * ty - SV}, {0, Y - SV}};
        case DigitalDisplay::UpperLeft: return {{0, SV}, {2 * tx, 2 * ty + SV}, {2 * tx, M - ty - SV}, {0, M - SV}};
        default:  // Middle
            return {{SH, M},
                    {2 * tx + SH, M - ty},
                    {X - 2 * tx - SH, M - ty},
                    {X - SH, M},
                    {X - 2 * tx - SH, M + ty},
                    {2 * tx + SH, M + ty}};
    }
}

// The centre line of a lit segment in the styles ending in 2: from, to.
std::array<POINT, 2> CentreLine(const Geometry& g, int segment)
{
    // The line lies half a bar's thickness in and stops where the pointed ends begin: Top runs
    // from (9, 4) to (32, 4) with the default sizes.
    const int X = g.X, Y = g.Y, tx = g.tx, ty = g.ty, M = g.M, SH = g.SH, SV = g.SV;
    switch (segment) {
        case DigitalDisplay::Top: return {{{2 * tx + SH, ty}, {X - 2 * tx - SH, ty}}};
        case DigitalDisplay::UpperRight: return {{{X - tx, 2 * ty + SV}, {X - tx, M - ty - SV}}};
        case DigitalDisplay::LowerRight: return {{{X - tx, M + ty + SV}, {X - tx, Y - 2 * ty - SV}}};
        case DigitalDisplay::Bottom: return {{{2 * tx + SH, Y - ty}, {X - 2 * tx - SH, Y - ty}}};
        case DigitalDisplay::LowerLeft: return {{{tx, M + ty + SV}, {tx, Y - 2 * ty - SV}}};
        case DigitalDisplay::UpperLeft: return {{{tx, 2 * ty + SV}, {tx, M - ty - SV}}};
        default:  // Middle
            return {{{2 * tx + SH, M}, {X - 2 * tx - SH, M}}};
    }
}

// The end mark's polygons (none for dpNone).
std::vector<Points> EndMarkPolygons(const Geometry& g, DigitalPointType end)
{
    // The strip right of the digit is four u wide, and a mark fills about its middle half: x from
    // 46 to 53 of 57 with the default sizes.
    const int X = g.X, Y = g.Y, ty = g.ty, M = g.M, u = g.u, H = g.H;
    switch (end) {
        case dpPoint: return {{{X + u + 1, Y - 2 * ty}, {X + 3 * u, Y - 2 * ty}, {X + 3 * u, Y}, {X + u + 1, Y}}};
        // The tail reaches down to H - 1, into the tenth of the height that the digit leaves free
        // below Y.
        case dpComma:
            return {{{X + u + 1, Y - 2 * ty},
                     {X + 3 * u, Y - 2 * ty},
                     {X + 3 * u, Y},
                     {X + 2 * u, H - 1},
                     {X + u + 1, H - 1},
                     {X + 2 * u, Y},
                     {X + u + 1, Y}}};
        case dpComma2:
            return {{{X + u + 1, 0},
                     {X + 3 * u, 0},
                     {X + 3 * u, 2 * ty},
                     {X + 2 * u, 4 * ty},
                     {X + u + 1, 4 * ty},
                     {X + 2 * u, 2 * ty},
                     {X + u + 1, 2 * ty}}};
        case dpTwoPoint: {
            // c1 and c2 are the middles of the upper and lower openings of the digit. The upper
            // dot hangs down from c1 and the lower one stands up from c2; the default sizes give
            // c1 = 19 and c2 = 50, so the dots cover 19 to 27 and 42 to 50.
            const int c1 = (2 * ty + M - ty) / 2;
            const int c2 = (M + ty + Y - 2 * ty) / 2;
            return {{{X + u + 1, c1}, {X + 3 * u, c1}, {X + 3 * u, c1 + 2 * ty}, {X + u + 1, c1 + 2 * ty}},
                    {{X + u + 1, c2 - 2 * ty}, {X + 3 * u, c2 - 2 * ty}, {X + 3 * u, c2}, {X + u + 1, c2}}};
        }
        default: return {};
    }
}

// The solid pen and brush of one segment state, selected while it is drawn.
class SegmentTools {
public:
    // The pen and brush members are declared before the old ones, so they exist by the time they
    // are selected.
    SegmentTools(HDC dc, COLORREF line, COLORREF fill)
        : dc_(dc),
          pen_(CreatePen(PS_SOLID, 1, line)),
          brush_(CreateSolidBrush(fill)),
          oldPen_(SelectObject(dc, pen_)),
          oldBrush_(SelectObject(dc, brush_))
    {}
    ~SegmentTools()
    {
        // The old tools go back first, because GDI objects must not be deleted while a DC still
        // has them selected.
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        DeleteObject(pen_);
        DeleteObject(brush_);
    }
    SegmentTools(const SegmentTools&) = delete;
    SegmentTools& operator=(const SegmentTools&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HBRUSH brush_;
    HGDIOBJ oldPen_;
    HGDIOBJ oldBrush_;
};

}  // namespace

DigitalDisplay::DigitalDisplay(const SystemColors& colors) : offFill_(colors.BtnFace) {}

void DigitalDisplay::SetDigits(const std::string& text)
{
    // The text has come back to a display that is still handing its own on, so the chain is a
    // loop. The message ends the recursion, and this display keeps the text it was first given.
    if (busy_) {
        ShowMessage(CircularMessage);
        return;
    }
    // Going from '12' to '32' leaves this display's '2' as it is, so nothing is repainted here,
    // yet the new '3' still goes to the left below.
    if (LastCharacter(text) != LastCharacter(digits_)) {
        // Stored before PaintNow, since Paint takes its pattern from digits_.
        digits_ = text;
        // The flag is up just during PaintNow: a host that paints inside that call redraws the
        // changed segments, one that paints later redraws them all.
        FlagScope partial(partial_);
        PaintNow();
    } else {
        digits_ = text;
    }
    if (previous_ && previous_ != this) {
        FlagScope busy(busy_);
        previous_->SetDigits(WithoutLastCharacter(text));
    }
}

void DigitalDisplay::SetDigitPrevious(DigitalDisplay* previous)
{
    if (previous == this) previous = nullptr;
    if (previous == previous_) return;
    previous_ = previous;
    if (previous_) {
        // Raised here too, so that closing a loop ends with the message when the text comes round
        // to this display. A display that is unlinked keeps its last text.
        FlagScope busy(busy_);
        previous_->SetDigits(WithoutLastCharacter(digits_));
    }
}

void DigitalDisplay::SetDigitEnd(DigitalPointType end)
{
    if (end == end_) return;
    end_ = end;
    // A new shape leaves the lit states as they were, so the comparison in a partial paint would
    // miss it; a full repaint is needed.
    Invalidate();
}

void DigitalDisplay::SetDigitType(DigitalDigitType type)
{
    if (type == type_) return;
    type_ = type;
    Invalidate();
}

void DigitalDisplay::SetDigitLineSize(int size)
{
    if (size < 1 || size > 20 || size == lineSize_) return;
    lineSize_ = size;
    Invalidate();
}

void DigitalDisplay::SetDigitLineSpace_H(int space)
{
    if (space < 0 || space > 30 || space == spaceH_) return;
    spaceH_ = space;
    Invalidate();
}

void DigitalDisplay::SetDigitLineSpace_V(int space)
{
    if (space < 0 || space > 30 || space == spaceV_) return;
    spaceV_ = space;
    Invalidate();
}

void DigitalDisplay::SetDigitOn_Fill(COLORREF color)
{
    if (color == onFill_) return;
    onFill_ = color;
    // Called outside SetDigits' partial scope, so Paint skips no segment and the new colour
    // reaches all that use it.
    PaintNow();
}

void DigitalDisplay::SetDigitOn_Line(COLORREF color)
{
    if (color == onLine_) return;
    onLine_ = color;
    PaintNow();
}

void DigitalDisplay::SetDigitOff_Fill(COLORREF color)
{
    if (color == offFill_) return;
    offFill_ = color;
    PaintNow();
}

void DigitalDisplay::SetDigitOff_Line(COLORREF color)
{
    if (color == offLine_) return;
    offLine_ = color;
    PaintNow();
}

void DigitalDisplay::SetSize(int width, int height)
{
    width_ = width;
    height_ = height;
}

DigitalDisplay::Pattern DigitalDisplay::PatternOf(const std::string& digits)
{
    // Indexed by the digit, each string holding its marks in the order of the Segment enum: '1'
    // lights UpperRight, LowerRight and EndMark. The end mark is lit with every digit, but unlit
    // for a minus or a blank.
    static constexpr const char* kDigitPatterns[10] = {
        "11111101",
        "01100001",
        "11011011",
        "11110011",
        "01100111",
        "10110111",
        "10111111",
        "11100001",
        "11111111",
        "11110111",
    };
    const std::string shown = LastCharacter(digits);
    const char* marks = "00000000";
    // The size test keeps multi-byte characters and the empty text away from the index, leaving
    // them blank.
    if (shown.size() == 1 && shown[0] >= '0' && shown[0] <= '9')
        marks = kDigitPatterns[shown[0] - '0'];
    else if (shown == "-")
        marks = "00000010";
    Pattern pattern;
    for (int i = 0; i < SegmentCount; ++i) pattern[std::size_t(i)] = marks[i];
    return pattern;
}

void DigitalDisplay::Paint(HDC dc)
{
    const Pattern pattern = PatternOf(digits_);
    for (int i = 0; i < SegmentCount; ++i) {
        const char mark = pattern[std::size_t(i)];
        // Going from '1' to '7' changes just the Top mark, so a partial paint draws that one
        // segment. Before the first paint the marks are spaces, which match neither state, so all
        // are drawn.
        if (partial_ && mark == lastDrawn_[std::size_t(i)]) continue;
        DrawSegment(dc, i, mark == '1');
    }
    // Updated after full paints as well, so that the next partial paint compares with what is
    // really on the screen.
    lastDrawn_ = pattern;

    if (designTime_) {
        const Geometry g(width_, height_, lineSize_, spaceH_, spaceV_);
        HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        // The empty brush keeps the frame from covering the digit just drawn.
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        // Rectangle leaves out its right and bottom edge, so the + 1 puts the frame on X and Y
        // themselves.
        Rectangle(dc, 0, 0, g.X + 1, g.Y + 1);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
}

void DigitalDisplay::DrawSegment(HDC dc, int segment, bool lit) const
{
    // Worked out anew for each segment, so a changed size, thickness or spacing needs no cached
    // value refreshed.
    const Geometry g(width_, height_, lineSize_, spaceH_, spaceV_);
    std::vector<Points> polygons;
    if (segment == EndMark)
        polygons = EndMarkPolygons(g, end_);
    else if (type_ == dtSaphyr || type_ == dtSaphyr2)
        polygons.push_back(SaphyrSegment(g, segment));
    else
        polygons.push_back(DiamondSegment(g, segment));
    // This is the dpNone case; the lit state of the end mark then has no effect.
    if (polygons.empty()) return;

    SegmentTools tools(dc, lit ? onLine_ : offLine_, lit ? onFill_ : offFill_);
    for (const Points& points : polygons) Polygon(dc, points.data(), int(points.size()));
    // The end mark is excluded because CentreLine would take it for Middle. The line is drawn with
    // the lit outline pen, which tools still holds selected.
    if (lit && segment != EndMark && (type_ == dtSaphyr2 || type_ == dtDiamond2)) {
        const auto line = CentreLine(g, segment);
        MoveToEx(dc, line[0].x, line[0].y, nullptr);
        LineTo(dc, line[1].x, line[1].y);
    }
}

}  // namespace brissa
