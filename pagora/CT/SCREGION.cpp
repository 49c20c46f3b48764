// scRegion: an area of horizontal slivers, each one row of the region's vertical interval high and
// one run wide, sorted by row and by start.
#include "pagora/CT/SCREGION.h"

#include <algorithm>
#include <cmath>

namespace {

// Equal edges pass, so a rectangle without area still takes part in the bounds arithmetic. Only an
// inverted one is turned away.
bool RectValid(const scXRect& r)
{
    return r.x2 >= r.x1 && r.y2 >= r.y1;
}

// Division in C++ truncates toward zero, so a negative value with a remainder needs one step more:
// -5 with step 4 gives quotient -1, corrected to -2, hence -8. The step must be positive.
int32_t FloorTo(int32_t v, int32_t step)
{
    int32_t q = v / step;
    if (v % step != 0 && v < 0) --q;
    return q * step;
}

// Rounds up by mirroring FloorTo: 5 with step 4 becomes -5, floors to -8 and answers 8.
int32_t CeilTo(int32_t v, int32_t step)
{
    return -FloorTo(-v, step);
}

// The combining methods match rows by equal tops, which needs rows of one height in both regions.
// Only the height is compared here, not where the rows start.
void CheckPair(const scRegion& a, const scRegion& b)
{
    if (a.VertInt() != b.VertInt()) SCRaise(eBadArgument);
}

// The runs of one row of a sorted absolute list, from index i.
size_t RowEnd(const std::vector<scSliver>& s, size_t i)
{
    // The answer is one past the row's last run. The index i must lie within the list, and the
    // list must be sorted so that a row's runs are neighbours.
    size_t j = i;
    while (j < s.size() && s[j].fSLTop == s[i].fSLTop) ++j;
    return j;
}

}  // namespace

// An interval of zero or less becomes 1, because the row arithmetic divides by it.
scRegion::scRegion(int32_t vertInt) : fVertInt(vertInt > 0 ? vertInt : 1)
{
    fBounds.Set(0, 0, 0, 0);
    fSliverBounds.Set(0, 0, 0, 0);
    fSlivers.Reserve(64);
}

// Slivers are stored relative to the region's origin; this adds the origin back and answers an
// absolute copy. The caller keeps i between 0 and NumSlivers() - 1.
scSliver scRegion::Sliver(int32_t i) const
{
    scSliver s = fSlivers[static_cast<uint32_t>(i)];
    s.fSLx1 += fOrgX, s.fSLx2 += fOrgX, s.fSLTop += fOrgY;
    return s;
}

// The row interval is copied as well, so the destination of a Union, Xor or Intersection takes on
// the interval of its operands, whatever it had before.
void scRegion::CopyFrom(const scRegion& other)
{
    if (this == &other) return;
    fBounds = other.fBounds;
    fSliverBounds = other.fSliverBounds;
    fOrgX = other.fOrgX, fOrgY = other.fOrgY;
    fVertInt = other.fVertInt;
    fCapacity = other.fCapacity;
    fSlivers = other.fSlivers;
}

// Takes stored slivers as they are, relative to the given origin, and checks them against the
// interval the region already has. The checks come before the first change to a member, so
// rejected data leaves the region as it was.
void scRegion::SetStored(const scXRect& bounds, const scXRect& sliverBounds, int32_t orgX, int32_t orgY,
                         int32_t capacity, const std::vector<scSliver>& slivers)
{
    const auto count = static_cast<int64_t>(slivers.size());
    // The capacity must be a positive multiple of 64, the same unit in which EnsureCapacity grows
    // it, and must hold all the slivers.
    if (fVertInt <= 0 || capacity <= 0 || capacity % 64 != 0 || count > capacity) SCRaise(eFileError);
    // Coordinates stay far from the ends of the 32-bit range, so that the
    // region's arithmetic (origins added, rows grown) cannot overflow.
    constexpr int32_t kLimit = 1 << 28;
    auto inRange = [](int64_t v) { return v > -kLimit && v < kLimit; };
    if (!inRange(orgX) || !inRange(orgY)) SCRaise(eFileError);
    const scSliver* before = nullptr;
    for (const scSliver& sl : slivers) {
        if (sl.fSLx1 >= sl.fSLx2 || !inRange(sl.fSLx1) || !inRange(sl.fSLx2) || !inRange(sl.fSLTop))
            SCRaise(eFileError);
        if (before) {
            const bool laterRow = sl.fSLTop > before->fSLTop;
            const bool sameRowAfter = sl.fSLTop == before->fSLTop && sl.fSLx1 >= before->fSLx2;
            // Runs of one row may touch but not overlap, and each row must lie a whole number of
            // intervals below the first. With interval 4 and a first top of 10, a top of 14 passes
            // and 16 is rejected.
            if ((!laterRow && !sameRowAfter) || (sl.fSLTop - slivers.front().fSLTop) % fVertInt != 0)
                SCRaise(eFileError);
        }
        before = &sl;
    }
    scArray<scSliver> table;
    table.Reserve(static_cast<uint32_t>(capacity));
    for (const scSliver& sl : slivers) table.Append(sl);
    fSlivers = table;
    fCapacity = capacity;
    fBounds = bounds;
    fSliverBounds = sliverBounds;
    fOrgX = orgX, fOrgY = orgY;
}

