// Which server setting holds: only the installation root's own, and only one
// that no other user could have written or changed. No server is needed.
#include "DbTestUtil.h"

#include "platform/db/DbErrors.h"
#include "platform/db/ServerSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// It ends in a newline so that a test can append one more line to it.
const char* kSetting = "[server]\nhost=/nonexistent-socket-folder\ndatabase=kontaro\nuser=kontaro\n";

// An installation in tree/inst with a data directory inst/data/sistem; the
// test server's own setting is out of the way meanwhile.
struct Installation {
    // Holds process-wide state, the installation root and an environment variable, for the life of
    // one object. Two of these must not overlap: the first to be destroyed would clear the root
    // for the other.
    ScratchDir tree;
    std::optional<std::string> testServer;
    Installation()
    {
        // The folder's mode is then set outright instead of being left to the umask, because a
        // group-writable folder is itself a reason for refusal.
        tree.MakeDir("inst/data/sistem");
        ::chmod(tree.File("inst").c_str(), 0755);
        SetInstallationRoot(tree.File("inst"));
        // The value is copied before the variable is removed, as the pointer from getenv need not
        // survive unsetenv.
        if (const char* s = std::getenv("DESK_TEST_STORE_SERVER")) testServer = s;
        ::unsetenv("DESK_TEST_STORE_SERVER");
    }
    // Runs as well when a failed ASSERT leaves a test early. The root goes back to empty, not to
    // an earlier value, and the variable returns only if it was set before.
    ~Installation()
    {
        SetInstallationRoot("");
        if (testServer) ::setenv("DESK_TEST_STORE_SERVER", testServer->c_str(), 1);
    }
    std::string Directory() const { return tree.File("inst/data/sistem"); }
    // The refusal FindServerSetting raises, or "" when it raised nothing.
    std::string Refusal() const
    {
        // The return value is ignored, so "" stands both for a setting that was accepted and for
        // none found. The callers search the text for a reason, which an empty string cannot
        // satisfy.
        ServerChoice choice;
        try {
            FindServerSetting(Directory(), choice);
        } catch (const EDBEngineError& e) {
            return e.what();
        }
        return "";
    }
};

// Gives uid_t(-1) when there is no such user. chown reads that value as "leave the owner alone",
// so callers must check for it first.
uid_t NobodyUid()
{
    const passwd* pw = ::getpwnam("nobody");
    return pw ? pw->pw_uid : uid_t(-1);
}

}  // namespace

TEST(ServerSetting, OnlyTheInstallationRootsOwnSettingIsTakenWithTheSchemaOfThePathBelowIt)
{
    Installation inst;
    // Planted above the root and between the root and the directory: neither counts.
    inst.tree.Write("tables.server", kSetting);
    inst.tree.Write("inst/data/tables.server", kSetting);
    ServerChoice choice;
    EXPECT_FALSE(FindServerSetting(inst.Directory(), choice));
    // This folder holds a tables.server of its own, yet does not count as being on the server,
    // because it is not the root.
    EXPECT_FALSE(DirectoryOnServer(inst.tree.File("inst/data")));

    inst.tree.Write("inst/tables.server", kSetting);
    ::chmod(inst.tree.File("inst/tables.server").c_str(), 0644);
    ASSERT_TRUE(FindServerSetting(inst.Directory(), choice));
    EXPECT_EQ(choice.settingsFile, inst.tree.File("inst/tables.server"));
    // The schema is the directory's path relative to the root: inst/data/sistem below inst gives
    // "data/sistem".
    EXPECT_EQ(choice.schema, "data/sistem");
    // A folder outside the installation keeps its own file.
    EXPECT_FALSE(FindServerSetting(inst.tree.Path(), choice));
}

