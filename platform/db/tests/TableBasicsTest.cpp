// Tests of a table's basics: nulls, values, conversions, navigation.
#include "DbTestUtil.h"

#include "platform/db/DbErrors.h"
#include "platform/db/ServerSettings.h"
#include "platform/db/Session.h"
#include "platform/db/TableUpkeep.h"

#include "platform/testing/Restricted.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Drives a table through its public calls on a scratch store: values, navigation, edits, events,
// deletes, counters and errors. Each fixture test starts with an empty RN table keyed on Broj in a
// directory of its own, and Add posts one row to it; tests that need another shape make a further
// table beside it. Rows change through Append or Edit, then the field setters, then Post or
// Cancel, and the outcome is read back through the same cursor, a second one or the store itself.
// The TableDirectories tests do without the fixture and check how paths and names lead to a table.
class TableBasics : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeTable(dir.Path(),
                  "RN.DB",
                  {{"Broj", ftInteger, 0},
                   {"Kartica", ftString, 5},
                   {"Vrijednost", ftFloat, 0},
                   {"Iznos", ftCurrency, 0},
                   {"Storno", ftBoolean, 0},
                   {"Datum", ftDate, 0},
                   {"Opis", ftMemo, 0},
                   {"Mala", ftSmallint, 0}},
                  {{"", "Broj", ixPrimary}});
    }
    void Add(TTable& t, int broj, const std::string& kartica = "")
    {
        t.Append();
        t.FieldByName("Broj")->SetAsInteger(broj);
        // Without a text the field is not touched and stays null, which is not the same as storing
        // empty text.
        if (!kartica.empty()) t.FieldByName("Kartica")->SetAsString(kartica);
        t.Post();
    }
    ScratchDir dir;
};

TEST_F(TableBasics, NullZeroAndEmptyTextStayDistinct)
{
    TTable t;
    // The table was made as RN.DB; letter case and the extension do not matter when it is opened.
    OpenTable(t, dir.Path(), "rn.db");
    t.Append();
    t.FieldByName("Broj")->SetAsInteger(1);
    t.FieldByName("Vrijednost")->SetAsFloat(0);
    t.FieldByName("Kartica")->SetAsString("");
    t.Post();
    t.Append();
    t.FieldByName("Broj")->SetAsInteger(2);
    t.Post();
    // Closing and opening again makes the checks read what was stored, not what the cursor still
    // had in memory.
    t.Close();
    t.Open();
    ASSERT_TRUE(t.FindKey({1}));
    EXPECT_FALSE(t.FieldByName("Vrijednost")->IsNull());
    EXPECT_FALSE(t.FieldByName("Kartica")->IsNull());
    EXPECT_TRUE(t.FieldByName("Iznos")->IsNull());
    ASSERT_TRUE(t.FindKey({2}));
    EXPECT_TRUE(t.FieldByName("Vrijednost")->IsNull());
    EXPECT_TRUE(t.FieldByName("Kartica")->IsNull());
    // A null reads as zero or as empty text, so only IsNull tells it from a stored value.
    EXPECT_EQ(t.FieldByName("Vrijednost")->AsFloat(), 0.0);
    EXPECT_EQ(t.FieldByName("Kartica")->AsString(), "");
}

TEST_F(TableBasics, ValuesRoundTripThroughTheStore)
{
    TTable t;
    OpenTable(t, dir.Path(), "RN");
    t.Append();
    t.FieldByName("Broj")->SetAsInteger(7);
    t.FieldByName("Kartica")->SetAsString("ČĆŽšđXYZ");  // longer than 5 characters: cut to 5
    // Set and compared as a raw integer, so no floating-point rounding can hide a changed digit.
    t.FieldByName("Iznos")->SetAsCurrency(Currency::FromRaw(12345678));
    t.FieldByName("Storno")->SetAsBoolean(true);
    t.FieldByName("Datum")->SetAsDateTime(45000);
    t.FieldByName("Opis")->SetAsString(std::string(5000, 'm'));
    t.Post();
    t.Close();
    t.Open();
    // The size counts characters, not bytes: the five letters kept take ten bytes in UTF-8.
    EXPECT_EQ(t.FieldByName("Kartica")->AsString(), "ČĆŽšđ");
    EXPECT_EQ(t.FieldByName("Iznos")->AsCurrency().Raw(), 12345678);
    EXPECT_TRUE(t.FieldByName("Storno")->AsBoolean());
    EXPECT_EQ(t.FieldByName("Datum")->AsDateTime(), 45000);
    EXPECT_EQ(t.FieldByName("Opis")->AsString().size(), 5000u);
    EXPECT_EQ(t.FieldByName("Kartica")->Size(), 5);
}

