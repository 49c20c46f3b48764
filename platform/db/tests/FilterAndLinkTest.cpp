// Tests of filters, Locate and Lookup, ranges and master-detail links.
#include "DbTestUtil.h"

#include "platform/base/Croatian.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Session.h"

#include <gtest/gtest.h>

namespace {

// Covers the ways a cursor narrows or searches its rows: filter expressions and handlers, ranges,
// Locate and Lookup, master-detail links and lookup fields. The fixture fills a code table and a
// table of groups that share the Sifrarnik field, and the link tests join the two through it.
// Later tests build their own tables and compare a fast path with a plain walk: the filtered count
// against the rows read, and Locate against a row-by-row search.
class Filters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both indexes start with Sifrarnik, so a link or a range on that field works under either
        // order. The second one ignores case, which matters to the Locate tests.
        MakeTable(
            dir.Path(),
            "vri_sif",
            {{"Sifrarnik", ftString, 30}, {"Sifra", ftSmallint, 0}, {"Naziv", ftString, 50}, {"Tip", ftInteger, 0}},
            {{"", "Sifrarnik;Sifra", ixPrimary}, {"sifrarnik_naziv", "Sifrarnik;Naziv", ixUnique | ixCaseInsensitive}});
        MakeTable(dir.Path(),
                  "pop_sif",
                  {{"Sifrarnik", ftString, 30}, {"Naziv", ftString, 50}},
                  {{"", "Sifrarnik", ixPrimary}});
        TTable v, p;
        OpenTable(v, dir.Path(), "vri_sif");
        OpenTable(p, dir.Path(), "pop_sif");
        p.AppendRecord({"DOK", "Dokumenti"});
        p.AppendRecord({"MJ", "Mjere"});
        // This group has no rows in vri_sif, which gives the link tests an empty detail.
        p.AppendRecord({"PR", "Prazan"});
        v.AppendRecord({"DOK", 1, "Račun", 1});
        v.AppendRecord({"DOK", 2, "Otpremnica", 2});
        v.AppendRecord({"DOK", 3, "Ponuda", 3});
        v.AppendRecord({"MJ", 1, "kom", 1});
        v.AppendRecord({"MJ", 2, "kg", 2});
    }
    ScratchDir dir;
};

struct FilterCase {
    const char* filter;
    std::vector<std::string> names;
};

TEST_F(Filters, FilterExpressionsIncludingCommaLists)
{
    // The expected names stand in primary key order, Sifrarnik then Sifra. A comma list repeats
    // the comparison for each value, so "Tip = 1, 3" gives the same rows as the OR in the next
    // case. A star at the end of a text matches any continuation.
    const FilterCase cases[] = {
        {"Tip = 1, 3", {"Račun", "Ponuda", "kom"}},
        {"Tip = 1 OR Tip = 3", {"Račun", "Ponuda", "kom"}},
        {"Sifrarnik = 'MJ', 'XX'", {"kom", "kg"}},
        {"Sifrarnik = 'MJ' AND Tip = 2, 3", {"Ponuda", "kg"}},  // (MJ and 2) or 3: AND binds tighter
        {"Naziv = 'P*'", {"Ponuda"}},
        {"NOT (Tip >= 2)", {"Račun", "kom"}},
        {"Naziv <> 'kg' AND Sifrarnik = 'MJ'", {"kom"}},
        {"Naziv IS NULL", {}},
    };
    TTable t;
    OpenTable(t, dir.Path(), "vri_sif");
    for (const FilterCase& c : cases) {
        t.SetFilter(c.filter);
        t.SetFiltered(true);
        EXPECT_EQ(Column(t, "Naziv"), c.names) << c.filter;
        // The count must follow the filter too, not the five rows of the table.
        EXPECT_EQ(t.RecordCount(), static_cast<int>(c.names.size())) << c.filter;
        t.SetFiltered(false);
    }
    // Filtering is off at this point, so the error comes from setting the expression, not from
    // applying it to rows.
    EXPECT_THROW(t.SetFilter("Tip = "), EDatabaseError);
    EXPECT_THROW(t.SetFilter("Nema = 1"), EDatabaseError);
}

