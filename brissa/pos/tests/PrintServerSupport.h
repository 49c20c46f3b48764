#pragma once
// The real receipt-print server (qelmar-server) started for a test on its
// settings file, ready once its socket answers, and stopped.

#include "platform/dde/DdeSocket.h"
#include "platform/dde/ReceiptProtocol.h"

#include <chrono>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace brissa {

// The server's process id; -1 when it did not start or never answered.
inline pid_t PokreniIspisniServer(const std::string& settings)
{
    std::vector<std::string> args = {QELMAR_SERVER, "--settings", settings};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    for (int i = 0; i < 500; ++i) {
        int fd = ConnectDdeSocket(DdeSocketPath(kPrintService, kPrintTopic));
        if (fd >= 0) {
            close(fd);
            return pid;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

inline void ZaustaviIspisniServer(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace brissa
