// The string grid: cells of text in columns and rows, fixed rows and columns for titles, the
// current cell moved by keys, and editing in place.
#include "platform/vcl/Grids.h"

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/vcl/Graphics.h"

// Stores the cell texts row by row, with a separate list of column widths, and keeps one current
// cell and one scroll position. Keys and clicks move the current cell through SelectCell, which
// checks the range, asks OnSelectCell, then scrolls and repaints. ScrollToCurrent adjusts topRow_
// and leftCol_ until the current cell is in view. Paint and MouseToCell both lay out cells with
// ForEachShown, so a click is matched against the same positions that were drawn.
TStringGrid::TStringGrid(TComponent* AOwner) : TWinControl(AOwner)
{
    TabStop = true;
    Color = clWindow;
    SetBounds(0, 0, 320, 120);
    cells_.assign(std::size_t(rowCount_), std::vector<std::string>(std::size_t(colCount_)));
    // The widths are copied here, so a later change to DefaultColWidth affects only columns added
    // afterwards.
    colWidths_.assign(std::size_t(colCount_), DefaultColWidth);
}

void TStringGrid::SetColCount(int count)
{
    // At least one column remains, which lets the column lookups use row 0 and column 0 as valid
    // indexes.
    colCount_ = std::max(1, count);
    for (auto& row : cells_) row.resize(std::size_t(colCount_));
    colWidths_.resize(std::size_t(colCount_), DefaultColWidth);
    // Leaves at least one column that is not fixed, and keeps the clamp below valid. Shrinking
    // from 5 columns to 1 turns FixedCols 1 into 0 and moves col_ from 1 to 0. OnSelectCell is not
    // asked about this move.
    FixedCols = std::min(FixedCols, colCount_ - 1);
    col_ = std::clamp(col_, std::max(0, FixedCols), colCount_ - 1);
    ScrollToCurrent();
    Invalidate();
}

void TStringGrid::SetRowCount(int count)
{
    rowCount_ = std::max(1, count);
    // New rows are created colCount_ wide. Every row must keep that length, since cells are
    // indexed without a further check after CheckCell.
    cells_.resize(std::size_t(rowCount_), std::vector<std::string>(std::size_t(colCount_)));
    FixedRows = std::min(FixedRows, rowCount_ - 1);
    row_ = std::clamp(row_, std::max(0, FixedRows), rowCount_ - 1);
    ScrollToCurrent();
    Invalidate();
}

int TStringGrid::ColWidths(int col) const
{
    // Row 0 always exists, so this checks the column alone.
    CheckCell(col, 0);
    return colWidths_[std::size_t(col)];
}

void TStringGrid::SetColWidth(int col, int width)
{
    CheckCell(col, 0);
    // A negative width becomes 0. Such a column still takes the one pixel of its grid line.
    colWidths_[std::size_t(col)] = std::max(0, width);
    Invalidate();
}

void TStringGrid::CheckCell(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        throw ERangeError("Grid index out of range (" + std::to_string(col) + ", " + std::to_string(row) + ")");
}

// The reference points into the grid's storage, so copy the text before changing the cell or the
// grid's size.
const std::string& TStringGrid::Cells(int col, int row) const
{
    CheckCell(col, row);
    return cells_[std::size_t(row)][std::size_t(col)];
}

// Does not fire OnSetEditText; only typing in DefaultChar does.
void TStringGrid::SetCell(int col, int row, const std::string& text)
{
    CheckCell(col, row);
    cells_[std::size_t(row)][std::size_t(col)] = text;
    Invalidate();
}

std::vector<std::string> TStringGrid::Rows(int row) const
{
    CheckCell(0, row);
    return cells_[std::size_t(row)];
}

std::vector<std::string> TStringGrid::Cols(int col) const
{
    CheckCell(col, 0);
    std::vector<std::string> out;
    for (const auto& row : cells_) out.push_back(row[std::size_t(col)]);
    return out;
}

bool TStringGrid::SelectCell(int col, int row)
{
    // Fixed cells and positions outside the grid are refused quietly rather than with ERangeError,
    // so the key handling can simply try a neighbouring cell.
    if (col < FixedCols || row < FixedRows || col >= colCount_ || row >= rowCount_) return false;
    if (col == col_ && row == row_) return false;
    bool canSelect = true;
    // The handler runs before the move, so Col() and Row() still give the old cell while the
    // arguments give the new one.
    if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
    if (!canSelect) return false;
    col_ = col;
    row_ = row;
    ScrollToCurrent();
    Invalidate();
    return true;
}

