// The table class's states: in use, out of use, closed with its cursor kept,
// and what opening and closing do in each; retries of a failing open.

#include "TableTestSupport.h"

#include "platform/db/DataSource.h"
#include "platform/db/DbErrors.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

// Counts its open steps; repairs by making the missing table when asked to.
class CountingTable : public TMyTableX {
public:
    // beforeOpen counts ordinary open steps and repairs counts the steps run in repair mode, so a
    // test can tell a plain retry from a repair.
    int beforeOpen = 0, repairs = 0;
    std::function<void()> repair;

protected:
    void DoBeforeOpenStep() override
    {
        // In repair mode the inherited step is skipped. The flag is cleared only when a repair was
        // really made; a table without a repair routine leaves it set for the opening code to deal
        // with.
        if (PopraviPriOtvaranju) {
            ++repairs;
            if (repair) {
                repair();
                PopraviPriOtvaranju = false;
            }
            return;
        }
        ++beforeOpen;
        TMyTableX::DoBeforeOpenStep();
    }
};

class DataSetHooksTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        MakeArticles(PutanjaLokal, "ART", 3);
        art.SetDatabaseName("Lokal");
        // Given in lower case on purpose: the first test expects it back as ART.DB.
        art.SetTableName("art.db");
        art.Name = "Artikli";
    }
    struct States {
        bool otvorena, omogucena, zadrzana, kept, active;
    };
    // The values are positional, in the order of the States fields: open, in use, cursor held, on
    // the kept list, active. The expected sets in the tests are written in the same order.
    static States Of(const TMyTableX& t) { return {t.Otvorena, t.Omogucena, t.Zadrzana, t.UZadrzanima, t.Active()}; }
    static void ExpectStates(const TMyTableX& t, States want, const char* what)
    {
        States s = Of(t);
        EXPECT_EQ(s.otvorena, want.otvorena) << what;
        EXPECT_EQ(s.omogucena, want.omogucena) << what;
        EXPECT_EQ(s.zadrzana, want.zadrzana) << what;
        EXPECT_EQ(s.kept, want.kept) << what;
        EXPECT_EQ(s.active, want.active) << what;
    }
    CountingTable art;
};

TEST_F(DataSetHooksTest, TheNameIsStoredInUpperCase)
{
    EXPECT_EQ(art.TableName(), "ART.DB");
}

TEST_F(DataSetHooksTest, TheFourStatesFollowOpeningClosingAndTakingOutOfUse)
{
    ExpectStates(art, {false, false, false, false, false}, "closed");
    art.Open();
    ExpectStates(art, {true, true, true, false, true}, "in use");
    // With OstaviOtvorenu set, Close only takes the table out of use: Otvorena and Zadrzana stay
    // true, and the list entry still counts one open but none in use.
    art.OstaviOtvorenu = true;
    art.Close();
    ExpectStates(art, {true, false, true, false, false}, "out of use");
    EXPECT_TRUE(art.ControlsDisabled());
    EXPECT_EQ(UlazListe(art.Slot).Otvoreno, 1);
    EXPECT_EQ(UlazListe(art.Slot).Koristeno, 0);
    art.OstaviOtvorenu = false;
    // This starts from the out-of-use state, not from an active table, and must still end with the
    // cursor on the kept list.
    ZatvoriTablicuXZadrzi(&art);
    ExpectStates(art, {false, false, true, true, false}, "closed, cursor kept");
    EXPECT_EQ(BrojZadrzanih(), 1);
    art.Open();
    ExpectStates(art, {true, true, true, false, true}, "opened on the kept cursor");
    EXPECT_EQ(BrojZadrzanih(), 0);
    ZatvoriTablicuXZadrzi(&art);
    // Dropping the kept cursor clears the last two states, and the tag bit for the final closing
    // must not be left behind.
    ZatvoriPrvuZadrzanu();
    ExpectStates(art, {false, false, false, false, false}, "closed for good");
    EXPECT_EQ(art.Tag & TagKonacnoZatvaranje, 0);
}

TEST_F(DataSetHooksTest, ATableTakenOutOfUseComesBackRefreshedOnItsFirstRecordWithoutANewOpen)
{
    art.Open();
    art.Last();
    art.OstaviOtvorenu = true;
    art.Close();
    // Another program copy adds a row meanwhile.
    TTable other;
    other.SetDatabaseName(PutanjaLokal);
    other.SetTableName("ART");
    other.Open();
    // The code 0 sorts before the existing ones, so the new row can only be seen as the current
    // record if the table is both refreshed and moved from its last record to its first.
    other.AppendRecord({Variant("0"), Variant("Novi"), Variant(1.0), Variant(1)});
    other.Close();
    art.Open();
    // Still 1 after the second Open: the table came back into use without another open step.
    EXPECT_EQ(art.beforeOpen, 1);
    EXPECT_TRUE(art.Active());
    EXPECT_FALSE(art.ControlsDisabled());
    EXPECT_EQ(art.FieldByName("Sifra")->AsString(), "0");
    EXPECT_EQ(art.RecordCount(), 4);
}