// The row interval survives, so the region can be filled again with rows of the same height.
void scRegion::SetEmpty()
{
    fSlivers.RemoveAll();
    fCapacity = 64;
    fBounds.Set(0, 0, 0, 0);
    fSliverBounds.Set(0, 0, 0, 0);
    fOrgX = fOrgY = 0;
}

void scRegion::EnsureCapacity(int32_t count)
{
    if (count > fCapacity) {
        // The new capacity is a multiple of 64 that lies above count: 65 gives 128, and 128 gives
        // 192. It is never reduced here.
        fCapacity = (count / 64) * 64 + 64;
        fSlivers.Reserve(static_cast<uint32_t>(fCapacity));
    }
}

// Takes absolute coordinates and keeps the list sorted by row, then by start. Touching or
// overlapping runs are not joined, so callers that want single runs merge them first. An empty or
// inverted run is dropped.
void scRegion::AddSliver(int32_t x1, int32_t x2, int32_t y)
{
    if (x1 >= x2) return;
    EnsureCapacity(NumSlivers() + 1);
    const scXRect box(x1, y, x2, y + fVertInt);
    // The first sliver replaces the sliver bounds instead of being united with them; otherwise the
    // zero rectangle of an empty region would pull the point 0,0 into the bounds.
    if (fSlivers.NumItems() == 0)
        fSliverBounds = box;
    else
        fSliverBounds.Union(box);
    scSliver s{x1 - fOrgX, x2 - fOrgX, y - fOrgY};
    uint32_t at = fSlivers.NumItems();
    // The place is searched from the end, so slivers that arrive in sorted order are appended
    // without moving others. A run with the same top and start goes after the one already there.
    while (at > 0) {
        const scSliver& before = fSlivers[at - 1];
        if (before.fSLTop < s.fSLTop || (before.fSLTop == s.fSLTop && before.fSLx1 <= s.fSLx1)) break;
        --at;
    }
    if (at == fSlivers.NumItems())
        fSlivers.Append(s);
    else
        fSlivers.InsertAt(at, s);
}

void scRegion::SetRect(const scXRect& rect)
{
    fSlivers.RemoveAll();
    fOrgX = fOrgY = 0;
    fBounds = rect;
    // Rows are rounded outward to cover the whole rectangle: y from 5 to 13 with interval 4 gives
    // rows at 4, 8 and 12. fBounds keeps the exact 5 and 13.
    const int32_t top = FloorTo(rect.y1, fVertInt), bottom = CeilTo(rect.y2, fVertInt);
    EnsureCapacity((bottom - top) / fVertInt);
    for (int32_t y = top; y < bottom; y += fVertInt) AddSliver(rect.x1, rect.x2, y);
    // Set outright, so the row extent is recorded even when the rectangle has no width and
    // AddSliver dropped its rows.
    fSliverBounds.Set(rect.x1, top, rect.x2, bottom);
}

// Rounds a distance to the nearest whole number of rows, with a half going toward zero. With
// interval 4, 7 becomes 8, 6 becomes 4 and -7 becomes -8.
int32_t scRegion::RoundRows(int32_t dy) const
{
    const int32_t rest = dy % fVertInt;
    int32_t rows = dy - rest;
    if (std::abs(rest) * 2 > fVertInt) rows += rest > 0 ? fVertInt : -fVertInt;
    return rows;
}

// Only the origin and the two bounds move; the stored slivers stay untouched. The vertical
// distance is rounded first so that the rows stay on their grid, which lets a shifted copy be
// matched row by row with the region it came from.
void scRegion::Offset(int32_t dx, int32_t dy)
{
    dy = RoundRows(dy);
    fBounds.Translate(dx, dy);
    fSliverBounds.Translate(dx, dy);
    fOrgX += dx;
    fOrgY += dy;
}

std::vector<scSliver> scRegion::Absolute() const
{
    std::vector<scSliver> out;
    out.reserve(fSlivers.NumItems());
    for (int32_t i = 0; i < NumSlivers(); ++i) out.push_back(Sliver(i));
    return out;
}

