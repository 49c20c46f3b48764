// The table component with the open-tables registry: registering opens and
// changes, the guards and refusals, the account-code rule.

#include "PosTestSupport.h"

#include "brissa/components/FormRegistry.h"
#include "brissa/components/TableRoutines.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Session.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

// The base fixture supplies new data folders for each test, so the open counts read with Row start
// from nothing. Tables made with Table belong to the fixture and are destroyed in TearDown before
// the folders go.
class MyTableTest : public PosTest {};

TEST_F(MyTableTest, TablesTakeTheSessionOfTheirDatabaseAndAreClosedInEither)
{
    struct Case {
        const char* database;
        const char* session;
    } cases[] = {
        {"Lokal", "Default"},
        {"LOKAL2", "Druga"},
        {"global", "Default"},
        {"Global2", "Druga"},
        {"LINK", "Druga"},
    };
    // This name is global to the program, so it is set back to Default further down; otherwise
    // later tests would open their tables under Druga.
    ImeSesije2 = "Druga";
    for (const Case& c : cases) EXPECT_EQ(SesijaBaze(c.database), c.session) << c.database;
    // A database name that is not one of the known aliases, such as a folder path, gets an empty
    // session name.
    EXPECT_EQ(SesijaBaze("/drugdje/podaci"), "");

    TMyTable& first = Table("Lokal", "RN.DB");
    TMyTable& second = Table("Lokal2", "RN.DB");
    // Both start from the same lower-case name, so the open shows its two outcomes: the first
    // table already matches Default apart from case and keeps its spelling, the second needs Druga
    // and is changed.
    first.SessionName = second.SessionName = "default";
    first.Open();
    second.Open();
    EXPECT_EQ(first.SessionName, "default") << "a name that differs only in case stays";
    EXPECT_EQ(second.SessionName, "Druga");
    EXPECT_EQ(first.Slot, second.Slot) << "LOKAL2 shares the entry of LOKAL";
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB").first, 2) << "both opens registered in the local folder";

    // With a second session, closing the databases closes the tables of both.
    TSession druga;
    druga.SessionName = "Druga";
    // The pointer refers to a local object, so it is cleared right after the close, before the
    // session is destroyed and TearDown runs.
    Sesija2 = &druga;
    ZatvoriBaze(false);
    Sesija2 = nullptr;
    ImeSesije2 = "Default";
    EXPECT_EQ(first.State(), dsInactive);
    EXPECT_EQ(second.State(), dsInactive);
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB").first, 0);
}

TEST_F(MyTableTest, AFreshFolderGetsEachTableAtItsFirstOpen)
{
    TMyTable& rn = Table("Lokal", "rn.db");
    // Nothing has created RN yet: this one open makes the table with its index and the OPEN
    // registry table, and enters the first user. The name was given in lower case, yet the row is
    // found under RN.DB.
    rn.Open();
    EXPECT_TRUE(rn.Active());
    EXPECT_EQ(IndexFileCount(PutanjaLokal, "RN"), 1);
    EXPECT_TRUE(StoreForDirectory(PutanjaLokal)->TableExists("OPEN"));
    EXPECT_TRUE(RegistarLokal->PrviKorisnik);
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB"), std::make_pair(1, false));
    EXPECT_EQ(BrojacRegistra(), 1);
    // The amount fields have their kinds.
    EXPECT_EQ(rn.FieldByName("Vrijednost")->Tag, -11);
}

TEST_F(MyTableTest, OpensOfEveryComponentAreCountedAndTheLastCloseGivesZero)
{
    TMyTable& a = Table("Lokal", "RN.DB");
    TMyTable& b = Table("LOKAL", "RN.DB");
    a.Open();
    int checks = 0;
    // The upkeep hook is wrapped only after the first open, so the counter sees just what the
    // second open does. The wrapper refers to locals of this test, so the saved hooks must be put
    // back before it ends.
    TSchemaHooks saved = lokals;
    lokals.Odrzavanje = [&](const std::string& f, const std::string& t, int m) {
        ++checks;
        saved.Odrzavanje(f, t, m);
    };
    b.Open();
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB").first, 2);
    EXPECT_EQ(checks, 0);
    // The count belongs to the table and not to the component: asked through a, it includes the
    // open made by b.
    EXPECT_EQ(BrojOtvaranja(&a), 2);
    b.Close();
    a.Close();
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB").first, 0);
    EXPECT_EQ(BrojacRegistra(), 0);
    lokals = saved;
}

