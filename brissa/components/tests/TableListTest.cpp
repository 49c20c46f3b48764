// The open-table list: entries, counts, the idle queue, and the guarded sections.

#include "TableTestSupport.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

class TableListTest : public TableTest {
protected:
    // Makes a closed table component and returns a reference to it. The reference stays valid when
    // more tables are added, because the vector moves only the pointers and not the components.
    TMyTableX& Table(const std::string& db, const std::string& name)
    {
        auto& t = tables_.emplace_back(std::make_unique<TMyTableX>());
        t->SetDatabaseName(db);
        t->SetTableName(name);
        return *t;
    }
    // Keeps the components alive to the end of the test; they are destroyed before the members of
    // the TableTest base.
    std::vector<std::unique_ptr<TMyTableX>> tables_;
};

TEST_F(TableListTest, EntriesAreFoundByGroupAndTheFirstEightLettersOfTheName)
{
    struct Case {
        const char* db;
        const char* name;
        int group;
    } cases[] = {{"lokal", "RN.DB", 1},
                 {"LOKAL2", "rn.db", 1},
                 {"Global", "RN.DB", 2},
                 {"GLOBAL2", "RN", 2},
                 {"link", "RN.DB", 3},
                 {"LINK2", "RN.DB", 0},
                 {"/tmp/x", "RN.DB", 0}};
    // The first five cases make only three entries, since LOKAL2 and GLOBAL2 fall into the groups
    // of LOKAL and GLOBAL, and the case of letters and the .DB ending do not count.
    for (const Case& c : cases) {
        TMyTableX& t = Table(c.db, c.name);
        NadjiSlot(t);
        // A database outside the three groups gets no entry: Slot stays 0, and Table_Open answers
        // 1 without the list.
        if (c.group == 0) {
            EXPECT_EQ(t.Slot, 0) << c.db;
            EXPECT_EQ(Table_Open(t), 1) << c.db;
            continue;
        }
        EXPECT_EQ(UlazListe(t.Slot).Baza, c.group) << c.db;
        EXPECT_EQ(UlazListe(t.Slot).Ime, "RN") << c.db;
    }
    // Both names are cut to ARTIKLIP, so two different files share one entry.
    TMyTableX& longName = Table("LOKAL", "ARTIKLIPOPIS.DB");
    TMyTableX& sameStart = Table("LOKAL", "artiklipo.db");
    NadjiSlot(longName);
    NadjiSlot(sameStart);
    EXPECT_EQ(longName.Slot, sameStart.Slot);
    EXPECT_EQ(UlazListe(longName.Slot).Ime, "ARTIKLIP");
    EXPECT_EQ(BrojUlaza(), 4);  // RN local, RN global, RN link, ARTIKLIP
}

TEST_F(TableListTest, TwoComponentsOnOneTableShareTheEntry)
{
    MakeArticles(PutanjaLokal, "RN", 2);
    TMyTableX& a = Table("lokal", "RN.DB");
    TMyTableX& b = Table("lokal", "RN.DB");
    a.Open();
    b.Open();
    ASSERT_EQ(a.Slot, b.Slot);
    // Koristeno counts the components using the table, while BrojOtvorenihTablica counts tables:
    // two opens give 2 and 1.
    EXPECT_EQ(Table_Open(a), 2);
    EXPECT_EQ(UlazListe(a.Slot).Koristeno, 2);
    EXPECT_EQ(BrojOtvorenihTablica(), 1);
    b.Close();
    EXPECT_EQ(Table_Open(a), 1);
    EXPECT_EQ(UlazListe(a.Slot).Koristeno, 1);
    EXPECT_TRUE(a.Active());
    // -1 means that no table is idle; one of the two users closing is not enough to queue it.
    EXPECT_EQ(IskljucenaTablica(), -1);
    a.Close();
    EXPECT_EQ(BrojOtvorenihTablica(), 0);
}

TEST_F(TableListTest, ATableOutOfUseIsQueuedLastAmongTheIdleAndLeavesTheQueueWhenUsedAgain)
{
    MakeArticles(PutanjaLokal, "A", 1);
    MakeArticles(PutanjaLokal, "B", 1);
    TMyTableX& a = Table("LOKAL", "A.DB");
    TMyTableX& b = Table("LOKAL", "B.DB");
    a.Open();
    b.Open();
    // B is closed first and so stands first in the queue. OstaviOtvorenu makes Close leave the
    // table idle instead of really closing it.
    for (TMyTableX* t : {&b, &a}) {
        t->OstaviOtvorenu = true;
        t->Close();
    }
    EXPECT_EQ(IskljucenaTablica(), b.Slot);
    EXPECT_EQ(IskljucenaBaza(), 1);
    EXPECT_TRUE(UlazListe(a.Slot).Neaktivan);
    b.Open();
    EXPECT_EQ(IskljucenaTablica(), a.Slot);
    EXPECT_FALSE(UlazListe(b.Slot).Neaktivan);
}

