// The data grid: one row per record of a data source.
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ProgramHooks.h"

#include <algorithm>
#include <optional>

#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

namespace {

constexpr int kAverageCharWidth = 7;
constexpr int kCellMargin = 2;

TAlignment ToAlignment(TFieldAlignment alignment)
{
    switch (alignment) {
        case TFieldAlignment::taRightJustify: return taRightJustify;
        case TFieldAlignment::taCenter: return taCenter;
        case TFieldAlignment::taLeftJustify: break;
    }
    return taLeftJustify;
}

// Counts code points, not UTF-8 bytes, so an accented letter adds one to a column's default width
// and not two.
int CharCount(const std::string& text)
{
    return int(Utf8ToUtf32(text).size());
}

// The text drawn in a cell with an alignment, clipped to the cell.
void DrawAligned(TCanvas& canvas, const TRect& rect, const std::string& text, TAlignment alignment)
{
    int x = rect.Left + kCellMargin;
    // In a cell from 0 to 100 with text 30 wide, right alignment starts at 100 - 2 - 30 = 68 and
    // centring at 35. Left-aligned text needs no measuring.
    if (alignment != taLeftJustify) {
        const int width = canvas.TextWidth(text);
        x = alignment == taRightJustify ? rect.Right - kCellMargin - width
                                        : rect.Left + (rect.Right - rect.Left - width) / 2;
    }
    canvas.TextRect(rect, x, rect.Top + kCellMargin, text);
}

}  // namespace

// ---- TColumnTitle, TColumn ----

std::string TColumnTitle::Caption() const
{
    // A caption set by the program wins, even an empty one; then comes the field's label, and the
    // bare field name when the field cannot be found.
    if (captionSet_) return caption_;
    if (TField* field = column_.Field()) return field->GetDisplayLabel();
    return column_.FieldName;
}

TField* TColumn::Field() const
{
    // The field is found anew on each call, so a column holds no field pointer that could outlive
    // a closed or exchanged data set.
    TDataSet* dataSet = grid_.ActiveDataSet();
    return dataSet && !FieldName.empty() ? dataSet->FindField(FieldName) : nullptr;
}

int TColumn::Width() const
{
    // A negative width_ means none was set. Otherwise the width follows the field: a text field of
    // size 20 with a shorter caption and no display width gives 20 * 7 + 2 * 2 + 2 = 146. The
    // clamp to 2..40 characters keeps results between 20 and 286.
    if (width_ >= 0) return width_;
    TField* field = Field();
    if (!field) return 64;
    int chars = field->DisplayWidth > 0 ? field->DisplayWidth : field->DataType() == ftString ? field->Size() : 10;
    chars = std::clamp(std::max(chars, CharCount(Title.Caption())), 2, 40);
    return chars * kAverageCharWidth + 2 * kCellMargin + 2;
}

TAlignment TColumn::Alignment() const
{
    if (alignmentSet_) return alignment_;
    TField* field = Field();
    return field ? ToAlignment(field->Alignment) : taLeftJustify;
}

TFont& TColumn::Font()
{
    // Asking for a changeable font gives the column its own copy, and later changes to the grid's
    // font no longer reach it. Code that only reads should use ShownFont(), which makes no copy.
    if (!font_) font_ = grid_.Font();
    return *font_;
}

const TFont& TColumn::ShownFont() const
{
    return font_ ? *font_ : grid_.Font();
}

// ---- TDBGridColumns ----

TColumn* TDBGridColumns::Items(int index) const
{
    if (index < 0 || index >= Count()) throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    // The list keeps ownership. The pointer is good only until the columns are cleared or rebuilt,
    // which happens on a layout change while the state is csDefault.
    return items_[std::size_t(index)].get();
}

TColumn* TDBGridColumns::Add()
{
    if (state_ == csDefault) items_.clear();  // the program's columns replace the ones made from the fields
    // From here on LayoutChanged() and DataChanged() leave the columns alone; only Clear() or an
    // explicit RebuildColumns() goes back to columns made from the fields.
    state_ = csCustomized;
    items_.push_back(std::make_unique<TColumn>(grid_));
    grid_.Invalidate();
    return items_.back().get();
}

void TDBGridColumns::Clear()
{
    items_.clear();
    // The state must be csDefault before LayoutChanged() runs, as that is what makes it build the
    // columns from the fields again.
    state_ = csDefault;
    grid_.LayoutChanged();
}

