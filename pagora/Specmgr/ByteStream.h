// Bytes in memory behind the engine's read and write functions: the
// spec-manager stream passes through one on its way into an archive and out
// of it, with no scratch file on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct scByteStream {
    std::vector<uint8_t> fBytes;
    size_t fAt = 0;  // where the next read starts

    // The engine's scIOFunc pair; the context is the stream.
    static int32_t Write(void* stream, void* buffer, int32_t count);
    static int32_t Read(void* stream, void* buffer, int32_t count);  // fewer bytes at the end
};