TEST_F(TableListTest, AnInconsistentCallIsReportedAndAbortsSilently)
{
    TMyTableX& t = Table("LOKAL", "RN.DB");
    struct Case {
        void (*call)(TMyTableX&);
        const char* text;
    } cases[] = {{&NewTable_Enabled, "NewTable_Enabled: Table not defined!"},
                 {&NewTable_Disabled, "NewTable_Disabled: Table not defined!"}};
    // The table has no entry yet, as NadjiSlot has not been called for it, so both routines must
    // refuse it.
    for (const Case& c : cases) {
        DialogScript script;
        ExpectNotice(script, c.text);
        try {
            c.call(t);
            ADD_FAILURE() << c.text;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "ESC");
        }
    }
    // Now the entry exists but has no opens, which leads the same kind of call into different
    // checks with other texts.
    NadjiSlot(t);
    DialogScript script;
    ExpectNotice(script, "NewTable_Closed");
    ExpectNotice(script, "NewTable_Enabled - Error 2");
    EXPECT_THROW(NewTable_Closed(t), Exception);
    EXPECT_THROW(NewTable_Enabled(t), Exception);
    // The refused close must not take the count below zero.
    EXPECT_EQ(UlazListe(t.Slot).Otvoreno, 0);
}

TEST_F(TableListTest, ASectionEnteredTwiceIsADeadlockAndNothingWaits)
{
    // Section 4 is entered from site 5, then again from site 3. The notice names the new site
    // first and the holder second.
    Zakljucaj4(5);
    DialogScript script;
    ExpectNotice(script, "DeathLock_1 at 3,\r\nwaiting for 5.");
    try {
        Zakljucaj4(3);
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Deathlock !?");
    }
    // The failed second entry must leave the first one in force, so it still has to be released
    // with its own site.
    EXPECT_TRUE(BravaZauzeta(4));
    Otkljucaj(4, 5);
    EXPECT_FALSE(BravaZauzeta(4));
}

TEST_F(TableListTest, ReleasingWithTheWrongSiteShowsTheThreadError)
{
    // Site 31 holds section 7, and the attempt to leave it with 32 is refused; the notice shows
    // both numbers.
    Zakljucaj7(31);
    DialogScript script;
    ExpectNotice(script, "Thread error: A.a=1, A.b=31, A.c=31, b=32");
    EXPECT_THROW(Otkljucaj(7, 32), Exception);
    // The refused release left the section held, so it is freed here with the right site.
    Otkljucaj(7, 31);
}

TEST_F(TableListTest, TheFiveHundredThirteenthTableIsRefused)
{
    // T0 to T511 stay distinct because they are shorter than eight letters. They fill all 512
    // places, counting on a list that starts empty.
    for (int i = 0; i < 512; ++i) NadjiSlot(Table("LOKAL", "T" + std::to_string(i)));
    DialogScript script;
    ExpectNotice(script, "Previše različitih tablica");
    EXPECT_THROW(NadjiSlot(Table("LOKAL", "ZADNJA")), Exception);
    EXPECT_EQ(BrojUlaza(), 512);
}

TEST_F(TableListTest, ValidNamesAreLettersDigitsUnderscoresAndAtSigns)
{
    EXPECT_TRUE(IspravnoIme("Sifra_2"));
    EXPECT_TRUE(IspravnoIme("a@b"));
    // Fifty characters is the longest name accepted; 51 is refused below.
    EXPECT_TRUE(IspravnoIme(std::string(50, 'x')));
    EXPECT_FALSE(IspravnoIme(""));
    EXPECT_FALSE(IspravnoIme("Sifra-2"));
    EXPECT_FALSE(IspravnoIme("Sifra 2"));
    EXPECT_FALSE(IspravnoIme(std::string(51, 'x')));
    try {
        GreskaMemorije(6);
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Memory error No. 6 !");
    }
}

}  // namespace

}  // namespace brissa