TEST_F(MyTableTest, TwoPostsInOneOpenMarkTheChangeOnceAndAReopenMarksAgain)
{
    TMyTable& rn = Table("Lokal", "RN.DB");
    rn.FreeToModify = true;
    rn.Open();
    int registryPosts = 0;
    // Attached after the open, so the registry post that counted the open is not included. Of the
    // two appends only the first writes to the registry, which gives 1.
    RegistarLokal->AfterPost = [&](TDataSet&) { ++registryPosts; };
    for (int i = 1; i <= 2; ++i) rn.AppendRecord({Variant(i)});
    EXPECT_EQ(registryPosts, 1);
    EXPECT_TRUE(Row(PutanjaLokal, "RN.DB").second);
    EXPECT_TRUE(rn.Promijenjena);
    rn.Close();
    // Closing wrote to the registry as well, so the counter restarts here to measure the reopen
    // and the edit alone.
    registryPosts = 0;
    rn.Open();
    rn.Edit();
    rn.FieldByName("Operater")->SetAsInteger(3);
    rn.Post();
    EXPECT_EQ(registryPosts, 3);  // the count, Changed cleared for the first user, the change
    // The handler refers to a local counter, and closing the table in TearDown posts to the
    // registry again, so it has to be removed here.
    RegistarLokal->AfterPost = nullptr;
}

TEST_F(MyTableTest, TheGuardsRefuseAsTheirTextsSay)
{
    TMyTable& art = Table("Lokal", "ART_RN.DB");
    art.Open();
    // Without FreeToModify an insert begins but its post is cancelled silently.
    art.Append();
    art.FieldByName("Sifra")->SetAsString("1");
    EXPECT_THROW(art.Post(), EAbort);
    EXPECT_EQ(art.State(), dsBrowse);
    EXPECT_EQ(art.RecordCount(), 0);
    // The same append that was refused above now goes through, which shows that the permission
    // alone made the difference.
    DozvoliPromjene(&art);
    art.AppendRecord({Variant("1"), Variant("Kruh")});
    EXPECT_EQ(art.RecordCount(), 1);
    art.FreeToDelete = false;
    ZabraniPromjene(&art);
    DialogScript script;
    // Unlike the refused post, a refused delete tells the user why before it aborts.
    ExpectNotice(script, "Nije dozvoljeno brisanje.");
    EXPECT_THROW(art.Delete(), EAbort);
    EXPECT_EQ(art.RecordCount(), 1);
    art.FreeToInsert = false;
    // Here Append itself refuses, before a record can be filled in; without FreeToModify the
    // refusal came only at the post.
    EXPECT_THROW(art.Append(), EAbort);
}

TEST_F(MyTableTest, ACodeOtherDataUseIsNotDeleted)
{
    // The table is built by hand in the global folder before the component opens it, so that it
    // has the Items and Active columns and a row with 3 items.
    TTable t;
    t.SetDatabaseName(PutanjaGlobal);
    t.SetTableName("SIFRE");
    t.FieldDefs().Add("Sifra", ftString, 5);
    t.FieldDefs().Add("Items", ftInteger);
    t.FieldDefs().Add("Active", ftString, 1);
    t.IndexDefs().Add("", "Sifra", ixPrimary | ixUnique);
    t.CreateTable();
    t.Open();
    t.AppendRecord({Variant("A"), Variant(3), Variant("D")});
    t.Close();
    TMyTable& s = Table("Global", "SIFRE.DB");
    s.Open();
    // The component sets these flags when it opens a table with such columns. They are asserted
    // first because the refusal below depends on the item count being recognised.
    ASSERT_TRUE(s.PoljeStavki);
    ASSERT_TRUE(s.PoljeAktivan);
    DialogScript script;
    ExpectNotice(script, "Nije dozvoljeno brisanje šifre,\r\njer postoje podaci vezani uz šifru.");
    EXPECT_THROW(s.Delete(), EAbort);
    EXPECT_EQ(s.RecordCount(), 1);
}

