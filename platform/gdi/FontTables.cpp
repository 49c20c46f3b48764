// What the selected font's tables hold beyond widths: kerning pairs (the
// font's 'kern' table, format 0, as Windows reports them), which characters
// have glyphs, and the font families the system has.
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/GdiText.h"

#include <QFontDatabase>
#include <QRawFont>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <map>
#include <vector>

using namespace gdi;

namespace {

// Answers three GDI font queries through Qt. The kerning and glyph index queries realize the DC's
// current logical font and read it as a QRawFont, while the family enumeration needs the DC only
// to be live and walks the font database. Kerning data is parsed into glyph pairs, then turned
// into character pairs in logical units. Table values are big-endian and are read without a bounds
// check, so callers test the table size first.
uint16_t Be16(const QByteArray& t, int at)
{
    return uint16_t((uint8_t(t[at]) << 8) | uint8_t(t[at + 1]));
}

// Pairs of glyph indices with their amount in font units: the horizontal,
// not cross-stream, format 0 subtables of a version 0 'kern' table.
std::vector<std::tuple<uint16_t, uint16_t, int16_t>> KernTablePairs(const QByteArray& table)
{
    std::vector<std::tuple<uint16_t, uint16_t, int16_t>> pairs;
    if (table.size() < 4 || Be16(table, 0) != 0) return pairs;
    const int subtables = Be16(table, 2);
    int at = 4;
    for (int s = 0; s < subtables && at + 6 <= table.size(); ++s) {
        const int length = Be16(table, at + 2);
        const uint16_t coverage = Be16(table, at + 4);
        const bool horizontal = coverage & 1, crossStream = coverage & 4;
        // The coverage high byte is the format. The 14 bytes are the 6-byte subtable header plus
        // the 8-byte format 0 header, after which the 6-byte pairs start.
        if ((coverage >> 8) == 0 && horizontal && !crossStream && at + 14 <= table.size()) {
            const int count = Be16(table, at + 6);
            // A count larger than the data yields only the pairs that fit in the table.
            for (int i = 0; i < count && at + 14 + 6 * i + 6 <= table.size(); ++i) {
                const int p = at + 14 + 6 * i;
                pairs.emplace_back(Be16(table, p), Be16(table, p + 2), int16_t(Be16(table, p + 4)));
            }
        }
        // A length below the header size would barely advance, and 0 would parse the same subtable
        // again.
        if (length < 6) break;
        at += length;
    }
    return pairs;
}

}  // namespace

DWORD GetKerningPairs(HDC dc, DWORD count, LPKERNINGPAIR pairs)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return 0;
    const RealizedFont rf = RealizeFont(d, CurrentLogFont(d));
    const QRawFont raw = QRawFont::fromFont(rf.font);
    if (!raw.isValid() || raw.unitsPerEm() <= 0) return 0;
    const auto glyphPairs = KernTablePairs(raw.fontTable("kern"));
    if (glyphPairs.empty()) return 0;
    // the characters of each glyph (the Basic Multilingual Plane)
    std::vector<char32_t> codes;
    // Surrogates are skipped so that each code is one UTF-16 unit and glyphs[i] belongs to
    // codes[i].
    for (char32_t c = 1; c < 0x10000; ++c)
        if (c < 0xD800 || c > 0xDFFF) codes.push_back(c);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(codes.data(), qsizetype(codes.size())));
    std::multimap<quint32, WCHAR> charsOf;
    for (size_t i = 0; i < codes.size() && i < size_t(glyphs.size()); ++i)
        if (glyphs[qsizetype(i)] != 0) charsOf.emplace(glyphs[qsizetype(i)], WCHAR(codes[i]));
    // At 20 pixels and 1000 units per em the scale is 0.02, so an amount of -50 becomes -1 pixel
    // before ToLogicalX.
    const double scale = rf.font.pixelSize() / raw.unitsPerEm();
    std::vector<KERNINGPAIR> all;
    // Two characters on the left glyph and three on the right give six pairs; a glyph without
    // characters gives none.
    for (const auto& [left, right, amount] : glyphPairs) {
        const auto lefts = charsOf.equal_range(left), rights = charsOf.equal_range(right);
        for (auto l = lefts.first; l != lefts.second; ++l)
            for (auto r = rights.first; r != rights.second; ++r)
                all.push_back(KERNINGPAIR{WORD(l->second), WORD(r->second), int(ToLogicalX(d, amount * scale))});
    }
    // A null buffer asks for the total, whatever count says.
    if (!pairs) return DWORD(all.size());
    const DWORD n = std::min<DWORD>(count, DWORD(all.size()));
    std::copy_n(all.begin(), n, pairs);
    return n;
}

DWORD GetGlyphIndicesW(HDC dc, const WCHAR* text, int count, LPWORD indices, DWORD flags)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || !text || !indices || count < 0) return GDI_ERROR;
    const QRawFont raw = QRawFont::fromFont(RealizeFont(d, CurrentLogFont(d)).font);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUtf16(text, count));
    for (int i = 0; i < count; ++i) {
        const quint32 g = i < glyphs.size() ? glyphs[i] : 0;
        // Without the flag a missing glyph stays 0.
        indices[i] = (g == 0 && (flags & GGI_MARK_NONEXISTING_GLYPHS)) ? 0xFFFF : WORD(g);
    }
    return DWORD(count);
}

int EnumFontFamilies(HDC dc, LPCSTR family, FONTENUMPROC proc, LPARAM data)
{
    if (!LiveDC(dc) || !proc) return 0;
    // Stays 1 when no family matches; otherwise the last callback result is returned, and 0 stops
    // the enumeration.
    int last = 1;
    for (const QString& name : QFontDatabase::families()) {
        if (family && name != QString::fromUtf8(family)) continue;
        LOGFONT lf{};
        const QByteArray utf8 = name.toUtf8();
        std::strncpy(lf.lfFaceName, utf8.constData(), sizeof lf.lfFaceName - 1);
        TEXTMETRIC tm{};
        DWORD type = 0;
        if (QFontDatabase::isSmoothlyScalable(name)) type |= TRUETYPE_FONTTYPE;
        // A family that scales only as a bitmap gets neither flag.
        if (!QFontDatabase::isBitmapScalable(name) && !QFontDatabase::isSmoothlyScalable(name)) type |= RASTER_FONTTYPE;
        last = proc(&lf, &tm, type, data);
        if (last == 0) break;
    }
    return last;
}
