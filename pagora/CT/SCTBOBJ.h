// scTBObj: the engine object that lives in chains (columns, paragraphs,
// text lines): an enumeration number for storing, a marks word and the
// links to the previous and next object of its chain.
#pragma once

#include <cstdint>

#include "pagora/Lib/SCBYTES.h"
#include "pagora/Lib/SCOBJECT.h"

class scMemArray;

// Marks shared by columns, content units and lines.
constexpr uint32_t scINVALID = 0x1;
constexpr uint32_t scREBREAK = 0x2;
constexpr uint32_t scREPAINT = 0x4;
constexpr uint32_t scLAYACTIVE = 0x8;
constexpr uint32_t scREADY = 0x10000;
constexpr uint32_t scKEEPNEXT = 0x20000;  // on a paragraph
constexpr uint32_t scLASTLINE = 0x20000;  // on a line
constexpr uint32_t scSINGLEMARKS = 0x1f | scREADY | 0x20000;
constexpr int kShapeFieldShift = 17;  // columns: shape kind, bits 17-22
constexpr int kAlignFieldShift = 23;  // columns and lines: alignment, bits 23-28
constexpr uint32_t kFieldMask6 = 0x3f;

class scTBObj : public scObject {
    scDECLARE_CLASS();

public:
    scTBObj() = default;
    ~scTBObj() override = default;
    scTBObj(const scTBObj&) = delete;
    scTBObj& operator=(const scTBObj&) = delete;

    virtual void ZeroEnum() { fEnumCount = 0; }
    virtual int32_t GetEnum() const { return fEnumCount; }
    virtual void Enumerate(int32_t& counter) { fEnumCount = ++counter; }
    virtual void Mark(uint32_t flags) { fFlags |= flags; }
    virtual void EndOfReformat(int32_t) {}

    // --- stored form (the chain of stored objects: SCSTORED.h)
    // The 12-byte header: flags, then the enumeration numbers of the next and
    // the previous object. Read keeps the numbers aside until RestorePointers.
    virtual void Read(scMemArray& enumTable, void* ctxPtr, scIOFunc read);
    virtual void Write(void* ctxPtr, scIOFunc write) const;
    // Links become objects again (the numbers are checked beforehand); the
    // object is then marked scREADY, and restoring it again changes nothing.
    virtual void RestorePointers(scMemArray& enumTable);
    void SetEnum(int32_t number) { fEnumCount = number; }
    // The links as read, until restored. Only the kinds that are stored
    // (columns and paragraphs) keep them: a line is never read, and its
    // record stays the smaller.
    virtual int32_t StoredNext() const { return 0; }
    virtual int32_t StoredPrev() const { return 0; }

protected:
    // InsertBefore and InsertAfter, the version left alone (for kinds that
    // nothing walks by number).
    void LinkBefore(scTBObj* next);
    void LinkAfter(scTBObj* prev);

    // The header with the given flags in place of the object's own.
    void WriteHeader(void* ctxPtr, scIOFunc write, uint32_t flags) const;
    virtual void KeepStoredLinks(int32_t /*next*/, int32_t /*prev*/) {}

public:
    uint32_t GetFlags() const { return fFlags; }
    bool Marked(uint32_t flags) const { return (fFlags & flags) != 0; }
    void Unmark(uint32_t flags) { ChangeFlags(fFlags & ~flags); }
    void SetFlags(uint32_t flags) { ChangeFlags(flags); }
    uint32_t GetField(int shift) const { return (fFlags >> shift) & kFieldMask6; }
    void SetField(int shift, uint32_t value)
    {
        fFlags = (fFlags & ~(kFieldMask6 << shift)) | ((value & kFieldMask6) << shift);
    }

    scTBObj* Next() const { return fNext; }
    scTBObj* Prev() const { return fPrev; }
    void SetNext(scTBObj* next)
    {
        fNext = next;
        ++sChainVersion;
    }
    void SetPrev(scTBObj* prev)
    {
        fPrev = prev;
        ++sChainVersion;
    }
    // Moves on at every change of a chain's links (lines, which nothing
    // walks by number, excepted) and whatever else a kind declares a change
    // of its chains: what was found by walking a chain holds while it stays.
    static uint64_t ChainVersion() { return sChainVersion; }
    static void ChainsChanged() { ++sChainVersion; }

    void InsertBefore(scTBObj* next);
    void InsertAfter(scTBObj* prev);
    scTBObj* First();
    scTBObj* Last();
    scTBObj* AppendChain(scTBObj* otherFirst);  // returns the other chain's last
    void Unlink();

protected:
    // Every change of the marks but a class's own Mark ends here: a change of
    // the counted marks (scINVALID, scREBREAK, scKEEPNEXT) is told to the
    // object, so paragraphs can keep count of theirs.
    static constexpr uint32_t kCountedMarks = scINVALID | scREBREAK | scKEEPNEXT;
    void ChangeFlags(uint32_t flags)
    {
        const uint32_t before = fFlags;
        fFlags = flags;
        if ((before ^ flags) & kCountedMarks) CountedMarksChanged(before);
    }
    virtual void CountedMarksChanged(uint32_t /*before*/) {}

    int32_t fEnumCount = 0;
    uint32_t fFlags = 0;
    scTBObj* fNext = nullptr;
    scTBObj* fPrev = nullptr;

private:
    static inline uint64_t sChainVersion = 0;
};

// The links of a stored object as read (enumeration numbers), until restored.
struct scStoredLinks {
    int32_t fNext = 0;
    int32_t fPrev = 0;
};
