// Two copies of the program on one pair of data folders: the second copy is
// a real process (brissa_pos_copy_helper).

#include "PosTestSupport.h"

#include "brissa/components/TableRoutines.h"
#include "platform/testing/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>

namespace brissa {

namespace {

// Runs a helper process on the fixture's own data folders and checks how the two processes see
// each other through the registry rows. Commands go to the helper as text lines and its replies
// come back the same way, so the order of steps is fixed by waiting for a reply before going on.
// Row gives a table's count of opens and its changed flag, which the tests read after each step.
// Killing the helper instead of closing its tables is what stands for a crash.
class TwoCopiesTest : public PosTest {
protected:
    std::unique_ptr<ChildProcess> StartCopy()
    {
        auto copy =
            std::make_unique<ChildProcess>(std::vector<std::string>{POS_COPY_HELPER, PutanjaLokal, PutanjaGlobal});
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed start is
        // recorded here and the tests stop at their first fatal Ask.
        EXPECT_TRUE(copy->Started());
        return copy;
    }
};

TEST_F(TwoCopiesTest, OpensOfBothCopiesAreCountedAndOnlyTheFirstIsFirstUser)
{
    auto copy = StartCopy();
    ASSERT_EQ(copy->Ask("open RN.DB"), "ok");
    EXPECT_EQ(copy->Ask("first"), "ok 1");
    TMyTable& rn = Table("Lokal", "RN.DB");
    rn.Open();
    EXPECT_FALSE(RegistarLokal->PrviKorisnik);
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB").first, 2);
    ASSERT_EQ(copy->Ask("close RN.DB"), "ok");
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB").first, 1);
    rn.Close();
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB").first, 0);
}

TEST_F(TwoCopiesTest, ARegistryRowTheOtherCopyHoldsIsWaitedForWithoutAQuestion)
{
    auto copy = StartCopy();
    ASSERT_EQ(copy->Ask("open RN.DB"), "ok");
    ASSERT_EQ(copy->Ask("close RN.DB"), "ok");
    DialogScript noQuestions;
    // Send and ReadLine are used instead of Ask because this command answers twice: "held" once
    // the row is locked and "ok" when it is let go.
    copy->Send("holdrow RN.DB 400");
    ASSERT_EQ(copy->ReadLine(), "held");
    auto start = std::chrono::steady_clock::now();
    Table("Lokal", "RN.DB").Open();
    // The clock starts after "held" arrives, when part of the 400 ms has already passed, so the
    // bound is 300.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(copy->ReadLine(), "ok");
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB").first, 1);
}

TEST_F(TwoCopiesTest, AfterACrashTheFirstStartRebuildsTheIndexesOfTablesLeftChanged)
{
    auto copy = StartCopy();
    ASSERT_EQ(copy->Ask("open RN.DB"), "ok");
    for (int i = 1; i <= 3; ++i) ASSERT_EQ(copy->Ask("append RN.DB " + std::to_string(i)), "ok");
    ASSERT_EQ(copy->Ask("open USERS.DB"), "ok");
    // A killed process closes nothing: the count stays at 1 and the changed flag stays set.
    copy->Kill();
    ASSERT_EQ(Row(PutanjaLokal, "RN.DB"), std::make_pair(1, true));
    ASSERT_EQ(IndexFileCount(PutanjaLokal, "RN"), 1);
    // The first table this copy opens opens the registry: RN.DB loses its
    // index files before it is opened itself; USERS.DB was not changed.
    TMyTable& art = Table("Lokal", "ART_RN.DB");
    art.Open();
    EXPECT_TRUE(RegistarLokal->PrviKorisnik);
    EXPECT_EQ(IndexFileCount(PutanjaLokal, "RN"), 0);
    EXPECT_EQ(IndexFileCount(PutanjaLokal, "USERS"), 5);
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB").first, 0);
    EXPECT_EQ(Row(PutanjaLokal, "USERS.DB").first, 0);
    TMyTable& rn = Table("Lokal", "RN.DB");
    rn.Open();
    // Opening the table itself builds the index again, and the three appended rows are still
    // there.
    EXPECT_EQ(IndexFileCount(PutanjaLokal, "RN"), 1);
    EXPECT_EQ(rn.RecordCount(), 3);
    EXPECT_EQ(Row(PutanjaLokal, "RN.DB"), std::make_pair(1, false));
}

TEST_F(TwoCopiesTest, TheUpkeepCannotWorkOnATableTheOtherCopyHoldsOpen)
{
    auto copy = StartCopy();
    ASSERT_EQ(copy->Ask("open RN.DB"), "ok");
    ASSERT_EQ(copy->Ask("append RN.DB 1"), "ok");
    try {
        ObnoviTablicu("RN.DB", "LOKAL");
        // Reached if the upkeep did not refuse. It records a failure without throwing, so the
        // handler below does not swallow it.
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Tablicu RN.DB koristi drugi korisnik"), std::string::npos) << e.what();
    }
    EXPECT_EQ(IndexFileCount(PutanjaLokal, "RN"), 1);
    // The refused upkeep must leave the index file in place and the other copy able to go on
    // writing.
    ASSERT_EQ(copy->Ask("append RN.DB 2"), "ok");
    TTable t;
    t.SetDatabaseName(PutanjaLokal);
    t.SetTableName("RN");
    t.Open();
    EXPECT_EQ(t.RecordCount(), 2);
}

}  // namespace

}  // namespace brissa
