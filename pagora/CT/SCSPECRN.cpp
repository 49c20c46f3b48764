// Spec runs: which type spec each character of a paragraph carries, as an ordered list of (spec,
// start offset) items ending in the end marker.
#include "pagora/CT/SCSPECRN.h"

#include <algorithm>

#include "pagora/CT/SCAPPINT.h"
#include "pagora/Lib/SCSTATUS.h"

// Keeps the spec of each stretch of text as items that reach from their own offset to the next
// item's. Between edits the first item starts at 0, offsets rise strictly, neighbours differ in
// spec and the end marker comes last. The editing methods find their place with IndexAt, save the
// spec of the text behind the range before touching the list, change items, then merge and
// validate. A new run holds just the end marker.
scSpecRun::scSpecRun()
{
    Append(scSpecRunItem());
}

scSpecRun::scSpecRun(const TypeSpec& spec) : scSpecRun()
{
    InsertItem(0, scSpecRunItem(spec, 0));
}

void scSpecRun::Reset()
{
    RemoveAll();
    Append(scSpecRunItem());
}

// Finds the last item starting at or before the offset, so a boundary belongs to the item that
// begins there: with items at 0, 5 and 9, offsets 5 and 7 both give index 1. An empty list also
// gives 0, though no item exists there.
int32_t scSpecRun::IndexAt(int32_t offset) const
{
    int32_t n = Count();
    if (n == 0) return 0;
    int32_t i = 0;
    // short runs are the rule; a linear scan over them is cheapest
    while (i < n - 1 && !Item(i).IsEndMarker()) {
        if (Item(i + 1).offset() > offset) return i;
        ++i;
    }
    return i;
}

// Adds an item at the end, just before the marker. If its offset equals that of the item before
// it, the new one wins, because Normalize(false) drops the earlier of the two.
void scSpecRun::Init(const TypeSpec& spec, int32_t offset)
{
    int32_t index = Count() - 1;
    scAssertText(index >= 0 && Item(index).IsEndMarker(), "index >= 0");
    InsertItem(index, scSpecRunItem(spec, offset));
    Normalize(false);
}

// Restores rising offsets and differing neighbours. After a removal the index stays put, so the
// survivor is compared with its new neighbour as well. keepEarlier decides which item survives
// when offsets tie or run backwards.
void scSpecRun::Normalize(bool keepEarlier)
{
    int32_t i = 0;
    while (i < Count() - 1) {
        if (Item(i).spec() == Item(i + 1).spec())
            RemoveItem(i + 1);
        else if (Item(i).offset() < Item(i + 1).offset())
            ++i;
        else
            RemoveItem(keepEarlier ? i + 1 : i);
    }
}

void scSpecRun::ApplySpec(const TypeSpec& spec, int32_t start, int32_t end)
{
    int32_t s = IndexAt(start), e = IndexAt(end);
    // Nothing to do if the range lies within one item that already has the spec, or ends exactly
    // where the next item begins.
    if (Item(s).spec() == spec && (e == s || (e == s + 1 && Item(e).offset() == end))) return;
    // Must be taken before the list changes, as afterwards the lookup at end could find the new
    // spec. Applying C to 3..7 of A0 B10 gives A0 C3 A7 B10, where A7 is this tail.
    scSpecRunItem tail(SpecAt(end), end);
    if (Item(s).offset() == start)
        Item(s).SetSpec(spec);
    else {
        InsertItem(s + 1, scSpecRunItem(spec, start));
        ++s;
    }
    while (s + 1 < Count() && Item(s + 1).offset() <= end && !Item(s + 1).IsEndMarker()) RemoveItem(s + 1);
    // An item starting exactly at end was removed above, and the tail stands in for it. With
    // kEndOffset no text follows, so no tail is needed.
    if (end != kEndOffset) InsertItem(s + 1, tail);
    Normalize(true);
    Validate("ApplySpec - end");
}

