// scRegion: an area of horizontal slivers, each one row of the region's
// vertical interval high and one run wide, sorted by row and by start. Text
// columns take regions as their shape; the application builds them from
// rectangles and outlines and combines them.
#pragma once

#include <cstdint>
#include <vector>

#include "pagora/Lib/SCARRAY.h"
#include "pagora/Lib/SCTYPES.h"

struct scSliver {
    int32_t fSLx1 = 0;   // start
    int32_t fSLx2 = 0;   // end, exclusive
    int32_t fSLTop = 0;  // top of the row
};

// One outline point: kinds 1 first of a figure, 3 line to, 5 Bezier control
// point (two in a row), 2 last of a figure, -1 end of the list.
struct scOutlinePoint {
    int32_t x = 0, y = 0;
    int32_t kind = -1;
};
enum : int32_t { eOutlineFirst = 1, eOutlineLast = 2, eOutlineLine = 3, eOutlineControl = 5, eOutlineEnd = -1 };

class scRegion {
public:
    explicit scRegion(int32_t vertInt);

    int32_t VertInt() const { return fVertInt; }
    const scXRect& Bounds() const { return fBounds; }
    const scXRect& SliverBounds() const { return fSliverBounds; }
    int32_t OriginX() const { return fOrgX; }
    int32_t OriginY() const { return fOrgY; }
    int32_t NumSlivers() const { return static_cast<int32_t>(fSlivers.NumItems()); }
    int32_t Capacity() const { return fCapacity; }
    // A sliver in absolute coordinates (the origin added).
    scSliver Sliver(int32_t i) const;
    int32_t Bottom() const { return fBounds.y2; }

    // A sliver as the table holds it (relative to the origin).
    const scSliver& StoredSliver(int32_t i) const { return fSlivers[static_cast<uint32_t>(i)]; }
    // Takes a stored region over; eFileError when it breaks the invariants
    // (interval not positive, capacity not a positive multiple of 64 or
    // below the count, slivers empty, out of order or overlapping on a row).
    void SetStored(const scXRect& bounds, const scXRect& sliverBounds, int32_t orgX, int32_t orgY, int32_t capacity,
                   const std::vector<scSliver>& slivers);

    void CopyFrom(const scRegion& other);
    void SetEmpty();
    void SetRect(const scXRect& rect);
    void Offset(int32_t dx, int32_t dy);
    // Adds one run (absolute coordinates) at its sorted place.
    void AddSliver(int32_t x1, int32_t x2, int32_t y);

    static void Intersection(const scRegion& a, const scRegion& b, scRegion& dest);  // -7 on other intervals
    static void Union(const scRegion& a, const scRegion& b, scRegion& dest);
    static void Xor(const scRegion& a, const scRegion& b, scRegion& dest);
    // Positive values shrink, negative grow; stepped rounds the corners.
    void Inset(int32_t dx, int32_t dy, bool stepped);
    // Fills the region from closed figures with Bezier curves (-7 degenerate, -6 open).
    void FromOutline(const scOutlinePoint* points);

    int32_t FirstRowAtOrAbove(int32_t y, int32_t step) const;
    // Finds a place at or below y where a rectangle of rect's width and height
    // fits; rect becomes the place (its right edge the room available), or all
    // zeros when there is none.
    void FitRect(scXRect& rect, int32_t x, int32_t y, int32_t step) const;

private:
    int32_t RoundRows(int32_t dy) const;
    void EnsureCapacity(int32_t count);
    void Grow(int32_t g);
    void Shrink(int32_t s);
    void GrowRows(int32_t n);
    void ShrinkRows(int32_t d);
    void OneStep(int32_t dx, int32_t dy);
    std::vector<scSliver> Absolute() const;
    void Assign(const std::vector<scSliver>& slivers);  // absolute, sorted; origin becomes 0
    void FinishBounds(const scXRect& bounds);

    scXRect fBounds;
    scXRect fSliverBounds;
    int32_t fOrgX = 0, fOrgY = 0;
    int32_t fVertInt = 1;
    int32_t fCapacity = 64;
    scArray<scSliver> fSlivers;
};

// The interface functions of regions: each returns a status, never throws;
// a missing region gives eBadArgument.
using status = int32_t;
status SCRegionNew(scRegion*& region, int32_t vertInt);  // eBadArgument for an interval below 1
status SCRegionDispose(scRegion* region);
status SCRegionSetRect(scRegion* region, const scXRect& rect);
status SCRegionFromOutline(scRegion* region, const scOutlinePoint* points);
status SCRegionCopy(scRegion* destination, const scRegion* source);
status SCRegionSect(const scRegion* a, const scRegion* b, scRegion* destination);
status SCRegionUnion(const scRegion* a, const scRegion* b, scRegion* destination);
status SCRegionXor(const scRegion* a, const scRegion* b, scRegion* destination);
status SCRegionInset(scRegion* region, int32_t dx, int32_t dy);  // always stepped
status SCRegionSetEmpty(scRegion* region);
