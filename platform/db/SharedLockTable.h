#pragma once
// Record and write locks of every process on a store, kept in a table that
// the processes map from the lock file, so that taking, giving back and
// testing one costs no system call. Each process holds a slot, claimed by a
// byte-range lock on the file that vanishes when the process dies; a lock
// whose slot is no longer held, or was claimed anew since, counts as free.
// A robust process-shared mutex guards the table: a process that dies while
// holding it leaves the table to be rebuilt by the next one. The table holds
// the locks of a run over a whole range (some 229,000 at once; past that a
// lock is refused), each costing what one alone costs.

#include <cstdint>

class LockFile;

class SharedLockTable {
public:
    // Maps the table at the start of the lock file (making it there once)
    // and claims a slot of this process. Raises EDBEngineError when it cannot.
    explicit SharedLockTable(LockFile& file);
    ~SharedLockTable();
    SharedLockTable(const SharedLockTable&) = delete;
    SharedLockTable& operator=(const SharedLockTable&) = delete;

    // Exclusive locks on (kind, table, id): kind tells write locks and record locks apart.
    bool TryLock(std::uint8_t kind, std::int64_t table, std::int64_t id);
    void Unlock(std::uint8_t kind, std::int64_t table, std::int64_t id);
    bool LockedElsewhere(std::uint8_t kind, std::int64_t table, std::int64_t id);

    struct Shared;

private:
    class Guard;
    bool SlotAlive(std::uint32_t slot);
    void PurgeSlot(std::uint32_t slot);

    LockFile& file_;
    Shared* shared_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};