// Removes the range and closes the gap. Clearing 2..6 from A0 B4 C8 first gives A0 B6 C8, then the
// shift by -4 makes it A0 B2 C4.
void scSpecRun::Clear(int32_t start, int32_t end)
{
    if (end == start) return;
    scSpecRunItem tail(SpecAt(end), end);
    int32_t i = IndexAt(start);
    // An item that begins before start still covers the text ahead of the range and must stay.
    if (Item(i).offset() != start) ++i;
    // The tail is needed only if no item begins exactly at end.
    bool fixUp = ItemAt(end).offset() != end;
    while (i < Count() && !Item(i).IsEndMarker() && Item(i).offset() < end) RemoveItem(i);
    // The text from end on keeps its spec: the tail goes in before the
    // neighbours are merged, so that an item after the range is not taken
    // for a repeat of the item before it.
    if (fixUp) InsertItem(i, tail);
    if (i > 0)
        while (i < Count() && !Item(i).IsEndMarker() && Item(i).spec() == Item(i - 1).spec()) RemoveItem(i);
    BumpOffset(start, start - end);
    Validate("Clear: end");
}

// Opens a gap and fills it with the source's items, whose offsets count from the insertion point.
// Inserting C0 with length 3 at offset 5 of A0 B10 gives A0 C5 A8 B13. A source without items
// leaves the new text with the spec found at offset.
void scSpecRun::Insert(int32_t offset, int32_t length, const scSpecRun& source)
{
    if (length == 0) return;
    Validate("Insert: destination 1");
    source.Validate("Insert: source 1a");
    scSpecRunItem tail(SpecAt(offset), offset + length);
    int32_t k = IndexAt(offset);
    BumpOffset(offset, length);
    int32_t copied = 0;
    for (int32_t j = 0; j < source.Count() && !source.Item(j).IsEndMarker(); ++j, ++copied)
        InsertItem(k + j + 1, scSpecRunItem(source.Item(j).spec(), offset + source.Item(j).offset()));
    InsertItem(k + copied + 1, tail);
    while (k < Count() - 1 && !Item(k).IsEndMarker()) {
        if (Item(k).spec() == Item(k + 1).spec())
            RemoveItem(k + 1);
        else if (Item(k).offset() < Item(k + 1).offset())
            ++k;
        else
            RemoveItem(k);
    }
    // The loop above starts at k and never looks back. If B5 in A0 B5 gives way to an inserted A5,
    // two A items stand side by side, and this pass from the start joins them.
    Normalize(true);
    Validate("Insert: source 5");
}

void scSpecRun::BumpOffset(int32_t offset, int32_t delta)
{
    // Items starting exactly at offset stay put for either sign of delta; only later ones move.
    if (delta == 0) return;
    int32_t k = IndexAt(offset);
    auto moved = [](int32_t value, int32_t by) {
        // The sum is made in 64 bits so that it cannot overflow, and a negative result becomes 0.
        int64_t v = static_cast<int64_t>(value) + by;
        return v < 0 ? 0 : static_cast<int32_t>(v);
    };
    if (delta > 0) {
        for (int32_t i = k; i < Count() && !Item(i).IsEndMarker(); ++i)
            if (Item(i).offset() > offset) Item(i).SetOffset(moved(Item(i).offset(), delta));
    } else {
        if (k < Count() && !Item(k).IsEndMarker() && Item(k).offset() <= offset) ++k;
        for (int32_t i = k; i < Count() && !Item(i).IsEndMarker(); ++i)
            Item(i).SetOffset(moved(Item(i).offset(), delta));
        MergeAt(k);
    }
    Validate("BumpOffset: end");
}

// Repairs the joint after a shift to the left. If item k has moved onto or before item k - 1, the
// earlier one covers no text any more, so k takes over its offset and replaces it: A0 B4 shifted
// by -4 becomes B0.
void scSpecRun::MergeAt(int32_t k)
{
    if (k > 0 && k < Count()) {
        if (Item(k - 1).offset() < Item(k).offset()) {
            if (Item(k).spec() == Item(k - 1).spec() && !Item(k).IsEndMarker()) RemoveItem(k);
        } else if (!Item(k).IsEndMarker()) {
            Item(k).SetOffset(Item(k - 1).offset());
            RemoveItem(k - 1);
        }
    }
    int32_t i = 0;
    while (Count() > 1 && i + 1 < Count()) {
        if (Item(i).offset() < Item(i + 1).offset()) {
            if (Item(i).spec() == Item(i + 1).spec())
                RemoveItem(i + 1);
            else
                ++i;
        } else
            RemoveItem(i + 1);
    }
}

