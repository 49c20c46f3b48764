// Engine data carried inside an archive as a length and the bytes: the spec-manager stream and a
// story's text.
#include "pagora/text/StoredBytes.h"

#include <algorithm>

namespace {
constexpr UINT kChunk = 65536;
}

void WriteStoredBytes(CArchive& ar, const scByteStream& bytes)
{
    ar << static_cast<DWORD>(bytes.fBytes.size());
    ar.Write(bytes.fBytes.data(), static_cast<UINT>(bytes.fBytes.size()));
}

void ReadStoredBytes(CArchive& ar, DWORD length, scByteStream& bytes)
{
    // Bytes in memory (the clipboard's block) hold the whole length or the read
    // fails at their end: room for it all at once, and what was read is not
    // copied again at every step of the vector's growth.
    if (const auto* memory = dynamic_cast<const CMemFile*>(ar.GetFile()); memory && memory->GetLength() >= length)
        bytes.fBytes.reserve(bytes.fBytes.size() + length);
    for (DWORD done = 0; done < length;) {
        const UINT chunk = static_cast<UINT>(std::min<DWORD>(length - done, kChunk));
        const size_t at = bytes.fBytes.size();
        bytes.fBytes.resize(at + chunk);
        if (ar.Read(bytes.fBytes.data() + at, chunk) != chunk)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName.str());
        done += chunk;
    }
}
