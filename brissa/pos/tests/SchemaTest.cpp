// The table definitions and their upkeep: creation, reindexing, restructuring.

#include "PosTestSupport.h"

#include "brissa/pos/SchemaUpkeep.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

// Checks the table definitions against hand-written figures, then runs the upkeep over real table
// files and looks at what it left on disk. A test builds a folder state with MakeDefined, often
// from an altered copy of a definition, calls OdrzavanjeLokal or OdrzavanjeGlobal, and reads the
// result back through the store's schema, the count of index files and a freshly opened TTable.
// The upkeep's last argument chooses the work: 0 checks and creates what is absent, 1 also
// restructures. An empty table name means the whole group.
class SchemaTest : public PosTest {
protected:
    std::string L() const { return PutanjaLokal; }
};

TEST_F(SchemaTest, EveryDefinitionHasItsFieldsKeysAndIndexFiles)
{
    // The last two columns are tied: a table with no primary key has no index files, otherwise it
    // has one for the primary and two for each secondary. ART_RN.DB with three secondaries thus
    // gives 1 + 2 * 3 = 7, and RNS.DB with one gives 3. A new index in a definition has to change
    // both columns.
    struct Case {
        const char* table;
        int fields;
        const char* key;
        int secondary;
        int indexFiles;
    } local[] = {
        {"OPEN.DB", 3, "File", 0, 1},
        {"RN.DB", 13, "Broj", 0, 1},
        {"RNS.DB", 13, "Broj;Stavka", 1, 3},
        {"USERS.DB", 5, "Code", 2, 5},
        {"ART_RN.DB", 10, "Sifra", 3, 7},
        {"RN3.DB", 8, "Prijenos;Sys_Datum;Operater;Vrsta;Storno;Placanje", 1, 3},
        {"RN2S.DB", 6, "Broj;Stavka", 0, 1},
        {"RN3S.DB", 7, "Prijenos;Vrsta;Artikl", 0, 1},
        {"RN4.DB", 6, "Prijenos", 0, 1},
        {"RN4S.DB", 7, "Prijenos;Sys_Datum;Vrsta;Storno;Placanje", 1, 3},
        {"WHATCOPY.DB", 2, "Naziv", 0, 1},
        {"RN5.DB", 7, "Prijenos;Operater;Vrsta;Storno;Placanje", 0, 1},
        {"RN5S.DB", 6, "Sys_Datum", 0, 1},
        {"RN2.DB", 15, "Code", 2, 5},
        {"RN6.DB", 7, "Sys_Datum;Operater;Vrsta;Storno;Placanje", 0, 1},
        {"RN6S.DB", 7, "Sys_Datum;Vrsta;Artikl", 0, 1},
        {"RN7.DB", 5, "Prijenos;Tarifa", 0, 1},
        {"RN8.DB", 5, "Sys_Datum;Tarifa", 0, 1},
        {"DUDE_ART.DB", 9, "", 0, 0},
        {"XRN3.DB", 7, "Sys_Datum;Operater;Vrsta;Storno;Placanje", 1, 3},
        {"XRN4.DB", 3, "", 0, 0},
        {"XRN5.DB", 6, "Operater;Vrsta;Storno;Placanje", 0, 1},
        {"XRN4S.DB", 6, "Sys_Datum;Vrsta;Storno;Placanje", 1, 3},
        {"XRN3S.DB", 6, "Vrsta;Artikl", 0, 1},
    };
    // Rows are compared by position, so this list must keep the order of TabliceLokal(). The size
    // check has to be fatal, because the loop below indexes both sequences with one counter.
    ASSERT_EQ(TabliceLokal().size(), std::size(local));
    for (std::size_t i = 0; i < std::size(local); ++i) {
        const DefinicijaTablice& d = TabliceLokal()[i];
        const Case& c = local[i];
        EXPECT_EQ(d.Ime, c.table);
        EXPECT_EQ(d.Polja.Count(), c.fields) << c.table;
        // The primary index is the one with the empty name. Where there is none, as in
        // DUDE_ART.DB, the key compares as an empty string and nothing is taken off the index
        // count for it.
        const TIndexDef* primary = d.Indeksi.Find("");
        EXPECT_EQ(primary ? primary->Fields : "", c.key) << c.table;
        EXPECT_EQ(d.Indeksi.Count() - (primary ? 1 : 0), c.secondary) << c.table;
        EXPECT_EQ(d.BrojIndeksnih, c.indexFiles) << c.table;
    }
    ASSERT_EQ(TabliceGlobal().size(), 3u);
    const DefinicijaTablice* placanje = NadjiDefiniciju(TabliceGlobal(), "PLACANJE.DB");
    ASSERT_TRUE(placanje);
    EXPECT_EQ(placanje->Indeksi.Find("_Sifra")->Options, ixUnique | ixCaseInsensitive);
    EXPECT_EQ(placanje->Indeksi.Find("_Opis")->Options, ixCaseInsensitive);
    EXPECT_EQ(placanje->BrojIndeksnih, 5);
    EXPECT_EQ(NadjiDefiniciju(TabliceGlobal(), "POR_RN.DB")->BrojIndeksnih, 3);
    ASSERT_EQ(TabliceLink().size(), 1u);
    EXPECT_EQ(TabliceLink()[0].BrojIndeksnih, 0);
    const DefinicijaTablice* art = NadjiDefiniciju(TabliceLokal(), "ART_RN.DB");
    EXPECT_EQ(art->Polja[0].DataType, ftString);
    EXPECT_EQ(art->Polja[0].Size, 40);
    EXPECT_EQ(art->Indeksi.Find("_Naziv")->Options, ixCaseInsensitive);
    EXPECT_EQ(NadjiDefiniciju(TabliceLokal(), "USERS.DB")->Polja[0].DataType, ftAutoInc);
    EXPECT_EQ(NadjiDefiniciju(TabliceLokal(), "RN.DB")->Polja.Find("Sys_Time")->DataType, ftTime);
}

