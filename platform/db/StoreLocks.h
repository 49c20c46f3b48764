#pragma once
// The lock bookkeeping every store shares. Other processes see a lock through
// a lock space (byte-range locks on a lock file, advisory locks on a server);
// between cursors of this process the bookkeeping here decides, and a process
// holds each lock of the space at most once.
//
// Contract of a lock space: TryLock takes or converts the process's lock on a
// key (shared or exclusive) without waiting and says whether it holds it now;
// Unlock gives it up; LockedElsewhere says whether another process holds a lock
// on the key that an exclusive one would conflict with. A process that ends
// loses every lock it held.

#include "platform/db/Store.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

struct LockKey {
    enum Kind : std::uint8_t { Open, Write, Record };
    Kind kind = Open;
    std::int64_t table = 0;
    std::int64_t rid = 0;
};

class LockSpace {
public:
    virtual ~LockSpace() = default;
    virtual bool TryLock(const LockKey& key, bool exclusive) = 0;
    virtual void Unlock(const LockKey& key) = 0;
    virtual bool LockedElsewhere(const LockKey& key) = 0;
};

class StoreLocks {
public:
    explicit StoreLocks(LockSpace& space) : space_(space) {}

    bool TryOpen(std::int64_t tableId, TableOpenMode mode, const void* owner);
    void CloseOpen(std::int64_t tableId, const void* owner);
    bool TryLockRecord(std::int64_t tableId, std::int64_t rid, const void* owner);
    void UnlockRecord(std::int64_t tableId, std::int64_t rid, const void* owner);
    bool TryWriteLock(std::int64_t tableId, const void* owner);
    void ReleaseWriteLock(std::int64_t tableId, const void* owner);
    bool WriteLockedByOther(std::int64_t tableId, const void* owner);
    bool RecordLockedByOther(std::int64_t tableId, std::int64_t rid, const void* owner);

private:
    struct OpenState {
        std::multiset<const void*> shared;
        const void* exclusive = nullptr;
    };
    LockSpace& space_;
    std::map<std::int64_t, OpenState> opens_;
    struct PairHash {
        std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& k) const
        {
            return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(k.first) * 0x9E3779B97F4A7C15ull ^
                                              static_cast<std::uint64_t>(k.second));
        }
    };
    // A run may hold the locks of a whole range at once: each costs what one alone does.
    std::unordered_map<std::pair<std::int64_t, std::int64_t>, const void*, PairHash> recordLocks_;
    std::map<std::int64_t, const void*> writeLocks_;
};

// A store whose locks this bookkeeping keeps, over the lock space it names.
class StoreWithLocks : public Store {
public:
    bool TryOpen(std::int64_t tableId, TableOpenMode mode, const void* owner) override
    {
        return locks_->TryOpen(tableId, mode, owner);
    }
    void CloseOpen(std::int64_t tableId, const void* owner) override { locks_->CloseOpen(tableId, owner); }
    bool TryLockRecord(std::int64_t tableId, std::int64_t rid, const void* owner) override
    {
        return locks_->TryLockRecord(tableId, rid, owner);
    }
    void UnlockRecord(std::int64_t tableId, std::int64_t rid, const void* owner) override
    {
        locks_->UnlockRecord(tableId, rid, owner);
    }
    bool TryWriteLock(std::int64_t tableId, const void* owner) override { return locks_->TryWriteLock(tableId, owner); }
    void ReleaseWriteLock(std::int64_t tableId, const void* owner) override
    {
        locks_->ReleaseWriteLock(tableId, owner);
    }
    bool WriteLockedByOther(std::int64_t tableId, const void* owner) override
    {
        return locks_->WriteLockedByOther(tableId, owner);
    }
    bool RecordLockedByOther(std::int64_t tableId, std::int64_t rid, const void* owner) override
    {
        return locks_->RecordLockedByOther(tableId, rid, owner);
    }

protected:
    // Called once by the store's constructor; the space outlives the store's use of it.
    void UseLockSpace(LockSpace& space) { locks_ = std::make_unique<StoreLocks>(space); }

private:
    std::unique_ptr<StoreLocks> locks_;
};
