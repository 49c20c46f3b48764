// Recording Windows metafiles: the metafile DC and the records its calls
// become (the drawing calls hand them to the DC's MetafileRecorder).

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/GdiMetafile.h"

#include <algorithm>

namespace gdi {

namespace {

// Clamps to the signed 16-bit range, then keeps the two's complement bits: -1 becomes 0xFFFF, and
// 40000 becomes 0x7FFF instead of wrapping round to a negative coordinate.
WORD Word(int value)
{
    return WORD(std::clamp(value, -32768, 32767) & 0xFFFF);
}

// Writes the low byte first whatever the host's byte order, so 0x0538 is stored as 38 05. Put32
// builds on this and puts the low word first.
void Put16(std::vector<BYTE>& out, unsigned value)
{
    out.push_back(BYTE(value & 0xFF));
    out.push_back(BYTE((value >> 8) & 0xFF));
}

void Put32(std::vector<BYTE>& out, std::size_t value)
{
    Put16(out, unsigned(value & 0xFFFF));
    Put16(out, unsigned((value >> 16) & 0xFFFF));
}

}  // namespace

// A record is its size in words (32 bits), the function number, then the parameters. The size
// counts its own two words and the function word, hence the 3: five parameters give a size of 8.
// The largest size is kept because the header written by Bits needs it.
void MetafileRecorder::Put(WORD function, const std::vector<WORD>& params)
{
    const std::size_t words = 3 + params.size();
    Put32(records_, words);
    Put16(records_, function);
    for (WORD p : params) Put16(records_, p);
    largest_ = std::max(largest_, words);
}

void MetafileRecorder::Add(WORD function, std::initializer_list<int> params)
{
    std::vector<WORD> words;
    for (int p : params) words.push_back(Word(p));
    Put(function, words);
}

void MetafileRecorder::Points(WORD function, const POINT* points, int count)
{
    std::vector<WORD> words{WORD(count)};
    for (int i = 0; i < count; ++i) {
        words.push_back(Word(points[i].x));
        words.push_back(Word(points[i].y));
    }
    Put(function, words);
}

// The point counts of all polygons come first, then their points in one run, so points must hold
// as many entries as the counts add up to.
void MetafileRecorder::PolyPolygon(const POINT* points, const INT* counts, int polygons)
{
    std::vector<WORD> words{WORD(polygons)};
    int total = 0;
    for (int i = 0; i < polygons; ++i) {
        words.push_back(WORD(counts[i]));
        total += counts[i];
    }
    for (int i = 0; i < total; ++i) {
        words.push_back(Word(points[i].x));
        words.push_back(Word(points[i].y));
    }
    Put(0x0538, words);
}

// Curves are flattened to line segments and rounded to whole units; subpaths with fewer than two
// points are dropped. Unfilled figures become one polyline record each, while filled ones share a
// single record so that they are filled together as one shape.
void MetafileRecorder::Figures(const QPainterPath& path, bool fill, bool outline, const DcState& state)
{
    std::vector<POINT> points;
    std::vector<INT> counts;
    for (const QPolygonF& figure : path.toSubpathPolygons()) {
        if (figure.size() < 2) continue;
        for (const QPointF& p : figure) points.push_back(POINT{LONG(std::lround(p.x())), LONG(std::lround(p.y()))});
        counts.push_back(INT(figure.size()));
    }
    if (counts.empty()) return;
    if (!fill) {
        const POINT* at = points.data();
        for (INT count : counts) {
            Points(0x0325, at, count);
            at += count;
        }
        return;
    }
    if (!outline) {
        // The polygon record draws its edge with the selected pen, so a null pen is selected
        // around it and the DC's own pen is selected again afterwards.
        PenObject none;
        none.log.lopnStyle = PS_NULL;
        Select(&none);
    }
    PolyPolygon(points.data(), counts.data(), int(counts.size()));
    if (!outline && state.pen) Select(state.pen.get());
}

// Playback numbers objects in the order they are created, so an index here must match the order of
// the create records, and entries must not be removed or reordered. A pen gets 0, a brush then
// gets 1, and the same pen again returns 0 without a new record.
WORD MetafileRecorder::Slot(const std::vector<WORD>& create)
{
    const auto found = std::find(slots_.begin(), slots_.end(), create);
    if (found != slots_.end()) return WORD(found - slots_.begin());
    slots_.push_back(create);
    Put(create.front(), std::vector<WORD>(create.begin() + 1, create.end()));
    return WORD(slots_.size() - 1);
}

void MetafileRecorder::Select(const ObjectCore* object)
{
    std::vector<WORD> create;
    if (object->kind == ObjKind::Pen) {
        const LOGPEN& pen = static_cast<const PenObject*>(object)->log;
        // Drops the top byte, which holds flags and not colour. The rest is split into words:
        // 0xFF8040 is stored as 0x8040, then 0x00FF.
        const DWORD colour = pen.lopnColor & 0xFFFFFF;
        create = {0x02FA, WORD(pen.lopnStyle), Word(pen.lopnWidth.x), 0, WORD(colour & 0xFFFF), WORD(colour >> 16)};
    } else if (object->kind == ObjKind::Brush) {
        const LOGBRUSH& brush = static_cast<const BrushObject*>(object)->log;
        const DWORD colour = brush.lbColor & 0xFFFFFF;
        WORD style = WORD(brush.lbStyle);
        // Other styles, patterns among them, are recorded as a solid brush in lbColor.
        if (style != BS_SOLID && style != BS_NULL && style != BS_HATCHED) style = BS_SOLID;
        create = {0x02FC, style, WORD(colour & 0xFFFF), WORD(colour >> 16), WORD(brush.lbHatch)};
    } else {
        return;  // fonts, bitmaps, regions and palettes are not recorded
    }
    Put(0x012D, {Slot(create)});
}

std::vector<BYTE> MetafileRecorder::Bits() const
{
    std::vector<BYTE> bits;
    Put16(bits, 1);       // in memory
    Put16(bits, 9);       // header words
    Put16(bits, 0x0300);  // version
    // The total is in words: 9 for the header, the records' bytes halved, and 3 for the end
    // record. An empty recording therefore comes to 12 words, or 24 bytes.
    Put32(bits, 9 + records_.size() / 2 + 3);
    Put16(bits, unsigned(slots_.size()));
    Put32(bits, largest_);
    Put16(bits, 0);
    bits.insert(bits.end(), records_.begin(), records_.end());
    Put32(bits, 3);  // the end record
    Put16(bits, 0);
    return bits;
}

}  // namespace gdi

HDC CreateMetaFile(LPCSTR fileName)
{
    if (fileName) return nullptr;
    auto* dc = new DeviceContext;
    dc->kind = DcKind::Metafile;
    dc->metafile = std::make_unique<gdi::MetafileRecorder>();
    gdi::RegisterDC(dc);
    return dc;
}

HMETAFILE CloseMetaFile(HDC dc)
{
    DeviceContext* d = gdi::LiveDC(dc);
    if (!d || !d->metafile) return nullptr;
    // The bits must be copied out before DeleteDC, because the recorder belongs to the DC. The
    // caller's handle is spent after this.
    const std::vector<BYTE> bits = d->metafile->Bits();
    DeleteDC(dc);
    return SetMetaFileBitsEx(UINT(bits.size()), bits.data());
}
