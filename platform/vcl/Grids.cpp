#include "platform/vcl/Grids.h"

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/base/Text.h"

TStringGrid::TStringGrid(TComponent* AOwner) : TWinControl(AOwner) {
    TabStop = true;
    Color = clWindow;
    SetBounds(0, 0, 320, 120);
    cells_.assign(std::size_t(rowCount_), std::vector<std::string>(std::size_t(colCount_)));
    colWidths_.assign(std::size_t(colCount_), DefaultColWidth);
}

void TStringGrid::SetColCount(int count) {
    colCount_ = std::max(1, count);
    for (auto& row : cells_)
        row.resize(std::size_t(colCount_));
    colWidths_.resize(std::size_t(colCount_), DefaultColWidth);
    FixedCols = std::min(FixedCols, colCount_ - 1);
    col_ = std::clamp(col_, std::max(0, FixedCols), colCount_ - 1);
}

void TStringGrid::SetRowCount(int count) {
    rowCount_ = std::max(1, count);
    cells_.resize(std::size_t(rowCount_), std::vector<std::string>(std::size_t(colCount_)));
    FixedRows = std::min(FixedRows, rowCount_ - 1);
    row_ = std::clamp(row_, std::max(0, FixedRows), rowCount_ - 1);
}

int TStringGrid::ColWidths(int col) const {
    CheckCell(col, 0);
    return colWidths_[std::size_t(col)];
}

void TStringGrid::SetColWidth(int col, int width) {
    CheckCell(col, 0);
    colWidths_[std::size_t(col)] = std::max(0, width);
}

void TStringGrid::CheckCell(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        throw ERangeError("Grid index out of range (" + std::to_string(col) + ", " + std::to_string(row) + ")");
}

const std::string& TStringGrid::Cells(int col, int row) const {
    CheckCell(col, row);
    return cells_[std::size_t(row)][std::size_t(col)];
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
    CheckCell(col, row);
    cells_[std::size_t(row)][std::size_t(col)] = text;
}

std::vector<std::string> TStringGrid::Rows(int row) const {
    CheckCell(0, row);
    return cells_[std::size_t(row)];
}

std::vector<std::string> TStringGrid::Cols(int col) const {
    CheckCell(col, 0);
    std::vector<std::string> out;
    for (const auto& row : cells_)
        out.push_back(row[std::size_t(col)]);
    return out;
}

bool TStringGrid::SelectCell(int col, int row) {
    if (col < FixedCols || row < FixedRows || col >= colCount_ || row >= rowCount_)
        return false;
    if (col == col_ && row == row_)
        return false;
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, canSelect);
    if (!canSelect)
        return false;
    col_ = col;
    row_ = row;
    return true;
}

bool TStringGrid::WantsKey(WORD key, TShiftState) const {
    if (key == VK_TAB)
        return (Options & goTabs) != 0;
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

void TStringGrid::DefaultKeyDown(WORD key, TShiftState shift) {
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
            if (!SelectCell(col_ - 1, row_))
                SelectCell(colCount_ - 1, row_ - 1);
        } else if (!SelectCell(col_ + 1, row_)) {
            SelectCell(FixedCols, row_ + 1);
        }
        break;
    default: break;
    }
}

void TStringGrid::DefaultChar(TChar key) {
    if (!(Options & goEditing) || (Options & goRowSelect))
        return;
    std::string& cell = cells_[std::size_t(row_)][std::size_t(col_)];
    if (key == 8) {
        std::u32string text = Utf8ToUtf32(cell);
        if (text.empty())
            return;
        text.pop_back();
        cell = Utf32ToUtf8(text);
    } else if (key >= 32) {
        AppendUtf8(cell, key);
    } else {
        return;
    }
    if (OnSetEditText)
        OnSetEditText(this, col_, row_, cell);
}
