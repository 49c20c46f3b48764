// A second program started by a test (another copy of a program on the same data), talking line by
// line over pipes on its standard input and output.
#include "platform/testing/ChildProcess.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// Runs another program as a child whose standard input and output are pipes held by this object.
// The constructor forks and execs, Send and ReadLine trade lines, and Finish closes the pipes and
// reaps the child. Kill and the destructor also end in Finish, which returns -1 without waiting
// once the pid is cleared.
ChildProcess::ChildProcess(const std::vector<std::string>& arguments)
{
    int in[2], out[2];
    if (pipe(in) != 0) return;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        std::vector<char*> argv;
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent; Finish then returns 127.
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0) kill(pid_, SIGKILL);
    Finish();
}

void ChildProcess::Send(const std::string& line)
{
    if (toChild_ < 0) return;
    std::string l = line + "\n";
    const char* p = l.data();
    std::size_t left = l.size();
    // write may take only part of the line, so the rest follows from where it stopped.
    while (left > 0) {
        ssize_t n = write(toChild_, p, left);
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

std::string ChildProcess::ReadLine()
{
    std::string line;
    char c = 0;
    while (fromChild_ >= 0 && read(fromChild_, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

std::string ChildProcess::Ask(const std::string& line)
{
    Send(line);
    return ReadLine();
}

void ChildProcess::Kill()
{
    if (pid_ > 0) kill(pid_, SIGKILL);
    Finish();
}

int ChildProcess::Finish()
{
    // Closed before waiting: a child that reads until end of input would otherwise never exit, and
    // waitpid would block.
    if (toChild_ >= 0) {
        close(toChild_);
        toChild_ = -1;
    }
    if (pid_ <= 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (fromChild_ >= 0) {
        close(fromChild_);
        fromChild_ = -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
