#include "pagora/layout/ModifyLineDlg.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pagora/layout/LineStyles.h"
#include "platform/win/Resources.h"

namespace {

constexpr int kColumns = 4, kRows = 3, kCellWidth = 48, kCellHeight = 32;
constexpr int kTwipsPerPixel = 8;   // the pictures' scale for band widths

// A packed 24-bit DIB of width x height from a top-down pixel function.
template <class Pixel>
std::vector<std::uint8_t> PackedDib(int width, int height, Pixel&& pixel)
{
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> bytes(40 + std::size_t(rowBytes) * std::size_t(height), 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, std::uint32_t(width));
    put32(8, std::uint32_t(height));
    bytes[12] = 1;
    bytes[14] = 24;
    put32(20, std::uint32_t(rowBytes * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            std::uint8_t* at = bytes.data() + 40 + std::size_t((height - 1 - y) * rowBytes + x * 3);
            at[0] = GetBValue(c), at[1] = GetGValue(c), at[2] = GetRValue(c);
        }
    return bytes;
}

// Whether row y of a cell (0 at its top) lies on one of the style's bands,
// drawn across the middle of the cell, each at least a pixel.
bool OnBand(const CBLineWidths& widths, int y)
{
    std::vector<std::pair<int, int>> bands;   // pixel rows [from, to)
    int at = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (i % 2 == 0 && widths[i] == 0)
            break;
        const int pixels = widths[i] == 0 ? 0 : std::max(1, (widths[i] + kTwipsPerPixel / 2) / kTwipsPerPixel);
        if (i % 2 == 0)
            bands.push_back({at, at + pixels});
        at += pixels;
    }
    const int top = (kCellHeight - at) / 2;
    return std::any_of(bands.begin(), bands.end(), [&](auto band) { return y >= top + band.first && y < top + band.second; });
}

// The grid of styles 0 to 11 with the chosen cell (or none, -1) in reverse.
std::vector<std::uint8_t> StyleGrid(int chosen)
{
    return PackedDib(kColumns * kCellWidth, kRows * kCellHeight, [chosen](int x, int y) -> COLORREF {
        const int cell = (y / kCellHeight) * kColumns + x / kCellWidth;
        const int cx = x % kCellWidth, cy = y % kCellHeight;
        if (cx == 0 || cy == 0 || x == kColumns * kCellWidth - 1 || y == kRows * kCellHeight - 1)
            return RGB(128, 128, 128);
        const bool band = cx >= 6 && cx < kCellWidth - 6 && OnBand(g_LineStyles[size_t(cell)], cy);
        if (cell == chosen)
            return band ? RGB(255, 255, 255) : RGB(0, 0, 128);
        return band ? RGB(0, 0, 0) : RGB(255, 255, 255);
    });
}

}  // namespace

void RegisterModifyLineResources()
{
    RegisterDialog(IDD_MODIFY_LINE, DialogTemplate{
        .caption = "Modify Line", .x = 30, .y = 30, .cx = 250, .cy = 96,
        .controls = {
            Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 8, 8, 44, 78),
            LText("&Line style:", -1, 60, 8, 80, 8),
            Control("", IDC_LINE_STYLES, "static", SS_BLACKFRAME, 60, 20, 128, 64),
            DefPushButton("OK", IDOK, 194, 8, 50, 14),
            PushButton("Cancel", IDCANCEL, 194, 26, 50, 14),
            PushButton("&Help", ID_HELP_BUTTON, 194, 44, 50, 14)}});
    for (int n = -1; n < kColumns * kRows; ++n)
        RegisterResourceData(int(IDB_LINE_STYLES) + n + 1, RT_BITMAP, [n] { return StyleGrid(n); });
    // The side picture: a rule of each weight down a grey page.
    RegisterResourceData(int(IDB_MODIFY_LINE_SIDE), RT_BITMAP, [] {
        return PackedDib(66, 117, [](int x, int y) -> COLORREF {
            const int row = y % 26;
            const bool rule = x >= 8 && x < 58 && y > 8 && row >= 12 && row < 12 + 1 + y / 26;
            return rule ? RGB(0, 0, 0) : RGB(192, 192, 192);
        });
    });
}

BEGIN_MESSAGE_MAP(CBModifyLineDlg, CBPropertyDialog)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CBModifyLineDlg::CBModifyLineDlg(int style, CWnd* parent)
    : CBPropertyDialog(IDD_MODIFY_LINE, IDB_MODIFY_LINE_SIDE, parent), m_style(style)
{
}

BOOL CBModifyLineDlg::OnInitDialog()
{
    CBPropertyDialog::OnInitDialog();
    m_selector.SubclassDlgItem(IDC_LINE_STYLES, this);
    m_selector.baseId = IDB_LINE_STYLES;
    m_selector.rows = kRows;
    m_selector.columns = kColumns;
    // a style beyond the grid shows the picture without a choice and stays chosen
    m_selector.SetSelection(m_style < kColumns * kRows ? m_style : -1);
    m_selector.selection = m_style;
    return TRUE;
}

void CBModifyLineDlg::OnOK()
{
    m_style = m_selector.selection;
    CBPropertyDialog::OnOK();
}

void CBModifyLineDlg::OnLButtonDown(UINT, CPoint point)
{
    CRect r;
    m_selector.GetWindowRect(&r);
    ScreenToClient(&r);
    if (r.PtInRect(point))
        m_selector.SelectAtPoint(CPoint(point.x - r.left, point.y - r.top));
}

BOOL RunModifyLineDialog(int& style)
{
    CBModifyLineDlg dialog(style);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    style = dialog.m_style;
    return TRUE;
}
