// COleStreamFile: a CFile over one stream of a compound file, so that an archive can be read from
// or stored into a stream.
#include "platform/mfc/OleStreamFile.h"

#include <algorithm>
#include <climits>
#include <cstring>

COleStreamFile::COleStreamFile(CompoundStream& stream, CompoundStorage* storage) : stream_(&stream), storage_(storage)
{
    path_ = stream.Name();
}

BOOL COleStreamFile::OpenStream(CompoundStorage& storage, const char* name, UINT openFlags, CFileException* error)
{
    CompoundStream* stream = storage.OpenStream(name ? name : "");
    // On failure the object keeps whatever stream, position and mode it had before the call.
    if (!stream) {
        if (error) *error = CFileException(CFileException::fileNotFound, -1, name ? name : "");
        return FALSE;
    }
    stream_ = stream;
    storage_ = &storage;
    position_ = 0;
    // The access mode sits in the low two bits, so sharing bits do not count; anything but
    // modeRead lets Write and SetLength through.
    writable_ = (openFlags & 3) != modeRead;
    path_ = stream->Name();
    return TRUE;
}

BOOL COleStreamFile::CreateStream(CompoundStorage& storage, const char* name, UINT, CFileException* error)
{
    try {
        stream_ = &storage.CreateStream(name ? name : "", true);
    } catch (const CFileException& e) {
        if (error) *error = e;
        return FALSE;
    }
    storage_ = &storage;
    position_ = 0;
    writable_ = true;
    path_ = stream_->Name();
    return TRUE;
}

// This override refuses every path; a stream is attached through the constructor, OpenStream or
// CreateStream.
BOOL COleStreamFile::Open(const char*, UINT, CFileException* error)
{
    if (error) *error = CFileException(CFileException::generic);
    return FALSE;
}

void COleStreamFile::CheckOpen() const
{
    if (!stream_) AfxThrowFileException(CFileException::generic, -1, path_.str());
}

UINT COleStreamFile::Read(void* buffer, UINT count)
{
    CheckOpen();
    const std::string& data = stream_->Data();
    // Seek may leave the position past the end; returning here also keeps the subtraction below
    // from wrapping.
    if (position_ >= data.size()) return 0;
    UINT n = static_cast<UINT>(std::min<std::size_t>(count, data.size() - position_));
    std::memcpy(buffer, data.data() + position_, n);
    position_ += n;
    return n;
}

void COleStreamFile::Write(const void* buffer, UINT count)
{
    CheckOpen();
    if (!writable_) AfxThrowFileException(CFileException::accessDenied, -1, path_.str());
    std::string& data = stream_->Data();
    // Added in 64 bits so that the limit test sees the true end: 0xFFFFFFF0 plus 0x20 is
    // 0x100000010, which a DWORD would wrap to 0x10.
    std::uint64_t end = std::uint64_t(position_) + count;
    if (end > UINT32_MAX) AfxThrowFileException(CFileException::diskFull, -1, path_.str());
    // Growing fills any gap between the old end and the position with zero bytes; a write inside
    // the data keeps the tail.
    if (end > data.size()) data.resize(static_cast<std::size_t>(end));
    std::memcpy(data.data() + position_, buffer, count);
    position_ = static_cast<DWORD>(end);
}

LONG COleStreamFile::Seek(LONG offset, UINT from)
{
    CheckOpen();
    std::int64_t base = from == begin ? 0 : from == current ? std::int64_t(position_) : std::int64_t(GetLength());
    std::int64_t target = base + offset;
    // The target must fit the LONG returned; one past the end is accepted and changes no data.
    if (target < 0 || target > LONG_MAX) AfxThrowFileException(CFileException::badSeek, -1, path_.str());
    position_ = static_cast<DWORD>(target);
    return static_cast<LONG>(target);
}

DWORD COleStreamFile::GetLength() const
{
    CheckOpen();
    return static_cast<DWORD>(std::min<std::uint64_t>(stream_->Size(), UINT32_MAX));
}

void COleStreamFile::SetLength(DWORD newLength)
{
    CheckOpen();
    if (!writable_) AfxThrowFileException(CFileException::accessDenied, -1, path_.str());
    // The position stays put, so after a cut it may lie past the end, where Read gives 0.
    stream_->Data().resize(newLength);
}

void COleStreamFile::Close()
{
    // Only the link is dropped, not the data; from here CheckOpen throws until a stream is
    // attached again.
    stream_ = nullptr;
    storage_ = nullptr;
    position_ = 0;
}
