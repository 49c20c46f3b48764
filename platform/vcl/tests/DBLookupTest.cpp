// Tests of lookup controls: a field of one data set (DataSource, DataField) chosen from the records
// of another (the list: ListSource, KeyField, ListField).
#include <gtest/gtest.h>

#include "DBTestFixture.h"
#include "platform/db/Field.h"
#include "platform/vcl/DBLookup.h"
#include "platform/vcl/VclTesting.h"

namespace {

// Two tables are open in each test: the partners, whose Vrsta field is edited, and the kinds the
// choice is made from. Vrsta stores the key of a kind while the controls show its text. The tests
// choose by typing, keys or clicks and then compare the shown text with the stored key.
class DBLookupTest : public DBFixture {
protected:
    void SetUp() override
    {
        DBFixture::SetUp();
        // The list comes in the order Dobavljač, Kupac, Ostali, Zadruga, with the keys D, K, O, Z.
        // The list indexes 0 to 3 in the tests refer to it.
        OpenKinds();
        // P3 has no kind, for the case of a key that is not in the list.
        OpenPartners({{"P1", "Dućan", "K", 0}, {"P2", "Pekara", "D", 1}, {"P3", "Kiosk", "", 0}});
    }
    TDBLookupComboBox* MakeCombo()
    {
        auto* combo = new TDBLookupComboBox(&form);
        combo->SetParent(&form);
        // The list source supplies the choices and the data source further down the record that is
        // written. They are separate tables, so a choice must not edit the list.
        combo->SetListSource(&kindSource);
        combo->SetKeyField("Oznaka");
        combo->SetListField("Opis");
        combo->SetDataSource(&source);
        combo->SetDataField("Vrsta");
        form.Show();
        return combo;
    }
};

TEST_F(DBLookupTest, TheComboShowsTheListTextOfTheFieldsKey)
{
    TDBLookupComboBox* combo = MakeCombo();
    EXPECT_EQ(combo->List().Count(), 4);
    EXPECT_EQ(combo->Text(), "Kupac");
    EXPECT_EQ(combo->KeyValue().AsString(), "K");
    table.Next();
    EXPECT_EQ(combo->Text(), "Dobavljač");
    table.Next();
    // The empty key must clear the text, not leave "Dobavljač" from the record before.
    EXPECT_EQ(combo->Text(), "");  // no kind
    EXPECT_EQ(combo->KeyValue().AsString(), "");
    EXPECT_EQ(Field("Sifra"), "P3");
    EXPECT_EQ(kinds.FieldByName("Oznaka")->AsString(), "D");  // the list's cursor was put back
    kinds.Append();
    kinds.FieldByName("Oznaka")->SetAsString("Č");
    kinds.FieldByName("Opis")->SetAsString("Član");
    kinds.Post();
    EXPECT_EQ(combo->List().Count(), 5);  // the list follows its data set
    vcltest::TypeText(combo, "č");        // Croatian letters, either case
    EXPECT_EQ(combo->Text(), "Član");
    EXPECT_EQ(Field("Vrsta"), "Č");
}

TEST_F(DBLookupTest, TypingSearchesTheListAndWritesTheKey)
{
    TDBLookupComboBox* combo = MakeCombo();
    // One letter is enough to find "Zadruga", and with the list closed its key is written to the
    // field at once.
    vcltest::TypeText(combo, "z");
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(combo->Text(), "Zadruga");
    EXPECT_EQ(Field("Vrsta"), "Z");
    vcltest::TypeText(combo, "o");  // "zo" finds nothing: a new search for "o"
    EXPECT_EQ(combo->Text(), "Ostali");
    vcltest::TypeText(combo, "do");  // "od" nothing, "d" Dobavljač, "do" still Dobavljač
    EXPECT_EQ(combo->SearchText(), "do");
    EXPECT_EQ(Field("Vrsta"), "D");
    // Backspace shortens the search text, not the shown text: "do" becomes "d", which still finds
    // Dobavljač.
    vcltest::TypeText(combo, "\b");
    EXPECT_EQ(combo->SearchText(), "d");
    // Down goes from Dobavljač at index 0 to Kupac at index 1.
    vcltest::PressKey(VK_DOWN);
    EXPECT_EQ(combo->Text(), "Kupac");
    vcltest::PressKey(VK_END);
    EXPECT_EQ(Field("Vrsta"), "Z");
    table.Post();
    EXPECT_EQ(Field("Vrsta"), "Z");
}

TEST_F(DBLookupTest, TheDroppedDownListIsChosenFromWithEnterOrLeftWithEsc)
{
    TDBLookupComboBox* combo = MakeCombo();
    combo->SetFocus();
    vcltest::PressKey(VK_DOWN, ssAlt);
    EXPECT_TRUE(combo->DroppedDown());
    // The list opens on the item of the present value: "K" is at index 1.
    EXPECT_EQ(combo->ListIndex(), 1);
    vcltest::PressKey(VK_DOWN);
    vcltest::TypeText(combo, "d");
    EXPECT_EQ(combo->ListIndex(), 0);
    EXPECT_EQ(table.State(), dsBrowse);  // only highlighted
    vcltest::PressKey(VK_ESCAPE);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(Field("Vrsta"), "K");
    // Esc left the value at "K", so the list opens on index 1 again. Down goes to Ostali, and
    // Enter writes its key "O".
    vcltest::PressKey(VK_F4);
    vcltest::PressKey(VK_DOWN);
    vcltest::PressKey(VK_RETURN);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(Field("Vrsta"), "O");
    combo->SetDroppedDown(true);
    combo->ClickListItem(3);
    EXPECT_EQ(Field("Vrsta"), "Z");
    static_cast<TComboBox*>(combo)->SelectItem(0);  // a choice in the window's own list
    EXPECT_EQ(Field("Vrsta"), "D");
}

TEST_F(DBLookupTest, NothingIsChosenWhenTheRecordMayNotBeEdited)
{
    TDBLookupComboBox* combo = MakeCombo();
    source.AutoEdit = false;
    vcltest::TypeText(combo, "z");
    vcltest::PressKey(VK_DOWN);
    EXPECT_EQ(combo->Text(), "Kupac");
    // The list of the window can be clicked even when editing is refused, so the combo has to put
    // its text back to the stored value.
    static_cast<TComboBox*>(combo)->SelectItem(3);
    EXPECT_EQ(combo->Text(), "Kupac");
    EXPECT_EQ(table.State(), dsBrowse);
    // The table is now in dsEdit already, so the field's ReadOnly has to stop the change by
    // itself.
    table.Edit();
    table.FieldByName("Vrsta")->ReadOnly = true;
    vcltest::TypeText(combo, "z");
    EXPECT_EQ(Field("Vrsta"), "K");
}

TEST_F(DBLookupTest, TheOlderControlsTakeTheirOwnNamesAndShowSeveralColumns)
{
    auto* combo = new TDBLookupCombo(&form);
    combo->SetParent(&form);
    combo->SetLookupSource(&kindSource);
    combo->SetLookupField("Oznaka");
    // Both fields become columns of the list, but DisplayValue gives the first one, so it is
    // "Kupac" and not "Kupac;K".
    combo->SetLookupDisplay("Opis;Oznaka");
    combo->SetDataSource(&source);
    combo->SetDataField("Vrsta");
    auto* list = new TDBLookupList(&form);
    list->SetParent(&form);
    list->SetLookupSource(&kindSource);
    list->SetLookupField("Oznaka");
    list->SetLookupDisplay("Opis");
    list->SetDataSource(&source);
    list->SetDataField("Vrsta");
    form.Show();
    EXPECT_EQ(combo->DisplayValue(), "Kupac");
    EXPECT_EQ(combo->Value(), "K");
    EXPECT_EQ(combo->List().Columns(0), (std::vector<std::string>{"Dobavljač", "D"}));
    EXPECT_EQ(list->Items().Count(), 4);
    EXPECT_EQ(list->ItemIndex(), 1);
    static_cast<TListBox*>(list)->SelectItem(2);  // a click in the window's list
    EXPECT_EQ(Field("Vrsta"), "O");
    EXPECT_EQ(combo->DisplayValue(), "Ostali");  // every control on the field follows
    // The list control searches by typed letters as the combo does, and writes "Z" to the same
    // field.
    vcltest::TypeText(list, "z");
    EXPECT_EQ(list->DisplayValue(), "Zadruga");
    table.Post();
    EXPECT_EQ(Field("Vrsta"), "Z");
}

TEST_F(DBLookupTest, TheOlderComboTakesATypedTextOnEnterOrWhenLeft)
{
    auto* combo = new TDBLookupCombo(&form);
    combo->SetParent(&form);
    combo->SetLookupSource(&kindSource);
    combo->SetLookupField("Oznaka");
    combo->SetLookupDisplay("Opis");
    combo->SetDataSource(&source);
    combo->SetDataField("Vrsta");
    auto* other = new TEdit(&form);
    other->SetParent(&form);
    form.Show();
    // In this style the text can be edited, so it may differ from the value until Enter or a
    // change of focus takes it.
    EXPECT_EQ(combo->Style, csDropDown);
    EXPECT_EQ(combo->DisplayValue(), "Kupac");
    combo->SetFocus();
    vcltest::TypeText(combo, "zad");
    EXPECT_EQ(combo->Text(), "zad");  // typed freely
    EXPECT_EQ(Field("Vrsta"), "K");   // not yet chosen
    // Enter looks for an item that starts with the typed text, in either case: "zad" finds
    // "Zadruga" and writes "Z".
    vcltest::PressKey(VK_RETURN);
    EXPECT_EQ(combo->DisplayValue(), "Zadruga");
    EXPECT_EQ(combo->Value(), "Z");
    EXPECT_EQ(Field("Vrsta"), "Z");

    vcltest::TypeText(combo, "nema");
    vcltest::PressKey(VK_RETURN);  // no such text: the value stays
    EXPECT_EQ(combo->DisplayValue(), "Zadruga");
    vcltest::TypeText(combo, "ku");
    vcltest::PressKey(VK_ESCAPE);  // Esc takes back what was typed
    EXPECT_EQ(combo->DisplayValue(), "Zadruga");

    vcltest::TypeText(combo, "o");
    vcltest::PressKey(VK_F4);  // the list opens on the item the text starts
    EXPECT_EQ(combo->ListIndex(), 2);
    // This Esc closes the list and keeps the typed "o", which Tab then turns into Ostali.
    vcltest::PressKey(VK_ESCAPE);
    vcltest::PressKey(VK_TAB);  // leaving takes the typed text
    EXPECT_EQ(form.ActiveControl(), other);
    EXPECT_EQ(Field("Vrsta"), "O");

    combo->SetValue("D");
    EXPECT_EQ(Field("Vrsta"), "D");  // being edited: written
    EXPECT_EQ(combo->DisplayValue(), "Dobavljač");
    table.Post();
    combo->SetFocus();
    // A single backspace empties the box after it gets the focus, so the old text goes as a whole.
    vcltest::TypeText(combo, "\b");
    vcltest::PressKey(VK_RETURN);  // an emptied box clears the field
    EXPECT_TRUE(table.FieldByName("Vrsta")->IsNull());
    // "D" was posted before the box was emptied, so Cancel brings it back and the combo shows it
    // again.
    table.Cancel();
    EXPECT_EQ(combo->DisplayValue(), "Dobavljač");
}

TEST_F(DBLookupTest, AnUnboundComboKeepsItsOwnKeyValue)
{
    auto* combo = new TDBLookupComboBox(&form);
    combo->SetParent(&form);
    combo->SetListSource(&kindSource);
    combo->SetKeyField("Oznaka");
    combo->SetListField("Opis");
    form.Show();
    EXPECT_EQ(combo->Text(), "");
    // Without a data source the combo holds the key itself and finds its text in the list in the
    // same way.
    combo->SetKeyValue(Variant("O"));
    EXPECT_EQ(combo->Text(), "Ostali");
    vcltest::TypeText(combo, "k");
    EXPECT_EQ(combo->KeyValue().AsString(), "K");
    // The choice changed the combo's own key, so the partners table was not put into edit.
    EXPECT_EQ(table.State(), dsBrowse);
}

}  // namespace
