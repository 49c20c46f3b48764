// The Color Palette dialog: its template, the recent colours, the picture of
// the cells drawn once through the program palette, the hot cell's swatch and
// the choice on the button's release.

#include "pagora/dialogs/ColorPaletteDlg.h"

#include "pagora/art/Palettes.h"
#include "platform/mfc/DC.h"
#include "platform/win/Resources.h"

namespace {

constexpr CBRecentColors kStartColors = {
    RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255)};

// Client pixels, shared by drawing and hit testing. Cells are 11 wide at a step of 12, which
// leaves a one-pixel gap.
constexpr int kGridLeft = 4, kGridTop = 20, kGridStep = 12, kGridColumns = 16;

COLORREF GridColor(int index)
{
    const PALETTEENTRY& e = ProgramColourTable()[index];
    // PALETTERGB makes GDI pick the nearest palette entry instead of dithering. It also sets the
    // high byte, so the value never equals a plain RGB of the same colour.
    return PALETTERGB(e.peRed, e.peGreen, e.peBlue);
}

// A sunken one-pixel edge on the rectangle's border.
void SunkenEdge(CDC& dc, const CRect& r)
{
    dc.Draw3dRect(&r, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
}

void Frame(CDC& dc, const CRect& r, COLORREF colour)
{
    CBrush brush(colour);
    dc.FrameRect(&r, &brush);
}

}  // namespace

void RegisterColorPalette()
{
    // There are no child controls: the cells are painted, and the mouse handlers find them by
    // their rectangles. OnInitDialog replaces the size given here.
    RegisterDialog(IDD_COLOR_PALETTE,
                   DialogTemplate{.caption = "Color Palette",
                                  .cx = 134,
                                  .cy = 116,
                                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  .controls = {}});
}

CBRecentColors& RecentPaletteColors()
{
    // Shared by all uses of the dialog, so the recent colours last from one opening to the next
    // while the program runs.
    static CBRecentColors colours = kStartColors;
    return colours;
}

void ResetRecentPaletteColors()
{
    RecentPaletteColors() = kStartColors;
}

void AddRecentPaletteColor(COLORREF colour)
{
    CBRecentColors& recent = RecentPaletteColors();
    // A colour already in the row keeps its place; it is not moved to the front.
    for (COLORREF c : recent)
        if (c == colour) return;
    // Shifting starts at the end so that no entry is overwritten before it is copied. Adding white
    // to the starting six puts it first and drops the last, magenta.
    for (size_t i = recent.size() - 1; i > 0; --i) recent[i] = recent[i - 1];
    recent[0] = colour;
}

