// How spec entries change the engine's spec record (scSpecRecord, pagora/CT/SCSPECRC.h).
#include "pagora/Specmgr/SpecRecordRules.h"

#include <algorithm>
#include <cstring>

namespace {

// Changes a spec record one entry at a time: the entry's tag picks a field and the rule by which
// the entry combines with what that field already holds. Relative operations build on the current
// value, so the order of the entries matters. Tags the main switch does not list go to a parser
// for the tab slots, and unknown ones end there without effect. The rest derives the effective
// sizes from the nominal ones and compares two records through their stored images and their font
// texts. No state is kept between calls.
void SetStyleBits(uint32_t& word, const scSpecEntry& e)
{
    uint32_t value = word;
    const uint32_t v = static_cast<uint32_t>(e.Value32());
    // The value is a bit mask: with word 5, adding 2 gives 7 and subtracting 1 gives 4. An
    // operation other than these three hands the old word to SetStyle unchanged.
    switch (e.fOperation) {
        case specSet: value = v; break;
        case specAdd: value |= v; break;
        case specSubtract: value &= ~v; break;
        default: break;
    }
    scSpecRecord::SetStyle(word, value, 1);
}

// The letter- or word-space triple: the named member combined by the number
// rule, then min <= optimum <= max restored.
void ApplySpacing(int32_t& min, int32_t& opt, int32_t& max, int which, const scSpecEntry& e)
{
    // The optimum wins over an outer member: if the rule yields a minimum of 5 while the optimum
    // is 0, the minimum becomes 0. The opposite bound is checked against the optimum too, so the
    // order holds afterwards even if the record came in without it.
    if (which == 0) {
        const int32_t v = ApplyNumberEntry(min, e);
        min = std::min(v, opt);
        max = std::max(max, opt);
    } else if (which == 1) {
        // Here the optimum moves and pushes the bounds along: from -10, 0, 20 an optimum of 30
        // gives -10, 30, 30.
        opt = ApplyNumberEntry(opt, e);
        min = std::min(min, opt);
        max = std::max(max, opt);
    } else {
        // The mirror of the minimum's case: a maximum that comes out below the optimum is raised
        // to it.
        const int32_t v = ApplyNumberEntry(max, e);
        min = std::min(min, opt);
        max = std::max(v, opt);
    }
}

// Runs the switch rule on a single bit of the flag word by presenting it as 0 or 1, so a relative
// operation sees the present state; the other bits stay as they are.
void ApplyFlagBit(uint32_t& flags, uint32_t bit, const scSpecEntry& e)
{
    const int32_t now = (flags & bit) ? 1 : 0;
    // Only the lowest bit of the result counts: 3 sets the flag, 2 clears it.
    if (ApplySwitchEntry(now, e) & 1)
        flags |= bit;
    else
        flags &= ~bit;
}

// Splits a tag into 't', a slot digit and a two-letter field code, so "t3po" sets the position of
// slot 3. The value replaces the field whatever the operation is. Answers false, with the record
// untouched, when the tag has another form.
bool ApplyTabEntry(scSpecRecord& r, const scSpecEntry& e)
{
    const char t = static_cast<char>(e.fTag >> 24), digit = static_cast<char>(e.fTag >> 16);
    // The digit test is what keeps the slot number within 0 to 9; the setters index the array
    // without a check of their own.
    if (t != 't' || digit < '0' || digit > '9') return false;
    const int n = digit - '0';
    // The low 16 bits hold the last two letters, which are the same for all ten slots, so
    // comparing with the slot 0 tags is enough.
    const uint32_t kind = e.fTag & 0xffff;
    if (kind == (SpecTag("t0po") & 0xffff))
        SetTabPosition(r, e.Value32(), n);
    else if (kind == (SpecTag("t0al") & 0xffff))
        SetTabAlignment(r, static_cast<uint32_t>(e.Value32()), n);
    else if (kind == (SpecTag("t0le") & 0xffff))
        SetTabLeader(r, static_cast<uint16_t>(e.Value32()), n);
    else
        return false;
    return true;
}

}  // namespace

