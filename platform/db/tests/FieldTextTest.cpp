// The text a field shows and edits: display and edit formats, money, dates,
// alignment, and typed text read back.
#include "DbTestUtil.h"

#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/DbErrors.h"

#include <gtest/gtest.h>

namespace {

// Checks the text of fields under Croatian format settings, in both directions: values to display
// and edit text, and typed text back to values. The fixture swaps the global FormatSettings, makes
// a table with a column for each kind tested and leaves it on a newly appended record, so tests
// can assign fields at once. TearDown closes the table and puts the old settings back, which keeps
// other tests unaffected.
class FieldText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the swap, because TearDown restores from this copy.
        saved_ = FormatSettings;
        FormatSettings = TFormatSettings::Croatian();
        MakeTable(dir.Path(),
                  "t",
                  {{"F", ftFloat, 0},
                   {"C", ftCurrency, 0},
                   {"I", ftInteger, 0},
                   {"B", ftBCD, 4},
                   {"D", ftDate, 0},
                   {"S", ftString, 10}});
        OpenTable(t, dir.Path(), "t");
        // Fields take values only while a record is being edited or inserted.
        t.Append();
    }
    void TearDown() override
    {
        t.Close();
        FormatSettings = saved_;
    }
    TField& F(const char* name) { return *t.FieldByName(name); }

    // Declared before the table, so it is destroyed after it.
    ScratchDir dir;
    TTable t;
    TFormatSettings saved_;
};

struct FormatCase {
    const char* field;
    double value;
    const char* displayFormat;
    const char* editFormat;
    const char* display;
    const char* edit;
};

TEST_F(FieldText, NumbersFollowDisplayAndEditFormats)
{
    // Semicolons part the sections for positive, negative and zero. In ",0.00;;-" the negative one
    // is empty, so -1234.56 uses the first with a minus and shows "-1.234,56", while 0 shows "-".
    // The leading comma asks for thousands separators, which are dots in these settings.
    const FormatCase cases[] = {
        {"F", 0, ",0.00;;-", "", "-", "-"},
        {"F", 1234.56, ",0.00;;-", "", "1.234,56", "1.234,56"},  // no edit format: the display format
        {"F", -1234.56, ",0.00;;-", "0.00", "-1.234,56", "-1234,56"},
        {"F", 1234.5, "", "", "1234,5", "1234,5"},  // general form at 15 digits
        {"F", 0.1 + 0.2, "", "", "0,3", "0,3"},
        {"F", 12.5, "0.0000 %", "", "12,5000 %", "12,5000 %"},
        {"C", 1234.5, ",0.00;;-", "0.00", "1.234,50", "1234,50"},
        {"C", 0, ",0.00;;-", "", "-", "-"},
        {"I", 1234567, ",0", "", "1.234.567", "1.234.567"},
        {"I", 42, "", "", "42", "42"},
        {"I", 7, "000", "0", "007", "7"},
        {"B", 9876.5432, ",0.00", "0.0000", "9.876,54", "9876,5432"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.displayFormat + " / " + c.editFormat);
        TField& f = F(c.field);
        f.DisplayFormat = c.displayFormat;
        f.EditFormat = c.editFormat;
        f.SetAsFloat(c.value);
        EXPECT_EQ(f.DisplayText(), c.display);
        EXPECT_EQ(f.Text(), c.edit);
        // A null gives empty text under all these formats, even where zero shows as "-".
        f.Clear();
        EXPECT_EQ(f.DisplayText(), "");
        EXPECT_EQ(f.Text(), "");
    }
    // AsString stays the plain value whatever the formats.
    F("F").DisplayFormat = ",0.00;;-";
    F("F").SetAsFloat(1234.5);
    EXPECT_EQ(F("F").AsString(), "1234,5");
}

TEST_F(FieldText, CurrencyShowsMoneyWhenNoFormatIsGiven)
{
    TField& money = F("C");
    money.SetAsFloat(1234.5);
    auto* c = static_cast<TFloatField*>(&money);
    EXPECT_TRUE(c->Currency);
    EXPECT_EQ(money.DisplayText(), "1.234,50 kn");
    EXPECT_EQ(money.Text(), "1234,50");  // edited as a fixed number of the money decimals
    // Without the money form the field falls back to the general number form, which drops the
    // trailing zero.
    c->Currency = false;
    EXPECT_EQ(money.DisplayText(), "1234,5");

    auto* fl = static_cast<TFloatField*>(&F("F"));
    EXPECT_FALSE(fl->Currency);
    fl->SetAsFloat(-2.5);
    fl->Currency = true;
    EXPECT_EQ(fl->DisplayText(), "-2,50 kn");
    EXPECT_EQ(fl->Text(), "-2,50");
    fl->DisplayFormat = "0.0";  // a format wins over Currency
    EXPECT_EQ(fl->DisplayText(), "-2,5");
}