TEST_F(TableBasics, FieldConversionsAndRanges)
{
    TTable t;
    OpenTable(t, dir.Path(), "RN");
    t.Append();
    t.FieldByName("Broj")->SetAsString("42");
    EXPECT_EQ(t.FieldByName("Broj")->AsInteger(), 42);
    // A small integer ends at 32767, so 40000 is refused instead of being wrapped to a negative
    // number.
    EXPECT_THROW(t.FieldByName("Mala")->SetAsInteger(40000), ERangeError);
    EXPECT_THROW(t.FieldByName("Broj")->SetAsString("x1"), EConvertError);
    t.FieldByName("Mala")->SetAsInteger(-5);
    // Empty text makes a numeric field null, whereas a text field keeps it as a value.
    t.FieldByName("Vrijednost")->SetAsString("");
    EXPECT_TRUE(t.FieldByName("Vrijednost")->IsNull());
    t.Cancel();
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_THROW(t.FieldByName("Broj")->SetAsInteger(1), EDatabaseError);  // not editing
    EXPECT_THROW(t.FieldByName("Nema"), EDatabaseError);
    // FindField answers a missing name with a null pointer, where FieldByName throws.
    EXPECT_EQ(t.FindField("Nema"), nullptr);
}

TEST_F(TableBasics, NavigationEofBofAndMoveBy)
{
    TTable t;
    OpenTable(t, dir.Path(), "RN");
    EXPECT_TRUE(t.Eof() && t.Bof() && t.IsEmpty());
    // Added from 5 down to 1, so reading 1 first shows that the primary key sets the order, not
    // the insertion.
    for (int i = 5; i >= 1; --i) Add(t, i);
    t.First();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.FieldByName("Broj")->AsInteger(), 1);
    EXPECT_EQ(t.MoveBy(3), 3);
    EXPECT_EQ(t.FieldByName("Broj")->AsInteger(), 4);
    // MoveBy returns the steps really made: from record 4 only one of the five is possible. It
    // then sets Eof but stays on record 5.
    EXPECT_EQ(t.MoveBy(5), 1);
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.FieldByName("Broj")->AsInteger(), 5);
    // Prior goes back from the last record, not from a place behind it, so it lands on 4 and
    // clears Eof.
    t.Prior();
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.FieldByName("Broj")->AsInteger(), 4);
    t.Last();
    // Last sets Eof although the cursor stands on a record, so Eof alone does not mean that there
    // is nothing to read.
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.FieldByName("Broj")->AsInteger(), 5);
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_EQ(Column(t, "Broj"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(TableBasics, EditPostCancelAndDelete)
{
    TTable t;
    OpenTable(t, dir.Path(), "RN");
    for (int i = 1; i <= 3; ++i) Add(t, i, "k" + std::to_string(i));
    ASSERT_TRUE(t.FindKey({2}));
    t.Edit();
    EXPECT_EQ(t.State(), dsEdit);
    t.FieldByName("Kartica")->SetAsString("nova");
    // Cancel brings back the stored value, and the second edit below starts from it.
    t.Cancel();
    EXPECT_EQ(t.FieldByName("Kartica")->AsString(), "k2");
    t.Edit();
    t.FieldByName("Kartica")->SetAsString("nova");
    t.Post();
    EXPECT_EQ(t.State(), dsBrowse);
    t.Delete();
    EXPECT_EQ(t.FieldByName("Broj")->AsInteger(), 3);  // the next record
    t.Delete();
    EXPECT_EQ(t.FieldByName("Broj")->AsInteger(), 1);  // the last one gone: the one before
    EXPECT_EQ(t.RecordCount(), 1);
}

// Deleting the records of a range at once means what deleting them one by
// one means: the same rows go, each is checked standing on it, a refusal or a
// lock anywhere leaves every row in place, and the cursor stands after them.
TEST_F(TableBasics, TheRecordsOfARangeDeletedAtOnceAsOneByOne)
{
    TTable t;
    OpenTable(t, dir.Path(), "RN");
    // Records 3, 6 and 9 get "keep" and the others "k"; the filter further down tells them apart
    // by this.
    for (int i = 1; i <= 9; ++i) Add(t, i, i % 3 == 0 ? "keep" : "k");
    std::vector<std::int64_t> checked;
    int after = 0;
    // Notes the key of the record under the cursor at each call, which shows that the cursor
    // really moves through the rows being deleted. A record marked "stop" refuses its deletion.
    t.BeforeDelete = [&](TDataSet& ds) {
        checked.push_back(ds.FieldByName("Broj")->AsInteger());
        if (ds.FieldByName("Kartica")->AsString() == "stop") Abort();
    };
    t.AfterDelete = [&](TDataSet&) { ++after; };

    // Both ends of a range belong to it, so 2 to 5 is four records.
    t.SetRange({2}, {5});
    EXPECT_EQ(t.DeleteRecords(), 4);
    EXPECT_EQ(checked, (std::vector<std::int64_t>{2, 3, 4, 5}));
    EXPECT_EQ(after, 4);
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_EQ(t.DeleteRecords(), 0);  // an empty range: nothing to do
    t.CancelRange();
    EXPECT_EQ(Column(t, "Broj"), (std::vector<std::string>{"1", "6", "7", "8", "9"}));

    // A filter: the rows it hides stay, and the cursor stands on the next one.
    t.SetFilter("Kartica <> 'keep'");
    t.SetFiltered(true);
    // Of the records 6, 7 and 8 the filter hides 6, so two are deleted. With the filter off, 6 is
    // all that is left in the range.
    t.SetRange({6}, {8});
    checked.clear();
    EXPECT_EQ(t.DeleteRecords(), 2);
    EXPECT_EQ(checked, (std::vector<std::int64_t>{7, 8}));
    t.SetFiltered(false);
    EXPECT_EQ(Column(t, "Broj"), (std::vector<std::string>{"6"}));
    t.CancelRange();

    // A refusal of the second record deletes none and leaves the cursor on it.
    ASSERT_TRUE(t.FindKey({9}));
    t.Edit();
    t.FieldByName("Kartica")->SetAsString("stop");
    t.Post();
    checked.clear();
    after = 0;
    t.SetRange({6}, {9});
    EXPECT_THROW(t.DeleteRecords(), EAbort);
    EXPECT_EQ(checked, (std::vector<std::int64_t>{6, 9}));
    // AfterDelete must stay silent: it reports finished deletions, and none took place.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(t.FieldByName("Broj")->AsInteger(), 9);
    EXPECT_EQ(t.RecordCount(), 2);

    // A record another cursor holds in edit: nothing goes, and its lock stays its own.
    t.BeforeDelete = nullptr;
    TTable other;
    OpenTable(other, dir.Path(), "RN");
    ASSERT_TRUE(other.FindKey({6}));
    other.Edit();
    EXPECT_THROW(t.DeleteRecords(), ELockError);
    EXPECT_EQ(t.RecordCount(), 2);
    ASSERT_TRUE(t.FindKey({6}));
    // The failed deletion must not release a lock it did not take, so record 6 is still closed to
    // this cursor until the other one cancels.
    EXPECT_THROW(t.Edit(), ELockError);
    other.Cancel();

    // Inside a transaction a rollback brings them back.
    TDatabase db("basics", dir.Path());
    db.StartTransaction();
    EXPECT_EQ(t.DeleteRecords(), 2);
    db.Rollback();
    // The cursor still reflects the deletion that was undone, so it is read anew before counting.
    t.Refresh();
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.DeleteRecords(), 2);
    t.CancelRange();
    EXPECT_EQ(Column(t, "Broj"), (std::vector<std::string>{"1"}));
}

// A post writes the cells the edit changed; whichever they are (a key field,
// another field, none, a value made zero or blank), every index and a
// second reader see the row as it was posted.
TEST_F(TableBasics, EveryKindOfChangeIsStoredAndEveryIndexFollows)
{
    TTable t, other;
    OpenTable(t, dir.Path(), "RN");
    for (int i = 1; i <= 40; ++i) Add(t, i, "k" + std::to_string(i));
    // The index is added before the second cursor opens by it, and from then on each post has to
    // keep it in step.
    t.AddIndex("kartica", "Kartica", 0);
    OpenTable(other, dir.Path(), "RN", "kartica");
    struct Change {
        const char* field;
        Variant value;
    };
    // All these changes go to the same row, one after another. The empty one is an edit posted
    // with nothing changed, and the later ones overwrite "a00" with null and 2.5 with zero.
    const std::vector<std::vector<Change>> changes = {
        {{"Vrijednost", 2.5}},
        {{"Kartica", "a00"}},
        {{"Broj", 100}, {"Opis", "premješten"}},
        {},
        {{"Vrijednost", 0.0}},
        {{"Kartica", Variant()}, {"Iznos", Currency::FromDouble(1.25)}},
        {{"Storno", true}, {"Datum", Variant::FromDateTime(EncodeDate(2024, 2, 29))}, {"Mala", 7}},
    };
    int broj = 1;
    for (const auto& change : changes) {
        ASSERT_TRUE(t.FindKey({broj}));
        t.Edit();
        for (const Change& c : change) t.FieldByName(c.field)->SetValue(c.value);
        t.Post();
        // The row is followed to its new key, or the next FindKey would look for a record 1 that
        // is gone. Only the first field of a change is examined, so Broj has to come first.
        if (!change.empty() && std::string(change[0].field) == "Broj") broj = 100;
        ASSERT_TRUE(other.Locate("Broj", broj));
        for (const Change& c : change) {
            SCOPED_TRACE(c.field);
            EXPECT_EQ(other.FieldByName(c.field)->Value(), c.value);
        }
    }
    ASSERT_TRUE(other.Locate("Broj", 100));  // every change went to the first row
    EXPECT_FALSE(other.Locate("Broj", 1));
    // A zero written over 2.5 has to remain a value, while the cleared name has to be null.
    EXPECT_FALSE(other.FieldByName("Vrijednost")->IsNull());
    EXPECT_TRUE(other.FieldByName("Kartica")->IsNull());
    EXPECT_EQ(other.FieldByName("Mala")->AsInteger(), 7);
    other.First();
    EXPECT_TRUE(other.FieldByName("Kartica")->IsNull());  // a blank comes first in the name order
    other.Next();
    // The row that held "k1" is now the blank one, and as text "k10" comes before "k2".
    EXPECT_EQ(other.FieldByName("Kartica")->AsString(), "k10");
    t.Last();
    EXPECT_EQ(t.FieldByName("Broj")->AsInteger(), 100);
    EXPECT_EQ(t.FieldByName("Opis")->AsString(), "premješten");
    // Many rows changed in many different ways.
    for (int i = 2; i <= 40; ++i) {
        ASSERT_TRUE(t.FindKey({i}));
        t.Edit();
        // The bits of the row number choose the fields: row 5, binary 101, sets Kartica and Iznos
        // to "1", while row 32 has none of the five bits and is posted unchanged.
        for (int f = 0; f < 5; ++f)
            if (i & (1 << f))
                t.FieldByName(std::vector<const char*>{
                                  "Kartica", "Vrijednost", "Iznos", "Opis", "Mala"}[static_cast<std::size_t>(f)])
                    ->SetAsString(std::to_string(i % 2));
        t.Post();
    }
    for (int i = 2; i <= 40; ++i) {
        ASSERT_TRUE(other.Locate("Broj", i));
        // Row 17 has the bit for Mala and is odd, so it reads 1. Row 16 stores a zero, and a row
        // without the bit reads 0 because its field is null.
        EXPECT_EQ(other.FieldByName("Mala")->AsInteger(), (i & 16) ? i % 2 : 0) << i;
        EXPECT_EQ(other.FieldByName("Kartica")->AsString(), (i & 1) ? std::to_string(i % 2) : "k" + std::to_string(i))
            << i;
    }
    EXPECT_TRUE(t.GetStore()->CheckIntegrity());
}

TEST_F(TableBasics, KeyViolationChangesNothingAndKeepsInsertState)
{
    TTable t;
    OpenTable(t, dir.Path(), "RN");
    Add(t, 1, "a");
    t.Append();
    t.FieldByName("Broj")->SetAsInteger(1);
    t.FieldByName("Kartica")->SetAsString("b");
    EXPECT_THROW(t.Post(), EKeyViolation);
    EXPECT_EQ(t.State(), dsInsert);
    // The refused record is still being inserted with its other values, so mending the key is
    // enough to post it.
    t.FieldByName("Broj")->SetAsInteger(2);
    t.Post();
    EXPECT_EQ(t.RecordCount(), 2);
    // A blank key counts once, too.
    t.Append();
    // The first null key is accepted and the second refused. SQL's usual unique rule, which lets
    // nulls repeat, would let both in.
    t.Post();
    t.Append();
    EXPECT_THROW(t.Post(), EKeyViolation);
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 3);
}

