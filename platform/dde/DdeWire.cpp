// The frames of a conversation on the local socket.
#include "platform/dde/DdeWire.h"

namespace {

// Turns DdeFrame values into length-prefixed big-endian byte frames, and cuts an incoming byte
// stream back into them. EncodeFrame builds the payload first and then puts its size in front. On
// the reading side Feed collects bytes in buffer_, and each call of Next takes at most one frame,
// so a caller repeats Next until it answers NeedMore. start_ marks how much of buffer_ has been
// consumed, and a non-empty error_ makes every later call fail. Both directions apply the same
// name check and text limit.
void PutU32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((value >> shift) & 0xFF));
}

std::uint32_t GetU32(std::string_view bytes)
{
    // The caller must supply at least 4 bytes, as nothing is checked here. The cast to unsigned
    // char matters where char is signed: a byte 0xFF would otherwise widen to all ones and
    // overwrite the higher bytes already read.
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

void PutField(std::string& out, std::string_view field)
{
    // The length has two bytes, so a field must stay below 65536 bytes. The callers keep to that:
    // the longest is a text of 8191 bytes plus its NUL, whose 8192 is written as 0x20 0x00.
    out.push_back(char((field.size() >> 8) & 0xFF));
    out.push_back(char(field.size() & 0xFF));
    out.append(field);
}

// A text as its field: the bytes up to the first NUL, then the NUL.
std::optional<std::string> TextField(const std::optional<std::string>& text)
{
    // No text becomes a field of 0 bytes, while an empty text becomes the single NUL, so the
    // reader can tell the two apart.
    if (!text) return std::string();
    // Without a NUL, find gives npos and substr takes the whole text. The limit is tested after
    // the cut, so bytes behind the first NUL do not count towards it.
    std::string field = text->substr(0, text->find('\0'));
    if (field.size() > kMaxTextLength) return std::nullopt;
    field.push_back('\0');
    return field;
}

// The fields of a payload after the kind and sequence, split; false when the
// lengths do not add up to the payload exactly.
bool SplitFields(std::string_view rest, std::vector<std::string_view>& fields)
{
    while (!rest.empty()) {
        // This test comes first because the subtraction below is unsigned and would wrap for a
        // single leftover byte. With the rest 00 09 78, one byte remains for a declared length of
        // 9, and the split fails.
        if (rest.size() < 2) return false;
        const std::size_t length =
            (std::size_t(static_cast<unsigned char>(rest[0])) << 8) | static_cast<unsigned char>(rest[1]);
        if (rest.size() - 2 < length) return false;
        fields.push_back(rest.substr(2, length));
        rest.remove_prefix(2 + length);
    }
    return true;
}

// A text field: empty (no text), or bytes ended by their only NUL.
bool ReadText(std::string_view field, std::optional<std::string>& text)
{
    // Must precede the call of back(), which needs a non-empty field. The caller decides whether a
    // missing text is acceptable.
    if (field.empty()) {
        text.reset();
        return true;
    }
    // Finding the first NUL at the last position proves that it is the only one.
    if (field.back() != '\0' || field.find('\0') != field.size() - 1 || field.size() - 1 > kMaxTextLength) return false;
    text = std::string(field.substr(0, field.size() - 1));
    return true;
}

bool ReadFlag(std::string_view field, bool& flag)
{
    // Only 0 and 1 are accepted, so a flag that was read encodes back to the same byte.
    if (field.size() != 1 || (field[0] != 0 && field[0] != 1)) return false;
    flag = field[0] == 1;
    return true;
}

}  // namespace

bool IsValidDdeName(std::string_view name)
{
    // The range 0x21 to 0x7E leaves out the space, control bytes, DEL and everything above ASCII.
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E) return false;
    return true;
}

