// The server side of conversations: one service and topic on the user's own local socket
// (platform/dde/DdeSocket.h).
#include "platform/dde/DdeServer.h"

#include "platform/dde/DdeSocket.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Serves many conversations from one thread, which waits for socket work in Serve's poll. One
// Serve call flushes waiting bytes, reads and handles frames, accepts newcomers, looks again at
// held requests and at last removes dropped clients. A frame goes from ReadFrom to Handle, and its
// reply leaves through Send, with the events called along the way. Drop just marks a client and
// Sweep closes and frees it, so the loops can go on using a client that is dropped midway.
constexpr std::size_t kMaxUnsentBytes = 1 << 20;
constexpr std::size_t kMaxHeldRequests = 16;

// Folds ASCII letters only, whatever the locale, just as the socket path does: a connect naming
// "main" fits a server listening as "MAIN".
bool SameName(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto up = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
        return up(x) == up(y);
    });
}

}  // namespace

// The state of one connection. Until its Connect frame has named the right service and topic,
// connectBy limits its life and Conversations leaves it out.
struct DdeServer::Client {
    DdeConversationId id = 0;
    int fd = -1;
    pid_t peer = 0;
    Clock::time_point connectBy;
    bool connected = false;
    bool dropped = false;
    DdeFrameReader reader;
    // Encoded replies the socket has not taken yet, in sending order. It may begin in the middle
    // of a frame, so new replies go at the end.
    std::string unsent;
    std::map<std::string, std::string> items;
    struct Held {
        std::uint32_t sequence;
        std::string item;
        // The text the client says it already has; a request without one is not held.
        std::optional<std::string> known;
        Clock::time_point deadline;
    };
    std::vector<Held> held;
};

DdeServer::DdeServer() = default;

DdeServer::~DdeServer()
{
    // The owner of the events may be half gone: they are not called any more.
    OnDisconnect = nullptr;
    Close();
}

bool DdeServer::Listen(const std::string& service, const std::string& topic)
{
    // The earlier service ends first, even if the new one then fails, so one object never has two
    // listening sockets.
    Close();
    const std::string path = DdeSocketPath(service, topic, &lastError_);
    if (path.empty()) return false;
    listenFd_ = ListenDdeSocket(path, &lastError_);
    if (listenFd_ < 0) return false;
    service_ = service;
    topic_ = topic;
    socketPath_ = path;
    return true;
}

void DdeServer::Close()
{
    for (auto& [id, client] : clients_) Drop(*client, "the server stops");
    Sweep();
    if (listenFd_ >= 0) {
        // Closing a Unix-domain socket leaves its file behind, so the file is removed separately.
        close(listenFd_);
        unlink(socketPath_.c_str());
    }
    listenFd_ = -1;
    socketPath_.clear();
}

std::string DdeServer::ItemText(DdeConversationId conversation, const std::string& item) const
{
    const auto client = clients_.find(conversation);
    if (client == clients_.end()) return {};
    const auto text = client->second->items.find(item);
    return text == client->second->items.end() ? std::string() : text->second;
}

// Cuts the text at its first NUL or at kMaxTextLength, whichever comes first; without a NUL, find
// gives npos, the largest value, and the limit decides. An unknown conversation is ignored.
// Nothing is sent here: a held request gets the new text when AnswerHeld next runs.
void DdeServer::SetItemText(DdeConversationId conversation, const std::string& item, const std::string& text)
{
    const auto client = clients_.find(conversation);
    if (client != clients_.end())
        client->second->items[item] = text.substr(0, std::min(text.find('\0'), kMaxTextLength));
}

std::vector<DdeConversationId> DdeServer::Conversations() const
{
    std::vector<DdeConversationId> ids;
    for (const auto& [id, client] : clients_)
        if (!client->dropped && client->connected) ids.push_back(id);
    return ids;
}

