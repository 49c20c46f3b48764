// Test code run under the limits of an ordinary process.
#include "platform/testing/Restricted.h"

#include <csignal>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Puts the limits of an ordinary process on test code. The limit object ignores SIGXFSZ, then
// lowers only the soft file-size limit, so the untouched hard limit lets the destructor raise it
// again. The function below forks when it runs as root, gives up root in the child and sends the
// work's bytes to the parent through a pipe.
FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

std::string AsOrdinaryUserBytes(const std::function<std::string()>& work)
{
    if (::geteuid() != 0) return work();
    int ends[2];
    if (::pipe(ends) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return {};
    }
    if (child == 0) {
        ::close(ends[0]);
        constexpr uid_t kNobody = 65534;
        // Groups go first: once setuid has given up root, the process may no longer change them.
        if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
            const std::string bytes = work();
            for (std::size_t done = 0; done < bytes.size();) {
                const ssize_t n = ::write(ends[1], bytes.data() + done, bytes.size() - done);
                if (n <= 0) break;
                done += std::size_t(n);
            }
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string bytes;
    char buffer[4096];
    // Reading to the end before waitpid matters: a child with more output than the pipe holds
    // would otherwise block in write while the parent waits for it.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, std::size_t(n));
    ::close(ends[0]);
    ::waitpid(child, nullptr, 0);
    return bytes;
}
