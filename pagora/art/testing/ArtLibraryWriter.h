#pragma once
// Our own writer of art library files, for tests, fuzzing and benchmarks: a
// description of a library (where it starts, its type letters and display
// name, its graphics with their records, packing and block tables, the
// keyword section) becomes the file's bytes, and a description can be made
// from a seed. The keyword index file beside a library is written from the
// same description. Nothing here reads a library: the readers are tested
// against what this writes.

#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace artlib {

using Bytes = std::vector<std::uint8_t>;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Point codings, as the flags byte's bits 2-3 give them.
enum Coding : std::uint8_t { kCodingDelta = 0, kCodingAbsolute = 4, kCodingNibble = 8, kCodingNone = 12 };

// One record of a graphic's record stream.
struct Record {
    std::uint8_t tag = 1;
    std::uint8_t flags = 0;           // fill mode in bits 0-1, point coding in bits 2-3
    std::vector<Point> points;        // polylines, polygons, paths; a rectangle's two corners
    std::string segments;             // a path's segment list without its ending 0 ("M", "L\x03", "B\x01", "C")
    std::int16_t pathWord = 0;        // a path's uninterpreted word
    std::uint8_t value = 0;           // tags 12, 13 and 16
    std::uint8_t rgb[3] = {0, 0, 0};  // tags 14 and 15
};

struct Graphic {
    std::string name;  // up to 32 bytes; 32 leaves no terminator
    std::uint32_t keywordId = 0;
    std::uint8_t kind = 0;
    bool singleColour = false;
    std::uint32_t word0 = 1, word4 = 1;
    std::int16_t width = 1000, height = 1000;
    std::optional<std::int16_t> recordCount;  // default: records.size()
    std::uint8_t packing = 0;                 // 0 plain, 1..8 LZSS length bits (others written as given)
    // Unpacked lengths of the block table's pieces; empty: one piece for
    // packed records, none for a plain or raw stream. Their sum need not be the stream's
    // length (a test may claim less or more).
    std::vector<std::uint32_t> pieces;
    std::uint32_t skipSize = 0;
    std::vector<Record> records;
    std::optional<Bytes> rawStream;         // replaces the encoded records when set
    std::optional<std::uint32_t> dataSize;  // the entry's data size; default the block's length
    std::uint8_t filler = 0;                // the value of every uninterpreted byte of entry and block
};

struct KeywordRecord {
    std::uint32_t id = 0;
    std::string text;
};

struct Library {
    std::uint32_t startOffset = 0;  // bytes written before the library
    std::string signature = "KORVANTE.";
    std::string typeLetters = "VYM";
    std::string displayName = "Nesbrik Graphics";
    std::optional<std::int16_t> count;  // default graphics.size()
    std::vector<Graphic> graphics;
    std::vector<KeywordRecord> keywords;  // the keyword section after the blocks
    std::uint8_t filler = 0;              // the value of the header's uninterpreted bytes
};

// The graphic's record stream, its points coded as each record's flags say.
// Point coding 12 writes no point bytes (the reader keeps the current point).
Bytes EncodeRecords(const std::vector<Record>& records);

// The LZSS packing with the given length bits (1..8) of the unpacker's ring.
Bytes Pack(const Bytes& data, int bits);

// The data block of one graphic (header, block table, skipped area, stream).
Bytes GraphicBlock(const Graphic& graphic);

// The whole file: startOffset filler bytes, header, directory, blocks,
// keyword section.
Bytes WriteLibrary(const Library& library);

// A filled triangle in the lower left half of its 1000 x 1000 square.
Graphic Triangle(const std::string& name = "Triangle", bool singleColour = false);

// The keyword index file: the graphics' names and the text of the keyword
// records whose id each graphic names (joined with blanks).
Bytes WriteIndex(const Library& library);

// The index file's name beside a library: the extension's first letter
// becomes I ("CLIPS.VYM" gives "CLIPS.IYM").
std::string IndexFileName(const std::string& libraryPath);

struct RandomOptions {
    int graphics = 20;
    int recordsPerGraphic = 12;
    int pointsPerRecord = 6;
    std::size_t minBlockSize = 0;  // pads blocks with a skipped area up to this size
    bool packSome = true;          // packs about half the graphics, at bits 1..8
    bool keywords = true;
};

// A library of valid, usable graphics of every record kind and point coding,
// the same for the same seed on every machine.
Library RandomLibrary(std::uint32_t seed, const RandomOptions& options = {});

}  // namespace artlib

namespace artlib {

// The fuzz target's seed corpus: named files of libraries of every type,
// plain and packed at every length-bit count, every record kind and point
// coding, a library behind other bytes, a single-graphic image, and a few
// damaged ones.
std::vector<std::pair<std::string, Bytes>> FuzzSeeds();

}  // namespace artlib
