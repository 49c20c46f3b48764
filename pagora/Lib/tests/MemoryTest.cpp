// Tests of the memory layer: handles, locks, resizing and exhaustion.
#include <gtest/gtest.h>

#include <cstdint>

#include "TestSupport.h"
#include "pagora/Lib/SCGLOBAL.h"
#include "pagora/Lib/SCMEMORY.h"

TEST(MemoryLayer, HandleCarriesHeaderAndLockCount)
{
    scMemHandle h = MEMAllocHndl(100);
    EXPECT_GE(MEMHandleSize(h), 100u);
    EXPECT_EQ(h->Count(), 0);
    char* data = static_cast<char*>(MEMLockHndl(h));
    EXPECT_EQ(data, reinterpret_cast<char*>(h) + sizeof(MacHandle));
    EXPECT_EQ(h->Count(), 1);
    MEMUnlockHndl(h);
    MEMFreeHndl(h);
}

TEST(MemoryLayer, ResizingALockedHandleFailsUntilUnlocked)
{
    DebugCapture capture;
    scMemHandle h = MEMAllocHndl(16);
    MEMLockHndl(h);
    EXPECT_EQ(StatusOf([&] { h = MEMResizeHndl(h, 4000); }), eAssertFailed);
    EXPECT_NE(capture.text.find("ASSERT FAILED \"((MacHandle*)obj)->Count() == 0\""), std::string::npos);
    MEMUnlockHndl(h);
    h = MEMResizeHndl(h, 4000);
    EXPECT_EQ(h->Count(), 0);
    EXPECT_GE(MEMHandleSize(h), 4000u);
    MEMFreeHndl(h);
}

TEST(MemoryLayer, UnbalancedUnlockAndLockedDisposeAreAssertions)
{
    DebugCapture capture;
    scMemHandle h = MEMAllocHndl(8);
    EXPECT_EQ(StatusOf([&] { MEMUnlockHndl(h); }), eAssertFailed);
    MEMLockHndl(h);
    EXPECT_EQ(StatusOf([&] { MEMFreeHndl(h); }), eAssertFailed);
    MEMUnlockHndl(h);
    MEMFreeHndl(h);
    MEMFreeHndl(nullptr);
    EXPECT_EQ(MEMHandleSize(nullptr), 0u);
}

TEST(MemoryLayer, ExhaustionRaisesMemoryStatus)
{
    EXPECT_EQ(StatusOf([] { MEMAllocPtr(SIZE_MAX / 2); }), eMemoryError);
    EXPECT_EQ(StatusOf([] { MEMAllocHndl(UINT32_MAX); }), eMemoryError);
    void* block = MEMAllocPtr(10);
    void* before = block;
    EXPECT_EQ(StatusOf([&] { MEMReallocPtr(block, SIZE_MAX / 2); }), eMemoryError);
    EXPECT_EQ(block, before);  // the old block stays
    MEMFreePtr(block);
}

TEST(GlobalHandle, ResizeBeyondTheSystemGivesMemoryStatusAndNoBlock)
{
    scGlobalHandle g;
    EXPECT_EQ(g.Size(), 64u);
    EXPECT_EQ(g.Resize(200), eNoError);
    EXPECT_EQ(static_cast<char*>(g.Lock())[150], 0);  // grown zero-filled
    g.Unlock();
    EXPECT_EQ(g.Resize(SIZE_MAX / 2), eMemoryError);
    EXPECT_FALSE(g.HasBlock());
}
