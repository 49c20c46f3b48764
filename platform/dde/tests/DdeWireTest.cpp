// Tests of the frames of a conversation on the local socket.
#include <gtest/gtest.h>

#include "platform/dde/DdeWire.h"

#include <string>
#include <vector>

namespace {

// Checks the wire form of DdeFrame from both sides: what EncodeFrame writes must come back
// unchanged from DdeFrameReader, and what the layer cannot carry must be refused by the writer or
// the reader. Good frames go through Encoded and so depend on the real encoder. Broken ones are
// put together by hand with U32, Field and Frame, which have to follow the encoder's layout, or a
// case would be refused for the wrong reason.
std::string Encoded(const DdeFrame& frame)
{
    const auto bytes = EncodeFrame(frame);
    EXPECT_TRUE(bytes.has_value());
    // An empty string stands in after a refused frame, so the failed expectation is reported
    // without reading an empty optional.
    return bytes.value_or("");
}

// Puts the most significant byte first, whatever the byte order of the machine: 7 becomes 00 00 00
// 07.
std::string U32(std::uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// Prefixes the bytes with their length in two bytes, high byte first, so "Item1" becomes 00 05 and
// its five letters.
std::string Field(const std::string& bytes)
{
    return std::string{char(bytes.size() >> 8), char(bytes.size())} + bytes;
}

// The leading length counts the payload but not itself. With no fields it is 5: one byte of kind
// and four of the fixed sequence number 7.
std::string Frame(char kind, const std::vector<std::string>& fields)
{
    std::string payload = std::string(1, kind) + U32(7);
    for (const auto& f : fields) payload += Field(f);
    return U32(std::uint32_t(payload.size())) + payload;
}

TEST(DdeWireTest, EveryKindOfFrameReadsBackAsItWasWrittenEvenFedByteByByte)
{
    // An empty text and an absent one (nullopt) both appear, because the reader has to keep them
    // apart. The longest permitted text and the highest sequence number cover the upper limits.
    const std::vector<DdeFrame> frames = {
        {.kind = DdeFrameKind::Connect, .sequence = 1, .name = "ZURIZOVE", .topic = "QelmarServer"},
        {.kind = DdeFrameKind::ConnectReply, .sequence = 1, .ok = true},
        {.kind = DdeFrameKind::Poke, .sequence = 2, .name = "Item4", .text = std::string("\x05Ra\xE8un\xFB\xFD")},
        {.kind = DdeFrameKind::Poke, .sequence = 3, .name = "Item4", .text = std::string()},
        {.kind = DdeFrameKind::PokeReply, .sequence = 3, .ok = false},
        {.kind = DdeFrameKind::Request, .sequence = 0xFFFFFFFF, .name = "Item8", .text = std::nullopt, .waitMs = 25},
        {.kind = DdeFrameKind::Request, .sequence = 5, .name = "Item8", .text = std::string("\x03"), .waitMs = 0},
        {.kind = DdeFrameKind::RequestReply, .sequence = 5, .text = std::string("\x01\r\n")},
        {.kind = DdeFrameKind::RequestReply, .sequence = 6, .text = std::nullopt},
        {.kind = DdeFrameKind::Poke, .sequence = 7, .name = "Item1", .text = std::string(kMaxTextLength, 'x')},
    };
    std::string stream;
    for (const auto& f : frames) stream += Encoded(f);

    DdeFrameReader reader;
    std::vector<DdeFrame> read;
    // Single bytes make the reader stop at every possible split, inside lengths and fields too.
    for (char byte : stream) {
        reader.Feed(std::string_view(&byte, 1));
        DdeFrame frame;
        while (reader.Next(frame) == DdeFrameReader::Result::Frame) read.push_back(frame);
    }
    ASSERT_EQ(read.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].kind, frames[i].kind);
        EXPECT_EQ(read[i].sequence, frames[i].sequence);
        EXPECT_EQ(read[i].name, frames[i].name);
        EXPECT_EQ(read[i].topic, frames[i].topic);
        EXPECT_EQ(read[i].text, frames[i].text);
        EXPECT_EQ(read[i].ok, frames[i].ok);
        EXPECT_EQ(read[i].waitMs, frames[i].waitMs);
    }
    // Bytes left over here would mean that a frame was consumed short of its end.
    EXPECT_EQ(reader.Buffered(), 0u);
}

