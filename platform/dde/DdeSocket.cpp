// Where conversations meet, and the socket calls both ends share.
#include "platform/dde/DdeSocket.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Finds the socket file for a service and topic, makes the connected or listening socket on it,
// and moves bytes with time limits. DdeSocketPath builds the path inside a folder that
// CheckedFolder has accepted, and ConnectDdeSocket or ListenDdeSocket turns that path into a
// descriptor which the caller then owns. The sockets do not block, so SendAllBytes and ReceiveSome
// wait with poll. Failures in the setup calls pass through Fail, which writes the reason if the
// caller gave a place for it.
bool Fail(std::string* error, const std::string& reason)
{
    if (error) *error = reason;
    return false;
}

// Reads errno, so it must be called before anything else can change it; ConnectDdeSocket, for one,
// builds its reason before closing the socket.
std::string Reason(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

bool CheckedFolder(const std::string& path, std::string* error)
{
    struct stat st {};
    // lstat does not follow a link, so a link to a directory fails the directory test below.
    if (lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return Fail(error, Reason("cannot examine the socket folder " + path));
        // EEXIST is no failure: another process may have made the folder since the first look.
        // What is there now is examined again and has to pass the same tests.
        if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return Fail(error, Reason("cannot make the socket folder " + path));
        if (lstat(path.c_str(), &st) != 0) return Fail(error, Reason("cannot examine the socket folder " + path));
    }
    if (!S_ISDIR(st.st_mode)) return Fail(error, "the socket folder " + path + " is not a directory");
    if (st.st_uid != getuid()) return Fail(error, "the socket folder " + path + " belongs to another user");
    // The mask covers the group and other bits: 0700 leaves 0 and passes, while 0750 leaves 050
    // and is refused.
    if ((st.st_mode & 077) != 0) return Fail(error, "the socket folder " + path + " is open to other users");
    return true;
}

std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

bool FillAddress(const std::string& path, sockaddr_un& address, std::string* error)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The closing NUL must fit as well, hence >= and not >. On Linux sun_path has 108 bytes, so a
    // path may have 107 characters.
    if (path.size() >= sizeof address.sun_path) return Fail(error, "the socket path " + path + " is too long");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int NewSocket(std::string* error)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) Fail(error, Reason("cannot make a socket"));
    return fd;
}

// With no slash allowed, a name cannot lead out of the folder. With no dot, the one between
// service and topic is unambiguous: "A.B" with "C" would otherwise share a file with "A" and
// "B.C".
bool NameCharactersFit(std::string_view name)
{
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return !name.empty() && name.size() <= 64;
}

}  // namespace

std::string DdeSocketFolder(std::string* error)
{
    std::string folder;
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("DDE_SOCKET_DIR"); dir && *dir) {
        folder = dir;
    } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::string base = runtime;
        // The runtime folder has to pass the same checks as the "dde" folder made inside it.
        if (!CheckedFolder(base, error)) return {};
        folder = base + "/dde";
    } else {
        // A shared folder: another user may have taken the name first, which
        // CheckedFolder refuses; the message then names the settings that help.
        folder = "/tmp/dde-" + std::to_string(getuid());
        if (!CheckedFolder(folder, error)) {
            if (error) *error += " (XDG_RUNTIME_DIR is not set: set it, or DDE_SOCKET_DIR, to a folder of your own)";
            return {};
        }
        return folder;
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Trailing slashes are gone by now; with one, lstat would follow a link instead of examining
    // the link itself.
    if (!CheckedFolder(folder, error)) return {};
    return folder;
}

std::string DdeSocketPath(std::string_view service, std::string_view topic, std::string* error)
{
    if (!NameCharactersFit(service) || !NameCharactersFit(topic)) {
        Fail(error, "a service or topic name holds characters a socket name cannot");
        return {};
    }
    const std::string folder = DdeSocketFolder(error);
    if (folder.empty()) return {};
    return folder + "/" + Upper(service) + "." + Upper(topic);
}

bool PeerIsSameUser(int fd)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
    return credentials.uid == getuid();
}

int ConnectDdeSocket(const std::string& path, std::string* error)
{
    sockaddr_un address;
    if (!FillAddress(path, address, error)) return -1;
    const int fd = NewSocket(error);
    if (fd < 0) return -1;
    // A local stream socket connects at once or not at all.
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        Fail(error, Reason("cannot connect to " + path));
        close(fd);
        return -1;
    }
    if (!PeerIsSameUser(fd)) {
        Fail(error, "the server at " + path + " runs as another user");
        close(fd);
        return -1;
    }
    return fd;
}

int ListenDdeSocket(const std::string& path, std::string* error)
{
    sockaddr_un address;
    if (!FillAddress(path, address, error)) return -1;
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            Fail(error, path + " exists and is not a socket");
            return -1;
        }
        // A socket file outlives the server that bound it, so a trial connection tells a live
        // server from a leftover file. The live server sees a client that leaves without a
        // Connect, and calls no event for it.
        const int probe = ConnectDdeSocket(path);
        if (probe >= 0) {
            close(probe);
            Fail(error, "another server already answers on " + path);
            return -1;
        }
        // bind fails on a path that exists, so the old file has to go first.
        unlink(path.c_str());
    }
    const int fd = NewSocket(error);
    if (fd < 0) return -1;
    // The mode is narrowed before listen, because nobody can connect to a socket that is not
    // listening yet.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || chmod(path.c_str(), 0600) != 0 ||
        listen(fd, 16) != 0) {
        Fail(error, Reason("cannot listen on " + path));
        close(fd);
        return -1;
    }
    return fd;
}

bool SendAllBytes(int fd, std::string_view bytes, int timeoutMs)
{
    // One deadline covers the whole text, however many partial sends it takes. After a false
    // result, some of the bytes may already have gone out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error result instead of a SIGPIPE
        // that would end the process.
        const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(std::size_t(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, int(left.count())) < 0 && errno != EINTR) return false;
    }
    return true;
}

// Appends at most 4096 bytes from a single read, so a frame may arrive over several calls. When
// nothing is read, the text in into stays as it was.
int ReceiveSome(int fd, std::string& into, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    int ready;
    do {
        ready = poll(&p, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) return -1;
    if (ready == 0) return -2;
    char chunk[4096];
    ssize_t got;
    do {
        got = recv(fd, chunk, sizeof chunk, 0);
    } while (got < 0 && errno == EINTR);
    // poll may report a socket as ready and recv still find nothing; that counts as nothing
    // received, not as an error.
    if (got < 0) return (errno == EAGAIN || errno == EWOULDBLOCK) ? -2 : -1;
    into.append(chunk, std::size_t(got));
    return int(got);
}
