// The table routines: states in and out, failed posts, master values, files.

#include "TableTestSupport.h"

#include "brissa/components/SchemaHooks.h"
#include "brissa/components/TableRoutines.h"
#include "platform/db/DataSource.h"
#include "platform/db/TableUpkeep.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace brissa {

namespace {

class TableRoutinesTest : public TableTest {
protected:
    // Leaves the table named but closed, so that each test can set FreeToModify, handlers or a
    // detail before opening it.
    void SetUp() override
    {
        TableTest::SetUp();
        MakeArticles(PutanjaLokal, "ART", 3);
        art.SetDatabaseName("LOKAL");
        art.SetTableName("ART.DB");
        art.Name = "Art";
    }
    TMyTableX art;
};

TEST_F(TableRoutinesTest, TheEditFamilyAnswersByTheStateItLeaves)
{
    EXPECT_FALSE(UrediTablicu(&art));  // closed
    art.Open();
    EXPECT_TRUE(UrediTablicu(&art));
    EXPECT_EQ(art.State(), dsEdit);
    art.FieldByName("Naziv")->SetAsString("X");
    EXPECT_TRUE(ZavrsiUnos(&art));
    art.Insert();
    EXPECT_TRUE(UrediTablicu(&art));  // insert state is left alone
    EXPECT_EQ(art.State(), dsInsert);
    EXPECT_TRUE(MozeSeUredivati(&art));
    // Without FreeToModify the new record is cancelled.
    PostPending(&art);
    EXPECT_EQ(art.State(), dsBrowse);
    // Still the three starting rows, which shows that the inserted record was dropped and not
    // stored.
    EXPECT_EQ(art.RecordCount(), 3);
    art.FreeToModify = true;
    ASSERT_TRUE(DodajNoviZapis(&art));
    art.FieldByName("Sifra")->SetAsString("7");
    // Stores the new row, taking the count from 3 to 4. The PonistiUnos below therefore has no
    // effect on that row.
    EXPECT_TRUE(ZapisiIUredi(&art));
    EXPECT_EQ(art.RecordCount(), 4);
    EXPECT_FALSE(ZapisZauzet(&art));
    PonistiUnos(&art);
    EXPECT_EQ(art.State(), dsBrowse);
    // This only asks: the table must be in browse state again afterwards, as the next line checks.
    EXPECT_TRUE(MozeSeUredivati(&art));
    EXPECT_EQ(art.State(), dsBrowse);
    EXPECT_TRUE(SlobodnoZaPromjenu(&art));
    art.FreeToModify = false;
    DozvoliPromjene(&art);
    EXPECT_TRUE(SlobodnoZaPromjenu(&art));
    ZabraniPromjene(&art);
    EXPECT_FALSE(SlobodnoZaPromjenu(&art));
}

TEST_F(TableRoutinesTest, AFailedPostOfANewRecordThatAddedARowDeletesIt)
{
    art.FreeToModify = true;
    art.Open();
    // AfterPost runs when the row is already stored, so an error here leaves a fourth row behind.
    // PostPending has to delete it to get back to 3.
    art.AfterPost = [](TDataSet&) { throw Exception("disk full"); };
    art.Append();
    art.FieldByName("Sifra")->SetAsString("8");
    DialogScript script;
    // The user reads the error alone; the routine's name goes to the error output.
    ExpectNotice(script, "disk full");
    PostPending(&art);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, "disk full");
    art.AfterPost = nullptr;
    EXPECT_EQ(art.State(), dsBrowse);
    EXPECT_EQ(art.RecordCount(), 3);
}

TEST_F(TableRoutinesTest, MasterValuesGoIntoTheKeyFields)
{
    MakeArticles(PutanjaLokal, "DET", 0);
    TMyTableX det;
    det.SetDatabaseName("LOKAL");
    det.SetTableName("DET.DB");
    det.Name = "Det";
    det.FreeToModify = true;
    TDataSource source(&art);
    det.SetMasterSource(&source);
    det.SetMasterFields("Sifra");
    det.Open();
    // Nothing here opens art directly; it is opened by way of det. Moving to the second row makes
    // the expected values differ from those of the first.
    art.Next();
    // The first list names detail fields and the second one master fields, taken in pairs. With
    // "Naziv;Sifra" against "Naziv" only the first pair is complete, so Sifra stays empty and the
    // result is still true. An empty list gives false.
    struct Case {
        std::function<bool()> call;
        bool result;
        const char* sifra;
        const char* naziv;
    } cases[] = {
        {[&] { return Relate(&det, "Sifra"); }, true, "2", ""},
        {[&] { return Relate(&det, ""); }, false, "", ""},
        {[&] { return Relate3(&det, "Naziv;Sifra", "Naziv"); }, true, "", "Artikl 2"},
        {[&] { return Relate3(&det, "Naziv", ""); }, false, "", ""},
        {[&] { return RelateIt(&det); }, true, "2", ""},
    };
    for (const Case& c : cases) {
        // Each case gets a new record and cancels it, so no value is carried into the next case.
        det.Append();
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(det.FieldByName("Sifra")->AsString(), c.sifra);
        EXPECT_EQ(det.FieldByName("Naziv")->AsString(), c.naziv);
        det.Cancel();
    }
    DialogScript script;
    // An unknown field is reported with the component's Name and answered with false; no exception
    // reaches the caller.
    ExpectNotice(script, "Relate(Det,\"Nema\"):");
    det.Append();
    EXPECT_FALSE(Relate(&det, "Nema"));
    det.Cancel();
    EXPECT_TRUE(ImaMasterVrijednosti(&det));
}