bool DdeServer::Serve(int timeoutMs)
{
    if (listenFd_ < 0) return false;
    auto wait = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    std::vector<pollfd> polls{{listenFd_, POLLIN, 0}};
    std::vector<Client*> polled;
    for (auto& [id, client] : clients_) {
        // POLLOUT is asked for just while bytes wait; a socket with room would otherwise make
        // every poll return at once.
        polls.push_back({client->fd, short(POLLIN | (client->unsent.empty() ? 0 : POLLOUT)), 0});
        polled.push_back(client.get());
        // The poll must also wake for the nearest deadline: with a timeoutMs of 1000 and a held
        // request due in 200 ms, it sleeps for about 200 ms.
        for (const auto& held : client->held) wait = std::min(wait, held.deadline);
        if (!client->connected) wait = std::min(wait, client->connectBy);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(wait - Clock::now()).count();
    const int ready = poll(polls.data(), polls.size(), int(std::max<long long>(0, left)));
    if (ready < 0 && errno != EINTR) {
        lastError_ = "poll failed";
        return true;
    }
    // polls[0] is the listening socket, so client i has its events at i + 1. Newcomers are
    // accepted after this loop because they have no entry in polls.
    for (std::size_t i = 0; ready > 0 && i < polled.size(); ++i) {
        Client& client = *polled[i];
        const short events = polls[i + 1].revents;
        if (events & POLLOUT) Send(client, {});
        if (events & (POLLIN | POLLHUP | POLLERR)) ReadFrom(client);
    }
    if (ready > 0 && (polls[0].revents & POLLIN)) Accept();
    // Done after a timeout too: here the holds that have run out and the answers that have changed
    // since the last round are noticed.
    for (auto& [id, client] : clients_) AnswerHeld(*client, false);
    DropLateConnects();
    Sweep();
    return true;
}

void DdeServer::DropLateConnects()
{
    const auto now = Clock::now();
    for (auto& [id, client] : clients_)
        if (!client->connected && now >= client->connectBy) Drop(*client, "no connect in time");
}

void DdeServer::Accept()
{
    // The listening socket does not block, so the loop empties the queue and ends when accept4 has
    // nothing more to give.
    for (;;) {
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        ucred peer{};
        socklen_t size = sizeof peer;
        std::size_t ofPeer = 0;
        const bool known = getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
        // A dropped client no longer counts against its process, but it still takes a place in
        // clients_ until Sweep. With 32 live connections from one process, the next one from it is
        // closed.
        for (const auto& [id, client] : clients_) ofPeer += !client->dropped && client->peer == peer.pid;
        if (!known || !PeerIsSameUser(fd) || clients_.size() >= kMaxConversations ||
            ofPeer >= kMaxConversationsPerProcess) {
            close(fd);
            continue;
        }
        auto client = std::make_unique<Client>();
        client->id = nextId_++;
        client->fd = fd;
        client->peer = peer.pid;
        client->connectBy = Clock::now() + connectWait;
        clients_.emplace(client->id, std::move(client));
    }
}

void DdeServer::ReadFrom(Client& client)
{
    if (client.dropped) return;
    std::string bytes;
    // Takes one chunk a round; any rest makes the next poll return at once. A result of -2 means
    // nothing was there, and the code goes on with no new bytes.
    const int got = ReceiveSome(client.fd, bytes, 0);
    if (got == 0 || got == -1) {
        Drop(client, "the client is gone");
        return;
    }
    client.reader.Feed(bytes);
    for (;;) {
        DdeFrame frame;
        const auto result = client.reader.Next(frame);
        if (result == DdeFrameReader::Result::NeedMore) return;
        if (result == DdeFrameReader::Result::Malformed) {
            Drop(client, client.reader.Error());
            return;
        }
        Handle(client, frame);
        // Frames already buffered behind the one that got the client dropped must not be acted on.
        if (client.dropped) return;
    }
}

void DdeServer::Handle(Client& client, DdeFrame& frame)
{
    if (!client.connected) {
        if (frame.kind != DdeFrameKind::Connect) {
            Drop(client, "a frame before the connect");
            return;
        }
        const bool ours = SameName(frame.name, service_) && SameName(frame.topic, topic_);
        // The refusal has to go out before the drop, since Send does nothing for a dropped client.
        Send(client, DdeFrame{.kind = DdeFrameKind::ConnectReply, .sequence = frame.sequence, .ok = ours});
        if (!ours) {
            Drop(client, "a connect for another service or topic");
            return;
        }
        client.connected = true;
        if (OnConnect) OnConnect(client.id);
        return;
    }
    switch (frame.kind) {
        case DdeFrameKind::Poke: {
            const bool allowed = !OnPokeAllowed || OnPokeAllowed(client.id, frame.name, *frame.text);
            // Stored before OnPoke runs, so ItemText inside the event gives the new text. The
            // reply also goes before the event, so the client does not wait for the handler.
            if (allowed) client.items[frame.name] = *frame.text;
            Send(client, DdeFrame{.kind = DdeFrameKind::PokeReply, .sequence = frame.sequence, .ok = allowed});
            if (allowed && OnPoke) OnPoke(client.id, frame.name, *frame.text);
            break;
        }
        case DdeFrameKind::Request:
            if (client.held.size() >= kMaxHeldRequests) {
                Drop(client, "too many requests waiting");
                return;
            }
            if (OnRequestReceived) OnRequestReceived(client.id, frame.name);
            // Even a request that can be answered now is queued first; AnswerHeld then decides,
            // with the same test that later rounds use.
            client.held.push_back(
                {frame.sequence,
                 frame.name,
                 frame.text,
                 Clock::now() + std::chrono::milliseconds(std::min(frame.waitMs, kMaxRequestWaitMs))});
            AnswerHeld(client, false);
            break;
        default: Drop(client, "a frame a client does not send"); break;
    }
}

// OnRequest may give no text, and the reply then carries none. Without that event, an item never
// set gives an empty text instead.
std::optional<std::string> DdeServer::Answer(Client& client, const std::string& item)
{
    if (OnRequest) return OnRequest(client.id, item);
    const auto text = client.items.find(item);
    return text == client.items.end() ? std::string() : text->second;
}

void DdeServer::AnswerHeld(Client& client, bool force)
{
    if (client.dropped) return;
    const auto now = Clock::now();
    // An erase moves the next request to index i, so i goes up only past requests that stay.
    for (std::size_t i = 0; i < client.held.size();) {
        const auto& held = client.held[i];
        auto answer = Answer(client, held.item);
        // A client that knows "5" waits while the answer is "5". Once the answer is "6", or there
        // is none, the two differ and the reply goes; at the deadline it goes unchanged.
        if (force || now >= held.deadline || !held.known || answer != held.known) {
            Send(client, DdeFrame{.kind = DdeFrameKind::RequestReply, .sequence = held.sequence, .text = answer});
            client.held.erase(client.held.begin() + std::ptrdiff_t(i));
            if (client.dropped) return;
        } else {
            ++i;
        }
    }
}

void DdeServer::Send(Client& client, const DdeFrame& frame)
{
    if (client.dropped) return;
    // Only replies are queued. With a frame of another kind, the call just flushes what already
    // waits.
    if (frame.kind == DdeFrameKind::ConnectReply || frame.kind == DdeFrameKind::PokeReply ||
        frame.kind == DdeFrameKind::RequestReply) {
        const auto bytes = EncodeFrame(frame);
        if (bytes) client.unsent += *bytes;
    }
    while (!client.unsent.empty()) {
        const ssize_t sent = send(client.fd, client.unsent.data(), client.unsent.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            client.unsent.erase(0, std::size_t(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        Drop(client, "the client is gone");
        return;
    }
    // Checked after the flush, so it counts just the bytes the socket would not take; more than
    // 1,048,576 of them end the conversation.
    if (client.unsent.size() > kMaxUnsentBytes) Drop(client, "the client stopped reading");
}

void DdeServer::Drop(Client& client, const std::string& reason)
{
    if (client.dropped) return;
    client.dropped = true;
    lastError_ = reason;
}

void DdeServer::Sweep()
{
    for (auto it = clients_.begin(); it != clients_.end();) {
        if (!it->second->dropped) {
            ++it;
            continue;
        }
        const DdeConversationId id = it->first;
        // Read before the erase frees the client. OnDisconnect goes only to conversations that
        // were connected, and it comes last, when ItemText no longer finds the conversation.
        const bool wasConnected = it->second->connected;
        close(it->second->fd);
        it = clients_.erase(it);
        if (wasConnected && OnDisconnect) OnDisconnect(id);
    }
}