TEST_F(SchemaTest, ACheckOfTheWholeGroupCreatesEveryTableAsDefined)
{
    OdrzavanjeLokal(L(), "", 0);
    OdrzavanjeGlobal(PutanjaGlobal, "", 0);
    auto check = [](const std::string& folder, const std::vector<DefinicijaTablice>& defs) {
        for (const DefinicijaTablice& d : defs) {
            // Definitions carry the file extension while the store and the index count take the
            // bare name, so "RN.DB" is cut to "RN" at the dot.
            std::string base = d.Ime.substr(0, d.Ime.find('.'));
            TableSchema s = StoreForDirectory(folder)->Schema(base);
            EXPECT_EQ(s.Fields.Count(), d.Polja.Count()) << d.Ime;
            EXPECT_EQ(IndexFileCount(folder, base), d.BrojIndeksnih) << d.Ime;
        }
    };
    check(L(), TabliceLokal());
    check(PutanjaGlobal, TabliceGlobal());
}

TEST_F(SchemaTest, AMissingTableIsCreatedEmptyWithItsPrimaryIndex)
{
    OdrzavanjeLokal(L(), "RN.DB", 0);
    EXPECT_EQ(IndexFileCount(L(), "RN"), 1);
    TTable t;
    t.SetDatabaseName(L());
    t.SetTableName("RN");
    t.Open();
    EXPECT_EQ(t.RecordCount(), 0);
    // A name that no definition has is passed over without an exception and leaves no file behind.
    OdrzavanjeLokal(L(), "NEPOZNATA.DB", 0);
    EXPECT_FALSE(StoreForDirectory(L())->TableExists("NEPOZNATA"));
}

