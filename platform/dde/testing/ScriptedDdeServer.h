#pragma once
// A receipt-print server whose answers a test scripts, serving the print
// service and topic on its own thread. It records every poke and request and
// answers each message as the reaction of the moment says; a poke of 255 right
// after a message is its release.
//
//   ScriptedDdeServer server;                       // acknowledges everything
//   server.SetReaction([](const std::string& m) { return m[0] == 4 ? Reaction::Refuse : Reaction::Acknowledge; });
//   ... the client talks ...
//   EXPECT_EQ(server.Messages(), (std::vector<std::string>{"\x01POS", ...}));

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/dde/DdeServer.h"

class ScriptedDdeServer {
public:
    enum class Reaction {
        Acknowledge,  // the item becomes the length byte (read back with CR LF)
        Refuse,       // the item becomes 255
        NeverTake,    // the item keeps the message
        TakeOnly,     // the item is emptied and never acknowledged
        NoText,       // every request about the item gets no text
    };

    ScriptedDdeServer();
    ~ScriptedDdeServer();
    bool Started() const { return started_; }
    // Stops serving: the socket goes and every conversation ends.
    void Stop();

    void SetReaction(std::function<Reaction(const std::string& message)> reaction);
    // The next count pokes are refused (the poke itself fails).
    void RefusePokes(int count);
    // Called on the server's thread for every message, before the reaction.
    void OnMessage(std::function<void(const std::string& message)> hook);

    std::vector<std::pair<std::string, std::string>> Pokes() const;  // (item, text), releases included
    std::vector<std::string> Messages() const;                       // the messages, releases left out
    int Requests() const;
    int Conversations() const;
    void ClearLog();

private:
    void Run();

    mutable std::mutex mutex_;
    DdeServer server_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    bool started_ = false;
    std::function<Reaction(const std::string&)> reaction_;
    std::function<void(const std::string&)> hook_;
    int refusePokes_ = 0;
    std::vector<std::pair<std::string, std::string>> pokes_;
    std::vector<std::string> messages_;
    int requests_ = 0;
    int conversations_ = 0;
    struct ItemState {
        bool awaitingRelease = false;
        bool noText = false;
    };
    std::map<std::pair<DdeConversationId, std::string>, ItemState> states_;
};
