// Tests of indexes: Croatian order, uniqueness, switching, FindKey and FindNearest.
#include "DbTestUtil.h"

#include "platform/db/DbErrors.h"

#include <gtest/gtest.h>

namespace {

// Partners with a Croatian case-insensitive unique name index and a composite index.
class Indexes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The unique name index ignores case, so names that differ only in case collide. The third
        // index allows duplicates and sorts by town, then by name.
        MakeTable(dir.Path(),
                  "partneri",
                  {{"Sifra", ftInteger, 0}, {"Naziv", ftString, 40}, {"Mjesto", ftString, 20}},
                  {{"", "Sifra", ixPrimary},
                   {"naziv", "Naziv", ixUnique | ixCaseInsensitive},
                   {"mjesto_naziv", "Mjesto;Naziv", ixCaseInsensitive}});
        TTable t;
        OpenTable(t, dir.Path(), "partneri");
        // The names are out of order on purpose of the sort tests, and three begin with "Kov" for
        // the range tests. Sifra numbers them from 1 in this order, so Ćosić is 4 and Kovač is 10.
        const char* rows[][2] = {{"Žuti", "Zagreb"},
                                 {"čačak", "Osijek"},
                                 {"Cvijet", "Zagreb"},
                                 {"Ćosić", "Split"},
                                 {"Dalmacija", "Split"},
                                 {"Đurđa", "Osijek"},
                                 {"šime", "Zagreb"},
                                 {"Sova", "Zagreb"},
                                 {"zebra", "Split"},
                                 {"Kovač", "Zagreb"},
                                 {"Kovačević", "Zagreb"},
                                 {"Kovži", "Zagreb"}};
        int code = 1;
        for (auto& r : rows) {
            t.Append();
            t.FieldByName("Sifra")->SetAsInteger(code++);
            t.FieldByName("Naziv")->SetAsString(r[0]);
            t.FieldByName("Mjesto")->SetAsString(r[1]);
            t.Post();
        }
    }
    ScratchDir dir;
};

TEST_F(Indexes, CaseInsensitiveIndexSortsInCroatianOrder)
{
    TTable t;
    OpenTable(t, dir.Path(), "partneri", "naziv");
    // Č and ć follow c, đ follows d, š follows s and ž follows z, each as a letter of its own.
    // Sorting by bytes would put these letters after all the plain ones.
    EXPECT_EQ(Column(t, "Naziv"),
              (std::vector<std::string>{"Cvijet",
                                        "čačak",
                                        "Ćosić",
                                        "Dalmacija",
                                        "Đurđa",
                                        "Kovač",
                                        "Kovačević",
                                        "Kovži",
                                        "Sova",
                                        "šime",
                                        "zebra",
                                        "Žuti"}));
}

TEST_F(Indexes, UniqueCaseInsensitiveIndexRefusesAnotherCase)
{
    TTable t;
    OpenTable(t, dir.Path(), "partneri");
    t.Append();
    t.FieldByName("Sifra")->SetAsInteger(100);
    t.FieldByName("Naziv")->SetAsString("SOVA");
    EXPECT_THROW(t.Post(), EKeyViolation);
    // The refused record is still being inserted after the error and has to be dropped before
    // counting.
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 12);
}

TEST_F(Indexes, SwitchingTheIndexKeepsTheCurrentRecord)
{
    TTable t;
    OpenTable(t, dir.Path(), "partneri");
    ASSERT_TRUE(t.FindKey({4}));
    // The record stays the same, but its neighbours are now those of the name order.
    t.SetIndexName("naziv");
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Ćosić");
    t.Next();
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Dalmacija");
    // No index has Mjesto alone; mjesto_naziv serves, as it begins with that field. Within Split
    // the order is Ćosić, Dalmacija, zebra.
    t.SetIndexFieldNames("Mjesto");
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Dalmacija");
    t.Prior();
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Ćosić");
    t.SetIndexName("");
    t.Next();
    EXPECT_EQ(t.FieldByName("Sifra")->AsInteger(), 5);
    // An unknown name throws and leaves both the order and the record as they were.
    EXPECT_THROW(t.SetIndexName("nema"), EDBEngineError);
    EXPECT_EQ(t.FieldByName("Sifra")->AsInteger(), 5);
}

