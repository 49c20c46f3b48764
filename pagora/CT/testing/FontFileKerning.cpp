// The kerning pairs of a font file: the pair adjustments of the 'kern'
// feature in its 'GPOS' table, or the horizontal pairs of its 'kern' table,
// as a text shaper applies them to Latin text.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pagora/CT/testing/FontFileMetrics.h"
#include "pagora/CT/testing/FontTableBytes.h"

namespace ct_testing {

namespace {

using font_bytes::Tag;

// A piece of a table from some offset to the table's end: what lies beyond
// it reads as 0, so damaged offsets lead nowhere.
struct Bytes {
    const uint8_t* p = nullptr;
    size_t n = 0;

    bool Has(size_t at, size_t count) const { return p && at <= n && count <= n - at; }
    uint16_t U16(size_t at) const { return Has(at, 2) ? font_bytes::U16(p + at) : 0; }
    int16_t S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) const { return Has(at, 4) ? font_bytes::U32(p + at) : 0; }
    Bytes At(size_t offset) const { return offset > 0 && offset < n ? Bytes{p + offset, n - offset} : Bytes{}; }
};

// The index of a glyph in a coverage table, -1 when it is not covered.
int CoverageIndex(const Bytes& coverage, uint16_t glyph)
{
    const uint16_t format = coverage.U16(0), count = coverage.U16(2);
    if (format == 1) {  // the glyphs in order
        if (!coverage.Has(4, 2 * size_t(count))) return -1;
        const size_t lo = font_bytes::LowerBound(count, glyph, [&](size_t i) { return coverage.U16(4 + 2 * i); });
        return lo < count && coverage.U16(4 + 2 * lo) == glyph ? static_cast<int>(lo) : -1;
    }
    if (format == 2) {  // ranges of (first, last, index of the first), in order
        if (!coverage.Has(4, 6 * size_t(count))) return -1;
        const size_t lo = font_bytes::LowerBound(count, glyph, [&](size_t i) { return coverage.U16(4 + 6 * i + 2); });
        if (lo == count || coverage.U16(4 + 6 * lo) > glyph) return -1;
        return coverage.U16(4 + 6 * lo + 4) + (glyph - coverage.U16(4 + 6 * lo));
    }
    return -1;
}

// The class of a glyph in a class definition (0 for a glyph it does not name).
uint16_t ClassOf(const Bytes& classes, uint16_t glyph)
{
    const uint16_t format = classes.U16(0);
    if (format == 1) {  // a class for each glyph from the first
        const uint16_t first = classes.U16(2), count = classes.U16(4);
        return glyph >= first && glyph - first < count ? classes.U16(6 + 2 * size_t(glyph - first)) : 0;
    }
    if (format == 2) {  // ranges of (first, last, class), in order
        const uint16_t count = classes.U16(2);
        if (!classes.Has(4, 6 * size_t(count))) return 0;
        const size_t lo = font_bytes::LowerBound(count, glyph, [&](size_t i) { return classes.U16(4 + 6 * i + 2); });
        return lo < count && classes.U16(4 + 6 * lo) <= glyph ? classes.U16(4 + 6 * lo + 4) : 0;
    }
    return 0;
}

// A value record's size, and where its advance change lies (-1: it has none).
size_t ValueSize(uint16_t format)
{
    return 2 * static_cast<size_t>(std::popcount(static_cast<unsigned>(format & 0xFF)));
}

int AdvanceAt(uint16_t format)
{
    return format & 4 ? 2 * std::popcount(static_cast<unsigned>(format & 3)) : -1;
}

// A pair adjustment subtable (formats 1 and 2).
struct PairSubtable {
    Bytes table, coverage, classes1, classes2;
    uint16_t format = 0, values1 = 0, values2 = 0, count1 = 0, count2 = 0;