// The operation matters only where a rule helper receives the whole entry; cases that take Value32
// or FontName directly overwrite the field whatever the operation says.
void ApplySpecEntry(scSpecRecord& r, const scSpecEntry& e)
{
    const uint32_t tag = e.fTag;
    // The cast goes to the field's own type, so one helper serves signed and unsigned fields
    // alike.
    auto direct32 = [&](auto& field) { field = static_cast<std::remove_reference_t<decltype(field)>>(e.Value32()); };
    auto number = [&](int32_t& field) { field = ApplyNumberEntry(field, e); };
    auto shortField = [&](int16_t& field) { field = ApplyShortEntry(field, e); };
    auto charField = [&](uint16_t& field) { field = ApplyCharEntry(field, e); };

    switch (tag) {
        // direct
        case SpecTag("uniq"): direct32(r.fUniqueId); break;
        // Only the pointer is stored, so the text must outlive the record.
        case SpecTag("gfon"): r.fFontName = e.FontName(); break;
        case SpecTag("gsca"): direct32(r.fSmallCaps); break;
        case SpecTag("gaca"): direct32(r.fAllCaps); break;
        case SpecTag("gcol"): direct32(r.fColor); break;
        case SpecTag("pbul"): {
            // bullets are 8-bit characters stored sign-extended: -107 is 0x95, the bullet
            const int32_t value = e.Value32();
            r.fBulletChar = static_cast<uint16_t>(value < 0 && value >= -128 ? value & 0xff : value);
            break;
        }
        case SpecTag("pbfm"): r.fBulletFont = e.FontName(); break;
        case SpecTag("pbui"): direct32(r.fBulletOffset); break;
        case SpecTag("pbfc"): direct32(r.fBulletColor); break;
        case SpecTag("dlin"): r.fInitialLines = static_cast<int16_t>(e.Value32()); break;
        case SpecTag("dsiz"): direct32(r.fInitialSize); break;
        case SpecTag("dstw"): direct32(r.fInitialSetSize); break;
        case SpecTag("dfon"): r.fInitialFont = e.FontName(); break;
        case SpecTag("dcol"): direct32(r.fInitialColor); break;
        case SpecTag("dhof"): direct32(r.fInitialXOffset); break;
        case SpecTag("dvof"): direct32(r.fInitialYOffset); break;
        case SpecTag("dhbo"): direct32(r.fInitialHGap); break;
        case SpecTag("dvbo"): direct32(r.fInitialVGap); break;
        // sizes
        case SpecTag("gsiz"): r.fPointSize = r.fSetSize = ApplyNumberEntry(r.fPointSize, e); break;
        // The base is the point size, not the set size held so far, so repeated relative entries
        // do not accumulate. A later "gsiz" overwrites the result, since it sets both sizes.
        case SpecTag("gstw"): r.fSetSize = ApplyNumberEntry(r.fPointSize, e); break;
        // numbers
        case SpecTag("gbsh"): number(r.fBaselineShift); break;
        case SpecTag("lmme"): number(r.fRegionMinWidth); break;
        case SpecTag("llbi"): number(r.fLeftIndent); break;
        case SpecTag("lrbi"): number(r.fRightIndent); break;
        case SpecTag("lled"): number(r.fLeading); break;
        case SpecTag("llmx"): number(r.fMaxLeading); break;
        case SpecTag("pbrl"): number(r.fWord156); break;
        case SpecTag("prgz"): number(r.fHyphZone); break;
        case SpecTag("pdgz"): number(r.fRagTolerance); break;
        case SpecTag("pind"):
        case SpecTag("lind"): number(r.fFirstIndent); break;
        case SpecTag("pasp"): number(r.fSpaceBefore); break;
        case SpecTag("pasm"): number(r.fSpaceBeforeAlt); break;
        case SpecTag("pbsp"): number(r.fSpaceAfter); break;
        case SpecTag("pbsm"): number(r.fSpaceAfterAlt); break;
        // switches
        case SpecTag("mkrn"): number(r.fKern); break;
        case SpecTag("hyph"): number(r.fHyphenate); break;
        case SpecTag("hcap"): number(r.fHyphCapitals); break;
        case SpecTag("hacr"): number(r.fHyphNoLower); break;
        case SpecTag("labs"): number(r.fLeadingAbsolute); break;
        case SpecTag("pawr"): number(r.fWord160); break;
        // 16-bit fields
        case SpecTag("grot"): shortField(r.fRotation); break;
        case SpecTag("llhp"): shortField(r.fLeftHang); break;
        case SpecTag("lrhp"): shortField(r.fRightHang); break;
        case SpecTag("hmxl"): shortField(r.fMaxHyphLines); break;
        case SpecTag("hlan"): shortField(r.fHyphForced); break;
        case SpecTag("hpre"): shortField(r.fMinBefore); break;
        case SpecTag("hpos"): shortField(r.fMinAfter); break;
        case SpecTag("hmin"): shortField(r.fMinWord); break;
        case SpecTag("plnm"):
        case SpecTag("lnmi"): shortField(r.fFirstIndentLines); break;
        case SpecTag("plbb"): shortField(r.fLinesAtFoot); break;
        case SpecTag("plab"): shortField(r.fLinesAtHead); break;
        case SpecTag("tdch"): charField(r.fDecimalChar); break;
        case SpecTag("hchr"): charField(r.fHyphenChar); break;
        // style bits
        case SpecTag("gfns"): SetStyleBits(r.fTextStyle, e); break;
        case SpecTag("pbfs"): SetStyleBits(r.fBulletStyle, e); break;
        case SpecTag("dfns"): SetStyleBits(r.fInitialStyle, e); break;
        // spacing triples
        case SpecTag("mlsm"): ApplySpacing(r.fMinLetterSpace, r.fTracking, r.fMaxLetterSpace, 0, e); break;
        case SpecTag("mlso"): ApplySpacing(r.fMinLetterSpace, r.fTracking, r.fMaxLetterSpace, 1, e); break;
        case SpecTag("mlsx"): ApplySpacing(r.fMinLetterSpace, r.fTracking, r.fMaxLetterSpace, 2, e); break;
        case SpecTag("mwsm"): ApplySpacing(r.fMinWordSpace, r.fWordSpace, r.fMaxWordSpace, 0, e); break;
        case SpecTag("mwso"): ApplySpacing(r.fMinWordSpace, r.fWordSpace, r.fMaxWordSpace, 1, e); break;
        case SpecTag("mwsx"): ApplySpacing(r.fMinWordSpace, r.fWordSpace, r.fMaxWordSpace, 2, e); break;
        // alignment
        case SpecTag("lcen"): r.fAlignment = kAlignCentred; break;
        // The four named alignments carry their meaning in the tag alone; the entry's value and
        // operation are not looked at.
        case SpecTag("llef"): r.fAlignment = kAlignLeft; break;
        case SpecTag("lrig"): r.fAlignment = kAlignRight; break;
        case SpecTag("ljus"): r.fAlignment = kAlignJustified; break;
        case SpecTag("paln"): r.fAlignment = static_cast<uint32_t>(e.Value32()); break;
        case SpecTag("prgt"): {
            // The number rule works on a signed field, so the unsigned alignment passes through a
            // signed copy and back.
            int32_t alignment = static_cast<int32_t>(r.fAlignment);
            number(alignment);
            r.fAlignment = static_cast<uint32_t>(alignment);
            break;
        }
        // paragraph flag bits
        case SpecTag("dcap"): ApplyFlagBit(r.fParaFlags, kParaInitialCap, e); break;
        case SpecTag("pnob"): ApplyFlagBit(r.fParaFlags, kParaKeepTogether, e); break;
        case SpecTag("pkwn"): ApplyFlagBit(r.fParaFlags, kParaKeepNext, e); break;
        case SpecTag("pnum"):
            // Any nonzero value turns the bit on, and the operation is ignored, unlike the flag
            // bits above.
            if (e.Value32() != 0)
                r.fParaFlags |= kParaBullet;
            else
                r.fParaFlags &= ~kParaBullet;
            break;
        default:
            ApplyTabEntry(r, e);  // the thirty tab tags; anything else changes nothing
            break;
    }
}

