// The program's field classes: texts by kind, zero not stored, typed
// expressions and dates, and the notice of a table out of use.

#include "TableTestSupport.h"

#include "brissa/components/MyTableX.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/Rounding.h"
#include "platform/base/FormatSettings.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

class PosFieldsTest : public TableTest {
protected:
    // The separators and dates expected below are Croatian, so the program-wide FormatSettings is
    // saved and replaced first. The table then gets one blank record and is left in edit state, so
    // a test can write to its fields at once.
    void SetUp() override
    {
        TableTest::SetUp();
        saved = FormatSettings;
        FormatSettings = TFormatSettings::Croatian();
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("POLJA");
        t.FieldDefs().Add("Tekst", ftString, 20);
        t.FieldDefs().Add("Broj", ftInteger);
        t.FieldDefs().Add("Iznos", ftFloat);
        t.FieldDefs().Add("Da", ftBoolean);
        t.FieldDefs().Add("Datum", ftDate);
        t.FieldDefs().Add("Vrijeme", ftTime);
        t.FieldDefs().Add("Memo", ftMemo);
        t.CreateTable();
        t.Open();
        t.Append();
        t.Post();
        t.Close();
        table.SetDatabaseName("LOKAL");
        table.SetTableName("POLJA.DB");
        table.Name = "Polja";
        table.Open();
        table.Edit();
    }
    void TearDown() override
    {
        FormatSettings = saved;
        TableTest::TearDown();
    }
    TField* F(const char* name) { return table.FieldByName(name); }
    TFormatSettings saved;
    TMyTableX table;
};

// The field's Tag picks the kind. A zero shows as nothing under 0 and 3 but as a dash and a space
// under -1 and 20, and 1234.5 has two decimals under -1 and four under -2.
TEST_F(PosFieldsTest, AFloatShowsByItsKind)
{
    struct Case {
        int kind;
        double value;
        const char* text;
    } cases[] = {{0, 0, ""},
                 {0, 1234.5, "1234,5"},
                 {3, 0, ""},
                 {-1, 0, "- "},
                 {-1, 1234.5, "1.234,50 Kn"},
                 {-11, 1234.5, "1.234,50"},
                 {-2, 1234.5, "1.234,5000 Kn"},
                 {12, 1234.5, "1.234,50 Kn"},
                 {-7, 2, "2,00"},
                 {20, 0, "- "}};
    for (const Case& c : cases) {
        F("Iznos")->Tag = c.kind;
        // A zero can only come from outside (it is never stored by the fields).
        DbValue cell;
        cell.SetFloat(c.value);
        // Written straight into the cell, past the setters that would turn a zero into null.
        F("Iznos")->SetCell(cell);
        EXPECT_EQ(F("Iznos")->AsString(), c.text) << c.kind << " " << c.value;
        EXPECT_EQ(F("Iznos")->DisplayText(), c.text);
        EXPECT_EQ(F("Iznos")->Text(), c.text);
    }
    F("Iznos")->Tag = -1;
    // Null differs from zero here: kind -1 shows zero as a dash and null as empty text.
    F("Iznos")->Clear();
    EXPECT_EQ(F("Iznos")->AsString(), "");
}

TEST_F(PosFieldsTest, TypedNumbersAreExpressionsRoundedByTheKind)
{
    F("Iznos")->Tag = -1;
    F("Iznos")->SetText("10+5");
    EXPECT_DOUBLE_EQ(F("Iznos")->AsFloat(), 15);
    EXPECT_EQ(F("Iznos")->AsString(), "15,00 Kn");
    // Worked from left to right without precedence: 2+3 is 5, times 4 is 20, not 14.
    F("Iznos")->SetText("2+3*4");
    EXPECT_DOUBLE_EQ(F("Iznos")->AsFloat(), 20);
    F("Iznos")->SetText("");
    EXPECT_TRUE(F("Iznos")->IsNull());
    F("Iznos")->Tag = -2;
    // Under kind -2 the value is kept to five decimals, 0.33333, and shown with four.
    F("Iznos")->SetText("1/3");
    EXPECT_DOUBLE_EQ(F("Iznos")->AsFloat(), 0.33333);
    EXPECT_EQ(F("Iznos")->AsString(), "0,3333 Kn");
    F("Iznos")->Tag = 0;
    // Kind 0 keeps nine decimals, so the tenth, a 4, is dropped.
    F("Iznos")->SetAsFloat(0.1234567894);
    EXPECT_DOUBLE_EQ(F("Iznos")->AsFloat(), 0.123456789);
    F("Iznos")->SetAsFloat(2.499);
    EXPECT_EQ(F("Iznos")->AsInteger(), 3);
}

