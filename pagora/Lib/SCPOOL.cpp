// scBlockPool: blocks of one size carved from 64 KB slabs, for objects that come and go by the
// thousand (the composed lines).
#include "pagora/Lib/SCPOOL.h"

#include <cstdlib>
#include <new>

#include "pagora/Lib/SCMEMORY.h"
#include "pagora/Lib/SCSTATUS.h"

struct scBlockPool::Slab {
    Slab* fNext;
    Slab* fPrev;
    void* fFree;    // its given-back blocks, each holding the next
    char* fUnused;  // blocks never taken yet start here
    size_t fInUse;
    bool fOpen;  // in the list of slabs with a free block
};

namespace {
constexpr size_t kHeader = scBlockPool::kHeaderBytes;
}  // namespace

scBlockPool::~scBlockPool()
{
    ReleaseIdle();
}

scBlockPool::Slab* scBlockPool::NewSlab()
{
    static_assert(sizeof(Slab) <= kHeader);
    scAssert(fBlocksPerSlab > 0);
    void* memory = nullptr;
    if (posix_memalign(&memory, kSlabBytes, kSlabAllocation) != 0) SCRaise(eMemoryError);
    // its blocks are taken one after another: its pages made in one call
    MEMMakeAhead(memory, kSlabAllocation);
    auto* slab = new (memory) Slab{nullptr, nullptr, nullptr, static_cast<char*>(memory) + kHeader, 0, false};
    ++fSlabs;
    ++fIdleSlabs;
    PushOpen(slab);
    return slab;
}

void scBlockPool::PushOpen(Slab* slab)
{
    slab->fPrev = nullptr;
    slab->fNext = fOpen;
    if (fOpen) fOpen->fPrev = slab;
    fOpen = slab;
    slab->fOpen = true;
}

void scBlockPool::Unlink(Slab* slab)
{
    if (slab->fPrev)
        slab->fPrev->fNext = slab->fNext;
    else
        fOpen = slab->fNext;
    if (slab->fNext) slab->fNext->fPrev = slab->fPrev;
    slab->fOpen = false;
}

void scBlockPool::Free(Slab* slab)
{
    Unlink(slab);
    --fSlabs;
    --fIdleSlabs;
    slab->~Slab();
    std::free(slab);
}

void* scBlockPool::Take()
{
    Slab* slab = fOpen ? fOpen : NewSlab();
    void* block;
    if (slab->fFree) {
        block = slab->fFree;
        slab->fFree = *static_cast<void**>(block);
    } else {
        block = slab->fUnused;
        slab->fUnused += fBlockSize;
    }
    if (slab->fInUse++ == 0) --fIdleSlabs;
    const char* end = reinterpret_cast<char*>(slab) + kHeader + fBlocksPerSlab * fBlockSize;
    if (!slab->fFree && slab->fUnused == end) Unlink(slab);  // full
    return block;
}

void scBlockPool::Give(void* block)
{
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(block) & ~(uintptr_t(kSlabBytes) - 1));
    *static_cast<void**>(block) = slab->fFree;
    slab->fFree = block;
    if (!slab->fOpen) PushOpen(slab);
    if (--slab->fInUse == 0) {
        ++fIdleSlabs;
        if (fIdleSlabs > fKeptSlabs) Free(slab);
    }
}

void scBlockPool::ReleaseIdle()
{
    for (Slab* slab = fOpen; slab;) {
        Slab* next = slab->fNext;
        if (slab->fInUse == 0) Free(slab);
        slab = next;
    }
}