bool TStringGrid::WantsKey(WORD key, TShiftState) const
{
    if (key == VK_TAB) return (Options & goTabs) != 0;
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

void TStringGrid::DefaultKeyDown(WORD key, TShiftState shift)
{
    switch (key) {
        case VK_LEFT: SelectCell(col_ - 1, row_); break;
        case VK_RIGHT: SelectCell(col_ + 1, row_); break;
        case VK_UP: SelectCell(col_, row_ - 1); break;
        case VK_DOWN: SelectCell(col_, row_ + 1); break;
        case VK_HOME: SelectCell(FixedCols, row_); break;
        case VK_END: SelectCell(colCount_ - 1, row_); break;
        case VK_TAB:
            // Tab walks the cells, row after row.
            if (shift.Contains(ssShift)) {
                // SelectCell returning false at the row's edge triggers the wrap. With 5 columns
                // and one fixed, Tab from column 4 of row 2 fails on column 5 and goes to column 1
                // of row 3. On the last row both attempts fail and the cell stays.
                if (!SelectCell(col_ - 1, row_)) SelectCell(colCount_ - 1, row_ - 1);
            } else if (!SelectCell(col_ + 1, row_)) {
                SelectCell(FixedCols, row_ + 1);
            }
            break;
        default: break;
    }
}

void TStringGrid::DefaultChar(TChar key)
{
    // Typing needs goEditing and is off while whole rows are selected.
    if (!(Options & goEditing) || (Options & goRowSelect)) return;
    std::string& cell = cells_[std::size_t(row_)][std::size_t(col_)];
    if (key == 8) {
        // Backspace works on code points, so a character of several UTF-8 bytes goes as a whole:
        // "aé" is three bytes and becomes "a". An empty cell returns without a repaint or an
        // event.
        std::u32string text = Utf8ToUtf32(cell);
        if (text.empty()) return;
        text.pop_back();
        cell = Utf32ToUtf8(text);
    } else if (key >= 32) {
        AppendUtf8(cell, key);
    } else {
        return;
    }
    Invalidate();
    if (OnSetEditText) OnSetEditText(this, col_, row_, cell);
}

void TStringGrid::ScrollToCurrent()
{
    const int firstRow = std::max(0, FixedRows), firstCol = std::max(0, FixedCols);
    // FixedRows and FixedCols are public and can be set past the grid's size. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp requires.
    topRow_ = std::clamp(topRow_, firstRow, std::max(firstRow, rowCount_ - 1));
    leftCol_ = std::clamp(leftCol_, firstCol, std::max(firstCol, colCount_ - 1));
    if (row_ < topRow_) topRow_ = row_;
    if (col_ < leftCol_) leftCol_ = col_;
    // Rows below: as many scrollable rows as fit under the fixed ones.
    const int visibleRows = std::max(1, (Height() - firstRow * RowHeight()) / RowHeight());
    // At height 120 with 25 pixels a row and one fixed row, (120 - 25) / 25 = 3 rows fit. Current
    // row 4 with topRow_ 1 then gives topRow_ 4 - 3 + 1 = 2.
    if (row_ >= topRow_ + visibleRows) topRow_ = row_ - visibleRows + 1;
    int fixedWidth = 0;
    for (int c = 0; c < firstCol; ++c) fixedWidth += colWidths_[std::size_t(c)] + 1;
    // Column widths differ, so the left column advances one step at a time until the current one
    // fits. With default sizes and column 4 current, 65 + 4 * 65 = 325 exceeds 320, so leftCol_
    // goes from 1 to 2. It stops at the current column even if that is wider than the grid.
    for (;;) {
        int right = fixedWidth;
        for (int c = leftCol_; c <= col_; ++c) right += colWidths_[std::size_t(c)] + 1;
        if (right <= Width() || leftCol_ >= col_) break;
        ++leftCol_;
    }
}

namespace {
// Walks the columns or rows shown: the fixed ones, then from the first scrollable one.
template <class Fn>
void ForEachShown(int fixed, int first, int count, int limit, const std::function<int(int)>& size, Fn fn)
{
    int pos = 0;
    // Tests only where an item starts, so the last one may be partly cut off by the limit.
    for (int i = 0; i < count && pos < limit; ++i) {
        if (i >= fixed && i < first) continue;
        const int extent = size(i);
        fn(i, pos, extent);
        // The extra pixel is the grid line, as RowHeight() also counts it.
        pos += extent + 1;
    }
}
}  // namespace

bool TStringGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    // When the point misses, one of the two may still hold a valid index, so use them only if the
    // result is true.
    col = row = -1;
    const auto width = [this](int c) { return colWidths_[std::size_t(c)]; };
    const auto height = [this](int) { return DefaultRowHeight; };
    ForEachShown(FixedCols, leftCol_, colCount_, Width(), width, [&](int c, int pos, int extent) {
        // The grid line after a cell counts as part of it: a 64 pixel column at 0 takes 0 to 64,
        // and the next starts at 65.
        if (x >= pos && x <= pos + extent) col = c;
    });
    ForEachShown(FixedRows, topRow_, rowCount_, Height(), height, [&](int r, int pos, int extent) {
        if (y >= pos && y <= pos + extent) row = r;
    });
    return col >= 0 && row >= 0;
}

