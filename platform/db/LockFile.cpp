// Byte-range locks on a lock file beside a store, held per open file description (Linux OFD locks).
#include "platform/db/LockFile.h"

#include "platform/db/DbErrors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// Opens the lock file and locks it one byte at a time with fcntl, so each offset is a lock of its
// own. MakeLock builds the request for every call, and a signal that interrupts a lock or unlock
// only repeats it. The descriptor stays open for the object's life, because closing its last copy
// drops the locks taken through it.
LockFile::LockFile(const std::string& path) : path_(path)
{
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) RaiseEngineError(DbErrorCode::General, "Cannot open lock file " + path + ": " + std::strerror(errno));
}

LockFile::~LockFile()
{
    if (fd_ >= 0) ::close(fd_);
}

static struct flock MakeLock(short type, std::int64_t offset)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = 1;
    // The OFD commands refuse a request whose l_pid is not zero.
    fl.l_pid = 0;
    return fl;
}

bool LockFile::TryLock(std::int64_t offset, bool exclusive)
{
    struct flock fl = MakeLock(exclusive ? F_WRLCK : F_RDLCK, offset);
    for (;;) {
        if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) return true;
        if (errno == EINTR) continue;
        // Either code means a conflicting lock is held, the ordinary refusal; other errors raise.
        if (errno == EAGAIN || errno == EACCES) return false;
        RaiseEngineError(DbErrorCode::General, "Lock on " + path_ + " failed: " + std::strerror(errno));
    }
}

void LockFile::LockWait(std::int64_t offset)
{
    struct flock fl = MakeLock(F_WRLCK, offset);
    while (::fcntl(fd_, F_OFD_SETLKW, &fl) != 0)
        if (errno != EINTR)
            RaiseEngineError(DbErrorCode::General, "Lock on " + path_ + " failed: " + std::strerror(errno));
}

void LockFile::Unlock(std::int64_t offset)
{
    struct flock fl = MakeLock(F_UNLCK, offset);
    while (::fcntl(fd_, F_OFD_SETLK, &fl) != 0 && errno == EINTR) {}
}

bool LockFile::LockedElsewhere(std::int64_t offset)
{
    struct flock fl = MakeLock(F_WRLCK, offset);
    if (::fcntl(fd_, F_OFD_GETLK, &fl) != 0) return false;
    // The call has overwritten fl with a conflicting lock, or set F_UNLCK when there is none.
    return fl.l_type != F_UNLCK;
}
