// Records through the class library's archive for the layout tests, and
// the archive errors and messages the records report.
#pragma once

#include "pagora/layout/ArchiveErrorReport.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace layout_test {

using Bytes = std::string;

inline Bytes B(std::initializer_list<unsigned> values)
{
    // The cast keeps the low eight bits of each value, so 0x80 to 0xFF can be written as plain
    // numbers.
    Bytes out;
    for (unsigned v : values) out.push_back(static_cast<char>(v));
    return out;
}
inline Bytes U32(DWORD v)
{
    Bytes out(4, '\0');
    // Copies the value as it lies in memory: on a little-endian machine U32(1) gives 01 00 00 00.
    std::memcpy(out.data(), &v, 4);
    return out;
}

inline Bytes I32s(std::initializer_list<int32_t> values)
{
    Bytes out;
    // Negative values pass through as two's complement, so -1 becomes FF FF FF FF.
    for (int32_t v : values) out += U32(static_cast<DWORD>(v));
    return out;
}

inline Bytes Stored(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    // Close flushes what the archive still buffers; the file's data and length are complete only
    // after it.
    ar.Close();
    return Bytes(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
}

inline void Loaded(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// Collects the archive errors the records report.
class Reported {
public:
    Reported()
    {
        // Both handlers capture this, so the object has to stay where it is until the destructor
        // puts the former handlers back. Nested instances must end in reverse order.
        old_ = SetArchiveErrorHandler([this](const CArchiveException& e) { causes.push_back(e.m_cause); });
        oldMessage_ = SetLayoutMessageHandler([this](const std::string& text) { messages.push_back(text); });
    }
    ~Reported()
    {
        SetArchiveErrorHandler(old_);
        SetLayoutMessageHandler(oldMessage_);
    }
    std::vector<int> causes;
    std::vector<std::string> messages;

private:
    ArchiveErrorHandler old_;
    LayoutMessageHandler oldMessage_;
};

}  // namespace layout_test
