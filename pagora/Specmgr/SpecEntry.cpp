// Spec entries: the small tagged changes a type spec holds on top of its parent.
#include "pagora/Specmgr/SpecEntry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "pagora/Lib/SCSTATUS.h"

// Builds tagged entries, sorts tags into classes, applies an entry to a field value and keeps a
// node's entries in order. A float factor travels as raw bits in the integer value: Float packs it
// and FloatValue unpacks it for ScaleSpecValue. The Apply functions all go through
// ApplyNumberEntry and differ only in the width they cut the result to. The entry list takes its
// order from CompareEntryTags, for searching as well as inserting.
scSpecEntry scSpecEntry::Float(uint32_t tag, float factor, uint32_t operation)
{
    uint32_t bits;
    std::memcpy(&bits, &factor, sizeof bits);
    return scSpecEntry(tag, static_cast<int32_t>(bits), operation);
}

scSpecEntry scSpecEntry::Font(uint32_t tag, const char* name, uint32_t operation)
{
    scSpecEntry entry(tag, 0, operation);
    entry.fValue = static_cast<int64_t>(reinterpret_cast<intptr_t>(name));
    return entry;
}

float scSpecEntry::FloatValue() const
{
    // Drops the sign extension: -1.5 has the bits 0xBFC00000, stored as a negative 64-bit value,
    // and the cast gives those 32 bits back.
    const uint32_t bits = static_cast<uint32_t>(fValue);
    float factor;
    std::memcpy(&factor, &bits, sizeof factor);
    return factor;
}

