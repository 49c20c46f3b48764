// CFile: a binary file on disk with the class library's open modes; errors raise CFileException
// with the cause and errno.
#include "platform/mfc/File.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Puts one read, write and seek interface over a POSIX file descriptor and, in the second half,
// over a block of memory. The disk half keeps its descriptor in m_hFile, where hFileNull means
// closed, and turns errno into a CFileException that carries the path. The memory half tracks
// length_, capacity_ and position_ beside data_, with owned_ telling whether the block may be
// freed or reallocated. Its writes make room through GrowTo, and closing, attaching and detaching
// all pass through Release.
CFile::CFile(const char* fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error)) throw error;
}

// The result of close is dropped because an exception must not leave a destructor; a caller who
// needs to hear of a failed close calls Close first.
CFile::~CFile()
{
    if (m_hFile != hFileNull) ::close(m_hFile);
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error)
{
    if (m_hFile != hFileNull) Close();
    path_ = fileName ? fileName : "";
    int flags = O_CLOEXEC;
    // The low two bits select the access: modeCreate | modeWrite is 0x1001, which gives 1 here and
    // so O_WRONLY, with O_CREAT and O_TRUNC added below.
    switch (openFlags & 3) {
        case modeRead: flags |= O_RDONLY; break;
        case modeWrite: flags |= O_WRONLY; break;
        default: flags |= O_RDWR; break;
    }
    if (openFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(openFlags & modeNoTruncate)) flags |= O_TRUNC;
    }
    int fd = path_.IsEmpty() ? -1 : ::open(path_, flags, 0666);
    if (fd < 0) {
        // No system call ran for an empty path, so errno would be stale.
        int osError = path_.IsEmpty() ? ENOENT : errno;
        if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError, path_.str());
        return FALSE;
    }
    struct stat info {};
    // POSIX lets a directory be opened for reading, so it is refused here and not at the first
    // Read.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        if (error) *error = CFileException(CFileException::accessDenied, EISDIR, path_.str());
        return FALSE;
    }
    m_hFile = fd;
    return TRUE;
}

void CFile::ThrowOsError(int osError) const
{
    AfxThrowFileException(CFileException::OsErrorToException(osError), osError, path_.str());
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (m_hFile == hFileNull) AfxThrowFileException(CFileException::generic, EBADF, path_.str());
    auto* out = static_cast<char*>(buffer);
    UINT done = 0;
    // read may deliver fewer bytes than asked, so the loop runs until count is reached or 0 marks
    // the end of the file; a call broken off by a signal (EINTR) is repeated.
    while (done < count) {
        ssize_t n = ::read(m_hFile, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowOsError(errno);
        }
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (m_hFile == hFileNull) AfxThrowFileException(CFileException::generic, EBADF, path_.str());
    const auto* in = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::write(m_hFile, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowOsError(errno);
        }
        done += static_cast<UINT>(n);
    }
}

LONG CFile::Seek(LONG offset, UINT from)
{
    if (m_hFile == hFileNull) AfxThrowFileException(CFileException::generic, EBADF, path_.str());
    int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    off_t result = ::lseek(m_hFile, offset, whence);
    if (result < 0) AfxThrowFileException(CFileException::badSeek, errno, path_.str());
    if (result > LONG_MAX) AfxThrowFileException(CFileException::badSeek, EOVERFLOW, path_.str());
    return static_cast<LONG>(result);
}

DWORD CFile::GetPosition() const
{
    off_t result = ::lseek(m_hFile, 0, SEEK_CUR);
    if (result < 0) AfxThrowFileException(CFileException::badSeek, errno, path_.str());
    return static_cast<DWORD>(result);
}

DWORD CFile::GetLength() const
{
    struct stat info {};
    if (::fstat(m_hFile, &info) != 0) ThrowOsError(errno);
    if (info.st_size > static_cast<off_t>(UINT32_MAX))
        AfxThrowFileException(CFileException::endOfFile, EOVERFLOW, path_.str());
    return static_cast<DWORD>(info.st_size);
}

void CFile::SetLength(DWORD newLength)
{
    if (::ftruncate(m_hFile, static_cast<off_t>(newLength)) != 0) ThrowOsError(errno);
}

void CFile::Flush()
{
    if (m_hFile != hFileNull && ::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS) ThrowOsError(errno);
}

void CFile::Close()
{
    if (m_hFile == hFileNull) return;
    int fd = m_hFile;
    // Cleared before the close, so that a raised error leaves the object closed and the destructor
    // does not close the same number again.
    m_hFile = hFileNull;
    if (::close(fd) != 0 && errno != EINTR) ThrowOsError(errno);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull) ::close(m_hFile);
    m_hFile = hFileNull;
}

CString CFile::GetFileName() const
{
    int slash = path_.ReverseFind('/');
    return slash < 0 ? path_ : path_.Mid(slash + 1);
}

void CFile::Rename(const char* oldName, const char* newName)
{
    if (::rename(oldName, newName) != 0) {
        int osError = errno;
        AfxThrowFileException(CFileException::OsErrorToException(osError), osError, oldName);
    }
}

