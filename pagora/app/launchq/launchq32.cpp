// launchq32: the "Access the Internet" helper. It opens the program's home
// page in the desktop's browser (xdg-open, started with an argument vector).
// The address may be given as the first argument.

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

int main(int argc, char** argv)
{
    const char* address = argc > 1 ? argv[1] : "https://www.gnu.org/";
    char program[] = "xdg-open";
    char* arguments[] = {program, const_cast<char*>(address), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0) {
        std::fprintf(stderr, "launchq32: xdg-open cannot start\n");
        return 1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
