// A byte file in memory behind the engine's read and write functions, and a builder of stored bytes
// for tests that spell a record out by hand.
#include "pagora/CT/testing/MemoryFile.h"

#include <algorithm>
#include <cstring>

namespace ct_testing {

int32_t MemoryFile::Write(void* ctx, void* buffer, int32_t count)
{
    auto* f = static_cast<MemoryFile*>(ctx);
    if (count < 0 || f->bytes.size() + static_cast<size_t>(count) > f->limit) return 0;
    auto* p = static_cast<uint8_t*>(buffer);
    f->bytes.insert(f->bytes.end(), p, p + count);
    return count;
}

int32_t MemoryFile::Read(void* ctx, void* buffer, int32_t count)
{
    auto* f = static_cast<MemoryFile*>(ctx);
    if (count < 0) return 0;
    const size_t n = std::min(static_cast<size_t>(count), f->bytes.size() - f->at);
    if (n) std::memcpy(buffer, f->bytes.data() + f->at, n);
    f->at += n;
    return static_cast<int32_t>(n);
}

StoredBytes& StoredBytes::Name(const std::string& name)
{
    std::vector<uint8_t> field(32, '=');
    std::copy(name.begin(), name.end(), field.begin());
    field[name.size()] = 0;
    return Raw(field);
}

StoredBytes& StoredBytes::U32(int64_t value)
{
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
    return *this;
}

StoredBytes& StoredBytes::U16(int32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    return *this;
}

StoredBytes& StoredBytes::Raw(const std::vector<uint8_t>& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
}

}  // namespace ct_testing