    explicit PairSubtable(const Bytes& at) : table(at)
    {
        format = at.U16(0);
        coverage = at.At(at.U16(2));
        values1 = at.U16(4);
        values2 = at.U16(6);
        if (format == 2) {
            classes1 = at.At(at.U16(8));
            classes2 = at.At(at.U16(10));
            count1 = at.U16(12);
            count2 = at.U16(14);
        } else {
            count1 = at.U16(8);  // pair sets
        }
    }
};

// A character of the pairs asked for, with its glyph.
struct Right {
    uint16_t glyph;
    size_t index;
};

// For one left glyph, the advance change of the pairs with each right (in
// `units`) that the subtable decides, leaving those an earlier subtable of
// the lookup decided: a subtable decides a pair when it covers the left
// glyph and holds the pair (format 1) or both classes exist (format 2).
void ApplyPairs(const PairSubtable& s, uint16_t left, const std::vector<Right>& rights, std::vector<int>& units,
                std::vector<uint8_t>& decided)
{
    const int covered = CoverageIndex(s.coverage, left);
    const int advance = AdvanceAt(s.values1);
    const size_t record = ValueSize(s.values1) + ValueSize(s.values2);
    if (covered < 0 || (s.format != 1 && s.format != 2)) return;
    if (s.format == 1) {
        if (covered >= s.count1) return;
        const Bytes set = s.table.At(s.table.U16(10 + 2 * size_t(covered)));
        const size_t count = set.U16(0);
        if (!set.Has(2, count * (2 + record))) return;
        // both in glyph order: one walk along the set and the rights
        size_t k = 0;
        for (const Right& r : rights) {
            while (k < count && set.U16(2 + k * (2 + record)) < r.glyph) ++k;
            if (k == count) break;
            if (set.U16(2 + k * (2 + record)) != r.glyph || decided[r.index]) continue;
            decided[r.index] = 1;
            units[r.index] = advance < 0 ? 0 : set.S16(2 + k * (2 + record) + 2 + size_t(advance));
        }
        return;
    }
    const uint16_t class1 = ClassOf(s.classes1, left);
    if (class1 >= s.count1) return;
    for (const Right& r : rights) {
        const uint16_t class2 = ClassOf(s.classes2, r.glyph);
        if (class2 >= s.count2 || decided[r.index]) continue;
        decided[r.index] = 1;
        const size_t at = 16 + (size_t(class1) * s.count2 + class2) * record;
        units[r.index] = advance < 0 ? 0 : s.table.S16(at + size_t(advance));
    }
}

// The pair adjustment lookups of the 'kern' feature, each a list of its
// subtables, in the order of the lookup list.
std::vector<std::vector<PairSubtable>> KernLookups(const Bytes& gpos)
{
    std::vector<std::vector<PairSubtable>> lookups;
    if (gpos.U16(0) != 1) return lookups;
    const Bytes scripts = gpos.At(gpos.U16(4)), features = gpos.At(gpos.U16(6)), list = gpos.At(gpos.U16(8));
    Bytes languages;
    for (const uint32_t wanted : {Tag("latn"), Tag("DFLT"), Tag("dflt")}) {
        for (size_t i = 0, n = scripts.U16(0); i < n && !languages.p; ++i)
            if (scripts.U32(2 + 6 * i) == wanted) {
                const Bytes script = scripts.At(scripts.U16(2 + 6 * i + 4));
                languages = script.At(script.U16(0));  // the default language system
            }
        if (languages.p) break;
    }
    std::vector<uint16_t> indices;
    const uint16_t required = languages.U16(2);
    std::vector<uint16_t> chosen;
    if (required != 0xFFFF && languages.p) chosen.push_back(required);
    for (size_t i = 0, n = languages.U16(4); i < n; ++i) chosen.push_back(languages.U16(6 + 2 * i));
    for (const uint16_t f : chosen) {
        if (f >= features.U16(0) || features.U32(2 + 6 * size_t(f)) != Tag("kern")) continue;
        const Bytes feature = features.At(features.U16(2 + 6 * size_t(f) + 4));
        for (size_t i = 0, n = feature.U16(2); i < n; ++i) indices.push_back(feature.U16(4 + 2 * i));
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (const uint16_t index : indices) {
        if (index >= list.U16(0)) continue;
        const Bytes lookup = list.At(list.U16(2 + 2 * size_t(index)));
        const uint16_t type = lookup.U16(0);
        std::vector<PairSubtable> subtables;
        for (size_t i = 0, n = lookup.U16(4); i < n; ++i) {
            Bytes sub = lookup.At(lookup.U16(6 + 2 * i));
            if (type == 9) {  // an extension: the subtable's own type and a 32-bit offset
                if (sub.U16(0) != 1 || sub.U16(2) != 2) continue;
                sub = sub.At(sub.U32(4));
            } else if (type != 2) {
                continue;
            }
            if (sub.p) subtables.emplace_back(sub);
        }
        lookups.push_back(std::move(subtables));
    }
    return lookups;
}

// The horizontal, not cross-stream, format 0 subtables of a version 0 'kern' table.
std::vector<Bytes> KernTableSubtables(const Bytes& kern)
{
    std::vector<Bytes> subtables;
    if (kern.U16(0) != 0) return subtables;
    size_t at = 4;
    for (size_t i = 0, n = kern.U16(2); i < n && kern.Has(at, 6); ++i) {
        const size_t length = kern.U16(at + 2);
        const uint16_t coverage = kern.U16(at + 4);
        if ((coverage >> 8) == 0 && (coverage & 1) && !(coverage & 4)) subtables.push_back(kern.At(at));
        if (length < 6) break;
        at += length;
    }
    return subtables;
}

// A format 0 subtable's amount for a pair of glyphs (its pairs in order).
int KernTableAmount(const Bytes& sub, uint16_t left, uint16_t right)
{
    const size_t count = sub.U16(6);
    if (!sub.Has(14, 6 * count)) return 0;
    const uint32_t key = (uint32_t(left) << 16) | right;
    const size_t lo = font_bytes::LowerBound(count, key, [&](size_t i) { return sub.U32(14 + 6 * i); });
    return lo < count && sub.U32(14 + 6 * lo) == key ? sub.S16(14 + 6 * lo + 4) : 0;
}

}  // namespace

std::vector<FontKernPair> FontFileMetrics::KernPairs(const std::vector<uint32_t>& codes) const
{
    std::vector<FontKernPair> pairs;
    if (!IsOpen()) return pairs;
    std::vector<Right> rights;  // the characters the face has, in glyph order
    for (size_t i = 0; i < codes.size(); ++i)
        if (const uint32_t glyph = GlyphOf(codes[i]); glyph != 0 && glyph <= 0xFFFF)
            rights.push_back({static_cast<uint16_t>(glyph), i});
    std::stable_sort(rights.begin(), rights.end(), [](const Right& a, const Right& b) { return a.glyph < b.glyph; });
    size_t length = 0;
    Bytes gpos, kern;
    if (const uint8_t* table = Table(Tag("GPOS"), 10, length)) gpos = {table, length};
    const std::vector<std::vector<PairSubtable>> lookups = KernLookups(gpos);
    std::vector<Bytes> kernSubtables;
    if (lookups.empty())
        if (const uint8_t* table = Table(Tag("kern"), 4, length)) kernSubtables = KernTableSubtables({table, length});
    std::vector<int> units(codes.size()), total(codes.size());
    std::vector<uint8_t> decided(codes.size());
    for (const Right& left : rights) {
        std::fill(total.begin(), total.end(), 0);
        for (const std::vector<PairSubtable>& lookup : lookups) {
            std::fill(units.begin(), units.end(), 0);
            std::fill(decided.begin(), decided.end(), 0);
            for (const PairSubtable& s : lookup) ApplyPairs(s, left.glyph, rights, units, decided);
            for (size_t i = 0; i < units.size(); ++i) total[i] += units[i];
        }
        for (const Bytes& sub : kernSubtables)
            for (const Right& r : rights) total[r.index] += KernTableAmount(sub, left.glyph, r.glyph);
        for (const Right& r : rights)
            if (const int32_t amount = Design(total[r.index]); amount != 0)
                pairs.push_back({codes[left.index], codes[r.index], amount});
    }
    return pairs;
}

int32_t FontFileMetrics::Kern(uint32_t left, uint32_t right) const
{
    for (const FontKernPair& pair : KernPairs({left, right}))
        if (pair.left == left && pair.right == right) return pair.amount;
    return 0;
}

}  // namespace ct_testing