void TDBGridColumns::RebuildColumns()
{
    state_ = csDefault;
    items_.clear();
    // Without an active data set the list stays empty in the default state, and DataChanged()
    // tries again once there are fields.
    if (TDataSet* dataSet = grid_.ActiveDataSet())
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            TField* field = dataSet->Fields(i);
            if (!field->Visible) continue;
            items_.push_back(std::make_unique<TColumn>(grid_));
            items_.back()->FieldName = field->FieldName();
        }
}

// ---- TDBGrid: set-up ----

TDBGrid::TDBGrid(TComponent* AOwner) : TCustomControl(AOwner)
{
    TabStop = true;
    Color = clWindow;
    SetBounds(0, 0, 320, 120);
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
}

TDataSet* TDBGrid::ActiveDataSet() const
{
    return link_.Active() ? link_.DataSet() : nullptr;
}

int TDBGrid::TitleHeight() const
{
    return (Options & dgTitles) ? DefaultRowHeight : 0;
}

int TDBGrid::IndicatorWidth() const
{
    return (Options & dgIndicator) ? 12 : 0;
}

int TDBGrid::VisibleRowCount() const
{
    // Only whole rows count, and there is at least one, which the clamping in Refill() depends on.
    // A height of 120 with titles and rows of 20 gives (120 - 20) / 20 = 5. The inner max keeps a
    // zero row height from dividing by zero.
    return std::max(1, (Height() - TitleHeight()) / std::max(1, DefaultRowHeight));
}

std::vector<int> TDBGrid::VisibleColumns() const
{
    std::vector<int> out;
    for (int i = 0; i < columns_.Count(); ++i)
        if (columns_[i]->Visible) out.push_back(i);
    return out;
}

int TDBGrid::MaxLeftCol() const
{
    const std::vector<int> visible = VisibleColumns();
    // With room for 200 and widths 80, 90 and 70, going back leaves 130, then 40, then -40, so the
    // second column is the last left one. A last column too wide for the grid is returned itself.
    int room = Width() - IndicatorWidth();
    // From the last column back, as many as fit; the first of them is the last left column.
    for (std::size_t i = visible.size(); i-- > 0;) {
        room -= columns_[visible[i]]->Width();
        if (room < 0) return i + 1 < visible.size() ? visible[i + 1] : visible[i];
    }
    return visible.empty() ? 0 : visible.front();
}

void TDBGrid::SetLeftCol(int column)
{
    const std::vector<int> visible = VisibleColumns();
    if (visible.empty()) return;
    // Both bounds are visible columns, so the step over hidden columns that follows ends at the
    // upper bound at the latest.
    column = std::clamp(column, visible.front(), MaxLeftCol());
    while (column < columns_.Count() && !columns_[column]->Visible) ++column;
    if (column == leftColumn_) return;
    leftColumn_ = column;
    Invalidate();
}

TField* TDBGrid::SelectedField() const
{
    return selectedIndex_ < columns_.Count() ? columns_[selectedIndex_]->Field() : nullptr;
}

void TDBGrid::SetSelectedField(TField* field)
{
    for (int i = 0; i < columns_.Count(); ++i)
        if (field && columns_[i]->Field() == field) {
            SetSelectedIndex(i);
            return;
        }
}

void TDBGrid::SetSelectedIndex(int index)
{
    if (index < 0 || index >= columns_.Count() || !columns_[index]->Visible || index == selectedIndex_) return;
    // The commit has to precede the change of selectedIndex_, because it finds its field through
    // the selected column. If the field refuses the text, the exception leaves the selection where
    // it was.
    CommitEditor();
    if (OnColExit) OnColExit(this);
    selectedIndex_ = index;
    // Scroll sideways so that the column is in view.
    leftColumn_ = std::min(leftColumn_, index);
    // Gives the right edge of the target column for the present leftColumn_. With an indicator of
    // 12 and columns of 100, 100 and 150 in a width of 320, the third ends at 362; dropping the
    // first brings it to 262, and the scrolling stops.
    auto right = [&] {
        int x = IndicatorWidth();
        for (int c = leftColumn_; c <= index; ++c)
            if (columns_[c]->Visible) x += columns_[c]->Width();
        return x;
    };
    while (leftColumn_ < index && right() > Width()) ++leftColumn_;
    // The editor still holds the text of the column just left, so it is filled again before
    // OnColEnter can look at it.
    if (editorMode_) LoadEditor();
    Invalidate();
    if (OnColEnter) OnColEnter(this);
}

// ---- TDBGrid: following the data set ----