TEST_F(Filters, OnFilterRecordAndCaseInsensitiveFilter)
{
    TTable t;
    OpenTable(t, dir.Path(), "vri_sif");
    t.OnFilterRecord = [](TDataSet& ds, bool& accept) { accept = ds.FieldByName("Sifra")->AsInteger() == 2; };
    t.SetFiltered(true);
    EXPECT_EQ(Column(t, "Naziv"), (std::vector<std::string>{"Otpremnica", "kg"}));
    // Filtered stays on, so from here the filter text alone decides.
    t.OnFilterRecord = nullptr;
    t.SetFilterOptions(foCaseInsensitive);
    t.SetFilter("Naziv = 'KG'");
    EXPECT_EQ(Column(t, "Naziv"), (std::vector<std::string>{"kg"}));
}

TEST_F(Filters, LocateAndLookup)
{
    TTable t;
    OpenTable(t, dir.Path(), "vri_sif");
    EXPECT_TRUE(t.Locate("Naziv", Variant("PONUDA"), loCaseInsensitive));
    EXPECT_EQ(t.FieldByName("Sifra")->AsInteger(), 3);
    EXPECT_FALSE(t.Locate("Naziv", Variant("PONUDA")));
    // A failed Locate leaves the cursor on the row it had, here Ponuda.
    EXPECT_EQ(t.FieldByName("Sifra")->AsInteger(), 3);
    // The partial key option lets "otp" match the beginning of a longer text.
    EXPECT_TRUE(t.Locate("Naziv", Variant("otp"), loCaseInsensitive | loPartialKey));
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Otpremnica");
    EXPECT_TRUE(t.Locate("Sifrarnik;Sifra", {"MJ", 2}));  // served by the primary index
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "kg");
    EXPECT_EQ(t.Lookup("Sifrarnik;Sifra", {"DOK", 1}, "Naziv").AsString(), "Račun");
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "kg");  // Lookup does not move
    // No row has Sifra 9, and a lookup without a match gives null instead of throwing.
    EXPECT_TRUE(t.Lookup("Sifra", {9}, "Naziv").IsNull());
}

// A unique index of exactly the searched fields finds the row at once: it
// counts only inside the range, the filter and the master's rows.
TEST_F(Filters, LocateThroughAUniqueIndexKeepsToTheRangeFilterAndMaster)
{
    TTable t;
    OpenTable(t, dir.Path(), "vri_sif");
    t.SetIndexName("sifrarnik_naziv");
    // The range runs on the name index, while the next searches name the fields of the primary
    // one. A row found through the primary index must still be tested against this range.
    t.SetRange({Variant("DOK")}, {Variant("DOK")});
    EXPECT_TRUE(t.Locate("Sifra;Sifrarnik", {1, "DOK"}));  // the fields in another order
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Račun");
    EXPECT_FALSE(t.Locate("Sifrarnik;Sifra", {"MJ", 2})) << "outside the range";
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Račun");
    // Here the case-insensitive index and the search agree, so the index can answer directly.
    EXPECT_TRUE(t.Locate("Sifrarnik;Naziv", {"dok", "PONUDA"}, loCaseInsensitive));
    EXPECT_EQ(t.FieldByName("Sifra")->AsInteger(), 3);
    EXPECT_FALSE(t.Locate("Sifrarnik;Naziv", {"dok", "PONUDA"})) << "the index ignores case, the search does not";
    t.SetFilter("Tip = 2");
    t.SetFiltered(true);
    // The row exists and lies in the range, but its Tip is 1 and the filter lets through only 2.
    EXPECT_FALSE(t.Locate("Sifrarnik;Sifra", {"DOK", 1}));
    EXPECT_TRUE(t.Locate("Sifrarnik;Sifra", {"DOK", 2}));
    t.SetFiltered(false);
    t.CancelRange();

    TTable master, detail;
    TDataSource ds(&master);
    OpenTable(master, dir.Path(), "pop_sif");
    master.Next();  // "MJ"
    detail.SetMasterSource(&ds);
    detail.SetMasterFields("Sifrarnik");
    OpenTable(detail, dir.Path(), "vri_sif");
    // The row is in the table, but the master stands on MJ, so it is not among the detail's rows.
    EXPECT_FALSE(detail.Locate("Sifrarnik;Sifra", {"DOK", 1}));
    EXPECT_TRUE(detail.Locate("Sifrarnik;Sifra", {"MJ", 2}));
    master.Next();  // "PR": no rows
    EXPECT_FALSE(detail.Locate("Sifrarnik;Sifra", {"MJ", 2}));
}