TEST_F(PosFieldsTest, ZeroFalseAndTheEmptyTextAreNotStored)
{
    F("Broj")->SetAsFloat(2.499);
    EXPECT_EQ(F("Broj")->AsInteger(), 3);
    // Goes down to 0, and a zero is held as null; 2.499 above goes up to 3.
    F("Broj")->SetAsFloat(0.2);
    EXPECT_TRUE(F("Broj")->IsNull());
    F("Broj")->SetAsInteger(7);
    // Writing 0 over a stored 7 empties the field and does not leave the 7 standing.
    F("Broj")->SetAsInteger(0);
    EXPECT_TRUE(F("Broj")->IsNull());
    EXPECT_EQ(F("Broj")->AsString(), "");
    F("Iznos")->SetAsFloat(0);
    EXPECT_TRUE(F("Iznos")->IsNull());
    F("Da")->SetAsBoolean(true);
    F("Da")->SetAsBoolean(false);
    EXPECT_TRUE(F("Da")->IsNull());
    // An empty boolean reads as false through Value, while the empty memo below reads as null.
    EXPECT_EQ(F("Da")->Value(), Variant(false));
    F("Tekst")->SetAsString("");
    EXPECT_TRUE(F("Tekst")->IsNull());
    // A number 0 written to a text field is dropped as well and does not become the text 0.
    F("Tekst")->SetAsInteger(0);
    EXPECT_TRUE(F("Tekst")->IsNull());
    F("Tekst")->SetAsFloat(0);
    EXPECT_TRUE(F("Tekst")->IsNull());
    EXPECT_TRUE(F("Memo")->Value().IsNull());
}

TEST_F(PosFieldsTest, ATextReadsAsTrueForDaTAndYes)
{
    for (const char* t : {"Da", "da", "Yes", "T"}) {
        F("Tekst")->SetAsString(t);
        EXPECT_TRUE(F("Tekst")->AsBoolean()) << t;
    }
    for (const char* t : {"Ne", "N", ""}) {
        F("Tekst")->SetAsString(t);
        EXPECT_FALSE(F("Tekst")->AsBoolean()) << t;
    }
    F("Tekst")->SetAsString("2*3");
    EXPECT_DOUBLE_EQ(F("Tekst")->AsFloat(), 6);
}

TEST_F(PosFieldsTest, DatesAreTypedFreelyAndShownShortMidnightIsStored)
{
    // This format has no effect on the text: the date still shows as 15.03.1998, and the typed
    // year 98 is taken as 1998.
    F("Datum")->DisplayFormat = "yyyy";
    F("Datum")->SetText("15.3.98");
    EXPECT_EQ(F("Datum")->DisplayText(), "15.03.1998");
    F("Datum")->SetText("");
    EXPECT_TRUE(F("Datum")->IsNull());
    EXPECT_THROW(F("Datum")->SetText("31.2.2001"), EConvertError);
    // A time of 0 is midnight, a real value, so the zero rule of the numeric fields does not
    // apply.
    F("Vrijeme")->SetAsDateTime(0);
    EXPECT_FALSE(F("Vrijeme")->IsNull());
}

TEST_F(PosFieldsTest, AFieldOfATableOutOfUseShowsOneNoticeThenItsValue)
{
    table.FieldByName("Tekst")->SetAsString("Kruh");
    table.Post();
    // With OstaviOtvorenu set, Close puts the table out of use. The first read then shows the
    // notice and makes it active again, so the second read is silent.
    table.OstaviOtvorenu = true;
    table.Close();
    ASSERT_FALSE(table.Active());
    DialogScript script;
    ExpectNotice(script, "Polja.GetValue:\r\nTekst");
    EXPECT_EQ(table.FieldByName("Tekst")->AsString(), "Kruh");
    EXPECT_TRUE(table.Active());
    EXPECT_EQ(table.FieldByName("Tekst")->AsString(), "Kruh");  // no second notice
    table.OstaviOtvorenu = true;
    table.Close();
    table.OstaviOtvorenu = false;
    // The date's notice has no colon after GetValue, unlike the text field's.
    ExpectNotice(script, "Polja.GetValue\r\nDatum");
    (void)table.FieldByName("Datum")->AsDateTime();
    EXPECT_TRUE(table.Active());
}

// A persistent field of one of the program's tables closed altogether: the
// same notice, then the table is opened and the value read.
TEST_F(PosFieldsTest, AFieldOfAClosedTableShowsTheNoticeAndOpensIt)
{
    table.FieldByName("Tekst")->SetAsString("Mlijeko");
    table.Post();
    table.Close();
    TMyTableX closed;
    closed.SetDatabaseName("LOKAL");
    closed.SetTableName("POLJA.DB");
    closed.Name = "Zatvorena";
    // The table has not been opened and has no fields yet, so one is added by hand to read
    // through.
    auto* tekst = closed.AddField<pos::TStringField>("Tekst", 20);
    ASSERT_EQ(closed.State(), dsInactive);
    DialogScript script;
    ExpectNotice(script, "Zatvorena.GetValue:\r\nTekst");
    EXPECT_EQ(tekst->AsString(), "Mlijeko");
    EXPECT_TRUE(closed.Active());
}

}  // namespace

}  // namespace brissa