namespace {

bool InList(uint32_t tag, std::initializer_list<uint32_t> tags)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool IsTabTag(uint32_t tag)
{
    const char t = static_cast<char>(tag >> 24), digit = static_cast<char>(tag >> 16);
    // Leaves the digit out of the comparison, so the t0 spellings below stand for t0 to t9.
    const uint32_t kind = tag & 0xffff;
    return t == 't' && digit >= '0' && digit <= '9' &&
           (kind == (SpecTag("t0po") & 0xffff) || kind == (SpecTag("t0al") & 0xffff) ||
            kind == (SpecTag("t0le") & 0xffff));
}

// Keeps the low 32 bits: 2147483647 + 1 becomes -2147483648.
int32_t Wrap(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace

// pnum is listed here and in IsNumberTag too, so the classes overlap and a caller's order of tests
// matters.
bool IsSwitchTag(uint32_t tag)
{
    return InList(tag,
                  {SpecTag("dcap"), SpecTag("gaca"), SpecTag("gsca"), SpecTag("hacr"), SpecTag("hcap"), SpecTag("hyph"),
                   SpecTag("labs"), SpecTag("lcen"), SpecTag("ljus"), SpecTag("llef"), SpecTag("lrig"), SpecTag("mkrn"),
                   SpecTag("pawr"), SpecTag("pfla"), SpecTag("pflr"), SpecTag("pfua"), SpecTag("pfur"), SpecTag("pkwn"),
                   SpecTag("pnob"), SpecTag("pnum"), SpecTag("pumx")});
}

bool IsStyleBitsTag(uint32_t tag)
{
    return InList(tag, {SpecTag("gfns"), SpecTag("dfns"), SpecTag("pbfs"), SpecTag("paln"), SpecTag("prgt")});
}

bool IsFontTag(uint32_t tag)
{
    return InList(tag, {SpecTag("gfon"), SpecTag("dfon"), SpecTag("pbfm")});
}

bool IsColourTag(uint32_t tag)
{
    return InList(tag, {SpecTag("gcol"), SpecTag("dcol"), SpecTag("pbfc")});
}

bool IsResourceTag(uint32_t tag)
{
    return IsFontTag(tag) || IsColourTag(tag) || InList(tag, {SpecTag("dcrn"), SpecTag("grnd"), SpecTag("pbfr")});
}

bool IsNumberTag(uint32_t tag)
{
    return IsTabTag(tag) ||
           InList(tag,
                  {SpecTag("dhbo"), SpecTag("dhof"), SpecTag("dlin"), SpecTag("dnum"), SpecTag("dsiz"), SpecTag("dstw"),
                   SpecTag("dvbo"), SpecTag("dvof"), SpecTag("gbsh"), SpecTag("ghbt"), SpecTag("ghob"), SpecTag("grot"),
                   SpecTag("gsiz"), SpecTag("gstw"), SpecTag("gvbt"), SpecTag("gvob"), SpecTag("hchr"), SpecTag("hlan"),
                   SpecTag("hmin"), SpecTag("hmxl"), SpecTag("hpos"), SpecTag("hpre"), SpecTag("lind"), SpecTag("llbi"),
                   SpecTag("lled"), SpecTag("llhp"), SpecTag("llmx"), SpecTag("lmme"), SpecTag("lnmi"), SpecTag("lrbi"),
                   SpecTag("lrhp"), SpecTag("mlsm"), SpecTag("mlso"), SpecTag("mlsx"), SpecTag("mtrk"), SpecTag("mwsm"),
                   SpecTag("mwso"), SpecTag("mwsx"), SpecTag("pasm"), SpecTag("pasp"), SpecTag("pbrl"), SpecTag("pbsm"),
                   SpecTag("pbsp"), SpecTag("pbui"), SpecTag("pbul"), SpecTag("pdgz"), SpecTag("pind"), SpecTag("plab"),
                   SpecTag("plbb"), SpecTag("plnm"), SpecTag("pnmv"), SpecTag("pnum"), SpecTag("prgz"), SpecTag("tdch"),
                   SpecTag("uniq")});
}

// EntriesEqual and Derive treat a tag outside these classes as unequal even to itself, so a new
// tag must join a list before nodes holding it can be shared.
bool IsRecognisedTag(uint32_t tag)
{
    return IsSwitchTag(tag) || IsStyleBitsTag(tag) || IsResourceTag(tag) || IsNumberTag(tag);
}

int CompareEntryTags(const scSpecEntry& a, const scSpecEntry& b)
{
    const int32_t ta = static_cast<int32_t>(a.fTag), tb = static_cast<int32_t>(b.fTag);
    return tb < ta ? 1 : (tb > ta ? -1 : 0);
}

int32_t ScaleSpecValue(int32_t current, const scSpecEntry& entry)
{
    if (entry.fOperation != specMultiply && entry.fOperation != specDivide) SCAssertFailed("0", "Specmgr", 66);
    const double factor = entry.FloatValue();
    double result;
    if (entry.fOperation == specMultiply) {
        result = current * factor;
    } else {
        if (factor == 0.0) return current;
        result = current / factor;
    }
    // Tested before the clamp and the cast, since converting NaN to an integer is undefined;
    // infinities pass on and are clamped.
    if (std::isnan(result)) return current;
    // The cast truncates toward zero, so the half makes it round: 25 * 1.5 = 37.5 becomes 38, and
    // -25 gives -38.
    result = result >= 0 ? result + 0.5 : result - 0.5;
    result = std::clamp(result,
                        static_cast<double>(std::numeric_limits<int32_t>::min()),
                        static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(result);
}

// Add and subtract wrap on overflow, while multiply and divide stop at the 32-bit limits; an
// unknown operation leaves the field as it was.
int32_t ApplyNumberEntry(int32_t current, const scSpecEntry& entry)
{
    switch (entry.fOperation) {
        case specSet: return entry.Value32();
        case specAdd: return Wrap(static_cast<int64_t>(current) + entry.Value32());
        case specSubtract: return Wrap(static_cast<int64_t>(current) - entry.Value32());
        case specMultiply:
        case specDivide: return ScaleSpecValue(current, entry);
        default: return current;
    }
}

int32_t ApplySwitchEntry(int32_t current, const scSpecEntry& entry)
{
    return ApplyNumberEntry(current, entry);
}

// Only the low 16 bits survive: 32767 with add 1 gives -32768.
int16_t ApplyShortEntry(int16_t current, const scSpecEntry& entry)
{
    return static_cast<int16_t>(static_cast<uint16_t>(ApplyNumberEntry(current, entry)));
}

uint16_t ApplyCharEntry(uint16_t current, const scSpecEntry& entry)
{
    return static_cast<uint16_t>(ApplyNumberEntry(current, entry));
}

// The cursor does not move, so an insertion ahead of it during a read makes Next hand out the
// previous entry again.
void scSpecEntryList::Add(const scSpecEntry& entry)
{
    auto at = std::lower_bound(fEntries.begin(), fEntries.end(), entry, [](const scSpecEntry& a, const scSpecEntry& b) {
        return CompareEntryTags(a, b) < 0;
    });
    if (at != fEntries.end() && at->fTag == entry.fTag)
        *at = entry;
    else
        fEntries.insert(at, entry);
}

// Two entries give 1, 2, then 0, with the cursor left at 3; Reset is needed before another pass.
int32_t scSpecEntryList::Next(scSpecEntry& entry)
{
    const int32_t at = fCursor++;
    if (at < 0 || at >= Count()) return 0;
    entry = fEntries[static_cast<size_t>(at)];
    return fCursor;
}

// The pointer leads into the vector, so a later Add or RemoveAll may invalidate it.
const scSpecEntry* scSpecEntryList::Find(uint32_t tag) const
{
    for (const scSpecEntry& e : fEntries)
        if (e.fTag == tag) return &e;
    return nullptr;
}
