// Our writer of art library files and their keyword index files, and the
// seeded descriptions the tests, the fuzz seeds and the benchmarks use.

#include "pagora/art/testing/ArtLibraryWriter.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <stdexcept>
#include <unordered_map>

namespace artlib {
namespace {

// Turns descriptions of art libraries into file bytes and makes such descriptions from a seed.
// Records are encoded to a stream, GraphicBlock optionally packs the stream and puts a header
// before it, and WriteLibrary joins header, entries, blocks and keywords. Optional fields in a
// description override the computed sizes and counts, so damaged files can be written on purpose.
// RandomLibrary runs the encoder and the block writer itself, to learn the sizes it needs.
void PutU8(Bytes& out, unsigned v)
{
    out.push_back(std::uint8_t(v));
}
// The low byte goes first, so 0x1234 is written as 34 12. Callers cast signed values to 16 bits,
// which keeps negative coordinates in two's complement.
void PutU16(Bytes& out, unsigned v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void PutU32(Bytes& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> 8 * i));
}
// Overwrites bytes already in the buffer, so the caller must have sized it first. It serves fields
// whose value is known after their place was laid out.
void SetU16(Bytes& out, std::size_t at, unsigned v)
{
    out[at] = std::uint8_t(v);
    out[at + 1] = std::uint8_t(v >> 8);
}
void SetU32(Bytes& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[at + i] = std::uint8_t(v >> 8 * i);
}

bool FitsS8(int v)
{
    return v >= -128 && v <= 127;
}

// Appends one point in the coding; `current` follows the reader's current point.
void PutPoint(Bytes& out, int coding, const Point& p, Point& current)
{
    int dx = current.x - p.x, dy = current.y - p.y;  // the reader subtracts deltas
    switch (coding) {
        case kCodingAbsolute:
            PutU16(out, std::uint16_t(p.x));
            PutU16(out, std::uint16_t(p.y));
            break;
        case kCodingDelta:
            // A first byte of 0x80 announces an absolute point, so a dx of -128 cannot be written
            // as a delta, while a dy of -128 can. From (100, 100) to (103, 90) the deltas are -3
            // and 10, bytes FD 0A.
            if (FitsS8(dx) && FitsS8(dy) && std::uint8_t(dx) != 0x80) {
                PutU8(out, std::uint8_t(dx));
                PutU8(out, std::uint8_t(dy));
            } else {
                PutU8(out, 0x80);
                PutU16(out, std::uint16_t(p.x));
                PutU16(out, std::uint16_t(p.y));
            }
            break;
        case kCodingNibble: {
            // Each half byte holds 7 minus the step, which covers steps from -8 to 7. A step of
            // +3, -2 gives 4 and 9, byte 0x49.
            int hx = 7 - (p.x - current.x), hy = 7 - (p.y - current.y);
            int v = hx << 4 | hy;
            // Two values are kept back as escapes: 0xFF (step -8, -8) announces byte deltas and
            // 0xF0 (step -8, +7) an absolute point. Those two steps therefore take the longer
            // forms below.
            if (hx >= 0 && hx <= 15 && hy >= 0 && hy <= 15 && v != 0xF0 && v != 0xFF) {
                PutU8(out, std::uint8_t(v));
            } else if (FitsS8(dx) && FitsS8(dy)) {
                PutU8(out, 0xFF);
                PutU8(out, std::uint8_t(dx));
                PutU8(out, std::uint8_t(dy));
            } else {
                PutU8(out, 0xF0);
                PutU16(out, std::uint16_t(p.x));
                PutU16(out, std::uint16_t(p.y));
            }
            break;
        }
        default: return;  // coding 12: no bytes, the current point stays
    }
    current = p;
}

void PutPoints(Bytes& out, const Record& record, Point& current)
{
    // Bits 2 and 3 of the flags select the coding; the other bits are ignored here.
    int coding = record.flags & 0x0C;
    for (const Point& p : record.points) PutPoint(out, coding, p, current);
}

}  // namespace

