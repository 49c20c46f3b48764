// The table of record and write locks that the processes of a store share:
// two lock files opened apart stand for two processes.
#include "platform/db/LockFile.h"
#include "platform/db/SharedLockTable.h"

#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