TEST_F(Filters, MasterDetailFollowsTheMaster)
{
    TTable master, detail;
    TDataSource ds(&master);
    OpenTable(master, dir.Path(), "pop_sif");
    // The link is set up before the detail opens, so its first rows are already those of DOK.
    detail.SetMasterSource(&ds);
    detail.SetMasterFields("Sifrarnik");
    OpenTable(detail, dir.Path(), "vri_sif");
    EXPECT_EQ(Column(detail, "Naziv"), (std::vector<std::string>{"Račun", "Otpremnica", "Ponuda"}));
    master.Next();
    EXPECT_EQ(Column(detail, "Naziv"), (std::vector<std::string>{"kom", "kg"}));
    EXPECT_EQ(detail.RecordCount(), 2);
    master.Next();
    EXPECT_TRUE(detail.IsEmpty());
    // Changed while the detail is empty. The new index also begins with Sifrarnik, so the link
    // still holds, and the master's next move brings the rows in name order.
    detail.SetIndexName("sifrarnik_naziv");
    master.First();
    EXPECT_EQ(Column(detail, "Naziv"), (std::vector<std::string>{"Otpremnica", "Ponuda", "Račun"}));
}

// The detail reads its rows when the master moves; a First that follows
// still shows what was written since, by this cursor or another one.
TEST_F(Filters, DetailFirstAfterTheMastersMoveShowsLaterChanges)
{
    TTable master, detail, other;
    TDataSource ds(&master);
    OpenTable(master, dir.Path(), "pop_sif");
    detail.SetMasterSource(&ds);
    detail.SetMasterFields("Sifrarnik");
    OpenTable(detail, dir.Path(), "vri_sif");
    OpenTable(other, dir.Path(), "vri_sif");
    master.Next();
    // Sifra 0 sorts before the 1 of "kom", so the new row has to come first in a detail that had
    // already read its rows.
    other.AppendRecord({"MJ", 0, "g", 3});
    EXPECT_EQ(Column(detail, "Naziv"), (std::vector<std::string>{"g", "kom", "kg"}));
    // Leaving MJ and coming back makes the detail read its rows again. It then stands on "g", and
    // the Next below takes it to "kom".
    master.Prior();
    master.Next();
    detail.Next();
    detail.Edit();
    detail.FieldByName("Naziv")->SetAsString("komad");
    detail.Post();
    EXPECT_EQ(Column(detail, "Naziv"), (std::vector<std::string>{"g", "komad", "kg"}));
    // Again away and back, this time through the group without rows.
    master.Next();
    master.Prior();
    detail.First();
    // This cursor has no master, so its first row is that of the whole table: DOK, 1.
    other.First();
    other.Delete();  // Račun, of the master's row
    detail.First();
    // The master stands on MJ, so the deletion of a DOK row leaves this list as it was. It shows
    // up only once the master returns to DOK.
    EXPECT_EQ(Column(detail, "Naziv"), (std::vector<std::string>{"g", "komad", "kg"}));
    master.First();
    EXPECT_EQ(Column(detail, "Naziv"), (std::vector<std::string>{"Otpremnica", "Ponuda"}));
}

