// The ordered pass: the rows and order a cursor shows, across batches, with
// key ranges, rows written meanwhile and rows read back by id.
#include "DbTestUtil.h"

#include "platform/db/DbErrors.h"
#include "platform/db/TablePass.h"

#include <gtest/gtest.h>

namespace {

// Compares a TTablePass with an ordinary TTable cursor over the same 9,000 rows. SetUp fills the
// table through t, Kursor walks a second TTable for the expected Broj values, and Prolaz drains a
// pass for the actual ones, so comparing the two lists checks order as well as content. The later
// tests keep t and a pass open together, to show that the pass does not move t and that writes
// made through t reach a pass already under way.
class TablePass : public ::testing::Test {
protected:
    // 9,000 rows (more than a few batches), groups of equal keys, nulls and Croatian text.
    void SetUp() override
    {
        MakeTable(dir.Path(),
                  "stavke",
                  {{"Broj", ftInteger, 0}, {"Grupa", ftSmallint, 0}, {"Naziv", ftString, 20}, {"Iznos", ftFloat, 0}},
                  {{"", "Broj", ixPrimary}, {"grupa", "Grupa", 0}, {"grupa_naziv", "Grupa;Naziv", ixCaseInsensitive}});
        OpenTable(t, dir.Path(), "stavke");
        const char* nazivi[] = {"Žuti", "čačak", "Cvijet", "Ćosić", "zebra", "Đurđa"};
        t.GetStore()->StartTransaction();
        for (int i = 1; i <= kRedova; ++i) {
            t.Append();
            t.FieldByName("Broj")->SetAsInteger(i);
            // 7 and 40 share no factor, so the groups spread over 0 to 39 and their order differs
            // from that of Broj: rows 1, 2 and 6 get 7, 14 and 2. Every thirteenth row keeps a
            // null group.
            if (i % 13) t.FieldByName("Grupa")->SetAsInteger((i * 7) % 40);
            t.FieldByName("Naziv")->SetAsString(nazivi[i % 6]);
            t.FieldByName("Iznos")->SetAsFloat(i / 4.0);
            t.Post();
        }
        t.GetStore()->Commit();
    }
    // Broj of what a cursor in `index` shows, within `range`.
    std::vector<std::int64_t> Kursor(const std::string& index, const std::vector<Variant>& range)
    {
        TTable c;
        OpenTable(c, dir.Path(), "stavke", index);
        // No values means the whole table; a single null is still a key value, so it does set a
        // range.
        if (!range.empty()) c.SetRange(range, range);
        std::vector<std::int64_t> out;
        for (c.First(); !c.Eof(); c.Next()) out.push_back(c.FieldByName("Broj")->AsInteger());
        return out;
    }
    std::vector<std::int64_t> Prolaz(TTablePass& p)
    {
        std::vector<std::int64_t> out;
        // The column is defined as Broj, so this lookup also relies on field names ignoring case.
        const int broj = p.Field("broj");
        while (p.Next()) out.push_back(p.Int(broj));
        return out;
    }
    static constexpr int kRedova = 9000;
    // Declared before t and so destroyed after it: the table goes before its directory.
    ScratchDir dir;
    TTable t;
};

TEST_F(TablePass, GivesTheRowsInTheOrderACursorShows)
{
    struct Slucaj {
        const char* index;
        std::vector<Variant> range;
    };
    // The pair 21 and ČAČAK first matches at row 43 (43 * 7 % 40 = 21, 43 % 6 = 1), and only
    // because that index ignores case: the stored text is lower case. No group reaches 99, so that
    // range must come out empty.
    const Slucaj slucajevi[] = {
        {"", {}},
        {"grupa", {}},
        {"grupa_naziv", {}},
        {"grupa", {Variant(14)}},
        {"grupa_naziv", {Variant(21), Variant("ČAČAK")}},
        {"grupa", {Variant(99)}},
        {"grupa", {Variant::Null()}},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(std::string(s.index) + " range of " + std::to_string(s.range.size()));
        TTablePass p(t, s.index);
        p.SetRange(s.range);
        const auto prolaz = Prolaz(p);
        EXPECT_EQ(prolaz, Kursor(s.index, s.range));
        // Asking again after the end must still give false, not start over.
        EXPECT_FALSE(p.Next());
    }
}

TEST_F(TablePass, ReadsValuesAsTheFieldsDoAndLeavesTheCursorAlone)
{
    t.SetIndexName("grupa");
    t.SetRange({Variant(3)}, {Variant(3)});
    t.First();
    t.Next();
    // Group 3 holds rows 29, 69, 109 and so on; t now stands on the second row of that range.
    const std::int64_t stoji = t.FieldByName("Broj")->AsInteger();

    TTablePass p(t, "");
    ASSERT_TRUE(p.Next());
    EXPECT_EQ(p.Int(p.Field("Broj")), 1);
    EXPECT_EQ(p.Value(p.Field("Naziv")), Variant("čačak"));
    EXPECT_DOUBLE_EQ(p.Float(p.Field("Iznos")), 0.25);
    // Stops on row 13, the first with a null group: Int reads it as 0, so only IsNull or Value
    // tells it from a real 0.
    for (int i = 2; i <= 13; ++i) ASSERT_TRUE(p.Next());
    EXPECT_TRUE(p.IsNull(p.Field("Grupa")));
    EXPECT_EQ(p.Int(p.Field("Grupa")), 0);
    EXPECT_TRUE(p.Value(p.Field("Grupa")).IsNull());

    DbRow red;
    ASSERT_TRUE(ReadTableRow(t, p.RowId(), red));
    EXPECT_EQ(red[0].i, 13);
    EXPECT_EQ(t.FieldByName("Broj")->AsInteger(), stoji);
    t.Next();
    // The count still matches group 3 alone, so t has kept its range as well as its place.
    EXPECT_EQ(t.RecordCount(), Kursor("grupa", {Variant(3)}).size());

    EXPECT_THROW(TTablePass(t, "nema"), EDatabaseError);
    EXPECT_THROW(p.Field("nema"), EDatabaseError);
}

TEST_F(TablePass, SeesRowsWrittenAfterItsPosition)
{
    TTablePass p(t, "");
    const int broj = p.Field("Broj");
    int procitano = 0;
    std::int64_t zadnji = 0;
    while (p.Next()) {
        ++procitano;
        zadnji = p.Int(broj);
        // The new key sorts last, so the pass still has it ahead. Deleting row 1 takes nothing
        // from the count, which ends at 9,000 + 1.
        if (procitano == 10) {
            t.Append();
            t.FieldByName("Broj")->SetAsInteger(kRedova + 1);
            t.Post();
            t.First();
            t.Delete();  // row 1, already read
        }
    }
    EXPECT_EQ(procitano, kRedova + 1);
    EXPECT_EQ(zadnji, kRedova + 1);
    TTablePass q(t, "");
    ASSERT_TRUE(q.Next());
    EXPECT_EQ(q.Int(broj), 2);
}

}  // namespace