TEST_F(Indexes, FindKeyAndFindNearestOnWholeAndPartialKeys)
{
    TTable t;
    OpenTable(t, dir.Path(), "partneri", "mjesto_naziv");
    EXPECT_TRUE(t.FindKey({"zagreb", "kovač"}));  // case-insensitive
    EXPECT_EQ(t.FieldByName("Sifra")->AsInteger(), 10);
    EXPECT_TRUE(t.FindKey({"Split"}));  // leading field only: the first of Split
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Ćosić");
    // The last key value must match as a whole; "Kov" is only the beginning of some names.
    EXPECT_FALSE(t.FindKey({"Zagreb", "Kov"}));
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Ćosić");  // a failed find does not move
    // Goes to the first row at or after the key, which is why the same values succeed here.
    t.FindNearest({"Zagreb", "Kov"});
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Kovač");
    // This sorts after Zagreb, the last town, so the cursor ends up past the rows.
    t.FindNearest({"Zz"});
    EXPECT_TRUE(t.Eof());
    t.SetIndexName("naziv");
    // From here until the search, assignments to fields fill the key and not the record.
    t.SetKey();
    t.FieldByName("Naziv")->SetAsString("ša");
    t.GotoNearest();
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "šime");
    t.SetKey();
    t.FieldByName("Naziv")->SetAsString("ĐURĐA");
    EXPECT_TRUE(t.GotoKey());
    EXPECT_EQ(t.FieldByName("Sifra")->AsInteger(), 6);
}

TEST_F(Indexes, RangeOnLeadingFieldsWithTheZhUpperBound)
{
    TTable t;
    OpenTable(t, dir.Path(), "partneri", "naziv");
    t.SetRange({"Kov"}, {"Kovž"});
    // Every value beginning with "Kov" but one that goes on with "ž" and more text.
    EXPECT_EQ(Column(t, "Naziv"), (std::vector<std::string>{"Kovač", "Kovačević"}));
    EXPECT_EQ(t.RecordCount(), 2);
    t.Last();
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Kovačević");
    // Kovži now fits, since "i" sorts before the second "ž" of the bound.
    t.SetRange({"Kov"}, {"Kovžž"});
    EXPECT_EQ(t.RecordCount(), 3);
    t.SetRange({"Kov"}, {PrefixRangeEnd(*t.FieldByName("Naziv"), "kov")});  // every name that begins with it
    EXPECT_EQ(Column(t, "Naziv"), (std::vector<std::string>{"Kovač", "Kovačević", "Kovži"}));
    // Even a prefix that fills the whole field gets a "ž" after it, so the bound is one letter
    // longer than the field.
    EXPECT_EQ(PrefixRangeEnd(*t.FieldByName("Naziv"), std::string(t.FieldByName("Naziv")->Size(), 'a')),
              std::string(t.FieldByName("Naziv")->Size(), 'a') + "ž");
    t.SetIndexName("mjesto_naziv");  // a new index drops the range
    EXPECT_EQ(t.RecordCount(), 12);
    // Field assignments go to the lower bound until SetRangeEnd, then to the upper one. Nothing is
    // narrowed before ApplyRange.
    t.SetRangeStart();
    t.FieldByName("Mjesto")->SetAsString("Zagreb");
    t.SetRangeEnd();
    t.FieldByName("Mjesto")->SetAsString("Zagreb");
    t.ApplyRange();
    EXPECT_EQ(t.RecordCount(), 7);
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Cvijet");
    EXPECT_FALSE(t.FindKey({"Split"}));               // outside the range
    // The second field counts only where the first equals its bound. So zebra is in, although it
    // sorts after Kovač, because its town Split comes before Zagreb.
    t.SetRange({"Split", "D"}, {"Zagreb", "Kovač"});  // lexicographic over two fields
    EXPECT_EQ(Column(t, "Naziv"), (std::vector<std::string>{"Dalmacija", "zebra", "Cvijet", "Kovač"}));
    EXPECT_EQ(t.RecordCount(), 4);
    t.CancelRange();
    EXPECT_EQ(t.RecordCount(), 12);
}

TEST_F(Indexes, CursorFollowsARecordWhoseKeyItChanged)
{
    TTable t;
    OpenTable(t, dir.Path(), "partneri", "naziv");
    ASSERT_TRUE(t.FindKey({"Cvijet"}));
    t.Edit();
    // This moves the row from the beginning of the order to between zebra and Žuti. The cursor
    // must go along with it and not stay at the old place.
    t.FieldByName("Naziv")->SetAsString("Zvono");
    t.Post();
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Zvono");
    t.Next();
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Žuti");
    t.Prior();
    t.Prior();
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "zebra");
}