Bytes EncodeRecords(const std::vector<Record>& records)
{
    Bytes out;
    // One current point runs through all records, because a delta may start from the last point of
    // an earlier record. Reordering records therefore changes the bytes of those that follow.
    Point current;
    for (const Record& record : records) {
        PutU8(out, record.tag);
        switch (record.tag) {
            case 1:
            case 8:
                PutU8(out, record.flags);
                // The count is cut to 16 bits, so a record can announce at most 65535 points.
                PutU16(out, std::uint16_t(record.points.size()));
                PutPoints(out, record, current);
                break;
            // This record has two points, written as absolute whatever its coding bits say. A
            // missing point is replaced by a default one, and the second becomes the current point
            // for the next record.
            case 2: {
                PutU8(out, record.flags);
                Point a = record.points.size() > 0 ? record.points[0] : Point{};
                Point b = record.points.size() > 1 ? record.points[1] : Point{};
                PutU16(out, std::uint16_t(a.x));
                PutU16(out, std::uint16_t(a.y));
                PutU16(out, std::uint16_t(b.x));
                PutU16(out, std::uint16_t(b.y));
                current = b;
                break;
            }
            case 11:
                PutU8(out, record.flags);
                PutU16(out, std::uint16_t(record.pathWord));
                PutU16(out, std::uint16_t(record.points.size()));
                // The segment string ends at the zero byte written after it, so a count byte of 0
                // inside it would end it early.
                out.insert(out.end(), record.segments.begin(), record.segments.end());
                PutU8(out, 0);
                PutPoints(out, record, current);
                break;
            case 12:
            case 13:
            case 16: PutU8(out, record.value); break;
            case 14:
            case 15: out.insert(out.end(), record.rgb, record.rgb + 3); break;
            default: break;  // an unknown tag: the tag alone
        }
    }
    return out;
}

// Greedy LZSS packing: at each position it takes the longest match among a few candidates, else a
// literal. The parameter bits splits a two-byte reference between length and ring position. With 4
// bits the ring has 4096 bytes, the longest match is 18 and writing starts at 4078. Values outside
// 1 to 8 throw, since the shifts below rely on that range.
Bytes Pack(const Bytes& data, int bits)
{
    if (bits < 1 || bits > 8) throw std::invalid_argument("packing bits must be 1 to 8");
    const std::size_t window = std::size_t(1) << (16 - bits);
    const std::size_t mask = window - 1;
    const std::size_t longest = (std::size_t(1) << bits) + 2;
    // With 8 bits the ring is 256 bytes and the longest match 258, so this unsigned difference
    // wraps; the mask applied later turns it into 254.
    const std::size_t start = window - longest;
    // The byte the unpacker finds `distance` places behind output position i:
    // an earlier output byte, or the ring's initial 0 before any was written.
    auto behind = [&](std::size_t i, std::size_t distance) -> std::uint8_t {
        return i >= distance ? data[i - distance] : 0;
    };
    // A match may run past its own start. At distance 1 each compared byte is the one just before
    // it, so a run of equal bytes packs as one literal and a long reference.
    auto matchLength = [&](std::size_t at, std::size_t distance) {
        std::size_t n = 0;
        while (n < longest && at + n < data.size() && data[at + n] == behind(at + n, distance)) ++n;
        return n;
    };
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> seen;  // 3-byte key -> positions
    // Reads three bytes, so callers check that i + 2 lies inside the data.
    auto key = [&](std::size_t i) { return std::uint32_t(data[i]) | data[i + 1] << 8 | data[i + 2] << 16; };

    Bytes out;
    std::size_t at = 0;
    while (at < data.size()) {
        // The flag byte stands before its eight items, so its place is reserved now and its bits
        // are set as literals turn up. A set bit means a literal and a clear bit a reference, with
        // the first item in bit 0.
        std::size_t flagsAt = out.size();
        out.push_back(0);
        for (int item = 0; item < 8 && at < data.size(); ++item) {
            std::size_t bestLength = 0, bestDistance = 0;
            std::vector<std::size_t> distances = {window};  // the ring's far end: zeros at first
            if (at + 2 < data.size()) {
                // Earlier positions are tried from the newest back, at most 32 of them, which
                // bounds the time on repetitive data. Positions farther back than the ring's size
                // have been overwritten and are left out.
                auto it = seen.find(key(at));
                if (it != seen.end())
                    for (auto p = it->second.rbegin(); p != it->second.rend() && distances.size() < 33; ++p)
                        if (at - *p <= window) distances.push_back(at - *p);
            }
            for (std::size_t distance : distances) {
                std::size_t n = matchLength(at, distance);
                // The strict comparison keeps the first candidate among those of equal length.
                if (n > bestLength) {
                    bestLength = n;
                    bestDistance = distance;
                }
            }
            std::size_t step = 1;
            // A reference costs two bytes, so it pays from length 3. Storing the length less 3
            // lets the longest match, 2^bits + 2, just fit its field.
            if (bestLength >= 3) {
                // With 4 bits, at = 10 and distance 10 give r = 4088 and position 4078 (0xFEE).
                // For a match of length 5 the bytes are then 0x2F and 0xEE: length 2 and the
                // position's top bits, then its low byte.
                std::size_t r = (start + at) & mask;
                std::size_t position = (r - bestDistance) & mask;
                out.push_back(std::uint8_t((bestLength - 3) << (8 - bits) | position >> 8));
                out.push_back(std::uint8_t(position));
                step = bestLength;
            } else {
                out[flagsAt] |= std::uint8_t(1 << item);
                out.push_back(data[at]);
            }
            // Positions inside a match are entered too, so that later data can match from the
            // middle of it.
            for (std::size_t i = at; i < at + step; ++i)
                if (i + 2 < data.size()) seen[key(i)].push_back(i);
            at += step;
        }
    }
    return out;
}