TEST_F(TableBasics, BeforePostAbortLeavesTheRecordInEdit)
{
    TTable t;
    OpenTable(t, dir.Path(), "RN");
    Add(t, 1);
    std::vector<std::string> events;
    // The handlers are set after the first row was added, so its events are not in the list.
    t.BeforePost = [&](TDataSet& ds) {
        events.push_back("BeforePost");
        if (ds.FieldByName("Kartica")->AsString() == "no") Abort();
    };
    t.AfterPost = [&](TDataSet&) { events.push_back("AfterPost"); };
    t.BeforeEdit = [&](TDataSet&) { events.push_back("BeforeEdit"); };
    t.AfterScroll = [&](TDataSet&) { events.push_back("AfterScroll"); };
    t.Edit();
    t.FieldByName("Kartica")->SetAsString("no");
    EXPECT_THROW(t.Post(), EAbort);
    EXPECT_EQ(t.State(), dsEdit);
    t.FieldByName("Kartica")->SetAsString("yes");
    t.Post();
    // BeforePost runs again for the second try, and AfterPost only for the post that succeeded.
    // AfterScroll is missing because the cursor never left the record.
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeEdit", "BeforePost", "BeforePost", "AfterPost"}));
    t.Cancel();
}

TEST_F(TableBasics, OnNewRecordAndCalculatedFields)
{
    TTable t;
    // Fields added before the table opens replace the automatic ones, so only these three exist
    // and the table's other columns cannot be reached by name.
    auto* calc = t.AddCalcField<TStringField>("cfOpis", 30);
    t.AddField<TIntegerField>("Broj");
    t.AddField<TStringField>("Kartica", 5);
    // Runs as part of Append, so the default is there before the caller sets anything and could
    // still be overwritten.
    t.OnNewRecord = [](TDataSet& ds) { ds.FieldByName("Kartica")->SetAsString("nov"); };
    t.OnCalcFields = [](TDataSet& ds) {
        ds.FieldByName("cfOpis")->SetAsString("#" + ds.FieldByName("Broj")->AsString());
    };
    OpenTable(t, dir.Path(), "RN");
    EXPECT_EQ(t.FieldCount(), 3);  // persistent fields only
    t.Append();
    t.FieldByName("Broj")->SetAsInteger(9);
    t.Post();
    EXPECT_EQ(t.FieldByName("Kartica")->AsString(), "nov");
    // The test never sets this field itself; its text is built by OnCalcFields from Broj.
    EXPECT_EQ(calc->AsString(), "#9");
    EXPECT_EQ(t.FindField("Iznos"), nullptr);
}