// Expects absolute slivers: the origin is reset to zero first, so stored and absolute coordinates
// agree afterwards. fBounds is left alone, and the callers set it themselves.
void scRegion::Assign(const std::vector<scSliver>& slivers)
{
    fSlivers.RemoveAll();
    fOrgX = fOrgY = 0;
    fSliverBounds.Set(0, 0, 0, 0);
    EnsureCapacity(static_cast<int32_t>(slivers.size()));
    for (const scSliver& s : slivers) AddSliver(s.fSLx1, s.fSLx2, s.fSLTop);
}

// Once there are slivers, the left, right and top edges follow them. The bottom may keep its exact
// value as long as it falls within the last row: with interval 4 and slivers ending at 16, a
// bottom of 13 stays, while 11 or 20 becomes 16. Without slivers the given bounds stand.
void scRegion::FinishBounds(const scXRect& bounds)
{
    fBounds = bounds;
    if (NumSlivers() == 0) return;
    fBounds.x1 = fSliverBounds.x1;
    fBounds.x2 = fSliverBounds.x2;
    fBounds.y1 = fSliverBounds.y1;
    if (!(fSliverBounds.y2 - fVertInt <= fBounds.y2 && fBounds.y2 <= fSliverBounds.y2)) fBounds.y2 = fSliverBounds.y2;
}

// Walks both sorted lists once, side by side. The answer is built in a region of its own and
// copied last, so dest may be a or b, as ShrinkRows relies on.
void scRegion::Intersection(const scRegion& a, const scRegion& b, scRegion& dest)
{
    CheckPair(a, b);
    std::vector<scSliver> out;
    const scXRect& ab = a.fSliverBounds;
    const scXRect& bb = b.fSliverBounds;
    // Regions whose sliver bounds do not overlap cannot share a run, so the lists are not even
    // copied.
    if (a.NumSlivers() && b.NumSlivers() && ab.x1 < bb.x2 && bb.x1 < ab.x2 && ab.y1 < bb.y2 && bb.y1 < ab.y2) {
        const std::vector<scSliver> sa = a.Absolute(), sb = b.Absolute();
        size_t i = 0, j = 0;
        while (i < sa.size() && j < sb.size()) {
            const scSliver& p = sa[i];
            const scSliver& q = sb[j];
            if (p.fSLTop < q.fSLTop) {
                ++i;
            } else if (q.fSLTop < p.fSLTop) {
                ++j;
            } else if (p.fSLx2 <= q.fSLx1) {
                ++i;
            } else if (p.fSLx1 < q.fSLx2) {
                out.push_back({std::max(p.fSLx1, q.fSLx1), std::min(p.fSLx2, q.fSLx2), p.fSLTop});
                // The run that ends first is finished, while the other may still meet the next
                // run. For 0 to 10 against 5 to 20 the overlap is 5 to 10, and the walk then
                // leaves the first run.
                if (p.fSLx2 < q.fSLx2)
                    ++i;
                else
                    ++j;
            } else {
                ++j;
            }
        }
    }
    scXRect bounds = a.fBounds;
    if (RectValid(a.fBounds) && RectValid(b.fBounds)) {
        // Bounds that lie apart give an inverted rectangle. With no sliver left FinishBounds keeps
        // it, and RectValid then excludes it from later bounds arithmetic.
        bounds.Set(std::max(a.fBounds.x1, b.fBounds.x1),
                   std::max(a.fBounds.y1, b.fBounds.y1),
                   std::min(a.fBounds.x2, b.fBounds.x2),
                   std::min(a.fBounds.y2, b.fBounds.y2));
    }
    scRegion result(a.fVertInt);
    result.Assign(out);
    result.FinishBounds(bounds);
    dest.CopyFrom(result);
}

namespace {

// An inverted rectangle does not count, so the other one is answered alone; when both are inverted
// the answer is a.
scXRect UnionBounds(const scXRect& a, const scXRect& b)
{
    if (RectValid(a) && RectValid(b))
        return scXRect(std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2));
    return RectValid(b) ? b : a;
}

// Walks both lists row by row; rows of one list only are copied, shared rows go to merge.
template <class Merge>
std::vector<scSliver> ByRows(const std::vector<scSliver>& sa, const std::vector<scSliver>& sb, Merge merge)
{
    // Both lists must be sorted by row. For a shared row merge receives the half-open index ranges
    // i to ie and j to je, and appends the row's result to out itself.
    std::vector<scSliver> out;
    size_t i = 0, j = 0;
    while (i < sa.size() || j < sb.size()) {
        if (j >= sb.size() || (i < sa.size() && sa[i].fSLTop < sb[j].fSLTop)) {
            out.push_back(sa[i++]);
        } else if (i >= sa.size() || sb[j].fSLTop < sa[i].fSLTop) {
            out.push_back(sb[j++]);
        } else {
            const size_t ie = RowEnd(sa, i), je = RowEnd(sb, j);
            merge(sa, i, ie, sb, j, je, out);
            i = ie, j = je;
        }
    }
    return out;
}