void TDBGrid::LayoutChanged()
{
    // The columns come first, since the selection and the left column are indexes into them and
    // may point past the end or at a hidden column after a rebuild.
    if (columns_.State() == csDefault) columns_.RebuildColumns();
    const std::vector<int> visible = VisibleColumns();
    if (std::find(visible.begin(), visible.end(), selectedIndex_) == visible.end())
        selectedIndex_ = visible.empty() ? 0 : visible.front();
    leftColumn_ = std::min(leftColumn_, selectedIndex_);
    DataChanged();
}

void TDBGrid::DataChanged()
{
    // Refill() moves the data set's own cursor, and the notifications from those moves must not
    // start another refill.
    if (walking_) return;
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet) {
        rows_.clear();
        activeRow_ = 0;
        editorMode_ = editorModified_ = false;
        Invalidate();
        return;
    }
    // Catches a data set whose fields were not there yet when the layout was last built.
    if (columns_.State() == csDefault && columns_.Count() == 0 && dataSet->FieldCount() > 0) columns_.RebuildColumns();
    switch (dataSet->State()) {
        case dsInsert: {
            // The new record has no place in the table yet: it shows where it
            // was asked for (after the current one when appended from the grid,
            // under the last row shown when the program's lines go at the end).
            const bool shown = activeRow_ < int(rows_.size()) && !rows_[std::size_t(activeRow_)].bookmark;
            if (!shown) {
                // A row without a bookmark marks the new record, so repeated notifications do not
                // insert it twice. With 5 rows filling the grid, the last one current and an
                // append under way, at is 5.
                int at = rows_.empty() ? 0 : std::min(activeRow_ + (appending_ ? 1 : 0), int(rows_.size()));
                if (NewRowsAtEnd) at = int(rows_.size());
                rows_.insert(rows_.begin() + at, TRecordCopy{});
                const int visible = VisibleRowCount();
                while (int(rows_.size()) > visible) {
                    // A new row at the bottom pushes out the top row and moves up with the others:
                    // 6 rows with at 5 become 5 rows with at 4. Anywhere else the bottom row goes,
                    // so the new one is never the row removed.
                    if (at > 0 && at == int(rows_.size()) - 1) {
                        rows_.erase(rows_.begin());
                        --at;
                    } else {
                        rows_.pop_back();
                    }
                }
                activeRow_ = at;
            }
            break;
        }
        case dsBrowse: Refill(); break;
        default: break;  // edit: the current row is read live; a key search: the rows stay
    }
    // The flag serves one notification only; left set, it would put a later inserted record one
    // row too low.
    appending_ = false;
    // A cell typed into stays as typed while its record is still being edited.
    if (!(editorModified_ && link_.Editing())) {
        // Without dgAlwaysShowEditor the editor closes at every data change that reaches this
        // point, and SetEditorMode() or a typed character opens it again.
        editorMode_ = (Options & dgAlwaysShowEditor) && CanEditCell();
        if (editorMode_)
            LoadEditor();
        else
            editorModified_ = false;
    }
    Invalidate();
}

void TDBGrid::Refill()
{
    TDataSet* dataSet = ActiveDataSet();
    if (dataSet && dataSet->State() != dsBrowse)
        return;  // moving the cursor would post or end what the data set is doing
    rows_.clear();
    if (!dataSet || dataSet->IsEmpty()) {
        activeRow_ = 0;
        return;
    }
    const int visible = VisibleRowCount();
    // The current record should stay on the row it had, as far as the grid's present height
    // allows.
    const int wanted = std::clamp(activeRow_, 0, visible - 1);
    walking_ = true;
    try {
        TCursorWalk walk(*dataSet);
        // MoveBy() tells how far it really got, as a negative number going up. Near the top of the
        // table above is therefore less than wanted, and the current record moves up to row above.
        int above = -dataSet->MoveBy(-wanted);
        rows_.push_back(dataSet->CopyRecord());
        while (int(rows_.size()) < visible && dataSet->MoveBy(1) == 1) rows_.push_back(dataSet->CopyRecord());
        // With 5 rows, wanted 2 and the current record the last, the first pass reads 3 rows with
        // above 2. Two more are then put in front, giving 5 rows and above 4. If above is less
        // than wanted, the top was already reached and there is nothing to add.
        if (int(rows_.size()) < visible && above == wanted) {
            // The end came first: fill the rest from above, so the last record is at the bottom.
            dataSet->GotoBookmark(rows_.front().bookmark.get());
            while (int(rows_.size()) < visible && dataSet->MoveBy(-1) == -1) {
                rows_.insert(rows_.begin(), dataSet->CopyRecord());
                ++above;
            }
        }
        activeRow_ = above;
    } catch (...) {
        // Left set, walking_ would make the grid ignore every later change of the data set.
        walking_ = false;
        throw;
    }
    walking_ = false;
}