TEST_F(TableBasics, AutoIncrementNeverReusesANumber)
{
    MakeTable(dir.Path(), "USERS", {{"Code", ftAutoInc, 0}, {"Sifra", ftString, 20}}, {{"", "Code", ixPrimary}});
    TTable t;
    OpenTable(t, dir.Path(), "USERS");
    for (int i = 0; i < 3; ++i) {
        t.Append();
        t.FieldByName("Sifra")->SetAsString("s");
        t.Post();
    }
    EXPECT_EQ(t.FieldByName("Code")->AsInteger(), 3);
    t.Last();
    t.Delete();
    t.Append();
    t.Post();
    // Number 3 was deleted as the highest, and still the next record gets 4: the counter is kept
    // apart from the rows.
    EXPECT_EQ(t.FieldByName("Code")->AsInteger(), 4);
    // The counter alone fills this field, so writing to it is refused even in a record open for
    // changes.
    EXPECT_THROW(t.FieldByName("Code")->SetAsInteger(1), EDatabaseError);
    t.Cancel();
    t.EmptyTable();
    t.Append();
    t.Post();
    // Emptying the table removes the rows but does not start the numbers again.
    EXPECT_EQ(t.FieldByName("Code")->AsInteger(), 5);
}

TEST_F(TableBasics, AutoIncrementInsideATransactionCountsOnAndIsKeptOnlyByTheCommit)
{
    MakeTable(dir.Path(), "USERS", {{"Code", ftAutoInc, 0}, {"Sifra", ftString, 20}}, {{"", "Code", ixPrimary}});
    TTable t;
    OpenTable(t, dir.Path(), "USERS");
    auto store = t.GetStore();
    // Posts one row and returns its number, which can be read as soon as Post is done.
    const auto add = [&t] {
        t.Append();
        t.FieldByName("Sifra")->SetAsString("s");
        t.Post();
        return t.FieldByName("Code")->AsInteger();
    };
    store->StartTransaction();
    EXPECT_EQ(add(), 1);
    EXPECT_EQ(add(), 2);
    // Inside the transaction the store already reports the numbers just used, before anything is
    // committed.
    EXPECT_EQ(store->AutoIncCounter("USERS"), 2);
    store->SetAutoIncCounter("USERS", 10);  // a copy keeping its numbers moves the counter on
    EXPECT_EQ(add(), 11);
    store->Commit();
    // The store holds the counter the transaction left, and numbers on from it.
    EXPECT_EQ(store->AutoIncCounter("USERS"), 11);
    EXPECT_EQ(add(), 12);
    store->StartTransaction();
    EXPECT_EQ(add(), 13);
    EXPECT_EQ(add(), 14);
    store->Rollback();
    t.Refresh();
    // The rollback takes the counter back from 14 to 12 with the rows, so 13 is given again. Only
    // numbers used in committed work are never repeated.
    EXPECT_EQ(store->AutoIncCounter("USERS"), 12);
    EXPECT_EQ(add(), 13);
}

