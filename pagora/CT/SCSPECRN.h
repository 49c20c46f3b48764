// Spec runs: which type spec each character of a paragraph carries, as an
// ordered list of (spec, start offset) items ending in the end marker.
// Invariants (checked after every change): the first item starts at 0, the
// last is the end marker, offsets rise strictly, neighbours differ.
#pragma once

#include <cstdint>

#include "pagora/CT/SCTYPESP.h"
#include "pagora/Lib/SCARRAY.h"
#include "pagora/Lib/SCBYTES.h"

constexpr int32_t kEndOffset = 0x7fffffff;

class scSpecRunItem {
public:
    scSpecRunItem() = default;  // the end marker
    scSpecRunItem(const TypeSpec& spec, int32_t offset) : fSpec(spec), fOffset(offset) {}

    const TypeSpec& spec() const { return fSpec; }
    int32_t offset() const { return fOffset; }
    void SetSpec(const TypeSpec& spec) { fSpec = spec; }
    void SetOffset(int32_t offset) { fOffset = offset; }
    bool IsEndMarker() const { return !fSpec && fOffset == kEndOffset; }

private:
    TypeSpec fSpec;
    int32_t fOffset = kEndOffset;
};

// One item of a spec list: a paragraph number, an offset, and the spec that
// starts there (character lists), or a paragraph's number, -1 and its spec.
struct scSpecSpan {
    int32_t fStart = -1;
    int32_t fEnd = -1;
    TypeSpec fSpec;
};
class scContUnit;

// A spec list also names the stream it was collected from (its first
// paragraph), so that it is applied back only to that stream.
class scSpecList : public scArray<scSpecSpan> {
public:
    const scContUnit* GetStream() const { return fStream; }
    void SetStream(const scContUnit* first) { fStream = first; }

private:
    const scContUnit* fStream = nullptr;
};

class scSpecRun : public scArray<scSpecRunItem> {
public:
    scSpecRun();  // the end marker alone
    explicit scSpecRun(const TypeSpec& spec);

    int32_t Count() const { return static_cast<int32_t>(NumItems()); }
    int32_t IndexAt(int32_t offset) const;
    // IndexAt(offset) found by stepping from a nearby index (offsets rise
    // strictly, so the item in force is the last that starts at or before it)
    int32_t IndexNear(int32_t hint, int32_t offset) const
    {
        const int32_t last = Count() - 2;  // the last item before the end marker
        if (last <= 0) return 0;
        int32_t i = hint < 0 ? 0 : (hint > last ? last : hint);
        while (i > 0 && Item(i).offset() > offset) --i;
        while (i < last && Item(i + 1).offset() <= offset) ++i;
        return i;
    }
    const scSpecRunItem& ItemAt(int32_t offset) const { return (*this)[static_cast<uint32_t>(IndexAt(offset))]; }
    TypeSpec SpecAt(int32_t offset) const { return ItemAt(offset).spec(); }
    void InsertItem(int32_t index, const scSpecRunItem& item) { InsertAt(static_cast<uint32_t>(index), item); }
    void RemoveItem(int32_t index) { RemoveAt(static_cast<uint32_t>(index)); }

    void Init(const TypeSpec& spec, int32_t offset);
    void ApplySpec(const TypeSpec& spec, int32_t start, int32_t end);
    void Clear(int32_t start, int32_t end);
    void Insert(int32_t offset, int32_t length, const scSpecRun& source);
    void BumpOffset(int32_t offset, int32_t delta);
    void Copy(scSpecRun& destination, int32_t start, int32_t end) const;
    bool Contains(const TypeSpec& spec) const;
    void SetContentSize(int32_t size);
    void Normalize(bool keepEarlier);
    void Validate(const char* label) const;
    void Reset();  // back to the end marker alone
    // Stored form: the item count without the end marker, then per item the
    // spec's number and the offset (32 bits each, least significant byte first).
    void Read(void* ctxPtr, scIOFunc read);
    void Write(void* ctxPtr, scIOFunc write) const;
    int32_t ByteSize() const { return 4 + 8 * Count(); }

private:
    void MergeAt(int32_t k);
    void Dump(const char* label) const;
    scSpecRunItem& Item(int32_t i) { return (*this)[static_cast<uint32_t>(i)]; }
    const scSpecRunItem& Item(int32_t i) const { return (*this)[static_cast<uint32_t>(i)]; }
};
