// The art library fuzz target's seed corpus, made by our writer.

#include "pagora/art/testing/ArtLibraryWriter.h"

namespace artlib {

// Builds a list of named byte strings that steer the fuzz target into its different paths. Most
// are whole libraries from RandomLibrary, altered in one respect before WriteLibrary turns them
// into bytes; the others are an index file and a raw packed stream. Fixed seed numbers pick the
// random content.
std::vector<std::pair<std::string, Bytes>> FuzzSeeds()
{
    std::vector<std::pair<std::string, Bytes>> seeds;
    static const char* const kLetters[] = {"JUQ", "ZYQ", "QXV", "VYM", "QIW", "XOD", "YQJ", "JQX", "WQZ", "VUQ", "KQY"};
    for (std::uint32_t seed = 1; seed <= 11; ++seed) {
        RandomOptions options;
        options.graphics = 6;
        options.recordsPerGraphic = 10;
        Library library = RandomLibrary(seed, options);
        // The loop's upper bound of 11 equals the number of letter groups, so both must change
        // together.
        library.typeLetters = kLetters[seed - 1];
        seeds.emplace_back("library-" + std::to_string(seed), WriteLibrary(library));
    }
    for (int bits = 1; bits <= 8; ++bits) {
        RandomOptions options;
        options.graphics = 2;
        // Random packing is off so that the loop below sets the one packing value under test; with
        // no pieces listed, GraphicBlock writes a single piece.
        options.packSome = false;
        Library library = RandomLibrary(100 + bits, options);
        for (Graphic& graphic : library.graphics) graphic.packing = std::uint8_t(bits);
        seeds.emplace_back("packed-" + std::to_string(bits), WriteLibrary(library));
    }
    {
        RandomOptions options;
        options.graphics = 3;
        Library library = RandomLibrary(200, options);
        library.startOffset = 1000;
        seeds.emplace_back("behind-other-bytes", WriteLibrary(library));
    }
    {
        Library library = RandomLibrary(300, {.graphics = 1});
        // The record announces two points, but this coding writes no bytes for them.
        library.graphics[0].records.push_back({.tag = 1, .flags = kCodingNone, .points = {{1, 2}, {3, 4}}});
        // A name of 32 characters fills its field and leaves no terminating zero.
        library.graphics[0].name = std::string(32, 'N');
        seeds.emplace_back("coding-12-long-name", WriteLibrary(library));
        Bytes index = WriteIndex(library);
        seeds.emplace_back("index-file", index);
    }
    {
        Library library = RandomLibrary(400, {.graphics = 3});
        library.graphics[1].dataSize = 0x7FFFFFF0;  // claims far more than the file holds
        // Two sizes just under 4 GB also overflow a 32-bit sum, which wraps to 0xFFFFFFE0.
        library.graphics[2].pieces = {0xFFFFFFF0, 0xFFFFFFF0};
        library.graphics[2].packing = 3;
        seeds.emplace_back("damaged-sizes", WriteLibrary(library));
    }
    {
        // No library: a raw packed stream the target unpacks, its first byte
        // choosing 8 length bits, then flag bytes of references and literals.
        Bytes stream{7};
        for (int group = 0; group < 4; ++group) {
            stream.push_back(0x0F);  // four literals, then four references
            for (std::uint8_t literal : {'a', 'r', 't', 's'}) stream.push_back(literal);
            // With 8 length bits the first byte is all length, 255 + 3 = 258, the longest possible
            // reference, and the second is the ring position.
            for (int ref = 0; ref < 4; ++ref) stream.insert(stream.end(), {0xFF, std::uint8_t(0xF0 + ref)});
        }
        seeds.emplace_back("raw-packed-stream", stream);
    }
    return seeds;
}

}  // namespace artlib
