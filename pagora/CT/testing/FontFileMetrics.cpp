// The figures of an OpenType or TrueType font file that composing with its design widths needs,
// read straight from its tables.
#include "pagora/CT/testing/FontFileMetrics.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pagora/CT/testing/FontTableBytes.h"

namespace ct_testing {

using namespace font_bytes;

// Maps a font file read-only and, at construction, takes from it a few figures and the place of
// its character map and advances. Read looks up each table through Table and ends with
// ChooseCharacterMap; a failure at any step leaves the units per em at 0, which is how IsOpen
// tells that the face is unusable. Advance later goes from a code to a glyph in GlyphOf, on to the
// width in 'hmtx', and through Design to 1/2048 em. The stored table pointers point into the
// mapping, so it lasts until the destructor.
FontFileMetrics::FontFileMetrics(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        void* map = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            fData = static_cast<const uint8_t*>(map);
            fSize = static_cast<size_t>(st.st_size);
        }
    }
    ::close(fd);
    // Read may have stored the units per em before a later table failed, so they are put back to 0
    // here. The mapping itself stays for the destructor to release.
    if (fData && !Read()) fUnitsPerEm = 0;
}

FontFileMetrics::~FontFileMetrics()
{
    if (fData) munmap(const_cast<uint8_t*>(fData), fSize);
}

// The table's start when the directory names it and it lies within the file with at least `minimum` bytes.
const uint8_t* FontFileMetrics::Table(uint32_t tag, size_t minimum, size_t& length) const
{
    if (fSize < 12) return nullptr;
    const size_t tables = U16(fData + 4);
    // The directory follows a 12-byte header in entries of 16 bytes. An entry count larger than
    // the file can hold ends the search at the last whole entry.
    for (size_t i = 0; i < tables && 12 + 16 * (i + 1) <= fSize; ++i) {
        const uint8_t* entry = fData + 12 + 16 * i;
        if (U32(entry) != tag) continue;
        const size_t offset = U32(entry + 8);
        length = U32(entry + 12);
        // The offset is tested first so that the subtraction cannot wrap. In a file of 1000 bytes,
        // a table at 900 with length 200 fails, as only 100 bytes remain.
        if (offset > fSize || length > fSize - offset || length < minimum) return nullptr;
        return fData + offset;
    }
    return nullptr;
}

bool FontFileMetrics::Read()
{
    const uint32_t version = fSize >= 4 ? U32(fData) : 0;
    if (version != 0x00010000 && version != Tag("OTTO") && version != Tag("true")) return false;
    size_t length = 0;
    const uint8_t* head = Table(Tag("head"), 54, length);
    const uint8_t* hhea = Table(Tag("hhea"), 36, length);
    const uint8_t* maxp = Table(Tag("maxp"), 6, length);
    if (!head || !hhea || !maxp) return false;
    fUnitsPerEm = U16(head + 18);
    for (int i = 0; i < 4; ++i) fBox[i] = S16(head + 36 + 2 * i);
    fAscender = S16(hhea + 4);
    fDescender = S16(hhea + 6);
    fLongMetrics = U16(hhea + 34);
    fGlyphs = U16(maxp + 4);
    // Only when both 'hhea' figures are 0 is another source tried; a single 0 is kept as it
    // stands.
    if (fAscender == 0 && fDescender == 0) {
        // the OS/2 table's typographic figures, else its Windows ones
        if (const uint8_t* os2 = Table(Tag("OS/2"), 78, length); os2 && U16(os2) != 0xFFFF) {
            fAscender = S16(os2 + 68);
            fDescender = S16(os2 + 70);
            if (fAscender == 0 && fDescender == 0) {
                fAscender = U16(os2 + 74);
                // The Windows descent is stored as a positive distance below the baseline, so it
                // is negated to match the sign of the other descenders.
                fDescender = -static_cast<int>(U16(os2 + 76));
            }
        }
    }
    // Each long metric takes 4 bytes. Asking for all of them here lets Advance index the table
    // without a check of its own.
    fMetrics = Table(Tag("hmtx"), 4 * size_t(fLongMetrics), length);
    return fUnitsPerEm >= 16 && fUnitsPerEm <= 16384 && fLongMetrics > 0 && fMetrics && ChooseCharacterMap();
}

