// Send Mail: the helper beside the program file (never one of the program or
// current folder) gets an argument vector
// ("/DELETE", the copy) without a shell, the copy lies in the private
// temporary folder under "pagora" + the id in at least four hex digits, is
// made without following links, and nothing to send gives 3039 without the
// helper.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "pagora/app/SendMail.h"
#include "pagora/app/tests/DocumentFixture.h"
#include "pagora/layout/ProgramFolder.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/ScratchDir.h"

using namespace app_testing;

namespace {

// Runs Send Mail from the document command to a real child process and checks what that process
// received. The fixture installs a shell script as the helper; it records its arguments and keeps
// a copy of the file it was given, and the tests poll for those traces because the helper runs on
// its own. Other tests check the helper's location, the failure message, the naming and making of
// the copy, and the removal of the private folder at exit. The program file source and installed
// folder are shared settings, so the fixture sets them before a test and puts them back
// afterwards.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SendMail : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The program folder (documents, settings) and the folder of the
        // program file (helpers) are two folders.
        fDir.MakeDir("installed");
        // The function captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        SetProgramFileSource([this] { return fDir.File("PAGORA.EXE"); });
        SetInstalledProgramFolder(fDir.File("installed"));
        // The helper writes its arguments one a line, then a copy of the file it got.
        std::ofstream helper(fDir.File("installed/sendkit32"));
        // The arguments go to args.tmp, which is renamed to args as the last step. Once args
        // exists, both the list and sent.nbk are therefore finished, and a polling test cannot
        // read half a list.
        helper << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << fDir.File("args.tmp") << "'\n"
               << "cp \"$2\" '" << fDir.File("sent.nbk") << "'\n"
               << "mv '" << fDir.File("args.tmp") << "' '" << fDir.File("args") << "'\n";
        // Closing flushes the script and ends write access; Linux refuses to execute a file that
        // is still open for writing.
        helper.close();
        ::chmod(fDir.File("installed/sendkit32").c_str(), 0755);
    }
    void TearDown() override
    {
        SetProgramFileSource(ProgramFolderDefault);
        SetInstalledProgramFolder("");
        DocumentTest::TearDown();
    }
    // Whether the file is gone within 5 s.
    static bool GoneSoon(const std::string& path)
    {
        for (int waited = 0; waited < 5000 && access(path.c_str(), F_OK) == 0; waited += 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Asks again instead of judging by the time waited, so a file that disappears during the
        // last pause still counts as gone.
        return access(path.c_str(), F_OK) != 0;
    }
    // The helper's arguments, once it has run (none when it did not within 5 s).
    std::vector<std::string> HelperArguments(int waitMs = 5000)
    {
        // Waits in steps of 20 ms and stops early once args appears. A test that expects no helper
        // passes a short limit, since it has to sit out the whole wait.
        for (int waited = 0; waited < waitMs && access(fDir.File("args").c_str(), F_OK) != 0; waited += 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::vector<std::string> lines;
        // If the file does not exist the stream fails to open, the loop reads nothing and the list
        // stays empty.
        std::ifstream in(fDir.File("args"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    ScratchDir fDir;
};

TEST_F(SendMail, TheHelperGetsTheCopyInThePrivateFolderAsAnArgumentVector)
{
    CBPubDoc doc;
    Build(doc, 2, 6);
    // The quotes, spaces and semicolon would be taken apart by a shell, so this name shows up any
    // command line built from it.
    const std::string path = fDir.File("my 'spring' news; rm -rf x.nbk");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    doc.SetPathName(path.c_str(), FALSE);
    // Read before the command runs, because the copy's name is expected to carry the next object
    // id.
    const DWORD nextId = CBObject::s_lastId + 1;
    {
        DialogScript script;  // no message
        doc.OnCmdMsg(ID_FILE_SEND_MAIL, CN_COMMAND, nullptr);
    }
    const std::vector<std::string> args = HelperArguments();
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0], "/DELETE");
    EXPECT_EQ(args[1], PrivateTemporaryFolder() + MailCopyName(nextId));
    EXPECT_TRUE(std::regex_match(args[1], std::regex(".*/pagora[0-9a-f]{4,}\\.nbk")));
    // Compares the helper's own copy, since the file named in its arguments is removed once the
    // job ends.
    EXPECT_EQ(FileBytes(fDir.File("sent.nbk")), FileBytes(path)) << "the copy is the saved document";
    struct stat st;
    ASSERT_EQ(::stat(PrivateTemporaryFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(GoneSoon(args[1])) << "the copy goes when the helper's job ends, though it left it";
    doc.DeleteContents();
}

TEST_F(SendMail, AHelperInTheProgramFolderOrTheCurrentFolderIsNeverRun)
{
    // Files named as the helper where a document or the current folder would find it.
    const std::string marker = fDir.File("planted-ran");
    // Both spellings are planted so that a lookup ignoring case would come upon one as well.
    for (const char* planted : {"sendkit32", "SENDKIT32"}) {
        std::ofstream helper(fDir.File(planted));
        helper << "#!/bin/sh\ntouch '" << marker << "'\n";
        helper.close();
        ::chmod(fDir.File(planted).c_str(), 0755);
    }
    const std::string before = std::filesystem::current_path();
    // The scratch folder now is both the current folder and the folder of PAGORA.EXE, so the same
    // planted files cover both places.
    std::filesystem::current_path(fDir.Path());
    EXPECT_EQ(MailHelperPath(), fDir.File("installed/sendkit32"));
    // With no installed folder set, the helper is looked for beside the running executable, which
    // /proc/self/exe names.
    SetInstalledProgramFolder("");
    EXPECT_EQ(MailHelperPath(), std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/sendkit32");
    SetInstalledProgramFolder(fDir.File("installed"));
    CBPubDoc doc;
    Build(doc, 2, 6);
    ASSERT_TRUE(doc.OnSaveDocument(fDir.File("saved.nbk").c_str()));
    doc.SetPathName(fDir.File("saved.nbk").c_str(), FALSE);
    {
        DialogScript script;  // no message
        doc.OnFileSendMail();
    }
    // Waiting for the installed helper first gives the marker check below its meaning: by then the
    // send has run its course.
    EXPECT_EQ(HelperArguments().size(), 2u) << "the installed helper ran";
    std::filesystem::current_path(before);
    EXPECT_NE(access(marker.c_str(), F_OK), 0) << "the planted one did not";
    doc.DeleteContents();
}

TEST(MailFolder, ThePrivateFolderIsRemovedWithWhatItHoldsWhenTheProgramExits)
{
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // The folder is removed at program exit, so a child process does the exiting and sends the
    // folder's name back through the pipe.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        const std::string folder = PrivateTemporaryFolder();
        {
            // The temporary stream closes at the end of the statement, leaving a file in the
            // folder; removing just an empty folder would not pass.
            std::ofstream(folder + "left.nbk") << "a copy whose helper never ran";
        }
        (void)!::write(pipe[1], folder.data(), folder.size());
        ::close(pipe[1]);
        // std::exit runs exit handlers and static destructors, which _exit would skip.
        std::exit(0);
    }
    ::close(pipe[1]);
    char buffer[4096];
    std::string folder;
    // The read returns 0 only after both processes have closed their write ends, which is why the
    // parent closes its own before this loop.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) folder.append(buffer, std::size_t(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // An empty name would let the last check pass for nothing, because access fails on an empty
    // path too.
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(::access(folder.c_str(), F_OK), 0) << folder;
}

TEST_F(SendMail, NothingToSendOrNoHelperGives3039AndStartsNothing)
{
    CBPubDoc doc;
    Build(doc, 2, 6);
    // The path names no existing file and the document is unmodified, so the command fails without
    // asking to save.
    doc.SetPathName(fDir.File("Untitled").c_str(), FALSE);
    doc.SetModifiedFlag(FALSE);
    {
        DialogScript script;
        script.ExpectMessage("Failed to send mail.");
        doc.OnFileSendMail();  // never saved: no file
    }
    doc.SetModifiedFlag(TRUE);
    {
        DialogScript script;
        script.Expect({.kind = "save-file"}).Cancel();
        script.ExpectMessage("Failed to send mail.");
        doc.OnFileSendMail();  // modified, and the save was cancelled
    }
    // One short wait after both attempts is enough to show that neither started the helper.
    EXPECT_TRUE(HelperArguments(200).empty());
    // Now the document is saved and unmodified by name, leaving the deleted helper as the reason
    // for the failure.
    ASSERT_TRUE(doc.OnSaveDocument(fDir.File("saved.nbk").c_str()));
    doc.SetPathName(fDir.File("saved.nbk").c_str(), FALSE);
    ::unlink(fDir.File("installed/sendkit32").c_str());
    {
        DialogScript script;
        script.ExpectMessage("Failed to send mail.");
        doc.OnFileSendMail();  // no helper
    }
    doc.DeleteContents();
}

TEST(MailCopy, NamesHaveAtLeastFourZeroPaddedHexDigits)
{
    // Four digits are a minimum, not a limit: 0x2a is padded to 002a, while 0x12345 keeps its five
    // digits.
    EXPECT_EQ(MailCopyName(0x2a), "pagora002a.nbk");
    EXPECT_EQ(MailCopyName(0xbeef), "pagorabeef.nbk");
    EXPECT_EQ(MailCopyName(0x12345), "pagora12345.nbk");
}

TEST(MailCopy, ALinkInTheCopysPlaceIsReplacedNeverFollowed)
{
    ScratchDir dir;
    {
        std::ofstream(dir.File("doc.nbk")) << "document";
    }
    {
        std::ofstream(dir.File("victim")) << "victim";
    }
    // Opening copy.nbk for plain writing would go through this link and overwrite the victim file.
    ASSERT_EQ(::symlink(dir.File("victim").c_str(), dir.File("copy.nbk").c_str()), 0);
    EXPECT_TRUE(CopyForMail(dir.File("doc.nbk"), dir.File("copy.nbk")));
    EXPECT_EQ(FileBytes(dir.File("victim")), "victim");
    EXPECT_EQ(FileBytes(dir.File("copy.nbk")), "document");
    struct stat st;
    // lstat looks at the entry itself; stat would follow a link and report a regular file either
    // way.
    ASSERT_EQ(::lstat(dir.File("copy.nbk").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(CopyForMail(dir.File("missing.nbk"), dir.File("other.nbk")));
    EXPECT_NE(::access(dir.File("other.nbk").c_str(), F_OK), 0) << "no copy left";
}

}  // namespace
