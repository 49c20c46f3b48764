// What Send Mail hands the mail helper.
#include "pagora/app/SendMail.h"

#include "pagora/app/DocumentStrings.h"
#include "pagora/app/PubDoc.h"
#include "pagora/layout/BObject.h"
#include "pagora/layout/ProgramFolder.h"
#include "platform/base/Paths.h"
#include "platform/mfc/MessageBox.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Sending starts in OnFileSendMail, which makes sure the document is a regular file on disk, has
// MailHelperArguments try to copy it into the private folder, and passes the result to
// StartProgram. The length of the argument list carries the outcome: two entries mean a copy
// exists and must be removed later, one means the document's own path is in use. Once the helper
// runs, a detached thread owns the copy's removal; if the start fails, the caller removes it.
extern char** environ;

namespace {

bool WriteAll(int fd, const char* data, ssize_t size)
{
    // A write may take only part of the data: if 40000 of 65536 bytes go out, the next round
    // offers the remaining 25536. A result of zero counts as failure, so the loop cannot spin.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace

namespace {

// Kept apart from the string in PrivateTemporaryFolder because the exit handler needs it: this
// static is constructed before the handler is registered, so it is destroyed only after the
// handler has run.
std::string& MadeFolder()
{
    static std::string folder;
    return folder;
}

}  // namespace

void RemovePrivateTemporaryFolder()
{
    if (MadeFolder().empty()) return;
    std::error_code error;
    std::filesystem::remove_all(MadeFolder(), error);  // links inside are removed, never followed
}

const std::string& PrivateTemporaryFolder()
{
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/pagora-XXXXXX";
        // mkdtemp replaces the X's in place, so pattern then holds the real name. A failure is
        // remembered too, as the initializer runs once.
        if (!::mkdtemp(pattern.data())) return std::string();
        MadeFolder() = pattern;
        std::atexit(RemovePrivateTemporaryFolder);
        return pattern + "/";
    }();
    return folder;
}

std::string MailCopyName(unsigned long id)
{
    char name[32];
    // Id 0x2a gives "pagora002a.nbk"; 0x12345 gives "pagora12345.nbk", since the width is only a
    // minimum.
    std::snprintf(name, sizeof name, "pagora%04lx.nbk", id);
    return name;
}

bool CopyForMail(const std::string& source, const std::string& target)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    // An older copy of ours goes first; a link in its place is removed, never followed.
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) ::unlink(target.c_str());
    // O_EXCL makes the open fail if anything still has this name, such as a directory, which the
    // step above leaves alone.
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        if (!WriteAll(out, buffer, got)) {
            ok = false;
            break;
        }
    }
    ::close(in);
    // Close can report a delayed write error, so it counts towards success.
    if (::close(out) != 0) ok = false;
    if (!ok) ::unlink(target.c_str());
    return ok;
}

std::vector<std::string> MailHelperArguments(const std::string& document)
{
    const std::string& folder = PrivateTemporaryFolder();
    if (!folder.empty()) {
        const CBObject id;  // takes the next object id
        const std::string copy = folder + MailCopyName(id.GetId());
        if (CopyForMail(document, copy)) return {"/DELETE", copy};
    }
    return {document};
}

std::string MailHelperPath()
{
    return HelperProgramPath("sendkit32");
}

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& removeWhenDone)
{
    if (program.empty() || program.front() != '/') return false;
    if (::access(program.c_str(), X_OK) != 0) return false;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The lambda captures by value because it outlives this call.
    std::thread([child, removeWhenDone] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        if (!removeWhenDone.empty()) ::unlink(removeWhenDone.c_str());  // the job's copy, whatever became of the helper
    }).detach();
    return true;
}

void CBPubDoc::OnFileSendMail()
{
    if (IsModified()) {
        SaveDocumentAs();
        if (IsModified()) {
            AfxMessageBox(IDS_SEND_MAIL_FAILED, MB_ICONEXCLAMATION);
            return;
        }
    }
    const std::string path = m_strPathName.str();
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        // Never saved: there is no file to send.
        AfxMessageBox(IDS_SEND_MAIL_FAILED, MB_ICONEXCLAMATION);
        return;
    }
    const std::vector<std::string> arguments = MailHelperArguments(path);
    // Only a two-entry list names a file to remove; with one entry, arguments[0] is the user's
    // document.
    if (StartProgram(MailHelperPath(), arguments, arguments.size() == 2 ? arguments[1] : std::string())) return;
    if (arguments.size() == 2) ::unlink(arguments[1].c_str());  // the copy nobody will send
    AfxMessageBox(IDS_SEND_MAIL_FAILED, MB_ICONEXCLAMATION);
}