void TDBGrid::Scrolled()
{
    if (walking_) return;
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet) return;
    // Text still pending here belonged to the record just left. The grid's own moves commit it
    // beforehand, so dropping it keeps it from being written into the new record.
    editorModified_ = false;
    editorMode_ = (Options & dgAlwaysShowEditor) && CanEditCell();
    const std::shared_ptr<TBookmarkData> current = CurrentBookmark(*dataSet);
    // If the current record is already on show, only the marked row changes and no records are
    // read again.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Is(current.get())) {
            activeRow_ = int(i);
            if (editorMode_) LoadEditor();
            Invalidate();
            return;
        }
    // Out of view: the current record comes in at the edge it left by.
    if (!rows_.empty() && activeRow_ >= int(rows_.size()) - 1) activeRow_ = VisibleRowCount() - 1;
    // Refill() takes activeRow_ as the wanted place: moving off the top keeps row 0, and moving
    // off the bottom asks for the last row, even if fewer rows were loaded before.
    Refill();
    if (editorMode_) LoadEditor();
    Invalidate();
}

void TDBGrid::RecordChanged(TField*)
{
    if (walking_) return;
    // The field is read only from an active data set (a table out of use is not).
    TDataSet* dataSet = link_.DataSet();
    // An open editor follows the field only while nothing has been typed; otherwise a change
    // elsewhere in the record would wipe out the typing.
    if (editorMode_ && !editorModified_ && dataSet && dataSet->Active()) LoadEditor();
    Invalidate();
}

void TDBGrid::UpdateData()
{
    CommitEditor();
}

void TDBGrid::BoundsChanged()
{
    // A resize that leaves the number of rows unchanged needs no new records.
    if (ActiveDataSet() && int(rows_.size()) != VisibleRowCount()) DataChanged();
}

// ---- TDBGrid: editing ----

bool TDBGrid::CanEditCell() const
{
    if (!(Options & dgEditing) || (Options & dgRowSelect) || ReadOnly) return false;
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet || !dataSet->CanModify() || selectedIndex_ >= columns_.Count()) return false;
    const TColumn* column = columns_[selectedIndex_];
    TField* field = column->Field();
    // Only fields of kind fkData can be typed into, and auto-increment fields are left out as
    // well.
    return field && !column->ReadOnly && !field->ReadOnly && field->FieldKind() == fkData &&
           field->DataType() != ftAutoInc;
}

bool TDBGrid::StartEditing()
{
    if (!CanEditCell()) return false;
    return link_.Editing() || link_.Edit();
}

void TDBGrid::LoadEditor()
{
    TField* field = CanEditCell() ? SelectedField() : nullptr;
    editor_.SetText(field ? field->Text() : std::string());
    editor_.SetSelStart(0);
    // Everything is selected, so the first character typed replaces the whole value.
    editor_.SetSelLength(editor_.Length());
    editorModified_ = false;
}

void TDBGrid::SetEditorMode(bool on)
{
    if (on == editorMode_) return;
    if (on) {
        if (!CanEditCell()) return;
        editorMode_ = true;
        LoadEditor();
    } else {
        // Committing comes first: if the field refuses the text, the exception leaves the editor
        // open with it.
        CommitEditor();
        editorMode_ = false;
    }
    Invalidate();
}

void TDBGrid::CommitEditor()
{
    if (!editorModified_) return;
    TField* field = SelectedField();
    // Without a field or outside an editing state the text is dropped, and the flag is cleared all
    // the same. It is cleared only after SetText() has succeeded.
    if (field && link_.Editing())
        field->SetText(editor_.Text());  // a text the field refuses raises, and the editor keeps it
    editorModified_ = false;
}

// ---- TDBGrid: moving ----

void TDBGrid::MoveBy(int distance)
{
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet || distance == 0) return;
    // Writing the cell first lets the test below see the record as filled in, so a new record with
    // typed text is not thrown away. A refused text raises here and the cursor stays put.
    CommitEditor();
    if (dataSet->State() == dsInsert && !dataSet->Modified()) {
        // A new record nobody filled in: below it there is nothing to go to
        // when it was added at the end; otherwise moving away drops it.
        if (distance > 0 && dataSet->Eof()) return;
        dataSet->Cancel();
        return;
    }
    const int moved = dataSet->MoveBy(distance);
    // Only a step of exactly one that finds no further record starts a new one, and only where the
    // grid, the data set and the source's AutoEdit all permit it.
    if (distance == 1 && moved == 0 && dataSet->Eof() && (Options & dgEditing) && !ReadOnly &&
        !(Options & dgRowSelect) && dataSet->CanModify() && link_.DataSource()->AutoEdit) {
        // Must be set before Append(), because DataChanged() reads it while the append is being
        // announced to place the new row under the current one.
        appending_ = true;
        dataSet->Append();
    }
}