TEST_F(MyTableTest, AnAccountTextChangeRenumbersItsCodeUnlessDataUseIt)
{
    TTable t;
    t.SetDatabaseName(PutanjaGlobal);
    t.SetTableName("KONTA");
    t.FieldDefs().Add("Konto", ftString, 10);
    t.FieldDefs().Add("Code", ftInteger);
    t.FieldDefs().Add("Items", ftInteger);
    t.IndexDefs().Add("", "Konto", ixPrimary | ixUnique);
    t.CreateTable();
    t.Open();
    // The starting pair is account 1200 with code 11200; after the edit to 1210 the code must
    // follow to 11210, though the test never writes it.
    t.AppendRecord({Variant("1200"), Variant(11200)});
    t.Close();
    TMyTable& k = Table("GLOBAL", "KONTA.DB");
    k.Open();
    ASSERT_TRUE(k.PoljeSifreKonta);
    k.Edit();
    k.FieldByName("Konto")->SetAsString("1210");
    k.Post();
    EXPECT_EQ(k.FieldByName("Code")->AsInteger(), 11210);
    // The account text is unchanged in this post, so setting the item count is accepted. From here
    // on 5 items hold the account and the next text change is refused.
    k.Edit();
    k.FieldByName("Items")->SetAsInteger(5);
    k.Post();
    k.Edit();
    k.FieldByName("Konto")->SetAsString("1220");
    DialogScript script;
    ExpectNotice(script, "Nije dozvoljena promjena konta,\r\njer postoje podaci vezani uz konto.");
    EXPECT_THROW(k.Post(), EAbort);
    // Drops the refused edit, so that the record reads 1210 again and not the typed 1220.
    k.Cancel();
    EXPECT_EQ(k.FieldByName("Konto")->AsString(), "1210");
}

TEST_F(MyTableTest, ATableOutOfUseIsNotUnregisteredUntilItClosesForGood)
{
    TMyTable& rn = Table("Lokal", "RN.DB");
    rn.Open();
    // The table becomes inactive but its registration stays, so the count remains 1. Opening it
    // again must not raise the count to 2, and only ZatvoriTablicuX brings it to 0.
    OdloziTablicu(&rn);
    EXPECT_FALSE(rn.Active());
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB").first, 1);
    rn.Open();
    ZatvoriTablicuXZadrzi(&rn);
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB").first, 1);
    rn.Open();  // the kept cursor: not registered again
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB").first, 1);
    ZatvoriTablicuX(&rn);
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB").first, 0);
}

// A registry row that cannot be written (a full disk) fails the open that
// needs it, with the engine's error, instead of being tried for ever.
TEST_F(MyTableTest, ARegistryRowThatCannotBeWrittenFailsTheOpenAtOnce)
{
    // The first open creates the registry and the row for RN.DB, so RegistarLokal exists when the
    // handler is attached below.
    Table("Lokal", "RN.DB").Open();
    RegistarLokal->BeforePost = [](TDataSet& d) {
        // Only inserts fail, so the existing row for RN.DB can still be updated while RNS.DB,
        // which needs a new row, cannot get one.
        if (d.State() == dsInsert) RaiseEngineError(DbErrorCode::DiskFull, "Disk full.\nDirectory: /lokal");
    };
    TMyTable& rns = Table("Lokal", "RNS.DB");
    // Gives the answer 1 to whatever is asked, so no dialog can hold up the test. It is a local
    // object, so the previous answerer is put back before the scope ends.
    struct OK : ModalAnswerer {
        std::optional<ModalAnswer> Answer(const ModalQuestion&) override { return ModalAnswer{.result = 1}; }
    } ok;
    ModalAnswerer* prije = CurrentModalAnswerer();
    SetModalAnswerer(&ok);
    bool otvorena = true;
    try {
        rns.Open();
    } catch (const std::exception&) {
        otvorena = false;
    }
    SetModalAnswerer(prije);
    RegistarLokal->BeforePost = nullptr;
    EXPECT_FALSE(otvorena);
    EXPECT_FALSE(rns.Active());
    // The description replaces the engine's text and keeps the folder, but leaves out the SQL
    // COMMIT line.
    EXPECT_EQ(OpisGreske(EDBEngineError(DbErrorCode::DiskFull, "Disk full.\nSQL COMMIT: full\nDirectory: /lokal")),
              "Disk je pun: podaci nisu zapisani.\r\nMapa: /lokal");
}