// A lookup field's key fields and the lookup table's fields are found once;
// closing either table, or the lookup table opened on another table whose
// fields lie elsewhere, finds them anew.
TEST_F(Filters, LookupFieldAfterEitherTableIsReopened)
{
    // The columns lie in another order than in pop_sif: Naziv is first here and second there.
    // Field positions kept from the old table would read Oznaka in place of the name.
    MakeTable(dir.Path(),
              "nazivi",
              {{"Naziv", ftString, 50}, {"Oznaka", ftInteger, 0}, {"Sifrarnik", ftString, 30}},
              {{"", "Sifrarnik", ixPrimary}});
    {
        TTable n;
        OpenTable(n, dir.Path(), "nazivi");
        n.AppendRecord({"Vrste dokumenata", 1, "DOK"});
        n.AppendRecord({"Jedinice mjere", 2, "MJ"});
    }
    TTable codes, values;
    OpenTable(codes, dir.Path(), "pop_sif");
    // The arguments are the key field in this table, the table to look in, its key field, the
    // field to show, then the new field's own name and size.
    auto* name = values.AddLookupField<TStringField>("Sifrarnik", &codes, "Sifrarnik", "Naziv", "cfSifrarnik", 50);
    OpenTable(values, dir.Path(), "vri_sif");  // its stored fields are made at opening
    EXPECT_EQ(name->AsString(), "Dokumenti");
    values.Close();
    values.Open();
    // The last row belongs to MJ, so the reopened table has to look up a value other than the one
    // it showed before.
    values.Last();
    EXPECT_EQ(name->AsString(), "Mjere");
    EXPECT_EQ(codes.Lookup("Sifrarnik", {"PR"}, "Naziv").AsString(), "Prazan");
    // The lookup table is switched to other data while the table that looks into it stays open.
    codes.Close();
    codes.SetTableName("nazivi");
    codes.Open();
    values.First();
    EXPECT_EQ(name->AsString(), "Vrste dokumenata");
    EXPECT_EQ(codes.Lookup("Sifrarnik", {"MJ"}, "Oznaka").AsInteger(), 2);
    // The old table had a row for PR and this one has none, so an answer here would come from
    // stale data.
    EXPECT_TRUE(codes.Lookup("Sifrarnik", {"PR"}, "Naziv").IsNull());
}

TEST_F(Filters, LookupFieldShowsTheOtherTablesValue)
{
    TTable codes, values;
    OpenTable(codes, dir.Path(), "pop_sif");
    // Persistent fields are declared for only some of the columns, Tip having none, and the lookup
    // field joins them before the table opens.
    values.AddField<TStringField>("Sifrarnik", 30);
    values.AddField<TSmallintField>("Sifra");
    values.AddField<TStringField>("Naziv", 50);
    auto* name = values.AddLookupField<TStringField>("Sifrarnik", &codes, "Sifrarnik", "Naziv", "cfSifrarnik", 50);
    OpenTable(values, dir.Path(), "vri_sif");
    EXPECT_EQ(name->AsString(), "Dokumenti");
    values.Last();
    EXPECT_EQ(name->AsString(), "Mjere");
    EXPECT_EQ(name->FieldKind(), fkLookup);
}

