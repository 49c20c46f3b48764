// Enhanced metafiles: a Windows metafile's records written as EMF records,
// and an EMF's records, checked, read back into a Windows metafile.

#include "platform/gdi/GdiEnhancedMetafile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace {

// --- bytes ---

WORD U16(const BYTE* p)
{
    // Joined from single bytes, low byte first, so it works at odd addresses and whatever the
    // machine's byte order.
    return WORD(p[0] | (p[1] << 8));
}
DWORD U32(const BYTE* p)
{
    // The bytes 20 45 4D 46 give 0x4520 and 0x464D, joined to 0x464D4520, the EMF signature below.
    return DWORD(U16(p)) | (DWORD(U16(p + 2)) << 16);
}
LONG S32(const BYTE* p)
{
    // Passes through int32_t so that the sign survives where LONG is wider than 32 bits: FF FF FF
    // FF reads as -1.
    return LONG(int32_t(U32(p)));
}
SHORT S16(const BYTE* p)
{
    return SHORT(int16_t(U16(p)));
}
void Put16(std::vector<BYTE>& out, unsigned value)
{
    out.push_back(BYTE(value & 0xFF));
    out.push_back(BYTE((value >> 8) & 0xFF));
}
void Put32(std::vector<BYTE>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}
WORD Word(LONG value)
{
    // Coordinates beyond 16 bits stick at the limit instead of wrapping to the other side: 40000
    // becomes 32767. Negative values keep their two's complement form, so -1 becomes 0xFFFF.
    return WORD(std::clamp<LONG>(value, -32768, 32767) & 0xFFFF);
}

// --- record numbers ---

// Windows metafile functions.
enum : WORD {
    kMetaEof = 0x0000,
    kMetaSaveDc = 0x001E,
    kMetaSetBkMode = 0x0102,
    kMetaSetMapMode = 0x0103,
    kMetaSetRop2 = 0x0104,
    kMetaSetPolyFillMode = 0x0106,
    kMetaRestoreDc = 0x0127,
    kMetaSelectObject = 0x012D,
    kMetaDeleteObject = 0x01F0,
    kMetaSetBkColor = 0x0201,
    kMetaSetTextColor = 0x0209,
    kMetaSetWindowOrg = 0x020B,
    kMetaSetWindowExt = 0x020C,
    kMetaSetViewportOrg = 0x020D,
    kMetaSetViewportExt = 0x020E,
    kMetaLineTo = 0x0213,
    kMetaMoveTo = 0x0214,
    kMetaCreatePen = 0x02FA,
    kMetaCreateBrush = 0x02FC,
    kMetaPolygon = 0x0324,
    kMetaPolyline = 0x0325,
    kMetaEllipse = 0x0418,
    kMetaRectangle = 0x041B,
    kMetaPolyPolygon = 0x0538,
};

// Records of a Windows metafile that take a slot of its object table.
bool CreatesObject(WORD function)
{
    // Kinds that are never translated are listed too: they occupy slots in the source's table, and
    // leaving them out would shift the numbers of the objects created after them.
    switch (function) {
        case kMetaCreatePen:
        case kMetaCreateBrush:
        case 0x02FB:  // font
        case 0x00F7:  // palette
        case 0x01F9:  // pattern brush
        case 0x0142:  // DIB pattern brush
        case 0x06FF:  // region
            return true;
        default: return false;
    }
}

// EMF record types.
enum : DWORD {
    kEmrHeader = 1,
    kEmrPolyBezier = 2,
    kEmrPolygon = 3,
    kEmrPolyline = 4,
    kEmrPolyBezierTo = 5,
    kEmrPolyLineTo = 6,
    kEmrPolyPolyline = 7,
    kEmrPolyPolygon = 8,
    kEmrSetWindowExt = 9,
    kEmrSetWindowOrg = 10,
    kEmrSetViewportExt = 11,
    kEmrSetViewportOrg = 12,
    kEmrEof = 14,
    kEmrSetMapMode = 17,
    kEmrSetBkMode = 18,
    kEmrSetPolyFillMode = 19,
    kEmrSetRop2 = 20,
    kEmrSetTextColor = 24,
    kEmrSetBkColor = 25,
    kEmrMoveTo = 27,
    kEmrSaveDc = 33,
    kEmrRestoreDc = 34,
    kEmrSelectObject = 37,
    kEmrCreatePen = 38,
    kEmrCreateBrush = 39,
    kEmrDeleteObject = 40,
    kEmrEllipse = 42,
    kEmrRectangle = 43,
    kEmrLineTo = 54,
    kEmrBeginPath = 59,
    kEmrEndPath = 60,
    kEmrCloseFigure = 61,
    kEmrFillPath = 62,
    kEmrStrokeAndFillPath = 63,
    kEmrStrokePath = 64,
    kEmrAbortPath = 68,
    kEmrPolyBezier16 = 85,
    kEmrPolygon16 = 86,
    kEmrPolyline16 = 87,
    kEmrPolyBezierTo16 = 88,
    kEmrPolyLineTo16 = 89,
    kEmrPolyPolyline16 = 90,
    kEmrPolyPolygon16 = 91,
    kEmrExtCreatePen = 95,
};

constexpr DWORD kEmfSignature = 0x464D4520;  // " EMF"
// Size of the header Finish writes, and the least MetafileFromEnhancedMetafile accepts. The
// offsets read there, such as 40 for the signature and 48 for the length, follow the field order
// in Finish.
constexpr std::size_t kEmfHeaderBytes = 88;
// The reference device: 3840 x 2160 pixels on 1016 x 572 mm, 96 dots per inch.
constexpr LONG kDevicePixels[2] = {3840, 2160};
constexpr LONG kDeviceMillimetres[2] = {1016, 572};

