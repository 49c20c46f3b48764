// Compound files (the structured storage format of OLE documents): a small file system in one file,
// with storages (folders) and streams (files) under a root storage.
#include "platform/mfc/CompoundFile.h"

#include "platform/mfc/CompoundWriter.h"

#include "platform/base/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class StringSink : public CompoundSink {
public:
    // Keeps only a reference, so the string must outlive the sink.
    explicit StringSink(std::string& out) : out_(out) {}
    void Write(const void* data, std::size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

// Carries both the library's exception code and the raw system error, along with the path it
// concerns.
[[noreturn]] void ThrowErrno(int osError, const std::string& path)
{
    throw CFileException(CFileException::OsErrorToException(osError), osError, path);
}

// Buffered writes into the file that replaces the old one; errors raise CFileException.
class FileSink : public CompoundSink {
public:
    // Reserving the full capacity once means that later appends never reallocate, as the buffer is
    // never filled beyond it.
    explicit FileSink(AtomicFileWriter& file) : file_(file) { buffer_.reserve(capacity); }
    void Write(const void* data, std::size_t size) override
    {
        const char* p = static_cast<const char*>(data);
        // With 1,000,000 bytes buffered, a write of 100,000 would pass the capacity of 1,048,576,
        // so the buffer is emptied first and the new bytes start it again. A block of at least the
        // full capacity skips the buffer, but only after the drain, which keeps the bytes in
        // order.
        if (buffer_.size() + size > capacity) {
            Drain();
            if (size >= capacity) {
                Put(p, size);
                return;
            }
        }
        buffer_.append(p, size);
    }
    // The destructor does not flush, so the owner must call this after the last write.
    void Drain()
    {
        Put(buffer_.data(), buffer_.size());
        buffer_.clear();
    }

private:
    static constexpr std::size_t capacity = 1 << 20;
    void Put(const char* p, std::size_t size)
    {
        if (!file_.Write(p, size)) ThrowErrno(file_.Result().error, file_.Target());
    }
    AtomicFileWriter& file_;
    std::string buffer_;
};

}  // namespace

// The root exists from construction on, so Root() can be used on a new file at once.
CompoundFile::CompoundFile() : root_(std::make_unique<CompoundStorage>("Root Entry")) {}
CompoundFile::~CompoundFile() = default;

namespace {

// Holds a view without copying, so the bytes must stay alive while it is read. Read does no range
// check: the caller keeps offset plus size within Size().
class MemorySource : public CompoundSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    void Read(std::uint64_t offset, std::size_t size, char* out) const override
    {
        std::memcpy(out, bytes_.data() + offset, size);
    }

private:
    std::string_view bytes_;
};

// Borrows the descriptor; whoever opened it closes it, after the last read.
class FileSource : public CompoundSource {
public:
    FileSource(int fd, std::uint64_t size, const std::string& path) : fd_(fd), size_(size), path_(path) {}
    std::uint64_t Size() const override { return size_; }
    void Read(std::uint64_t offset, std::size_t size, char* out) const override
    {
        // pread may return fewer bytes than asked for, so the loop advances all three values until
        // the request is filled. A call interrupted by a signal is repeated with nothing advanced.
        while (size > 0) {
            ssize_t n = ::pread(fd_, out, size, static_cast<off_t>(offset));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ThrowErrno(errno, path_);
            if (n == 0)  // the file shrank while it was read
                throw CFileException(CFileException::endOfFile, path_, "the file was cut short while it was read");
            out += n;
            offset += static_cast<std::uint64_t>(n);
            size -= static_cast<std::size_t>(n);
        }
    }

private:
    int fd_;
    std::uint64_t size_;
    std::string path_;
};

}  // namespace

std::unique_ptr<CompoundFile> CompoundFile::FromBytes(std::string_view bytes, const std::string& name)
{
    auto file = std::make_unique<CompoundFile>();
    // The temporary source lives until ReadCompound returns. If that throws, the half-made file is
    // freed and the caller gets only the exception.
    file->root_ = ReadCompound(MemorySource(bytes), name);
    return file;
}

std::unique_ptr<CompoundFile> CompoundFile::Load(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowErrno(errno, path);
    // Closes the descriptor on every way out, including exceptions raised by the reader.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) ThrowErrno(errno, path);
    // Opening a directory for reading can succeed, so the kind of file is checked separately.
    // Anything but a regular file is reported with EISDIR.
    if (!S_ISREG(info.st_mode)) throw CFileException(CFileException::accessDenied, EISDIR, path);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    auto file = std::make_unique<CompoundFile>();
    // The size is fixed here. If the file shrinks later, a read past its new end raises endOfFile.
    file->root_ = ReadCompound(FileSource(fd, static_cast<std::uint64_t>(info.st_size), path), path);
    return file;
}

std::string CompoundFile::ToBytes() const
{
    std::string out;
    StringSink sink(out);
    WriteCompoundImage(*root_, sink);
    return out;
}

void CompoundFile::Save(const std::string& requestedPath) const
{
    // Through a symbolic link the file it points to is replaced, not the link;
    // the new file gets the old one's permissions, or the usual ones for a new file.
    ReplaceOptions options;
    options.keepMode = true;
    options.followLink = true;
    AtomicFileWriter file(requestedPath, options);
    // A failure to set up the new file shows only in Result(), so it is checked before any
    // writing.
    if (!file.Result()) ThrowErrno(file.Result().error, file.Target());
    FileSink sink(file);
    WriteCompoundImage(*root_, sink);
    // Up to a full buffer may still be waiting here; committing without this would put a file with
    // its end missing in place. An exception before Commit means the replacement never takes
    // place.
    sink.Drain();
    if (!file.Commit()) ThrowErrno(file.Result().error, file.Target());
}