void CFile::Remove(const char* fileName)
{
    if (::unlink(fileName) != 0) {
        int osError = errno;
        AfxThrowFileException(CFileException::OsErrorToException(osError), osError, fileName);
    }
}

// --- CMemFile ---------------------------------------------------------------

CMemFile::CMemFile(UINT growBytes) : growBytes_(growBytes == 0 ? 1024 : growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT size, UINT growBytes)
{
    Attach(buffer, size, growBytes);
}

CMemFile::CMemFile(const void* data, UINT size)
{
    Attach(static_cast<BYTE*>(const_cast<void*>(data)), size, 0);
    // Set after Attach, whose Release clears it. The const_cast above relies on this flag, which
    // makes Write and SetLength raise.
    readOnly_ = true;
}

CMemFile::~CMemFile()
{
    Release();
}

void CMemFile::Release()
{
    if (owned_) std::free(data_);
    data_ = nullptr;
    length_ = capacity_ = position_ = 0;
    owned_ = true;
    readOnly_ = false;
}

void CMemFile::Attach(BYTE* buffer, UINT size, UINT growBytes)
{
    Release();
    data_ = buffer;
    // With growBytes 0 the buffer counts as content, otherwise as empty room: 100 bytes give
    // length 100 in the first case, length 0 and capacity 100 in the second.
    length_ = growBytes == 0 ? size : 0;
    capacity_ = size;
    growBytes_ = growBytes;
    owned_ = false;
}

BYTE* CMemFile::Detach()
{
    BYTE* data = data_;
    // With the pointer gone, Release frees nothing and only resets the rest.
    data_ = nullptr;
    owned_ = true;
    Release();
    return data;
}

BOOL CMemFile::Open(const char*, UINT, CFileException* error)
{
    if (error) *error = CFileException(CFileException::generic);
    return FALSE;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // Seek may leave the position past the end, where the unsigned subtraction below would wrap to
    // a huge count.
    if (position_ >= length_) return 0;
    UINT n = std::min<DWORD>(count, length_ - position_);
    std::memcpy(buffer, data_ + position_, n);
    position_ += n;
    return n;
}

void CMemFile::GrowTo(DWORD needed)
{
    if (needed <= capacity_) return;
    if (!owned_ && growBytes_ == 0) AfxThrowMemoryException();
    // Grow geometrically so that writing n bytes in small pieces costs O(n).
    std::uint64_t newCapacity = std::max<std::uint64_t>(needed, std::uint64_t(capacity_) * 2);
    // Rounds up to a multiple of growBytes_: with capacity 1024 and steps of 1024, needing 3000
    // bytes gives 3000 and then 3072, while needing 1025 gives the doubled 2048.
    newCapacity = (newCapacity + growBytes_ - 1) / growBytes_ * growBytes_;
    if (newCapacity > UINT32_MAX) newCapacity = UINT32_MAX;
    // Only a block of the file's own may go to realloc; a caller's buffer is copied and left for
    // the caller to release.
    if (owned_) {
        void* grown = std::realloc(data_, static_cast<std::size_t>(newCapacity));
        if (!grown) AfxThrowMemoryException();
        data_ = static_cast<BYTE*>(grown);
    } else {
        auto* grown = static_cast<BYTE*>(std::malloc(static_cast<std::size_t>(newCapacity)));
        if (!grown) AfxThrowMemoryException();
        if (length_) std::memcpy(grown, data_, length_);
        data_ = grown;
        owned_ = true;
    }
    capacity_ = static_cast<DWORD>(newCapacity);
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (readOnly_) AfxThrowFileException(CFileException::accessDenied);
    if (count == 0) return;
    std::uint64_t end = std::uint64_t(position_) + count;
    if (end > UINT32_MAX) AfxThrowFileException(CFileException::diskFull);
    GrowTo(static_cast<DWORD>(end));
    // A write after a seek past the end zeroes the gap: with length 10 and position 15, bytes 10
    // to 14.
    if (position_ > length_) std::memset(data_ + length_, 0, position_ - length_);
    std::memcpy(data_ + position_, buffer, count);
    position_ = static_cast<DWORD>(end);
    length_ = std::max(length_, position_);
}

LONG CMemFile::Seek(LONG offset, UINT from)
{
    std::int64_t base = from == begin ? 0 : from == current ? std::int64_t(position_) : std::int64_t(length_);
    std::int64_t target = base + offset;
    if (target < 0 || target > LONG_MAX) AfxThrowFileException(CFileException::badSeek);
    position_ = static_cast<DWORD>(target);
    return static_cast<LONG>(target);
}

void CMemFile::SetLength(DWORD newLength)
{
    if (readOnly_) AfxThrowFileException(CFileException::accessDenied);
    GrowTo(newLength);
    if (newLength > length_) std::memset(data_ + length_, 0, newLength - length_);
    length_ = newLength;
    // Shrinking pulls the position back to the new end; the capacity stays.
    position_ = std::min(position_, length_);
}

void CMemFile::Close()
{
    // The contents go with the close, so a caller who wants to keep them calls Detach first.
    Release();
}