// --- writing an EMF ---

class EmfWriter {
public:
    // Appends one record: type, size in bytes, then the parameters. The size includes the first
    // two fields, so two parameters give 16. The record is also counted for the header.
    void Record(DWORD type, std::initializer_list<int32_t> params)
    {
        Put32(bytes_, type);
        Put32(bytes_, uint32_t(8 + 4 * params.size()));
        for (int32_t p : params) Put32(bytes_, uint32_t(p));
        ++records_;
    }
    // A 16-bit point record: bounds, count, points.
    void Points16(DWORD type, const std::vector<POINT>& points)
    {
        std::vector<int32_t> params = Bounds(points);
        params.push_back(int32_t(points.size()));
        RecordWithPoints(type, params, points);
    }
    void PolyPolygon16(const std::vector<int>& counts, const std::vector<POINT>& points)
    {
        // Writes bounds, number of polygons, total number of points, each polygon's count and then
        // the points, the order PolyList reads. The counts must add up to the number of points.
        std::vector<int32_t> params = Bounds(points);
        params.push_back(int32_t(counts.size()));
        params.push_back(int32_t(points.size()));
        for (int count : counts) params.push_back(count);
        RecordWithPoints(kEmrPolyPolygon16, params, points);
    }
    // Keeps the table size one above the highest handle used. It starts at 1 because handle 0 is
    // not given to created objects.
    void Handle(DWORD handle) { handles_ = std::max(handles_, handle + 1); }
    // Closes the record stream and puts the header in front of it. The header comes last because
    // it needs the final size, record count and handle count. Call it once, after the last record,
    // since it appends the end record to the stream.
    std::vector<BYTE> Finish(const std::array<LONG, 4>& bounds, const std::array<LONG, 4>& frame)
    {
        // The last parameter repeats the record's own size: 8 bytes plus three parameters of 4 is
        // 20.
        Record(kEmrEof, {0, 16, 20});
        std::vector<BYTE> out;
        Put32(out, kEmrHeader);
        Put32(out, kEmfHeaderBytes);
        for (LONG v : bounds) Put32(out, uint32_t(v));
        for (LONG v : frame) Put32(out, uint32_t(v));
        Put32(out, kEmfSignature);
        Put32(out, 0x10000);
        Put32(out, uint32_t(kEmfHeaderBytes + bytes_.size()));
        // Adds the header, which is itself a record; the end record was counted by Record.
        Put32(out, records_ + 1);
        Put16(out, std::max<DWORD>(handles_, 1));
        Put16(out, 0);
        Put32(out, 0);  // no description
        Put32(out, 0);
        Put32(out, 0);  // no palette
        Put32(out, uint32_t(kDevicePixels[0]));
        Put32(out, uint32_t(kDevicePixels[1]));
        Put32(out, uint32_t(kDeviceMillimetres[0]));
        Put32(out, uint32_t(kDeviceMillimetres[1]));
        out.insert(out.end(), bytes_.begin(), bytes_.end());
        return out;
    }

private:
    static std::vector<int32_t> Bounds(const std::vector<POINT>& points)
    {
        // Right and bottom below left and top mark an empty rectangle; the code after this needs a
        // first point.
        if (points.empty()) return {0, 0, -1, -1};
        LONG l = points[0].x, t = points[0].y, r = l, b = t;
        for (const POINT& p : points) {
            l = std::min(l, p.x), t = std::min(t, p.y);
            r = std::max(r, p.x), b = std::max(b, p.y);
        }
        return {l, t, r, b};
    }
    void RecordWithPoints(DWORD type, const std::vector<int32_t>& params, const std::vector<POINT>& points)
    {
        Put32(bytes_, type);
        // Each point takes 4 bytes, two 16-bit halves, so the record stays a multiple of 4 bytes
        // long.
        Put32(bytes_, uint32_t(8 + 4 * params.size() + 4 * points.size()));
        for (int32_t p : params) Put32(bytes_, uint32_t(p));
        for (const POINT& p : points) {
            Put16(bytes_, Word(p.x));
            Put16(bytes_, Word(p.y));
        }
        ++records_;
    }

    std::vector<BYTE> bytes_;
    DWORD records_ = 0;
    DWORD handles_ = 1;
};

// The points of a Windows metafile's point list: count words of x, y pairs.
std::vector<POINT> MetaPoints(const BYTE* p, std::size_t count)
{
    // Reads 4 * count bytes without checking, so the caller must have compared the count with the
    // record's length.
    std::vector<POINT> points;
    for (std::size_t i = 0; i < count; ++i) points.push_back(POINT{S16(p + 4 * i), S16(p + 4 * i + 2)});
    return points;
}

}  // namespace

