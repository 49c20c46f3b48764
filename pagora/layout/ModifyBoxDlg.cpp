// The Modify Box dialog (template 173).
#include "pagora/layout/ModifyBoxDlg.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pagora/layout/LineStyles.h"
#include "pagora/layout/StylePictures.h"
#include "platform/win/Resources.h"

namespace {

constexpr int kColumns = 4, kRows = 3, kCellWidth = 56, kCellHeight = 48;
constexpr CBStyleGrid kGrid{IDC_BOX_STYLES, IDB_BOX_STYLES, kRows, kColumns};
constexpr int kTwipsPerPixel = 10;  // the thickest frame (180 twips) fits its square
constexpr int kInsetX = 7, kInsetY = 5;

// Whether a pixel of a cell lies on the frame of the cell's style, drawn as
// a square frame inset in the cell.
bool OnFrame(const CBLineWidths& widths, int x, int y)
{
    const int left = kInsetX, top = kInsetY, right = kCellWidth - 1 - kInsetX, bottom = kCellHeight - 1 - kInsetY;
    if (x < left || x > right || y < top || y > bottom) return false;
    const int depth = std::min({x - left, right - x, y - top, bottom - y});
    return StyleBands(widths, kTwipsPerPixel).Covers(depth);
}

}  // namespace

std::vector<std::uint8_t> FrameStyleGrid(int chosen)
{
    return StyleGridPicture(kColumns, kRows, kCellWidth, kCellHeight, chosen, [](int cell, int x, int y) {
        return OnFrame(g_LineStyles[size_t(cell)], x, y);
    });
}

void RegisterModifyBoxResources()
{
    RegisterStyleGridDialog(IDD_MODIFY_BOX, "Modify Box", "Style", kGrid, {280, 120, 156, 100}, FrameStyleGrid);
    RegisterFrameSidePicture();
}

void RegisterFrameSidePicture()
{
    // The side picture: framed boxes of each weight on a grey page.
    RegisterResourceData(int(IDB_MODIFY_BOX_SIDE), RT_BITMAP, [] {
        return PackedDib(66, 117, [](int x, int y) -> COLORREF {
            const int box = (y - 6) / 37, top = 6 + box * 37, bottom = top + 30;
            if (box > 2 || y < top || y > bottom || x < 10 || x > 55) return RGB(192, 192, 192);
            const int depth = std::min({x - 10, 55 - x, y - top, bottom - y});
            return depth <= box ? RGB(0, 0, 0) : RGB(255, 255, 255);
        });
    });
}

CBModifyBoxDlg::CBModifyBoxDlg(int style, CWnd* parent)
    : CBStyleGridDlg(IDD_MODIFY_BOX, IDB_MODIFY_BOX_SIDE, kGrid, style, parent)
{}

BOOL RunModifyBoxDialog(int& style)
{
    return RunStyleGridDialog<CBModifyBoxDlg>(style);
}