std::optional<std::string> EncodeFrame(const DdeFrame& frame)
{
    // Any refusal below abandons the partly built payload, so a caller gets a whole frame or
    // nothing.
    std::string payload;
    payload.push_back(char(frame.kind));
    PutU32(payload, frame.sequence);
    switch (frame.kind) {
        case DdeFrameKind::Connect:
            if (!IsValidDdeName(frame.name) || !IsValidDdeName(frame.topic)) return std::nullopt;
            PutField(payload, frame.name);
            PutField(payload, frame.topic);
            break;
        case DdeFrameKind::ConnectReply:
        // A flag is a one-byte field, so the payload is 1 + 4 + 2 + 1 = 8 bytes and the frame 12
        // with its length.
        case DdeFrameKind::PokeReply: PutField(payload, std::string(1, frame.ok ? '\1' : '\0')); break;
        case DdeFrameKind::Poke:
        case DdeFrameKind::Request:
        case DdeFrameKind::RequestReply: {
            // A RequestReply has no name on the wire, as the sequence number ties it to its
            // question. A Poke must have a text, but a Request may come without a known one.
            if (frame.kind != DdeFrameKind::RequestReply && !IsValidDdeName(frame.name)) return std::nullopt;
            if (frame.kind == DdeFrameKind::Poke && !frame.text) return std::nullopt;
            const auto text = TextField(frame.text);
            if (!text) return std::nullopt;
            if (frame.kind != DdeFrameKind::RequestReply) PutField(payload, frame.name);
            PutField(payload, *text);
            if (frame.kind == DdeFrameKind::Request) {
                std::string wait;
                PutU32(wait, frame.waitMs);
                PutField(payload, wait);
            }
            break;
        }
        default: return std::nullopt;
    }
    std::string out;
    // The length counts the payload only, not its own 4 bytes, which Next relies on.
    PutU32(out, std::uint32_t(payload.size()));
    return out + payload;
}

void DdeFrameReader::Feed(std::string_view bytes)
{
    if (!error_.empty()) return;
    // Once everything is consumed, the buffer can restart at 0 without moving any bytes.
    if (start_ > 0 && start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
    buffer_.append(bytes);
}

// Ends the stream for good. The message must not be empty, because error_ being non-empty is what
// Feed and Next test.
DdeFrameReader::Result DdeFrameReader::Fail(std::string error)
{
    error_ = std::move(error);
    buffer_.clear();
    start_ = 0;
    return Result::Malformed;
}

DdeFrameReader::Result DdeFrameReader::Next(DdeFrame& frame)
{
    if (!error_.empty()) return Result::Malformed;
    const std::string_view pending = std::string_view(buffer_).substr(start_);
    if (pending.size() < 4) return Result::NeedMore;
    const std::uint32_t length = GetU32(pending);
    // 5 is the kind byte plus the sequence number. The bounds are tested before waiting for the
    // payload, so an oversized length is refused from its first 4 bytes instead of letting the
    // buffer grow towards it.
    if (length < 5 || length > kMaxPayload) return Fail("frame length " + std::to_string(length) + " out of bounds");
    // Nothing is consumed yet, so the next call reads the same length again with more bytes behind
    // it.
    if (pending.size() - 4 < length) return Result::NeedMore;
    const std::string_view payload = pending.substr(4, length);
    start_ += 4 + length;
    if (start_ > 65536) {
        buffer_.erase(0, start_);
        start_ = 0;
    }

    // The frame is built aside and moved out at the end, so the caller's frame stays untouched on
    // NeedMore or Malformed.
    DdeFrame out;
    out.kind = DdeFrameKind(static_cast<unsigned char>(payload[0]));
    out.sequence = GetU32(payload.substr(1));
    std::vector<std::string_view> fields;
    if (!SplitFields(payload.substr(5), fields)) return Fail("field lengths do not match the frame");
    // Has to come first in each condition below: the short circuit keeps fields from being indexed
    // beyond its size.
    auto count = [&](std::size_t n) { return fields.size() == n; };
    bool good = false;
    switch (out.kind) {
        case DdeFrameKind::Connect:
            good = count(2) && IsValidDdeName(fields[0]) && IsValidDdeName(fields[1]);
            if (good) {
                out.name = std::string(fields[0]);
                out.topic = std::string(fields[1]);
            }
            break;
        case DdeFrameKind::ConnectReply:
        case DdeFrameKind::PokeReply: good = count(1) && ReadFlag(fields[0], out.ok); break;
        case DdeFrameKind::Poke:
            // ReadText accepts an empty field as no text, so a Poke needs the extra test for a
            // value.
            good = count(2) && IsValidDdeName(fields[0]) && ReadText(fields[1], out.text) && out.text.has_value();
            if (good) out.name = std::string(fields[0]);
            break;
        case DdeFrameKind::Request:
            good = count(3) && IsValidDdeName(fields[0]) && ReadText(fields[1], out.text) && fields[2].size() == 4;
            if (good) {
                out.name = std::string(fields[0]);
                out.waitMs = GetU32(fields[2]);
            }
            break;
        case DdeFrameKind::RequestReply: good = count(1) && ReadText(fields[0], out.text); break;
        default: return Fail("unknown frame kind " + std::to_string(int(payload[0])));
    }
    if (!good) return Fail("malformed fields in a frame of kind " + std::to_string(int(out.kind)));
    frame = std::move(out);
    return Result::Frame;
}
