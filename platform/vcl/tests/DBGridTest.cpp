// Tests of the data-aware grid: columns, scrolling and what typed text shows.
#include <gtest/gtest.h>

#include "DBTestFixture.h"
#include "platform/db/Field.h"
#include "platform/testing/DialogScript.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/VclTesting.h"

namespace {

// Positions in the default columns, which follow the visible fields. Tests that add their own
// columns count from 0 in the order of the Add calls instead.
constexpr int kCode = 0, kName = 1, kStatus = 3;

// Tests open numbered partners, build the grid with MakeGrid, then act by keys, clicks or calls on
// the table. Results are read in three places: the cells the grid shows, the fields of the table's
// current record, and the posted data through a second cursor. Numbered partners run P01, P02 and
// so on, named "Partner 1", "Partner 2", with Status 1 for odd numbers and 0 for even ones.
class DBGridTest : public DBFixture {
protected:
    // A grid with room for five rows under its titles.
    TDBGrid* MakeGrid()
    {
        grid = new TDBGrid(&form);
        grid->SetName("grdPartneri");
        grid->SetParent(&form);
        // 18 * 6 is 108 pixels: one title row and five record rows of 18 each. A height of 18 * 5
        // leaves four record rows.
        grid->SetBounds(0, 0, 600, 18 * 6);
        grid->SetDataSource(&source);
        other = new TEdit(&form);
        other->SetParent(&form);
        form.Show();
        return grid;
    }
    // The row counts from the top of the rows shown, not from the start of the table. With P03
    // scrolled to the top, Shown(kCode, 0) is "P03".
    std::string Shown(int column, int row) const { return grid->CellText(column, row); }
    // The partner the table's cursor is on, as another cursor on the file sees it after a post.
    std::string StoredName(const std::string& code)
    {
        // A separate table object opened on the same directory sees what was posted, not what is
        // still being edited in the fixture's table.
        TTable check;
        check.SetDatabaseName(dir.Path());
        check.SetTableName("partneri");
        check.Open();
        // "(none)" keeps a code that was not found apart from a partner whose name is empty.
        return check.Locate("Sifra", Variant(code)) ? check.FieldByName("Naziv")->AsString() : "(none)";
    }
    TDBGrid* grid = nullptr;
    // A second control that can take the focus away from the grid.
    TEdit* other = nullptr;
};

TEST_F(DBGridTest, ColumnsComeFromTheVisibleFieldsOrFromTheProgram)
{
    OpenNumberedPartners(3);
    // The label and the visibility are set before the grid exists, so the default columns are
    // built from them.
    table.FieldByName("Sifra")->DisplayLabel = "Šifra";
    table.FieldByName("Biljeska")->Visible = false;
    MakeGrid();
    ASSERT_EQ(grid->Columns().Count(), 5);
    EXPECT_EQ(grid->Columns().State(), csDefault);
    EXPECT_EQ(grid->Columns()[kCode]->Title.Caption(), "Šifra");
    EXPECT_EQ(grid->Columns()[kName]->Title.Caption(), "Naziv");
    EXPECT_EQ(grid->Columns()[kStatus]->Alignment(), taRightJustify);
    EXPECT_EQ(grid->Columns()[kName]->Alignment(), taLeftJustify);
    EXPECT_GT(grid->Columns()[kName]->Width(), grid->Columns()[kCode]->Width());
    EXPECT_EQ(Shown(kCode, 0), "P01");
    EXPECT_EQ(Shown(kName, 2), "Partner 3");

    // The first added column replaces the five default ones, so three Add calls end with a count
    // of 3 and not 8.
    TColumn* name = grid->Columns().Add();
    name->FieldName = "Naziv";
    name->Title.SetCaption("Naziv partnera");
    name->SetWidth(200);
    TColumn* hidden = grid->Columns().Add();
    hidden->FieldName = "Sifra";
    hidden->Visible = false;
    TColumn* status = grid->Columns().Add();
    status->FieldName = "Status";
    status->SetAlignment(taCenter);
    EXPECT_EQ(grid->Columns().State(), csCustomized);
    ASSERT_EQ(grid->Columns().Count(), 3);
    EXPECT_EQ(grid->Columns()[0]->Title.Caption(), "Naziv partnera");
    EXPECT_EQ(grid->Columns()[0]->Width(), 200);
    EXPECT_EQ(grid->Columns()[2]->Alignment(), taCenter);
    EXPECT_EQ(Shown(0, 1), "Partner 2");
    EXPECT_EQ(grid->CellRect(1, 0).Right, 0);  // hidden: no place on the grid
    // The hidden column keeps its index 1 but takes no width, so column 2 starts where column 0
    // ends.
    EXPECT_EQ(grid->CellRect(2, 0).Left, grid->CellRect(0, 0).Right);
    table.Close();
    table.Open();
    EXPECT_EQ(grid->Columns().Count(), 3);  // the program's columns stay over a reopen
}

TEST_F(DBGridTest, ANarrowGridScrollsSidewaysToTheSelectedColumn)
{
    OpenNumberedPartners(2);
    MakeGrid();
    grid->SetWidth(200);
    EXPECT_GT(grid->CellRect(kCode, 0).Right, 0);
    grid->SetFocus();
    // Three Tabs go from column 0 to column 3, which does not fit in 200 pixels together with the
    // columns before it.
    for (int i = 0; i < kStatus; ++i) vcltest::PressKey(VK_TAB);
    EXPECT_EQ(grid->SelectedIndex(), kStatus);
    const TRect status = grid->CellRect(kStatus, 0);
    EXPECT_GT(status.Right, status.Left);
    EXPECT_LE(status.Right, grid->Width());
    EXPECT_EQ(grid->CellRect(kCode, 0).Right, 0);  // scrolled out on the left
    vcltest::PressKey(VK_HOME);
    EXPECT_EQ(grid->SelectedIndex(), kCode);
    EXPECT_EQ(grid->CellRect(kCode, 0).Left, 12);  // after the indicator
}

// A row-select grid has no current column: its arrows scroll the columns
// sideways, as far as the last columns fit, and its scroll position holds
// between the first visible column and that.
TEST_F(DBGridTest, ARowSelectGridScrollsItsColumnsSidewaysWithTheArrows)
{
    OpenNumberedPartners(2);
    MakeGrid();
    grid->Options = grid->Options | dgRowSelect;
    grid->SetWidth(200);
    grid->SetFocus();
    EXPECT_EQ(grid->LeftCol(), kCode);
    const int last = grid->MaxLeftCol();
    EXPECT_GT(last, kCode);
    // Ten presses are more than there are columns, so the loop also shows that the position stops
    // at MaxLeftCol.
    for (int i = 0; i < 10; ++i) vcltest::PressKey(VK_RIGHT);
    EXPECT_EQ(grid->LeftCol(), last);
    const TRect lastCell = grid->CellRect(grid->Columns().Count() - 1, 0);
    EXPECT_LE(lastCell.Right, grid->Width());  // the last column in view
    EXPECT_EQ(grid->CellRect(kCode, 0).Right, 0);
    vcltest::PressKey(VK_LEFT);
    EXPECT_LT(grid->LeftCol(), last);
    // A position before the first column is brought up to it instead of being kept.
    grid->SetLeftCol(-5);
    EXPECT_EQ(grid->LeftCol(), kCode);
    grid->SetWidth(2000);  // everything fits: nothing to scroll
    EXPECT_EQ(grid->MaxLeftCol(), kCode);
}

TEST_F(DBGridTest, WhatIsTypedIntoADataAwareEditShowsInTheGridAfterPost)
{
    OpenNumberedPartners(3);
    MakeGrid();
    // The edit and the grid share one data source, so both follow the same current record.
    auto* edit = new TDBEdit(&form);
    edit->SetParent(&form);
    edit->SetDataSource(&source);
    edit->SetDataField("Naziv");
    table.Next();
    EXPECT_EQ(grid->ActiveRow(), 1);
    // The typed text replaces "Partner 2" as a whole. The neighbouring rows are checked below
    // because the grid must refresh the posted row and not another.
    vcltest::TypeText(edit, "Mesnica");
    table.Post();
    EXPECT_EQ(Shown(kName, 1), "Mesnica");
    EXPECT_EQ(Shown(kName, 0), "Partner 1");
    EXPECT_EQ(Shown(kName, 2), "Partner 3");
    EXPECT_EQ(StoredName("P02"), "Mesnica");
}

TEST_F(DBGridTest, ACellTypedIntoIsPostedWhenTheRowChanges)
{
    OpenNumberedPartners(3);
    MakeGrid();
    grid->SetFocus();
    grid->SetSelectedIndex(kName);
    vcltest::TypeText(grid, "Novi");
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->EditorText(), "Novi");   // the first character replaced the text
    EXPECT_EQ(Field("Naziv"), "Partner 1");  // not in the field before the cell is left
    // The backspace turns "Novi" into "Nov", and the "o" makes it "Novo". Down then writes the
    // cell to the field, posts the record and moves to P02.
    vcltest::TypeText(grid, "\bo");
    vcltest::PressKey(VK_DOWN);
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(Field("Sifra"), "P02");
    EXPECT_EQ(grid->ActiveRow(), 1);
    EXPECT_EQ(Shown(kName, 0), "Novo");
    EXPECT_EQ(StoredName("P01"), "Novo");