// All runs must belong to one row, since a joined run keeps the top of its first part. Touching
// runs join as well as overlapping ones: 0 to 5, 5 to 9 and 7 to 12 become 0 to 12.
void MergeRuns(std::vector<scSliver> runs, std::vector<scSliver>& out)
{
    std::sort(runs.begin(), runs.end(), [](const scSliver& l, const scSliver& r) { return l.fSLx1 < r.fSLx1; });
    for (size_t k = 0; k < runs.size();) {
        scSliver m = runs[k++];
        while (k < runs.size() && runs[k].fSLx1 <= m.fSLx2) m.fSLx2 = std::max(m.fSLx2, runs[k++].fSLx2);
        out.push_back(m);
    }
}

}  // namespace

void scRegion::Union(const scRegion& a, const scRegion& b, scRegion& dest)
{
    CheckPair(a, b);
    const std::vector<scSliver> out =
        ByRows(a.Absolute(),
               b.Absolute(),
               [](const std::vector<scSliver>& sa,
                  size_t i,
                  size_t ie,
                  const std::vector<scSliver>& sb,
                  size_t j,
                  size_t je,
                  std::vector<scSliver>& o) {
                   std::vector<scSliver> runs(sa.begin() + static_cast<long>(i), sa.begin() + static_cast<long>(ie));
                   runs.insert(runs.end(), sb.begin() + static_cast<long>(j), sb.begin() + static_cast<long>(je));
                   MergeRuns(std::move(runs), o);
               });
    scRegion result(a.fVertInt);
    result.Assign(out);
    result.FinishBounds(UnionBounds(a.fBounds, b.fBounds));
    dest.CopyFrom(result);
}

// Rows found in one region only are copied whole. In a shared row, 0 to 10 against 4 to 6 is cut
// at 0, 4, 6 and 10; the middle stretch is covered twice and drops out, leaving 0 to 4 and 6 to
// 10.
void scRegion::Xor(const scRegion& a, const scRegion& b, scRegion& dest)
{
    CheckPair(a, b);
    const std::vector<scSliver> out = ByRows(a.Absolute(),
                                             b.Absolute(),
                                             [](const std::vector<scSliver>& sa,
                                                size_t i,
                                                size_t ie,
                                                const std::vector<scSliver>& sb,
                                                size_t j,
                                                size_t je,
                                                std::vector<scSliver>& o) {
                                                 // elementary stretches between all ends; a stretch covered by one run only is kept,
                                                 // and neighbouring kept stretches of the same run join again
                                                 std::vector<int32_t> xs;
                                                 for (size_t k = i; k < ie; ++k)
                                                     xs.push_back(sa[k].fSLx1), xs.push_back(sa[k].fSLx2);
                                                 for (size_t k = j; k < je; ++k)
                                                     xs.push_back(sb[k].fSLx1), xs.push_back(sb[k].fSLx2);
                                                 std::sort(xs.begin(), xs.end());
                                                 xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
                                                 const int32_t top = sa[i].fSLTop;
                                                 long lastOwner = -1;
                                                 for (size_t k = 0; k + 1 < xs.size(); ++k) {
                                                     const int32_t x1 = xs[k], x2 = xs[k + 1];
                                                     long owner = -1;
                                                     int cover = 0;
                                                     for (size_t m = i; m < ie; ++m)
                                                         if (sa[m].fSLx1 <= x1 && x2 <= sa[m].fSLx2)
                                                             ++cover, owner = static_cast<long>(m);
                                                     // The large offset keeps the numbers of b's runs
                                                     // apart from those of a's. Without it, touching
                                                     // stretches from different regions could pass for
                                                     // one run and be joined.
                                                     for (size_t m = j; m < je; ++m)
                                                         if (sb[m].fSLx1 <= x1 && x2 <= sb[m].fSLx2)
                                                             ++cover, owner = static_cast<long>(100000000 + m);
                                                     // A cover of 0 is a gap between runs and 2 is a
                                                     // shared stretch; neither belongs to the result, and
                                                     // either ends the run being extended.
                                                     if (cover != 1) {
                                                         lastOwner = -1;
                                                         continue;
                                                     }
                                                     if (owner == lastOwner && !o.empty() && o.back().fSLx2 == x1)
                                                         o.back().fSLx2 = x2;
                                                     else
                                                         o.push_back({x1, x2, top});
                                                     lastOwner = owner;
                                                 }
                                             });
    scRegion result(a.fVertInt);
    result.Assign(out);
    result.FinishBounds(UnionBounds(a.fBounds, b.fBounds));
    dest.CopyFrom(result);
}

// --- inset

