#pragma once
// The string grid: cells of text in columns and rows, fixed rows and
// columns for titles, the current cell moved by keys, and editing in place.

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"

enum TGridOption : unsigned {
    goFixedVertLine = 1,
    goFixedHorzLine = 2,
    goVertLine = 4,
    goHorzLine = 8,
    goRangeSelect = 16,
    goDrawFocusSelected = 32,
    goRowSizing = 64,
    goColSizing = 128,
    goRowMoving = 256,
    goColMoving = 512,
    goEditing = 1024,
    goTabs = 2048,
    goRowSelect = 4096,
    goAlwaysShowEditor = 8192,
    goThumbTracking = 16384
};

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;

class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TComponent* AOwner);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    // Cells outside the new size are dropped; the current cell stays inside.
    void SetColCount(int count);
    void SetRowCount(int count);
    int FixedCols = 1;
    int FixedRows = 1;
    unsigned Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    int DefaultColWidth = 64;
    int DefaultRowHeight = 24;
    int ColWidths(int col) const;
    void SetColWidth(int col, int width);

    // Empty for a cell never set; raises ERangeError outside the grid.
    const std::string& Cells(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);
    // The cells of a row or a column, in order.
    std::vector<std::string> Rows(int row) const;
    std::vector<std::string> Cols(int col) const;

    int Col() const { return col_; }
    int Row() const { return row_; }
    // Moves the current cell (OnSelectCell may refuse); false when it did not move.
    bool SelectCell(int col, int row);

    TSelectCellEvent OnSelectCell;
    TSetEditEvent OnSetEditText;

    // The first scrollable row and column shown after the fixed ones.
    int TopRow() const { return topRow_; }
    int LeftCol() const { return leftCol_; }
    // The cell under a point of the control, false outside the cells.
    bool MouseToCell(int x, int y, int& col, int& row) const;

    // The grid draws its cells itself: fixed ones raised, the current one highlighted.
    bool PaintsItself() const override { return true; }
    void Paint(TCanvas& canvas) override;
    // A click on a cell makes it the current one.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    bool WantsKey(WORD key, TShiftState shift) const override;
    bool WantsCharacter(TChar) const override { return (Options & goEditing) != 0; }
    void DefaultKeyDown(WORD key, TShiftState shift) override;
    void DefaultChar(TChar key) override;

private:
    void CheckCell(int col, int row) const;
    void ScrollToCurrent();
    int RowHeight() const { return DefaultRowHeight + 1; }
    int topRow_ = 1;
    int leftCol_ = 1;
    int colCount_ = 5;
    int rowCount_ = 5;
    int col_ = 1;
    int row_ = 1;
    std::vector<std::vector<std::string>> cells_;  // [row][col]
    std::vector<int> colWidths_;
};
