// Writes the seed corpus of the frame-reader fuzz target into the folder named
// on the command line: a conversation of every frame kind, a receipt's pokes,
// and a few broken streams.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dde/DdeWire.h"

namespace {

// Builds two well-formed frame streams with EncodeFrame, derives or spells out three broken ones,
// and writes each to its own file. The exit code is 2 for a wrong argument count and 1 when a
// file's stream reports a failure.
std::string Frames(const std::vector<DdeFrame>& frames)
{
    std::string out;
    // A frame that EncodeFrame refuses adds nothing to the stream.
    for (const auto& f : frames) out += EncodeFrame(f).value_or("");
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // All six kinds occur, and RequestReply occurs twice, with a text and without one.
    const std::string conversation = Frames({
        {.kind = DdeFrameKind::Connect, .sequence = 1, .name = "ZURIZOVE", .topic = "QelmarServer"},
        {.kind = DdeFrameKind::ConnectReply, .sequence = 1, .ok = true},
        {.kind = DdeFrameKind::Poke, .sequence = 2, .name = "Item4", .text = std::string("\x01POS")},
        {.kind = DdeFrameKind::PokeReply, .sequence = 2, .ok = true},
        {.kind = DdeFrameKind::Request, .sequence = 3, .name = "Item4", .text = std::string("\x01POS"), .waitMs = 25},
        {.kind = DdeFrameKind::RequestReply, .sequence = 3, .text = std::string("\x04\r\n")},
        {.kind = DdeFrameKind::RequestReply, .sequence = 4, .text = std::nullopt},
    });
    // The literal is split after \xE6 because a hex escape takes every hex digit that follows, and
    // the A of the next piece is one.
    const std::string receipt = Frames({
        {.kind = DdeFrameKind::Poke, .sequence = 9, .name = "Item5", .text = std::string("\x03")},
        {.kind = DdeFrameKind::Poke,
         .sequence = 10,
         .name = "Item5",
         .text = std::string("\x05\x17  DU\xE6"
                             "AN  \x17\xFB\xFD\x02UKUPNO:   12,50\x02\xFB\xFD")},
        {.kind = DdeFrameKind::Poke, .sequence = 11, .name = "Item5", .text = std::string("\xFF")},
    });
    // The last conversation frame has 4 + 7 bytes, so cutting 3 leaves the reader waiting. The
    // oversized length is refused at once. The bad field declares 9 bytes but has one; its
    // explicit size of 12 keeps the literal's NUL bytes.
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"conversation.bin", conversation},
        {"receipt.bin", receipt},
        {"cut-short.bin", conversation.substr(0, conversation.size() - 3)},
        {"oversized.bin", std::string("\x7F\xFF\xFF\xFF", 4) + "x"},
        {"bad-field.bin", std::string("\x00\x00\x00\x08\x03\x00\x00\x00\x01\x00\x09x", 12)},
    };
    for (const auto& [name, bytes] : seeds) {
        // Binary mode keeps the bytes free of newline translation.
        std::ofstream out(folder / name, std::ios::binary);
        out << bytes;
        if (!out) return 1;
    }
    return 0;
}
