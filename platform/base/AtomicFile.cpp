// Replacing a file whole.
#include "platform/base/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Puts new content into a temporary file beside the target and renames it over the target, so the
// change appears in one step. The constructor opens that file, Write fills it and Commit publishes
// it. They share the descriptor, the temporary name and the result; a failure in one of them goes
// through Fail, which cleans up and makes later calls return false. ReplaceFileWhole runs the
// sequence once, and CopyFileWhole first reads its source into memory.
mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::string FolderOf(const std::string& path)
{
    // A bare name such as "a.txt" has an empty parent, which open would refuse, so it becomes ".";
    // "/a.txt" gives "/".
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

void SyncFolder(const std::string& path)
{
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& target, ReplaceOptions options) : target_(target)
{
    std::error_code ec;
    if (options.followLink && fs::is_symlink(target, ec)) {
        const fs::path real = fs::weakly_canonical(target, ec);
        if (!ec) target_ = real.string();
    }
    temporary_ = target_ + ".XXXXXX";
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        temporary_.clear();  // nothing of ours to remove
        Fail(ReplaceStep::Create, error);
        return;
    }
    struct stat old {};
    // fchmod does not apply the umask, so it is taken off by hand: 0666 with a umask of 022 gives
    // 0644.
    mode_t mode = mode_t(options.mode) & ~CurrentUmask();
    if (options.keepMode && ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;
    if (::fchmod(fd_, mode) != 0) Fail(ReplaceStep::Create, errno);
}

AtomicFileWriter::~AtomicFileWriter()
{
    // A writer that failed was already cleaned up by Fail, so only one with no error and no commit
    // is cancelled here.
    if (!committed_ && result_) Fail(ReplaceStep::None, ECANCELED);
}

bool AtomicFileWriter::Fail(ReplaceStep step, int error)
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    result_ = {error, step};
    return false;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size)
{
    if (!result_ || committed_) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail(ReplaceStep::Write, errno);
        // Without this case a write that takes no bytes would repeat forever.
        if (n == 0) return Fail(ReplaceStep::Write, ENOSPC);
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (!result_ || committed_) return false;
    if (::fsync(fd_) != 0) return Fail(ReplaceStep::Sync, errno);
    const int fd = fd_;
    // Given up before close, so that Fail cannot close the same number again after it may have
    // passed to another file.
    fd_ = -1;
    if (::close(fd) != 0) return Fail(ReplaceStep::Sync, errno);
    // temporary_ keeps its name until the rename succeeds, because Fail needs it to remove the
    // file.
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(ReplaceStep::Rename, errno);
    committed_ = true;
    temporary_.clear();
    SyncFolder(target_);
    return true;
}

int ReadFileWhole(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            // Bytes read before the failure are dropped, so a caller never receives part of a
            // file.
            bytes.clear();
            return error;
        }
        if (n == 0) break;
        bytes.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return 0;
}

ReplaceResult ReplaceFileWhole(const std::string& target, std::string_view content, const ReplaceOptions& options)
{
    AtomicFileWriter writer(target, options);
    if (writer.Write(content)) writer.Commit();
    return writer.Result();
}

ReplaceResult CopyFileWhole(const std::string& source, const std::string& target, const ReplaceOptions& options)
{
    std::string bytes;
    if (const int error = ReadFileWhole(source, bytes)) return {error, ReplaceStep::Create};
    return ReplaceFileWhole(target, bytes, options);
}