TEST_F(FieldText, DatesShowWithTheDisplayFormatAndEditInTheShortDateFormat)
{
    TField& d = F("D");
    d.SetAsDateTime(EncodeDate(2024, 2, 9));
    EXPECT_EQ(d.DisplayText(), "09.02.2024");
    d.DisplayFormat = "d. mmmm yyyy.";
    EXPECT_EQ(d.DisplayText(), "9. veljača 2024.");
    // The display format has no part in the edit text of a date.
    EXPECT_EQ(d.Text(), "09.02.2024");
    d.Clear();
    EXPECT_EQ(d.DisplayText(), "");
}

TEST_F(FieldText, TypedTextReadsBackThroughTheFormats)
{
    TField& f = F("F");
    f.DisplayFormat = ",0.00;;-";
    // The edit text written back unchanged keeps the value, also its hidden decimals and a zero shown as "-".
    f.SetAsFloat(1234.5678);
    // The text is "1.234,57", and parsing it would round the value to 1234.57. Text equal to what
    // the field already shows must therefore leave the value alone.
    f.SetText(f.Text());
    EXPECT_DOUBLE_EQ(f.AsFloat(), 1234.5678);
    f.SetAsFloat(0);
    // A lone minus is no number. It passes here because it is the text of the current value, 0.
    f.SetText("-");
    EXPECT_DOUBLE_EQ(f.AsFloat(), 0);
    // Thousands separators in their places are read; anywhere else the text is refused.
    f.SetText("1.234,57");
    EXPECT_DOUBLE_EQ(f.AsFloat(), 1234.57);
    f.SetText("-12.345.678");
    EXPECT_DOUBLE_EQ(f.AsFloat(), -12345678);
    // Groups of one or two digits, an empty group, no digits before the first dot, a short last
    // group, and a dot after the decimal comma.
    for (const char* bad : {"1.5", "12.34,5", "1..234", ".123", "1.234.5", "1,2.345"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(f.SetText(bad), EConvertError);
    }
    F("I").DisplayFormat = ",0";
    F("I").SetText("1.234.568");
    EXPECT_EQ(F("I").AsInteger(), 1234568);
    F("B").SetText("2.000,25");
    // The raw value counts ten-thousandths: 2000.25 * 10000 = 20002500.
    EXPECT_EQ(F("B").AsCurrency(), Currency::FromRaw(20002500));
    // The empty text clears.
    f.SetText("");
    EXPECT_TRUE(f.IsNull());
}

TEST_F(FieldText, UnchangedTextStillNeedsAnEditableRecord)
{
    // Post ends the insert that SetUp began, so the record is now only being browsed. Writing back
    // the same text changes no value, but it must not slip past the check of the state.
    t.Post();
    TField& f = F("F");
    EXPECT_THROW(f.SetText(f.Text()), EDatabaseError);
}

TEST_F(FieldText, HandlerWinsOverFormatsAndNumbersAlignRight)
{
    TField& f = F("F");
    f.DisplayFormat = ",0.00";
    f.SetAsFloat(3);
    // One handler serves both texts and tells them apart by the display flag.
    f.OnGetText = [](TField&, std::string& text, bool display) { text = display ? "shown" : "edited"; };
    EXPECT_EQ(f.DisplayText(), "shown");
    EXPECT_EQ(f.Text(), "edited");

    for (const char* name : {"F", "C", "I", "B"}) EXPECT_EQ(F(name).Alignment, TFieldAlignment::taRightJustify) << name;
    for (const char* name : {"D", "S"}) EXPECT_EQ(F(name).Alignment, TFieldAlignment::taLeftJustify) << name;
    // These fields belong to no table, so the alignment comes from the field class itself.
    TSmallintField small("x");
    TAutoIncField counter("y");
    EXPECT_EQ(small.Alignment, TFieldAlignment::taRightJustify);
    EXPECT_EQ(counter.Alignment, TFieldAlignment::taRightJustify);
}

}  // namespace