TEST_F(SchemaTest, AMissingSecondaryIndexIsRebuiltAndTheRowsStay)
{
    const DefinicijaTablice& rns = *NadjiDefiniciju(TabliceLokal(), "RNS.DB");
    MakeDefined(L(), rns, {{Variant(1), Variant(1)}, {Variant(1), Variant(2)}});
    ASSERT_TRUE(DeleteTableFile(L(), "RNS.Y01"));
    // Taking away one file of the secondary index is enough to make the count differ from the
    // defined 3, and that difference is what the upkeep acts on.
    EXPECT_NE(IndexFileCount(L(), "RNS"), 3);
    OdrzavanjeLokal(L(), "RNS.DB", 0);
    EXPECT_EQ(IndexFileCount(L(), "RNS"), 3);
    TTable t;
    t.SetDatabaseName(L());
    t.SetTableName("RNS");
    t.Open();
    EXPECT_EQ(t.RecordCount(), 2);
    // No expectation follows because the call is itself the check: an exception from selecting the
    // rebuilt index would fail the test.
    t.SetIndexName("Broj_Opis");
}

TEST_F(SchemaTest, ARepairRestructuresATableWithAFieldMissingKeepingEveryValue)
{
    // This is a copy, so removing a field here leaves the shared definition, which the upkeep
    // compares with, at its ten fields.
    DefinicijaTablice old = *NadjiDefiniciju(TabliceLokal(), "ART_RN.DB");
    old.Polja.Items().pop_back();  // without Cijena2
    MakeDefined(L(), old, {{Variant("001"), Variant("Kruh"), Variant("KRUH"), Variant(7)}});
    OdrzavanjeLokal(L(), "ART_RN.DB", 0);  // a check looks at the index files only
    // The old copy kept all its index definitions, so the index files match and mode 0 leaves the
    // table at 9 fields.
    EXPECT_EQ(StoreForDirectory(L())->Schema("ART_RN").Fields.Count(), 9);
    OdrzavanjeLokal(L(), "ART_RN.DB", 1);
    EXPECT_EQ(StoreForDirectory(L())->Schema("ART_RN").Fields.Count(), 10);
    EXPECT_EQ(IndexFileCount(L(), "ART_RN"), 7);
    TTable t;
    t.SetDatabaseName(L());
    t.SetTableName("ART_RN");
    t.Open();
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Kruh");
    EXPECT_EQ(t.FieldByName("Code")->AsInteger(), 7);
    // The restored field has no source in the old rows, so it comes out null rather than zero.
    EXPECT_TRUE(t.FieldByName("Cijena2")->IsNull());
}

TEST_F(SchemaTest, UserCodesSurviveARestructureAndTheBurntNumbersStayBurnt)
{
    DefinicijaTablice old = *NadjiDefiniciju(TabliceLokal(), "USERS.DB");
    old.Polja.Items().pop_back();  // without Vlasnik
    MakeDefined(L(), old);
    {
        TTable t;
        t.SetDatabaseName(L());
        t.SetTableName("USERS");
        t.Open();
        // The null first value lets the autoincrement field number the rows 1 to 5. Deleting 3 and
        // 4 afterwards leaves a gap, without which copied codes could not be told from renumbered
        // ones.
        for (int i = 1; i <= 5; ++i) t.AppendRecord({Variant(), Variant("K" + std::to_string(i))});
        for (int code : {3, 4}) {
            ASSERT_TRUE(t.Locate("Code", Variant(code)));
            t.Delete();
        }
    }
    // The inner block has ended, so the table object that wrote the rows is gone before the
    // restructure replaces the files.
    OdrzavanjeLokal(L(), "USERS.DB", 1);
    TTable t;
    t.SetDatabaseName(L());
    t.SetTableName("USERS");
    t.Open();
    std::vector<std::int64_t> codes;
    for (t.First(); !t.Eof(); t.Next()) codes.push_back(t.FieldByName("Code")->AsInteger());
    // Renumbering during the copy would give 1, 2, 3 here.
    EXPECT_EQ(codes, (std::vector<std::int64_t>{1, 2, 5}));
    t.AppendRecord({Variant(), Variant("K6")});
    // The counter goes on after 5. Neither the freed 3 nor 4 is handed out again, so a deleted
    // user's code cannot pass to a new user.
    EXPECT_EQ(t.FieldByName("Code")->AsInteger(), 6);
}