void TDBGrid::ScrollRecords(int distance)
{
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet || distance == 0) return;
    // Unlike MoveBy(), this path does not append a record at the end, so scrolling past the last
    // one adds nothing.
    CommitEditor();
    if (dataSet->State() == dsInsert && !dataSet->Modified())
        dataSet->Cancel();  // a new record nobody filled in goes
    else
        dataSet->MoveBy(distance);
}

void TDBGrid::ScrollToEnd(bool last)
{
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet) return;
    CommitEditor();
    last ? dataSet->Last() : dataSet->First();
}

void TDBGrid::MoveColumn(int step)
{
    const std::vector<int> visible = VisibleColumns();
    auto at = std::find(visible.begin(), visible.end(), selectedIndex_);
    if (at == visible.end()) return;
    // Steps count visible columns only. With columns 0, 2 and 3 visible and 2 selected, a step of
    // 1 gives position 2, which is column 3.
    const long pos = long(at - visible.begin()) + step;
    if (pos >= 0 && pos < long(visible.size())) {
        SetSelectedIndex(visible[std::size_t(pos)]);
        return;
    }
    // Past the last column Tab goes on to the next record's first, and back.
    if (step > 0) {
        // On the last record MoveBy() may append, so Tab from the last cell can begin a new
        // record. The column changes even if the cursor could not move.
        MoveBy(1);
        SetSelectedIndex(visible.front());
    } else {
        MoveBy(-1);
        SetSelectedIndex(visible.back());
    }
}

void TDBGrid::DeleteRecord()
{
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet || ReadOnly || !dataSet->CanModify() || dataSet->IsEmpty()) return;
    if (Options & dgConfirmDelete) {
        // A hook set by the program replaces the message box; false from it keeps the record.
        const auto& ask = ProgramHooks().ConfirmGridDelete;
        if (ask ? !ask() : MessageDlg(DeleteRecordQuestion(), mtConfirmation, mbOKCancel, 0) != mrOk) return;
    }
    // The typed text is given up before the deletion, so no later commit can write it into the
    // record that takes this one's place.
    editorModified_ = false;
    dataSet->Delete();
}

bool TDBGrid::WantsKey(WORD key, TShiftState) const
{
    switch (key) {
        case VK_TAB: return (Options & dgTabs) != 0;
        // Esc is claimed only when there is a cell text or a record edit to take back.
        case VK_ESCAPE: return editorModified_ || link_.Editing();
        case VK_RETURN: return CanEditCell();
        case VK_LEFT:
        case VK_RIGHT: return true;
        case VK_UP:
        case VK_DOWN: return true;
        default: return false;
    }
}

