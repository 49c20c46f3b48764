#pragma once
// A second program started by a test, with its standard input and output on pipes.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

class Proces {
public:
    explicit Proces(const std::vector<std::string>& argumenti)
    {
        int ulaz[2], izlaz[2];
        if (pipe(ulaz) != 0 || pipe(izlaz) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(ulaz[0], 0);
            dup2(izlaz[1], 1);
            close(ulaz[1]);
            close(izlaz[0]);
            std::vector<char*> argv;
            for (const std::string& a : argumenti) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(ulaz[0]);
        close(izlaz[1]);
        pisi_ = ulaz[1];
        citaj_ = izlaz[0];
    }
    // A program still running is killed (its locks vanish with it).
    ~Proces()
    {
        if (pid_ > 0) kill(pid_, SIGKILL);
        Zavrsi();
    }
    Proces(const Proces&) = delete;
    Proces& operator=(const Proces&) = delete;

    // The next line the program writes (without the line break); empty at its end.
    std::string Red()
    {
        std::string red;
        char c = 0;
        while (read(citaj_, &c, 1) == 1 && c != '\n') red += c;
        return red;
    }
    // Closes its standard input (the helper then ends) and waits for the exit code.
    int Zavrsi()
    {
        if (pisi_ >= 0) {
            close(pisi_);
            pisi_ = -1;
        }
        if (pid_ <= 0) return -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        if (citaj_ >= 0) {
            close(citaj_);
            citaj_ = -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int pisi_ = -1, citaj_ = -1;
};
