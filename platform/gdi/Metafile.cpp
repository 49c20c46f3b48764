// Windows metafiles: the bits behind a handle, checked when made, and the
// player that turns their records into the layer's drawing calls.

#include "platform/gdi/GdiMetafile.h"

#include <cstring>
#include <string>
#include <vector>

// What an HMETAFILE points to. The bits start with the 18-byte header and have passed
// CheckedLength, which Play relies on: it walks the records without checking their sizes again.
// Code that fills bits in another way must keep to the same check.
struct GdiMetafile {
    std::vector<BYTE> bits;
};

namespace {

constexpr UINT kHeaderBytes = 18;

// Metafile numbers are little-endian. They are put together byte by byte, so p needs no alignment
// and the host's byte order does not matter.
WORD U16(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}
DWORD U32(const BYTE* p)
{
    return DWORD(U16(p)) | (DWORD(U16(p + 2)) << 16);
}

// The bytes of the metafile the header claims (header size, then records up
// to the end record), or 0 when they do not check out.
std::size_t CheckedLength(const BYTE* bits, std::size_t size)
{
    // Sizes in the file count 16-bit words, hence the doubling below. The smallest metafile
    // accepted has 12 words: 9 of header and 3 for the end record, 24 bytes in all.
    if (!bits || size < kHeaderBytes) return 0;
    const WORD type = U16(bits), headerWords = U16(bits + 2);
    const std::size_t words = U32(bits + 6);
    if ((type != 1 && type != 2) || headerWords != 9 || words < 9 + 3 || words * 2 > size) return 0;
    const std::size_t length = words * 2;
    std::size_t at = kHeaderBytes;
    while (at + 6 <= length) {
        const std::size_t recordWords = U32(bits + at);
        const WORD function = U16(bits + at + 4);
        // A record is at least 3 words, its size and function number. The lower limit also keeps
        // the walk moving, since a size of 0 would stay on the same record for ever. Comparing
        // with length - at keeps the record inside the claimed length.
        if (recordWords < 3 || recordWords * 2 > length - at) return 0;
        // The whole claimed length is returned even when the end record comes earlier; the player
        // stops at that record too.
        if (function == 0) return length;
        at += recordWords * 2;
    }
    return 0;  // no end record inside the size
}

std::map<WORD, int>& Counts()
{
    // One map for the whole process: it holds the counts of the latest play, whichever DC or
    // metafile that was for.
    static std::map<WORD, int> counts;
    return counts;
}

// The metafile's text (the 8-bit code page) as the layer's UTF-8.
std::string Utf8Of(const BYTE* text, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        const BYTE c = text[i];
        if (c < 0x80) {
            out += char(c);
        } else {
            // A byte from 0x80 up is taken as the code point of the same number and becomes two
            // bytes: 0xE9 gives 0xC3 0xA9. The result can thus be twice as long as count, so
            // callers pass on text.size() and not the record's count.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A packed DIB inside a record: the info and the bits when both fit the bytes.
// A DIB that does not start on a 4-byte boundary of the record (as in every
// StretchDIB and DIBBitBlt record of an aligned metafile) is read from an
// aligned copy.
struct DibInRecord {
    // Both pointers lead either into the record or into copy. Moving the struct keeps them valid
    // because the vector's buffer moves along, but a copied struct would still point into the
    // first one's buffer.
    const BITMAPINFO* info = nullptr;
    const BYTE* bits = nullptr;
    std::vector<std::uint32_t> copy;
};
DibInRecord FindDib(const BYTE* p, std::size_t size)
{
    // An empty result (info null) means the DIB was refused. The header is copied out first
    // because p may not be aligned for direct reading.
    if (size < sizeof(BITMAPINFOHEADER)) return {};
    BITMAPINFOHEADER h;
    std::memcpy(&h, p, sizeof h);
    if (h.biSize < 40 || h.biSize > size || h.biWidth <= 0 || h.biWidth > 32767 || h.biHeight == 0 ||
        h.biHeight > 32767 || h.biHeight < -32767 || h.biPlanes != 1)
        return {};
    const int bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return {};
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32))) return {};
    // With biClrUsed 0, a DIB of up to 8 bits has a full colour table: 8 bits give 256 entries, so
    // the pixels start at 40 + 1024 = 1064 bytes. Deeper DIBs have a table only when biClrUsed
    // says so.
    const std::size_t colours = h.biClrUsed ? h.biClrUsed : bits <= 8 ? (std::size_t(1) << bits) : 0;
    if (bits <= 8 && colours > (std::size_t(1) << bits)) return {};
    // The three colour masks follow a 40-byte header as 12 extra bytes; a longer header already
    // contains them.
    const std::size_t masks = h.biCompression == BI_BITFIELDS && h.biSize == 40 ? 12 : 0;
    const std::size_t table = h.biSize + masks + colours * 4;
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8 units, so
    // 32 bytes a row.
    const std::size_t stride = (std::size_t(h.biWidth) * std::size_t(bits) + 31) / 32 * 4;
    const std::size_t rows = std::size_t(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    // The table is checked first so that size - table cannot wrap below zero.
    if (table > size || stride * rows > size - table) return {};
    DibInRecord dib;
    if (reinterpret_cast<std::uintptr_t>(p) % alignof(BITMAPINFOHEADER) != 0) {
        const std::size_t used = table + stride * rows;
        // Rounded up to whole 32-bit elements, which give the copy its 4-byte alignment.
        dib.copy.resize((used + 3) / 4);
        std::memcpy(dib.copy.data(), p, used);
        p = reinterpret_cast<const BYTE*>(dib.copy.data());
    }
    dib.info = reinterpret_cast<const BITMAPINFO*>(p);
    dib.bits = p + table;
    return dib;
}

// Plays one metafile on one DC. Play sets p_, n_ and bytes_ for each record and Record reads its
// parameters through them; objects_ is the handle table that create, select and delete records
// share. The metafile is held by reference and must outlive the player.
class Player {
public:
    // The word at byte 10 of the header is the number of object slots the file asks for; all start
    // out empty.
    Player(HDC dc, const GdiMetafile& mf) : dc_(dc), mf_(mf), objects_(U16(mf.bits.data() + 10)) {}
    ~Player()
    {
        // Frees what the file created and did not delete. The DC should have let go of these
        // objects by then, see PlayMetaFile.
        for (HGDIOBJ object : objects_)
            if (object) DeleteObject(object);
    }

