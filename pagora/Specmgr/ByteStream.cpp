// Bytes in memory behind the engine's read and write functions.
#include "pagora/Specmgr/ByteStream.h"

#include <algorithm>
#include <cstring>

// Write appends at the end of the vector while Read copies from its own position and moves it on,
// so a stream can be filled and then drained without a rewind in between.
int32_t scByteStream::Write(void* stream, void* buffer, int32_t count)
{
    if (count <= 0) return 0;
    auto& s = *static_cast<scByteStream*>(stream);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    s.fBytes.insert(s.fBytes.end(), bytes, bytes + count);
    return count;
}

int32_t scByteStream::Read(void* stream, void* buffer, int32_t count)
{
    if (count <= 0) return 0;
    auto& s = *static_cast<scByteStream*>(stream);
    // The min keeps the unsigned subtraction from wrapping if fAt lies past the end.
    const size_t available = s.fBytes.size() - std::min(s.fAt, s.fBytes.size());
    const size_t n = std::min(available, static_cast<size_t>(count));
    if (n) std::memcpy(buffer, s.fBytes.data() + s.fAt, n);
    s.fAt += n;
    return static_cast<int32_t>(n);
}