// RecordCount of a filtered table is counted by the store where it can; it
// must agree with reading the rows and testing each (which a filter handler forces).
TEST(FilterCounts, CountedFilterAgreesWithTheRowsRead)
{
    ScratchDir dir;
    MakeTable(dir.Path(),
              "stavke",
              {{"Grupa", ftString, 5},
               {"Naziv", ftString, 20},
               {"Kol", ftFloat, 0},
               {"Iznos", ftCurrency, 0},
               {"Datum", ftDate, 0},
               {"Aktivan", ftBoolean, 0},
               {"Slika", ftBlob, 0}},
              {{"", "Grupa;Naziv", ixPrimary}});
    TTable t;
    OpenTable(t, dir.Path(), "stavke");
    // Values go in by field order. Slika is never given, so it is null in all the rows.
    t.AppendRecord({"A", "čaj", 1.5, Currency::FromDouble(10), Variant::FromDateTime(EncodeDate(2024, 1, 31)), true});
    t.AppendRecord({"A", "Čokolada", Variant(), Currency::FromDouble(-2.5), Variant(), false});
    t.AppendRecord({"A", "kava", 0.0, Variant(), Variant::FromDateTime(EncodeDate(2023, 12, 1)), Variant()});
    t.AppendRecord({"B", "", 3.0, Currency::FromDouble(10), Variant::FromDateTime(EncodeDate(2024, 2, 1)), true});
    t.AppendRecord({"B", "Šećer", -1.0, Currency::FromDouble(0.5), Variant(), true});
    t.AppendRecord({"B", "šećer2", 2.0, Currency::FromDouble(7), Variant(), false});
    // Nulls in all but the group, even in a key field: comparisons with null and NOT around them
    // are where two ways of evaluating a filter could most easily part.
    t.AppendRecord({"C", Variant(), Variant(), Variant(), Variant(), Variant()});
    const char* filters[] = {
        "Naziv = 'čaj'",
        "Naziv = 'ČAJ'",
        "Naziv > 'Č'",
        "Naziv <= 'kava'",
        "Naziv = NULL",
        "Naziv <> NULL",
        "Naziv = ''",
        "Naziv <> 'kava'",
        "NOT (Naziv = 'kava')",
        "Kol > 0",
        "Kol < 1",
        "NOT (Kol >= 1)",
        "Kol = NULL",
        "Kol IS NULL",
        "Kol IS NOT NULL",
        "Iznos = 10",
        "Iznos < 0.5, 10",
        "Iznos <> 10",
        "Datum >= '1.1.2024'",
        "Datum < '1.1.2024' OR Datum IS NULL",
        "Aktivan = TRUE",
        "Aktivan <> TRUE",
        "Grupa = 'A', 'C' AND Kol IS NULL",
        "(Grupa = 'B' OR Kol > 1) AND NOT Iznos = 10",
        "NOT (Kol > 0 OR Naziv = 'kava')",
        "NOT (Grupa = 'A' AND Kol < 1)",
        "Kol > 0 OR Datum < '1.1.2024'",
        "Naziv = 'š*'",
        "Slika IS NULL",
    };
    TFormatSettings saved = FormatSettings;
    // The date literals in the filters, such as '1.1.2024', are written in the Croatian form.
    FormatSettings = TFormatSettings::Croatian();
    // Each filter runs four times: with and without case, and over the whole table or a range.
    for (TFilterOptions options : {TFilterOptions(0), TFilterOptions(foCaseInsensitive)}) {
        t.SetFilterOptions(options);
        // The range from A to B covers six of the seven rows, leaving out the one of group C. A
        // count that ignored it would be too high for filters such as "Slika IS NULL".
        for (bool range : {false, true}) {
            if (range)
                t.SetRange({"A"}, {"B"});
            else
                t.CancelRange();
            for (const char* f : filters) {
                SCOPED_TRACE(std::string(f) + (options ? " ci" : "") + (range ? " range" : ""));
                t.SetFilter(f);
                t.SetFiltered(true);
                // Without a handler the store is free to do the counting.
                t.OnFilterRecord = nullptr;
                int counted = t.RecordCount();
                // It accepts whatever the filter lets through, so the result must not change, yet
                // its presence forces each row to be read.
                t.OnFilterRecord = [](TDataSet&, bool& accept) { accept = true; };
                EXPECT_EQ(counted, t.RecordCount());
                // A third answer, from the rows a walk really shows.
                EXPECT_EQ(counted, static_cast<int>(Column(t, "Grupa").size()));
                t.OnFilterRecord = nullptr;
                t.SetFiltered(false);
            }
        }
    }
    // The settings are global, so other tests would otherwise inherit the Croatian ones.
    FormatSettings = saved;
}

}  // namespace

