#pragma once
// CBColorPaletteDlg: the program's colour picker (template 270), a small
// modal window without buttons, 200 x 214 client pixels: a row of the six
// colours chosen last, a "Clear" cell when asked for (no colour, -1), and the
// 16 x 16 grid of the program palette with the current colour framed twice.
// The cell under the mouse shows an enlarged swatch of its colour (the Clear
// cell a black frame); releasing the left button on a cell chooses it and
// ends the dialog with IDOK. Escape ends it with IDCANCEL.
//
// Grid colours come back palette-relative (PALETTERGB) and join the recent
// colours at their head unless they are there already (compared as stored:
// the grid's red is not the plain red of the start); recent colours come
// back as stored. The recent colours last until the program ends; they start
// as plain red, green, blue, yellow, cyan and magenta.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/GdiObject.h"

#include <array>
#include <string>

constexpr UINT IDD_COLOR_PALETTE = 270;
constexpr int kColorPaletteWidth = 200, kColorPaletteHeight = 214;
// Cell numbers: the grid 0-255, the recent colours 1000-1005, Clear 2000.
constexpr int kRecentCellBase = 1000, kClearCell = 2000, kNoCell = -1;

// The template (again: the same each time).
void RegisterColorPalette();

using CBRecentColors = std::array<COLORREF, 6>;
CBRecentColors& RecentPaletteColors();
// Back to the colours of the start (for tests).
void ResetRecentPaletteColors();
// A colour joins the head of the recent colours unless it is among them.
void AddRecentPaletteColor(COLORREF colour);

class CBColorPaletteDlg : public CDialog {
public:
    explicit CBColorPaletteDlg(CWnd* parent = nullptr);
    ~CBColorPaletteDlg() override;
    BOOL OnInitDialog() override;

    std::string title;
    // Marked in the grid when a grid colour's palette-relative form equals it; -1 none.
    COLORREF currentColor = COLORREF(-1);
    BOOL showClear = FALSE;
    // The result after IDOK; -1 for Clear.
    COLORREF chosenColor = COLORREF(-1);
    int hotCell = kNoCell;

    // Where the cells lie (client pixels), the cell under a point (kNoCell
    // for none), and the colour of a cell.
    static CRect GridCellRect(int index);
    static CRect RecentCellRect(int k);
    static CRect ClearCellRect();
    // The enlarged swatch a hot cell shows (empty for Clear and none).
    static CRect SwatchRect(int cell);
    int CellAtPoint(CPoint point) const;
    COLORREF CellColor(int cell) const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void DrawPicture();

    CDC picture_;
    HBITMAP pictureBitmap_ = nullptr;
    HGDIOBJ keptBitmap_ = nullptr;
};
