// The record and write locks of a store's processes, in a hash table mapped
// from the lock file and guarded by a robust process-shared mutex.
#include "platform/db/SharedLockTable.h"

#include "platform/db/DbErrors.h"
#include "platform/db/LockFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t Magic = 0x324b4c53;  // the layout below, version 2
constexpr std::uint32_t Slots = 1024;
// A power of two, large enough that a run holding the locks of a whole range
// (a deletion of 100,000 rows) keeps the probe runs short: the file is sparse,
// and only the pages that locks fall on are ever written.
constexpr std::uint32_t Entries = 1u << 18;
constexpr std::uint32_t MaxInUse = Entries / 8 * 7;  // a table never fills: an empty entry ends every probe
constexpr std::int64_t SlotBase = std::int64_t{1} << 62;
constexpr std::int64_t InitByte = SlotBase - 1;

std::int64_t SlotByte(std::uint32_t slot)
{
    return SlotBase + slot;
}

struct Entry {
    std::int64_t table;
    std::int64_t id;
    std::uint32_t generation;  // of the slot when the lock was taken
    std::uint16_t slot;
    std::uint8_t kind;
    std::uint8_t used;
};

std::uint32_t Home(std::uint8_t kind, std::int64_t table, std::int64_t id)
{
    std::uint64_t h = static_cast<std::uint64_t>(table) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(id) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h ^= kind;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h) & (Entries - 1);
}

[[noreturn]] void Fail(const std::string& what)
{
    RaiseEngineError(DbErrorCode::General, what + ": " + std::strerror(errno));
}

}  // namespace

struct SharedLockTable::Shared {
    std::uint32_t magic;
    std::uint32_t entries;
    pthread_mutex_t mutex;
    std::uint32_t generation[Slots];
    std::uint32_t held[Slots];  // entries per slot, so that a slot holding none is purged at once
    std::uint32_t inUse;        // entries in all; kept below MaxInUse, so every probe run ends
    Entry entry[Entries];

    int Find(std::uint8_t kind, std::int64_t table, std::int64_t id) const
    {
        for (std::uint32_t i = Home(kind, table, id), n = 0; n < Entries; i = (i + 1) & (Entries - 1), ++n) {
            const Entry& e = entry[i];
            if (!e.used) return -1;
            if (e.kind == kind && e.table == table && e.id == id) return static_cast<int>(i);
        }
        return -1;
    }
    bool Insert(const Entry& e)
    {
        if (inUse >= MaxInUse) return false;
        for (std::uint32_t i = Home(e.kind, e.table, e.id), n = 0; n < Entries; i = (i + 1) & (Entries - 1), ++n)
            if (!entry[i].used) {
                entry[i] = e;
                entry[i].used = 1;
                ++held[e.slot];
                ++inUse;
                return true;
            }
        return false;
    }
    // Removes entry i, moving later entries of its probe run back into the gap.
    void Remove(std::uint32_t i)
    {
        --held[entry[i].slot];
        --inUse;
        for (std::uint32_t j = i;;) {
            j = (j + 1) & (Entries - 1);
            const Entry& e = entry[j];
            if (!e.used) break;
            const std::uint32_t k = Home(e.kind, e.table, e.id);
            // e may fill the gap at i when its home does not lie cyclically in (i, j].
            const bool homeBetween = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (!homeBetween) {
                entry[i] = e;
                i = j;
            }
        }
        entry[i].used = 0;
    }
    // After a process died holding the mutex: every entry put back in its place.
    void Rebuild()
    {
        std::vector<Entry> kept;
        for (const Entry& e : entry)
            if (e.used) kept.push_back(e);
        for (Entry& e : entry) e.used = 0;
        for (std::uint32_t& n : held) n = 0;
        inUse = 0;
        for (const Entry& e : kept)
            if (Find(e.kind, e.table, e.id) < 0) Insert(e);
    }
};