namespace {

// Locate on fields no index has finds the first row in the cursor's order,
// range and filter that holds the values, as a walk through the rows does.
TEST(LocateWithoutAnIndex, FindsTheFirstRowInOrderAsAWalkDoes)
{
    ScratchDir dir;
    MakeTable(dir.Path(),
              "stavke",
              {{"Broj", ftInteger, 0}, {"Oznaka", ftString, 10}, {"Kol", ftFloat, 0}},
              {{"", "Broj", ixPrimary}, {"silazno", "Kol;Broj", ixDescending}});
    // Pairs that differ only in case, letters outside ASCII, and an empty text beside a null,
    // which must not be taken for each other.
    const std::vector<Variant> marks = {"a", "A", "b", "č", "Č", "", Variant()};
    {
        // Lives only in this block, together with the table that fills the rows, so both are gone
        // before the cases run.
        TDatabase db("locate_fill", dir.Path());
        TTable t;
        OpenTable(t, dir.Path(), "stavke");
        // All 3000 rows are committed together.
        db.StartTransaction();
        // The marks follow a mixed pattern: row 1 gives 7 % 13 % 7 = 0, "a", and row 2 gives 14 %
        // 13 % 7 = 1, "A". Kol runs through 0 to 3 in halves, which a double holds exactly, so
        // comparing for equality is sound. Row 2900 alone holds "rijetka".
        for (int i = 1; i <= 3000; ++i)
            t.AppendRecord(
                {i, i == 2900 ? Variant("rijetka") : marks[static_cast<std::size_t>(i * 7 % 13 % 7)], i % 7 * 0.5});
        db.Commit();
    }
    struct Case {
        const char* fields;
        std::vector<Variant> values;
        TLocateOptions options;
        const char* index;
        const char* filter;
        bool ranged;  // Broj 1000..2000 on the primary index
    };
    // On the primary index "A" is first found in row 2, but in row 1 when case is ignored. Kol 2.5
    // needs i % 7 = 5, which the range starting at 1000 first meets at 1006. The last case has a
    // filter and a range with no row in common, so nothing may be found.
    const Case cases[] = {
        {"Oznaka", {"A"}, 0, "", "", false},
        {"Oznaka", {"A"}, loCaseInsensitive, "", "", false},
        {"Oznaka", {"č"}, loCaseInsensitive, "silazno", "", false},
        {"Oznaka", {Variant()}, 0, "", "", false},
        {"Oznaka", {"rijetka"}, 0, "silazno", "", false},
        {"Oznaka", {"nema"}, 0, "", "", false},
        {"Kol", {2.5}, 0, "", "", true},
        {"Oznaka;Kol", {"b", 1.5}, 0, "", "", false},
        {"Oznaka", {"a"}, 0, "", "Kol = 3 AND Broj > 2500", false},
        {"Oznaka", {"a"}, loCaseInsensitive, "", "Broj > 2990", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " " + c.index + " " + c.filter);
        TTable t;
        OpenTable(t, dir.Path(), "stavke", c.index);
        if (*c.filter) {
            t.SetFilter(c.filter);
            t.SetFiltered(true);
        }
        if (c.ranged) t.SetRange({1000}, {2000});
        // The walk: the first row shown whose values match.
        std::vector<std::string> names;
        // Splits the field list at semicolons. For "Oznaka;Kol" the first name ends at 6, the
        // second runs from 7 to the length, 10, and the next start of 11 ends the loop.
        for (std::size_t at = 0, semi; at <= std::string(c.fields).size(); at = semi + 1) {
            semi = std::string(c.fields).find(';', at);
            if (semi == std::string::npos) semi = std::string(c.fields).size();
            names.push_back(std::string(c.fields).substr(at, semi - at));
        }
        // Stays -1 when the walk finds nothing; the numbers in Broj start at 1.
        long expected = -1;
        for (t.First(); !t.Eof() && expected < 0; t.Next()) {
            bool all = true;
            for (std::size_t i = 0; i < names.size(); ++i) {
                const Variant have = t.FieldByName(names[i])->Value();
                const Variant& want = c.values[i];
                // A null matches only another null, never a value such as the empty text.
                if (want.IsNull() || have.IsNull())
                    all = all && want.IsNull() == have.IsNull();
                else if (want.VarType() == Variant::Kind::String && (c.options & loCaseInsensitive))
                    all = all && CroatianCompareText(have.AsString(), want.AsString()) == 0;
                else
                    all = all && have == want;
            }
            if (all) expected = static_cast<long>(t.FieldByName("Broj")->AsInteger());
        }
        // The walk has left the cursor somewhere else, so the search starts from a known row.
        t.First();
        const bool found = t.Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, expected >= 0);
        if (found) {
            // Broj is the primary key, so equal numbers mean the very same row, not just one with
            // equal values.
            EXPECT_EQ(t.FieldByName("Broj")->AsInteger(), expected);
        }
    }
}

}  // namespace