TEST(DdeWireTest, ATextEndsAtItsFirstNulAsADdeTextDoes)
{
    DdeFrameReader reader;
    // The explicit length 5 keeps the NUL and "cd" in the string; without it the literal would
    // already end at "ab" and prove nothing.
    reader.Feed(Encoded({.kind = DdeFrameKind::Poke, .name = "Item1", .text = std::string("ab\0cd", 5)}));
    DdeFrame frame;
    ASSERT_EQ(reader.Next(frame), DdeFrameReader::Result::Frame);
    EXPECT_EQ(frame.text, "ab");
}

TEST(DdeWireTest, FramesTheLayerCannotCarryAreNotWritten)
{
    // The two length cases lie exactly one past their limits.
    const std::vector<DdeFrame> refused = {
        {.kind = DdeFrameKind::Connect, .name = "", .topic = "T"},
        {.kind = DdeFrameKind::Connect, .name = "S", .topic = "a b"},
        {.kind = DdeFrameKind::Poke, .name = "Item1", .text = std::string(kMaxTextLength + 1, 'x')},
        {.kind = DdeFrameKind::Poke, .name = "Item1", .text = std::nullopt},
        {.kind = DdeFrameKind::Request, .name = std::string(kMaxNameLength + 1, 'I')},
        {.kind = DdeFrameKind(9)},
    };
    for (std::size_t i = 0; i < refused.size(); ++i) EXPECT_FALSE(EncodeFrame(refused[i]).has_value()) << i;
}

TEST(DdeWireTest, MalformedOrOversizedFramesAreRefusedAndTheReaderStaysRefusing)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Strings with a NUL inside are given an explicit length. In the overlong field case the frame
    // declares 8 payload bytes, 1 + 4 + 3, while its field claims 9 bytes and has one.
    const std::vector<Case> cases = {
        {"a length beyond the limit, refused before its body", U32(kMaxPayload + 1)},
        {"a length too short for kind and sequence", U32(3) + "abc"},
        {"an unknown kind", Frame(42, {})},
        {"a field longer than the frame", U32(8) + std::string(1, 3) + U32(7) + std::string("\x00\x09x", 3)},
        {"a stray byte after the fields", U32(6) + std::string(1, 2) + U32(7) + "x"},
        {"a text without its NUL", Frame(3, {"Item1", "abc"})},
        {"a text with a NUL inside", Frame(3, {"Item1", std::string("a\0b\0", 4)})},
        {"a poke without a text", Frame(3, {"Item1", ""})},
        {"an item with a blank", Frame(3, {"Item 1", std::string("x\0", 2)})},
        {"a connect with one name", Frame(1, {"ZURIZOVE"})},
        {"a reply flag of 2", Frame(4, {"\x02"})},
        {"a request wait of three bytes", Frame(5, {"Item1", "", "abc"})},
        {"a reply with two texts", Frame(6, {std::string("a\0", 2), std::string("b\0", 2)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DdeFrameReader reader;
        reader.Feed(c.bytes);
        DdeFrame frame;
        EXPECT_EQ(reader.Next(frame), DdeFrameReader::Result::Malformed);
        EXPECT_FALSE(reader.Error().empty());
        // A well-formed frame follows on purpose: once the stream has lost its framing, the reader
        // must not pick it up again.
        reader.Feed(Encoded({.kind = DdeFrameKind::PokeReply, .ok = true}));
        EXPECT_EQ(reader.Next(frame), DdeFrameReader::Result::Malformed);
    }
}

}  // namespace
