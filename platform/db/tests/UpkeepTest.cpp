// Tests of table upkeep: index files, restructuring, copy, rename, empty and repair.
#include "DbTestUtil.h"

#include "platform/db/DbErrors.h"
#include "platform/db/Session.h"
#include "platform/db/Store.h"
#include "platform/db/TableUpkeep.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace {

// Runs the maintenance functions on a small two-row table and checks the result by reopening it
// through TTable. Each test gets a fresh ART_RN in its own scratch directory, with a primary key
// and two secondary indexes, one of them ignoring case. Most of the functions work on a directory
// and a table name rather than on an open table, so the tests close their tables before the files
// are rebuilt or removed; one test leaves a table open to see the refusal. The last tests cover a
// transaction over two tables and the copying of whole directories.
class Upkeep : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeTable(dir.Path(),
                  "ART_RN",
                  {{"Sifra", ftString, 40},
                   {"Naziv", ftString, 60},
                   {"Code", ftInteger, 0},
                   {"Cijena1", ftFloat, 0},
                   {"Cijena2", ftFloat, 0}},
                  {{"", "Sifra", ixPrimary}, {"Code", "Code", 0}, {"_Naziv", "Naziv", ixCaseInsensitive}});
        TTable t;
        OpenTable(t, dir.Path(), "ART_RN");
        t.AppendRecord({"A1", "Šećer", 1, 2.5, 3.0});
        t.AppendRecord({"A2", "Brašno", 2, 1.25, 1.5});
    }
    ScratchDir dir;
};

TEST_F(Upkeep, FileViewCountsAndDeletesIndexFiles)
{
    std::vector<std::string> names;
    for (const TableFileInfo& f : TableFiles(dir.Path(), "ART_RN.DB")) names.push_back(f.Name);
    EXPECT_EQ(
        names,
        (std::vector<std::string>{"ART_RN.DB", "ART_RN.PX", "ART_RN.X01", "ART_RN.Y01", "ART_RN.X02", "ART_RN.Y02"}));
    // One PX file for the primary key and an X and Y pair for each of the two secondary indexes: 1
    // + 2 * 2 = 5.
    EXPECT_EQ(IndexFileCount(dir.Path(), "ART_RN"), 5);
    EXPECT_TRUE(DeleteTableFile(dir.Path(), "ART_RN.Y02"));  // the second secondary index goes
    // Naming either half of a pair is enough to drop both: deleting Y02 takes X02 too, so 5
    // becomes 3.
    EXPECT_EQ(IndexFileCount(dir.Path(), "ART_RN"), 3);
    EXPECT_FALSE(DeleteTableFile(dir.Path(), "ART_RN.VAL"));
    DeleteIndexFiles(dir.Path(), "ART_RN");
    EXPECT_EQ(IndexFileCount(dir.Path(), "ART_RN"), 0);
    TTable t;
    OpenTable(t, dir.Path(), "ART_RN");
    EXPECT_EQ(t.RecordCount(), 2);  // the rows stay
    t.Close();
    DeleteTableFiles(dir.Path(), "ART_RN");
    EXPECT_FALSE(t.Exists());
    DeleteTableFiles(dir.Path(), "ART_RN");  // a missing table is passed over
}