Bytes GraphicBlock(const Graphic& graphic)
{
    // A raw stream replaces the encoded records and is stored just as given, even when the packing
    // byte says it is packed. This lets a description carry a stream of its own making.
    Bytes stream = graphic.rawStream ? *graphic.rawStream : EncodeRecords(graphic.records);
    bool packed = graphic.packing >= 1 && graphic.packing <= 8;
    std::vector<std::uint32_t> pieces = graphic.pieces;
    // The piece gives the size before packing. For a raw stream that size is not known here, so
    // its pieces must come from the description.
    if (pieces.empty() && packed && !graphic.rawStream) pieces.push_back(std::uint32_t(stream.size()));
    Bytes stored = packed && !graphic.rawStream ? Pack(stream, graphic.packing) : stream;

    Bytes block;
    PutU32(block, graphic.word0);
    PutU32(block, graphic.word4);
    PutU8(block, graphic.packing);
    PutU8(block, graphic.filler);
    PutU16(block, std::uint16_t(graphic.width));
    PutU16(block, std::uint16_t(graphic.height));
    // The count comes from the records unless the description overrides it, so the two can be made
    // to disagree.
    PutU16(block, std::uint16_t(graphic.recordCount.value_or(std::int16_t(graphic.records.size()))));
    // The field holds the piece table's size in bytes: 8 for each piece, 4 of filler and 4 of
    // size.
    PutU32(block, std::uint32_t(8 * pieces.size()));
    PutU32(block, graphic.skipSize);
    for (std::uint32_t piece : pieces) {
        for (int i = 0; i < 4; ++i) PutU8(block, graphic.filler);
        PutU32(block, piece);
    }
    // Padding stands between the piece table and the stream. The header states its length, which
    // lets a block be made larger without changing its records.
    block.insert(block.end(), graphic.skipSize, graphic.filler);
    block.insert(block.end(), stored.begin(), stored.end());
    return block;
}