void TStringGrid::Paint(TCanvas& canvas)
{
    // Column widths, fixed counts and the row height can change without scrolling, so the position
    // is brought up to date before drawing.
    ScrollToCurrent();
    canvas.Brush.Color = Color;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(Rect(0, 0, Width(), Height()));
    canvas.Font = Font();
    const auto width = [this](int c) { return colWidths_[std::size_t(c)]; };
    const auto height = [this](int) { return DefaultRowHeight; };
    ForEachShown(FixedRows, topRow_, rowCount_, Height(), height, [&](int r, int y, int h) {
        ForEachShown(FixedCols, leftCol_, colCount_, Width(), width, [&](int c, int x, int w) {
            const bool fixed = r < FixedRows || c < FixedCols;
            // Fixed cells are never highlighted; goRowSelect extends the highlight to the row's
            // other cells.
            const bool current = !fixed && (r == row_ && (c == col_ || (Options & goRowSelect)));
            const TRect cell = Rect(x, y, x + w, y + h);
            canvas.Brush.Color = fixed ? clBtnFace : current ? clHighlight : Color;
            canvas.FillRect(cell);
            if (fixed) {  // raised: light top-left, shadow bottom-right
                canvas.Pen.Color = clWhite;
                canvas.MoveTo(x, y + h - 1);
                canvas.LineTo(x, y);
                canvas.LineTo(x + w, y);
                canvas.Pen.Color = clBtnShadow;
                canvas.MoveTo(x + w - 1, y);
                canvas.LineTo(x + w - 1, y + h - 1);
                // GDI leaves out a line's end pixel, so going to x - 1 paints up to x.
                canvas.LineTo(x - 1, y + h - 1);
            }
            canvas.Font.Color = current ? clHighlightText : Font().Color;
            // The cell is already filled, so the text goes on without a background. The brush must
            // be solid again afterwards, because FillRect draws nothing with a clear one.
            canvas.Brush.Style = bsClear;
            // Measuring a fixed sample gives every cell the same offset, whatever its text: a
            // height of 16 in a 24 pixel row starts 4 pixels down.
            canvas.TextRect(cell, x + 2, y + (h - canvas.TextHeight("Ag")) / 2, cells_[std::size_t(r)][std::size_t(c)]);
            canvas.Brush.Style = bsSolid;
        });
    });
    // The grid lines, one pixel between cells.
    canvas.Pen.Color = clBlack;
    if (Options & (goVertLine | goFixedVertLine))
        ForEachShown(FixedCols, leftCol_, colCount_, Width(), width, [&](int, int x, int w) {
            // x + w is the pixel ForEachShown leaves free after each column. The line runs the
            // full height, also below the last row.
            canvas.MoveTo(x + w, 0);
            canvas.LineTo(x + w, Height());
        });
    if (Options & (goHorzLine | goFixedHorzLine))
        ForEachShown(FixedRows, topRow_, rowCount_, Height(), height, [&](int, int y, int h) {
            canvas.MoveTo(0, y + h);
            canvas.LineTo(Width(), y + h);
        });
}

void TStringGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    int col = 0, row = 0;
    // A click on a fixed cell is found here but refused by SelectCell. The move comes before the
    // base class handles the press, which it does for every button.
    if (button == mbLeft && MouseToCell(x, y, col, row)) SelectCell(col, row);
    TWinControl::MouseDown(button, shift, x, y);
}
