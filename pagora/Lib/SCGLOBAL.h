// scGlobalHandle: the movable memory block behind the engine's memory files
// (the plain text of a stream handed to the clipboard).
#pragma once

#include <cstddef>
#include <cstdint>

class scGlobalHandle {
public:
    scGlobalHandle();  // a fixed 64-byte block
    ~scGlobalHandle();
    scGlobalHandle(const scGlobalHandle&) = delete;
    scGlobalHandle& operator=(const scGlobalHandle&) = delete;

    void* Detach();  // the new owner frees the block (with std::free)
    size_t Size() const { return size_; }
    int32_t Resize(size_t size);  // 0, or -3 (the wrapper then holds no block)
    void* Lock();
    void Unlock();
    bool HasBlock() const { return block_ != nullptr; }

private:
    void* block_ = nullptr;
    size_t size_ = 0;
    int32_t locks_ = 0;
};