void TDBGrid::DefaultKeyDown(WORD key, TShiftState shift)
{
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet) return;
    const bool ctrl = shift.Contains(ssCtrl);
    const bool rowSelect = (Options & dgRowSelect) != 0;
    switch (key) {
        case VK_UP: MoveBy(-1); break;
        case VK_DOWN: MoveBy(1); break;
        case VK_PRIOR: MoveBy(-VisibleRowCount()); break;
        case VK_NEXT: MoveBy(VisibleRowCount()); break;
        case VK_HOME:
        case VK_END:
            if (ctrl || rowSelect) {
                // First() and Last() are called on the data set directly, so the commit that
                // MoveBy() would make has to be made here.
                CommitEditor();
                key == VK_HOME ? dataSet->First() : dataSet->Last();
            } else {
                const std::vector<int> visible = VisibleColumns();
                if (!visible.empty()) SetSelectedIndex(key == VK_HOME ? visible.front() : visible.back());
            }
            break;
        case VK_LEFT:
        case VK_RIGHT: {
            const int step = key == VK_LEFT ? -1 : 1;
            if (rowSelect) {
                // A whole row is selected: the arrows scroll the columns sideways.
                const std::vector<int> visible = VisibleColumns();
                auto at = std::find(visible.begin(), visible.end(), leftColumn_);
                // When the left column is not among the visible ones this number means nothing, so
                // the search result is tested before it is used.
                const long pos = long(at - visible.begin()) + step;
                if (at != visible.end() && pos >= 0 && pos < long(visible.size()))
                    SetLeftCol(visible[std::size_t(pos)]);
                break;
            }
            if (editorMode_ && editorModified_) {
                // In a changed editor the arrows move the caret until an edge.
                const int caret = editor_.SelStart() + editor_.SelLength() * (step > 0 ? 1 : 0);
                // With "abc" wholly selected, Right starts from 3 and Left from 0; both step
                // outside the text, so the selection moves to the next column. With the caret at
                // 1, Right only moves it to 2.
                const int next = caret + step;
                if (next >= 0 && next <= editor_.Length()) {
                    editor_.MoveCaret(next);
                    Invalidate();
                    break;
                }
            }
            const std::vector<int> visible = VisibleColumns();
            auto at = std::find(visible.begin(), visible.end(), selectedIndex_);
            const long pos = long(at - visible.begin()) + step;
            if (at != visible.end() && pos >= 0 && pos < long(visible.size()))
                SetSelectedIndex(visible[std::size_t(pos)]);
            break;
        }
        case VK_TAB:
            if (!rowSelect) MoveColumn(shift.Contains(ssShift) ? -1 : 1);
            break;
        case VK_RETURN:
            if (editorMode_) {
                // A refused text raises before the editor is closed, so it stays open for
                // correction.
                CommitEditor();
                if (!(Options & dgAlwaysShowEditor)) editorMode_ = false;
                Invalidate();
            } else {
                SetEditorMode(true);
            }
            break;
        case VK_F2: SetEditorMode(true); break;
        case VK_ESCAPE:
            // Esc works in two stages: the first press restores the cell, and only the next one,
            // with nothing left typed, cancels the changes to the record.
            if (editorModified_) {
                LoadEditor();  // takes back what was typed in the cell
            } else if (link_.Editing()) {
                editorMode_ = false;
                dataSet->Cancel();
            }
            Invalidate();
            break;
        case VK_INSERT:
            if ((Options & dgEditing) && !ReadOnly && dataSet->CanModify() && !ctrl && !shift.Contains(ssShift)) {
                CommitEditor();
                dataSet->Insert();
            }
            break;
        case VK_DELETE:
            // Ctrl+Delete removes the record, while Delete alone removes text in an open editor.
            // There StartEditing() comes before the removal, so the text changes only if the data
            // set accepts an edit.
            if (ctrl)
                DeleteRecord();
            else if (editorMode_ && StartEditing() && editor_.DeleteForward()) {
                editorModified_ = true;
                Invalidate();
            }
            break;
        default: break;
    }
}

void TDBGrid::DefaultChar(TChar key)
{
    if (key != 8 && key < 32) return;
    // Asked before the editor opens, so a key typed into a cell that cannot be edited leaves the
    // grid as it was.
    if (!StartEditing()) return;
    if (!editorMode_) {
        editorMode_ = true;
        LoadEditor();  // all selected: the first character replaces the text
    }
    TField* field = SelectedField();
    // Only a text field passes its size as the limit for typing; other types pass 0.
    const int maxLength = field && field->DataType() == ftString ? field->Size() : 0;
    const bool changed = key == 8 ? editor_.Backspace() : editor_.ReplaceSelection(std::u32string(1, key), maxLength);
    // A key that altered nothing, such as Backspace in an empty editor, must not mark the cell as
    // changed.
    if (changed) editorModified_ = true;
    Invalidate();
}

void TDBGrid::DoExit()
{
    // The commit comes first so that a new record whose only content is the cell being typed
    // counts as modified and is not cancelled below.
    CommitEditor();
    TDataSet* dataSet = ActiveDataSet();
    if ((Options & dgCancelOnExit) && dataSet && dataSet->State() == dsInsert && !dataSet->Modified())
        dataSet->Cancel();
    TCustomControl::DoExit();
}

// ---- TDBGrid: the mouse ----

TRect TDBGrid::CellRect(int column, int row) const
{
    // An empty rectangle stands for a cell that is not shown; callers test for it by comparing
    // Right with Left.
    if (column < leftColumn_ || column >= columns_.Count() || !columns_[column]->Visible) return {};
    if (row < -1 || row >= VisibleRowCount() || (row == -1 && !(Options & dgTitles))) return {};
    int x = IndicatorWidth();
    for (int c = leftColumn_; c < column; ++c)
        if (columns_[c]->Visible) x += columns_[c]->Width();
    if (x >= Width()) return {};
    // Row -1 is the title row: with a title height equal to the row height its top comes out as 0.
    const int top = TitleHeight() + row * DefaultRowHeight;
    return Rect(x, top, std::min(Width(), x + columns_[column]->Width()), top + DefaultRowHeight);
}

