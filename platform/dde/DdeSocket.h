#pragma once
// Where conversations meet, and the socket calls both ends share. Contract:
//
// - A service and topic are served on one local (Unix-domain) socket named
//   "SERVICE.TOPIC" (upper case) in the socket folder: $DDE_SOCKET_DIR when it
//   is set, else "dde" in $XDG_RUNTIME_DIR, else /tmp/dde-<uid>.
// - The folder is made with mode 0700 when missing, and refused unless it is a
//   real directory (not a link) owned by this user with no rights for anyone
//   else; the socket itself is made 0600. Both ends check that the peer runs
//   as the same user. Only the user's own processes can talk.
// - Every call reports a failure with a false or -1 result and a reason in
//   English; nothing raises.

#include <string>
#include <string_view>

// The checked socket folder, made if missing; empty (and the reason) when unusable.
std::string DdeSocketFolder(std::string* error = nullptr);
// The socket of a service and topic in that folder; empty when either name is
// not a valid name or the folder is unusable.
std::string DdeSocketPath(std::string_view service, std::string_view topic, std::string* error = nullptr);

// A connected socket (non-blocking, close-on-exec) to a listening path, or -1.
int ConnectDdeSocket(const std::string& path, std::string* error = nullptr);
// A listening socket on the path, or -1. A socket file left by a server that
// is gone is replaced; one that a live server answers is not.
int ListenDdeSocket(const std::string& path, std::string* error = nullptr);
// True when the process at the other end runs as this user.
bool PeerIsSameUser(int fd);

// Writes all bytes, waiting up to timeoutMs for room; false when the peer is
// gone or the time ran out. Never raises SIGPIPE.
bool SendAllBytes(int fd, std::string_view bytes, int timeoutMs);
// Reads what is there, waiting up to timeoutMs for something: > 0 bytes read,
// 0 the peer closed, -1 an error, -2 nothing within the time.
int ReceiveSome(int fd, std::string& into, int timeoutMs);
