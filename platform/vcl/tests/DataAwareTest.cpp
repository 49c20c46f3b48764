// Tests of data-aware edits following the cursor and writing what was typed.
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/VclTesting.h"

namespace {

// Binds an edit to the name and a text label to the code of a two-row table, then moves the
// cursor, types and presses keys to see when text passes between control and field. Typed text
// stays in the edit until a post, a focus change or UpdateRecord hands it to the field, and Esc or
// a cancel brings the stored text back. SetUp opens the table before it binds the controls and
// shows the form last, so a test starts on the first row in browse state.
class DataAware : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        {
            TTable make;
            make.SetDatabaseName(dir.Path());
            make.SetTableName("partneri");
            make.FieldDefs().Add("Sifra", ftString, 6);
            make.FieldDefs().Add("Naziv", ftString, 12);
            make.FieldDefs().Add("Iznos", ftFloat);
            make.CreateTable();
        }
        table.SetDatabaseName(dir.Path());
        table.SetTableName("partneri");
        table.Open();
        table.AppendRecord({Variant(std::string("P1")), Variant(std::string("Dućan")), Variant(1250.0)});
        table.AppendRecord({Variant(std::string("P2")), Variant(std::string("Pekara")), Variant(30000.0)});
        // The two formats differ in the thousands separator, so for amounts from 1000 up the
        // displayed text and the text for editing are not the same.
        table.FieldByName("Iznos")->DisplayFormat = "#,##0.00";
        table.FieldByName("Iznos")->EditFormat = "0.00";
        table.First();
        source.SetDataSet(&table);

        edit = new TDBEdit(&form);
        edit->SetParent(&form);
        edit->SetDataSource(&source);
        edit->SetDataField("Naziv");
        // Created after the data-aware edit, this plain one is the next stop for Tab and gives the
        // focus somewhere to go.
        other = new TEdit(&form);
        other->SetParent(&form);
        label = new TDBText(&form);
        label->SetParent(&form);
        label->SetDataSource(&source);
        label->SetDataField("Sifra");
        form.Show();
    }
    void TearDown() override
    {
        form.Hide();
        OffscreenTest::TearDown();
    }
    ScratchDir dir;
    TTable table;
    TDataSource source;
    // Declared after the source and the table, so the form and the controls it owns are destroyed
    // before the data they are bound to.
    TForm form{nullptr};
    TDBEdit* edit = nullptr;
    TEdit* other = nullptr;
    TDBText* label = nullptr;
};

TEST_F(DataAware, TheControlsFollowTheCursor)
{
    EXPECT_EQ(edit->Text(), "Dućan");
    EXPECT_EQ(label->Caption(), "P1");
    // The limit wasn't set by hand: it comes from the size of the Naziv field.
    EXPECT_EQ(edit->MaxLength, 12);
    table.Next();
    EXPECT_EQ(edit->Text(), "Pekara");
    EXPECT_EQ(label->Caption(), "P2");
}

TEST_F(DataAware, TypingPutsTheTableIntoEditAndPostWritesTheField)
{
    EXPECT_EQ(table.State(), dsBrowse);
    edit->SetFocus();
    vcltest::TypeText(edit, "Mesnica");  // AutoSelect: replaces the whole text
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(table.FieldByName("Naziv")->AsString(), "Dućan");  // not yet written
    // Post first collects the pending text from the edit and then stores the record.
    table.Post();
    EXPECT_EQ(table.FieldByName("Naziv")->AsString(), "Mesnica");
    // Moving away and back makes the edit load its text from the table again.
    table.Next();
    table.First();
    EXPECT_EQ(edit->Text(), "Mesnica");
}

TEST_F(DataAware, LeavingTheEditWritesWhatWasTyped)
{
    vcltest::TypeText(edit, "Kiosk");
    vcltest::PressKey(VK_TAB);
    EXPECT_EQ(form.ActiveControl(), other);
    EXPECT_EQ(table.FieldByName("Naziv")->AsString(), "Kiosk");
    // Leaving the edit wrote to the field but didn't post, so a cancel can still undo it.
    table.Cancel();
    EXPECT_EQ(edit->Text(), "Dućan");
}

TEST_F(DataAware, NothingIsTypedWhenTheSourceCannotEdit)
{
    source.AutoEdit = false;
    vcltest::TypeText(edit, "X");
    EXPECT_EQ(edit->Text(), "Dućan");
    EXPECT_EQ(table.State(), dsBrowse);
    // Here the table is put into edit state by hand, so the refusal can come only from the field
    // and not from AutoEdit.
    table.FieldByName("Naziv")->ReadOnly = true;
    table.Edit();
    vcltest::TypeText(edit, "Y");
    EXPECT_EQ(edit->Text(), "Dućan");
}

TEST_F(DataAware, EscTakesBackWhatWasTyped)
{
    vcltest::TypeText(edit, "Krivo");
    vcltest::PressKey(VK_ESCAPE);
    EXPECT_EQ(edit->Text(), "Dućan");
    // A post would still write pending text, so an unchanged name shows that Esc dropped it.
    table.Post();
    EXPECT_EQ(table.FieldByName("Naziv")->AsString(), "Dućan");
}

// A form saves with the edit still active and then disables its fields for browsing: the
// disabled edit shows the field as displayed, not the text it was typed in, also on the
// next rows, and enabled again it offers the text to edit.
TEST_F(DataAware, ADisabledEditShowsTheDisplayedTextNotTheTypedOne)
{
    TDBEdit amount(&form);
    amount.SetParent(&form);
    amount.SetDataSource(&source);
    amount.SetDataField("Iznos");
    TField* field = table.FieldByName("Iznos");
    amount.SetFocus();
    vcltest::TypeText(&amount, "2000");
    // Writes the typed text to the field without moving the focus, so the edit is still the active
    // control after the post.
    amount.UpdateRecord();
    table.Post();
    ASSERT_EQ(form.ActiveControl(), &amount);
    amount.SetEnabled(false);
    EXPECT_EQ(amount.Text(), field->DisplayText());
    // Makes sure the comparison above means something: with 2000 the two formats give different
    // texts.
    EXPECT_NE(field->DisplayText(), field->Text());
    table.Next();
    EXPECT_EQ(amount.Text(), field->DisplayText());
    amount.SetEnabled(true);
    EXPECT_EQ(amount.Text(), field->Text());
}

// A window whose data goes before its controls: the edit hears its source go
// without running the window's change handler, which would reach the data.
TEST_F(DataAware, ASourceDestroyedBeforeItsEditRunsNoChangeHandler)
{
    // Held by pointer so that the source can be destroyed while the edit bound to it lives on.
    auto going = std::make_unique<TDataSource>(&table);
    TDBEdit code(&form);
    code.SetParent(&form);
    code.SetDataSource(going.get());
    code.SetDataField("Sifra");
    ASSERT_EQ(code.Text(), "P1");
    int changes = 0;
    // Attached after the edit was first filled, so the count starts with the move below.
    code.OnChange = [&changes](TObject*) { ++changes; };
    table.Next();
    EXPECT_EQ(changes, 1) << "a move is a change";
    going.reset();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(code.DataSource(), nullptr);
    // The table really moves here, so a count that stays at 1 shows that the edit is detached.
    table.Prior();
    EXPECT_EQ(changes, 1) << "the edit no longer follows the table";
}

}  // namespace
