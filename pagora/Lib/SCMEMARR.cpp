// Memory arrays: engine objects holding items of a fixed byte size in one heap block (scMemArray)
// or one relocatable handle (scHandleArray).
#include "pagora/Lib/SCMEMARR.h"

#include <algorithm>
#include <cstring>
#include <limits>

// Implements arrays whose items are plain bytes, moved with memmove and memcpy and never
// constructed or destroyed. The base class does the item work and reaches the memory only through
// scArrayLock, while the two concrete classes supply Lock and ResizeMemory for their kind of
// block. Insertions meet in InsertItems, which sizes the block before locking it; removals unlock
// it before shrinking. The item count and the slot count are separate, and spare slots are zeroed
// on growth only if the array was made that way.
scDEFINE_ABSTRACT_CLASS(scAbstractArray, scObject);
scDEFINE_CLASS(scMemArray, scAbstractArray);
scDEFINE_CLASS(scHandleArray, scAbstractArray);

namespace {
size_t ByteCount(int32_t items, int elemSize)
{
    // Keeps the product within 32 bits: with 4-byte items the largest accepted count is
    // 1073741823. A negative count raises the same error.
    if (items < 0 || static_cast<size_t>(items) > std::numeric_limits<uint32_t>::max() / static_cast<size_t>(elemSize))
        SCRaise(eMemoryError);
    return static_cast<size_t>(items) * static_cast<size_t>(elemSize);
}
}  // namespace

scAbstractArray::scAbstractArray(int elemSize, bool zeroNewSlots)
    : fNumItems(0),
      fSlots(0),
      fElemSize(static_cast<uint16_t>(elemSize)),
      fBlockSize(4),
      fZeroNewSlots(zeroNewSlots),
      fKeepSlots(false)
{}

// Compares content only, so a memory array and a handle array can be equal, and spare capacity
// does not matter. Arrays of different item size differ even when both are empty.
bool scAbstractArray::IsEqual(const scObject& otherObject) const
{
    if (!otherObject.IsKindOf(scAbstractArray::sClassInfo)) return false;
    const auto& other = static_cast<const scAbstractArray&>(otherObject);
    if (fNumItems != other.fNumItems || fElemSize != other.fElemSize) return false;
    // Returns before locking, since an empty array may have no memory to lock.
    if (fNumItems == 0) return true;
    scArrayLock a(*this), b(other);
    return std::memcmp(a.Data(), b.Data(), ByteCount(fNumItems, fElemSize)) == 0;
}

void scAbstractArray::RemoveAll()
{
    fNumItems = 0;
    Shrink();
}

void scAbstractArray::InsertArray(int32_t index, const scAbstractArray& other)
{
    scAssert(other.fElemSize == fElemSize);
    if (other.fNumItems == 0) return;
    // Keeps the source's memory locked in place while its items are copied.
    scArrayLock source(other);
    InsertData(index, source.Data(), other.fNumItems);
}

// The items go in front of whatever the destination already holds. An empty range returns before
// any lock is taken.
void scAbstractArray::CopyRange(scAbstractArray& destination, int32_t start, int32_t end) const
{
    scAssert(start >= 0 && start <= end && end <= fNumItems);
    scAssert(destination.fElemSize == fElemSize);
    if (end == start) return;
    scArrayLock source(*this);
    destination.InsertData(0, source.Data() + ByteCount(start, fElemSize), end - start);
}

void scAbstractArray::CutRange(scAbstractArray& destination, int32_t start, int32_t end)
{
    // Copying first means that a bad range or a failed allocation raises before anything is
    // removed. CopyRange also checks the range for both steps.
    CopyRange(destination, start, end);
    RemoveData(start, end - start);
}

void scAbstractArray::SizeSlots(int32_t n)
{
    // Always leaves at least one spare slot: with blocks of 4, 3 items give 4 slots and 4 items
    // give 8.
    SetNumSlots((n / fBlockSize + 1) * fBlockSize);
}

void scAbstractArray::ClearSlots(int32_t from, int32_t to)
{
    // Callers may pass an empty or reversed range, as SetSlots does when the array shrinks.
    if (to <= from) return;
    scArrayLock lock(*this);
    std::memset(lock.Data() + ByteCount(from, fElemSize), 0, ByteCount(to - from, fElemSize));
}

void scAbstractArray::SetNumSlots(int32_t n)
{
    SetSlots(n, 0);
}

// The second argument is the number of leading slots the caller is about to fill itself, which
// therefore need no clearing.
void scAbstractArray::SetSlots(int32_t n, int32_t written)
{
    if (n == fSlots && HasMemory()) return;
    if (n < fSlots && fKeepSlots) return;
    ResizeMemory(n);
    // Read after ResizeMemory on purpose: that call sets the slot count to 0 if there was no
    // block, so a fresh block is cleared from its start.
    int32_t old = HasMemory() ? fSlots : 0;
    fSlots = n;
    // Growing from 4 to 8 slots with 5 about to be written clears slots 5 to 7 only.
    if (fZeroNewSlots) ClearSlots(std::max(old, written), n);
}

