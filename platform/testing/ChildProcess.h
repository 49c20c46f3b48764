#pragma once
// A second program started by a test (another copy of a program on the same
// data), talking line by line over pipes on its standard input and output.
// A program still running when the object goes is killed.

#include <string>
#include <vector>

#include <sys/types.h>

class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // Writes one line (a line break is added).
    void Send(const std::string& line);
    // The next line the program writes, without the line break; empty at its end.
    std::string ReadLine();
    // Sends a line and returns the answer line.
    std::string Ask(const std::string& line);
    // SIGKILL: the program stops at once, as after a crash (its locks vanish).
    void Kill();
    // Closes its input and waits for its exit code (-1 when killed).
    int Finish();

private:
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
};