// The cast drops the fraction toward zero, so the half must carry the value's sign: 2.5 becomes 3
// and -2.5 becomes -3. The rounded value must fit 32 bits.
int32_t RoundHalfAway(double value)
{
    return static_cast<int32_t>(value >= 0 ? value + 0.5 : value - 0.5);
}

// Works from the nominal sizes each time, so calling it again does not shrink the text further; a
// nominal 240 gives 168. Call it after the last entry that touches a size or the small-capitals
// field, or the effective sizes are stale.
void ApplySmallCaps(scSpecRecord& r)
{
    if (r.fSmallCaps != 0) {
        r.fEffPointSize = RoundHalfAway(r.fPointSize * 0.7);
        r.fEffSetSize = RoundHalfAway(r.fSetSize * 0.7);
    } else {
        r.fEffPointSize = r.fPointSize;
        r.fEffSetSize = r.fSetSize;
    }
}

namespace {

// Identical pointers skip the text comparison, and a null matches only another null, not an empty
// name.
bool SameFont(const char* a, const char* b)
{
    return a == b || (a && b && std::strcmp(a, b) == 0);
}

// The stored image with every field equality ignores cleared.
void ComparableImage(const scSpecRecord& r, uint8_t* bytes)
{
    WriteSpecRecord(r, bytes);
    // These are byte offsets into the stored image, as are 248 and 272 below, so a change to the
    // stored layout must be followed here.
    const int ignored[] = {0, 4, 24, 40, 44, 152};
    for (int offset : ignored) std::memset(bytes + offset, 0, 4);
    bytes[248] &= static_cast<uint8_t>(~kParaBullet);
    // Slots are 16 bytes each from offset 272, so slot 9 ends at 432, the end of the image. An
    // unused slot is cleared whole, or a leftover position would make equal records differ.
    for (int i = 0; i < scSpecRecord::kTabStops; ++i)
        if (r.fTabs[i].fAlignment == 0) std::memset(bytes + 272 + 16 * i, 0, 16);
}

}  // namespace

// Font names are compared as text beside the images, because the same name may sit at two
// addresses.
bool operator==(const scSpecRecord& a, const scSpecRecord& b)
{
    uint8_t ia[scSpecRecord::kStoredSize], ib[scSpecRecord::kStoredSize];
    ComparableImage(a, ia);
    ComparableImage(b, ib);
    return std::memcmp(ia, ib, sizeof ia) == 0 && SameFont(a.fFontName, b.fFontName) &&
           SameFont(a.fBulletFont, b.fBulletFont) && SameFont(a.fInitialFont, b.fInitialFont);
}

void SetTabPosition(scSpecRecord& r, int32_t position, int n)
{
    r.fTabs[n].fPosition = position;
}
void SetTabAlignment(scSpecRecord& r, uint32_t alignment, int n)
{
    r.fTabs[n].fAlignment = alignment;
}
void SetTabLeader(scSpecRecord& r, uint16_t leader, int n)
{
    r.fTabs[n].fLeader = leader;
}