void scRegion::Grow(int32_t g)
{
    std::vector<scSliver> s = Absolute(), out;
    for (size_t i = 0; i < s.size();) {
        const size_t e = RowEnd(s, i);
        std::vector<scSliver> runs;
        // Widened runs can meet, so the row is merged again: with g of 2, 0 to 5 and 8 to 12
        // become -2 to 7 and 6 to 14, which join into -2 to 14.
        for (size_t k = i; k < e; ++k) runs.push_back({s[k].fSLx1 - g, s[k].fSLx2 + g, s[k].fSLTop});
        MergeRuns(std::move(runs), out);
        i = e;
    }
    const scXRect bounds = fBounds;
    Assign(out);
    fBounds = bounds;
}

// A run no wider than twice sh disappears. With sh of 3, 0 to 10 shrinks to 3 to 7, while 0 to 6
// is dropped.
void scRegion::Shrink(int32_t sh)
{
    std::vector<scSliver> s = Absolute(), out;
    for (const scSliver& v : s)
        if (v.fSLx2 - v.fSLx1 > 2 * sh) out.push_back({v.fSLx1 + sh, v.fSLx2 - sh, v.fSLTop});
    const scXRect bounds = fBounds;
    Assign(out);
    fBounds = bounds;
}

// Here n counts rows, not a distance. Each run is copied into the n rows above and below, and
// overlapping copies are merged afterwards.
void scRegion::GrowRows(int32_t n)
{
    const std::vector<scSliver> s = Absolute();
    auto covered = [&](const scSliver& v, int32_t rowTop) {
        for (const scSliver& w : s)
            if (w.fSLTop == rowTop && w.fSLx1 <= v.fSLx1 && v.fSLx2 <= w.fSLx2) return true;
        return false;
    };
    std::vector<scSliver> all = s;
    for (const scSliver& v : s) {
        // A run wholly covered by one run in the neighbouring row needs no copies on that side:
        // the covering run, or one that covers it further on, reaches at least as far.
        if (!covered(v, v.fSLTop - fVertInt))
            for (int32_t k = 1; k <= n; ++k) all.push_back({v.fSLx1, v.fSLx2, v.fSLTop - k * fVertInt});
        if (!covered(v, v.fSLTop + fVertInt))
            for (int32_t k = 1; k <= n; ++k) all.push_back({v.fSLx1, v.fSLx2, v.fSLTop + k * fVertInt});
    }
    // The copies were added out of order, and RowEnd finds a whole row only when its runs stand
    // together.
    std::sort(all.begin(), all.end(), [](const scSliver& l, const scSliver& r) {
        return l.fSLTop != r.fSLTop ? l.fSLTop < r.fSLTop : l.fSLx1 < r.fSLx1;
    });
    std::vector<scSliver> out;
    for (size_t i = 0; i < all.size();) {
        const size_t e = RowEnd(all, i);
        MergeRuns(std::vector<scSliver>(all.begin() + static_cast<long>(i), all.begin() + static_cast<long>(e)), out);
        i = e;
    }
    const scXRect bounds = fBounds;
    Assign(out);
    fBounds = bounds;
    SCTrace(1, "done");  // a debugging mark, below the trace level shown
}

// Keeps what is also covered up to d above and below. The distance d must be whole rows, as
// OneStep passes it, because Offset rounds to rows.
void scRegion::ShrinkRows(int32_t d)
{
    int32_t step = fVertInt, total = 0;
    while (total < d) {
        scRegion down(fVertInt), up(fVertInt);
        // Both shifted copies are taken before the first Intersection changes this region, so they
        // show the same state.
        down.CopyFrom(*this);
        up.CopyFrom(*this);
        down.Offset(0, step);
        up.Offset(0, -step);
        // Intersection recomputes the bounds of its destination, which is this region, so the
        // earlier ones are put back after the pair.
        const scXRect bounds = fBounds;
        Intersection(*this, down, *this);
        Intersection(*this, up, *this);
        fBounds = bounds;
        total += step;
        if (total >= d) break;
        // Tripling saves passes without skipping rows: after a total of t rows, a shift of up to
        // 2t + 1 still leaves no gap. For 6 rows the steps are 1 and 3, then 9 is cut to 2.
        step *= 3;
        if (total + step > d) step = d - total;
        scAssertText(total + step <= d, "totalOffset + offset <= dy");
    }
}