// The Unicode subtable a font engine takes: the last one for all of Unicode
// (Windows UCS-4 or Unicode 32-bit), else the last of any Unicode encoding;
// formats 4 and 12 are read.
bool FontFileMetrics::ChooseCharacterMap()
{
    size_t length = 0;
    const uint8_t* cmap = Table(Tag("cmap"), 4, length);
    if (!cmap) return false;
    const size_t count = U16(cmap + 2);
    const uint8_t* chosen = nullptr;
    size_t chosenLength = 0;
    // The first pass takes only subtables for all of Unicode, the second any Unicode one. Both
    // walk the records backwards, so the last fit wins.
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (size_t i = count; i-- > 0 && !chosen;) {
            if (4 + 8 * (i + 1) > length) continue;
            const uint8_t* record = cmap + 4 + 8 * i;
            const uint16_t platform = U16(record), encoding = U16(record + 2);
            const size_t offset = U32(record + 4);
            const bool unicode =
                (platform == 0 && encoding != 5) || (platform == 3 && (encoding == 1 || encoding == 10));
            const bool whole = (platform == 3 && encoding == 10) || (platform == 0 && encoding == 4);
            // Eight bytes cover the format and the length field of either format, the longer one
            // ending at byte 8.
            if (!unicode || (pass == 0 && !whole) || offset + 8 > length) continue;
            const uint8_t* sub = cmap + offset;
            const uint16_t format = U16(sub);
            size_t subLength = format == 4 ? U16(sub + 2) : format == 12 ? U32(sub + 4) : 0;
            // Formats other than 4 and 12 got length 0 above and drop out here, leaving the search
            // to go on with an earlier record.
            if (subLength == 0 || subLength > length - offset) continue;
            chosen = sub;
            chosenLength = subLength;
        }
    }
    fMap = chosen;
    fMapLength = chosenLength;
    return chosen != nullptr;
}

// Gives 0, the missing glyph, for whatever the map does not cover. It reads fMap at once, so the
// face must be open, as Advance makes sure.
uint32_t FontFileMetrics::GlyphOf(uint32_t code) const
{
    uint32_t glyph = 0;
    if (U16(fMap) == 4) {
        if (code > 0xFFFF || fMapLength < 14) return 0;
        const size_t segX2 = U16(fMap + 6) & ~1u;
        // Four arrays of segX2 bytes follow 14 bytes of header, with 2 bytes of padding after the
        // first. Two segments give segX2 = 4 and need 32 bytes.
        if (16 + 4 * segX2 > fMapLength) return 0;
        const uint8_t* ends = fMap + 14;
        const uint8_t* starts = ends + segX2 + 2;
        const uint8_t* deltas = starts + segX2;
        const uint8_t* ranges = deltas + segX2;
        // the first segment whose end is at or after the code
        const size_t lo = LowerBound(segX2 / 2, code, [&](size_t i) { return U16(ends + 2 * i); });
        if (lo == segX2 / 2 || U16(starts + 2 * lo) > code) return 0;
        const uint16_t delta = U16(deltas + 2 * lo), range = U16(ranges + 2 * lo);
        if (range == 0) {
            // The sum wraps at 65536, which lets a delta act as a negative number: code 65 with
            // delta 65508 gives 65573, hence glyph 37.
            glyph = (code + delta) & 0xFFFF;
        } else {
            // The range offset counts from its own place in the array. With that entry at byte 40,
            // a range of 6 and a code 3 past the segment's start, the glyph is at byte 52.
            const size_t at = static_cast<size_t>(ranges + 2 * lo - fMap) + range + 2 * (code - U16(starts + 2 * lo));
            if (at + 2 > fMapLength) return 0;
            glyph = U16(fMap + at);
            // A stored 0 means no glyph, so the delta must not turn it into one.
            if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
        }
    } else {  // format 12: groups of (first code, last code, first glyph), in order
        const size_t groups = fMapLength >= 16 ? U32(fMap + 12) : 0;
        if (groups > (fMapLength - 16) / 12) return 0;
        const size_t lo = LowerBound(groups, code, [&](size_t i) { return U32(fMap + 16 + 12 * i + 4); });
        if (lo == groups) return 0;
        const uint8_t* group = fMap + 16 + 12 * lo;
        if (U32(group) > code) return 0;
        // A group from 32 to 126 whose first glyph is 3 maps code 65 to 3 + 33 = 36.
        glyph = U32(group + 8) + (code - U32(group));
    }
    return glyph < fGlyphs ? glyph : 0;
}

int32_t FontFileMetrics::Advance(uint32_t code) const
{
    if (!IsOpen()) return -1;
    const uint32_t glyph = GlyphOf(code);
    if (glyph == 0) return -1;
    const uint32_t metric = glyph < fLongMetrics ? glyph : fLongMetrics - 1;  // the last advance serves the rest
    return Design(U16(fMetrics + 4 * metric));
}

void FontFileMetrics::Box(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const
{
    left = Design(fBox[0]);
    top = Design(fBox[3]);
    right = Design(fBox[2]);
    bottom = Design(fBox[1]);
}

// With 1000 units to the em, 500 becomes 1024. A closed face gives 0 rather than a division by 0.
int32_t FontFileMetrics::Design(long units) const
{
    return fUnitsPerEm ? ToDesignUnits(units, fUnitsPerEm) : 0;
}

// Runs fc-match in a shell and returns its output. The format prints no newline, so the path needs
// no trimming.
std::string FontFileFromFontconfig(const char* family)
{
    const std::string command = std::string("fc-match -f '%{file}' '") + family + "' 2>/dev/null";
    std::string path;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) path.append(buffer, n);
        pclose(pipe);
    }
    return path;
}

}  // namespace ct_testing
