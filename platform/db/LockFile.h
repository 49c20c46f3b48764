#pragma once
// Byte-range locks on a lock file beside a store, held per open file
// description (Linux OFD locks): they conflict between processes, vanish when
// the holding process dies, and are not lost when another descriptor of the
// same file is closed. Conflicts between cursors of one process are kept by
// the store's own bookkeeping.

#include <cstdint>
#include <string>

class LockFile {
public:
    explicit LockFile(const std::string& path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    bool TryLock(std::int64_t offset, bool exclusive);
    // Waits for an exclusive lock on the byte (held only for moments by anyone).
    void LockWait(std::int64_t offset);
    void Unlock(std::int64_t offset);
    // True when another process holds a lock on the byte that would conflict with an exclusive one.
    bool LockedElsewhere(std::int64_t offset);

    // Lock bytes of a table: opening, whole-table write lock, records.
    static std::int64_t OpenByte(std::int64_t tableId) { return tableId * 4; }
    static std::int64_t WriteByte(std::int64_t tableId) { return tableId * 4 + 1; }
    static std::int64_t RecordByte(std::int64_t tableId, std::int64_t rid)
    {
        return (std::int64_t{1} << 40) + tableId * (std::int64_t{1} << 32) + (rid & 0xFFFFFFFF);
    }

    int Descriptor() const { return fd_; }

private:
    int fd_ = -1;
    std::string path_;
};
