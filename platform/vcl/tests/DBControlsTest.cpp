// Tests of the data-aware memo, check box and radio group.
#include <gtest/gtest.h>

#include "DBTestFixture.h"
#include "platform/db/Field.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/VclTesting.h"

namespace {

// Each test binds one control to a field of the same three-record table, drives it through vcltest
// as a user would, and reads the result back from the table. The other direction is checked too:
// moving the cursor or setting a field must change what the control shows. Kind "X" of P3 is there
// for the radio group, whose values do not include it.
class DBControlsTest : public DBFixture {
protected:
    void SetUp() override
    {
        DBFixture::SetUp();
        OpenPartners({{"P1", "Dućan", "K", 0}, {"P2", "Pekara", "D", 1}, {"P3", "Kiosk", "X", 0}});
    }
};

TEST_F(DBControlsTest, AMemoTypesLinesAndWritesThemOnPost)
{
    auto* memo = new TDBMemo(&form);
    memo->SetParent(&form);
    memo->SetDataSource(&source);
    memo->SetDataField("Biljeska");
    form.Show();
    EXPECT_EQ(memo->Text(), "");
    EXPECT_EQ(memo->MaxLength, 0);  // a memo field's size does not limit the text
    // The "\r" is typed as Enter and starts the second line. AutoEdit puts the table into dsEdit
    // without a call to Edit.
    vcltest::TypeText(memo, "Prvi red\rdrugi red");
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(memo->Lines().Count(), 2);
    table.Post();
    EXPECT_EQ(memo->Lines()[1], "drugi red");
    EXPECT_EQ(table.FieldByName("Biljeska")->AsString(), memo->Text());
    // Going to the next record and back makes the memo load its text from the record again.
    table.Next();
    EXPECT_EQ(memo->Text(), "");
    table.Prior();
    EXPECT_EQ(memo->Lines()[0], "Prvi red");

    source.AutoEdit = false;
    vcltest::TypeText(memo, "x\r");
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(memo->Lines().Count(), 2);
}

TEST_F(DBControlsTest, ACheckBoxReadsItsValuesAndShowsOthersAndNullGrayed)
{
    auto* check = new TDBCheckBox(&form);
    check->SetParent(&form);
    // A semicolon separates several accepted values. Case does not count, so a stored "da" matches
    // "Da".
    check->SetValueChecked("D;Da");
    check->SetValueUnchecked("N");
    check->SetDataSource(&source);
    check->SetDataField("Aktivan");
    form.Show();
    struct Case {
        Variant stored;
        TCheckBoxState shown;
    };
    const std::vector<Case> cases = {
        {Variant(), cbGrayed},
        {Variant("D"), cbChecked},
        {Variant("da"), cbChecked},
        {Variant("N"), cbUnchecked},
        {Variant("?"), cbGrayed},
    };
    for (const Case& c : cases) {
        table.Edit();
        table.FieldByName("Aktivan")->SetValue(c.stored);
        // The state is read before Post, so it must follow the change of the field itself.
        EXPECT_EQ(check->State(), c.shown) << c.stored.AsString();
        table.Post();
    }
}

TEST_F(DBControlsTest, ACheckBoxWritesOnlyWhenTheRecordMayBeEdited)
{
    auto* check = new TDBCheckBox(&form);
    check->SetParent(&form);
    check->SetValueChecked("D");
    check->SetValueUnchecked("N");
    check->SetDataSource(&source);
    check->SetDataField("Aktivan");
    form.Show();
    source.AutoEdit = false;
    // Click returns true even though the edit is refused, so the check box state and the table
    // state are what show that nothing was written.
    EXPECT_TRUE(vcltest::Click(check));
    EXPECT_EQ(check->State(), cbGrayed);
    EXPECT_EQ(table.State(), dsBrowse);

    source.AutoEdit = true;
    vcltest::Click(check);  // grayed (null) becomes checked
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(Field("Aktivan"), "D");
    EXPECT_TRUE(check->Checked());
    vcltest::TypeText(check, " ");
    EXPECT_EQ(Field("Aktivan"), "N");
    EXPECT_EQ(check->State(), cbUnchecked);
    table.Post();
    // AutoEdit is still on here, so it is the field's ReadOnly that keeps the table in dsBrowse.
    table.FieldByName("Aktivan")->ReadOnly = true;
    vcltest::Click(check);
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(Field("Aktivan"), "N");
}

TEST_F(DBControlsTest, ARadioGroupChecksTheItemOfTheValueAndWritesOnlyInEditState)
{
    auto* group = new TDBRadioGroup(&form);
    group->SetParent(&form);
    group->Items().SetText("Kupac\r\nDobavljač\r\nOstali");
    // Values pair with the items by position: "K" is item 0, "D" item 1, "O" item 2.
    group->Values().SetText("K\r\nD\r\nO");
    group->SetDataSource(&source);
    group->SetDataField("Vrsta");
    form.Show();
    EXPECT_EQ(group->ItemIndex(), 0);
    table.Next();
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(group->Value(), "D");
    table.Next();
    EXPECT_EQ(group->ItemIndex(), -1);  // "X" is none of the values

    source.AutoEdit = false;
    group->SelectItem(2);
    vcltest::PressKey(VK_DOWN, {}, group);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(table.State(), dsBrowse);

    source.AutoEdit = true;
    group->SelectItem(2);
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(Field("Vrsta"), "O");
    group->SetFocus();
    // Up goes from item 2 to item 1 and writes "D" to the field at once, before any Post.
    vcltest::PressKey(VK_UP);
    EXPECT_EQ(Field("Vrsta"), "D");
    table.Post();
    EXPECT_EQ(Field("Vrsta"), "D");

    // Without values the captions are the values.
    group->Values().Clear();
    table.Edit();
    table.FieldByName("Vrsta")->SetAsString("O");
    group->Items().SetText("K\r\nD\r\nO");
    // The field name is set again after the captions change, and then "O" is found as caption 2.
    group->SetDataField("Vrsta");
    EXPECT_EQ(group->ItemIndex(), 2);
    table.Cancel();
}

}  // namespace