TEST_F(SchemaTest, AFailedRestructureIsReportedAndTheOldTableKeepsItsRowsAndIndexesAndANestedUpkeepReturns)
{
    DefinicijaTablice old = *NadjiDefiniciju(TabliceGlobal(), "PLACANJE.DB");
    old.Polja.Items().pop_back();  // without Broj
    // The unique _Sifra index has to go, or the two rows with "01" below could not be stored. The
    // restructure then fails when it brings the rows under the current definition, which has that
    // index.
    old.Indeksi.Clear();
    old.Indeksi.Add("", "Code", ixPrimary | ixUnique);
    MakeDefined(PutanjaGlobal,
                old,
                {{Variant(), Variant("01"), Variant("Gotovina")}, {Variant(), Variant("01"), Variant("Kartica")}});
    DialogScript script;
    // The notice comes while the group's upkeep runs: an upkeep called there returns at once.
    script
        .Expect(
            {.kind = "form", .name = "Pitanje", .textContains = "Restrukturiranje tablice PLACANJE.DB nije uspjelo"})
        .Do([&](const ModalQuestion&) {
            OdrzavanjeGlobal(PutanjaGlobal, "POR_RN.DB", 0);
            return ModalAnswer{.result = 1};
        });
    OdrzavanjeGlobal(PutanjaGlobal, "PLACANJE.DB", 1);
    // The nested call from the dialog did no work, so the table it asked for is still absent.
    EXPECT_FALSE(StoreForDirectory(PutanjaGlobal)->TableExists("POR_RN"));
    // The same call made after the outer upkeep has ended does create the table. The mark that an
    // upkeep is running is therefore cleared even when the restructure failed.
    OdrzavanjeGlobal(PutanjaGlobal, "POR_RN.DB", 0);
    EXPECT_TRUE(StoreForDirectory(PutanjaGlobal)->TableExists("POR_RN"));
    TableSchema s = StoreForDirectory(PutanjaGlobal)->Schema("PLACANJE");
    // Three fields and one index are the old layout: nothing of the new definition was left half
    // applied.
    EXPECT_EQ(s.Fields.Count(), 3);
    EXPECT_EQ(s.Indexes.Count(), 1);
    TTable t;
    t.SetDatabaseName(PutanjaGlobal);
    t.SetTableName("PLACANJE");
    t.Open();
    EXPECT_EQ(t.RecordCount(), 2);
}

TEST_F(SchemaTest, TheAmountFieldsGetTheirKindsWhenATableOpens)
{
    OdrzavanjeLokal(L(), "RNS.DB", 0);
    // Polja returns a routine that can be empty, so it is tested before the call. Tables with no
    // fields to mark give an empty one, as the last two lines check.
    TRutinaTablice marks = lokals.Polja("RNS.DB");
    ASSERT_TRUE(marks);
    TTable t;
    t.SetDatabaseName(L());
    t.SetTableName("RNS");
    t.Open();
    // Set before the routine runs, to show that it fills in a Tag only where none was given.
    t.FieldByName("Porez")->Tag = 3;
    marks(t);
    EXPECT_EQ(t.FieldByName("Vrijednost")->Tag, -1);
    EXPECT_EQ(t.FieldByName("Cijena0")->Tag, -11);
    EXPECT_EQ(t.FieldByName("Porez")->Tag, 3);  // a kind already set stays
    EXPECT_FALSE(lokals.Polja("USERS.DB"));
    EXPECT_FALSE(globals.Polja("POR_RN.DB"));
}

}  // namespace

}  // namespace brissa