TEST_F(Indexes, SeveralCursorsOnOneTableAreIndependent)
{
    TTable a, b;
    OpenTable(a, dir.Path(), "partneri", "naziv");
    OpenTable(b, dir.Path(), "partneri");
    // Holds Kovač, Kovačević and Kovži, until the other cursor renames a row into it.
    a.SetRange({"K"}, {"Kž"});
    b.SetFilter("Mjesto = 'Split'");
    b.SetFiltered(true);
    a.First();
    b.First();
    a.Next();
    EXPECT_EQ(a.FieldByName("Naziv")->AsString(), "Kovačević");
    EXPECT_EQ(b.FieldByName("Naziv")->AsString(), "Ćosić");
    // The row is Ćosić of Split. Its new name brings it into the range of the first cursor, while
    // its town keeps it in the filter of this one.
    b.Edit();
    b.FieldByName("Naziv")->SetAsString("Kovačić");
    b.Post();
    // The other cursor sees the change at its next move and stays on its own record.
    a.Prior();
    EXPECT_EQ(a.FieldByName("Naziv")->AsString(), "Kovač");
    EXPECT_EQ(a.RecordCount(), 4);  // Kovač, Kovačević, Kovačić, Kovži
    EXPECT_EQ(b.RecordCount(), 3);
}

TEST_F(Indexes, DescendingIndexAndNullsFirst)
{
    MakeTable(dir.Path(),
              "ira",
              {{"Tip", ftInteger, 0}, {"Datum", ftDate, 0}, {"Rb", ftInteger, 0}},
              {{"", "Rb", ixPrimary}, {"datum_desc", "Datum", ixDescending}, {"tip_datum", "Tip;Datum", 0}});
    TTable t;
    OpenTable(t, dir.Path(), "ira");
    // A day number for each row, where 0 stands for a date left null: row 2 has none.
    int datum[] = {3, 0, 1, 2};
    for (int i = 0; i < 4; ++i) {
        t.Append();
        t.FieldByName("Rb")->SetAsInteger(i + 1);
        t.FieldByName("Tip")->SetAsInteger(1);
        if (datum[i]) t.FieldByName("Datum")->SetAsDateTime(datum[i]);
        t.Post();
    }
    t.SetIndexName("datum_desc");
    // The dates are 3, 2, 1, null. Nulls sort lowest, so a descending index puts them last.
    EXPECT_EQ(Column(t, "Rb"), (std::vector<std::string>{"1", "4", "3", "2"}));
    t.Last();
    t.Prior();
    EXPECT_EQ(t.FieldByName("Rb")->AsInteger(), 3);
    t.SetIndexName("tip_datum");
    // All rows have Tip 1, so the date decides, and ascending order puts the null first.
    EXPECT_EQ(Column(t, "Rb"), (std::vector<std::string>{"2", "3", "4", "1"}));
    // No date equals 2.5; the next one up is 3, in row 1.
    t.FindNearest({1, 2.5});
    EXPECT_EQ(t.FieldByName("Rb")->AsInteger(), 1);
}

TEST_F(Indexes, AddAndDropIndexesOnTheTable)
{
    TTable t;
    OpenTable(t, dir.Path(), "partneri");
    t.AddIndex("mjesto", "Mjesto", ixCaseInsensitive);
    std::vector<std::string> names;
    t.GetIndexNames(names);
    // The primary index has no name and is not listed.
    EXPECT_EQ(names, (std::vector<std::string>{"naziv", "mjesto_naziv", "mjesto"}));
    t.SetIndexName("mjesto");
    EXPECT_EQ(Column(t, "Mjesto").front(), "Osijek");
    // Deleting the index in use puts the table back on its primary order, shown by the empty name.
    t.DeleteIndex("mjesto");
    EXPECT_EQ(t.IndexName(), "");
    // Several partners share a town, so the index cannot be unique. The failed attempt must leave
    // no index behind.
    EXPECT_THROW(t.AddIndex("dup", "Mjesto", ixUnique), EKeyViolation);
    t.GetIndexNames(names);
    EXPECT_EQ(names.size(), 2u);
}

// Counts what a data-aware control would hear.
struct ChangeCounter : TDataLink {
    int changed = 0, scrolled = 0;
    void DataSetChanged() override { ++changed; }
    void DataSetScrolled(int) override { ++scrolled; }
};