// Positive distances shrink and negative ones grow. The horizontal change is made on this region
// and the vertical one on a copy of the original; growing unites the two and shrinking intersects
// them. Growing both ways therefore gives a cross, with the corners left open. Opposite signs must
// come in separate calls.
void scRegion::OneStep(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0) return;
    const int32_t rows = RoundRows(dy);
    scRegion copy(fVertInt);
    copy.CopyFrom(*this);
    if (dx < 0)
        Grow(-dx);
    else if (dx > 0)
        Shrink(dx);
    // GrowRows takes a number of rows, ShrinkRows a distance, hence the division in one branch
    // only.
    if (rows < 0)
        copy.GrowRows(-rows / fVertInt);
    else if (rows > 0)
        copy.ShrinkRows(rows);
    const scXRect bounds = fBounds;
    if (dx <= 0 && rows <= 0)
        Union(*this, copy, *this);
    else
        Intersection(*this, copy, *this);
    fBounds = bounds;
}

void scRegion::Inset(int32_t dx, int32_t dy, bool stepped)
{
    // The new bounds are computed from the exact distances up front and set at the end, because
    // the steps round vertically to rows and leave the old bounds in place.
    scXRect bounds(fBounds.x1 + dx, fBounds.y1 + dy, fBounds.x2 - dx, fBounds.y2 - dy);
    // OneStep can either unite or intersect, not both, so growing one way and shrinking the other
    // takes two calls.
    if ((dx < 0 && dy > 0) || (dx > 0 && dy < 0)) {
        OneStep(dx, 0);
        OneStep(0, dy);
    } else if (dx == dy && stepped && dx != 0) {
        // Equal distances are taken two rows at a time, each step starting from the last result,
        // so the corners form a stair instead of one large notch. With interval 4 and dx of 20 the
        // steps are 8 and 8, and the remaining 4 follows below.
        const int32_t unit = (dx > 0 ? 2 : -2) * fVertInt;
        int32_t done = 0;
        while (std::abs(done + unit) <= std::abs(dx)) {
            OneStep(unit, unit);
            done += unit;
        }
        if (done != dx) OneStep(dx - done, dx - done);
    } else {
        OneStep(dx, dy);
    }
    fBounds = bounds;
}

// --- outlines

namespace {

// A side of the outline, turned so that it runs downward. Horizontal sides are left out, so dy is
// positive and can be divided by. yUpper keeps the true upper end for computing crossings even
// when top has been shortened.
struct Edge {
    int32_t top = 0, bottom = 0;  // rows the edge takes part in (ends shortened at pass-through vertices)
    int32_t yUpper = 0, xUpper = 0;
    int32_t dx = 0, dy = 0;
    int32_t x = 0;
};

std::vector<scOutlinePoint> FlattenCurves(const scOutlinePoint* points)
{
    std::vector<scOutlinePoint> out;
    for (const scOutlinePoint* p = points; p->kind != eOutlineEnd; ++p) {
        // The order of the tests matters: p[2] is read only when p[1] is a control point and so
        // not the end mark. A curve also needs a point before it to start from.
        if (p->kind == eOutlineControl && p[1].kind == eOutlineControl && !out.empty() && p[2].kind != eOutlineEnd) {
            const scOutlinePoint p0 = out.back(), c1 = p[0], c2 = p[1], p3 = p[2];
            // Fifteen inner points at sixteenths of the curve; its end point is left to the outer
            // loop and keeps its own kind. At k of 8 the weights are 0.125, 0.375, 0.375 and
            // 0.125, so x values 0, 0, 16 and 16 give 8.
            for (int k = 1; k <= 15; ++k) {
                const double t = k / 16.0, u = 1 - t;
                auto w = [](double v) { return std::round(v * 1e7) / 1e7; };
                const double b0 = w(u * u * u), b1 = w(3 * t * u * u), b2 = w(3 * t * t * u), b3 = w(t * t * t);
                out.push_back({scRound(b0 * p0.x + b1 * c1.x + b2 * c2.x + b3 * p3.x),
                               scRound(b0 * p0.y + b1 * c1.y + b2 * c2.y + b3 * p3.y),
                               eOutlineLine});
            }
            ++p;  // the second control point; the end point follows as itself
            continue;
        }
        scOutlinePoint q = *p;
        if (q.kind == eOutlineControl) q.kind = eOutlineLine;  // a single control point is a corner
        out.push_back(q);
    }
    out.push_back({0, 0, eOutlineEnd});
    return out;
}

bool Degenerate(const scOutlinePoint* points)
{
    scXRect box;
    box.Invalidate();
    for (const scOutlinePoint* p = points;; ++p) {
        if (p->kind == eOutlineFirst) box.Invalidate();
        box.Union(scXRect(p->x, p->y, p->x, p->y));
        if (p->kind == eOutlineEnd) return box.x2 == box.x1 || box.y2 == box.y1;
        if (p->kind == eOutlineLast && (box.x2 == box.x1 || box.y2 == box.y1)) return false;
    }
}

}  // namespace