Graphic Triangle(const std::string& name, bool singleColour)
{
    Graphic graphic;
    graphic.name = name;
    graphic.singleColour = singleColour;
    Record fill;
    fill.tag = 14;
    fill.rgb[0] = 200;
    Record polygon;
    polygon.tag = 8;
    polygon.flags = kCodingAbsolute;  // fill only
    // The first point is repeated at the end, so the polygon is closed by its own points.
    polygon.points = {{0, 0}, {1000, 0}, {0, 1000}, {0, 0}};
    graphic.records = {fill, polygon};
    return graphic;
}

Bytes WriteLibrary(const Library& library)
{
    std::vector<Bytes> blocks;
    // The blocks are built first, because the entries written before them state their sizes.
    for (const Graphic& graphic : library.graphics) blocks.push_back(GraphicBlock(graphic));

    // Other bytes may stand before the header. The offsets set from p are relative to the header,
    // not to the start of the file.
    Bytes out(library.startOffset, 0x5A);
    std::size_t p = out.size();
    // Bytes of the header that are not set below keep the filler value, so they differ from
    // library to library.
    out.resize(p + 128, library.filler);
    std::memcpy(out.data() + p, library.signature.data(), std::min<std::size_t>(library.signature.size(), 9));
    // The signature takes at most 9 bytes and the letters at most 7, which fills the room up to
    // the display name at offset 16.
    std::size_t letters = std::min<std::size_t>(library.typeLetters.size(), 7);
    std::memcpy(out.data() + p + 9, library.typeLetters.data(), letters);
    out[p + 9 + letters] = 0;
    // The field is cleared first, so a short name is padded with zeros, while one of 32 characters
    // has no terminator.
    std::memset(out.data() + p + 16, 0, 32);
    std::memcpy(out.data() + p + 16, library.displayName.data(), std::min<std::size_t>(library.displayName.size(), 32));
    SetU16(out, p + 54, std::uint16_t(library.count.value_or(std::int16_t(library.graphics.size()))));

    for (std::size_t i = 0; i < library.graphics.size(); ++i) {
        const Graphic& graphic = library.graphics[i];
        // Entries of 52 bytes follow one another directly after the header, in the same order as
        // the blocks, so the sizes in them also locate the blocks.
        std::size_t e = out.size();
        out.resize(e + 52, graphic.filler);
        std::memset(out.data() + e, 0, 32);
        std::memcpy(out.data() + e, graphic.name.data(), std::min<std::size_t>(graphic.name.size(), 32));
        SetU32(out, e + 32, graphic.keywordId);
        // An explicit size overrides the true one, which allows an entry to claim more than its
        // block holds.
        SetU32(out, e + 36, graphic.dataSize.value_or(std::uint32_t(blocks[i].size())));
        out[e + 46] = graphic.singleColour ? 1 : 0;
        out[e + 48] = graphic.kind;
    }
    for (const Bytes& block : blocks) out.insert(out.end(), block.begin(), block.end());
    // The keyword records begin here, after the last block. Their position can be filled in at
    // this point and counts from the start of the buffer, leading bytes included.
    SetU32(out, p + 76, std::uint32_t(out.size()));
    for (const KeywordRecord& record : library.keywords) {
        PutU16(out, std::uint16_t(record.text.size()));
        PutU32(out, record.id);
        out.insert(out.end(), record.text.begin(), record.text.end());
    }
    return out;
}