TEST_F(MyTableTest, ClosingWithoutARowReportsTheCorruptRegistry)
{
    TMyTable& rn = Table("Lokal", "RN.DB");
    rn.Open();
    {
        // A second cursor deletes the row behind the component's back, and the block closes it
        // before the table itself is closed.
        TTable reg;
        reg.SetDatabaseName(PutanjaLokal);
        reg.SetTableName("OPEN");
        reg.Open();
        ASSERT_TRUE(reg.FindKey({Variant("RN.DB")}));
        reg.Delete();
    }
    DialogScript script;
    ExpectNotice(script, "User error 4:\r\nTable \"OPEN.DB\" corrupt.");
    // Closing may return normally or throw, but if it throws the message must be ESC. The notice
    // is expected either way.
    try {
        rn.Close();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "ESC");
    }
}

}  // namespace

namespace {

class LastRecordTest : public PosTest {};

// Each case: the rows of RNS.DB as {Broj, Stavka}, the head the lines table
// follows (0: no master), and the Stavka reported (0: no report).
struct LastRecordCase {
    std::vector<std::pair<int, int>> lines;
    int head;
    int reported;
};

TEST_F(LastRecordTest, OpeningReportsTheLastRecordInOrderAndWithinTheMastersRange)
{
    const LastRecordCase cases[] = {
        {{}, 0, 0},                                // an empty table reports nothing
        {{{1, 1}, {1, 2}, {2, 1}}, 0, 1},          // the last of the key order: 2/1
        {{{1, 1}, {1, 2}, {1, 3}, {2, 1}}, 1, 3},  // within head 1
        {{{1, 1}, {2, 1}}, 3, 0},                  // a head without lines
    };
    for (const auto& c : cases) {
        TTable raw;
        raw.SetDatabaseName(PutanjaLokal);
        raw.SetTableName("RNS");
        // RNS is dropped and made again for each case, so no lines are left from the one before.
        // RN keeps its rows, which is why the head is looked up before it is appended.
        if (raw.Exists()) raw.DeleteTable();
        OdrzavanjeLokal(PutanjaLokal, "RNS.DB", 0);
        OdrzavanjeLokal(PutanjaLokal, "RN.DB", 0);
        raw.Open();
        for (auto [broj, stavka] : c.lines) raw.AppendRecord({Variant(broj), Variant(stavka)});
        raw.Close();
        TTable head;
        head.SetDatabaseName(PutanjaLokal);
        head.SetTableName("RN");
        TDataSource headSource(&head);
        TMyTable lines;
        lines.SetDatabaseName("Lokal");
        lines.SetTableName("RNS.DB");
        if (c.head) {
            head.Open();
            if (!head.FindKey({Variant(c.head)})) head.AppendRecord({Variant(c.head)});
            // The link is set before the open, so the report already respects the range. With head
            // 1 the last line is 1/3 and 3 is reported, where the whole table would end at 2/1 and
            // give 1.
            lines.SetMasterSource(&headSource);
            lines.SetMasterFields("Broj");
        }
        int reported = 0, calls = 0;
        // During the call the data set stands on the last record, so the handler can read its
        // fields directly. The call count separates no report from a report of 0.
        lines.OnNewLastRecord = [&](TDataSet& d) {
            ++calls;
            reported = static_cast<int>(d.FieldByName("Stavka")->AsInteger());
        };
        lines.Open();
        EXPECT_EQ(reported, c.reported) << c.lines.size() << " lines, head " << c.head;
        EXPECT_EQ(calls, c.reported ? 1 : 0);
        if (!lines.IsEmpty()) {
            EXPECT_TRUE(lines.Bof());  // back on the first record
        }
        lines.Close();
        head.Close();
    }
}

TEST_F(LastRecordTest, ATableTakenBackIntoUseReportsAgainWhatIsLastNow)
{
    TMyTable& users = Table("Lokal", "USERS.DB");
    // Without this the two appends below would be cancelled at their post.
    users.FreeToModify = true;
    int reported = 0;
    users.OnNewLastRecord = [&](TDataSet& d) { reported = static_cast<int>(d.FieldByName("Code")->AsInteger()); };
    users.Open();
    EXPECT_EQ(reported, 0);
    users.AppendRecord({Variant(), Variant("A")});
    users.AppendRecord({Variant(), Variant("B")});
    OdloziTablicu(&users);  // out of use, as when its form closes
    EXPECT_FALSE(users.Active());
    users.Open();
    // No code was given to either row, yet they hold 1 and 2. The reopen reports 2, the last one
    // now, and leaves the cursor on the first.
    EXPECT_EQ(reported, 2);
    EXPECT_EQ(users.FieldByName("Code")->AsInteger(), 1);
}

}  // namespace

}  // namespace brissa
