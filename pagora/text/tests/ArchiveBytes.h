// Bytes through the class library's archive for the text records' tests.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"

namespace text_testing {

using Bytes = std::vector<BYTE>;

// Calls Serialize directly, so the bytes are the record's body without the class header that
// WriteObject would put before it.
template <typename Record>
Bytes Store(Record& record)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        record.Serialize(ar);
        ar.Close();
    }
    Bytes bytes(file.GetLength());
    // Writing left the position at the end, from where Read would return nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Exceptions thrown by Serialize pass through to the test.
template <typename Record>
void Load(Record& record, const Bytes& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    record.Serialize(ar);
}

// Little-endian pieces of an expected record.
struct Expect {
    Bytes bytes;
    Expect& U32(uint32_t v)
    {
        // Lowest byte first: 4096 becomes 00 10 00 00.
        for (int i = 0; i < 4; ++i) bytes.push_back(BYTE(v >> (8 * i)));
        return *this;
    }
    Expect& U8(BYTE v)
    {
        bytes.push_back(v);
        return *this;
    }
    // One length byte and then the characters, the archive's form for strings shorter than 255:
    // "Arial" becomes 05 and five letters.
    Expect& Str(const std::string& s)
    {
        bytes.push_back(BYTE(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    Expect& F32(float f)
    {
        // The float's bit pattern, not its rounded value: 1.0f is stored as 0x3F800000.
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return U32(v);
    }
};

}  // namespace text_testing