// Lays out 56 bytes, 17 for each graphic, two tables of 4-byte offsets, then the names and the
// keyword texts. For two graphics the tables start at 56 + 34 = 90 and 98, and the first name at
// 106. The offsets count from the start of the index.
Bytes WriteIndex(const Library& library)
{
    std::size_t n = library.graphics.size();
    Bytes out(56 + 17 * n + 8 * n, 0);
    SetU16(out, 8, std::uint16_t(n));
    std::vector<std::uint32_t> nameOffsets, keywordOffsets;
    for (const Graphic& graphic : library.graphics) {
        nameOffsets.push_back(std::uint32_t(out.size()));
        // The name is cut to 32 characters, as in the library's own entries, but here a zero
        // follows it even at full length.
        std::string name = graphic.name.substr(0, 32);
        out.insert(out.end(), name.begin(), name.end());
        out.push_back(0);
    }
    for (const Graphic& graphic : library.graphics) {
        keywordOffsets.push_back(std::uint32_t(out.size()));
        std::string text;
        // Keywords with the graphic's id are joined by single spaces in library order; a graphic
        // without any gets an empty text.
        for (const KeywordRecord& record : library.keywords)
            if (record.id == graphic.keywordId) text += (text.empty() ? "" : " ") + record.text;
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(0);
    }
    std::size_t table = 56 + 17 * n;
    // The tables are filled last, because an offset is known once the strings before it have been
    // appended.
    for (std::size_t i = 0; i < n; ++i) {
        SetU32(out, table + 4 * i, nameOffsets[i]);
        SetU32(out, table + 4 * n + 4 * i, keywordOffsets[i]);
    }
    return out;
}

// Replaces the first letter of the extension and keeps its case: Art.VYM becomes Art.IYM and
// art.vym becomes art.iym.
std::string IndexFileName(const std::string& libraryPath)
{
    std::size_t dot = libraryPath.find_last_of('.');
    std::size_t slash = libraryPath.find_last_of('/');
    // A dot before the last slash belongs to a folder, as in /art.d/lib. Such a path, one without
    // a dot and one ending in a dot come back unchanged.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 >= libraryPath.size())
        return libraryPath;
    std::string name = libraryPath;
    // The cast is needed because islower is undefined for negative char values.
    name[dot + 1] = std::islower(static_cast<unsigned char>(name[dot + 1])) ? 'i' : 'I';
    return name;
}

namespace {

// Seeded choices that are the same on every machine: the engine's raw output
// only, never a library distribution.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    // The divisor must be positive, since n = 0 would divide by zero.
    int Below(int n) { return static_cast<int>(engine_() % std::uint32_t(n)); }
    // Both ends are included: Between(1, 8) is 1 + Below(8).
    int Between(int low, int high) { return low + Below(high - low + 1); }

private:
    std::mt19937 engine_;
};

// The callers draw with Below(24), so the table must keep its 24 words.
const char* const kWords[] = {"Apple",  "Bird",   "Castle", "Dolphin", "Eagle",    "Flower", "Globe", "House",
                              "Island", "Jester", "Kite",   "Lamp",    "Mountain", "Note",   "Owl",   "Pencil",
                              "Queen",  "Rocket", "Star",   "Tree",    "Umbrella", "Violin", "Whale", "Yacht"};

Point NearPoint(Dice& dice, const Point& from, int width, int height)
{
    // Mostly short steps (the compact codings), sometimes a jump anywhere.
    if (dice.Below(4) == 0) return {dice.Below(width), dice.Below(height)};
    // A reach of 8 mostly fits the half-byte coding and 120 fits a signed byte, so both compact
    // forms occur. Clamping keeps the point inside the graphic.
    int reach = dice.Below(2) == 0 ? 8 : 120;
    return {std::clamp(from.x + dice.Between(-reach, reach), 0, width - 1),
            std::clamp(from.y + dice.Between(-reach, reach), 0, height - 1)};
}