void TDBGrid::MouseClick(int x, int y, bool doubleClick)
{
    if (!Enabled()) return;
    if (CanFocus() && !Focused()) SetFocus();
    MouseDown(mbLeft, TShiftState(ssLeft), x, y);
    MouseUp(mbLeft, {}, x, y);
    Click();
    if (doubleClick) DblClick();
}

void TDBGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // Clicks on the titles or the indicator select nothing and go straight on to the inherited
    // handling.
    if (button == mbLeft && y >= TitleHeight() && x >= IndicatorWidth()) {
        const int row = (y - TitleHeight()) / DefaultRowHeight;
        int column = -1;
        for (int c = leftColumn_; c < columns_.Count() && row < int(rows_.size()); ++c) {
            const TRect r = CellRect(c, row);
            if (r.Right > r.Left && x >= r.Left && x < r.Right) {
                column = c;
                break;
            }
        }
        if (column >= 0) {
            // The rows hold consecutive records, so the difference in rows is the distance to
            // move: clicking row 4 with row 1 current moves by 3. SetSelectedIndex() follows, so
            // the column events see the record clicked.
            if (row != activeRow_) MoveBy(row - activeRow_);
            SetSelectedIndex(column);
            if (OnCellClick) OnCellClick(columns_[column]);
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

// ---- TDBGrid: showing ----

bool TDBGrid::IsLiveRow(int row) const
{
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet || row != activeRow_ || row >= int(rows_.size())) return false;
    // In these states the fields hold the current record's values. The new record is live as well,
    // since a row without a bookmark has no copy to show.
    const TDataSetState state = dataSet->State();
    // While a key is being set the fields read the key: the row shows its copy.
    return state == dsBrowse || state == dsEdit || state == dsInsert || !rows_[std::size_t(row)].bookmark;
}

std::string TDBGrid::CellText(int column, int row) const
{
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet || column < 0 || column >= columns_.Count() || row < 0 || row >= int(rows_.size())) return {};
    // The open editor's text is returned as typed, even before it is written to the field.
    if (row == activeRow_ && editorMode_ && column == selectedIndex_) return editor_.Text();
    TField* field = columns_[column]->Field();
    if (!field) return {};
    if (IsLiveRow(row)) return field->DisplayText();
    // The object has to stay alive until DisplayText() has been read, which is why it is named
    // although nothing else uses it.
    const TShownRecordCopy shown = dataSet->ShowRecordCopy(rows_[std::size_t(row)]);
    return field->DisplayText();
}

void TDBGrid::DefaultDrawColumnCell(const TRect& rect, int, TColumn* column, TGridDrawState)
{
    // canvas_ is set only while Paint() runs, so a call at any other time draws nothing. Font and
    // brush are expected to have been set by Paint() or by the drawing handler.
    if (!canvas_ || !column) return;
    TField* field = column->Field();
    canvas_->FillRect(rect);
    DrawAligned(*canvas_, rect, field ? field->DisplayText() : std::string(), column->Alignment());
}

void TDBGrid::DrawIndicator(TCanvas& canvas, const TRect& rect, int row)
{
    canvas.Brush.Color = clBtnFace;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(rect);
    if (row != activeRow_) return;
    canvas.Pen.Color = clBlack;
    const int cx = (rect.Left + rect.Right) / 2, cy = (rect.Top + rect.Bottom) / 2;
    TDataSet* dataSet = ActiveDataSet();
    const TDataSetState state = dataSet ? dataSet->State() : dsInactive;
    if (state == dsInsert) {
        // An asterisk-like mark for the new record.
        canvas.MoveTo(cx - 3, cy);
        canvas.LineTo(cx + 4, cy);
        canvas.MoveTo(cx, cy - 3);
        canvas.LineTo(cx, cy + 4);
    } else if (state == dsEdit) {
        // A slanted stroke (a pen) for a record being changed.
        canvas.MoveTo(cx - 3, cy + 3);
        canvas.LineTo(cx + 4, cy - 4);
        canvas.MoveTo(cx - 2, cy + 3);
        canvas.LineTo(cx + 4, cy - 3);
    } else {
        // The arrow of the current record.
        for (int i = 0; i < 4; ++i) {
            // Four upright strokes, each shorter than the one before, make the triangle: the first
            // runs from cy - 3 to cy + 4, the last from cy to cy + 1.
            canvas.MoveTo(cx - 2 + i, cy - 3 + i);
            canvas.LineTo(cx - 2 + i, cy + 4 - i);
        }
    }
}

