// scSpecRecord: the full description of a type spec, filled by the spec itself.
#include "pagora/CT/SCSPECRC.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pagora/Lib/SCBYTES.h"

// Converts a type spec's record to and from its little-endian stored bytes and loads three older,
// shorter layouts into it. One table of offsets and member pointers drives the plain numbers in
// both directions, while style words, paragraph flags, spacing and tabs are handled beside it. The
// older layouts share one loader that looks up where the later fields used to sit and leaves
// absent ones untouched, so the record must hold its defaults beforehand. Font name pointers are
// neither read nor written.
scSpecRecord::scSpecRecord(const char* font, int32_t size)
    : fFontName(font),
      fPointSize(size),
      fSetSize(size),
      fMinWordSpace(size / 4),
      fWordSpace(size / 2),
      fMaxWordSpace(size),
      fMaxLeading(2 * (size + 40)),
      fBulletFont(font),
      fInitialFont(font),
      fSpaceBeforeAlt(2 * (size + 40))
{
    // Only the first slot is filled, with a left tab at 720 twips; the other nine keep alignment 0
    // and so count as empty.
    fTabs[0].fPosition = 720;
    fTabs[0].fAlignment = 1;
}

// In mode 0 a combined value such as 3 matches no branch and leaves the word as it was, so bits
// have to be added one at a time: a word of 1 given 2 becomes 3.
void scSpecRecord::SetStyle(uint32_t& word, uint32_t value, int mode)
{
    if (mode != 0)
        word = value;
    else if (value == 0)
        word = 0;
    else if (value == 1 || value == 2 || value == 4 || value == 8)
        word |= value;
}

