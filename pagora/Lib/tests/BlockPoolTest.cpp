// Tests of the block pool: distinct aligned blocks, reuse and idle slabs.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "pagora/Lib/SCPOOL.h"

TEST(BlockPool, BlocksAreDistinctAlignedAndReused)
{
    scBlockPool pool(136, 1);
    EXPECT_EQ(pool.BlockSize(), 144u);
    const size_t perSlab = scBlockPool::kBlockRoom / 144;
    std::vector<void*> blocks;
    for (size_t i = 0; i < perSlab + 1; ++i) blocks.push_back(pool.Take());
    EXPECT_EQ(pool.SlabCount(), 2u);  // the one over a slab's room opens a second
    std::set<void*> distinct(blocks.begin(), blocks.end());
    EXPECT_EQ(distinct.size(), blocks.size());
    for (void* b : blocks) EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u);
    void* middle = blocks[10];
    pool.Give(middle);
    EXPECT_EQ(pool.Take(), middle);  // a given-back block is taken first
    for (void* b : blocks) pool.Give(b);
    EXPECT_EQ(pool.SlabCount(), 1u);  // one wholly free slab is kept, the other returned
    EXPECT_EQ(pool.IdleSlabCount(), 1u);
    pool.ReleaseIdle();
    EXPECT_EQ(pool.SlabCount(), 0u);
}

TEST(BlockPool, BlocksOfASmallerAlignmentAreNoLargerThanAsked)
{
    scBlockPool pool(120, 1, 8);
    EXPECT_EQ(pool.BlockSize(), 120u);
    EXPECT_EQ(scBlockPool(116, 1, 8).BlockSize(), 120u);
    void* a = pool.Take();
    void* b = pool.Take();
    EXPECT_EQ(static_cast<char*>(b) - static_cast<char*>(a), 120);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 8, 0u);
    pool.Give(a);
    pool.Give(b);
}

TEST(BlockPool, KeepsOnlyItsIdleSlabsAndSurvivesLongChurn)
{
    scBlockPool pool(40, 2);
    const size_t perSlab = scBlockPool::kBlockRoom / pool.BlockSize();
    std::vector<void*> live;
    for (int round = 0; round < 5; ++round) {
        for (size_t i = 0; i < 5 * perSlab; ++i) {
            live.push_back(pool.Take());
            *static_cast<int*>(live.back()) = round;  // the block is writable
        }
        EXPECT_EQ(pool.SlabCount(), 5u) << round;
        for (size_t i = 0; i < live.size(); i += 2)  // every other one back, then the rest
            pool.Give(live[i]);
        EXPECT_EQ(pool.SlabCount(), 5u);  // no slab wholly free yet
        for (size_t i = 1; i < live.size(); i += 2) pool.Give(live[i]);
        live.clear();
        EXPECT_EQ(pool.SlabCount(), 2u);
        EXPECT_EQ(pool.IdleSlabCount(), 2u);
    }
}