void TDBGrid::Paint(TCanvas& canvas)
{
    // Clears canvas_ on every way out, including an exception from a drawing handler, so no
    // pointer to a finished canvas is left behind.
    struct CanvasScope {
        TCanvas*& slot;
        ~CanvasScope() { slot = nullptr; }
    } scope{canvas_};
    canvas_ = &canvas;
    canvas.Brush.Color = Color;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(Rect(0, 0, Width(), Height()));
    TDataSet* dataSet = ActiveDataSet();
    const bool focused = Focused();
    const bool showSelection = focused || (Options & dgAlwaysShowSelection);
    const bool rowSelect = (Options & dgRowSelect) != 0;

    if (Options & dgTitles) {
        canvas.Brush.Color = clBtnFace;
        canvas.Font = TitleFont;
        if (Options & dgIndicator) canvas.FillRect(Rect(0, 0, IndicatorWidth(), TitleHeight()));
        for (int c = leftColumn_; c < columns_.Count(); ++c) {
            const TRect r = CellRect(c, -1);
            if (r.Right <= r.Left) continue;
            canvas.FillRect(r);
            DrawAligned(canvas, r, columns_[c]->Title.Caption(), columns_[c]->Title.Alignment);
        }
    }
    for (int row = 0; dataSet && row < int(rows_.size()); ++row) {
        if (Options & dgIndicator)
            DrawIndicator(canvas,
                          Rect(0,
                               TitleHeight() + row * DefaultRowHeight,
                               IndicatorWidth(),
                               TitleHeight() + (row + 1) * DefaultRowHeight),
                          row);
        // Every row but the current one is shown from its copy.
        std::optional<TShownRecordCopy> shown;
        // The copy stays in force for all cells of this row, so a drawing handler that reads any
        // field gets this row's values. It ends with the loop pass, before the next row is looked
        // at.
        if (!IsLiveRow(row)) shown.emplace(dataSet->ShowRecordCopy(rows_[std::size_t(row)]));
        for (int c = leftColumn_; c < columns_.Count(); ++c) {
            const TRect r = CellRect(c, row);
            if (r.Right <= r.Left) continue;
            TColumn* column = columns_[c];
            const bool current = row == activeRow_ && (c == selectedIndex_ || rowSelect);
            TGridDrawState state = 0;
            if (current && showSelection) state |= gdSelected;
            // With dgRowSelect the whole row is highlighted, but only the selected column carries
            // the focus mark.
            if (current && focused && c == selectedIndex_) state |= gdFocused;
            // Font and brush are set again for each cell, so neither the highlight colours nor
            // what a handler changed carry over into the next one.
            canvas.Font = column->ShownFont();
            canvas.Brush.Color = column->Color;
            canvas.Brush.Style = bsSolid;
            if (state & gdSelected) {
                canvas.Brush.Color = clHighlight;
                canvas.Font.Color = clHighlightText;
            }
            // The cell being edited is drawn from the editor and skips OnDrawColumnCell, so a
            // handler cannot cover the typed text with the field's old value.
            if (row == activeRow_ && editorMode_ && c == selectedIndex_) {
                canvas.Brush.Color = clWindow;
                canvas.Font.Color = clWindowText;
                canvas.FillRect(r);
                DrawAligned(canvas, r, editor_.Text(), taLeftJustify);
            } else if (OnDrawColumnCell) {
                OnDrawColumnCell(this, r, c, column, state);
            } else {
                DefaultDrawColumnCell(r, c, column, state);
            }
        }
    }
    // Grid lines between the cells.
    canvas.Pen.Color = clSilver;
    // The column lines end under the last loaded row, not at the bottom of the grid.
    const int bottom = TitleHeight() + int(rows_.size()) * DefaultRowHeight;
    if (Options & dgColLines)
        for (int c = leftColumn_; c < columns_.Count(); ++c) {
            // Row 0 serves for the horizontal extent, since there is always at least one visible
            // row, even with no records loaded.
            const TRect r = CellRect(c, 0);
            if (r.Right <= r.Left) continue;
            canvas.MoveTo(r.Right - 1, 0);
            canvas.LineTo(r.Right - 1, bottom);
        }
    if (Options & dgRowLines)
        for (int row = 0; row <= int(rows_.size()); ++row) {
            const int y = TitleHeight() + row * DefaultRowHeight - 1;
            canvas.MoveTo(0, y);
            canvas.LineTo(Width(), y);
        }
}
