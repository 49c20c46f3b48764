// A byte file in memory behind the engine's read and write functions, and
// a builder of stored bytes for tests that spell a record out by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ct_testing {

struct MemoryFile {
    std::vector<uint8_t> bytes;
    size_t at = 0;
    size_t limit = SIZE_MAX;  // a write beyond it moves nothing
    static int32_t Write(void* ctx, void* buffer, int32_t count);
    static int32_t Read(void* ctx, void* buffer, int32_t count);
};

// Stored bytes, least significant byte first.
struct StoredBytes {
    std::vector<uint8_t> bytes;
    StoredBytes& Name(const std::string& name);  // the 32-byte class-name field
    StoredBytes& U32(int64_t value);
    StoredBytes& U16(int32_t value);
    StoredBytes& Raw(const std::vector<uint8_t>& more);
};

}  // namespace ct_testing
