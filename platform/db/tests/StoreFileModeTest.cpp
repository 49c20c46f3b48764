// A store's file holds users and password digests: it is its owner's alone
// whatever the umask, and another user cannot read it.
#include "DbTestUtil.h"

#include "platform/db/Store.h"
#include "platform/testing/Restricted.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks the permission bits of the SQLite store's files, first for a new store under a umask of
// zero, then for stores whose mode was changed between two openings. ModeOf gives 0 for a missing
// file, which matches no expected mode.
unsigned ModeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

struct Umask {
    explicit Umask(mode_t mask) : old(::umask(mask)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};

TEST(StoreFileMode, ANewStoreAndItsJournalAreTheOwnersAloneWhateverTheUmask)
{
    ScratchDir dir;
    ::chmod(dir.Path().c_str(), 0755);  // others may pass, as in a shared folder
    {
        Umask none(0);
        std::shared_ptr<Store> store = OpenSqliteStore(dir.Path());
        store->TableNames();
        EXPECT_EQ(ModeOf(dir.File("tables.sqlite")), 0600u);
        // Checked while the store is open, because SQLite removes the log when its last connection
        // closes.
        EXPECT_EQ(ModeOf(dir.File("tables.sqlite-wal")), 0600u);
    }
    const std::string file = dir.File("tables.sqlite");
    const int error = AsOrdinaryUser<int>([&] {
        const int fd = ::open(file.c_str(), O_RDONLY);
        if (fd >= 0) ::close(fd);
        return fd >= 0 ? 0 : errno;
    });
    // The refusal is expected only in a run as root; in other runs the result is not checked.
    if (::geteuid() == 0) {
        EXPECT_EQ(error, EACCES) << "nobody reads the store";
    }
}

TEST(StoreFileMode, AStoreLeftAtTheOldDefaultIsTightenedAndAGroupSharedOneKept)
{
    struct Case {
        unsigned before, after;
    };
    // Modes with group write stay as they are; the others end at 0600.
    for (const Case c : {Case{0644, 0600}, Case{0604, 0600}, Case{0600, 0600}, Case{0664, 0664}, Case{0660, 0660}}) {
        ScratchDir dir;
        OpenSqliteStore(dir.Path())->TableNames();
        ::chmod(dir.File("tables.sqlite").c_str(), c.before);
        OpenSqliteStore(dir.Path())->TableNames();
        EXPECT_EQ(ModeOf(dir.File("tables.sqlite")), c.after) << std::oct << c.before;
    }
}

}  // namespace