void scAbstractArray::GrowSlots(int32_t n)
{
    // Compared by subtraction, because adding first could overflow.
    if (n > std::numeric_limits<int32_t>::max() - fSlots) SCRaise(eMemoryError);
    int32_t old = fSlots;
    ResizeMemory(fSlots + n);
    fSlots += n;
    if (fZeroNewSlots) ClearSlots(old, fSlots);
}

void scAbstractArray::AppendData(const void* data, int32_t n)
{
    InsertData(fNumItems, data, n);
}

void scAbstractArray::InsertData(int32_t index, const void* data, int32_t n)
{
    InsertItems(index, data, n, true);
}

// Null data opens a gap of n items, zeroed if clear is set; otherwise the gap's bytes are left for
// the caller to fill.
void scAbstractArray::InsertItems(int32_t index, const void* data, int32_t n, bool clear)
{
    scAssert(index >= 0 && index <= fNumItems && n >= 0);
    // The block size is subtracted as well, so that rounding the new count up to whole blocks
    // cannot overflow either.
    if (n > std::numeric_limits<int32_t>::max() - fNumItems - fBlockSize) SCRaise(eMemoryError);
    // every slot up to the new count is written below: only the spare ones after it are cleared
    const int32_t count = fNumItems + n;
    SetSlots((count / fBlockSize + 1) * fBlockSize, count);
    // Locked only after the resize, which may move the block.
    scArrayLock lock(*this);
    char* base = lock.Data();
    // The tail may overlap its new place, so this has to be memmove. Inserting 2 items at 1 into 5
    // moves items 1 to 4 to places 3 to 6.
    std::memmove(base + ByteCount(index + n, fElemSize),
                 base + ByteCount(index, fElemSize),
                 ByteCount(fNumItems - index, fElemSize));
    if (data)
        std::memcpy(base + ByteCount(index, fElemSize), data, ByteCount(n, fElemSize));
    else if (clear)
        std::memset(base + ByteCount(index, fElemSize), 0, ByteCount(n, fElemSize));
    fNumItems += n;
}

void scAbstractArray::RemoveData(int32_t index, int32_t n)
{
    scAssertText(index >= 0 && n >= 0 && index + n <= fNumItems, "index + elements <= fNumItems");
    {
        scArrayLock lock(*this);
        char* base = lock.Data();
        std::memmove(base + ByteCount(index, fElemSize),
                     base + ByteCount(index + n, fElemSize),
                     ByteCount(fNumItems - index - n, fElemSize));
    }
    fNumItems -= n;
    Shrink();
}

void scAbstractArray::GetItems(int32_t index, void* destination, int32_t n) const
{
    scAssertText(index >= 0 && n >= 0 && index + n <= fNumItems, "index + elements <= fNumItems");
    if (n == 0) return;
    scArrayLock lock(*this);
    std::memcpy(destination, lock.Data() + ByteCount(index, fElemSize), ByteCount(n, fElemSize));
}

// --- scMemArray

scMemArray::scMemArray() : scAbstractArray(4, false), fMem(nullptr) {}

// Starts with one block of four slots, matching the block size set by the base class.
scMemArray::scMemArray(int elemSize, bool zeroNewSlots) : scAbstractArray(elemSize, zeroNewSlots), fMem(nullptr)
{
    fMem = MEMAllocPtr(ByteCount(4, fElemSize));
    fSlots = 4;
    if (fZeroNewSlots) std::memset(fMem, 0, ByteCount(4, fElemSize));
}

scMemArray::~scMemArray()
{
    MEMFreePtr(fMem);
}

void* scMemArray::Lock() const
{
    // A default-constructed array has no block until its first resize, so locking it before then
    // raises.
    if (!fMem) SCRaise(eMemoryError);
    return fMem;
}

void scMemArray::ResizeMemory(int32_t n)
{
    // Without a block no slot holds data, and SetSlots relies on this 0 to clear the new block in
    // full.
    if (!fMem) fSlots = 0;
    MEMReallocPtr(fMem, ByteCount(n, fElemSize));
}

// --- scHandleArray

scHandleArray::scHandleArray() : scAbstractArray(4, false), fMem(nullptr) {}

scHandleArray::scHandleArray(int elemSize, bool zeroNewSlots) : scAbstractArray(elemSize, zeroNewSlots), fMem(nullptr)
{
    fMem = MEMAllocHndl(ByteCount(4, fElemSize));
    fSlots = 4;
    // Runs after the slots are set up, since ClearSlots locks the handle to reach its memory.
    if (fZeroNewSlots) ClearSlots(0, 4);
}

scHandleArray::~scHandleArray()
{
    if (fMem && fMem->Count() == 0)
        MEMFreeHndl(fMem);
    else
        MEMFreePtr(fMem);  // never throw from a destructor
}

void* scHandleArray::Lock() const
{
    return MEMLockHndl(fMem);
}

void scHandleArray::Unlock() const
{
    MEMUnlockHndl(fMem);
}

void scHandleArray::ResizeMemory(int32_t n)
{
    if (!fMem) fSlots = 0;
    // The returned handle is stored because the first resize starts from a null one.
    fMem = MEMResizeHndl(fMem, ByteCount(n, fElemSize));
}
