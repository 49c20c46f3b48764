#pragma once
// The frames of a conversation on the local socket. Contract:
//
// - A frame is a 4-byte big-endian payload length, then the payload: a kind
//   byte, a 4-byte big-endian sequence number and the kind's fields, each a
//   2-byte big-endian length followed by its bytes.
// - Names (service, topic, item) are 1 to kMaxNameLength printable ASCII
//   characters. Texts are 8-bit text ended by a NUL, as a DDE text is: the
//   field holds the bytes and the NUL, and no other NUL. A missing text (a
//   request the server could not answer) is an empty field.
// - Every frame the reader hands on has the right field count and sizes for
//   its kind. A frame that is malformed or longer than kMaxPayload is refused,
//   never half read: the connection carrying it is dropped.
//
// Client to server: Connect(service, topic), Poke(item, text),
// Request(item, known text, wait in ms). Server to client: ConnectReply(ok),
// PokeReply(ok), RequestReply(text or none). A reply carries the sequence
// number of its question; a request holds, at most the wait, while the item's
// text still equals the known text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class DdeFrameKind : std::uint8_t {
    Connect = 1,
    ConnectReply = 2,
    Poke = 3,
    PokeReply = 4,
    Request = 5,
    RequestReply = 6,
};

inline constexpr std::size_t kMaxNameLength = 255;
inline constexpr std::size_t kMaxTextLength = 8191;  // bytes before the NUL
inline constexpr std::size_t kMaxPayload = 1 + 4 + 3 * (2 + kMaxTextLength + 1);
inline constexpr std::uint32_t kMaxRequestWaitMs = 1000;

struct DdeFrame {
    DdeFrameKind kind = DdeFrameKind::Connect;
    std::uint32_t sequence = 0;
    std::string name;                 // Connect: service; Poke, Request: item
    std::string topic;                // Connect only
    std::optional<std::string> text;  // Poke: the text; Request: the known text; RequestReply: the answer
    bool ok = false;                  // ConnectReply, PokeReply
    std::uint32_t waitMs = 0;         // Request
};

// The wire form of a frame. A text is cut at its first NUL (a DDE text ends
// there); names and texts beyond their limits make it return nothing.
std::optional<std::string> EncodeFrame(const DdeFrame& frame);

// True for a name the conversation can carry.
bool IsValidDdeName(std::string_view name);

// Reads frames from a byte stream fed in pieces of any size.
class DdeFrameReader {
public:
    enum class Result { NeedMore, Frame, Malformed };

    void Feed(std::string_view bytes);
    // The next whole frame; Malformed is final (the reader refuses all after it).
    Result Next(DdeFrame& frame);
    const std::string& Error() const { return error_; }
    std::size_t Buffered() const { return buffer_.size() - start_; }

private:
    Result Fail(std::string error);
    std::string buffer_;
    std::size_t start_ = 0;
    std::string error_;
};
