// Open, write and record locks between the cursors of a process, over the
// lock space that other processes see.
#include "platform/db/StoreLocks.h"

namespace {
// Grants locks in two steps: the maps kept here decide between cursors of this process, and the
// lock space is asked only when they leave the answer open. The space sees the process as one
// holder, so it cannot tell two cursors apart. A lock enters the maps only after the space grants
// it, and goes back to the space when its last holder here lets go. Open locks may be shared by
// many owners, while write and record locks have one owner each.
LockKey OpenKey(std::int64_t table)
{
    return {LockKey::Open, table, 0};
}
LockKey WriteKey(std::int64_t table)
{
    return {LockKey::Write, table, 0};
}
LockKey RecordKey(std::int64_t table, std::int64_t rid)
{
    return {LockKey::Record, table, rid};
}
}  // namespace

bool StoreLocks::TryOpen(std::int64_t tableId, TableOpenMode mode, const void* owner)
{
    // This creates an empty entry for a table not yet open, which is why a refusal by the space
    // below erases it again.
    OpenState& st = opens_[tableId];
    bool processHolds = !st.shared.empty() || st.exclusive;
    if (st.exclusive && st.exclusive != owner) return false;
    if (mode == TableOpenMode::Exclusive) {
        // The owner's own shared opens don't stand in the way, so a sole user can move up to
        // exclusive.
        for (const void* o : st.shared)
            if (o != owner) return false;
        if (!space_.TryLock(OpenKey(tableId), true)) {
            if (!processHolds) opens_.erase(tableId);
            return false;
        }
        st.exclusive = owner;
        return true;
    }
    // Only the first open in the process asks the space; later ones ride on the lock already held.
    if (!processHolds && !space_.TryLock(OpenKey(tableId), false)) {
        opens_.erase(tableId);
        return false;
    }
    st.shared.insert(owner);
    return true;
}

void StoreLocks::CloseOpen(std::int64_t tableId, const void* owner)
{
    auto it = opens_.find(tableId);
    if (it == opens_.end()) return;
    OpenState& st = it->second;
    // An owner with both kinds gives up the exclusive one first. After a shared and an exclusive
    // open by A, the first close converts the lock back to shared and the second unlocks it.
    if (st.exclusive == owner) {
        st.exclusive = nullptr;
        if (!st.shared.empty()) space_.TryLock(OpenKey(tableId), false);  // back to shared
    } else {
        auto s = st.shared.find(owner);
        // Erasing by iterator removes one open; erasing by value would drop all opens of this
        // owner.
        if (s != st.shared.end()) st.shared.erase(s);
    }
    if (st.shared.empty() && !st.exclusive) {
        space_.Unlock(OpenKey(tableId));
        opens_.erase(it);
    }
}

bool StoreLocks::TryLockRecord(std::int64_t tableId, std::int64_t rid, const void* owner)
{
    auto key = std::make_pair(tableId, rid);
    auto it = recordLocks_.find(key);
    // Asking again succeeds for the holder but is not counted, so a single UnlockRecord frees the
    // record.
    if (it != recordLocks_.end()) return it->second == owner;
    if (!space_.TryLock(RecordKey(tableId, rid), true)) return false;
    recordLocks_[key] = owner;
    return true;
}

void StoreLocks::UnlockRecord(std::int64_t tableId, std::int64_t rid, const void* owner)
{
    auto it = recordLocks_.find(std::make_pair(tableId, rid));
    // Only the holder can release; a call from another cursor, or for a record not locked here,
    // does nothing.
    if (it == recordLocks_.end() || it->second != owner) return;
    recordLocks_.erase(it);
    space_.Unlock(RecordKey(tableId, rid));
}

bool StoreLocks::RecordLockedByOther(std::int64_t tableId, std::int64_t rid, const void* owner)
{
    auto it = recordLocks_.find(std::make_pair(tableId, rid));
    // A lock held here answers at once; the space is asked only about other processes.
    if (it != recordLocks_.end()) return it->second != owner;
    return space_.LockedElsewhere(RecordKey(tableId, rid));
}

bool StoreLocks::TryWriteLock(std::int64_t tableId, const void* owner)
{
    auto it = writeLocks_.find(tableId);
    // As with records, repeated requests by the holder are not counted, and one release ends the
    // lock.
    if (it != writeLocks_.end()) return it->second == owner;
    if (!space_.TryLock(WriteKey(tableId), true)) return false;
    writeLocks_[tableId] = owner;
    return true;
}

void StoreLocks::ReleaseWriteLock(std::int64_t tableId, const void* owner)
{
    auto it = writeLocks_.find(tableId);
    if (it == writeLocks_.end() || it->second != owner) return;
    writeLocks_.erase(it);
    space_.Unlock(WriteKey(tableId));
}

bool StoreLocks::WriteLockedByOther(std::int64_t tableId, const void* owner)
{
    auto it = writeLocks_.find(tableId);
    if (it != writeLocks_.end()) return it->second != owner;
    return space_.LockedElsewhere(WriteKey(tableId));
}