    // Tab writes the cell into the field and goes to the next column; leaving the grid keeps it.
    vcltest::TypeText(grid, "Drugi");
    vcltest::PressKey(VK_TAB);
    EXPECT_EQ(grid->SelectedIndex(), kName + 1);
    EXPECT_EQ(Field("Naziv"), "Drugi");
    // Tab has written the field but not the record, so Post is needed before a second cursor can
    // see "Drugi".
    table.Post();
    EXPECT_EQ(StoredName("P02"), "Drugi");
}

TEST_F(DBGridTest, CellsShowTheDisplayFormatAndEditTheEditFormat)
{
    OpenNumberedPartners(2);
    // The quoted part is literal text: status 1 shows as "001 kom" and status 0 as "000 kom".
    table.FieldByName("Status")->DisplayFormat = "000 \"kom\"";
    table.FieldByName("Status")->EditFormat = "0";
    MakeGrid();
    EXPECT_EQ(Shown(kStatus, 0), "001 kom");
    EXPECT_EQ(Shown(kStatus, 1), "000 kom");
    grid->SetSelectedIndex(kStatus);
    grid->SetFocus();
    // F2 opens the editor on the present value, in its edit format. Typing straight into the cell
    // would start with the typed character instead.
    vcltest::PressKey(VK_F2);
    EXPECT_EQ(grid->EditorText(), "1");
    EXPECT_EQ(Shown(kStatus, 0), "1");  // the cell being edited shows the editor
    // The first backspace removes the "1" and the second finds the text already empty. Then "7" is
    // typed, and Enter closes the editor and writes 7 to the field.
    vcltest::TypeText(grid, "\b\b7\r");
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(table.FieldByName("Status")->AsInteger(), 7);
    EXPECT_EQ(Shown(kStatus, 0), "007 kom");
}