namespace {

// The member's type is lost here, so width must equal its real size: a width of 4 on an int16_t
// member would make the copy run into the field after it.
struct FieldRef {
    int offset;
    int width;  // 2 or 4
    // Points into the record handed to PlainFields, so a table serves that one record and must not
    // outlive it.
    void* member;
};

// Every plain number field of the record by its stored offset. The style
// words, paragraph flags, spacing triples, font references and tab stops
// have rules of their own and are not listed.
std::vector<FieldRef> PlainFields(scSpecRecord& r)
{
    // Offsets are positions in the stored bytes, not in the C++ struct, whose pointers and padding
    // can differ. Stored gaps such as bytes 58 and 59 have no entry.
    return {{0, 4, &r.fRecordSize},
            {4, 4, &r.fUniqueId},
            {16, 4, &r.fSmallCaps},
            {20, 4, &r.fAllCaps},
            {24, 4, &r.fFontKeyWord},
            {28, 4, &r.fColor},
            {32, 4, &r.fPointSize},
            {36, 4, &r.fSetSize},
            {40, 4, &r.fEffPointSize},
            {44, 4, &r.fEffSetSize},
            {48, 4, &r.fDeviceMetrics},
            {52, 2, &r.fSlant},
            {54, 2, &r.fWord54},
            {56, 2, &r.fRotation},
            {60, 4, &r.fRenderMode},
            {64, 4, &r.fRenderModeVertical},
            {68, 4, &r.fBaselineShift},
            {72, 4, &r.fKern},
            {100, 4, &r.fRegionMinWidth},
            {104, 2, &r.fLeftHang},
            {106, 2, &r.fRightHang},
            {108, 4, &r.fLeftIndent},
            {112, 4, &r.fRightIndent},
            {116, 2, &r.fDecimalChar},
            {120, 4, &r.fLeading},
            {124, 4, &r.fMaxLeading},
            {128, 4, &r.fHyphenate},
            {132, 4, &r.fHyphCapitals},
            {136, 4, &r.fHyphNoLower},
            {140, 2, &r.fMaxHyphLines},
            {142, 2, &r.fHyphenChar},
            {144, 2, &r.fHyphForced},
            {146, 2, &r.fMinBefore},
            {148, 2, &r.fMinAfter},
            {150, 2, &r.fMinWord},
            {152, 4, &r.fLeadingAbsolute},
            {156, 4, &r.fWord156},
            {160, 4, &r.fWord160},
            {164, 4, &r.fAlignment},
            {168, 4, &r.fHyphZone},
            {172, 4, &r.fRagTolerance},
            {176, 4, &r.fFirstIndent},
            {180, 2, &r.fFirstIndentLines},
            {182, 2, &r.fBulletChar},
            {192, 4, &r.fBulletOffset},
            {196, 4, &r.fWord196},
            {200, 4, &r.fBulletColor},
            {204, 2, &r.fInitialLines},
            {208, 4, &r.fInitialSize},
            {212, 4, &r.fInitialSetSize},
            {224, 4, &r.fWord224},
            {228, 4, &r.fInitialColor},
            {232, 4, &r.fInitialXOffset},
            {236, 4, &r.fInitialYOffset},
            {240, 4, &r.fInitialHGap},
            {244, 4, &r.fInitialVGap},
            {252, 4, &r.fSpaceBefore},
            {256, 4, &r.fSpaceBeforeAlt},
            {260, 4, &r.fSpaceAfter},
            {264, 4, &r.fSpaceAfterAlt},
            {268, 2, &r.fLinesAtFoot},
            {270, 2, &r.fLinesAtHead}};
}

// Takes a pointer already moved to the field and ignores f.offset, because LoadOld reads the same
// field from other places. Copying the bit pattern suits signed and unsigned members alike:
// 0xFFFFFFFF arrives in fColor as -1.
void GetField(const uint8_t* bytes, const FieldRef& f)
{
    if (f.width == 2) {
        uint16_t v = scGetLE16(bytes);
        std::memcpy(f.member, &v, 2);
    } else {
        uint32_t v = scGetLE32(bytes);
        std::memcpy(f.member, &v, 4);
    }
}

void PutField(uint8_t* bytes, const FieldRef& f)
{
    if (f.width == 2) {
        uint16_t v;
        std::memcpy(&v, f.member, 2);
        scPutLE16(bytes, v);
    } else {
        uint32_t v;
        std::memcpy(&v, f.member, 4);
        scPutLE32(bytes, v);
    }
}

// A stop takes 16 bytes, of which bytes 6 and 7 are skipped. Ten stops make 160 bytes, which from
// offset 272 end exactly at 432.
void ReadTabs(const uint8_t* at, scSpecRecord& r)
{
    for (int i = 0; i < scSpecRecord::kTabStops; ++i, at += 16) {
        r.fTabs[i].fPosition = static_cast<int32_t>(scGetLE32(at));
        r.fTabs[i].fLeader = scGetLE16(at + 4);
        r.fTabs[i].fAlignment = scGetLE32(at + 8);
        r.fTabs[i].fFillMode = scGetLE32(at + 12);
    }
}

int32_t Get32(const uint8_t* old, int offset)
{
    return static_cast<int32_t>(scGetLE32(old + offset));
}

// Where the fields that moved come from in each older layout (-1 absent).
struct Moved {
    int current;
    // Indexed by OldLayout::index.
    int source[3];
};
// The row for 252, for example, reads fSpaceBefore from 240, 236 or 224. A plain field from 182 on
// without a row, such as 196, 200 or 224, keeps its default in all three layouts.
constexpr Moved kMoved[] = {
    {182, {182, 182, -1}},
    {192, {192, -1, -1}},
    {204, {196, 192, 182}},
    {208, {200, 196, 184}},
    {212, {204, 200, 188}},
    {228, {216, 212, 200}},
    {232, {220, 216, 204}},
    {236, {224, 220, 208}},
    {240, {228, 224, 212}},
    {244, {232, 228, 216}},
    {252, {240, 236, 224}},
    {256, {244, 240, 228}},
    {260, {248, 244, 232}},
    {264, {252, 248, 236}},
    {268, {256, 252, 240}},
    {270, {258, 254, 242}},
};

// Says where one older layout keeps the parts that the plain field table leaves out.
struct OldLayout {
    int index;         // 0, 1, 2 for layouts 1, 2, 3
    int bulletStyle;   // source of 188, -1 absent
    int initialStyle;  // source of 220
    int flags;         // source of 248
    int tabs;
};

// Carries an older layout over field by field. The caller supplies the full byte count of that
// layout, as no length is checked here.
void LoadOld(const uint8_t* old, scSpecRecord& r, const OldLayout& layout)
{
    for (const FieldRef& f : PlainFields(r)) {
        if (f.offset == 0 || f.offset == 40 || f.offset == 44)
            continue;  // record size and effective sizes are not stored values
        int source = f.offset;
        // Up to offset 180 the older layouts agree with the current one. From 182 they part: in
        // layout 3 those two bytes hold fInitialLines, so reading them in place would turn a line
        // count into a bullet character.
        if (f.offset >= 182) {
            source = -1;  // beyond 180 only the listed fields are carried
            for (const Moved& m : kMoved)
                if (m.current == f.offset) source = m.source[layout.index];
        }
        if (source >= 0) GetField(old + source, f);
    }
    // Mode 1 replaces the word, so a stored combination such as 3 comes through whole; mode 0
    // would drop it.
    r.SetTextStyle(scGetLE32(old + 12), 1);
    if (layout.bulletStyle >= 0) r.SetBulletStyle(scGetLE32(old + layout.bulletStyle), 1);
    r.SetInitialStyle(scGetLE32(old + layout.initialStyle), 1);
    const uint32_t carried = kParaInitialCap | kParaBullet | kParaKeepTogether | kParaKeepNext;
    // Only these four flags come from the old bytes, and other bits stay as the record had them.
    // The mask is 0x1D, so a stored 0x16 contributes 0x14.
    r.fParaFlags = (r.fParaFlags & ~carried) | (scGetLE32(old + layout.flags) & carried);

    // spacing triples stay ordered: min <= normal <= max
    auto triple = [&](int offset, int32_t& min, int32_t& normal, int32_t& max) {
        int32_t storedMin = Get32(old, offset), storedNormal = Get32(old, offset + 4),
                storedMax = Get32(old, offset + 8);
        // Saved before normal is overwritten, since the record's former value also limits the
        // minimum. With a former normal of 100, stored values 110, 120, 110 become 100, 120, 120.
        int32_t defaultNormal = normal;
        normal = storedNormal;
        min = std::min({storedMin, storedNormal, defaultNormal});
        max = std::max(storedNormal, storedMax);
    };
    // Both triples lie below 182, so their offsets are the same in all older layouts.
    triple(76, r.fMinLetterSpace, r.fTracking, r.fMaxLetterSpace);
    triple(88, r.fMinWordSpace, r.fWordSpace, r.fMaxWordSpace);
    ReadTabs(old + layout.tabs, r);
}

}  // namespace

