// The property dialogs' side pictures: a page on a blue strip, with text, a wrapped graphic or a measured box.
#include "pagora/dialogs/SidePictures.h"

#include "pagora/dialogs/PictureControls.h"
#include "platform/win/Resources.h"

#include <cmath>

namespace {

constexpr int kWidth = 66, kHeight = 160;
constexpr int kLeft = 9, kTop = 34, kRight = 57, kBottom = 104;  // the page
constexpr COLORREF kInk = RGB(32, 48, 64), kText = RGB(144, 152, 160), kGraphic = RGB(0, 160, 160);

// What the page shows at (x, y) inside it: a colour, or -1 for white paper.
using Inside = COLORREF (*)(int x, int y);

bool TextLine(int y)
{
    return y >= kTop + 8 && y <= kBottom - 6 && (y - kTop - 8) % 6 < 2;
}

std::vector<std::uint8_t> Side(Inside inside)
{
    return PackedDib(kWidth, kHeight, [inside](int x, int y) -> COLORREF {
        const bool onPage = x >= kLeft && x <= kRight && y >= kTop && y <= kBottom;
        if (!onPage) {
            const bool shadow = x > kRight && x <= kRight + 3 && y >= kTop + 3 && y <= kBottom + 3;
            const bool under = y > kBottom && y <= kBottom + 3 && x >= kLeft + 3 && x <= kRight + 3;
            if (shadow || under) return RGB(20, 40, 70);
            const int t = y * 255 / kHeight;  // dark blue at the top, light at the bottom
            return RGB(31 + t * 96 / 255, 79 + t * 88 / 255, 143 + t * 72 / 255);
        }
        if (x == kLeft || x == kRight || y == kTop || y == kBottom) return kInk;
        const COLORREF c = inside(x, y);
        return c == COLORREF(-1) ? RGB(255, 255, 255) : c;
    });
}

COLORREF PageOfText(int x, int y)
{
    return TextLine(y) && x >= kLeft + 5 && x <= kRight - 5 ? kText : COLORREF(-1);
}

COLORREF WrappedGraphic(int x, int y)
{
    const double dx = x - 33, dy = y - 69;
    if (dx * dx + dy * dy <= 100) return kGraphic;
    const bool beside = std::abs(dy) <= 13 && std::abs(dx) <= 14;
    return TextLine(y) && !beside && x >= kLeft + 5 && x <= kRight - 5 ? kText : COLORREF(-1);
}

COLORREF MeasuredBox(int x, int y)
{
    constexpr int l = 22, t = 54, r = 46, b = 72;
    if (x >= l && x <= r && y >= t && y <= b) return x == l || x == r || y == t || y == b ? kInk : RGB(0, 255, 255);
    const bool across = (y == t - 5 && x >= l && x <= r) || ((x == l || x == r) && y >= t - 8 && y <= t - 2);
    const bool down = (x == l - 6 && y >= t && y <= b) || ((y == t || y == b) && x >= l - 9 && x <= l - 3);
    if (across || down) return RGB(192, 32, 32);
    return y > b + 8 && TextLine(y) && x >= kLeft + 5 && x <= kRight - 5 ? kText : COLORREF(-1);
}

// A heading in dark ink over indented paragraphs, one hanging.
COLORREF FormattedText(int x, int y)
{
    if (y >= kTop + 7 && y <= kTop + 10 && x >= kLeft + 5 && x <= kLeft + 30) return kInk;
    if (!TextLine(y) || y < kTop + 14) return COLORREF(-1);
    const int line = (y - kTop - 8) / 6;
    const int left = line % 4 == 1 ? kLeft + 10 : kLeft + 5;  // the first line of each paragraph indented
    return x >= left && x <= kRight - 5 - (line % 4 == 0 ? 12 : 0) ? kText : COLORREF(-1);
}

// Rows of small signs, three by four.
COLORREF Symbols(int x, int y)
{
    const int cx = (x - kLeft - 6) % 14, cy = (y - kTop - 8) % 16;
    if (x < kLeft + 6 || y < kTop + 8 || x > kRight - 6 || y > kBottom - 8) return COLORREF(-1);
    const bool sign = (cx >= 2 && cx <= 8 && (cy == 5 || cy == 6)) || (cy >= 2 && cy <= 9 && (cx == 5 || cx == 4));
    return sign ? kInk : COLORREF(-1);
}

// A page set in styles: a headline on a coloured bar, a subhead in dark ink, then body text.
COLORREF StyledPage(int x, int y)
{
    if (y >= kTop + 5 && y <= kTop + 14 && x >= kLeft + 4 && x <= kRight - 4) {
        const bool letters =
            y >= kTop + 8 && y <= kTop + 11 && x >= kLeft + 7 && x <= kRight - 12 && (x - kLeft) % 5 != 0;
        return letters ? RGB(255, 255, 255) : RGB(192, 32, 32);
    }
    if (y >= kTop + 19 && y <= kTop + 21 && x >= kLeft + 5 && x <= kLeft + 28) return kInk;
    return y >= kTop + 26 && TextLine(y) && x >= kLeft + 5 && x <= kRight - 5 ? kText : COLORREF(-1);
}

}  // namespace

void RegisterSidePictures()
{
    RegisterResourceData(int(IDB_SIDE_PAGE), RT_BITMAP, [] { return Side(PageOfText); });
    RegisterResourceData(int(IDB_SIDE_QUOTES), RT_BITMAP, [] { return Side(PageOfText); });
    RegisterResourceData(int(IDB_SIDE_FIND), RT_BITMAP, [] { return Side(PageOfText); });
    RegisterResourceData(int(IDB_SIDE_WRAP), RT_BITMAP, [] { return Side(WrappedGraphic); });
    RegisterResourceData(int(IDB_SIDE_TEXT), RT_BITMAP, [] { return Side(FormattedText); });
    RegisterResourceData(int(IDB_SIDE_POSITION), RT_BITMAP, [] { return Side(MeasuredBox); });
    RegisterResourceData(int(IDB_SIDE_SYMBOL_PAGE), RT_BITMAP, [] { return Side(Symbols); });
    RegisterResourceData(int(IDB_SIDE_STYLES), RT_BITMAP, [] { return Side(StyledPage); });
}
