// Tests of the memory layer: handles, locks, resizing and exhaustion.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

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

// Blocks at the heap's end have their pages made ahead in one call: a fresh
// block's inner pages are there before anything writes them, and making pages
// ahead over blocks already written changes none of their bytes.
TEST(MemoryLayer, PagesMadeAheadAreThereAndChangeNoBlock)
{
    auto* fresh = static_cast<char*>(MEMAllocPtr(96 * 1024));
    const auto page = reinterpret_cast<uintptr_t>(fresh + 48 * 1024) & ~uintptr_t(4095);
    if (reinterpret_cast<uintptr_t>(fresh) + 96 * 1024 <= reinterpret_cast<uintptr_t>(sbrk(0))) {
        unsigned char there = 0;
        ASSERT_EQ(mincore(reinterpret_cast<void*>(page), 4096, &there), 0);
        EXPECT_TRUE(there & 1) << "the block's inner page was made with it";
    }

    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 400; ++i) {  // about 1.2 MB, past several steps made ahead
        auto* block = static_cast<unsigned char*>(MEMAllocPtr(3000));
        for (int k = 0; k < 3000; ++k) block[k] = static_cast<unsigned char>(i * 7 + k);
        blocks.push_back(block);
        if (i % 50 == 49) {  // a block grown in place or moved keeps its bytes too
            void* grown = blocks.front();
            MEMReallocPtr(grown, 6000 + i);
            blocks.front() = static_cast<unsigned char*>(grown);
        }
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        for (int k = 0; k < 3000; ++k) ASSERT_EQ(blocks[i][k], static_cast<unsigned char>(i * 7 + k)) << i << " " << k;
    for (unsigned char* block : blocks) MEMFreePtr(block);
    MEMFreePtr(fresh);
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
