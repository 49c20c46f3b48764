// Feeds arbitrary bytes to the frame reader, whole and in pieces: it must
// never crash, both feedings must read the same frames, and every frame it
// hands on must write back to the very bytes it was read from. Replayed over
// its seeds, it checks that frames were read and a malformed one refused.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dde/DdeWire.h"

namespace {
std::size_t framesRead = 0, malformedSeen = 0;

std::vector<std::string> ReadAll(std::string_view bytes, std::size_t piece, bool& malformed)
{
    DdeFrameReader reader;
    std::vector<std::string> frames;
    malformed = false;
    for (std::size_t at = 0; at < bytes.size() && !malformed; at += piece) {
        reader.Feed(bytes.substr(at, piece));
        DdeFrame frame;
        for (;;) {
            const auto result = reader.Next(frame);
            if (result == DdeFrameReader::Result::NeedMore) break;
            if (result == DdeFrameReader::Result::Malformed) {
                malformed = true;
                break;
            }
            const auto written = EncodeFrame(frame);
            if (!written) std::abort();
            frames.push_back(*written);
        }
    }
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bool wholeMalformed = false, piecesMalformed = false;
    const auto whole = ReadAll(bytes, bytes.size() + 1, wholeMalformed);
    const auto pieces = ReadAll(bytes, 3, piecesMalformed);
    if (whole != pieces || wholeMalformed != piecesMalformed) std::abort();
    framesRead += whole.size();
    if (wholeMalformed) ++malformedSeen;
    std::string joined;
    for (const auto& frame : whole) joined += frame;
    if (bytes.substr(0, joined.size()) != joined) std::abort();
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    if (framesRead > 0 && malformedSeen > 0) return 0;
    std::fprintf(stderr, "frames read %zu, malformed inputs %zu\n", framesRead, malformedSeen);
    return 1;
}