    void Play()
    {
        const std::vector<BYTE>& b = mf_.bits;
        std::size_t at = kHeaderBytes;
        while (at + 6 <= b.size()) {
            const std::size_t words = U32(&b[at]);
            const WORD function = U16(&b[at + 4]);
            if (function == 0) break;
            // p_ is set past the 6 bytes of size and function. A Rectangle record of 7 words thus
            // has bytes_ 8 and n_ 4.
            p_ = &b[at + 6];
            n_ = (words * 2 - 6) / 2;
            bytes_ = words * 2 - 6;
            // Only records that were carried out are counted; refused and unknown ones are passed
            // over and the play goes on.
            if (Record(function)) ++Counts()[function];
            at += words * 2;
        }
    }

private:
    // Parameter i as a signed 16-bit value (0 past the record: callers check counts).
    int S(std::size_t i) const { return i < n_ ? int(SHORT(U16(p_ + 2 * i))) : 0; }
    WORD W(std::size_t i) const { return i < n_ ? U16(p_ + 2 * i) : 0; }
    // The low word comes first: 0x0080 followed by 0x00FF reads as 0x00FF0080.
    DWORD D(std::size_t i) const { return DWORD(W(i)) | (DWORD(W(i + 1)) << 16); }

    void Keep(HGDIOBJ object)
    {
        // Later records name an object by its slot number, and the file assumes that each new one
        // takes the lowest free slot. An object that could not be made must therefore still fill a
        // slot, or all later numbers would shift; the address of placeholder_ stands in for it.
        for (HGDIOBJ& slot : objects_)
            if (!slot) {
                slot = object ? object : reinterpret_cast<HGDIOBJ>(&placeholder_);
                return;
            }
        if (object) DeleteObject(object);  // no free slot: the writer's table was too small
    }
    bool IsPlaceholder(HGDIOBJ object) const { return object == reinterpret_cast<const void*>(&placeholder_); }