TEST_F(Indexes, ChoosingTheOrderInUseChangesNothing)
{
    TTable t;
    OpenTable(t, dir.Path(), "partneri", "naziv");
    t.SetRange({"Kov"}, {"Kovž"});
    t.Next();
    TDataSource ds(&t);
    ChangeCounter heard;
    // Linked only after the range and the move above, so those are not counted.
    heard.SetDataSource(&ds);
    // Index names are compared without regard to case, so both spellings name the order already in
    // use.
    for (const char* same : {"naziv", "NAZIV"}) {
        t.SetIndexName(same);
        EXPECT_EQ(t.RecordCount(), 2) << same;  // the range stays
        EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Kovačević");
    }
    EXPECT_EQ(heard.changed + heard.scrolled, 0);
    t.SetIndexName("mjesto_naziv");  // another order still drops the range and tells the controls
    EXPECT_EQ(t.RecordCount(), 12);
    EXPECT_GT(heard.changed, 0);

    t.SetIndexFieldNames("Mjesto;Naziv");
    t.SetRange({"Split"}, {"Split"});
    heard.changed = 0;
    // Spaces and case in the list make no difference: it is the same order, the three rows of the
    // range stay and the controls hear nothing. The property keeps the text first given.
    t.SetIndexFieldNames("mjesto ; NAZIV");
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(heard.changed + heard.scrolled, 0);
    EXPECT_EQ(t.IndexFieldNames(), "Mjesto;Naziv");
    // The index in use begins with this field as well, but a shorter field list counts as another
    // order and drops the range.
    t.SetIndexFieldNames("Mjesto");
    EXPECT_EQ(t.RecordCount(), 12);
}

TEST_F(Indexes, KeyExclusiveLeavesOutTheRowsEqualToTheKey)
{
    TTable t;
    OpenTable(t, dir.Path(), "partneri", "naziv");
    TField* naziv = t.FieldByName("Naziv");
    EXPECT_THROW(t.KeyExclusive(), EDatabaseError);  // only while a key is set
    t.SetKey();
    naziv->SetAsString("kovač");
    EXPECT_FALSE(t.KeyExclusive());
    // With the setting on, the search goes to the first row after the key, so Kovač itself is
    // passed over.
    t.SetKeyExclusive(true);
    t.GotoNearest();
    EXPECT_EQ(naziv->AsString(), "Kovačević");
    t.EditKey();  // keeps the key and its setting
    EXPECT_TRUE(t.KeyExclusive());
    t.GotoNearest();
    EXPECT_EQ(naziv->AsString(), "Kovačević");
    t.FindNearest({"Kovač"});  // a key by values includes its match
    EXPECT_EQ(naziv->AsString(), "Kovač");
    t.SetKey();
    naziv->SetAsString("Žuti");
    t.SetKeyExclusive(true);
    t.GotoNearest();  // nothing after the last key: at the end
    EXPECT_TRUE(t.Eof());

    // A key of fewer fields than the index skips every row that begins with it.
    t.SetIndexName("mjesto_naziv");
    t.SetKey();
    t.FieldByName("Mjesto")->SetAsString("Split");
    t.SetKeyExclusive(true);
    t.GotoNearest();
    // The three rows of Split all begin with the key, so the first row after them is the first of
    // Zagreb.
    EXPECT_EQ(t.FieldByName("Mjesto")->AsString(), "Zagreb");
    EXPECT_EQ(naziv->AsString(), "Cvijet");

    t.SetIndexName("naziv");
    // The range lies between Ćosić and Kovač with both ends left out.
    t.SetRangeStart();
    naziv->SetAsString("Ćosić");
    t.SetKeyExclusive(true);
    t.SetRangeEnd();
    EXPECT_FALSE(t.KeyExclusive());  // each bound has its own setting
    naziv->SetAsString("Kovač");
    t.SetKeyExclusive(true);
    t.ApplyRange();
    EXPECT_EQ(Column(t, "Naziv"), (std::vector<std::string>{"Dalmacija", "Đurđa"}));
    EXPECT_EQ(t.RecordCount(), 2);
    t.Last();
    EXPECT_EQ(naziv->AsString(), "Đurđa");
    // Reopens only the upper bound, with its key and setting kept. The change below lets Kovač in,
    // while Ćosić at the lower end stays out.
    t.EditRangeEnd();
    EXPECT_TRUE(t.KeyExclusive());
    t.SetKeyExclusive(false);
    t.ApplyRange();
    EXPECT_EQ(Column(t, "Naziv"), (std::vector<std::string>{"Dalmacija", "Đurđa", "Kovač"}));
    t.Last();
    EXPECT_EQ(naziv->AsString(), "Kovač");
    t.SetRange({"Ćosić"}, {"Kovač"});  // SetRange takes inclusive bounds
    // Ćosić, Dalmacija, Đurđa and Kovač: the exclusive settings of the earlier bounds do not carry
    // over.
    EXPECT_EQ(t.RecordCount(), 4);
}

}  // namespace
