// The stored form of a column: the object header, the 28-byte column
// record, the sliver count, the region record and, for the first column of
// a flow, the paragraphs of its stream.
#include <vector>

#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSTORED.h"

namespace {

// The interval given to the empty region of a region column read back (an
// empty region stores no region record, so its interval is not kept).
constexpr int32_t kEmptyRegionInterval = 1;

// These are exactly the four pairs that scColumn::SetFlowDirMode can set. Read refuses a record
// with any other pair, so a direction added there must be added here too, or its columns could be
// written but not read back.
bool KnownFlowDir(int32_t line, int32_t stack)
{
    return (line == 238 && stack == 238) || (line == 3 && stack == 1) || (line == 2 && stack == 3) ||
           (line == 3 && stack == 2);
}

// The kind is not among the 28 bytes of the column record; Read tests what GetShapeKind gives once
// the base class has read its part.
bool KnownShape(uint32_t kind)
{
    return kind == eShapeRect || kind == eShapeRegion || kind == eShapeDepthFollows || kind == eShapeWidthFollows ||
           kind == eShapeBothFollow;
}

// Moves the caller's pointer on by 16 bytes, so that calls can follow one another. GetRect takes
// the corners back in the same order.
void PutRect(uint8_t*& p, const scXRect& r)
{
    for (int32_t v : {r.x1, r.y1, r.x2, r.y2}) {
        scPutLE32(p, static_cast<uint32_t>(v));
        p += 4;
    }
}

scXRect GetRect(const uint8_t*& p)
{
    // The values go through an array because C++ leaves the order in which constructor arguments
    // are evaluated open, and each read moves the pointer.
    int32_t v[4];
    for (int32_t& x : v) {
        x = static_cast<int32_t>(scGetLE32(p));
        p += 4;
    }
    return scXRect(v[0], v[1], v[2], v[3]);
}

// The fixed record is two rectangles of 16 bytes, three 32-bit values and two 16-bit counts: 32 +
// 12 + 4 = 48 bytes. The slivers follow it, each as three 32-bit values, and ReadRegion depends on
// this order.
void WriteRegion(const scRegion& region, void* ctxPtr, scIOFunc write)
{
    uint8_t buffer[kStoredRegionSize];
    uint8_t* p = buffer;
    PutRect(p, region.Bounds());
    PutRect(p, region.SliverBounds());
    for (int32_t v : {region.OriginX(), region.OriginY(), region.VertInt()}) {
        scPutLE32(p, static_cast<uint32_t>(v));
        p += 4;
    }
    scPutLE16(p, static_cast<uint16_t>(region.NumSlivers()));
    scPutLE16(p + 2, static_cast<uint16_t>(region.Capacity()));
    p += 4;
    scAssertText(p - buffer == kStoredRegionSize, "(size_t)(pbuf-rgnBuf) == sizeof(rgnBuf)");
    SCWriteBytes(ctxPtr, write, buffer, kStoredRegionSize);
    for (int32_t i = 0; i < region.NumSlivers(); ++i) {
        const scSliver& s = region.StoredSliver(i);
        uint8_t sliver[kStoredSliverSize];
        scPutLE32(sliver, static_cast<uint32_t>(s.fSLx1));
        scPutLE32(sliver + 4, static_cast<uint32_t>(s.fSLx2));
        scPutLE32(sliver + 8, static_cast<uint32_t>(s.fSLTop));
        SCWriteBytes(ctxPtr, write, sliver, kStoredSliverSize);
    }
}

// A region as stored; the column's sliver count must be the region's, and
// no more slivers are read than the stored capacity holds.
scRegion* ReadRegion(int32_t columnCount, void* ctxPtr, scIOFunc read)
{
    uint8_t buffer[kStoredRegionSize];
    SCReadBytes(ctxPtr, read, buffer, kStoredRegionSize);
    const uint8_t* p = buffer;
    const scXRect bounds = GetRect(p);
    const scXRect sliverBounds = GetRect(p);
    const auto orgX = static_cast<int32_t>(scGetLE32(p));
    const auto orgY = static_cast<int32_t>(scGetLE32(p + 4));
    const auto vertInt = static_cast<int32_t>(scGetLE32(p + 8));
    const int32_t count = scGetLE16(p + 12);
    const int32_t capacity = scGetLE16(p + 14);
    // The count stands both in the column and in the region record, and the two must agree. The
    // test comes before the vector is sized, so a bad record allocates nothing here.
    if (count != columnCount || count > capacity || vertInt <= 0) SCRaise(eFileError);
    std::vector<scSliver> slivers(static_cast<size_t>(count));
    for (scSliver& s : slivers) {
        uint8_t sliver[kStoredSliverSize];
        SCReadBytes(ctxPtr, read, sliver, kStoredSliverSize);
        s.fSLx1 = static_cast<int32_t>(scGetLE32(sliver));
        s.fSLx2 = static_cast<int32_t>(scGetLE32(sliver + 4));
        s.fSLTop = static_cast<int32_t>(scGetLE32(sliver + 8));
    }
    // The region is made only after the last sliver has been read, so a failing read leaves
    // nothing to free. From here until the return only SetStored can raise, and the catch covers
    // that.
    auto* region = new scRegion(vertInt);
    try {
        region->SetStored(bounds, sliverBounds, orgX, orgY, capacity, slivers);
    } catch (...) {
        delete region;
        throw;
    }
    return region;
}

}  // namespace

// All columns of a flow point at the same stream, so only the column without a predecessor numbers
// the paragraphs; a flow of three columns would otherwise number them three times. Write stores
// the number of the first paragraph, so numbering has to come before writing.
void scColumn::Enumerate(int32_t& counter)
{
    scTBObj::Enumerate(counter);
    if (!GetPrev())
        for (scContUnit* p = fStream; p; p = p->GetNext()) p->Enumerate(counter);
}