    std::vector<POINT> Points(std::size_t from, std::size_t count) const
    {
        std::vector<POINT> points(count);
        // Point lists hold x before y, unlike the single coordinates in other records, which have
        // y first.
        for (std::size_t i = 0; i < count; ++i) points[i] = POINT{S(from + 2 * i), S(from + 2 * i + 1)};
        return points;
    }

    bool Record(WORD function)
    {
        // True means the record counts as played. Each case checks n_ before using its parameters,
        // as S and W turn a missing one into 0. The setters end in ", true" because they return a
        // previous value, which may well be 0, and not a success flag.
        switch (function) {
            case 0x0103: return n_ >= 1 && (SetMapMode(dc_, S(0)), true);
            case 0x0102: return n_ >= 1 && (SetBkMode(dc_, S(0)), true);
            case 0x0104: return n_ >= 1 && (SetROP2(dc_, S(0)), true);
            case 0x0106: return n_ >= 1 && (SetPolyFillMode(dc_, S(0)), true);
            case 0x0107: return n_ >= 1 && (SetStretchBltMode(dc_, S(0)), true);
            case 0x012E: return n_ >= 1 && (SetTextAlign(dc_, W(0)), true);
            case 0x0201: return n_ >= 2 && (SetBkColor(dc_, D(0) & 0xFFFFFF), true);
            case 0x0209: return n_ >= 2 && (SetTextColor(dc_, D(0) & 0xFFFFFF), true);
            // Parameters are stored last to first, so x is word 1 and y word 0; Rectangle likewise
            // reads left, top, right, bottom from words 3 down to 0.
            case 0x020B: return n_ >= 2 && SetWindowOrgEx(dc_, S(1), S(0), nullptr);
            case 0x020C: return n_ >= 2 && SetWindowExtEx(dc_, S(1), S(0), nullptr);
            case 0x020D: return n_ >= 2 && SetViewportOrgEx(dc_, S(1), S(0), nullptr);
            case 0x020E: return n_ >= 2 && SetViewportExtEx(dc_, S(1), S(0), nullptr);
            case 0x001E: return SaveDC(dc_) != 0;
            case 0x0127: return n_ >= 1 && RestoreDC(dc_, S(0));
            case 0x0214: return n_ >= 2 && MoveToEx(dc_, S(1), S(0), nullptr);
            case 0x0213: return n_ >= 2 && LineTo(dc_, S(1), S(0));
            case 0x041B: return n_ >= 4 && Rectangle(dc_, S(3), S(2), S(1), S(0));
            case 0x0418: return n_ >= 4 && Ellipse(dc_, S(3), S(2), S(1), S(0));
            case 0x061C: return n_ >= 6 && RoundRect(dc_, S(5), S(4), S(3), S(2), S(1), S(0));
            case 0x0416: return n_ >= 4 && (IntersectClipRect(dc_, S(3), S(2), S(1), S(0)), true);
            case 0x0415: return n_ >= 4 && (ExcludeClipRect(dc_, S(3), S(2), S(1), S(0)), true);
            case 0x0324:
            case 0x0325: {
                if (n_ < 1) return false;
                const std::size_t count = W(0);
                // One count word and two words a point: a triangle needs 1 + 6 = 7 words.
                if (count == 0 || 1 + 2 * count > n_) return false;
                const std::vector<POINT> points = Points(1, count);
                return function == 0x0324 ? Polygon(dc_, points.data(), int(count))
                                          : Polyline(dc_, points.data(), int(count));
            }
            case 0x0538: {
                if (n_ < 1) return false;
                const std::size_t polygons = W(0);
                if (polygons == 0 || 1 + polygons > n_) return false;
                std::vector<INT> counts(polygons);
                std::size_t total = 0;
                for (std::size_t i = 0; i < polygons; ++i) total += counts[i] = W(1 + i);
                // The points of all polygons follow the list of counts. Two polygons of 3 and 4
                // points need 1 + 2 + 14 = 17 words.
                if (1 + polygons + 2 * total > n_) return false;
                const std::vector<POINT> points = Points(1 + polygons, total);
                return PolyPolygon(dc_, points.data(), counts.data(), int(polygons));
            }
            case 0x0521: {
                if (n_ < 1) return false;
                // The text is padded to whole words and y and x follow it: 5 characters take 3
                // words, so y is word 4 and x word 5.
                const std::size_t count = W(0), padded = (count + 1) / 2;
                if (1 + padded + 2 > n_) return false;
                const std::string text = Utf8Of(p_ + 2, count);
                return TextOut(dc_, S(1 + padded + 1), S(1 + padded), text.c_str(), int(text.size()));
            }
            case 0x0A32: {
                if (n_ < 4) return false;
                const std::size_t count = W(2);
                const UINT options = W(3);
                std::size_t at = 4;
                RECT rect{};
                // The rectangle is in the record only when the opaque (2) or clipped (4) option is
                // set; otherwise the text starts at word 4. Other option bits are not passed on.
                const bool hasRect = (options & 0x0006) != 0;
                if (hasRect) {
                    if (at + 4 > n_) return false;
                    rect = RECT{S(at), S(at + 1), S(at + 2), S(at + 3)};
                    at += 4;
                }
                if (at + (count + 1) / 2 > n_) return false;
                const std::string text = Utf8Of(p_ + 2 * at, count);
                // Character advances stored after the text are not read, so the font's own spacing
                // applies.
                return ExtTextOut(dc_,
                                  S(1),
                                  S(0),
                                  options & 0x0006,
                                  hasRect ? &rect : nullptr,
                                  text.c_str(),
                                  UINT(text.size()),
                                  nullptr);
            }
            case 0x02FA: {
                if (n_ < 5) return false;
                LOGPEN pen;
                // The width takes two words, x and an unused y, which puts the colour at word 3.
                pen.lopnStyle = W(0) & 0x000F;  // end cap and join bits (inkscape's 0x2200) drop out
                pen.lopnWidth.x = S(1);
                pen.lopnColor = D(3) & 0xFFFFFF;
                Keep(CreatePenIndirect(&pen));
                return true;
            }
            case 0x02FC: {
                if (n_ < 4) return false;
                LOGBRUSH brush;
                brush.lbStyle = W(0);
                brush.lbColor = D(1) & 0xFFFFFF;
                brush.lbHatch = W(3);
                if (brush.lbStyle != BS_SOLID && brush.lbStyle != BS_NULL && brush.lbStyle != BS_HATCHED)
                    brush.lbStyle = BS_SOLID;  // pattern brushes come with their own records
                Keep(CreateBrushIndirect(&brush));
                return true;
            }
            case 0x02FB: {
                if (bytes_ < 18) return false;
                LOGFONT font;
                font.lfHeight = S(0);
                font.lfWidth = S(1);
                font.lfEscapement = S(2);
                font.lfOrientation = S(3);
                font.lfWeight = S(4);
                font.lfItalic = p_[10];
                font.lfUnderline = p_[11];
                font.lfStrikeOut = p_[12];
                font.lfCharSet = p_[13];
                // The face name starts at byte 18 and may lack a terminating zero, so the search
                // for its end stops at the record's end or after 31 bytes.
                const std::size_t faceBytes = std::min<std::size_t>(bytes_ - 18, 31);
                std::size_t length = 0;
                while (length < faceBytes && p_[18 + length]) ++length;
                const std::string face = Utf8Of(p_ + 18, length);
                std::strncpy(font.lfFaceName, face.c_str(), sizeof font.lfFaceName - 1);
                Keep(CreateFontIndirect(&font));
                return true;
            }
            // These objects are not made, but their records take up a slot so that the numbers of
            // later objects stay right.
            case 0x00F7:  // palette
            case 0x06FF:  // region
            case 0x0142:  // pattern brush
                Keep(nullptr);
                return true;
            case 0x012D: {
                if (n_ < 1 || W(0) >= objects_.size()) return false;
                HGDIOBJ object = objects_[W(0)];
                // An empty slot or a placeholder leaves the DC's current object in place, and the
                // record is not counted.
                if (!object || IsPlaceholder(object)) return false;
                SelectObject(dc_, object);
                return true;
            }
            case 0x01F0: {
                if (n_ < 1 || W(0) >= objects_.size()) return false;
                HGDIOBJ& object = objects_[W(0)];
                if (object && !IsPlaceholder(object)) DeleteObject(object);
                // Emptying the slot lets the next create record reuse this number, as the file
                // expects.
                object = nullptr;
                return true;
            }
            case 0x0F43: {  // StretchDIB
                if (n_ < 11) return false;
                // The DIB follows 11 parameter words, 22 bytes; the n_ check above keeps bytes_ -
                // 22 from wrapping.
                const DibInRecord dib = FindDib(p_ + 22, bytes_ - 22);
                if (!dib.info) return false;
                StretchDIBits(dc_, S(10), S(9), S(8), S(7), S(6), S(5), S(4), S(3), dib.bits, dib.info, W(2), D(0));
                return true;
            }
            case 0x0B41: {  // DIBStretchBlt
                if (n_ < 10) return false;
                const DibInRecord dib = FindDib(p_ + 20, bytes_ - 20);
                if (!dib.info) return false;
                StretchDIBits(
                    dc_, S(9), S(8), S(7), S(6), S(5), S(4), S(3), S(2), dib.bits, dib.info, DIB_RGB_COLORS, D(0));
                return true;
            }
            case 0x0940: {  // DIBBitBlt
                if (n_ < 8) return false;
                const DibInRecord dib = FindDib(p_ + 16, bytes_ - 16);
                if (!dib.info) return false;
                // This record has a single width and height (words 5 and 4), used for both source
                // and destination, so nothing is scaled.
                StretchDIBits(
                    dc_, S(7), S(6), S(5), S(4), S(3), S(2), S(5), S(4), dib.bits, dib.info, DIB_RGB_COLORS, D(0));
                return true;
            }
            default: return false;  // skipped by its size
        }
    }