TEST_F(DBGridTest, EscTakesBackTheCellThenCancelsTheRecord)
{
    OpenNumberedPartners(2);
    MakeGrid();
    grid->SetSelectedIndex(kName);
    vcltest::TypeText(grid, "Krivo");
    // The first Esc restores the text of the cell but leaves the editor and the record in edit. It
    // takes the second one to close the editor and return the table to dsBrowse.
    vcltest::PressKey(VK_ESCAPE);
    EXPECT_EQ(grid->EditorText(), "Partner 1");
    EXPECT_EQ(table.State(), dsEdit);
    vcltest::PressKey(VK_ESCAPE);
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(Shown(kName, 0), "Partner 1");
    EXPECT_EQ(StoredName("P01"), "Partner 1");
}

TEST_F(DBGridTest, InsertAndDownAtTheEndAddRecordsAndAnUntouchedOneGoesAway)
{
    OpenNumberedPartners(3);
    MakeGrid();
    grid->SetFocus();
    int newRecords = 0;
    // Counts the records begun, so that a second Down on the new row can be shown not to start
    // another one.
    table.OnNewRecord = [&](TDataSet&) { ++newRecords; };
    table.Last();
    EXPECT_EQ(grid->ActiveRow(), 2);
    // Down on the last record begins a new one, as there is no row below to move to.
    vcltest::PressKey(VK_DOWN);
    EXPECT_EQ(table.State(), dsInsert);
    EXPECT_EQ(grid->ActiveRow(), 3);  // the new row under the last one
    EXPECT_EQ(grid->RowCountShown(), 4);
    vcltest::PressKey(VK_DOWN);  // nothing below the new row: it stays as it is
    EXPECT_EQ(table.State(), dsInsert);
    EXPECT_EQ(newRecords, 1);
    vcltest::PressKey(VK_UP);  // nothing typed: the new row goes away
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(grid->RowCountShown(), 3);
    EXPECT_EQ(table.RecordCount(), 3);

    vcltest::PressKey(VK_INSERT);
    EXPECT_EQ(table.State(), dsInsert);
    // The tab character acts as the Tab key: "P00" goes into the code column and the rest into the
    // name column.
    vcltest::TypeText(grid, "P00\tNovi partner");
    // This time something was typed, so leaving the row posts the record instead of dropping it.
    vcltest::PressKey(VK_DOWN);
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(table.RecordCount(), 4);
    EXPECT_EQ(StoredName("P00"), "Novi partner");
    EXPECT_EQ(Shown(kCode, 0), "P00");  // in key order, first

    // An insert nobody typed into is dropped when the focus leaves the grid.
    vcltest::PressKey(VK_INSERT);
    // The focus change alone must end the insert: the table is not told to cancel.
    other->SetFocus();
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(table.RecordCount(), 4);
}

