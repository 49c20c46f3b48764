// The engine's memory layer: plain blocks and relocatable handles with a lock count.
#include "pagora/Lib/SCMEMORY.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

// How far past a new block at the heap's end its pages are made ahead.
constexpr uintptr_t kMakeAhead = 256 * 1024;
constexpr uintptr_t kPage = 4096;
// The heap's pages below gMadeTo are made, while its break stays where it was
// then (a heap given back in part and grown again has fresh pages below).
std::atomic<uintptr_t> gMadeTo{0};
std::atomic<uintptr_t> gHeapEndThen{0};

}  // namespace

void MEMMakeAhead(void* block, size_t size)
{
    const auto start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t end = start + size;
    const auto heapEnd = reinterpret_cast<uintptr_t>(sbrk(0));
    uintptr_t madeTo = gMadeTo.load(std::memory_order_relaxed);
    if (heapEnd != gHeapEndThen.load(std::memory_order_relaxed)) madeTo = 0;
    if (end <= madeTo || end > heapEnd) return;  // made already, or a block mapped apart from the heap
    const uintptr_t from = std::max(madeTo, start & ~(kPage - 1));
    const uintptr_t to = std::min(heapEnd, ((end + kPage - 1) & ~(kPage - 1)) + kMakeAhead);
    // left to the page faults where the system cannot
    if (from < to) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    gMadeTo.store(to, std::memory_order_relaxed);
    gHeapEndThen.store(heapEnd, std::memory_order_relaxed);
}

void* MEMAllocPtr(size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block) SCRaise(eMemoryError);
    MEMMakeAhead(block, size);
    return block;
}

void* MEMReallocPtr(void*& block, size_t size)
{
    void* moved = std::realloc(block, size ? size : 1);
    if (!moved) SCRaise(eMemoryError);  // the old block stays as it was
    block = moved;
    MEMMakeAhead(moved, size);
    return moved;
}

void MEMFreePtr(void* block)
{
    std::free(block);
}

size_t MEMPtrSize(const void* block)
{
    return block ? malloc_usable_size(const_cast<void*>(block)) : 0;
}

void MEMInit(const int32_t*, int) {}
void MEMFini() {}

void MacHandle::Init(size_t heapSize)
{
    block_ = reinterpret_cast<char*>(this) + sizeof(MacHandle);
    marker_ = kMarker;
    count_ = 0;
    size_ = static_cast<uint32_t>(heapSize - sizeof(MacHandle));
}

void MacHandle::Validate() const
{
    size_t size = MEMPtrSize(this);
    scAssert(size_ + sizeof(MacHandle) == size);
    scAssert(block_ == (char*)this + sizeof(MacHandle));
}

void* MacHandle::Lock()
{
    Validate();
    scAssert(count_ >= 0);
    ++count_;
    return block_;
}

void MacHandle::Unlock()
{
    Validate();
    scAssert(count_ > 0);
    --count_;
}

scMemHandle MEMAllocHndl(size_t size)
{
    if (size > UINT32_MAX - sizeof(MacHandle)) SCRaise(eMemoryError);
    auto* handle = static_cast<MacHandle*>(MEMAllocPtr(size + sizeof(MacHandle)));
    handle->Init(MEMPtrSize(handle));
    return handle;
}

scMemHandle MEMResizeHndl(scMemHandle handle, size_t size)
{
    if (!handle) return MEMAllocHndl(size);
    scAssertText(handle->Count() == 0, "((MacHandle*)obj)->Count() == 0");
    if (size > UINT32_MAX - sizeof(MacHandle)) SCRaise(eMemoryError);
    void* block = handle;
    MEMReallocPtr(block, size + sizeof(MacHandle));
    handle = static_cast<MacHandle*>(block);
    handle->Init(MEMPtrSize(handle));
    return handle;
}

void MEMFreeHndl(scMemHandle handle)
{
    if (!handle) return;
    scAssertText(!handle->Count(), "!mh->Count()");
    MEMFreePtr(handle);
}

size_t MEMHandleSize(scMemHandle handle)
{
    return handle ? MEMPtrSize(handle) - sizeof(MacHandle) : 0;
}

void* MEMLockHndl(scMemHandle handle)
{
    if (!handle) SCRaise(eMemoryError);
    return handle->Lock();
}

void MEMUnlockHndl(scMemHandle handle)
{
    if (handle) handle->Unlock();
}
