// The owner-drawn line-style and box-style popups and their pictures.
#include "pagora/app/StyleMenu.h"

#include "pagora/layout/LineStyles.h"
#include "pagora/layout/MaskBitmap.h"
#include "pagora/layout/StylePictures.h"
#include "platform/mfc/DC.h"
#include "platform/win/Resources.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The pictures' transparent ground (their top-left colour), ink and paper.
constexpr COLORREF kGround = RGB(255, 0, 255), kInk = RGB(0, 0, 0), kPaper = RGB(255, 255, 255);
// Twips a pixel: a line's bands across the picture, a box's frame inside it.
constexpr int kLineTwipsPerPixel = 10, kBoxTwipsPerPixel = 20;
// In the 28 by 25 picture these leave the box columns 3 to 24 and rows 2 to 22.
constexpr int kBoxInsetX = 3, kBoxInsetY = 2;

std::vector<std::uint8_t> LinePicture(const CBLineWidths& widths)
{
    const CBStyleBands bands = StyleBands(widths, kLineTwipsPerPixel);
    // Centres the bands in the height: a total of 5 pixels gives (25 - 5) / 2 = 10, so they start
    // at row 10.
    const int top = (CBStyleMenu::kPictureHeight - bands.total) / 2;
    return PackedDib(CBStyleMenu::kPictureWidth, CBStyleMenu::kPictureHeight, [&](int x, int y) {
        // Two columns at either end stay ground, which also keeps pixel (0, 0) the colour that
        // marks the transparent part.
        return x >= 2 && x < CBStyleMenu::kPictureWidth - 2 && bands.Covers(y - top) ? kInk : kGround;
    });
}

std::vector<std::uint8_t> BoxPicture(const CBLineWidths& widths)
{
    const CBStyleBands bands = StyleBands(widths, kBoxTwipsPerPixel);
    const int right = CBStyleMenu::kPictureWidth - 1 - kBoxInsetX,
              bottom = CBStyleMenu::kPictureHeight - 1 - kBoxInsetY;
    return PackedDib(CBStyleMenu::kPictureWidth, CBStyleMenu::kPictureHeight, [&](int x, int y) {
        if (x < kBoxInsetX || x > right || y < kBoxInsetY || y > bottom) return kGround;
        // The distance to the nearest edge picks the band, so the bands nest as rings from the
        // outside in. At x = 5, y = 10 it is min(2, 19, 8, 12) = 2.
        const int depth = std::min({x - kBoxInsetX, right - x, y - kBoxInsetY, bottom - y});
        return bands.Covers(depth) ? kInk : kPaper;
    });
}

// Four columns of three: the first item of columns 2-4 breaks with a bar.
HMENU BuildStyleMenu(UINT first)
{
    HMENU menu = ::CreatePopupMenu();
    for (UINT column = 0; column < 4; ++column)
        for (UINT row = 0; row < 3; ++row) {
            // A popup fills column by column, but the commands run along the rows: row 2 of column
            // 1 is first + 9. The items are therefore appended as first, first + 4, first + 8,
            // first + 1 and so on.
            const UINT id = first + row * 4 + column;
            const UINT flags = MF_OWNERDRAW | (row == 0 && column > 0 ? MF_MENUBARBREAK : 0);
            ::AppendMenu(menu, flags, id, reinterpret_cast<LPCSTR>(UINT_PTR(id)));
        }
    return menu;
}

// Each picture loaded once, for the run.
CBMaskBitmap* Picture(UINT id)
{
    static std::map<UINT, std::unique_ptr<CBMaskBitmap>> pictures;
    auto& picture = pictures[id];
    if (!picture) {
        picture = std::make_unique<CBMaskBitmap>();
        // A failed load leaves a null entry, so the caller gets null and the next call tries
        // again.
        if (!picture->LoadBitmap(id)) picture.reset();
    }
    return picture.get();
}

}  // namespace

HMENU CBStyleMenu::BuildLineStyleMenu()
{
    return BuildStyleMenu(kFirstLineCommand);
}

HMENU CBStyleMenu::BuildBoxStyleMenu()
{
    return BuildStyleMenu(kFirstBoxCommand);
}

UINT CBStyleMenu::PictureOf(UINT command)
{
    if (command >= kFirstLineCommand && command < kFirstLineCommand + kItems)
        return kFirstLinePicture + (command - kFirstLineCommand);
    // The first eleven box pictures follow one another; the twelfth stands apart, so 32971 gives
    // 306 but 32972 gives 310.
    if (command >= kFirstBoxCommand && command < kFirstBoxCommand + kItems - 1)
        return kFirstBoxPicture + (command - kFirstBoxCommand);
    return command == kFirstBoxCommand + kItems - 1 ? kLastBoxPicture : 0;
}

BOOL CBStyleMenu::MeasureItem(MEASUREITEMSTRUCT& item)
{
    if (item.CtlType != ODT_MENU || !PictureOf(item.itemID)) return FALSE;
    item.itemWidth = kPictureWidth - 8;
    item.itemHeight = kPictureHeight + 5;
    return TRUE;
}

BOOL CBStyleMenu::DrawItem(const DRAWITEMSTRUCT& item)
{
    if (item.CtlType != ODT_MENU || !PictureOf(item.itemID)) return FALSE;
    CDC* dc = CDC::FromHandle(item.hDC);
    const CRect r(item.rcItem);
    const int dx = (r.Width() - kPictureWidth) / 2, dy = (r.Height() - kPictureHeight) / 2;
    CRect frame = r;
    // Shrinks the item to the picture with about a pixel around it. A 36 by 30 item has dx 4 and
    // dy 2, so the frame loses 3 and 1 a side and becomes 30 by 28.
    frame.InflateRect(1 - dx, 1 - dy);
    if (item.itemState == ODS_SELECTED) {
        dc->FillSolidRect(&frame, ::GetSysColor(COLOR_HIGHLIGHT));
        dc->Draw3dRect(&frame, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
    } else {
        dc->FillSolidRect(&frame, ::GetSysColor(COLOR_MENU));
        dc->Draw3dRect(&frame, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_3DLIGHT));
    }
    // Without its picture the item still shows its frame and counts as drawn.
    if (CBMaskBitmap* picture = Picture(PictureOf(item.itemID)))
        picture->DrawTransparent(item.hDC, r.left + dx, r.top + dy, kPictureWidth, kPictureHeight, 0, 0);
    return TRUE;
}

void RegisterStylePictures()
{
    for (UINT n = 0; n < CBStyleMenu::kItems; ++n) {
        // One table entry serves both pictures of item n. The closures hold their own copy, so
        // they do not depend on this loop variable when they run.
        const CBLineWidths widths = g_LineStyles[n];
        RegisterResourceData(int(CBStyleMenu::PictureOf(CBStyleMenu::kFirstLineCommand + n)), RT_BITMAP, [widths] {
            return LinePicture(widths);
        });
        RegisterResourceData(int(CBStyleMenu::PictureOf(CBStyleMenu::kFirstBoxCommand + n)), RT_BITMAP, [widths] {
            return BoxPicture(widths);
        });
    }
}
