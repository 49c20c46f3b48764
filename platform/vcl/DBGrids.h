#pragma once
// The data grid: one row per record of a data source, one column per field
// (the columns a program set up, or one per visible field), a title row, an
// indicator column marking the current record and its state, and editing in
// place. The current row is the data set's current record: moving in the
// grid moves the cursor, and the cursor moved elsewhere moves the grid.
// The grid keeps a copy of the records it shows (DBRecordBuffer.h) and
// scrolls so that the current record stays in view.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/vcl/DBRecordBuffer.h"
#include "platform/vcl/EditBuffer.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

class TDBGrid;

enum TDBGridOption : unsigned {
    dgEditing = 1,
    dgAlwaysShowEditor = 2,
    dgTitles = 4,
    dgIndicator = 8,
    dgColumnResize = 16,
    dgColLines = 32,
    dgRowLines = 64,
    dgTabs = 128,
    dgRowSelect = 256,
    dgAlwaysShowSelection = 512,
    dgConfirmDelete = 1024,
    dgCancelOnExit = 2048
};
using TDBGridOptions = unsigned;

enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

class TColumn;

class TColumnTitle {
public:
    // The field's display label unless a caption was set.
    std::string Caption() const;
    void SetCaption(const std::string& caption)
    {
        caption_ = caption;
        captionSet_ = true;
    }
    TAlignment Alignment = taLeftJustify;

private:
    friend class TColumn;
    explicit TColumnTitle(const TColumn& column) : column_(column) {}
    const TColumn& column_;
    std::string caption_;
    bool captionSet_ = false;
};

// A column of the grid bound to a field of its data set by name.
class TColumn {
public:
    explicit TColumn(TDBGrid& grid) : Title(*this), grid_(grid) {}
    TColumn(const TColumn&) = delete;
    TColumn& operator=(const TColumn&) = delete;

    std::string FieldName;
    // The field on the grid's open data set, or null.
    TField* Field() const;
    TColumnTitle Title;
    // In pixels; by default from the field's display width (or size) and the title.
    int Width() const;
    void SetWidth(int width) { width_ = width; }
    // The field's alignment unless one was set.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment)
    {
        alignment_ = alignment;
        alignmentSet_ = true;
    }
    bool Visible = true;
    bool ReadOnly = false;
    // The cells' background.
    TColor Color = clWindow;
    // The cells' font: the grid's until the column has its own. Font() gives
    // the column its own, starting as the grid's (`Font().Color = clRed`).
    TFont& Font();
    void SetFont(const TFont& font) { font_ = font; }
    bool ParentFont() const { return !font_; }
    // The font the cells are drawn in: the column's own or the grid's.
    const TFont& ShownFont() const;

private:
    TDBGrid& grid_;
    std::optional<TFont> font_;
    int width_ = -1;
    TAlignment alignment_ = taLeftJustify;
    bool alignmentSet_ = false;
};

enum TDBGridColumnsState { csDefault, csCustomized };

// The grid's columns. Until a program adds one, they are made from the data
// set's visible fields each time it opens or its fields change (csDefault).
class TDBGridColumns {
public:
    explicit TDBGridColumns(TDBGrid& grid) : grid_(grid) {}
    int Count() const { return int(items_.size()); }
    TColumn* Items(int index) const;
    TColumn* operator[](int index) const { return Items(index); }
    // A program's column: the columns are customized from now on.
    TColumn* Add();
    void Clear();
    TDBGridColumnsState State() const { return state_; }
    // Back to one column per visible field.
    void RebuildColumns();

private:
    friend class TDBGrid;
    TDBGrid& grid_;
    std::vector<std::unique_ptr<TColumn>> items_;
    TDBGridColumnsState state_ = csDefault;
};

using TDrawColumnCellEvent =
    std::function<void(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State)>;
using TDBGridClickEvent = std::function<void(TColumn* Column)>;

class TDBGrid : public TCustomControl {
public:
    explicit TDBGrid(TComponent* AOwner);
    ~TDBGrid() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    TDBGridColumns& Columns() { return columns_; }
    const TDBGridColumns& Columns() const { return columns_; }
    TDBGridOptions Options =
        dgEditing | dgTitles | dgIndicator | dgColLines | dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;
    bool ReadOnly = false;
    // A record the data set inserts shows under the last row, not at the
    // current one: for the lines of a document, whose new line goes after
    // the others (the program takes the cursor to the last line first).
    bool NewRowsAtEnd = false;
    int DefaultRowHeight = 18;
    TFont TitleFont;

    // The column of the current cell, among Columns, and its field.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    TField* SelectedField() const;
    void SetSelectedField(TField* field);