TEST_F(Upkeep, RestructureKeepsRowsAndAutoincrementNumbers)
{
    TFieldDefs fields;
    fields.Add("Sifra", ftString, 40);
    fields.Add("Naziv", ftString, 60);
    fields.Add("Code", ftString, 10);  // integer to text
    fields.Add("Cijena1", ftFloat, 0);
    fields.Add("JedMjere", ftString, 4);
    TIndexDefs indexes;
    indexes.Add("", "Sifra", ixPrimary);
    // Columns are carried over by name: Code changes type and keeps its value, Cijena2 is left out
    // and goes, and JedMjere is new and starts null.
    RestructureTable(dir.Path(), "ART_RN", fields, indexes);
    TTable t;
    OpenTable(t, dir.Path(), "ART_RN");
    EXPECT_EQ(t.FieldCount(), 5);
    EXPECT_EQ(t.FieldByName("Code")->AsString(), "1");
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Šećer");
    EXPECT_TRUE(t.FieldByName("JedMjere")->IsNull());
    EXPECT_EQ(t.FindField("Cijena2"), nullptr);
    t.Close();

    MakeTable(dir.Path(), "USERS", {{"Code", ftAutoInc, 0}, {"Sifra", ftString, 20}}, {{"", "Code", ixPrimary}});
    TTable u;
    OpenTable(u, dir.Path(), "USERS");
    for (int i = 0; i < 6; ++i) u.AppendRecord({Variant(), "x"});
    // Leaves 1, 2 and 5. The highest number given out, 6, is among those deleted, so the rows
    // alone no longer show it.
    for (int code : {3, 4, 6}) {
        ASSERT_TRUE(u.FindKey({code}));
        u.Delete();
    }
    // Must be closed first, as restructuring an open table raises ELockError.
    u.Close();
    TFieldDefs userFields;
    userFields.Add("Code", ftAutoInc);
    userFields.Add("Sifra", ftString, 20);
    userFields.Add("Password", ftString, 20);
    TIndexDefs userIndexes;
    userIndexes.Add("", "Code", ixPrimary);
    RestructureTable(dir.Path(), "USERS", userFields, userIndexes);
    u.Open();
    EXPECT_EQ(Column(u, "Code"), (std::vector<std::string>{"1", "2", "5"}));
    u.AppendRecord({Variant(), "y"});
    // Counting on from the highest remaining row would give 6; 7 shows that the counter itself
    // survives the rebuild and no number is used twice.
    EXPECT_EQ(u.FieldByName("Code")->AsInteger(), 7);
}

TEST_F(Upkeep, RestructureIsRefusedWhileTheTableIsOpen)
{
    TTable t;
    OpenTable(t, dir.Path(), "ART_RN");
    TFieldDefs fields;
    fields.Add("Sifra", ftString, 40);
    // The new layout has one column and no index, so the refusal has to come before anything is
    // changed; both rows are still counted afterwards.
    EXPECT_THROW(RestructureTable(dir.Path(), "ART_RN", fields, TIndexDefs()), ELockError);
    EXPECT_EQ(t.RecordCount(), 2);
}

TEST_F(Upkeep, CopyRenameEmptyAndRepair)
{
    ScratchDir other;
    CopyTable(dir.Path(), "ART_RN", other.Path(), "KOPIJA.DB");
    TTable c;
    OpenTable(c, other.Path(), "KOPIJA", "_Naziv");
    EXPECT_EQ(Column(c, "Naziv"), (std::vector<std::string>{"Brašno", "Šećer"}));
    c.Close();
    c.RenameTable("NOVO");
    // The renamed object follows its table to the new name. Setting the old name back then shows
    // that nothing is left under it.
    EXPECT_TRUE(c.Exists());
    c.SetTableName("KOPIJA");
    EXPECT_FALSE(c.Exists());
    EXPECT_TRUE(RepairTable(dir.Path(), "ART_RN"));
    ReindexTable(dir.Path(), "ART_RN");
    TTable t;
    // Opening in _Naziv order also checks that the index is usable after the repair and the
    // rebuild.
    OpenTable(t, dir.Path(), "ART_RN", "_Naziv");
    EXPECT_EQ(t.RecordCount(), 2);
    t.EmptyTable();
    EXPECT_TRUE(t.IsEmpty());
}

TEST_F(Upkeep, MultiTableTransactionCommitsOrRollsBackTogether)
{
    MakeTable(dir.Path(), "RN", {{"Broj", ftInteger, 0}}, {{"", "Broj", ixPrimary}});
    TDatabase db("lokal", dir.Path());
    TTable rn, art;
    // Both tables are opened through the name lokal rather than the path, which ties them to db
    // and its transaction.
    OpenTable(rn, "lokal", "RN");
    OpenTable(art, "lokal", "ART_RN");
    db.StartTransaction();
    rn.AppendRecord({1});
    art.AppendRecord({"A3", "Sol", 3});
    db.Rollback();
    // The rows were added through these same cursors, so they are refreshed before counting what
    // the rollback left.
    rn.Refresh();
    art.Refresh();
    EXPECT_EQ(rn.RecordCount(), 0);
    EXPECT_EQ(art.RecordCount(), 2);
    db.StartTransaction();
    // The same keys as in the rolled back attempt: had either row stayed behind, its primary key
    // would now clash.
    rn.AppendRecord({1});
    art.AppendRecord({"A3", "Sol", 3});
    db.Commit();
    EXPECT_EQ(rn.RecordCount(), 1);
    EXPECT_EQ(art.RecordCount(), 3);
}

