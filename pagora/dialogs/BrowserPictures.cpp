// The Prev and Next pictures of the Graphics Browser, drawn pixel by pixel
// into packed 24-bit DIBs and registered as the program's bitmaps.

#include "pagora/dialogs/BrowserPictures.h"

#include "pagora/dialogs/PictureControls.h"
#include "platform/win/Windows.h"

#include <cstdlib>

namespace {

constexpr COLORREF kFace = RGB(192, 192, 192), kLight = RGB(255, 255, 255), kShadow = RGB(128, 128, 128),
                   kDark = RGB(0, 0, 0);

// Whether (x, y) lies on the arrow: a triangle 7 pixels long with a stem.
bool OnArrow(int x, int y, bool right)
{
    const int cx = kBrowserArrowWidth / 2, cy = kBrowserArrowHeight / 2;
    const int along = right ? x - cx : cx - x;  // towards the tip
    const int across = std::abs(y - cy);
    if (along >= 0 && along <= 5) return across <= 5 - along;  // the head
    return along >= -7 && along < 0 && across <= 1;            // the stem
}

COLORREF Pixel(int x, int y, bool right, char state)
{
    const int w = kBrowserArrowWidth, h = kBrowserArrowHeight;
    const bool pressed = state == 'D';
    // The frame: outer black bottom-right, white top-left; inner shadow.
    if (x == w - 1 || y == h - 1) return pressed ? kShadow : kDark;
    if (x == 0 || y == 0) return pressed ? kDark : kLight;
    if (!pressed && (x == w - 2 || y == h - 2)) return kShadow;
    if (pressed && (x == 1 || y == 1)) return kShadow;
    if (state == 'F' && (x == 3 || y == 3 || x == w - 4 || y == h - 4) && x >= 3 && y >= 3 && x <= w - 4 && y <= h - 4)
        return (x + y) % 2 ? kDark : kFace;  // the focus frame, dotted
    const int shift = pressed ? 1 : 0;
    if (state == 'X') {
        if (OnArrow(x, y, right)) return kShadow;
        if (OnArrow(x - 1, y - 1, right)) return kLight;  // etched
        return kFace;
    }
    return OnArrow(x - shift, y - shift, right) ? kDark : kFace;
}

}  // namespace

std::vector<std::uint8_t> BrowserArrowPicture(bool right, char state)
{
    return PackedDib(kBrowserArrowWidth, kBrowserArrowHeight, [&](int x, int y) { return Pixel(x, y, right, state); });
}

void RegisterBrowserPictures()
{
    for (bool right : {false, true})
        for (char state : {'U', 'D', 'F', 'X'}) {
            const std::string name = std::string(right ? "&NEXTR" : "&PREV") + state;
            RegisterResourceData(name, RT_BITMAP, [right, state] { return BrowserArrowPicture(right, state); });
        }
}
