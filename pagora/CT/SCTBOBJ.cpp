// scTBObj: the engine object that lives in chains (columns.
#include "pagora/CT/SCTBOBJ.h"

#include "pagora/CT/SCSTORED.h"

// Links objects into doubly linked chains and stores their flags and neighbours in a short header.
// The public link changes move sChainVersion on, so that results of an earlier walk can be
// recognised as outdated. Objects must be numbered before Write, because links are stored as
// numbers, and after Read they need RestorePointers before the links are pointers again.
scDEFINE_CLASS(scTBObj, scObject);

void scTBObj::InsertBefore(scTBObj* next)
{
    ++sChainVersion;
    LinkBefore(next);
}

void scTBObj::InsertAfter(scTBObj* prev)
{
    ++sChainVersion;
    LinkAfter(prev);
}

void scTBObj::LinkBefore(scTBObj* next)
{
    scAssertText(next != nullptr, "this && next");
    scAssert(Prev() == 0 && Next() == 0);
    fPrev = next->fPrev;
    if (fPrev) fPrev->fNext = this;
    fNext = next;
    next->fPrev = this;
}

void scTBObj::LinkAfter(scTBObj* prev)
{
    scAssert(prev != nullptr);
    scAssert(Prev() == 0 && Next() == 0);
    fNext = prev->fNext;
    if (fNext) fNext->fPrev = this;
    fPrev = prev;
    prev->fNext = this;
}

scTBObj* scTBObj::First()
{
    scTBObj* obj = this;
    while (obj->fPrev) obj = obj->fPrev;
    return obj;
}

scTBObj* scTBObj::Last()
{
    scTBObj* obj = this;
    while (obj->fNext) obj = obj->fNext;
    return obj;
}

scTBObj* scTBObj::AppendChain(scTBObj* otherFirst)
{
    scAssert(otherFirst != nullptr);
    // The other chain goes between this object and its follower: appending X-Y to A in A-B gives
    // A-X-Y-B and returns Y. Its end must be found before the follower is linked on.
    scTBObj* otherLast = otherFirst->Last();
    scTBObj* follower = fNext;
    ++sChainVersion;
    fNext = otherFirst;
    otherFirst->fPrev = this;
    otherLast->fNext = follower;
    if (follower) follower->fPrev = otherLast;
    return otherLast;
}

void scTBObj::Unlink()
{
    ++sChainVersion;
    if (fPrev) fPrev->fNext = fNext;
    if (fNext) fNext->fPrev = fPrev;
    fPrev = fNext = nullptr;
}

void scTBObj::Read(scMemArray&, void* ctxPtr, scIOFunc read)
{
    uint8_t buffer[kStoredHeaderSize];
    SCReadBytes(ctxPtr, read, buffer, kStoredHeaderSize);
    // The links hold numbers now: whatever was ready is not until restored.
    ChangeFlags(scGetLE32(buffer) & ~scREADY);
    KeepStoredLinks(static_cast<int32_t>(scGetLE32(buffer + 4)), static_cast<int32_t>(scGetLE32(buffer + 8)));
}

void scTBObj::Write(void* ctxPtr, scIOFunc write) const
{
    WriteHeader(ctxPtr, write, fFlags);
}

void scTBObj::WriteHeader(void* ctxPtr, scIOFunc write, uint32_t flags) const
{
    uint8_t buffer[kStoredHeaderSize];
    scPutLE32(buffer, flags);
    // 0 stands for no neighbour. Enumerate raises the counter before using it, so numbering that
    // starts from 0 gives the first object 1.
    scPutLE32(buffer + 4, static_cast<uint32_t>(fNext ? fNext->GetEnum() : 0));
    scPutLE32(buffer + 8, static_cast<uint32_t>(fPrev ? fPrev->GetEnum() : 0));
    SCWriteBytes(ctxPtr, write, buffer, kStoredHeaderSize);
}

void scTBObj::RestorePointers(scMemArray& enumTable)
{
    // Once restored the links are pointers: a second restore must not read them as numbers.
    if (Marked(scREADY)) return;
    ++sChainVersion;
    // Both stored numbers must be looked up before KeepStoredLinks overwrites them with 0.
    fNext = SCEnumTableAt(enumTable, StoredNext());
    fPrev = SCEnumTableAt(enumTable, StoredPrev());
    KeepStoredLinks(0, 0);
    Mark(scREADY);
}