TEST_F(Upkeep, ADirectoryCopiedFromItsTemplateHasItsTablesAndADeletedOneTakesThemAlong)
{
    dir.Write("readme.txt", "predložak");
    dir.MakeDir("firma");
    // The target lies inside the directory being copied, so the copy has to cope with its own
    // output appearing below the source.
    const std::string copy = dir.File("firma/godina2024");
    CopyDataDirectory(dir.Path(), copy);
    EXPECT_TRUE(dir.Exists("firma/godina2024/readme.txt"));
    if (dir.Exists("tables.sqlite-locks")) {  // tables on the files (a server keeps its locks itself)
        EXPECT_FALSE(dir.Exists("firma/godina2024/tables.sqlite-locks")) << "the template's locks stay with it";
    }
    TTable t;
    OpenTable(t, copy, "ART_RN", "_Naziv");
    EXPECT_EQ(Column(t, "Naziv"), (std::vector<std::string>{"Brašno", "Šećer"}));
    t.Close();
    // The template is not touched by a change of the copy.
    {
        // The inner block ends the life of c, so the added row is written and its table released
        // before the template is counted.
        TTable c;
        OpenTable(c, copy, "ART_RN");
        c.AppendRecord({"A3", "Sol", 3, 0.5, 0.6});
    }
    TTable original;
    OpenTable(original, dir.Path(), "ART_RN");
    EXPECT_EQ(original.RecordCount(), 2);
    original.Close();

    DeleteDataDirectory(dir.File("firma"));
    EXPECT_FALSE(dir.Exists("firma"));
    // The same path is made again, empty, so that a store still remembering the deleted tables
    // would list them here.
    dir.MakeDir("firma/godina2024");
    EXPECT_TRUE(StoreForDirectory(copy)->TableNames().empty()) << "no table is left behind for the path";
}

// A copy that cannot be written whole says why, as the system said it: a
// file too big for what the process may write (as a full disk: no room), a
// name already taken. What the caller made stays for it to remove.
TEST_F(Upkeep, ADirectoryCopyThatCannotBeWrittenSaysWhy)
{
    dir.Write("podaci.bin", std::string(300000, 'x'));
    // Gives an empty error code if the copy succeeds, which matches neither expected cause, so an
    // unexpected success fails the test.
    const auto causeOf = [&](const std::string& to) {
        try {
            CopyDataDirectory(dir.Path(), to);
        } catch (const std::filesystem::filesystem_error& e) {
            return e.code();
        }
        return std::error_code();
    };
    std::error_code cause;
    {
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, the
        // write fails with an error that the copy can report.
        auto* signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before;
        // Only the soft limit is lowered, to 100,000 bytes against a file of 300,000; with the
        // hard limit untouched, the old value can be set again without special rights.
        limited.rlim_cur = 100000;
        setrlimit(RLIMIT_FSIZE, &limited);
        cause = causeOf(dir.File("puna/godina"));
        // The limit holds for the whole process, so it is lifted before any check runs, and before
        // the signal gets its old handling back.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signal);
    }
    EXPECT_EQ(cause, std::errc::file_too_large) << cause.message();
    dir.MakeDir("zauzeta");
    dir.Write("zauzeta/podaci.bin", "drugi");
    EXPECT_EQ(causeOf(dir.File("zauzeta")), std::errc::file_exists);
    EXPECT_EQ(dir.Read("zauzeta/podaci.bin"), "drugi") << "never copied over";
}

}  // namespace