TEST_F(TableBasics, TableWithoutIndexKeepsInsertionOrder)
{
    MakeTable(dir.Path(), "XRN4", {{"RN", ftInteger, 0}, {"Vrijednost", ftFloat, 0}});
    TTable t;
    OpenTable(t, dir.Path(), "XRN4");
    for (int rn : {5, 1, 3}) t.AppendRecord({rn, rn * 1.5});
    EXPECT_EQ(Column(t, "RN"), (std::vector<std::string>{"5", "1", "3"}));
    t.First();
    t.Next();
    // Removes the middle row, 1. The neighbours 3 and 5 must then still be reached in insertion
    // order, with no index to guide the cursor.
    t.Delete();
    EXPECT_EQ(t.FieldByName("RN")->AsInteger(), 3);
    t.Prior();
    EXPECT_EQ(t.FieldByName("RN")->AsInteger(), 5);
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_THROW(t.FindKey({5}), EDatabaseError);  // no index, no key
}

TEST_F(TableBasics, BookmarksReturnToTheRecord)
{
    TTable t;
    OpenTable(t, dir.Path(), "RN");
    for (int i = 1; i <= 4; ++i) Add(t, i);
    t.FindKey({3});
    TBookmark b = t.GetBookmark();
    t.First();
    t.GotoBookmark(b);
    EXPECT_EQ(t.FieldByName("Broj")->AsInteger(), 3);
    t.Next();
    EXPECT_EQ(t.FieldByName("Broj")->AsInteger(), 4);
    t.GotoBookmark(b);
    t.Delete();
    // A bookmark names a record, not a position: once record 3 is gone it is invalid and does not
    // slide to record 4.
    EXPECT_FALSE(t.BookmarkValid(b));
    EXPECT_THROW(t.GotoBookmark(b), EDatabaseError);
    t.FreeBookmark(b);
}