// Walks the metafile's records and writes an EMF counterpart for those it knows, dropping the
// rest. Frame sizes are in hundredths of a millimetre. Returns an empty vector if the metafile
// gives no bits or a size is not positive.
std::vector<BYTE> EnhancedMetafileFromMetafile(HMETAFILE metafile, LONG logicalWidth, LONG logicalHeight,
                                               LONG frameWidth, LONG frameHeight)
{
    // The first call asks for the size only; the second fills the buffer.
    const UINT size = GetMetaFileBitsEx(metafile, 0, nullptr);
    if (!size || logicalWidth <= 0 || logicalHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return {};
    std::vector<BYTE> bits(size);
    GetMetaFileBitsEx(metafile, size, bits.data());
    // The frame on the reference device.
    auto onDevice = [](LONG frame, int axis) {
        // A frame of 2540, which is 25.4 mm, gives (2540 * 3840 + 50800) / 101600 = 96 pixels
        // across. The product is taken in 64 bits, and a tiny frame still gets one pixel.
        const int64_t per = int64_t(kDeviceMillimetres[axis]) * 100;
        return std::max<LONG>(1, LONG((int64_t(frame) * kDevicePixels[axis] + per / 2) / per));
    };
    const LONG deviceWidth = onDevice(frameWidth, 0), deviceHeight = onDevice(frameHeight, 1);
    EmfWriter emf;
    // The mapping is set up before the metafile's own records, so a window origin or extent found
    // among them replaces these values.
    emf.Record(kEmrSetMapMode, {8});
    emf.Record(kEmrSetWindowOrg, {0, 0});
    emf.Record(kEmrSetWindowExt, {logicalWidth, logicalHeight});
    emf.Record(kEmrSetViewportOrg, {0, 0});
    emf.Record(kEmrSetViewportExt, {deviceWidth, deviceHeight});
    // The object table: a created object takes the lowest free slot, its EMF
    // handle is the slot + 1; slots of objects not written stay silent.
    std::vector<int> slots;  // 0 free, 1 written, -1 not written
    std::size_t at = 18;     // past the header (checked when the handle was made)
    while (at + 6 <= bits.size()) {
        const std::size_t words = U32(bits.data() + at);
        const WORD function = U16(bits.data() + at + 4);
        // Sizes count 16-bit words, and a record has at least three: two for the size and one for
        // the function. A smaller size could keep the loop from moving on, and a larger one than
        // the data would read past its end. What was converted so far is kept.
        if (function == kMetaEof || words < 3 || at + words * 2 > bits.size()) break;
        const BYTE* p = bits.data() + at + 6;
        const std::size_t params = words - 3;
        // Moves on before the record is handled, so the continue and break statements below all
        // lead to the next one.
        at += words * 2;
        // A parameter missing from a short record reads as 0.
        auto param = [&](std::size_t i) { return i < params ? S16(p + 2 * i) : SHORT(0); };
        // Two words make a colour, low word first. Unlike param this does not check the length, so
        // its users test params beforehand.
        auto colour = [&](std::size_t i) { return int32_t(U16(p + 2 * i) | (DWORD(U16(p + 2 * i + 2)) << 16)); };
        if (CreatesObject(function)) {
            const auto free = std::find(slots.begin(), slots.end(), 0);
            // With slots 1, 0, 1 the new object takes slot 1 and EMF handle 2. The choice must
            // match how a metafile player numbers objects, because later records name them by
            // slot.
            const std::size_t slot = free == slots.end() ? slots.size() : std::size_t(free - slots.begin());
            if (slot == slots.size()) slots.push_back(0);
            const int32_t handle = int32_t(slot + 1);
            if (function == kMetaCreatePen && params >= 5) {
                emf.Record(kEmrCreatePen, {handle, U16(p), param(1), 0, colour(3)});
                slots[slot] = 1;
                emf.Handle(DWORD(handle));
            } else if (function == kMetaCreateBrush && params >= 4) {
                emf.Record(kEmrCreateBrush, {handle, U16(p), colour(1), U16(p + 6)});
                slots[slot] = 1;
                emf.Handle(DWORD(handle));
            } else {
                // The slot stays occupied although nothing was written, so objects created later
                // get the numbers the metafile expects.
                slots[slot] = -1;
            }
            continue;
        }
        switch (function) {
            case kMetaSetMapMode: emf.Record(kEmrSetMapMode, {param(0)}); break;
            case kMetaSetBkMode: emf.Record(kEmrSetBkMode, {param(0)}); break;
            case kMetaSetRop2: emf.Record(kEmrSetRop2, {param(0)}); break;
            case kMetaSetPolyFillMode: emf.Record(kEmrSetPolyFillMode, {param(0)}); break;
            case kMetaSaveDc: emf.Record(kEmrSaveDc, {}); break;
            case kMetaRestoreDc: emf.Record(kEmrRestoreDc, {param(0)}); break;
            case kMetaSetBkColor:
                if (params >= 2) emf.Record(kEmrSetBkColor, {colour(0)});
                break;
            case kMetaSetTextColor:
                if (params >= 2) emf.Record(kEmrSetTextColor, {colour(0)});
                break;
            // Windows metafiles store y before x, while EMF records take x first, so the
            // parameters are swapped here and below.
            case kMetaSetWindowOrg: emf.Record(kEmrSetWindowOrg, {param(1), param(0)}); break;
            case kMetaSetWindowExt: emf.Record(kEmrSetWindowExt, {param(1), param(0)}); break;
            case kMetaMoveTo: emf.Record(kEmrMoveTo, {param(1), param(0)}); break;
            case kMetaLineTo: emf.Record(kEmrLineTo, {param(1), param(0)}); break;
            // Stored as bottom, right, top, left; reversing them gives left, top, right, bottom.
            case kMetaRectangle: emf.Record(kEmrRectangle, {param(3), param(2), param(1), param(0)}); break;
            case kMetaEllipse: emf.Record(kEmrEllipse, {param(3), param(2), param(1), param(0)}); break;
            case kMetaSelectObject:
            case kMetaDeleteObject: {
                const std::size_t slot = std::size_t(U16(p));
                if (params < 1 || slot >= slots.size()) break;
                // Selecting or deleting an object that was not translated writes nothing, since
                // the EMF has no such handle.
                if (slots[slot] == 1)
                    emf.Record(function == kMetaSelectObject ? kEmrSelectObject : kEmrDeleteObject,
                               {int32_t(slot + 1)});
                // Freed for untranslated objects as well, so the slot can be taken again just as
                // in the source.
                if (function == kMetaDeleteObject) slots[slot] = 0;
                break;
            }
            case kMetaPolygon:
            case kMetaPolyline: {
                const std::size_t count = params >= 1 ? U16(p) : 0;
                // The count word and two words per point must fit in the record: three points need
                // seven parameter words.
                if (count == 0 || 1 + 2 * count > params) break;
                emf.Points16(function == kMetaPolygon ? kEmrPolygon16 : kEmrPolyline16, MetaPoints(p + 2, count));
                break;
            }
            case kMetaPolyPolygon: {
                const std::size_t polygons = params >= 1 ? U16(p) : 0;
                // Checked in two stages: first that the counts fit, so they can be read, then,
                // once they are added up, that the points fit as well.
                if (polygons == 0 || 1 + polygons > params) break;
                std::vector<int> counts;
                std::size_t total = 0;
                for (std::size_t i = 0; i < polygons; ++i) {
                    counts.push_back(U16(p + 2 + 2 * i));
                    total += std::size_t(counts.back());
                }
                if (1 + polygons + 2 * total > params) break;
                emf.PolyPolygon16(counts, MetaPoints(p + 2 + 2 * polygons, total));
                break;
            }
            default: break;  // the container's viewport, text, bitmaps, regions
        }
    }
    // Both rectangles include their last row and column, so a width of 96 runs from 0 to 95.
    return emf.Finish({0, 0, deviceWidth - 1, deviceHeight - 1}, {0, 0, frameWidth - 1, frameHeight - 1});
}

namespace {

// --- reading an EMF ---

constexpr std::size_t kMostSlots = 4096;
// Cannot be mistaken for a real slot, as slots stay below kMostSlots.
constexpr WORD kNoSlot = 0xFFFF;

// Collects Windows metafile records and keeps what the file header needs: the largest record and
// the size of the object table. Objects must be made and deleted through Create and Delete,
// because slot numbers are implied by the order of those records. Bits puts the header and the end
// record around the result.
class MetaWriter {
public:
    void Record(WORD function, std::initializer_list<LONG> params)
    {
        std::vector<WORD> words;
        // Each value becomes one word, cut to the signed 16-bit range.
        for (LONG p : params) words.push_back(Word(p));
        Put(function, words);
    }
    void Put(WORD function, const std::vector<WORD>& params)
    {
        // The size is in words and includes the three for size and function, so a record with two
        // parameters has 5.
        const std::size_t words = 3 + params.size();
        Put32(records_, uint32_t(words));
        Put16(records_, function);
        for (WORD p : params) Put16(records_, p);
        largest_ = std::max(largest_, words);
    }
    void Points(WORD function, const std::vector<POINT>& points)
    {
        // The count is kept within a signed 16-bit word. Lists that are longer, or too short to
        // make a line, are dropped whole.
        if (points.size() < 2 || points.size() > 0x7FFF) return;
        std::vector<WORD> words{WORD(points.size())};
        for (const POINT& p : points) words.push_back(Word(p.x)), words.push_back(Word(p.y));
        Put(function, words);
    }
    void PolyPolygon(const std::vector<std::vector<POINT>>& figures)
    {
        // Counts and points are gathered apart because the record holds all counts before the
        // first point.
        std::vector<WORD> counts, points;
        for (const std::vector<POINT>& figure : figures) {
            if (figure.size() < 2) continue;
            counts.push_back(WORD(figure.size()));
            for (const POINT& p : figure) points.push_back(Word(p.x)), points.push_back(Word(p.y));
        }
        // Also covers the casts above: a figure too long for its count word pushes the total over
        // this limit, so nothing is written.
        if (counts.empty() || points.size() / 2 > 0x7FFF) return;
        std::vector<WORD> words{WORD(counts.size())};
        words.insert(words.end(), counts.begin(), counts.end());
        words.insert(words.end(), points.begin(), points.end());
        Put(kMetaPolyPolygon, words);
    }
    // A created object in the lowest free slot; its slot.
    // kNoSlot, writing nothing, when the table is full.
    WORD Create(WORD function, const std::vector<WORD>& params)
    {
        // A player gives a new object the lowest free slot, so the same search here predicts the
        // number later records must use. With slots 0 and 2 in use, the next object is 1.
        const auto free = std::find(used_.begin(), used_.end(), false);
        const std::size_t slot = free == used_.end() ? used_.size() : std::size_t(free - used_.begin());
        if (slot >= kMostSlots) return kNoSlot;
        if (slot == used_.size()) used_.push_back(false);
        used_[slot] = true;
        Put(function, params);
        return WORD(slot);
    }
    void Delete(WORD slot)
    {
        // Deleting a free slot or one that was never made does nothing, which keeps the table in
        // step with the player's.
        if (slot >= used_.size() || !used_[slot]) return;
        used_[slot] = false;
        Put(kMetaDeleteObject, {slot});
    }
    std::vector<BYTE> Bits() const
    {
        std::vector<BYTE> bits;
        Put16(bits, 1);
        Put16(bits, 9);
        Put16(bits, 0x0300);
        // Total size in words: 9 for the header, the records, and 3 for the end record.
        Put32(bits, uint32_t(9 + records_.size() / 2 + 3));
        // The table never shrinks, since freed slots are only marked, so its size is the most
        // slots the metafile needs at one time.
        Put16(bits, unsigned(used_.size()));
        Put32(bits, uint32_t(largest_));
        Put16(bits, 0);
        bits.insert(bits.end(), records_.begin(), records_.end());
        Put32(bits, 3);
        Put16(bits, 0);
        return bits;
    }

private:
    std::vector<BYTE> records_;
    std::vector<bool> used_;
    // Starts at 3, the size of the end record, which Bits writes without passing through Put.
    std::size_t largest_ = 3;
};

// Record types the latest conversion handled, each listed once in order of first appearance. The
// list is shared by all conversions and cleared at the start of each.
std::vector<DWORD>& RecordsRead()
{
    static std::vector<DWORD> read;
    return read;
}

// A cubic Bezier from `from` through the three control points, in 16 steps.
void Flatten(std::vector<POINT>& out, POINT from, const POINT* c)
{
    // Begins at step 1 because the starting point is already in the caller's line. Step 16 has t =
    // 1 and lands on the last control point, so joined curves meet exactly.
    for (int i = 1; i <= 16; ++i) {
        const double t = i / 16.0, u = 1 - t;
        // Weighs the four points by the cubic Bezier polynomial. Halfway, x values 0, 0, 100, 100
        // give 100 * 3/8 + 100 * 1/8 = 50.
        const double x = u * u * u * from.x + 3 * u * u * t * c[0].x + 3 * u * t * t * c[1].x + t * t * t * c[2].x;
        const double y = u * u * u * from.y + 3 * u * u * t * c[0].y + 3 * u * t * t * c[1].y + t * t * t * c[2].y;
        // Rounds halves away from zero on both sides, because the cast to LONG alone would cut
        // towards zero.
        out.push_back(POINT{LONG(x < 0 ? x - 0.5 : x + 0.5), LONG(y < 0 ? y - 0.5 : y + 0.5)});
    }
}

// The EMF's records read into a Windows metafile.
class EmfReader {
public:
    // Keeps a reference to the writer, which must outlive the reader.
    explicit EmfReader(MetaWriter& out) : out_(out) {}

    // Translates one record; p points past its type and size fields, and size counts the bytes
    // from there. Records must come in file order, since position, path, handles and the selected
    // pen carry over from one to the next.
    void Read(DWORD type, const BYTE* p, std::size_t size)
    {
        auto has = [&](std::size_t bytes) { return bytes <= size; };
        auto l = [&](std::size_t i) { return S32(p + 4 * i); };
        // Stays true for a known type even when its data is too short and it is skipped. It turns
        // false for unknown types and for point lists that are refused.
        bool read = true;
        switch (type) {
            case kEmrSetMapMode:
                // The scaled modes keep the container's mapping; the fixed
                // ones (device pixels, metric, English) are the bounds' units.
                if (has(4) && (l(0) == 7 || l(0) == 8)) out_.Record(kMetaSetMapMode, {l(0)});
                break;
            case kEmrSetBkMode:
                if (has(4)) out_.Record(kMetaSetBkMode, {l(0)});
                break;
            case kEmrSetPolyFillMode:
                if (has(4)) out_.Record(kMetaSetPolyFillMode, {l(0)});
                break;
            case kEmrSetRop2:
                if (has(4)) out_.Record(kMetaSetRop2, {l(0)});
                break;
            case kEmrSetTextColor:
            case kEmrSetBkColor:
                if (has(4))
                    out_.Put(type == kEmrSetTextColor ? kMetaSetTextColor : kMetaSetBkColor,
                             {WORD(U32(p) & 0xFFFF), WORD((U32(p) >> 16) & 0xFF)});
                break;
            case kEmrSetWindowOrg:
                if (has(8)) out_.Record(kMetaSetWindowOrg, {l(1), l(0)});
                break;
            case kEmrSetWindowExt:
                if (has(8)) out_.Record(kMetaSetWindowExt, {l(1), l(0)});
                break;
            case kEmrSetViewportOrg:
            case kEmrSetViewportExt: break;  // the container's: it places the picture
            case kEmrSaveDc: out_.Record(kMetaSaveDc, {}); break;
            case kEmrRestoreDc:
                if (has(4)) out_.Record(kMetaRestoreDc, {l(0)});
                break;
            case kEmrMoveTo:
                if (!has(8)) break;
                // Remembered outside paths as well, because curves and lines that continue from
                // the current position need their first point.
                current_ = POINT{l(0), l(1)};
                if (inPath_)
                    StartFigure();
                else
                    out_.Record(kMetaMoveTo, {l(1), l(0)});
                break;
            case kEmrLineTo:
                if (!has(8)) break;
                LineTo({POINT{l(0), l(1)}});
                break;
            case kEmrRectangle:
            case kEmrEllipse:
                if (has(16))
                    out_.Record(type == kEmrRectangle ? kMetaRectangle : kMetaEllipse, {l(3), l(2), l(1), l(0)});
                break;
            case kEmrCreatePen:
                if (has(20)) CreatePen(U32(p), WORD(U32(p + 4) & 0xFFFF), l(2), U32(p + 16));
                break;
            case kEmrExtCreatePen:
                // handle, bitmap offsets and sizes (4 words), style, width, brush style, colour
                if (has(36)) CreatePen(U32(p), WORD(U32(p + 20) & 0xF), l(6), U32(p + 32));
                break;
            case kEmrCreateBrush:
                if (has(16)) {
                    WORD style = WORD(U32(p + 4));
                    if (style != 0 && style != 1 && style != 2) style = 0;  // solid, null, hatched; others solid
                    const DWORD colour = U32(p + 8);
                    Replace(
                        U32(p),
                        out_.Create(kMetaCreateBrush,
                                    {style, WORD(colour & 0xFFFF), WORD((colour >> 16) & 0xFF), WORD(U32(p + 12))}));
                }
                break;
            case kEmrSelectObject:
                if (has(4)) Select(U32(p));
                break;
            case kEmrDeleteObject:
                // Handles with the top bit set name stock objects, which have no entry in handles_
                // and are not deleted.
                if (has(4) && !(U32(p) & 0x80000000)) {
                    const auto found = handles_.find(U32(p));
                    if (found != handles_.end()) {
                        Delete(found->second);
                        handles_.erase(found);
                    }
                }
                break;
            case kEmrPolygon16:
            case kEmrPolyline16:
            case kEmrPolyBezier16:
            case kEmrPolyBezierTo16:
            case kEmrPolyLineTo16:
            case kEmrPolygon:
            case kEmrPolyline:
            case kEmrPolyBezier:
            case kEmrPolyBezierTo:
            case kEmrPolyLineTo: read = PointList(type, p, size); break;
            case kEmrPolyPolygon16:
            case kEmrPolyPolyline16:
            case kEmrPolyPolygon:
            case kEmrPolyPolyline: read = PolyList(type, p, size); break;
            case kEmrBeginPath:
                inPath_ = true;
                // A new path discards figures left by an earlier one that was never drawn.
                figures_.clear();
                closed_.clear();
                break;
            case kEmrCloseFigure:
                if (inPath_ && !closed_.empty()) closed_.back() = true;
                break;
            // The figures are kept, for the fill or stroke record that normally follows the end of
            // a path.
            case kEmrEndPath: inPath_ = false; break;
            case kEmrAbortPath:
                inPath_ = false;
                figures_.clear();
                closed_.clear();
                break;
            case kEmrFillPath:
            case kEmrStrokeAndFillPath:
            case kEmrStrokePath: DrawPath(type); break;
            default: read = false; break;
        }
        if (read && std::find(RecordsRead().begin(), RecordsRead().end(), type) == RecordsRead().end())
            RecordsRead().push_back(type);
    }

private:
    // A point list record: bounds (4 longs), count, then points of 16 or 32 bits.
    bool PointList(DWORD type, const BYTE* p, std::size_t size)
    {
        // Sixteen bytes of bounds, which are ignored, and four for the count.
        if (size < 20) return false;
        // The 16-bit variants are numbered from 85 up, the 32-bit ones from 2 to 8, so one
        // comparison tells them apart.
        const bool small = type >= kEmrPolyBezier16;
        const std::size_t count = U32(p + 16), each = small ? 4 : 8;
        // Divides the space left instead of multiplying the count, so a huge count cannot overflow
        // the test. With size 36 and 16-bit points there is room for (36 - 20) / 4 = 4.
        if (count == 0 || count > (size - 20) / each) return false;
        const std::vector<POINT> points = Points(p + 20, count, small);
        switch (type) {
            case kEmrPolygon16:
            case kEmrPolygon:
                if (inPath_)
                    AddFigure(points, true);
                else
                    out_.Points(kMetaPolygon, points);
                break;
            case kEmrPolyline16:
            case kEmrPolyline:
                if (inPath_)
                    AddFigure(points, false);
                else
                    out_.Points(kMetaPolyline, points);
                break;
            case kEmrPolyBezier16:
            case kEmrPolyBezier: {
                if (count < 4) return false;
                std::vector<POINT> flat{points[0]};
                // Each curve takes three points and starts where the last one ended. Seven points
                // make two curves and a line of 1 + 2 * 16 = 33 points; leftover points that do
                // not fill a curve are ignored.
                for (std::size_t i = 1; i + 2 < count; i += 3) Flatten(flat, flat.back(), &points[i]);
                if (inPath_)
                    AddFigure(flat, false);
                else
                    out_.Points(kMetaPolyline, flat);
                break;
            }
            case kEmrPolyBezierTo16:
            case kEmrPolyBezierTo: {
                std::vector<POINT> flat;
                // The first curve starts at the current position, which the record does not
                // contain. LineTo then joins the flattened points to it.
                POINT from = current_;
                for (std::size_t i = 0; i + 2 < count; i += 3) {
                    Flatten(flat, from, &points[i]);
                    from = flat.back();
                }
                LineTo(flat);
                break;
            }
            default: LineTo(points); break;  // poly line to
        }
        return true;
    }
    // A poly-polygon record: bounds, polygon count, point count, the counts, the points.
    bool PolyList(DWORD type, const BYTE* p, std::size_t size)
    {
        if (size < 24) return false;
        const bool small = type >= kEmrPolyBezier16;
        const std::size_t polygons = U32(p + 16), total = U32(p + 20), each = small ? 4 : 8;
        // Must pass before the counts are located or read, and it keeps pointsAt within the
        // record, so the subtraction below cannot wrap.
        if (polygons == 0 || polygons > (size - 24) / 4) return false;
        const std::size_t pointsAt = 24 + 4 * polygons;
        if (total == 0 || total > (size - pointsAt) / each) return false;
        const std::vector<POINT> points = Points(p + pointsAt, total, small);
        std::vector<std::vector<POINT>> figures;
        std::size_t at = 0;
        for (std::size_t i = 0; i < polygons; ++i) {
            const std::size_t count = U32(p + 24 + 4 * i);
            // Each count is compared with the points still left. The sum therefore never passes
            // total, and both iterators stay inside the list.
            if (count > total - at) return false;
            figures.emplace_back(points.begin() + long(at), points.begin() + long(at + count));
            at += count;
        }
        const bool polygon = type == kEmrPolyPolygon16 || type == kEmrPolyPolygon;
        if (inPath_) {
            for (const auto& figure : figures) AddFigure(figure, polygon);
        } else if (polygon) {
            out_.PolyPolygon(figures);
        } else {
            // Open lines are written one record at a time; PolyPolygon would close and fill them.
            for (const auto& figure : figures) out_.Points(kMetaPolyline, figure);
        }
        return true;
    }
    static std::vector<POINT> Points(const BYTE* p, std::size_t count, bool small)
    {
        // Relies on PointList and PolyList having checked that count points fit in the record.
        std::vector<POINT> points;
        points.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            points.push_back(small ? POINT{S16(p + 4 * i), S16(p + 4 * i + 2)}
                                   : POINT{S32(p + 8 * i), S32(p + 8 * i + 4)});
        return points;
    }
    // Continues from the current position, either into the open path or straight to the output,
    // and leaves the position at the last point. An empty list changes nothing.
    void LineTo(const std::vector<POINT>& points)
    {
        if (points.empty()) return;
        if (inPath_) {
            // A path may begin with a line and no move; its first figure then starts at the
            // current position.
            if (figures_.empty()) StartFigure();
            figures_.back().insert(figures_.back().end(), points.begin(), points.end());
        } else if (points.size() == 1) {
            out_.Record(kMetaLineTo, {points[0].y, points[0].x});
        } else {
            // A polyline record neither starts from the player's position nor moves it. So the
            // current point is put in front, and a move to the end is written after it for the
            // next single line.
            std::vector<POINT> line{current_};
            line.insert(line.end(), points.begin(), points.end());
            out_.Points(kMetaPolyline, line);
            out_.Record(kMetaMoveTo, {points.back().y, points.back().x});
        }
        current_ = points.back();
    }
    void StartFigure()
    {
        // A figure that never gets a second point is dropped when drawn, so moves in a row leave
        // nothing behind.
        figures_.push_back({current_});
        closed_.push_back(false);
    }
    void AddFigure(const std::vector<POINT>& points, bool closed)
    {
        // Adds to figures_ and closed_ together, as the two are read by the same index.
        figures_.push_back(points);
        closed_.push_back(closed);
        if (!points.empty()) current_ = points.back();
    }
    // Draws the collected figures with the objects selected now and then forgets them, so a path
    // is drawn once. Stroke-and-fill needs no special care, since a polygon record uses both pen
    // and brush.
    void DrawPath(DWORD type)
    {
        inPath_ = false;
        if (type == kEmrStrokePath) {
            for (std::size_t i = 0; i < figures_.size(); ++i) {
                std::vector<POINT> line = figures_[i];
                // A polyline does not close itself, so the first point is repeated at the end.
                if (closed_[i] && !line.empty()) line.push_back(line.front());
                out_.Points(kMetaPolyline, line);
            }
        } else if (type == kEmrFillPath) {
            // Filled without its outline: the null pen for the fill.
            const WORD none = out_.Create(kMetaCreatePen, {5, 0, 0, 0, 0});
            if (none != kNoSlot) out_.Put(kMetaSelectObject, {none});
            out_.PolyPolygon(figures_);
            // The earlier pen is selected again before the temporary one is deleted, so that later
            // outlines show as before.
            if (pen_) out_.Put(kMetaSelectObject, {*pen_});
            if (none != kNoSlot) out_.Delete(none);
        } else {
            out_.PolyPolygon(figures_);
        }
        figures_.clear();
        closed_.clear();
    }
    void CreatePen(DWORD handle, WORD style, LONG width, DWORD colour)
    {
        // Styles past 8 become 0, a solid line.
        if (style > 8) style = 0;
        const WORD slot =
            out_.Create(kMetaCreatePen,
                        {style, Word(std::max<LONG>(width, 0)), 0, WORD(colour & 0xFFFF), WORD((colour >> 16) & 0xFF)});
        // Added only after Replace, which first clears any older pen mark from the slot.
        if (Replace(handle, slot)) penSlots_.insert(slot);
    }
    // The handle names the object made in the slot; FALSE when none was made
    // or the handle is a stock object's, which cannot be made.
    bool Replace(DWORD handle, WORD slot)
    {
        if (slot == kNoSlot) return false;
        penSlots_.erase(slot);
        // The object's record is already written by now, so it is deleted again to free the slot.
        if (handle & 0x80000000) {
            out_.Delete(slot);
            return false;
        }
        const auto found = handles_.find(handle);
        // A handle defined twice releases its first object here. The new one was created earlier
        // and so has another slot: if the old object holds 0, the new one may be in 1, and then 0
        // becomes free.
        if (found != handles_.end()) Delete(found->second);
        handles_[handle] = slot;
        return true;
    }
    void Delete(WORD slot)
    {
        // Drops every trace of the slot, because the next object to take it may be a brush and
        // must not count as a pen.
        out_.Delete(slot);
        penSlots_.erase(slot);
        if (pen_ == slot) pen_.reset();
    }
    // Windows metafiles have no stock objects, so each one is created when first selected and its
    // slot reused from then on. No record deletes it, which keeps the slot valid. Ordinary handles
    // that name nothing created here are ignored.
    void Select(DWORD handle)
    {
        WORD slot = kNoSlot;
        if (handle & 0x80000000) {
            // Removing the top bit leaves the stock object's number: 0x80000007 is 7, the black
            // pen.
            const DWORD stock = handle & 0x7FFFFFFF;
            const auto found = stock_.find(stock);
            if (found != stock_.end()) {
                slot = found->second;
            } else if (stock <= 5) {  // white, light grey, grey, dark grey, black, null brushes
                static const DWORD kGrey[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000, 0};
                slot =
                    out_.Create(kMetaCreateBrush,
                                {WORD(stock == 5 ? 1 : 0), WORD(kGrey[stock] & 0xFFFF), WORD(kGrey[stock] >> 16), 0});
            } else if (stock >= 6 && stock <= 8) {  // white, black, null pens
                const DWORD colour = stock == 6 ? 0xFFFFFF : 0;
                slot = out_.Create(kMetaCreatePen,
                                   {WORD(stock == 8 ? 5 : 0), 0, 0, WORD(colour & 0xFFFF), WORD(colour >> 16)});
                if (slot != kNoSlot) penSlots_.insert(slot);
            }
            if (slot == kNoSlot) return;  // fonts and palettes, or a full table
            stock_[stock] = slot;
        } else {
            const auto found = handles_.find(handle);
            if (found == handles_.end()) return;
            slot = found->second;
        }
        out_.Put(kMetaSelectObject, {slot});
        // Remembered so that DrawPath can put the pen back after filling with the null pen.
        if (penSlots_.count(slot)) pen_ = slot;
    }

    MetaWriter& out_;
    std::map<DWORD, WORD> handles_;  // EMF handle -> slot
    std::map<DWORD, WORD> stock_;    // stock object -> slot
    std::set<WORD> penSlots_;        // the slots holding pens
    std::optional<WORD> pen_;        // the pen selected
    // Last position in logical units, kept in step with the player's position for single lines.
    POINT current_{0, 0};
    bool inPath_ = false;
    std::vector<std::vector<POINT>> figures_;
    // Whether the figure with the same index in figures_ is closed; both lists must always have
    // the same length.
    std::vector<bool> closed_;
};

}  // namespace

// Converts EMF bytes to a new metafile handle, or returns null if the header is not usable or the
// handle cannot be made. width and height may be null and are set only on success, to the
// picture's size in device pixels.
HMETAFILE MetafileFromEnhancedMetafile(const BYTE* bytes, std::size_t size, LONG* width, LONG* height)
{
    RecordsRead().clear();
    if (!bytes || size < kEmfHeaderBytes || U32(bytes) != kEmrHeader || U32(bytes + 40) != kEmfSignature)
        return nullptr;
    // The header may be longer than 88 bytes; the records start right after the length it states.
    const std::size_t headerSize = U32(bytes + 4);
    // The stated length is cut to the bytes actually given, so everything below can be checked
    // against this one limit.
    const std::size_t length = std::min<std::size_t>(U32(bytes + 48), size);
    if (headerSize < kEmfHeaderBytes || headerSize % 4 != 0 || headerSize > length) return nullptr;
    // The picture: the bounds on the device, else the frame on the reference device.
    LONG w = S32(bytes + 16) - S32(bytes + 8) + 1, h = S32(bytes + 20) - S32(bytes + 12) + 1;
    LONG left = S32(bytes + 8), top = S32(bytes + 12);
    // Bounds of at most one pixel, or too large for 16-bit coordinates, are not used. The size
    // then comes from the frame, in hundredths of a millimetre: 2540 at 3840 pixels on 1016 mm
    // gives 2540 * 3840 / 101600 = 96.
    if (w <= 1 || h <= 1 || w > 0x7FFF || h > 0x7FFF) {
        const LONG dx = S32(bytes + 72), dy = S32(bytes + 76), mx = S32(bytes + 80), my = S32(bytes + 84);
        if (dx <= 0 || dy <= 0 || mx <= 0 || my <= 0) return nullptr;
        // Widened before subtracting, since two extreme 32-bit values can differ by more than a
        // LONG holds.
        const int64_t fw = int64_t(S32(bytes + 32)) - S32(bytes + 24), fh = int64_t(S32(bytes + 36)) - S32(bytes + 28);
        w = LONG(std::clamp<int64_t>(fw * dx / (int64_t(mx) * 100), 0, 0x7FFF));
        h = LONG(std::clamp<int64_t>(fh * dy / (int64_t(my) * 100), 0, 0x7FFF));
        left = LONG(std::clamp<int64_t>(int64_t(S32(bytes + 24)) * dx / (int64_t(mx) * 100), -0x7FFF, 0x7FFF));
        top = LONG(std::clamp<int64_t>(int64_t(S32(bytes + 28)) * dy / (int64_t(my) * 100), -0x7FFF, 0x7FFF));
        if (w <= 0 || h <= 0) return nullptr;
    }
    MetaWriter out;
    // The window starts as the picture's own rectangle, y before x. Window records in the EMF come
    // after these and take their place.
    out.Record(kMetaSetWindowOrg, {top, left});
    out.Record(kMetaSetWindowExt, {h, w});
    EmfReader reader(out);
    std::size_t at = headerSize;
    while (at + 8 <= length) {
        const DWORD type = U32(bytes + at);
        const std::size_t recordSize = U32(bytes + at + 4);
        // A size below 8 would not cover the record's own type and size, and 0 would stop the loop
        // from advancing. A damaged record ends the reading, but what came before it is still
        // converted.
        if (recordSize < 8 || recordSize % 4 != 0 || recordSize > length - at) break;
        if (type == kEmrEof) break;
        reader.Read(type, bytes + at + 8, recordSize - 8);
        at += recordSize;
    }
    const std::vector<BYTE> bits = out.Bits();
    HMETAFILE metafile = SetMetaFileBitsEx(UINT(bits.size()), bits.data());
    if (metafile) {
        if (width) *width = w;
        if (height) *height = h;
    }
    return metafile;
}

const std::vector<DWORD>& LastEnhancedRecordsRead()
{
    // Refers to the shared list, so the contents change with the next conversion; copy them to
    // keep them.
    return RecordsRead();
}