class SharedLockTable::Guard {
public:
    explicit Guard(Shared& s) : s_(s)
    {
        int rc = pthread_mutex_lock(&s_.mutex);
        if (rc == EOWNERDEAD) {
            s_.Rebuild();
            pthread_mutex_consistent(&s_.mutex);
        } else if (rc != 0) {
            errno = rc;
            Fail("Lock table");
        }
    }
    ~Guard() { pthread_mutex_unlock(&s_.mutex); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    Shared& s_;
};

SharedLockTable::SharedLockTable(LockFile& file) : file_(file)
{
    const int fd = file_.Descriptor();
    file_.LockWait(InitByte);
    struct stat st;
    if (::fstat(fd, &st) != 0 ||
        (st.st_size < static_cast<off_t>(sizeof(Shared)) && ::ftruncate(fd, sizeof(Shared)) != 0)) {
        file_.Unlock(InitByte);
        Fail("Lock table size");
    }
    // What lies beyond the file's old end reads as zeros already: only the part it had is cleared.
    const std::size_t written = std::min<std::size_t>(static_cast<std::size_t>(st.st_size), sizeof(Shared));
    void* map = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
        file_.Unlock(InitByte);
        Fail("Lock table map");
    }
    shared_ = static_cast<Shared*>(map);
    if (shared_->magic != Magic || shared_->entries != Entries) {
        std::memset(static_cast<void*>(shared_), 0, written);
        pthread_mutexattr_t attr;
        pthread_mutexattr_init(&attr);
        pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
        pthread_mutex_init(&shared_->mutex, &attr);
        pthread_mutexattr_destroy(&attr);
        shared_->entries = Entries;
        shared_->magic = Magic;
    }
    file_.Unlock(InitByte);
    std::uint32_t s = 0;
    while (s < Slots && !file_.TryLock(SlotByte(s), true)) ++s;
    if (s == Slots) {
        ::munmap(map, sizeof(Shared));
        RaiseEngineError(DbErrorCode::General, "Too many processes use the tables of this directory.");
    }
    slot_ = s;
    Guard g(*shared_);
    generation_ = ++shared_->generation[slot_];
    PurgeSlot(slot_);  // what a process that held the slot before left behind
}

SharedLockTable::~SharedLockTable()
{
    {
        Guard g(*shared_);
        PurgeSlot(slot_);
    }
    file_.Unlock(SlotByte(slot_));
    ::munmap(shared_, sizeof(Shared));
}

void SharedLockTable::PurgeSlot(std::uint32_t slot)
{
    for (std::uint32_t i = 0; i < Entries && shared_->held[slot] > 0;) {
        const Entry& e = shared_->entry[i];
        if (e.used && e.slot == slot) {
            shared_->Remove(i);  // an entry moved into i is looked at again
            continue;
        }
        ++i;
    }
}

bool SharedLockTable::SlotAlive(std::uint32_t slot)
{
    return file_.LockedElsewhere(SlotByte(slot));
}

bool SharedLockTable::TryLock(std::uint8_t kind, std::int64_t table, std::int64_t id)
{
    Guard g(*shared_);
    for (int i; (i = shared_->Find(kind, table, id)) >= 0;) {
        const Entry& e = shared_->entry[i];
        if (e.slot == slot_ && e.generation == generation_) return true;
        const bool stale = e.slot == slot_ || e.generation != shared_->generation[e.slot] || !SlotAlive(e.slot);
        if (!stale) return false;
        shared_->Remove(static_cast<std::uint32_t>(i));
    }
    Entry e{table, id, generation_, static_cast<std::uint16_t>(slot_), kind, 1};
    if (!shared_->Insert(e)) RaiseEngineError(DbErrorCode::General, "Too many locks on the tables of this directory.");
    return true;
}

void SharedLockTable::Unlock(std::uint8_t kind, std::int64_t table, std::int64_t id)
{
    Guard g(*shared_);
    int i = shared_->Find(kind, table, id);
    if (i < 0) return;
    const Entry& e = shared_->entry[i];
    if (e.slot == slot_ && e.generation == generation_) shared_->Remove(static_cast<std::uint32_t>(i));
}

bool SharedLockTable::LockedElsewhere(std::uint8_t kind, std::int64_t table, std::int64_t id)
{
    Guard g(*shared_);
    int i = shared_->Find(kind, table, id);
    if (i < 0) return false;
    const Entry& e = shared_->entry[i];
    if (e.slot == slot_ && e.generation == generation_) return false;
    if (e.slot == slot_ || e.generation != shared_->generation[e.slot] || !SlotAlive(e.slot)) {
        shared_->Remove(static_cast<std::uint32_t>(i));
        return false;
    }
    return true;
}