TEST_F(TableBasics, MissingTableAndDirectoryRaiseTheirErrors)
{
    TTable t;
    t.SetDatabaseName(dir.Path());
    t.SetTableName("nema");
    try {
        t.Open();
        FAIL();
    } catch (const ENotFoundError& e) {
        // A missing table and a missing directory raise the same class, so only the code tells
        // them apart.
        EXPECT_EQ(e.ErrorCode(), DbErrorCode::TableNotFound);
    }
    // A failed Open leaves the table closed, with no half-open state to clean up.
    EXPECT_FALSE(t.Active());
    TTable u;
    u.SetDatabaseName(dir.Path() + "/nowhere");
    u.SetTableName("RN");
    try {
        u.Open();
        FAIL();
    } catch (const ENotFoundError& e) {
        EXPECT_EQ(e.ErrorCode(), DbErrorCode::DirectoryNotFound);
    }
}

// A post that finds no room on the disk (here the file-size limit, as a
// full disk stops a write) says so by its own kind and keeps what was there.
TEST_F(TableBasics, APostWithNoRoomLeftIsADiskFullErrorAndKeepsTheRowsBefore)
{
    if (const char* server = std::getenv("DESK_TEST_STORE_SERVER"); server && *server)
        GTEST_SKIP() << "the tables are on the server: this process's file-size limit does not reach them";
    TTable t;
    OpenTable(t, dir.Path(), "RN");
    Add(t, 1);
    // Declared outside the loop because its final value is needed: the post of record broj failed,
    // so 1 to broj - 1 must be stored.
    int broj = 1;
    DbErrorCode kod = DbErrorCode::General;
    {
        // New rows go to SQLite's write-ahead log first, so the limit is set just above that
        // file's present size. It applies to this block only, and the table is opened again
        // without it.
        FileSizeLimit limit(std::filesystem::file_size(dir.File("tables.sqlite-wal")) + 4096);
        try {
            for (broj = 2; broj < 10000; ++broj) {
                t.Append();
                t.FieldByName("Broj")->SetAsInteger(broj);
                t.FieldByName("Opis")->SetAsString(std::string(2000, 'x'));
                t.Post();
            }
        } catch (const EDBEngineError& e) {
            kod = e.ErrorCode();
            EXPECT_NE(std::string(e.what()).find("Disk full."), std::string::npos) << e.what();
        }
        // The failed post leaves its record open for insertion; it is dropped here so that the
        // table can be closed without it.
        if (t.State() != dsBrowse) t.Cancel();
    }
    EXPECT_EQ(kod, DbErrorCode::DiskFull);
    // Shows that the loop was stopped by the error and did not simply run to its end.
    ASSERT_LT(broj, 10000);
    t.Close();
    t.Open();
    EXPECT_EQ(t.RecordCount(), broj - 1);
}