void scSpecRun::Copy(scSpecRun& destination, int32_t start, int32_t end) const
{
    destination.RemoveAll();
    int32_t a = IndexAt(start);
    // The end is exclusive, so an item starting there is left out, while an empty range still
    // yields the item at that position. Copying 2..8 of A0 B4 C8 gives A0 B2.
    int32_t b = end > start ? IndexAt(end - 1) : IndexAt(end);
    for (int32_t i = a; i <= b && i < Count(); ++i) {
        if (Item(i).IsEndMarker()) break;
        int32_t offset = Item(i).offset() - start;
        destination.Append(scSpecRunItem(Item(i).spec(), offset < 0 ? 0 : offset));
    }
    destination.Append(scSpecRunItem());
    destination.Validate("Copy: destination");
}

bool scSpecRun::Contains(const TypeSpec& spec) const
{
    // The walk includes the end marker, whose spec is compared like the others.
    for (const scSpecRunItem& item : *this)
        if (item.spec() == spec) return true;
    return false;
}

void scSpecRun::SetContentSize(int32_t size)
{
    // Going backwards keeps the indexes still to be visited valid. Stopping at 1 preserves the
    // first item even for size 0.
    for (int32_t i = Count() - 2; i >= 1 && Item(i).offset() >= size; --i) RemoveItem(i);
    Validate("SetContentSize");
}

void scSpecRun::Dump(const char* label) const
{
    SCTrace(0, "RUN: \"%s\"\n", label);
    for (int32_t i = 0; i < Count(); ++i)
        SCTrace(0,
                "\t%d\t%11d\t0x%08x\n",
                i,
                Item(i).offset(),
                static_cast<unsigned>(reinterpret_cast<uintptr_t>(Item(i).spec().ptr())));
}

void scSpecRun::Validate(const char* label) const
{
    int32_t n = Count();
    if (n == 0 || Item(0).offset() != 0 || !Item(n - 1).IsEndMarker()) Dump(label);
    scAssertText(n > 0 && Item(n - 1).IsEndMarker(), "(*this)[fNumItems - 1] is the end marker");
    scAssertText(Item(0).offset() == 0, "(*this)[0].offset() == 0");
    // A first scan only looks for trouble, so that the whole list is dumped once before the
    // assertions on single pairs.
    bool broken = false;
    for (int32_t i = 0; i + 1 < n; ++i)
        if (Item(i).spec() == Item(i + 1).spec() || Item(i).offset() >= Item(i + 1).offset()) broken = true;
    if (!broken) return;
    Dump(label);
    for (int32_t i = 0; i + 1 < n; ++i) {
        scAssertText(Item(i).spec() != Item(i + 1).spec(), "(*this)[i].spec() != (*this)[i+1].spec()");
        scAssertText(Item(i).offset() < Item(i + 1).offset(), "(*this)[i].offset() < (*this)[i+1].offset()");
    }
}

void scSpecRun::Read(void* ctxPtr, scIOFunc read)
{
    Reset();
    const int32_t count = SCReadLong(ctxPtr, read);
    if (count < 0) SCRaise(eFileError);
    // Room reserved up front is capped at 4097 items whatever count the stream gives.
    Reserve(static_cast<uint32_t>(std::min<int64_t>(count, 1 << 12) + 1));
    for (int32_t i = 0; i < count; ++i) {
        uint8_t bytes[8];
        SCReadBytes(ctxPtr, read, bytes, 8);
        TypeSpec spec = AppReadSpecRef(ctxPtr, static_cast<int32_t>(scGetLE32(bytes)));
        // Inserting before the marker set by Reset keeps the stored order.
        InsertItem(Count() - 1, scSpecRunItem(spec, static_cast<int32_t>(scGetLE32(bytes + 4))));
    }
    // Stored runs may hold repeated specs or offsets that do not rise; the earlier item wins.
    Normalize(true);
    Validate("scSpecRun::Read");
}

void scSpecRun::Write(void* ctxPtr, scIOFunc write) const
{
    // The marker is not counted or written, since Read supplies its own.
    SCWriteLong(ctxPtr, write, Count() - 1);
    for (const scSpecRunItem& item : *this) {
        if (item.IsEndMarker()) break;
        uint8_t bytes[8];
        scPutLE32(bytes, static_cast<uint32_t>(AppWriteSpecRef(ctxPtr, item.spec())));
        scPutLE32(bytes + 4, static_cast<uint32_t>(item.offset()));
        SCWriteBytes(ctxPtr, write, bytes, 8);
    }
}
