// scBlockPool: blocks of one size carved from 64 KB slabs, for objects that
// come and go by the thousand (the composed lines). Taking and giving back a
// block is a few instructions; a slab whose blocks are all back is kept for
// reuse while few are idle and otherwise returned to the heap. Not thread-safe,
// like the rest of the engine.
#pragma once

#include <cstddef>
#include <cstdint>

class scBlockPool {
public:
    // blockSize: the size of every block (rounded up to a multiple of
    // alignment, a power of two from 8, at most a slab's room); keptSlabs:
    // how many wholly free slabs stay for reuse.
    constexpr scBlockPool(size_t blockSize, size_t keptSlabs, size_t alignment = 16)
        : fBlockSize(((blockSize < sizeof(void*) ? sizeof(void*) : blockSize) + alignment - 1) / alignment * alignment),
          fBlocksPerSlab(kBlockRoom / fBlockSize),
          fKeptSlabs(keptSlabs)
    {}
    ~scBlockPool();
    scBlockPool(const scBlockPool&) = delete;
    scBlockPool& operator=(const scBlockPool&) = delete;

    void* Take();            // raises eMemoryError when no slab can be had
    void Give(void* block);  // a block Take answered
    void ReleaseIdle();      // returns every wholly free slab to the heap

    size_t BlockSize() const { return fBlockSize; }
    size_t SlabCount() const { return fSlabs; }
    size_t IdleSlabCount() const { return fIdleSlabs; }

    static constexpr size_t kSlabBytes = 64 * 1024;  // a slab's alignment: a block finds its slab by it
    static constexpr size_t kHeaderBytes = 64;       // the slab's own record at its start
    // A slab asks the heap for a little less than its alignment: the heap's
    // record of the next block then fits before the next boundary, and slabs
    // taken one after another lie side by side instead of a slab's width
    // apart (each gap a free piece whose pages were made all the same).
    static constexpr size_t kSlabAllocation = kSlabBytes - 128;
    static constexpr size_t kBlockRoom = kSlabAllocation - kHeaderBytes;  // a slab's room for blocks

private:
    struct Slab;
    Slab* NewSlab();
    void Unlink(Slab* slab);
    void PushOpen(Slab* slab);
    void Free(Slab* slab);

    size_t fBlockSize;
    size_t fBlocksPerSlab;
    size_t fKeptSlabs;
    Slab* fOpen = nullptr;  // slabs with a free block, most recently used first
    size_t fSlabs = 0;
    size_t fIdleSlabs = 0;  // slabs with no block in use
};
