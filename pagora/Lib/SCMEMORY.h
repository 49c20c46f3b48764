// The engine's memory layer: plain blocks and relocatable handles with a
// lock count. Exhaustion raises eMemoryError.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pagora/Lib/SCSTATUS.h"

// The engine writes most of its blocks one after another at the heap's end (a
// story read, its composed lines), and on this system a page first touched
// costs a fault of its own: the pages from a new block to some way past its
// end are made in one call once (below the heap's break only; other blocks
// are left to their faults). MEMAllocPtr and MEMReallocPtr do it for theirs.
void MEMMakeAhead(void* block, size_t size);

void* MEMAllocPtr(size_t size);
void* MEMReallocPtr(void*& block, size_t size);  // updates the reference
void MEMFreePtr(void* block);
size_t MEMPtrSize(const void* block);

// The memory layer's start and end hooks (nothing to do on this heap).
void MEMInit(const int32_t* objectSizes, int count);
void MEMFini();

// One heap block: this header followed by the data.
class MacHandle {
public:
    static constexpr uint32_t kMarker = 0xfafafafa;

    char* Block() const { return block_; }
    int32_t Count() const { return count_; }
    uint32_t Size() const { return size_; }

    void* Lock();
    void Unlock();
    void Validate() const;  // checks the header against the heap block

private:
    friend MacHandle* MEMAllocHndl(size_t);
    friend MacHandle* MEMResizeHndl(MacHandle*, size_t);
    void Init(size_t heapSize);

    char* block_;
    uint32_t marker_;
    int32_t count_;
    uint32_t size_;
};

using scMemHandle = MacHandle*;

scMemHandle MEMAllocHndl(size_t size);
scMemHandle MEMResizeHndl(scMemHandle handle, size_t size);
void MEMFreeHndl(scMemHandle handle);
size_t MEMHandleSize(scMemHandle handle);
void* MEMLockHndl(scMemHandle handle);
void MEMUnlockHndl(scMemHandle handle);

// Locks a handle for a scope (also when an exception passes).
class scAutoUnlock {
public:
    explicit scAutoUnlock(scMemHandle handle) : handle_(handle), data_(MEMLockHndl(handle)) {}
    ~scAutoUnlock()
    {
        try {
            MEMUnlockHndl(handle_);
        } catch (...) {  // reported already; a destructor must not throw
        }
    }
    scAutoUnlock(const scAutoUnlock&) = delete;
    scAutoUnlock& operator=(const scAutoUnlock&) = delete;
    void* Data() const { return data_; }

private:
    scMemHandle handle_;
    void* data_;
};