// An insert shows at the current row; a grid whose new rows go at the end
// (a document's lines) shows it under the last row, and once the program has
// taken the cursor to the last record, right under it.
TEST_F(DBGridTest, AnInsertShowsAtTheCurrentRowOrUnderTheLastOneWhenTheGridAsks)
{
    OpenNumberedPartners(8);  // more than the five rows the grid shows
    MakeGrid();
    table.First();
    table.Next();
    ASSERT_EQ(grid->ActiveRow(), 1);
    table.Append();
    EXPECT_EQ(grid->ActiveRow(), 1) << "the data set's append stands where the cursor was";
    // Cancel takes the unposted row away, so the count is 8 again before the next case.
    table.Cancel();
    EXPECT_EQ(table.RecordCount(), 8);

    grid->NewRowsAtEnd = true;
    // The cursor is put back on row 1, so the sole difference from the first case is NewRowsAtEnd.
    table.First();
    table.Next();
    table.Append();
    EXPECT_EQ(grid->ActiveRow(), grid->RowCountShown() - 1) << "under the rows shown";
    table.Cancel();

    table.Last();
    table.Append();
    EXPECT_EQ(table.State(), dsInsert);
    // RowCountShown includes the row being inserted, so its last index is the new row and the one
    // before it is P08.
    EXPECT_EQ(grid->ActiveRow(), grid->RowCountShown() - 1) << "the new row is the last one shown";
    EXPECT_EQ(Shown(kCode, grid->ActiveRow() - 1), "P08") << "right under the last record";
    table.Cancel();
    EXPECT_EQ(table.RecordCount(), 8);
    EXPECT_EQ(Shown(kCode, grid->RowCountShown() - 1), "P08") << "a cancelled row goes away";
}

