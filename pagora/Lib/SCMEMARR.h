// Memory arrays: engine objects holding items of a fixed byte size in one
// heap block (scMemArray) or one relocatable handle (scHandleArray). Growth
// is in whole blocks of items, always leaving one spare slot.
#pragma once

#include <cstdint>

#include "pagora/Lib/SCOBJECT.h"

class scAbstractArray : public scObject {
    scDECLARE_CLASS();

public:
    scAbstractArray(int elemSize = 4, bool zeroNewSlots = false);

    bool IsEqual(const scObject& other) const override;
    virtual void RemoveAll();
    virtual void InsertArray(int32_t index, const scAbstractArray& other);
    virtual void CopyRange(scAbstractArray& destination, int32_t start, int32_t end) const;
    virtual void CutRange(scAbstractArray& destination, int32_t start, int32_t end);
    virtual void SizeSlots(int32_t n);
    virtual void GrowByBlock() { GrowSlots(fBlockSize); }
    virtual void SetNumSlots(int32_t n);
    virtual void GrowSlots(int32_t n);
    virtual void Shrink() { SizeSlots(fNumItems); }
    virtual void* Lock() const = 0;
    virtual void Unlock() const = 0;

    void AppendData(const void* data, int32_t n);
    void InsertData(int32_t index, const void* data, int32_t n);
    // InsertData without the items: room for n of them at index, every one
    // of which the caller writes next.
    void OpenGap(int32_t index, int32_t n) { InsertItems(index, nullptr, n, false); }
    void RemoveData(int32_t index, int32_t n);
    void GetItems(int32_t index, void* destination, int32_t n) const;

    int32_t GetNumItems() const { return fNumItems; }
    int32_t GetNumSlots() const { return fSlots; }
    int GetElemSize() const { return fElemSize; }
    int GetBlockSize() const { return fBlockSize; }
    bool ZeroNewSlots() const { return fZeroNewSlots; }
    bool KeepSlots() const { return fKeepSlots; }
    void SetKeepSlots(bool keep) { fKeepSlots = keep; }
    bool HasMemory() const { return MemoryBlock() != nullptr; }

protected:
    // Resizes the item memory to n items (allocating it when missing).
    virtual void ResizeMemory(int32_t n) = 0;
    virtual const void* MemoryBlock() const = 0;
    void ClearSlots(int32_t from, int32_t to);
    // SetNumSlots for slots of which the first `written` are about to be
    // written: only the new ones after those are cleared.
    void SetSlots(int32_t n, int32_t written);
    // Moves the items from index up by n and fills the n slots from data,
    // with zero when there is none and `clear` asks for it.
    void InsertItems(int32_t index, const void* data, int32_t n, bool clear);

    int32_t fNumItems;
    int32_t fSlots;
    uint16_t fElemSize;
    uint8_t fBlockSize;
    bool fZeroNewSlots;
    bool fKeepSlots;
};

// Locks an array for a scope.
class scArrayLock {
public:
    explicit scArrayLock(const scAbstractArray& array) : array_(array), data_(array.Lock()) {}
    ~scArrayLock()
    {
        try {
            array_.Unlock();
        } catch (...) {  // reported already; a destructor must not throw
        }
    }
    scArrayLock(const scArrayLock&) = delete;
    scArrayLock& operator=(const scArrayLock&) = delete;
    char* Data() const { return static_cast<char*>(data_); }

private:
    const scAbstractArray& array_;
    void* data_;
};

class scMemArray : public scAbstractArray {
    scDECLARE_CLASS();

public:
    scMemArray();  // made by class name: item size 4, no memory
    scMemArray(int elemSize, bool zeroNewSlots);
    ~scMemArray() override;
    scMemArray(const scMemArray&) = delete;
    scMemArray& operator=(const scMemArray&) = delete;

    void* Lock() const override;
    void Unlock() const override {}

protected:
    void ResizeMemory(int32_t n) override;
    const void* MemoryBlock() const override { return fMem; }

private:
    void* fMem;
};

class scHandleArray : public scAbstractArray {
    scDECLARE_CLASS();

public:
    scHandleArray();  // made by class name: item size 4, no memory
    scHandleArray(int elemSize, bool zeroNewSlots);
    ~scHandleArray() override;
    scHandleArray(const scHandleArray&) = delete;
    scHandleArray& operator=(const scHandleArray&) = delete;

    void* Lock() const override;
    void Unlock() const override;
    scMemHandle Handle() const { return fMem; }

protected:
    void ResizeMemory(int32_t n) override;
    const void* MemoryBlock() const override { return fMem; }

private:
    scMemHandle fMem;
};
