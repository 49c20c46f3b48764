// The Modify Line dialog (template 174).
#include "pagora/layout/ModifyLineDlg.h"

#include <cstdint>
#include <vector>

#include "pagora/layout/LineStyles.h"
#include "pagora/layout/StylePictures.h"
#include "platform/win/Resources.h"

namespace {

constexpr int kColumns = 4, kRows = 3, kCellWidth = 48, kCellHeight = 32;
constexpr CBStyleGrid kGrid{IDC_LINE_STYLES, IDB_LINE_STYLES, kRows, kColumns};
constexpr int kTwipsPerPixel = 8;  // the pictures' scale for band widths

// Whether row y of a cell (0 at its top) lies on one of the style's bands,
// drawn across the middle of the cell.
bool OnBand(const CBLineWidths& widths, int y)
{
    const CBStyleBands bands = StyleBands(widths, kTwipsPerPixel);
    return bands.Covers(y - (kCellHeight - bands.total) / 2);
}

// The grid of styles 0 to 11 with the chosen cell (or none, -1) in reverse.
std::vector<std::uint8_t> StyleGrid(int chosen)
{
    return StyleGridPicture(kColumns, kRows, kCellWidth, kCellHeight, chosen, [](int cell, int cx, int cy) {
        return cx >= 6 && cx < kCellWidth - 6 && OnBand(g_LineStyles[size_t(cell)], cy);
    });
}

}  // namespace

void RegisterModifyLineResources()
{
    RegisterStyleGridDialog(IDD_MODIFY_LINE, "Modify Line", "&Line style:", kGrid, {250, 96, 128, 64}, StyleGrid);
    // The side picture: a rule of each weight down a grey page.
    RegisterResourceData(int(IDB_MODIFY_LINE_SIDE), RT_BITMAP, [] {
        return PackedDib(66, 117, [](int x, int y) -> COLORREF {
            const int row = y % 26;
            const bool rule = x >= 8 && x < 58 && y > 8 && row >= 12 && row < 12 + 1 + y / 26;
            return rule ? RGB(0, 0, 0) : RGB(192, 192, 192);
        });
    });
}

CBModifyLineDlg::CBModifyLineDlg(int style, CWnd* parent)
    : CBStyleGridDlg(IDD_MODIFY_LINE, IDB_MODIFY_LINE_SIDE, kGrid, style, parent)
{}

BOOL RunModifyLineDialog(int& style)
{
    return RunStyleGridDialog<CBModifyLineDlg>(style);
}
