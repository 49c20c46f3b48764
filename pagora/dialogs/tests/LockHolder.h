#pragma once
// Another process holding a lock on a file, as a program writing it would:
// a write lock over the whole file (fcntl) or an exclusive flock, held from
// construction until Release (or destruction). Also a reader's lock, which
// keeps no reader out.

#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dialogstest {

class LockHolder {
public:
    enum Kind { kWriteLock, kReadLock, kExclusiveFlock };

    LockHolder(const std::string& path, Kind kind)
    {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only calls safe after fork from here on.
            const int fd = ::open(path.c_str(), kind == kReadLock ? O_RDONLY : O_RDWR);
            bool locked = fd >= 0;
            if (locked && kind == kExclusiveFlock) {
                locked = ::flock(fd, LOCK_EX) == 0;
            } else if (locked) {
                struct flock lock {};
                lock.l_type = kind == kReadLock ? F_RDLCK : F_WRLCK;
                lock.l_whence = SEEK_SET;
                locked = ::fcntl(fd, F_SETLK, &lock) == 0;
            }
            const char answer = locked ? 'L' : 'F';
            (void)!::write(fromChild[1], &answer, 1);
            char c = 0;
            (void)!::read(toChild[0], &c, 1);
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        toChild_ = toChild[1];
        char answer = 0;
        locked_ = pid_ > 0 && ::read(fromChild[0], &answer, 1) == 1 && answer == 'L';
        ::close(fromChild[0]);
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Locked() const { return locked_; }
    void Release()
    {
        if (pid_ <= 0) return;
        (void)!::write(toChild_, "x", 1);
        ::close(toChild_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        locked_ = false;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    bool locked_ = false;
};

}  // namespace dialogstest
