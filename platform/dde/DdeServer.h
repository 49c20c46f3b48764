#pragma once
// The server side of conversations: one service and topic on the user's own
// local socket (platform/dde/DdeSocket.h). Contract:
//
// - Each client that connects is a conversation of its own, with its own
//   items: a poke sets the item's text in that conversation, a request reads
//   it. One thread: Serve runs the socket work and calls the events; the
//   events may set item texts (SetItemText) of any conversation.
// - OnPoke sees every accepted poke after the text is stored and the client
//   has its answer; returning false from OnPokeAllowed refuses a poke (the
//   text is not stored). OnRequest may give a request another answer than the
//   stored text (or none).
// - A request from a client that knows the item's current answer is held
//   until the answer changes or the client's wait (at most kMaxRequestWaitMs)
//   runs out.
// - A client that sends a malformed frame, anything before its Connect, a
//   Connect for another service or topic, or that stops reading, is dropped;
//   so is one beyond kMaxConversations. Nothing a client sends can stop the
//   server.
// - Room for the tills: a client that has not sent its Connect within
//   connectWait is dropped, and one process holds at most
//   kMaxConversationsPerProcess connections (only the user's own processes
//   reach the socket at all, so this is the per-user limit that one stuck or
//   runaway program of the user meets).

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dde/DdeWire.h"

using DdeConversationId = std::uint64_t;

class DdeServer {
public:
    static constexpr std::size_t kMaxConversations = 64;
    static constexpr std::size_t kMaxConversationsPerProcess = 32;
    std::chrono::milliseconds connectWait{3000};

    DdeServer();
    ~DdeServer();
    DdeServer(const DdeServer&) = delete;
    DdeServer& operator=(const DdeServer&) = delete;

    // Starts serving; false (and the reason in LastError) when the socket
    // cannot be made or another server already serves the names.
    bool Listen(const std::string& service, const std::string& topic);
    // Stops serving: every conversation ends and the socket file goes.
    void Close();
    bool Listening() const { return listenFd_ >= 0; }
    const std::string& SocketPath() const { return socketPath_; }

    // Waits up to timeoutMs for socket work and does it; false when not listening.
    bool Serve(int timeoutMs);

    std::function<void(DdeConversationId)> OnConnect;
    std::function<void(DdeConversationId)> OnDisconnect;
    std::function<bool(DdeConversationId, const std::string& item, const std::string& text)> OnPokeAllowed;
    std::function<void(DdeConversationId, const std::string& item, const std::string& text)> OnPoke;
    // OnRequestReceived sees each request once as it comes; OnRequest gives
    // its answer and is asked again while the request is held.
    std::function<void(DdeConversationId, const std::string& item)> OnRequestReceived;
    std::function<std::optional<std::string>(DdeConversationId, const std::string& item)> OnRequest;

    // The stored text of an item ("" for an item never set).
    std::string ItemText(DdeConversationId conversation, const std::string& item) const;
    void SetItemText(DdeConversationId conversation, const std::string& item, const std::string& text);
    std::vector<DdeConversationId> Conversations() const;
    const std::string& LastError() const { return lastError_; }

private:
    struct Client;
    void Accept();
    void ReadFrom(Client& client);
    void Handle(Client& client, DdeFrame& frame);
    void AnswerHeld(Client& client, bool force);
    std::optional<std::string> Answer(Client& client, const std::string& item);
    void Send(Client& client, const DdeFrame& frame);
    void Drop(Client& client, const std::string& reason);
    void Sweep();
    void DropLateConnects();

    std::string service_;
    std::string topic_;
    std::string socketPath_;
    int listenFd_ = -1;
    DdeConversationId nextId_ = 1;
    std::map<DdeConversationId, std::unique_ptr<Client>> clients_;
    std::string lastError_;
};
