// sendkit32: the layout program's mail helper. It hands one file to the
// desktop's mailer as an attachment of a new message (xdg-email) and waits
// for the mailer's command to end; with "/DELETE" it then removes the file,
// a copy the program made for the mail.
//   sendkit32 [/DELETE] FILE

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

int main(int argc, char** argv)
{
    bool remove = false;
    int at = 1;
    if (at < argc && std::strcmp(argv[at], "/DELETE") == 0) {
        remove = true;
        ++at;
    }
    if (at + 1 != argc) {
        std::fprintf(stderr, "usage: sendkit32 [/DELETE] FILE\n");
        return 2;
    }
    const std::string file = argv[at];
    char tool[] = "xdg-email";
    char attach[] = "--attach";
    char* mailer[] = {tool, attach, const_cast<char*>(file.c_str()), nullptr};
    pid_t child = 0;
    int status = 1;
    if (::posix_spawnp(&child, tool, nullptr, nullptr, mailer, environ) == 0) {
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    } else {
        std::fprintf(stderr, "sendkit32: cannot start xdg-email\n");
    }
    if (remove) ::unlink(file.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
