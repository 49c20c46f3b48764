#include "platform/mfc/CompoundFile.h"

#include "platform/mfc/CompoundWriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class StringSink : public CompoundSink {
public:
    explicit StringSink(std::string& out) : out_(out) {}
    void Write(const void* data, std::size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

// Buffered writes to a file descriptor; errors raise CFileException.
class FileSink : public CompoundSink {
public:
    FileSink(int fd, const std::string& path) : fd_(fd), path_(path) { buffer_.reserve(capacity); }
    void Write(const void* data, std::size_t size) override
    {
        const char* p = static_cast<const char*>(data);
        if (buffer_.size() + size > capacity) {
            Drain();
            if (size >= capacity) {
                Put(p, size);
                return;
            }
        }
        buffer_.append(p, size);
    }
    void Drain()
    {
        Put(buffer_.data(), buffer_.size());
        buffer_.clear();
    }

private:
    static constexpr std::size_t capacity = 1 << 20;
    void Put(const char* p, std::size_t size)
    {
        while (size > 0) {
            ssize_t n = ::write(fd_, p, size);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                int osError = errno;
                throw CFileException(CFileException::OsErrorToException(osError), osError, path_);
            }
            p += n;
            size -= static_cast<std::size_t>(n);
        }
    }
    int fd_;
    std::string path_;
    std::string buffer_;
};

[[noreturn]] void ThrowErrno(int osError, const std::string& path)
{
    throw CFileException(CFileException::OsErrorToException(osError), osError, path);
}

std::string FolderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

CompoundFile::CompoundFile() : root_(std::make_unique<CompoundStorage>("Root Entry")) {}
CompoundFile::~CompoundFile() = default;

namespace {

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

class FileSource : public CompoundSource {
public:
    FileSource(int fd, std::uint64_t size, const std::string& path) : fd_(fd), size_(size), path_(path) {}
    std::uint64_t Size() const override { return size_; }
    void Read(std::uint64_t offset, std::size_t size, char* out) const override
    {
        while (size > 0) {
            ssize_t n = ::pread(fd_, out, size, static_cast<off_t>(offset));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                ThrowErrno(errno, path_);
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
    file->root_ = ReadCompound(MemorySource(bytes), name);
    return file;
}

std::unique_ptr<CompoundFile> CompoundFile::Load(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowErrno(errno, path);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        ThrowErrno(errno, path);
    if (!S_ISREG(info.st_mode))
        throw CFileException(CFileException::accessDenied, EISDIR, path);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    auto file = std::make_unique<CompoundFile>();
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
    // Through a symbolic link the file it points to is replaced, not the link.
    std::string path = requestedPath;
    std::error_code ec;
    if (std::filesystem::is_symlink(requestedPath, ec)) {
        std::filesystem::path target = std::filesystem::weakly_canonical(requestedPath, ec);
        if (!ec)
            path = target.string();
    }
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        ThrowErrno(errno, path);
    try {
        // The new file gets the old one's permissions, or the usual ones for a new file.
        struct stat old {};
        if (::stat(path.c_str(), &old) == 0) {
            ::fchmod(fd, old.st_mode & 07777);
        } else {
            mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(fd, 0666 & ~mask);
        }
        FileSink sink(fd, path);
        WriteCompoundImage(*root_, sink);
        sink.Drain();
        if (::fsync(fd) != 0)
            ThrowErrno(errno, path);
        int rc = ::close(fd);
        fd = -1;
        if (rc != 0)
            ThrowErrno(errno, path);
        if (::rename(temp.c_str(), path.c_str()) != 0)
            ThrowErrno(errno, path);
    } catch (...) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    // Make the rename itself durable.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}