TEST_F(DBGridTest, CtrlDeleteAsksFirstAndDeletesOnlyOnOk)
{
    OpenNumberedPartners(3);
    MakeGrid();
    grid->SetFocus();
    {
        DialogScript script;
        // The answer is prepared before the key is pressed, because the question comes up while
        // PressKey is still running.
        script.ExpectMessage("Delete record?").Answer(mrCancel);
        vcltest::PressKey(VK_DELETE, ssCtrl);
    }
    EXPECT_EQ(table.RecordCount(), 3);
    {
        DialogScript script;
        script.ExpectMessage("Delete record?").Answer(mrOk);
        vcltest::PressKey(VK_DELETE, ssCtrl);
    }
    EXPECT_EQ(table.RecordCount(), 2);
    // Deleting P01 moves the next record, P02, up to the top row.
    EXPECT_EQ(Shown(kCode, 0), "P02");
    // With the flag cleared, Ctrl+Delete removes the current record at once.
    grid->Options &= ~dgConfirmDelete;
    vcltest::PressKey(VK_DELETE, ssCtrl);  // no question: a script would fail on one
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST_F(DBGridTest, TheCurrentRecordStaysInViewAsTheCursorMoves)
{
    OpenNumberedPartners(12);
    MakeGrid();
    ASSERT_EQ(grid->VisibleRowCount(), 5);
    grid->SetFocus();
    // Six steps from P01 reach P07. With five rows the grid then shows P03 to P07, so the current
    // record is in row 4.
    for (int i = 0; i < 6; ++i) vcltest::PressKey(VK_DOWN);
    EXPECT_EQ(Field("Sifra"), "P07");
    EXPECT_EQ(grid->ActiveRow(), 4);  // scrolled: the current record at the bottom
    EXPECT_EQ(Shown(kCode, 0), "P03");
    // Five steps back reach P02, one above the top row P03. The grid scrolls by that one row and
    // shows P02 to P06.
    for (int i = 0; i < 5; ++i) vcltest::PressKey(VK_UP);
    EXPECT_EQ(Field("Sifra"), "P02");
    EXPECT_EQ(grid->ActiveRow(), 0);  // and at the top going up
    EXPECT_EQ(Shown(kCode, 4), "P06");
    vcltest::PressKey(VK_END, ssCtrl);
    EXPECT_EQ(grid->ActiveRow(), 4);
    EXPECT_EQ(Shown(kCode, 4), "P12");
    EXPECT_EQ(Shown(kCode, 0), "P08");
    // Page Up moves by a full page of five records, from P12 to P07.
    vcltest::PressKey(VK_PRIOR);
    EXPECT_EQ(Field("Sifra"), "P07");
    table.First();  // moved elsewhere, the grid follows
    EXPECT_EQ(grid->ActiveRow(), 0);
    EXPECT_EQ(Shown(kCode, 0), "P01");
    // P03 is already in view, so the rows stay where they are and just the active row changes.
    table.MoveBy(2);
    EXPECT_EQ(grid->ActiveRow(), 2);
    EXPECT_EQ(Shown(kCode, 2), "P03");
}

TEST_F(DBGridTest, AKeySearchKeepsTheRowsAndTheGridFollowsWhereItLands)
{
    OpenNumberedPartners(8);
    MakeGrid();
    // From here to GotoKey the fields of the table hold the search key, not the current record. A
    // grid that read its rows from them would show P06 in the first row.
    table.SetKey();
    table.FieldByName("Sifra")->SetAsString("P06");
    grid->SetBounds(0, 0, 600, 18 * 5);  // a resize while the key is being set
    EXPECT_EQ(table.State(), dsSetKey);
    EXPECT_EQ(Shown(kCode, 0), "P01");  // the record, not the key being typed
    // GotoKey lands on P06. Four rows ending at the last record are P05 to P08, which puts P06 in
    // row 1.
    EXPECT_TRUE(table.GotoKey());
    EXPECT_EQ(Field("Sifra"), "P06");
    EXPECT_EQ(grid->RowCountShown(), 4);  // the new height, filled up to the last record
    EXPECT_EQ(Shown(kCode, 3), "P08");
    EXPECT_EQ(Shown(kCode, grid->ActiveRow()), "P06");
}

TEST_F(DBGridTest, ReadingTheRowsFiresNoScrollEventsOfTheProgram)
{
    OpenNumberedPartners(8);
    int scrolls = 0;
    // Set before the grid is made, so events fired while the grid first reads its rows would be
    // counted as well.
    table.AfterScroll = [&](TDataSet&) { ++scrolls; };
    MakeGrid();
    table.Last();
    EXPECT_EQ(scrolls, 1);  // the program's own move only
    EXPECT_EQ(Field("Sifra"), "P08");
    // The grid has read P04 to P08 to fill its rows, yet the count stays at 1 and the cursor stays
    // on P08.
    EXPECT_EQ(Shown(kCode, 0), "P04");
    EXPECT_EQ(scrolls, 1);
}

TEST_F(DBGridTest, CustomDrawingIsCalledForEachShownCellWithThatRowsValues)
{
    OpenNumberedPartners(7);
    MakeGrid();
    grid->Columns().Add()->FieldName = "Sifra";
    grid->Columns().Add()->FieldName = "Naziv";
    // What the event saw, copied during the call. After painting, the table's fields belong to the
    // current record again, so they could not be checked then.
    struct Call {
        int top, column, status;
        std::string code;
        TGridDrawState state;
    };
    std::vector<Call> calls;
    grid->OnDrawColumnCell = [&](TObject*, const TRect& rect, int dataCol, TColumn* column, TGridDrawState state) {
        // As the programs do: the colour from a field of the row being drawn.
        const int status = int(table.FieldByName("Status")->AsInteger());
        calls.push_back({rect.Top, dataCol, status, table.FieldByName("Sifra")->AsString(), state});
        // The brush has to be set before DefaultDrawColumnCell, which fills the cell with it.
        grid->Canvas()->Brush.Color = status == 0 ? clGreen : clRed;
        grid->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    HDC dc = CreateCompatibleDC(nullptr);
    // A 32-bit bitmap in a memory DC receives the painting, so the colours can be read back
    // without a window on the screen.
    HBITMAP bitmap = CreateBitmap(grid->Width(), grid->Height(), 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    TCanvas canvas(dc);
    grid->SetFocus();
    table.Next();
    table.Edit();  // rows other than the one being edited still draw from their own values
    grid->Paint(canvas);
    ASSERT_EQ(calls.size(), 10u);  // five rows of two columns
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // Calls come row by row with two columns each: call 5 is row 2, column 1, so its code is
        // "P03" and its status 3 % 2 = 1.
        const int row = int(i) / 2;
        const std::string code = "P0" + std::to_string(row + 1);
        EXPECT_EQ(calls[i].code, code) << i;
        EXPECT_EQ(calls[i].status, (row + 1) % 2) << i;
        EXPECT_EQ(calls[i].top, grid->CellRect(0, row).Top);
        EXPECT_EQ(calls[i].column, int(i) % 2);
        // The current cell alone is drawn as selected, not the whole row: P02 is row 1 and the
        // selected column is 0.
        EXPECT_EQ((calls[i].state & gdSelected) != 0, row == 1 && calls[i].column == 0) << i;
        const TRect cell = grid->CellRect(1, row);
        // The pixel lies near the top right corner, clear of the left-aligned text. Column 1 is
        // used because the selected cell in column 0 has a colour of its own. Row 0 has status 1,
        // so it is red.
        EXPECT_EQ(canvas.Pixel(cell.Right - 4, cell.Top + 4) & 0xFFFFFF, row % 2 == 0 ? clRed : clGreen) << row;
    }
    EXPECT_EQ(Field("Sifra"), "P02");  // nothing moved
    EXPECT_EQ(table.State(), dsEdit);
    // The grid has a canvas just while it paints, so a drawing handler must not keep the pointer.
    EXPECT_EQ(grid->Canvas(), nullptr);
    // The old bitmap goes back in first, because GDI does not delete a bitmap that is still
    // selected into a DC.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// A column's own colour and font, and the drawing event changing the font
// of a row's cells: read back from the pixels of each cell.
TEST_F(DBGridTest, ColumnsDrawInTheirOwnColourAndFontAndTheDrawingEventColoursARow)
{
    OpenNumberedPartners(7);
    MakeGrid();
    grid->Columns().Add()->FieldName = "Sifra";
    grid->Columns().Add()->FieldName = "Naziv";
    TColumn* red = grid->Columns().Add();
    red->FieldName = "Naziv";
    EXPECT_TRUE(red->ParentFont());
    // Touching the column's font gives it one of its own, and ParentFont turns false from then on.
    red->Font().Color = clRed;
    red->Font().Style |= fsBold;
    EXPECT_FALSE(red->ParentFont());
    TColumn* yellow = grid->Columns().Add();
    yellow->FieldName = "Status";
    yellow->Color = clYellow;
    // As the pro-forma list: every cell of a row of status 0 in green.
    grid->OnDrawColumnCell = [&](TObject*, const TRect& rect, int dataCol, TColumn* column, TGridDrawState state) {
        // The handler sets the colour and nothing else, so a column's bold style remains. It never
        // sets the colour back either: the next row must start again from the column's own font.
        if (table.FieldByName("Status")->AsInteger() == 0) grid->Canvas()->Font.Color = clGreen;
        grid->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    other->SetFocus();  // no cell shows the selection

    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(grid->Width(), grid->Height(), 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    TCanvas canvas(dc);
    grid->Paint(canvas);
    // The values double as indexes into counts. The entry for none stays 0, so one pixel of a
    // known ink is enough to beat it.
    enum Ink { none, black, redInk, greenInk };
    struct Cell {
        TColor background;
        Ink ink;
        int pixels;  // of ink: a bold text has more
    };
    // Reads a cell back from the bitmap: the background from the pixel just inside its top left
    // corner, the ink from whichever text colour has the most pixels.
    const auto look = [&](int column, int row) {
        const TRect r = grid->CellRect(column, row);
        Cell cell{TColor(canvas.Pixel(r.Left + 1, r.Top + 1) & 0xFFFFFF), none, 0};
        int counts[4] = {0, 0, 0, 0};
        // One pixel is left out along each side, so that lines between cells are not counted as
        // text.
        for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
            for (int x = r.Left + 1; x < r.Right - 1; ++x) {
                const TColor p = canvas.Pixel(x, y) & 0xFFFFFF;
                // Red is in the lowest byte of a colour value: clRed gives cr 255 and cg 0, and
                // clGreen gives cg 128 with the other two at 0.
                const int cr = p & 0xFF, cg = (p >> 8) & 0xFF, cb = (p >> 16) & 0xFF;
                // The order matters where the ranges overlap: a green of 80 counts as black, while
                // clGreen with 128 gets past this test. Pixels that fit no range, such as pale
                // text edges and the background, are not counted.
                if (cr < 90 && cg < 90 && cb < 90)
                    ++counts[black];
                else if (cr > 150 && cg < 100 && cb < 100)
                    ++counts[redInk];
                else if (cg > 70 && cr < 90 && cb < 90)
                    ++counts[greenInk];
            }
        for (int k = black; k <= greenInk; ++k)
            if (counts[k] > counts[cell.ink]) cell.ink = Ink(k);
        cell.pixels = counts[cell.ink];
        return cell;
    };
    for (int row = 0; row < 5; ++row) {
        // Row r shows partner r + 1, so row 1 is P02 with status 0.
        const bool green = row % 2 == 1;  // status 0
        const Cell plain = look(1, row), own = look(2, row), status = look(3, row);
        EXPECT_EQ(plain.background, clWhite) << row;
        EXPECT_EQ(plain.ink, green ? greenInk : black) << row;
        EXPECT_EQ(own.ink, green ? greenInk : redInk) << row << ": the event's colour over the column's";
        // A tenth more pixels is asked for, so a small difference in drawing does not pass as
        // bold: with 100 plain pixels, more than 110 are needed.
        EXPECT_GT(own.pixels, plain.pixels * 11 / 10) << row << ": the column's bold stays";
        EXPECT_EQ(status.background, clYellow) << row;
        EXPECT_EQ(status.ink, green ? greenInk : black) << row;
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(DBGridTest, DrawingAMasterGridLeavesItsDetailWhereItIs)
{
    {
        // The table object that creates the file ends with this block, before the detail table
        // opens the same name.
        TTable make;
        make.SetDatabaseName(dir.Path());
        make.SetTableName("stavke");
        make.FieldDefs().Add("Sifra", ftString, 6);
        make.FieldDefs().Add("Rb", ftInteger);
        // The key starts with Sifra, the field that links the detail to its master, and Rb orders
        // the lines within one partner.
        make.IndexDefs().Add("", "Sifra;Rb", ixPrimary);
        make.CreateTable();
    }
    OpenNumberedPartners(6);
    TTable items;
    items.SetDatabaseName(dir.Path());
    items.SetTableName("stavke");
    // The detail shows the lines of the partner the master's cursor is on. If drawing moved that
    // cursor in the usual way, the detail would be read again.
    items.SetMasterSource(&source);
    items.SetMasterFields("Sifra");
    items.Open();
    for (int rb = 1; rb <= 3; ++rb) items.AppendRecord({Variant("P01"), Variant(rb)});
    items.First();
    MakeGrid();
    int drawn = 0;
    grid->OnDrawColumnCell = [&](TObject*, const TRect& rect, int dataCol, TColumn* column, TGridDrawState state) {
        ++drawn;
        grid->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    // The detail is put on its second line, so a jump back to the first would show as Rb 1.
    items.Next();
    ASSERT_EQ(items.FieldByName("Rb")->AsInteger(), 2);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(grid->Width(), grid->Height(), 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    TCanvas canvas(dc);
    grid->Paint(canvas);
    // Makes sure that rows were drawn at all, as otherwise the next check would prove nothing.
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(items.FieldByName("Rb")->AsInteger(), 2);
    // Asking for the text of another master row must leave the detail alone as well, so Rb is
    // checked once more.
    EXPECT_EQ(Shown(kName, 3), "Partner 4");
    EXPECT_EQ(items.FieldByName("Rb")->AsInteger(), 2);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(DBGridTest, AClickMovesToTheRecordAndColumnAndADoubleClickIsReported)
{
    OpenNumberedPartners(4);
    MakeGrid();
    TColumn* clicked = nullptr;
    int doubleClicks = 0, columnsEntered = 0;
    grid->OnCellClick = [&](TColumn* column) { clicked = column; };
    grid->OnDblClick = [&](TObject*) { ++doubleClicks; };
    grid->OnColEnter = [&](TObject*) { ++columnsEntered; };
    const TRect cell = grid->CellRect(kName, 2);
    // Three pixels in from the corner is inside the cell. One click sets the focus, the record and
    // the column.
    grid->MouseClick(cell.Left + 3, cell.Top + 3);
    EXPECT_TRUE(grid->Focused());
    EXPECT_EQ(Field("Sifra"), "P03");
    EXPECT_EQ(grid->SelectedIndex(), kName);
    EXPECT_EQ(grid->SelectedField(), table.FieldByName("Naziv"));
    EXPECT_EQ(clicked, grid->Columns()[kName]);
    // The click changes the column once, from 0 to kName, so there is one event. The record change
    // adds none.
    EXPECT_EQ(columnsEntered, 1);
    grid->MouseClick(cell.Left + 3, cell.Top + 3, true);
    EXPECT_EQ(doubleClicks, 1);
    // CellRect gives a place for row 4 although the four records end at row 3. A click there
    // leaves the cursor on P03.
    const TRect below = grid->CellRect(kName, 4);  // no record there
    grid->MouseClick(below.Left + 3, below.Top + 3);
    EXPECT_EQ(Field("Sifra"), "P03");
}

TEST_F(DBGridTest, AReadOnlyOrRowSelectGridTypesNothingAndLeavesEnterToTheForm)
{
    OpenNumberedPartners(2);
    MakeGrid();
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->Default = true;
    int pressed = 0;
    button->OnClick = [&](TObject*) { ++pressed; };
    // With editing off, the grid does not use Enter itself, and the key presses the form's default
    // button.
    grid->Options = (grid->Options & ~dgEditing) | dgRowSelect;
    vcltest::TypeText(grid, "X");
    EXPECT_EQ(table.State(), dsBrowse);
    vcltest::PressKey(VK_RETURN);
    EXPECT_EQ(pressed, 1);
    source.AutoEdit = false;
    // The grid may edit again from here, so AutoEdit being off is what stops the typing.
    grid->Options |= dgEditing;
    grid->Options &= ~dgRowSelect;
    vcltest::TypeText(grid, "X");
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(Shown(kCode, 0), "P01");
}

}  // namespace