TEST_F(TableRoutinesTest, TableFilesAreDeletedOnlyInTheThreeGroups)
{
    MakeArticles(PutanjaLokal, "RN", 2);
    MakeArticles(PutanjaGlobal, "RN", 2);
    // NEKA is none of the three groups, so the call must do nothing and the local table must still
    // be there.
    BrisiTablicu("RN.DB", "NEKA");
    EXPECT_TRUE(StoreForDirectory(PutanjaLokal)->TableExists("RN"));
    BrisiIndekse("RN.DB", "LOKAL");
    // Only the local index goes; the table of the same name in the global folder keeps its own.
    EXPECT_EQ(IndexFileCount(PutanjaLokal, "RN"), 0);
    EXPECT_EQ(IndexFileCount(PutanjaGlobal, "RN"), 1);
    // The alias lokal2 leads to the same folder as LOKAL, in either case of letters.
    BrisiTablicu("RN.DB", "lokal2");
    EXPECT_FALSE(StoreForDirectory(PutanjaLokal)->TableExists("RN"));
    EXPECT_TRUE(StoreForDirectory(PutanjaGlobal)->TableExists("RN"));
    BrisiDatoteke(PutanjaGlobal + "/RN.PX");
    EXPECT_EQ(IndexFileCount(PutanjaGlobal, "RN"), 0);
    EXPECT_EQ(OsnovnoIme("ART_RN.DB"), "ART_RN");
}

TEST_F(TableRoutinesTest, TheUpkeepIsRetriedAfterFreeingTablesThenRaisesItsText)
{
    int calls = 0;
    // Stands in for the real upkeep and fails on its first two calls. A third call would succeed,
    // so reaching the exception proves that the retries stopped in time.
    lokals.Odrzavanje = [&](const std::string& folder, const std::string& file, int mode) {
        ++calls;
        EXPECT_EQ(folder, PutanjaLokal);
        EXPECT_EQ(file, "ART.DB");
        EXPECT_EQ(mode, 1);
        // The upkeep must run inside section 4. The check after the catch shows that the section
        // is also released when the upkeep throws.
        EXPECT_TRUE(BravaZauzeta(4));
        if (calls < 3) throw Exception("zauzeto");
    };
    int frees = 0;
    // Answers true once and then false. Call 1 fails, freeing succeeds, call 2 fails, freeing
    // finds nothing more, and the text of the last error is raised: two calls in all.
    RutinaOslobadjanja = [&] { return ++frees < 2; };
    try {
        PopraviTablicu(&art);
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "zauzeto");
    }
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(BravaZauzeta(4));
    // The function refers to locals of this test, so it must not stay installed after them.
    lokals.Odrzavanje = nullptr;
}

TEST_F(TableRoutinesTest, AKeySearchStartsFromBrowseState)
{
    art.Open();
    TDataSource source(&art);
    // The routine gets the data source and puts the table behind it into the key search state;
    // Cancel then leaves that state.
    EXPECT_TRUE(PostaviTrazenje(&source));
    EXPECT_EQ(art.State(), dsSetKey);
    art.Cancel();
}

}  // namespace

namespace {

// The local and global folders hold the users and their password digests.
TEST_F(TableTest, NewDataFoldersAreTheOwnersAloneWhateverTheUmask)
{
    // With a umask of 0 the system removes no permission bits, so a result of 0700 can come only
    // from the code that makes the folders. The umask belongs to the whole process, hence the
    // saved value.
    const mode_t old = ::umask(0);
    PostaviBaze(dir.File("new/lokal"), dir.File("new/global"));
    ::umask(old);
    for (const char* folder : {"new/lokal", "new/global"}) {
        struct stat st {};
        ASSERT_EQ(::stat(dir.File(folder).c_str(), &st), 0) << folder;
        // The mask 07777 drops the file type from st_mode but keeps the special bits, so a stray
        // sticky or set-id bit would fail too.
        EXPECT_EQ(st.st_mode & 07777, 0700u) << folder;
    }
}

}  // namespace

}  // namespace brissa