BEGIN_MESSAGE_MAP(CBColorPaletteDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CBColorPaletteDlg::CBColorPaletteDlg(CWnd* parent) : CDialog(IDD_COLOR_PALETTE, parent) {}

CBColorPaletteDlg::~CBColorPaletteDlg()
{
    // The bitmap has to leave the memory DC first, as GDI won't delete one that is still selected.
    if (keptBitmap_) ::SelectObject(picture_.GetSafeHdc(), keptBitmap_);
    if (pictureBitmap_) ::DeleteObject(pictureBitmap_);
}

CRect CBColorPaletteDlg::GridCellRect(int index)
{
    // Index 17 is column 1, row 1, so its cell starts at x 16, y 32.
    const int x = kGridLeft + kGridStep * (index % kGridColumns), y = kGridTop + kGridStep * (index / kGridColumns);
    return CRect(x, y, x + 11, y + 11);
}

CRect CBColorPaletteDlg::RecentCellRect(int k)
{
    // The sixth cell spans 124 to 147, ending just before the Clear cell at 148.
    const int x = 4 + 24 * k;
    return CRect(x, 2, x + 23, 18);
}

CRect CBColorPaletteDlg::ClearCellRect()
{
    return CRect(148, 2, 196, 18);
}

CRect CBColorPaletteDlg::SwatchRect(int cell)
{
    CRect r;
    // The swatch goes right and down from the cell, and flips to the other side from column or row
    // 12 on so that it stays inside the window. Either way a grid cell gets 31 by 31 pixels: cell
    // 0 at x 4 has its swatch from 24 to 55, column 12 at x 148 from 108 to 139.
    bool toRight = true, below = true;
    if (cell >= 0 && cell < kProgramColourCount) {
        r = GridCellRect(cell);
        toRight = cell % kGridColumns < 12;
        below = cell / kGridColumns < 12;
    } else if (cell >= kRecentCellBase && cell < kRecentCellBase + 6) {
        r = RecentCellRect(cell - kRecentCellBase);
    } else {
        // The Clear cell has no swatch; OnPaint frames it instead.
        return CRect();
    }
    const LONG left = toRight ? r.left + 20 : r.left - 40, right = toRight ? r.right + 40 : r.right - 20;
    const LONG top = below ? r.top + 20 : r.top - 40, bottom = below ? r.bottom + 40 : r.bottom - 20;
    return CRect(left, top, right, bottom);
}

int CBColorPaletteDlg::CellAtPoint(CPoint point) const
{
    // PtInRect leaves out the right and bottom edges, so a point in the gap between cells hits
    // nothing and ends as kNoCell.
    for (int i = 0; i < kProgramColourCount; ++i)
        if (GridCellRect(i).PtInRect(point)) return i;
    for (int k = 0; k < 6; ++k)
        if (RecentCellRect(k).PtInRect(point)) return kRecentCellBase + k;
    if (showClear && ClearCellRect().PtInRect(point)) return kClearCell;
    return kNoCell;
}

COLORREF CBColorPaletteDlg::CellColor(int cell) const
{
    if (cell >= 0 && cell < kProgramColourCount) return GridColor(cell);
    if (cell >= kRecentCellBase && cell < kRecentCellBase + 6) return RecentPaletteColors()[cell - kRecentCellBase];
    // Stands for no colour, the same value OnLButtonUp hands back for Clear.
    return COLORREF(-1);
}

BOOL CBColorPaletteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The constants give the client area; AdjustWindowRect adds the frame and caption so that the
    // cells fit exactly.
    RECT frame{0, 0, kColorPaletteWidth, kColorPaletteHeight};
    ::AdjustWindowRect(&frame, GetStyle(), FALSE);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // The dialog is centred on its parent, or on the screen when there is no parent window.
    RECT around{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (m_pParentWnd && m_pParentWnd->m_hWnd) m_pParentWnd->GetWindowRect(&around);
    const int x = around.left + (around.right - around.left - width) / 2;
    const int y = around.top + (around.bottom - around.top - height) / 2;
    MoveWindow(x, y, width, height, FALSE);
    if (!title.empty()) SetWindowText(title.c_str());
    // The picture is drawn only here, so currentColor and showClear must be set before the dialog
    // starts.
    DrawPicture();
    return TRUE;
}

void CBColorPaletteDlg::DrawPicture()
{
    struct {
        BITMAPINFOHEADER header;
        // The colour table must directly follow the header, because the struct is passed as a
        // BITMAPINFO.
        RGBQUAD colors[kProgramColourCount];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = kColorPaletteWidth;
    info.header.biHeight = kColorPaletteHeight;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    const PALETTEENTRY* table = ProgramColourTable();
    for (int i = 0; i < kProgramColourCount; ++i)
        info.colors[i] = {table[i].peBlue, table[i].peGreen, table[i].peRed, 0};
    // If the DC or the bitmap can't be made, pictureBitmap_ stays null and OnPaint leaves out the
    // copy.
    if (!picture_.GetSafeHdc() && !picture_.CreateCompatibleDC(nullptr)) return;
    void* bits = nullptr;
    pictureBitmap_ = ::CreateDIBSection(
        picture_.GetSafeHdc(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!pictureBitmap_) return;
    // The DC's original bitmap is kept for the destructor to select back.
    keptBitmap_ = ::SelectObject(picture_.GetSafeHdc(), pictureBitmap_);
    CPalette* keptPalette = picture_.SelectPalette(&ProgramPalette(), FALSE);
    picture_.RealizePalette();
    CDC& dc = picture_;

    dc.FillSolidRect(0, 0, kColorPaletteWidth, kColorPaletteHeight, ::GetSysColor(COLOR_3DFACE));
    for (int k = 0; k < 6; ++k) {
        const CRect r = RecentCellRect(k);
        dc.FillSolidRect(&r, RecentPaletteColors()[size_t(k)]);
        SunkenEdge(dc, r);
    }
    if (showClear) {
        CRect r = ClearCellRect();
        dc.FillSolidRect(&r, RGB(255, 255, 255));
        CFont font;
        // The size is in tenths of a point, so this is 8 point.
        font.CreatePointFont(80, "", dc.GetSafeHdc());
        CFont* keptFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        CRect text = r;
        text.OffsetRect(0, 1);
        dc.DrawText("Clear", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The font is taken out of the DC before it is destroyed at the end of the block.
        dc.SelectObject(keptFont);
        SunkenEdge(dc, r);
    }
    bool marked = false;
    for (int i = 0; i < kProgramColourCount; ++i) {
        const CRect cell = GridCellRect(i);
        dc.FillSolidRect(cell.left, cell.top, 10, 10, GridColor(i));
        // Only the first match is marked when the table repeats a colour. The whole COLORREF is
        // compared, so currentColor must be in PALETTERGB form to match.
        if (!marked && GridColor(i) == currentColor) {
            marked = true;
            const COLORREF caption = ::GetSysColor(COLOR_ACTIVECAPTION);
            Frame(dc, CRect(cell.left - 1, cell.top - 1, cell.left + 11, cell.top + 11), caption);
            // The outer frame reaches into the cells to the left and above. Those are already
            // drawn, so the frame stays on top; its right and lower sides fall in the gaps.
            Frame(dc, CRect(cell.left - 2, cell.top - 2, cell.left + 12, cell.top + 12), caption);
        } else {
            SunkenEdge(dc, cell);
        }
    }
    dc.SelectPalette(keptPalette, FALSE);
    ::GdiFlush();
}

void CBColorPaletteDlg::OnPaint()
{
    CPaintDC dc(this);
    CPalette* keptPalette = dc.SelectPalette(&ProgramPalette(), FALSE);
    dc.RealizePalette();
    // Copying the whole picture also wipes the previous swatch, which is painted only on the
    // window and never into picture_.
    if (pictureBitmap_) dc.BitBlt(0, 0, kColorPaletteWidth, kColorPaletteHeight, &picture_, 0, 0, SRCCOPY);
    if (hotCell == kClearCell) {
        CRect r = ClearCellRect();
        Frame(dc, r, RGB(0, 0, 0));
        // A second frame one pixel further out makes the border two pixels thick.
        r.InflateRect(1, 1);
        Frame(dc, r, RGB(0, 0, 0));
    } else if (hotCell != kNoCell) {
        const CRect swatch = SwatchRect(hotCell);
        dc.FillSolidRect(&swatch, CellColor(hotCell));
        Frame(dc, swatch, RGB(255, 255, 255));
    }
    dc.SelectPalette(keptPalette, FALSE);
}

void CBColorPaletteDlg::OnMouseMove(UINT, CPoint point)
{
    const int cell = CellAtPoint(point);
    // Repainting only when the cell changes avoids flicker while the mouse moves within one cell.
    if (cell == hotCell) return;
    hotCell = cell;
    Invalidate(FALSE);
}

void CBColorPaletteDlg::OnLButtonUp(UINT, CPoint point)
{
    const int cell = CellAtPoint(point);
    // The release may come without a move before it, so the hot cell is brought up to date before
    // it is used.
    if (cell != hotCell) {
        hotCell = cell;
        Invalidate(FALSE);
    }
    // A release in a gap chooses nothing and leaves the dialog open.
    if (hotCell == kNoCell) return;
    if (hotCell == kClearCell) {
        chosenColor = COLORREF(-1);
    } else if (hotCell < kProgramColourCount) {
        chosenColor = GridColor(hotCell);
        // Only a grid colour is added; one picked from the recent row is there already.
        AddRecentPaletteColor(chosenColor);
    } else {
        chosenColor = RecentPaletteColors()[size_t(hotCell - kRecentCellBase)];
    }
    EndDialog(IDOK);
}
