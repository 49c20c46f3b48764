// The table of record and write locks that the processes of a store share:
// two lock files opened apart stand for two processes.
#include "platform/db/LockFile.h"
#include "platform/db/SharedLockTable.h"

#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr std::uint8_t Record = 2, Write = 1;

// Many locks, given back in any order, keep every other one found: the
// probing table moves entries when one goes, and a process's locks go with it.
TEST(SharedLockTable, ManyLocksOfTwoHoldersStayApartAndGoWithTheirHolder)
{
    ScratchDir dir;
    const std::string path = dir.Path() + "/locks";
    auto fileA = std::make_unique<LockFile>(path);
    auto a = std::make_unique<SharedLockTable>(*fileA);
    LockFile fileB(path);
    SharedLockTable b(fileB);
    constexpr int N = 5000;
    for (int i = 0; i < N; ++i) ASSERT_TRUE(a->TryLock(Record, 7, i * 131));
    ASSERT_TRUE(a->TryLock(Write, 7, 0));
    EXPECT_TRUE(b.TryLock(Record, 8, 0));  // another table
    for (int i = 0; i < N; i += 97) {
        EXPECT_FALSE(b.TryLock(Record, 7, i * 131)) << i;
        EXPECT_TRUE(b.LockedElsewhere(Record, 7, i * 131)) << i;
        EXPECT_FALSE(a->LockedElsewhere(Record, 7, i * 131)) << i;
    }
    EXPECT_FALSE(b.TryLock(Write, 7, 0));
    for (int i = 1; i < N; i += 2) a->Unlock(Record, 7, i * 131);
    b.Unlock(Record, 7, 0);  // not b's: nothing happens
    for (int i = 0; i < N; ++i) EXPECT_EQ(b.TryLock(Record, 7, i * 131), i % 2 == 1) << i;
    EXPECT_TRUE(a->LockedElsewhere(Record, 8, 0));
    a.reset();  // the holder goes: so do its locks
    fileA.reset();
    for (int i = 0; i < N; i += 2) EXPECT_TRUE(b.TryLock(Record, 7, i * 131)) << i;
    EXPECT_TRUE(b.TryLock(Write, 7, 0));
    // A newcomer finds every lock of b taken.
    LockFile fileC(path);
    SharedLockTable c(fileC);
    EXPECT_FALSE(c.TryLock(Record, 7, 131));
    EXPECT_FALSE(c.TryLock(Write, 7, 0));
    EXPECT_TRUE(c.TryLock(Write, 9, 0));
}

// A run that holds the locks of a whole range at once: 100,000 of one holder
// are each seen by another and each given back, and they go with their holder.
TEST(SharedLockTable, AHundredThousandLocksOfOneRunAreHeldAndGivenBack)
{
    ScratchDir dir;
    const std::string path = dir.Path() + "/locks";
    auto fileA = std::make_unique<LockFile>(path);
    auto a = std::make_unique<SharedLockTable>(*fileA);
    LockFile fileB(path);
    SharedLockTable b(fileB);
    constexpr int N = 100000;
    for (int i = 0; i < N; ++i) ASSERT_TRUE(a->TryLock(Record, 3, i)) << i;
    for (int i = 0; i < N; i += 7) EXPECT_TRUE(b.LockedElsewhere(Record, 3, i)) << i;
    EXPECT_FALSE(b.TryLock(Record, 3, N - 1));
    EXPECT_TRUE(b.TryLock(Record, 3, N));
    for (int i = 0; i < N / 2; ++i) a->Unlock(Record, 3, i);
    for (int i = 0; i < N; i += 7) EXPECT_EQ(b.LockedElsewhere(Record, 3, i), i >= N / 2) << i;
    a.reset();
    fileA.reset();
    for (int i = 0; i < N; i += 7) EXPECT_TRUE(b.TryLock(Record, 3, i)) << i;
}

// Past its room the table refuses a lock (it never fills, so no probe runs
// on for ever), and every lock taken before is given back.
TEST(SharedLockTable, ALockPastTheTablesRoomIsRefusedAndTheOthersAreGivenBack)
{
    ScratchDir dir;
    LockFile file(dir.Path() + "/locks");
    SharedLockTable a(file);
    int taken = 0;
    try {
        for (; taken < 1000000; ++taken) a.TryLock(Record, 5, taken);
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Too many locks"), std::string::npos) << e.what();
    }
    EXPECT_GT(taken, 200000);
    EXPECT_LT(taken, 1000000);
    for (int i = 0; i < taken; ++i) a.Unlock(Record, 5, i);
    LockFile fileB(dir.Path() + "/locks");
    SharedLockTable b(fileB);
    for (int i = 0; i < taken; i += 1001) EXPECT_TRUE(b.TryLock(Record, 5, i)) << i;
}

}  // namespace