// Fills the outline row by row: the crossings of each row's top line with the sides are sorted by
// x and taken in pairs, the area between the two of a pair being inside. The region is emptied
// before the outline is checked, so a raise does not bring the old contents back.
void scRegion::FromOutline(const scOutlinePoint* points)
{
    SetEmpty();
    if (!points || Degenerate(points)) SCRaise(eBadArgument);
    const std::vector<scOutlinePoint> pts = FlattenCurves(points);
    scXRect box;
    box.Invalidate();
    for (const scOutlinePoint& p : pts)
        if (p.kind != eOutlineEnd) box.Union(scXRect(p.x, p.y, p.x, p.y));
    const int32_t maxY = box.y2;

    std::vector<Edge> edges;
    edges.reserve(64);
    size_t figureStart = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        if (pts[i].kind == eOutlineFirst) figureStart = i;
        if (pts[i].kind == eOutlineLast || pts[i].kind == eOutlineEnd || pts[i + 1].kind == eOutlineEnd) continue;
        const scOutlinePoint& a = pts[i];
        const scOutlinePoint& b = pts[i + 1];
        // A horizontal side adds no crossing, and its height of zero could not serve as a divisor.
        if (a.y == b.y) continue;
        // the next non-horizontal step after b, within the figure (wrapping to its start)
        int32_t nextDir = 0;
        for (size_t k = i + 1; k + 1 < pts.size() && nextDir == 0; ++k) {
            if (pts[k].kind == eOutlineLast || pts[k + 1].kind == eOutlineEnd) {
                for (size_t m = figureStart; m + 1 < pts.size() && pts[m].kind != eOutlineLast; ++m)
                    if (pts[m + 1].y != pts[m].y) {
                        nextDir = pts[m + 1].y > pts[m].y ? 1 : -1;
                        break;
                    }
                break;
            }
            if (pts[k + 1].y != pts[k].y) nextDir = pts[k + 1].y > pts[k].y ? 1 : -1;
        }
        Edge e;
        const bool down = b.y > a.y;
        const scOutlinePoint& upper = down ? a : b;
        const scOutlinePoint& lower = down ? b : a;
        e.top = e.yUpper = upper.y;
        e.bottom = lower.y;
        e.xUpper = upper.x;
        e.dx = lower.x - upper.x;
        e.dy = lower.y - upper.y;
        // Where the outline passes straight through a vertex, the row there must count one
        // crossing, not two. For 0 to 10 followed by 10 to 20 the first side ends at 9. At a peak
        // or valley both sides keep the vertex and form a pair.
        if (down && nextDir > 0)
            --e.bottom;
        else if (!down && nextDir < 0)
            ++e.top;
        edges.push_back(e);
    }
    // Ordered by top, so the loop that activates sides can stop at the first one starting below
    // the current row.
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) {
        return l.top != r.top ? l.top < r.top : l.xUpper < r.xUpper;
    });
    fBounds = box;
    fOrgX = fOrgY = 0;
    if (edges.empty()) return;
    bool open = false;
    std::vector<Edge> active;
    size_t next = 0;
    for (int32_t y = FloorTo(edges.front().top, fVertInt); y <= maxY; y += fVertInt) {
        active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge& e) { return e.bottom < y; }),
                     active.end());
        // Each crossing is computed afresh from the upper end, so rounding does not add up from
        // row to row. The 64-bit product keeps tall, wide sides from overflowing.
        for (Edge& e : active) e.x = e.xUpper + static_cast<int32_t>(static_cast<int64_t>(y - e.yUpper) * e.dx / e.dy);
        for (; next < edges.size() && edges[next].top <= y; ++next) {
            Edge e = edges[next];
            // A side lying between two row tops, such as 5 to 7 with rows of 4, has already ended
            // when row 8 is reached and never takes part.
            if (e.bottom < y) continue;
            e.x = e.xUpper + static_cast<int32_t>(static_cast<int64_t>(y - e.yUpper) * e.dx / e.dy);
            active.push_back(e);
        }
        std::stable_sort(active.begin(), active.end(), [](const Edge& l, const Edge& r) { return l.x < r.x; });
        int32_t lastEnd = kMinCoord;
        size_t k = 0;
        for (; k + 1 < active.size(); k += 2) {
            int32_t x1 = active[k].x, x2 = active[k + 1].x;
            if (x1 == lastEnd && NumSlivers() > 0) {
                const uint32_t at = fSlivers.NumItems() - 1;
                if (fSlivers[at].fSLTop == y) {
                    fSlivers[at].fSLx2 = x2;
                    fSliverBounds.x2 = std::max(fSliverBounds.x2, x2);
                    lastEnd = x2;
                    continue;
                }
            }
            AddSliver(x1, x2, y);
            lastEnd = x2;
        }
        // A crossing left without a partner means the figure is not closed at this row, so inside
        // and outside cannot be told apart.
        if (k < active.size()) open = true;
        if (open) SCRaise(eNotFound);
    }
}

