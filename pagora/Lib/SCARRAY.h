// scArray: the growable typed array of the engine. Every slot, used or not,
// holds a constructed item; vacated and new slots hold the default item
// (the item type's default constructor). Capacity is kept in whole blocks.
#pragma once

#include <cstdint>
#include <new>
#include <utility>

#include "pagora/Lib/SCMEMORY.h"

// Stores items in one heap block and changes its size through Fit, which picks the capacity, and
// Resize, which moves the items into a new block. Adding and removing both go through Fit, so
// pointers and references into the array last only until the next such call. Find and InsertSorted
// expect the items to be in the order of the compare function they are given.
template <class T>
class scArray {
public:
    scArray() { Resize(blockSize_); }
    ~scArray() { Release(); }
    // Delegating to the default constructor gives the assignment a live array to fill, and lets
    // the destructor run if copying an item throws.
    scArray(const scArray& other) : scArray() { *this = other; }
    scArray& operator=(const scArray& other)
    {
        // Without this test RemoveAll would wipe the source before it was copied.
        if (this == &other) return *this;
        RemoveAll();
        Reserve(other.numItems_);
        for (uint32_t i = 0; i < other.numItems_; ++i) Append(other.items_[i]);
        return *this;
    }

    uint32_t NumItems() const { return numItems_; }
    uint32_t NumSlots() const { return slots_; }
    uint16_t BlockSize() const { return blockSize_; }
    // While set, Fit ignores smaller targets, so removing items leaves the block in place.
    void SetKeepMemory(bool keep) { keepMemory_ = keep; }

    T& operator[](uint32_t index) { return items_[index]; }
    const T& operator[](uint32_t index) const { return items_[index]; }
    // Checked against the item count, unlike operator[], which can also reach the default items in
    // spare slots.
    T& At(uint32_t index)
    {
        scAssertText(index < numItems_, "index < numItems_");
        return items_[index];
    }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + numItems_; }

    uint32_t Append(const T& item)
    {
        Fit(numItems_ + 1);
        items_[numItems_] = item;
        return numItems_++;
    }
    void InsertAt(uint32_t index, const T& item)
    {
        scAssertText(index <= numItems_, "index <= numItems_");
        Fit(numItems_ + 1);
        // Runs from the end down so that no item is overwritten before it has moved. Inserting at
        // 1 into a b c moves c to 3, then b to 2.
        for (uint32_t i = numItems_; i > index; --i) items_[i] = std::move(items_[i - 1]);
        items_[index] = T();
        items_[index] = item;
        ++numItems_;
    }
    void RemoveAt(uint32_t index)
    {
        scAssertText(index < numItems_, "index < numItems_");
        items_[index] = T();
        for (uint32_t i = index; i + 1 < numItems_; ++i) items_[i] = std::move(items_[i + 1]);
        // The last slot was moved from or removed, so it is set back to the default item that
        // vacated slots must hold.
        items_[numItems_ - 1] = T();
        --numItems_;
        Fit(numItems_);
    }
    void RemoveAll()
    {
        // Spare slots already hold default items, so only the used ones need resetting.
        for (uint32_t i = 0; i < numItems_; ++i) items_[i] = T();
        numItems_ = 0;
        Fit(0);
    }
    void Reserve(uint32_t n) { Fit(n); }

    // Sorted instances: compare(a, b) is 0 when equal, negative when a sorts
    // before b. Find returns the index or -1 and gives the insertion point.
    template <class Compare>
    int32_t Find(const T& item, Compare compare, uint32_t* insertion = nullptr) const
    {
        uint32_t lo = 0, hi = numItems_;
        while (lo < hi) {
            uint32_t mid = lo + (hi - lo) / 2;
            int c = compare(item, items_[mid]);
            if (c == 0) {
                if (insertion) *insertion = mid;
                return static_cast<int32_t>(mid);
            }
            if (c < 0)
                hi = mid;
            else
                lo = mid + 1;
        }
        if (insertion) *insertion = lo;
        return -1;
    }
    template <class Compare>
    uint32_t InsertSorted(const T& item, Compare compare)
    {
        uint32_t at = 0;
        int32_t found = Find(item, compare, &at);
        // An equal item already present wins: its index is returned and the new item is not
        // stored.
        if (found >= 0) return static_cast<uint32_t>(found);
        InsertAt(at, item);
        return at;
    }

private:
    // Capacity for n items: the smallest whole number of blocks (at least
    // one); never shrinks while keep-memory is set.
    void Fit(uint32_t n)
    {
        // Computed in 64 bits so that rounding up cannot wrap. With blocks of 4, 5 items need 8
        // slots.
        uint64_t blocks = (static_cast<uint64_t>(n) + blockSize_ - 1) / blockSize_;
        if (blocks == 0) blocks = 1;
        uint64_t target = blocks * blockSize_;
        if (target > UINT32_MAX / sizeof(T)) SCRaise(eMemoryError);
        if (target == slots_ || (target < slots_ && keepMemory_)) return;
        Resize(static_cast<uint32_t>(target));
    }
    void Resize(uint32_t slots)
    {
        scAssertText(slots >= blockSize_, "numItems >= blockSize_");
        // Allocated before the old block is touched, so a failed allocation leaves the array as it
        // was.
        T* fresh = static_cast<T*>(MEMAllocPtr(sizeof(T) * slots));
        uint32_t keep = slots < slots_ ? slots : slots_;
        for (uint32_t i = 0; i < keep; ++i) new (fresh + i) T(std::move(items_[i]));
        for (uint32_t i = keep; i < slots; ++i) new (fresh + i) T();
        // Must come before the two assignments below, because Release clears both fields.
        Release();
        items_ = fresh;
        slots_ = slots;
    }
    void Release()
    {
        // Destroys all slots, not just the used ones, since each holds a constructed item.
        for (uint32_t i = 0; i < slots_; ++i) items_[i].~T();
        MEMFreePtr(items_);
        items_ = nullptr;
        slots_ = 0;
    }

    uint32_t numItems_ = 0;
    T* items_ = nullptr;
    uint32_t slots_ = 0;
    uint16_t blockSize_ = 4;
    bool keepMemory_ = false;
};