Record RandomRecord(Dice& dice, Point& last, int width, int height)
{
    static const std::uint8_t kTags[] = {1, 2, 8, 11, 12, 13, 14, 15, 16};
    Record record;
    record.tag = kTags[dice.Below(9)];
    static const std::uint8_t kCodings[] = {kCodingDelta, kCodingAbsolute, kCodingNibble};
    record.flags = std::uint8_t(dice.Below(4) | kCodings[dice.Below(3)]);
    auto points = [&](int n) {
        for (int i = 0; i < n; ++i) {
            last = NearPoint(dice, last, width, height);
            record.points.push_back(last);
        }
    };
    switch (record.tag) {
        case 1:
        case 8: points(dice.Between(2, 12)); break;
        case 2:
            record.points = {{dice.Below(width), dice.Below(height)}, {dice.Below(width), dice.Below(height)}};
            // The encoder leaves its current point on the second point, so the next steps must
            // start there to stay short.
            last = record.points[1];
            break;
        case 11: {
            int lines = dice.Between(1, 4), curves = dice.Between(0, 3);
            record.pathWord = std::int16_t(dice.Below(30000));
            record.segments = std::string("M") + "L" + char(lines);
            // No curves means no curve segment at all: a count byte of 0 would end the segment
            // string early.
            if (curves) record.segments += std::string("B") + char(curves);
            record.segments += "C";
            points(1 + lines + 3 * curves);
            break;
        }
        case 14:
        case 15:
            for (auto& c : record.rgb) c = std::uint8_t(dice.Below(256));
            break;
        default: record.value = std::uint8_t(dice.Below(256)); break;
    }
    return record;
}

}  // namespace

// All choices come from one sequence of draws, so adding, removing or moving a draw changes
// everything generated after it for the same seed.
Library RandomLibrary(std::uint32_t seed, const RandomOptions& options)
{
    Dice dice(seed);
    Library library;
    static const char* const kTypes[] = {"VYM", "QIW", "XOD"};
    library.typeLetters = kTypes[dice.Below(3)];
    library.displayName = (seed % 2 == 0 ? "Nesbrik Graphics " : "Sketch Library ") + std::to_string(seed);
    library.filler = std::uint8_t(dice.Below(256));
    for (int i = 0; i < options.graphics; ++i) {
        Graphic graphic;
        graphic.name = std::string(kWords[dice.Below(24)]) + " " + std::to_string(i + 1);
        // The ids are unique within the library, so a keyword record belongs to one graphic.
        graphic.keywordId = std::uint32_t(1000 + i);
        graphic.kind = std::uint8_t(dice.Below(8));
        graphic.singleColour = dice.Below(3) == 0;
        graphic.word0 = std::uint32_t(dice.Between(1, 1 << 30));
        graphic.word4 = std::uint32_t(dice.Between(1, 1 << 30));
        graphic.width = std::int16_t(dice.Between(200, 2000));
        // The shape follows the type letters: for width 200 the height is 34 with XOD, 1200 with
        // QIW and 200 with VYM.
        graphic.height = std::int16_t(library.typeLetters == "XOD"   ? graphic.width / 6 + 1
                                      : library.typeLetters == "QIW" ? std::min(graphic.width * 6, 30000)
                                                                     : graphic.width);
        graphic.filler = std::uint8_t(dice.Below(256));
        Point last;
        for (int r = 0; r < options.recordsPerGraphic; ++r)
            graphic.records.push_back(RandomRecord(dice, last, graphic.width, graphic.height));
        if (options.packSome && dice.Below(2) == 0) {
            graphic.packing = std::uint8_t(dice.Between(1, 8));
            // Pieces are sizes before packing, so the records are encoded here to measure them. A
            // length of 101 is split into 50 and 51, which keeps the sum exact for odd lengths.
            std::uint32_t length = std::uint32_t(EncodeRecords(graphic.records).size());
            std::uint32_t first = length / 2;
            graphic.pieces = {first, length - first};  // two pieces, one continuous stream
        }
        // The block is built once just to measure it, after its packing is settled. One of 3000
        // bytes with a minimum of 8192 gets 5192 bytes of padding.
        std::size_t blockSize = GraphicBlock(graphic).size();
        if (blockSize < options.minBlockSize) graphic.skipSize = std::uint32_t(options.minBlockSize - blockSize);
        if (options.keywords) {
            library.keywords.push_back({graphic.keywordId, kWords[dice.Below(24)]});
            // About half the graphics get a second keyword, which may repeat the first.
            if (dice.Below(2) == 0) library.keywords.push_back({graphic.keywordId, kWords[dice.Below(24)]});
        }
        library.graphics.push_back(std::move(graphic));
    }
    return library;
}

}  // namespace artlib