    HDC dc_;
    const GdiMetafile& mf_;
    std::vector<HGDIOBJ> objects_;
    const BYTE* p_ = nullptr;
    std::size_t n_ = 0, bytes_ = 0;
    char placeholder_ = 0;
};

}  // namespace

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* bits)
{
    // Bytes after the length the header claims are dropped, and the caller's buffer is not needed
    // after the call.
    const std::size_t length = CheckedLength(bits, size);
    if (!length) return nullptr;
    auto* metafile = new GdiMetafile;
    metafile->bits.assign(bits, bits + length);
    return metafile;
}

UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, void* buffer)
{
    if (!metafile) return 0;
    const UINT length = UINT(metafile->bits.size());
    // A null buffer asks for the size. One that is too small gets nothing, not a part, and the
    // result is 0.
    if (!buffer) return length;
    if (size < length) return 0;
    std::memcpy(buffer, metafile->bits.data(), length);
    return length;
}

HMETAFILE CopyMetaFile(HMETAFILE metafile, LPCSTR fileName)
{
    // Copies are made in memory only, so any file name makes the call fail. The copy is
    // independent and needs its own DeleteMetaFile.
    if (!metafile || fileName) return nullptr;
    return new GdiMetafile(*metafile);
}

BOOL DeleteMetaFile(HMETAFILE metafile)
{
    if (!metafile) return FALSE;
    delete metafile;
    return TRUE;
}

BOOL PlayMetaFile(HDC dc, HMETAFILE metafile)
{
    // Cleared before the checks, so a refused call leaves no counts from an earlier play.
    Counts().clear();
    if (!dc || !metafile) return FALSE;
    const int saved = SaveDC(dc);
    {
        Player player(dc, *metafile);
        player.Play();
        // Must come before player goes out of scope: restoring the DC puts back the objects it had
        // before, so the destructor then deletes objects that are no longer selected.
        RestoreDC(dc, saved);
    }
    // TRUE says that the records were gone through, not that each was drawn; the counts tell which
    // were.
    return TRUE;
}

const std::map<WORD, int>& LastMetafilePlayCounts()
{
    // A reference to the live map: the next PlayMetaFile clears it, so copy it to keep the
    // numbers.
    return Counts();
}
