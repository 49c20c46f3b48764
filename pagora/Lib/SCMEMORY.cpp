#include "pagora/Lib/SCMEMORY.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdlib>

void* MEMAllocPtr(size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        SCRaise(eMemoryError);
    return block;
}

void* MEMReallocPtr(void*& block, size_t size)
{
    void* moved = std::realloc(block, size ? size : 1);
    if (!moved)
        SCRaise(eMemoryError);   // the old block stays as it was
    block = moved;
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

void* MEMAllocLarge(size_t size)
{
    scAssert(size > 0 && size % kMEMLargeAlign == 0);
    if (size > SIZE_MAX - kMEMLargeAlign)
        SCRaise(eMemoryError);
    // Map one alignment more than asked and give back the ends around the aligned block.
    const size_t mapped = size + kMEMLargeAlign;
    void* map = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        SCRaise(eMemoryError);
    const auto start = reinterpret_cast<uintptr_t>(map);
    const uintptr_t aligned = (start + kMEMLargeAlign - 1) & ~(uintptr_t(kMEMLargeAlign) - 1);
    if (aligned > start)
        munmap(map, aligned - start);
    if (const uintptr_t tail = start + mapped - (aligned + size))
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(block, size, MADV_HUGEPAGE);   // advice only: without huge pages it works as before
#endif
    return block;
}

void MEMFreeLarge(void* block, size_t size)
{
    if (block)
        munmap(block, size);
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
    if (size > UINT32_MAX - sizeof(MacHandle))
        SCRaise(eMemoryError);
    auto* handle = static_cast<MacHandle*>(MEMAllocPtr(size + sizeof(MacHandle)));
    handle->Init(MEMPtrSize(handle));
    return handle;
}

scMemHandle MEMResizeHndl(scMemHandle handle, size_t size)
{
    if (!handle)
        return MEMAllocHndl(size);
    scAssertText(handle->Count() == 0, "((MacHandle*)obj)->Count() == 0");
    if (size > UINT32_MAX - sizeof(MacHandle))
        SCRaise(eMemoryError);
    void* block = handle;
    MEMReallocPtr(block, size + sizeof(MacHandle));
    handle = static_cast<MacHandle*>(block);
    handle->Init(MEMPtrSize(handle));
    return handle;
}

void MEMFreeHndl(scMemHandle handle)
{
    if (!handle)
        return;
    scAssertText(!handle->Count(), "!mh->Count()");
    MEMFreePtr(handle);
}

size_t MEMHandleSize(scMemHandle handle)
{
    return handle ? MEMPtrSize(handle) - sizeof(MacHandle) : 0;
}

void* MEMLockHndl(scMemHandle handle)
{
    if (!handle)
        SCRaise(eMemoryError);
    return handle->Lock();
}

void MEMUnlockHndl(scMemHandle handle)
{
    if (handle)
        handle->Unlock();
}
