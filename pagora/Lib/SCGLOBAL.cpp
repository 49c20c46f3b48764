// scGlobalHandle: the movable memory block behind the engine's memory files (the plain text of a
// stream handed to the clipboard).
#include "pagora/Lib/SCGLOBAL.h"

#include <cstdlib>
#include <cstring>

#include "pagora/Lib/SCSTATUS.h"

scGlobalHandle::scGlobalHandle() : block_(std::calloc(1, 64)), size_(block_ ? 64 : 0) {}

scGlobalHandle::~scGlobalHandle()
{
    std::free(block_);
}

void* scGlobalHandle::Detach()
{
    void* block = block_;
    block_ = nullptr;
    size_ = 0;
    return block;
}

int32_t scGlobalHandle::Resize(size_t size)
{
    void* moved = std::realloc(block_, size ? size : 1);
    if (!moved) {
        std::free(block_);
        block_ = nullptr;
        size_ = 0;
        return eMemoryError;
    }
    if (size > size_) std::memset(static_cast<char*>(moved) + size_, 0, size - size_);
    block_ = moved;
    size_ = size;
    return eNoError;
}

void* scGlobalHandle::Lock()
{
    if (!block_) SCRaise(eMemoryError);
    ++locks_;
    return block_;
}

void scGlobalHandle::Unlock()
{
    if (locks_ > 0) --locks_;
}
