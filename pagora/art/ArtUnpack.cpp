// The LZSS unpacker of art graphics' record streams (see ArtUnpack.h).

#include "pagora/art/ArtUnpack.h"

#include <vector>

// Decodes literals and references into out, copying every byte produced into a ring that later
// references read from. Input is checked before each read, so a short stream ends in false.
bool ArtUnpack(const unsigned char* in, std::size_t inSize, int bits, unsigned char* out, std::size_t outSize)
{
    if (bits < 1 || bits > 8) return false;
    const std::size_t windowSize = std::size_t(1) << (16 - bits);
    const std::size_t mask = windowSize - 1;
    const std::size_t longest = (std::size_t(1) << bits) + 2;
    std::vector<unsigned char> ring(windowSize, 0);
    // With 8 bits the window is 256 and longest 258, so r starts at 254.
    std::size_t r = (windowSize - longest) & mask;  // wraps when 2^bits + 2 exceeds the window
    std::size_t read = 0, written = 0;
    unsigned flags = 0;
    int flagsLeft = 0;
    while (written < outSize) {
        if (flagsLeft == 0) {
            if (read >= inSize) return false;
            flags = in[read++];
            flagsLeft = 8;
        }
        bool literal = flags & 1;
        flags >>= 1;
        --flagsLeft;
        if (literal) {
            if (read >= inSize) return false;
            unsigned char c = in[read++];
            out[written++] = c;
            ring[r] = c;
            r = (r + 1) & mask;
            continue;
        }
        if (read + 2 > inSize) return false;
        unsigned c0 = in[read], c1 = in[read + 1];
        read += 2;
        // With 4 bits, the bytes 0x12 0x34 give length 1 + 3 = 4 and position 0x234.
        std::size_t length = (c0 >> (8 - bits)) + 3;
        std::size_t position = ((c0 << 8) | c1) & mask;
        for (std::size_t k = 0; k < length && written < outSize; ++k) {
            unsigned char c = ring[(position + k) & mask];
            out[written++] = c;
            // Storing inside the loop lets a reference overlap its own output and repeat bytes it
            // has just written.
            ring[r] = c;
            r = (r + 1) & mask;
        }
    }
    return true;
}
