// Tests of field kinds: values and nulls through the store, persistent fields, field factories.
#include "DbTestUtil.h"

#include "platform/base/DateTime.h"
#include "platform/db/DbErrors.h"

#include <gtest/gtest.h>

namespace {

// Stores one value and one null of a range of field kinds in a scratch table, then reads both back
// through a reopened cursor. The other tests cover which field objects a table works with:
// persistent fields added before opening are checked against the stored columns, and a factory can
// supply the class of the default ones. That factory is shared by the whole process, so the test
// that sets it also has to clear it.
struct KindCase {
    TFieldType type;
    int size;
    Variant value;
    const char* text;  // AsString after the round trip; nullptr: not checked
};

TEST(FieldKinds, EveryKindKeepsItsValueNullAndClassThroughTheStore)
{
    // Many values sit at an edge: the smallest smallint, the largest integer and word, a leap day,
    // a memo of 70000 characters. The blob passes its length of 4 because it starts with a zero
    // byte, where a plain C string would end.
    const KindCase cases[] = {
        {ftString, 10, Variant("Žličica"), "Žličica"},
        {ftSmallint, 0, Variant(-32768), "-32768"},
        {ftInteger, 0, Variant(2147483647), "2147483647"},
        {ftWord, 0, Variant(65535), "65535"},
        {ftBoolean, 0, Variant(false), "False"},
        {ftFloat, 0, Variant(0.1), nullptr},
        {ftCurrency, 0, Variant(Currency::FromRaw(-1)), nullptr},
        {ftBCD, 0, Variant(Currency::FromRaw(123456789)), nullptr},
        {ftDate, 0, Variant::FromDateTime(EncodeDate(2024, 2, 29)), nullptr},
        {ftTime, 0, Variant::FromDateTime(EncodeTime(23, 59, 59, 0)), nullptr},
        {ftDateTime, 0, Variant::FromDateTime(EncodeDateTime(1999, 12, 31, 12, 0, 0, 0)), nullptr},
        {ftMemo, 0, Variant(std::string(70000, 'x')), nullptr},
        {ftFmtMemo, 200, Variant("{\\rtf1 č}"), "{\\rtf1 č}"},
        {ftBlob, 0, Variant::FromBytes(std::string("\0\1\2\xff", 4)), nullptr},
        {ftGraphic, 0, Variant::FromBytes("BM"), "BM"},
    };
    ScratchDir dir;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(FieldTypeName(c.type));
        MakeTable(dir.Path(), "t", {{"Id", ftInteger, 0}, {"V", c.type, c.size}}, {{"", "Id", ixPrimary}});
        TTable t;
        OpenTable(t, dir.Path(), "t");
        EXPECT_EQ(t.FieldByName("V")->DataType(), c.type);
        t.AppendRecord({1, c.value});
        // Only Id is given, so V stays null in the second row.
        t.AppendRecord({2});
        t.Close();
        t.Open();
        // Looked up after the reopen, since the default fields are made at opening.
        TField* v = t.FieldByName("V");
        EXPECT_EQ(v->Value(), c.value);
        if (c.text) {
            EXPECT_EQ(v->AsString(), c.text);
        }
        t.Next();
        EXPECT_TRUE(v->IsNull());
        EXPECT_TRUE(v->Value().IsNull());
        t.Close();
        // The next case makes a table of the same name in the same directory.
        t.DeleteTable();
    }
}

TEST(FieldKinds, PersistentFieldOfAnotherTypeIsRefusedAtOpen)
{
    ScratchDir dir;
    MakeTable(dir.Path(), "t", {{"Id", ftInteger, 0}, {"Naziv", ftString, 10}});
    TTable t;
    // The column is a string of 10, so an integer field cannot stand for it.
    t.AddField<TIntegerField>("Naziv");
    t.SetDatabaseName(dir.Path());
    t.SetTableName("t");
    EXPECT_THROW(t.Open(), EDatabaseError);
    EXPECT_FALSE(t.Active());
    TTable u;
    // No column has this name, which is refused at Open just as a wrong type is.
    u.AddField<TStringField>("Nema", 5);
    u.SetDatabaseName(dir.Path());
    u.SetTableName("t");
    EXPECT_THROW(u.Open(), EDatabaseError);
}

// A program's own text field: the empty text clears it.
class ClearingStringField : public TStringField {
public:
    using TStringField::TStringField;

protected:
    void SetAsStringValue(const std::string& v) override
    {
        if (v.empty())
            Clear();
        else
            TStringField::SetAsStringValue(v);
    }
};

TEST(FieldKinds, AProgramsFieldFactoryMakesTheDefaultFields)
{
    // Only string columns get the program's class. For the integer Id the factory returns nullptr,
    // and the table still opens.
    SetFieldFactory([](TFieldType type, const std::string& name, int size) -> std::unique_ptr<TField> {
        if (type == ftString) return std::make_unique<ClearingStringField>(name, size);
        return nullptr;
    });
    ScratchDir dir;
    MakeTable(dir.Path(), "t", {{"Id", ftInteger, 0}, {"Naziv", ftString, 10}});
    TTable t;
    OpenTable(t, dir.Path(), "t");
    EXPECT_NE(dynamic_cast<ClearingStringField*>(t.FieldByName("Naziv")), nullptr);
    t.Append();
    t.FieldByName("Naziv")->SetAsString("");
    EXPECT_TRUE(t.FieldByName("Naziv")->IsNull());
    t.Post();
    // The factory is not tied to a table. Left in place, it would shape the fields of later tests,
    // and the reopen below would not get the standard class back.
    SetFieldFactory(nullptr);
    t.Close();
    t.ReadOnly = true;
    t.Open();
    EXPECT_EQ(dynamic_cast<ClearingStringField*>(t.FieldByName("Naziv")), nullptr);
    EXPECT_THROW(t.Edit(), EDatabaseError);
    EXPECT_THROW(t.Delete(), EDatabaseError);
}

}  // namespace