void scColumn::ZeroEnum()
{
    scTBObj::ZeroEnum();
    if (!GetPrev())
        for (scContUnit* p = fStream; p; p = p->GetNext()) p->ZeroEnum();
}

// The record is 4 + 4 + 2 + 2 + 4 + 4 + 4 + 4 = 28 bytes. Read picks the fields out at fixed
// offsets (width at 12, depth at 16, flow number at 24), so the order of the puts is the format.
void scColumn::Write(void* ctxPtr, scIOFunc write) const
{
    scTBObj::Write(ctxPtr, write);
    uint8_t buffer[kStoredColumnSize];
    uint8_t* p = buffer;
    auto put32 = [&p](int32_t v) {
        scPutLE32(p, static_cast<uint32_t>(v));
        p += 4;
    };
    auto put16 = [&p](int32_t v) {
        scPutLE16(p, static_cast<uint16_t>(v));
        p += 2;
    };
    // Zero stands for a column without text; Read expects paragraphs after a first column only
    // when this number is not zero.
    put32(fStream ? fStream->GetEnum() : 0);
    put32(0);
    put16(fFlowDir.fLineDir);
    put16(fFlowDir.fCharDir);
    put32(fWidth);
    put32(fDepth);
    put32(AppWriteObjectRef(ctxPtr, fAppObject, kRefAppObject));
    put32(fFlowNumber);
    scAssertText(p - buffer == kStoredColumnSize, "(size_t)(pbuf-abuf) == FILE_SIZE_COLUMN");
    SCWriteBytes(ctxPtr, write, buffer, kStoredColumnSize);
    // A count of zero covers both a column of another shape and a region without slivers. Read
    // tells the two apart by the shape kind.
    const scRegion* region = GetShapeKind() == eShapeRegion ? fRegion : nullptr;
    const int32_t slivers = region ? region->NumSlivers() : 0;
    SCWriteLong(ctxPtr, write, slivers);
    if (slivers != 0) {
        scAssertText(slivers == region->NumSlivers(), "size == r->fNumSlivers");
        WriteRegion(*region, ctxPtr, write);
    }
    if (!GetPrev())
        for (const scContUnit* para = fStream; para; para = para->GetNext()) SCWriteStoredObject(*para, ctxPtr, write);
}

// Leaves the column half restored: the stream is only a number in fStoredStream until
// RestorePointers turns it into a pointer, and the column is not yet in the static list.
void scColumn::Read(scMemArray& enumTable, void* ctxPtr, scIOFunc read)
{
    scTBObj::Read(enumTable, ctxPtr, read);
    uint8_t buffer[kStoredColumnSize];
    SCReadBytes(ctxPtr, read, buffer, kStoredColumnSize);
    fStoredStream = static_cast<int32_t>(scGetLE32(buffer));
    scAssertText(scGetLE32(buffer + 4) == 0, "uval == 0");
    const int32_t lineDir = scGetLE16(buffer + 8), stackDir = scGetLE16(buffer + 10);
    fWidth = static_cast<int32_t>(scGetLE32(buffer + 12));
    fDepth = static_cast<int32_t>(scGetLE32(buffer + 16));
    // Checked before the application reference is resolved, so a record with values out of range
    // does not get as far as AppReadObjectRef.
    if (!KnownFlowDir(lineDir, stackDir) || fWidth < 0 || fDepth < 0 || !KnownShape(GetShapeKind()))
        SCRaise(eFileError);
    fFlowDir = {lineDir, stackDir};
    fAppObject = AppReadObjectRef(ctxPtr, static_cast<int32_t>(scGetLE32(buffer + 20)), kRefAppObject);
    fFlowNumber = static_cast<int32_t>(scGetLE32(buffer + 24));
    fInkExtents.Set(0, 0, 0, 0);
    Mark(scINVALID);
    const int32_t slivers = SCReadLong(ctxPtr, read);
    if (slivers < 0 || slivers > 0xffff)  // the region record holds 16 bits
        SCRaise(eFileError);
    if (slivers != 0) {
        fRegion = ReadRegion(slivers, ctxPtr, read);
        fRgnSlivers = static_cast<uint16_t>(fRegion->NumSlivers());
        // Slivers in the file make this a region column, whatever kind was read before.
        SetField(kShapeFieldShift, eShapeRegion);
    } else if (GetShapeKind() == eShapeRegion) {
        // A region column whose region was empty keeps an empty region.
        fRegion = new scRegion(kEmptyRegionInterval);
    }
    // A stored predecessor of 0 marks the first column of the flow, the one for which Write put
    // out the paragraphs. The chain must begin with the very paragraph that the record names.
    if (StoredPrev() == 0 && fStoredStream != 0) {
        scTBObj* first = SCReadChain(enumTable, ctxPtr, read, &scContUnit::sClassInfo);
        if (!first || first->GetEnum() != fStoredStream) SCRaise(eFileError);
    }
}

void scColumn::RestorePointers(scMemArray& enumTable)
{
    // The ready mark makes a second call harmless. JoinList does not look whether the column is
    // already in the list, so joining twice in a row would link the column to itself and the list
    // walks would never end.
    if (Marked(scREADY)) return;
    scTBObj::RestorePointers(enumTable);
    fStream = static_cast<scContUnit*>(SCEnumTableAt(enumTable, fStoredStream));
    ForgetFlowMemos();
    fStoredStream = 0;
    JoinList();
    Mark(scREADY);
}