TEST_F(TableBasics, DataLinksHearStateAndDataChanges)
{
    // Writes down each notification in the order it arrives, so a test can compare the whole
    // sequence and not just the counts.
    struct Link : TDataLink {
        std::vector<std::string> heard;
        void ActiveChanged() override { heard.push_back("active"); }
        void DataSetChanged() override { heard.push_back("changed"); }
        void DataSetScrolled(int) override { heard.push_back("scrolled"); }
        void EditingChanged() override { heard.push_back("editing"); }
        void RecordChanged(TField* f) override { heard.push_back(f ? "field " + f->FieldName() : "record"); }
    };
    TTable t;
    TDataSource ds(&t);
    Link link;
    link.SetDataSource(&ds);
    link.heard.clear();
    OpenTable(t, dir.Path(), "RN");
    Add(t, 1);
    Add(t, 2);
    // Opening the table and adding rows also notify the link; clearing the list here leaves only
    // the five calls that follow.
    link.heard.clear();
    t.First();
    t.Next();
    t.Edit();
    t.FieldByName("Kartica")->SetAsString("x");
    t.Cancel();
    EXPECT_EQ(
        link.heard,
        (std::vector<std::string>{"changed", "scrolled", "editing", "record", "field Kartica", "editing", "changed"}));
    link.heard.clear();
    t.DisableControls();
    t.First();
    t.Next();
    EXPECT_TRUE(link.heard.empty());
    t.EnableControls();
    // The two moves made while controls were disabled are not replayed one by one: a single change
    // tells the link to read everything again.
    EXPECT_EQ(link.heard, (std::vector<std::string>{"changed"}));
}