TEST(ServerSetting, ASettingOthersCouldChangeIsRefusedInCroatianWithTheReason)
{
    struct Case {
        const char* rule;
        mode_t fileMode;
        mode_t folderMode;
        const char* expected;
    };
    // Each case loosens either the file or its folder and leaves the other at an accepted mode, so
    // the reason can come from one side only. Mode 01777 is writable by the group too, but the
    // message must speak of all users, and the sticky bit does not excuse the folder.
    const Case cases[] = {
        {"a group-writable file", 0664, 0755, "datoteku smije mijenjati i grupa"},
        {"a file everyone may change", 0646, 0755, "datoteku smiju mijenjati svi korisnici"},
        {"a group-writable folder", 0644, 0775, "njezinu mapu smije mijenjati i grupa"},
        {"a folder everyone may change", 0644, 01777, "njezinu mapu smiju mijenjati svi korisnici"},
    };
    // A new installation for each case, so no mode carries over from the one before.
    for (const Case& c : cases) {
        Installation inst;
        inst.tree.Write("inst/tables.server", kSetting);
        ::chmod(inst.tree.File("inst/tables.server").c_str(), c.fileMode);
        ::chmod(inst.tree.File("inst").c_str(), c.folderMode);
        const std::string refusal = inst.Refusal();
        EXPECT_NE(refusal.find("Postavka poslužitelja " + inst.tree.File("inst/tables.server") + " se odbija"),
                  std::string::npos)
            << c.rule << ": " << refusal;
        EXPECT_NE(refusal.find(c.expected), std::string::npos) << c.rule << ": " << refusal;
        ::chmod(inst.tree.File("inst").c_str(), 0755);
    }
}

TEST(ServerSetting, ASettingOrAFolderOfAnotherUserIsRefused)
{
    // Only root may give a file away, so other runs skip the test instead of failing it.
    if (::geteuid() != 0 || NobodyUid() == uid_t(-1))
        GTEST_SKIP() << "needs root and the user nobody to give a file to another owner";
    for (bool folder : {false, true}) {
        Installation inst;
        inst.tree.Write("inst/tables.server", kSetting);
        ::chmod(inst.tree.File("inst/tables.server").c_str(), 0644);
        // One round hands over the file, the other only the folder, and each must be refused with
        // its own wording. gid_t(-1) leaves the group unchanged.
        ASSERT_EQ(::chown(inst.tree.File(folder ? "inst" : "inst/tables.server").c_str(), NobodyUid(), gid_t(-1)), 0);
        const std::string refusal = inst.Refusal();
        EXPECT_NE(refusal.find(folder ? "njezina mapa pripada drugom korisniku" : "datoteka pripada drugom korisniku"),
                  std::string::npos)
            << refusal;
    }
}

TEST(ServerSetting, TheConnectionAsksForTlsAndTheSettingMayOnlyInsist)
{
    ScratchDir dir;
    struct Case {
        const char* line;
        const char* sslmode;  // nullptr: refused
    };
    // With no sslmode line the login gets "prefer"; a line may ask for more, while "disable" and
    // "allow" are refused.
    const Case cases[] = {{"", "prefer"},
                          {"sslmode=require\n", "require"},
                          {"sslmode=verify-full\n", "verify-full"},
                          {"sslmode=disable\n", nullptr},
                          {"sslmode=allow\n", nullptr}};
    for (const Case& c : cases) {
        dir.Write("tables.server", std::string(kSetting) + c.line);
        try {
            const PgLogin login = ReadServerLogin(dir.File("tables.server"));
            // Reaching this point means the setting was accepted, which fails a case that expects
            // refusal. It has to be an ASSERT: the comparison below would otherwise be handed a
            // null pointer.
            ASSERT_NE(c.sslmode, nullptr) << c.line;
            EXPECT_EQ(login.sslmode, c.sslmode);
        } catch (const EDBEngineError& e) {
            // The message is printed when a line that should be accepted is refused. A refusal
            // must also list the permitted modes.
            EXPECT_EQ(c.sslmode, nullptr) << c.line << e.what();
            EXPECT_NE(std::string(e.what()).find("dopušteno je prefer, require"), std::string::npos) << e.what();
        }
    }
}