    // Sideways scrolling: the first column shown after the indicator, and the
    // last one it can be while columns still pass the right edge (0 when all
    // fit). Setting it keeps it between the first visible column and that.
    int LeftCol() const { return leftColumn_; }
    void SetLeftCol(int column);
    int MaxLeftCol() const;

    // What the vertical scroll bar and the mouse wheel do: the editor's text
    // is written, then the grid moves `distance` records (never appending),
    // or to the first or the last record.
    void ScrollRecords(int distance);
    void ScrollToEnd(bool last);

    // Rows of records that fit in the grid, and those shown now.
    int VisibleRowCount() const;
    int RowCountShown() const { return int(rows_.size()); }
    // The shown row (0 = the first below the titles) of the current record.
    int ActiveRow() const { return activeRow_; }
    // The text a shown cell displays (the editor's text in the cell being edited).
    std::string CellText(int column, int row) const;

    // The in-place editor of the current cell.
    bool EditorMode() const { return editorMode_; }
    void SetEditorMode(bool on);
    std::string EditorText() const { return editor_.Text(); }

    // Cells on the grid, in pixels from its top-left corner: data rows from 0
    // and columns from 0 (the title row is row -1); an empty rect when hidden.
    TRect CellRect(int column, int row) const;
    // A person's click at a point, as the window delivers it (press, release,
    // click, and the double click): on a data cell it moves to that record
    // and column and fires OnCellClick; a double click then fires OnDblClick.
    void MouseClick(int x, int y, bool doubleClick = false);
    // The left button pressed on a data cell moves there.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

    // Draws a data cell the standard way: the field's display text aligned
    // in the cell, in the canvas's font and brush.
    void DefaultDrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    // The canvas being painted on (during Paint and its handlers), or null.
    TCanvas* Canvas() const { return canvas_; }

    TDrawColumnCellEvent OnDrawColumnCell;
    TDBGridClickEvent OnCellClick;
    TNotifyEvent OnColEnter;
    TNotifyEvent OnColExit;

    bool PaintsItself() const override { return true; }
    void Paint(TCanvas& canvas) override;

protected:
    bool WantsKey(WORD key, TShiftState shift) const override;
    // Letters type into the cells of an editing grid (not the buttons' accelerators).
    bool WantsCharacter(TChar) const override { return (Options & dgEditing) && !(Options & dgRowSelect) && !ReadOnly; }
    void DefaultKeyDown(WORD key, TShiftState shift) override;
    void DefaultChar(TChar key) override;
    void DoExit() override;
    void BoundsChanged() override;

private:
    friend class TColumn;
    friend class TDBGridColumns;
    class GridLink : public TDataLink {
    public:
        explicit GridLink(TDBGrid& grid) : grid_(grid) { BufferCount = 2; }
        void ActiveChanged() override { grid_.LayoutChanged(); }
        void LayoutChanged() override { grid_.LayoutChanged(); }
        void DataSetChanged() override { grid_.DataChanged(); }
        void DataSetScrolled(int) override { grid_.Scrolled(); }
        void RecordChanged(TField* field) override { grid_.RecordChanged(field); }
        void EditingChanged() override { grid_.Invalidate(); }
        void UpdateData() override { grid_.UpdateData(); }

    private:
        TDBGrid& grid_;
    };

    TDataSet* ActiveDataSet() const;
    void LayoutChanged();
    void DataChanged();
    void Scrolled();
    void RecordChanged(TField* field);
    void UpdateData();
    // Reads the rows around the current record; the current one stays on `activeRow_` where it can.
    void Refill();
    bool CanEditCell() const;
    bool StartEditing();
    void LoadEditor();
    // Writes the editor's text into the field when it was changed.
    void CommitEditor();
    void MoveBy(int distance);
    void MoveColumn(int step);
    void DeleteRecord();
    std::vector<int> VisibleColumns() const;
    // The current row while the data set's fields hold it; the others show their copies.
    bool IsLiveRow(int row) const;
    int TitleHeight() const;
    int IndicatorWidth() const;
    void DrawCell(TCanvas& canvas, const TRect& rect, int column, int row, TGridDrawState state);
    void DrawIndicator(TCanvas& canvas, const TRect& rect, int row);

    GridLink link_{*this};
    TDBGridColumns columns_{*this};
    std::vector<TRecordCopy> rows_;  // the records shown; the current one is read live
    int activeRow_ = 0;
    int selectedIndex_ = 0;
    int leftColumn_ = 0;  // first visible column scrolled into view
    bool editorMode_ = false;
    bool editorModified_ = false;
    vcl::EditBuffer editor_;
    bool walking_ = false;  // reading the rows: the data set's notifications are our own
    bool appending_ = false;
    TCanvas* canvas_ = nullptr;
};