TEST_F(DataSetHooksTest, AnOperationThatNeedsTheTableTakesItBackIntoUse)
{
    art.Open();
    art.OstaviOtvorenu = true;
    art.Close();
    // Next first brings the table back on its first record and then moves, which gives code 2.
    art.Next();
    EXPECT_TRUE(art.Active());
    EXPECT_EQ(art.FieldByName("Sifra")->AsString(), "2");
    art.OstaviOtvorenu = false;
    art.Close();
    EXPECT_EQ(art.RecordCount(), 3);  // a closed table opens itself
    EXPECT_TRUE(art.Active());
}

TEST_F(DataSetHooksTest, ClosingPostsAnEditAndDropsANewRecord)
{
    art.Open();
    art.Edit();
    art.FieldByName("Naziv")->SetAsString("Promijenjen");
    // A changed existing record is posted by Close, while the unfinished appended one below is
    // dropped, so the count stays at 3.
    art.Close();
    art.Open();
    EXPECT_EQ(art.FieldByName("Naziv")->AsString(), "Promijenjen");
    art.Append();
    art.FieldByName("Sifra")->SetAsString("9");
    art.Close();
    art.Open();
    EXPECT_EQ(art.RecordCount(), 3);
}

TEST_F(DataSetHooksTest, ADetailOpensItsMasterFirst)
{
    MakeArticles(PutanjaLokal, "STAVKE", 2);
    CountingTable detail;
    detail.SetDatabaseName("LOKAL");
    detail.SetTableName("STAVKE.DB");
    TDataSource source(&art);
    detail.SetMasterSource(&source);
    detail.SetMasterFields("Sifra");
    detail.Open();
    EXPECT_TRUE(art.Active());
    // The detail table holds two rows; only the one whose Sifra matches the master's first record
    // is counted, which shows that the link was in force on opening.
    EXPECT_EQ(detail.RecordCount(), 1);
}

TEST_F(DataSetHooksTest, AFailingOpenFreesIdleTablesThenRepairsOnceThenRaisesTheStoredText)
{
    CountingTable missing;
    missing.SetDatabaseName("LOKAL");
    missing.SetTableName("NOVA.DB");
    int frees = 0;
    RutinaOslobadjanja = [&] {
        // The first call makes the missing table and reports success, so the open is tried again
        // with no repair. Later calls return false, which sends the next two tables on to the
        // repair step.
        if (++frees > 1) return false;
        MakeArticles(PutanjaLokal, "NOVA", 1);
        return true;
    };
    missing.Open();
    EXPECT_TRUE(missing.Active());
    EXPECT_EQ(missing.repairs, 0);
    // The retry after freeing does not repeat the open step.
    EXPECT_EQ(missing.beforeOpen, 1);

    CountingTable repaired;
    repaired.SetDatabaseName("LOKAL");
    repaired.SetTableName("DRUGA.DB");
    repaired.repair = [&] { MakeArticles(PutanjaLokal, "DRUGA", 2); };
    repaired.Open();
    EXPECT_EQ(repaired.repairs, 1);
    EXPECT_EQ(repaired.RecordCount(), 2);

    CountingTable hopeless;
    hopeless.SetDatabaseName("LOKAL");
    hopeless.SetTableName("NEMA.DB");
    try {
        hopeless.Open();
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("NEMA"), std::string::npos) << e.what();
    }
    // One repair attempt is made even though this table has no routine for it. After the failure
    // the flag must be down and the table not marked open, or a later open would start in repair
    // mode.
    EXPECT_EQ(hopeless.repairs, 1);
    EXPECT_FALSE(hopeless.PopraviPriOtvaranju);
    EXPECT_FALSE(hopeless.Otvorena);
}

TEST_F(DataSetHooksTest, TheReleaseHookRunsWhenTooManyTablesAreOpen)
{
    // With a limit of 0 a single open table is already too many, so the hook must run. The limit
    // is raised again before the check.
    NajviseOtvorenih = 0;
    int calls = 0;
    RutinaOslobadjanja = [&] {
        ++calls;
        return false;
    };
    art.Open();
    art.OstaviOtvorenu = true;
    art.Close();
    NajviseOtvorenih = 100;
    EXPECT_GE(calls, 1);
}

TEST_F(DataSetHooksTest, ActivatingOpensAndReportsWhetherTheTableWasClosed)
{
    // The result tells whether the call had to open the table: true on the closed one, false when
    // it is already active.
    EXPECT_TRUE(AktivirajTablicuX(&art));
    EXPECT_TRUE(art.Active());
    EXPECT_FALSE(art.OtvaraSe);
    EXPECT_FALSE(AktivirajTablicuX(&art));
}

}  // namespace

}  // namespace brissa