int32_t scRegion::FirstRowAtOrAbove(int32_t y, int32_t step) const
{
    const int32_t top = fSliverBounds.y1 - fOrgY;
    if (fSliverBounds.y1 == fOrgY) return y;
    if (step == 0) return top;
    while (y > top) y -= step;
    return y;
}

// On entry only the width and height of rect count; x and y say where the search starts. On
// success rect holds the place found, with its right edge moved out to the limit shared by all the
// rows it crosses. Below the last row it gets zero width but keeps its height; a failed search
// with step 0 gives the zero rectangle.
void scRegion::FitRect(scXRect& rect, int32_t x, int32_t y, int32_t step) const
{
    const int32_t width = rect.x2 - rect.x1, height = rect.y2 - rect.y1;
    const int32_t n = NumSlivers();
    // The slivers are compared in their stored form, so the position is made relative to the
    // origin here and the origin is added again in the answers.
    x -= fOrgX;
    y -= fOrgY;
    const int32_t slTop = fSliverBounds.y1 - fOrgY, slLeft = fSliverBounds.x1 - fOrgX;
    if (step == 0) {
        y = slTop;
    } else if (y < slTop) {
        x = slLeft;
        while (y < slTop) y += step;
    }
    // Rows are counted from the region's own top, which need not be a multiple of the interval.
    auto rowOf = [&](int32_t v) { return FloorTo(v - slTop, fVertInt) + slTop; };
    // index of the first sliver of the row at top (or after it)
    auto firstAt = [&](int32_t top) {
        // A binary search, which relies on the list being sorted by row. It answers n when no row
        // at or below top exists.
        int32_t lo = 0, hi = n;
        while (lo < hi) {
            const int32_t mid = (lo + hi) / 2;
            if (fSlivers[static_cast<uint32_t>(mid)].fSLTop < top)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    const int32_t lastTop = n ? fSlivers[static_cast<uint32_t>(n - 1)].fSLTop : kMinCoord;
    for (int guard = 0; guard < 1000000; ++guard) {
        const int32_t row = rowOf(y);
        if (n == 0 || row > lastTop) {
            rect.Set(x + fOrgX, y + fOrgY, x + fOrgX, y + fOrgY + height);  // below the last row: no room
            return;
        }
        bool found = false;
        int32_t place = x, right = 0;
        for (int32_t i = firstAt(row); i < n && fSlivers[static_cast<uint32_t>(i)].fSLTop == row && !found; ++i) {
            const scSliver& s = fSlivers[static_cast<uint32_t>(i)];
            int32_t cx = std::max(x, s.fSLx1);
            if (cx + width > s.fSLx2) continue;
            // the rows below down to the one holding the bottom
            int32_t limit = s.fSLx2;
            bool fits = true;
            // The last row is the one holding the rectangle's bottom line, hence the - 1: a height
            // of 8 from y 0 with interval 4 needs the rows at 0 and 4, not 8.
            for (int32_t r = row + fVertInt; r <= rowOf(y + height - 1) && fits; r += fVertInt) {
                bool rowFits = false;
                int32_t moveTo = kMaxCoord;  // where a later sliver of the row would hold the rectangle
                for (int32_t k = firstAt(r); k < n && fSlivers[static_cast<uint32_t>(k)].fSLTop == r; ++k) {
                    const scSliver& t = fSlivers[static_cast<uint32_t>(k)];
                    if (t.fSLx1 <= cx && cx + width <= t.fSLx2) {
                        limit = std::min(limit, t.fSLx2);
                        rowFits = true;
                        break;
                    }
                    if (t.fSLx1 > cx && t.fSLx1 + width <= t.fSLx2 && moveTo == kMaxCoord) moveTo = t.fSLx1;
                }
                if (!rowFits && moveTo != kMaxCoord && moveTo + width <= s.fSLx2) {
                    // Rows already checked were checked at the old x, so they are gone through
                    // again and their limit is dropped. With width 10, a top run 0 to 100 and a
                    // lower run 30 to 60, the place moves to 30 and the right edge ends at 60. It
                    // only ever moves right, so this comes to an end.
                    cx = moveTo;  // start again from the top row's sliver at the new x
                    limit = s.fSLx2;
                    r = row;
                    continue;
                }
                fits = rowFits;
            }
            if (fits) {
                found = true;
                place = cx;
                right = limit;
            }
        }
        if (found) {
            rect.Set(place + fOrgX, y + fOrgY, right + fOrgX, y + fOrgY + height);
            return;
        }
        if (step == 0) break;
        y += step;
        // The caller's x applies to the first position only; further down the search begins at the
        // region's left edge.
        x = slLeft;
    }
    rect.Set(0, 0, 0, 0);
}