TEST(TableDirectories, WindowsPathsOfTheProgramsFindTheirStore)
{
    ScratchDir run;
    run.UseAsRunFolder();
    run.MakeDir("data/skupne");
    {
        // The block ends the creating table's life, so the checks below reach the row through
        // tables of their own.
        TTable t;
        t.SetDatabaseName("C:\\PROGRAM\\data\\skupne");
        t.SetTableName("valute");
        t.FieldDefs().Add("Sifra", ftString, 3);
        t.CreateTable();
        t.Open();
        t.AppendRecord({"EUR"});
    }
    // The store is the directory's own file, unless the installation keeps its tables on a server.
    EXPECT_EQ(run.Exists("data/skupne/tables.sqlite"), !DirectoryOnServer(run.File("data/skupne")));
    // The local path, another spelling and a database alias all reach the same table.
    TTable local;
    OpenTable(local, run.File("data/skupne"), "valute");
    EXPECT_EQ(local.RecordCount(), 1);
    TTable shouted;
    // Differs from the first spelling in letter case and by a trailing backslash, while the folder
    // on disk has one lower-case name.
    OpenTable(shouted, "c:\\program\\DATA\\Skupne\\", "VALUTE");
    EXPECT_EQ(shouted.FieldByName("Sifra")->AsString(), "EUR");
    TDatabase db("skupne", "C:\\PROGRAM\\data\\skupne");
    TTable aliased;
    OpenTable(aliased, "skupne", "valute");
    EXPECT_EQ(aliased.RecordCount(), 1);
    // The drive and program folder stand for the run folder, and the alias resolves to the real
    // local path, not to the text it was given.
    EXPECT_EQ(TDatabase::ResolveDirectory("skupne"), run.File("data/skupne"));
    EXPECT_EQ(Session().GetTableNames("skupne"), (std::vector<std::string>{"valute"}));
}

TEST(TableDirectories, TableWithoutFieldsIsCreatedOpenedAndLocked)
{
    ScratchDir dir;
    MakeTable(dir.Path(), "lockKnjizenje", {});
    TTable t;
    OpenTable(t, dir.Path(), "lockKnjizenje");
    EXPECT_EQ(t.FieldCount(), 0);
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_TRUE(t.Eof());
    t.LockTable(ltWriteLock);
    TTable other;
    OpenTable(other, dir.Path(), "lockKnjizenje");
    // The lock belongs to the cursor, not to the process: a second table object in the same
    // program is refused until the first unlocks.
    EXPECT_THROW(other.LockTable(ltWriteLock), ELockError);
    t.UnlockTable(ltWriteLock);
    other.LockTable(ltWriteLock);
    other.UnlockTable(ltWriteLock);
    // Rows of no fields can still be added, edited and removed.
    t.Append();
    // With no fields there is no key to collide, so two identical empty rows are both kept and
    // counted.
    t.Post();
    t.Append();
    t.Post();
    EXPECT_EQ(t.RecordCount(), 2);
    t.First();
    t.Edit();
    t.Post();
    t.Delete();
    EXPECT_EQ(t.RecordCount(), 1);
    t.EmptyTable();
    EXPECT_EQ(t.RecordCount(), 0);
    t.Close();
    other.Close();
    EXPECT_TRUE(RepairTable(dir.Path(), "lockKnjizenje"));
}

}  // namespace