// Takes the current layout as stored: unlike LoadOld it neither masks the paragraph flags nor
// reorders the spacing triples, and it overwrites the record size and effective sizes too.
void ReadSpecRecord(const uint8_t* bytes, scSpecRecord& r)
{
    for (const FieldRef& f : PlainFields(r)) GetField(bytes + f.offset, f);
    r.fTextStyle = scGetLE32(bytes + 12);
    r.fBulletStyle = scGetLE32(bytes + 188);
    r.fInitialStyle = scGetLE32(bytes + 220);
    r.fParaFlags = scGetLE32(bytes + 248);
    r.fMinLetterSpace = Get32(bytes, 76);
    r.fTracking = Get32(bytes, 80);
    r.fMaxLetterSpace = Get32(bytes, 84);
    r.fMinWordSpace = Get32(bytes, 88);
    r.fWordSpace = Get32(bytes, 92);
    r.fMaxWordSpace = Get32(bytes, 96);
    ReadTabs(bytes + 272, r);
}

void WriteSpecRecord(const scSpecRecord& record, uint8_t* bytes)
{
    // Clearing first gives the gaps and the three font slots at 8, 184 and 216 a fixed value of
    // zero, so that equal records yield equal bytes.
    std::memset(bytes, 0, scSpecRecord::kStoredSize);
    auto& r = const_cast<scSpecRecord&>(record);  // the field table only reads here
    for (const FieldRef& f : PlainFields(r)) PutField(bytes + f.offset, f);
    scPutLE32(bytes + 12, r.fTextStyle);
    scPutLE32(bytes + 188, r.fBulletStyle);
    scPutLE32(bytes + 220, r.fInitialStyle);
    scPutLE32(bytes + 248, r.fParaFlags);
    const int32_t spacing[] = {
        r.fMinLetterSpace, r.fTracking, r.fMaxLetterSpace, r.fMinWordSpace, r.fWordSpace, r.fMaxWordSpace};
    // The array order must follow the stored order from 76 to 96; index 3, for instance, lands on
    // 88, the minimum word space.
    for (int i = 0; i < 6; ++i) scPutLE32(bytes + 76 + 4 * i, static_cast<uint32_t>(spacing[i]));
    uint8_t* at = bytes + 272;
    for (const scTabStop& tab : r.fTabs) {
        scPutLE32(at, static_cast<uint32_t>(tab.fPosition));
        scPutLE16(at + 4, tab.fLeader);
        scPutLE32(at + 8, tab.fAlignment);
        scPutLE32(at + 12, tab.fFillMode);
        at += 16;
    }
}

void LoadSpecRecord1(const uint8_t* old, scSpecRecord& record)
{
    // Tabs start at 260 and take 160 bytes, which gives the layout's size of 420.
    LoadOld(old, record, OldLayout{0, 188, 212, 236, 260});
}

void LoadSpecRecord2(const uint8_t* old, scSpecRecord& record)
{
    LoadOld(old, record, OldLayout{1, 188, 208, 232, 256});
}

void LoadSpecRecord3(const uint8_t* old, scSpecRecord& record)
{
    // Bullet style, character and offset are absent here and keep their defaults, yet the bullet
    // flag is still carried over.
    LoadOld(old, record, OldLayout{2, -1, 196, 220, 244});
}
