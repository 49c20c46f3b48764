// Replacing a file whole: the new content arrives complete or not at all, a
// failure at any step leaves the old file and no temporary file, and strace
// (an independent witness) sees the file synced before the rename and the
// folder synced after it.

#include "platform/base/AtomicFile.h"

#include "platform/testing/CommandOutput.h"
#include "platform/testing/Restricted.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs the whole-file replace, copy and read functions on real files, in a fresh ScratchDir per
// case, and then checks error, step, content, mode and folder listing. Failures come from the
// system itself: permission bits, a file size limit, a folder in the target's place. Cases that
// depend on permission bits go through AsOrdinaryUser, since root is not held back by them. The
// last test forks a child, traces it with strace and compares the order of its system calls.
unsigned ModeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

mode_t Umask()
{
    // The mask can be read only by setting it, so it is 0 for a moment and then put back; a file
    // created by another thread in between would get too wide a mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

TEST(AtomicFileTest, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile)
{
    // Four times the 64 KiB limit used below, so the write fails with part of the content already
    // out.
    const std::string big(256 * 1024, 'x');
    const auto plain = [](const std::string& t) { return ReplaceFileWhole(t, "new"); };
    struct Case {
        const char* name;
        std::function<void(const ScratchDir&)> arrange;  // the old state
        std::string folder, file;                        // the target, below the scratch dir
        std::function<ReplaceResult(const std::string&)> replace;
        int error;
        ReplaceStep step;
        std::vector<std::string> after;  // the folder's names afterwards
    } cases[] = {
        {"a new file",
         [](const ScratchDir& d) { d.MakeDir("f"); },
         "f",
         "new.txt",
         plain,
         0,
         ReplaceStep::None,
         {"new.txt"}},
        {"replacing a file",
         [](const ScratchDir& d) { d.Write("f/old.txt", "old content"); },
         "f",
         "old.txt",
         plain,
         0,
         ReplaceStep::None,
         {"old.txt"}},
        {"a folder that cannot be written",
         [](const ScratchDir& d) {
             // The file is written before f loses its write permission. The scratch folder itself
             // is opened to 0755 so that another user can reach f, and the failure then comes from
             // f alone.
             d.Write("f/old.txt", "old content");
             ::chmod(d.Path().c_str(), 0755);
             ::chmod(d.File("f").c_str(), 0555);
         },
         "f",
         "old.txt",
         [&](const std::string& t) { return AsOrdinaryUser<ReplaceResult>([&] { return plain(t); }); },
         EACCES,
         ReplaceStep::Create,
         {"old.txt"}},
        {"a missing folder", [](const ScratchDir&) {}, "", "no/such.txt", plain, ENOENT, ReplaceStep::Create, {}},
        {"the size limit hit midway",
         [](const ScratchDir& d) { d.Write("f/old.txt", "old content"); },
         "f",
         "old.txt",
         [&big](const std::string& t) {
             FileSizeLimit limit(64 * 1024);
             return ReplaceFileWhole(t, big);
         },
         EFBIG,
         ReplaceStep::Write,
         {"old.txt"}},
        {"the target a directory",
         [](const ScratchDir& d) { d.Write("f/old.txt/inner", "old content"); },
         "f",
         "old.txt",
         plain,
         EISDIR,
         ReplaceStep::Rename,
         {"old.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        c.arrange(dir);
        const std::string relative = c.folder.empty() ? c.file : c.folder + "/" + c.file;
        // Stays empty when there is no old file and when the target is a folder, which cannot be
        // read as a file; the last branch below then has nothing to compare.
        const std::string old = dir.Exists(relative) && !dir.Exists(relative + "/inner") ? dir.Read(relative) : "";
        // The chmod after the call undoes the 0555 of the unwritable folder. In the case without
        // an f it fails, which does no harm and is not checked.
        const ReplaceResult result = c.replace(dir.File(relative));
        ::chmod(dir.File("f").c_str(), 0755);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.step, c.step);
        EXPECT_EQ(bool(result), c.error == 0);
        // For the missing folder c.folder is empty, so the scratch folder itself is listed and
        // must hold nothing.
        EXPECT_EQ(dir.List(c.folder), c.after) << "no temporary file is left";
        if (c.error == 0) {
            EXPECT_EQ(dir.Read(relative), "new");
        } else if (c.error == EISDIR) {
            // The rename is the step that fails here, when the temporary file is already complete,
            // so this case also covers its removal at the latest point.
            EXPECT_EQ(dir.Read(relative + "/inner"), "old content");
        } else if (!old.empty()) {
            EXPECT_EQ(dir.Read(relative), old) << "the old file is whole";
        }
    }
}

// With a umask of 022 the default 0666 gives 0644, even over an old file of 0640. With the second
// option set to true an old file's mode wins unchanged, and the given mode, less the umask, counts
// only where no old file exists.
TEST(AtomicFileTest, TheNewFileGetsTheOldModeOrTheGivenOneLessTheUmask)
{
    struct Case {
        unsigned oldMode;  // 0: no old file
        ReplaceOptions options;
        unsigned expected;
    } cases[] = {
        {0, {}, 0666 & ~Umask()},
        {0, {0600, true, false}, 0600 & ~Umask()},
        {0640, {}, 0666 & ~Umask()},
        {0640, {0666, true, false}, 0640},
        {0444, {0666, true, false}, 0444},
    };
    for (const Case& c : cases) {
        // The trace prints the mode in decimal, so 0640 shows up as 416.
        SCOPED_TRACE(c.oldMode);
        ScratchDir dir;
        if (c.oldMode) {
            dir.Write("x", "old");
            ::chmod(dir.File("x").c_str(), c.oldMode);
        }
        // Succeeds over a 0444 file too, because a rename needs write permission on the folder and
        // not on the file it replaces.
        ASSERT_TRUE(ReplaceFileWhole(dir.File("x"), "new", c.options));
        EXPECT_EQ(ModeOf(dir.File("x")), c.expected);
    }
}

TEST(AtomicFileTest, ASymbolicLinkIsFollowedOnlyWhenAsked)
{
    for (bool follow : {true, false}) {
        SCOPED_TRACE(follow);
        ScratchDir dir;
        dir.Write("real", "old");
        // The link text is relative and is resolved from the link's own folder, so it means the
        // "real" beside it.
        ASSERT_EQ(::symlink("real", dir.File("link").c_str()), 0);
        ReplaceOptions options;
        options.followLink = follow;
        AtomicFileWriter writer(dir.File("link"), options);
        // Target() shows which name the rename will hit. When followed, that is "real" and the
        // link survives; otherwise the link itself is replaced by a plain file and "real" keeps
        // its old content.
        EXPECT_EQ(writer.Target(), follow ? dir.File("real") : dir.File("link"));
        ASSERT_TRUE(writer.Write("new") && writer.Commit());
        std::error_code ec;
        EXPECT_EQ(std::filesystem::is_symlink(dir.File("link"), ec), follow);
        EXPECT_EQ(dir.Read("real"), follow ? "new" : "old");
        // Holds both ways: once through the link, once from the file that took its place.
        EXPECT_EQ(dir.Read("link"), "new");
    }
}

TEST(AtomicFileTest, AWriterLeftUncommittedRemovesItsTemporaryFile)
{
    ScratchDir dir;
    dir.Write("x", "old");
    try {
        AtomicFileWriter writer(dir.File("x"));
        ASSERT_TRUE(writer.Write("half of "));
        // Two names are x and the temporary file. Lying in the same folder keeps both on one file
        // system, which rename requires.
        EXPECT_EQ(dir.List().size(), 2u) << "the temporary file lies beside the target";
        // Unwinding destroys the writer without a Commit, so the clean-up has to come from its
        // destructor.
        throw std::runtime_error("the content could not be made");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(dir.List(), std::vector<std::string>{"x"});
    EXPECT_EQ(dir.Read("x"), "old");
}

TEST(AtomicFileTest, FilesAndLinksPlantedBesideTheTargetAreNeitherOpenedNorRemoved)
{
    ScratchDir dir;
    dir.Write("outside", "not ours");
    dir.Write("x", "old");
    dir.Write("x.tmp", "a stale leftover, longer than the new content");
    // Likely names for a temporary file are taken by links to "outside"; a writer that opened one
    // of them would change that file.
    for (const char* name : {"x.XXXXXX", "x.new", "x~"})
        ASSERT_EQ(::symlink(dir.File("outside").c_str(), dir.File(name).c_str()), 0);
    ASSERT_TRUE(ReplaceFileWhole(dir.File("x"), "new"));
    EXPECT_EQ(dir.Read("x"), "new");
    EXPECT_EQ(dir.Read("outside"), "not ours");
    EXPECT_EQ(dir.Read("x.tmp"), "a stale leftover, longer than the new content");
    // The exact list proves both halves: no planted name was removed and no temporary file was
    // left.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"outside", "x", "x.XXXXXX", "x.new", "x.tmp", "x~"}));
}

TEST(AtomicFileTest, ACopyReplacesALinkAtItsTargetInsteadOfWritingThroughIt)
{
    ScratchDir dir;
    dir.Write("outside", "not ours");
    dir.Write("x", "the original");
    ASSERT_EQ(::symlink(dir.File("outside").c_str(), dir.File("x.bak").c_str()), 0);
    // The backup name is a link to a file elsewhere. The copy must take the link's place, so
    // "outside" keeps its content.
    ASSERT_TRUE(CopyFileWhole(dir.File("x"), dir.File("x.bak"), {.mode = 0600}));
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("x.bak"), ec));
    EXPECT_EQ(dir.Read("x.bak"), "the original");
    // The mode comes from the option less the umask, not from the file copied.
    EXPECT_EQ(ModeOf(dir.File("x.bak")), 0600u & ~unsigned(Umask()));
    EXPECT_EQ(dir.Read("outside"), "not ours");

    // A source that cannot be read must be noticed before anything appears under the target name.
    const ReplaceResult missing = CopyFileWhole(dir.File("none"), dir.File("y"));
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_FALSE(dir.Exists("y"));
}

TEST(AtomicFileTest, AFileReadWholeTellsAMissingFileFromAnUnreadableOne)
{
    ScratchDir dir;
    // 40003 bytes with a distinct ending, so a read that stops early or loses its last piece shows
    // up in the final comparison.
    dir.Write("x", std::string(40000, 'a') + "end");
    dir.Write("folder/inner", "");
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod(dir.File("x").c_str(), 0);
    struct Case {
        const char* name;
        std::string path;
        int error;
    } cases[] = {
        {"a missing file", dir.File("missing"), ENOENT},
        {"a folder", dir.File("folder"), EISDIR},
        {"no right to read", dir.File("x"), EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int error = AsOrdinaryUser<int>([&] {
            // The buffer starts filled to check that a failed read empties it. If it does not, -1
            // is returned, which matches none of the expected error codes.
            std::string bytes = "stale";
            const int e = ReadFileWhole(c.path, bytes);
            return bytes.empty() ? e : -1;
        });
        EXPECT_EQ(error, c.error);
    }
    ::chmod(dir.File("x").c_str(), 0644);
    std::string bytes;
    EXPECT_EQ(ReadFileWhole(dir.File("x"), bytes), 0);
    EXPECT_EQ(bytes, std::string(40000, 'a') + "end");
}

// strace, attached to a child that replaces a file, records the system calls:
// the data is synced before the rename, the folder after it.
TEST(AtomicFileTest, StraceSeesTheFileSyncedBeforeTheRenameAndTheFolderAfter)
{
    if (CommandOutput("command -v strace").empty()) GTEST_SKIP() << "strace is not installed";
    ScratchDir dir;
    dir.Write("x", "old");
    const std::string target = dir.File("x");
    const pid_t child = ::fork();
    // strace is started by the parent and is no ancestor of this child. Where the kernel lets only
    // ancestors trace a process, PR_SET_PTRACER_ANY lifts that for the child. It leaves through
    // _exit so that it does not run the test program's own exit work a second time.
    if (child == 0) {
        ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
        // Waits until the tracer is attached, then works.
        for (int i = 0; i < 1000; ++i) {
            // TracerPid stays 0 until a tracer is attached. The wait is bounded, 1000 rounds of 10
            // ms or about ten seconds, so the child finishes even if strace never gets hold of it.
            std::ifstream status("/proc/self/status");
            std::string line;
            bool traced = false;
            while (std::getline(status, line))
                if (line.rfind("TracerPid:", 0) == 0) traced = std::stoi(line.substr(10)) != 0;
            if (traced) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::_exit(ReplaceFileWhole(target, "new") ? 0 : 1);
    }
    const std::string log = dir.File("trace.log");
    // strace ends by itself when the traced child exits.
    const std::string trace = CommandOutput("strace -qq -e trace=openat,fsync,rename,renameat,renameat2 -o '" + log +
                                            "' -p " + std::to_string(child) + " 2>&1");
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << trace;
    // Tracing may be forbidden on the machine; a log without any openat then means the test could
    // not observe anything, which is a skip and not a failure.
    if (!dir.Exists("trace.log") || dir.Read("trace.log").find("openat(") == std::string::npos)
        GTEST_SKIP() << "strace could not follow the child: " << trace;
    const std::string calls = dir.Read("trace.log");
    // Each call of interest in order, with the descriptor it worked on.
    const auto at = [&](const std::string& what, std::size_t from = 0) { return calls.find(what, from); };
    // The temporary file is recognised by its name, the target's path followed by a dot; later
    // searches start here and so pass over earlier calls.
    const std::size_t created = at("openat(AT_FDCWD, \"" + target + ".");
    ASSERT_NE(created, std::string::npos) << calls;
    // If no fsync is found this is npos, the largest value, so the EXPECT_LT against the rename
    // fails as well.
    const std::size_t fileSync = at("fsync(", created);
    const std::size_t rename = at("rename", created);
    // Searched from the rename onwards, with the closing quote after the path, so that neither an
    // earlier opening of the folder nor a file inside it can match.
    const std::size_t folderOpen = at("openat(AT_FDCWD, \"" + dir.Path() + "\", ", rename);
    ASSERT_NE(rename, std::string::npos) << calls;
    ASSERT_NE(folderOpen, std::string::npos) << calls;
    // The first fsync after the folder was opened stands for the folder's own sync; the file's
    // sync lies before the rename.
    const std::size_t folderSync = at("fsync(", folderOpen);
    EXPECT_LT(fileSync, rename) << calls;
    EXPECT_NE(folderSync, std::string::npos) << calls;
    EXPECT_EQ(dir.Read("x"), "new");
}

}  // namespace
