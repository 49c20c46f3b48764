// A graphic of an art library decoded from its record stream: the usability
// test, the unpacking, a counting pass and a filling pass into the command
// list and the source points.

#include "pagora/art/ArtGraphic.h"

#include "pagora/art/ArtLibraryFormat.h"
#include "pagora/art/ArtUnpack.h"

#include <cstring>

using namespace artformat;

namespace {

// Reads the record stream without ever passing its end; any read past it
// marks the reader failed and answers 0.
class StreamReader {
public:
    StreamReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    bool Failed() const { return failed_; }
    std::uint8_t U8()
    {
        if (at_ + 1 > size_) return Fail();
        return data_[at_++];
    }
    std::int8_t S8() { return std::int8_t(U8()); }
    std::int16_t S16()
    {
        if (at_ + 2 > size_) return Fail();
        std::int16_t v = ReadS16(data_ + at_);
        at_ += 2;
        return v;
    }

private:
    // Moving to the end makes every later read of a byte or more fail too, even after a 16-bit
    // read that had one byte left. Callers can therefore read several fields and test Failed once.
    std::uint8_t Fail()
    {
        failed_ = true;
        at_ = size_;
        return 0;
    }
    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// Bit 1 counts only when bit 2 is set: flags 3 give 2, flags 2 give 0, and both 0 and 1 give 1.
int FillMode(std::uint8_t flags)
{
    if (!(flags & 2)) return 1;  // fill only
    return (flags & 1) ? 2 : 0;  // fill and outline : outline only
}

// Decodes one point in the record's coding; coding 12 reads nothing and
// gives the current point.
POINT ReadPoint(StreamReader& in, int coding, POINT& current)
{
    // Callers pass flags & 0x0C, so the coding is 0, 4, 8 or 12. Coding 4 holds absolute 16-bit
    // coordinates; 0 and 8 hold differences with escapes to longer forms.
    switch (coding) {
        case 4:
            current.x = in.S16();
            current.y = in.S16();
            break;
        case 0: {
            std::uint8_t first = in.U8();
            // 0x80 announces an absolute point, so the short form cannot express an x difference
            // of -128. Differences are subtracted: a first byte of 5 moves x by -5.
            if (first == 0x80) {
                current.x = in.S16();
                current.y = in.S16();
            } else {
                int dy = in.S8();
                current = POINT{current.x - std::int8_t(first), current.y - dy};
            }
            break;
        }
        case 8: {
            std::uint8_t v = in.U8();
            // The high nibble moves x and the low one y, each by 7 minus its value: 0x77 stays
            // put, 0x95 moves by (-2, +2). The escapes 0xF0 and 0xFF take the places of the moves
            // (-8, +7) and (-8, -8).
            if (v == 0xF0) {
                current.x = in.S16();
                current.y = in.S16();
            } else if (v == 0xFF) {
                int dx = in.S8(), dy = in.S8();
                current = POINT{current.x - dx, current.y - dy};
            } else {
                current = POINT{current.x + 7 - (v >> 4), current.y + 7 - (v & 15)};
            }
            break;
        }
        default: break;
    }
    return current;
}

// Appends 32-bit words and 16-bit halves to the command list, unaligned.
class CommandWriter {
public:
    // With a null vector the writer only adds up sizes, so the counting pass runs the same code as
    // the filling pass.
    explicit CommandWriter(std::vector<unsigned char>* out) : out_(out) {}
    // The low byte goes first and no padding is added, so a word after a 16-bit half lies at an
    // offset that is no multiple of 4.
    void U32(std::uint32_t v)
    {
        if (out_)
            out_->insert(out_->end(),
                         {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)});
        size_ += 4;
    }
    void U16(std::uint16_t v)
    {
        if (out_) out_->insert(out_->end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
        size_ += 2;
    }
    std::size_t Size() const { return size_; }

private:
    std::vector<unsigned char>* out_;
    std::size_t size_ = 0;
};

// What a pass found: the command list's size, the points and the paths.
struct PassCounts {
    std::size_t commandBytes = 0;
    std::size_t points = 0;
    std::size_t paths = 0;
};

// One pass over the records. Without outputs it only counts and checks;
// with them it writes the commands and the points.
bool DecodeRecords(const std::vector<unsigned char>& stream, int recordCount, PassCounts& counts,
                   std::vector<unsigned char>* commands, std::vector<POINT>* points, POINT& current)
{
    // The record count alone ends the pass; bytes left over after the last record are ignored.
    StreamReader in(stream.data(), stream.size());
    CommandWriter out(commands);
    std::size_t pointCount = 0, pathCount = 0;
    auto addPoint = [&](POINT p) {
        if (points) points->push_back(p);
        ++pointCount;
    };
    for (int r = 0; r < recordCount; ++r) {
        std::uint8_t tag = in.U8();
        if (in.Failed()) return false;
        switch (tag) {
            case 1:
            case 8: {
                std::uint8_t flags = in.U8();
                int n = in.S16();
                if (n < 0) return false;
                if (tag == 1) {
                    out.U32(kArtPolyline);
                } else {
                    out.U32(kArtPolygon);
                    out.U16(std::uint16_t(FillMode(flags)));
                }
                out.U32(std::uint32_t(n));
                // The limit is tested before any of the record's points is added. The command
                // words already written do no harm to the filling pass, because the counting pass
                // has met the same test first.
                if (pointCount + std::size_t(n) > kMaxArtPoints) return false;
                // Stopping at the first failed read keeps a large count from adding thousands of
                // made-up points; the test after the switch then rejects the record.
                for (int i = 0; i < n && !in.Failed(); ++i) addPoint(ReadPoint(in, flags & 0x0C, current));
                break;
            }
            case 2: {
                std::uint8_t flags = in.U8();
                // Declarators are evaluated from left to right, so the four reads follow the
                // stream's order.
                int x1 = in.S16(), y1 = in.S16(), x2 = in.S16(), y2 = in.S16();
                out.U32(kArtPolygon);
                out.U16(std::uint16_t(FillMode(flags)));
                out.U32(5);
                if (pointCount + 5 > kMaxArtPoints) return false;
                // The first corner is repeated to close the rectangle, hence 5 points for 4
                // corners.
                for (POINT p : {POINT{x1, y1}, POINT{x1, y2}, POINT{x2, y2}, POINT{x2, y1}, POINT{x1, y1}}) addPoint(p);
                // The next relative point counts from the second corner read, not from (x1, y1),
                // the last point added.
                current = POINT{x2, y2};
                break;
            }
            case 11: {
                std::uint8_t flags = in.U8();
                in.S16();  // not interpreted
                int n = in.S16();
                if (n < 0) return false;
                // The segments are gathered first because the command states their size in bytes
                // ahead of them.
                std::vector<std::uint32_t> segments;
                std::size_t needed = 0;
                for (;;) {
                    std::uint8_t letter = in.U8();
                    if (in.Failed()) return false;
                    if (letter == 0) break;
                    if (letter == 'M') {
                        segments.push_back(kArtMove);
                        needed += 1;
                    } else if (letter == 'C') {
                        segments.push_back(kArtClose);
                    } else if (letter == 'L' || letter == 'B') {
                        // A count cut off by the stream's end reads as 0, and the next letter read
                        // then fails the record.
                        std::uint32_t k = in.U8();
                        segments.push_back(letter == 'L' ? kArtLines : kArtBeziers);
                        segments.push_back(k);
                        // Each Bezier takes three points, its start being the point before it. A
                        // move, 4 lines and 2 Beziers need 1 + 4 + 6 = 11 points, so a record with
                        // 10 is refused.
                        needed += letter == 'L' ? k : 3 * k;
                    } else {
                        return false;
                    }
                }
                segments.push_back(kArtSegmentsEnd);
                if (needed > std::size_t(n)) return false;  // the segments would draw points the record does not have
                out.U32(kArtPath);
                out.U16(std::uint16_t(FillMode(flags)));
                // The size includes the end word: a move and 3 lines become the words 0, 2, 3, 4,
                // which is 16 bytes.
                out.U32(std::uint32_t(segments.size() * 4));
                out.U32(std::uint32_t(n));
                for (std::uint32_t word : segments) out.U32(word);
                if (pointCount + std::size_t(n) > kMaxArtPoints) return false;
                for (int i = 0; i < n && !in.Failed(); ++i) addPoint(ReadPoint(in, flags & 0x0C, current));
                ++pathCount;
                break;
            }
            case 12:
                out.U32(kArtPenWidth);
                out.U16(in.U8());
                break;
            case 13:
                out.U32(kArtNoEffect);
                out.U16(in.U8());
                break;
            case 14:
            case 15: {
                std::uint8_t red = in.U8(), green = in.U8(), blue = in.U8();
                out.U32(tag == 14 ? kArtFillColour : kArtLineColour);
                out.U32(RGB(red, green, blue));
                break;
            }
            // The byte has no effect on the drawing but must be consumed, or it would be taken for
            // the next record's tag.
            case 16: in.U8(); break;
            default: return false;
        }
        if (in.Failed()) return false;  // the record runs past the stream
    }
    out.U32(kArtEnd);
    // The counts are set only on success; after a failure they keep the caller's values.
    counts.commandBytes = out.Size();
    counts.points = pointCount;
    counts.paths = pathCount;
    return true;
}

}  // namespace

// The pointer leads into the graphic's own storage, so it must not be used after the graphic is
// deleted.
const unsigned char* CBArtGraphic::GetImage(unsigned long& size) const
{
    size = image_.size();
    return image_.empty() ? nullptr : image_.data();
}

// Meant for a fresh object: the commands and source points are appended to what is there, not
// replaced. The data must hold as many bytes as the entry's size field says.
bool CBArtImporter::Load(int libraryType, const unsigned char* entry, const unsigned char* data,
                         std::vector<unsigned char> image)
{
    image_ = std::move(image);
    std::size_t dataSize = ReadU32(entry + kEntryDataSizeOffset);
    if (!IsUsable(libraryType, entry, data, dataSize)) return false;
    int kind = entry[kEntryKindOffset];
    proportionalPen_ = libraryType == 4 || libraryType == 5 || libraryType == 6 || libraryType == 11 ||
                       libraryType == 12 || (libraryType == 1 && kind == 7);
    singleColour_ = entry[kEntrySingleColourOffset];
    width_ = ReadS16(data + kBlockWidthOffset);
    height_ = ReadS16(data + kBlockHeightOffset);
    recordCount_ = ReadS16(data + kBlockRecordCountOffset);
    if (recordCount_ < 0) return false;
    // IsUsable has already required a place for this same block, so the result is dereferenced
    // without a test.
    RecordStreamPlace place = *LocateRecordStream(data, dataSize);
    const unsigned char* stored = data + place.offset;
    if (place.packing == 0) {
        records_.assign(stored, stored + place.storedSize);
    } else {
        // The size claimed by the block was held against its packed bytes and a fixed maximum in
        // LocateRecordStream, before this allocation.
        records_.resize(static_cast<std::size_t>(place.unpackedSize));
        if (!ArtUnpack(stored, place.storedSize, place.packing, records_.data(), records_.size())) return false;
    }

    PassCounts counts;
    // The counting pass works on a copy of the current point. Both passes must start from the same
    // point, or relative points would shift in the second.
    POINT counting{currentX, currentY};
    if (!DecodeRecords(records_, recordCount_, counts, nullptr, nullptr, counting)) return false;
    commands_.reserve(counts.commandBytes);
    source_.reserve(counts.points);
    POINT current{currentX, currentY};
    PassCounts filled;
    if (!DecodeRecords(records_, recordCount_, filled, &commands_, &source_, current)) return false;
    currentX = current.x;
    currentY = current.y;
    // One device point for each source point, zero until a draw fills them.
    device_.assign(source_.size(), POINT{0, 0});
    paths_.assign(filled.paths, CBArtPath{});
    return true;
}
