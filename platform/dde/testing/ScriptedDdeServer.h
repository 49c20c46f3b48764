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
    // How the item of a message that waits for its release reads. The
    // reaction is asked afresh at every request, so a test may change it
    // while a client waits.
    enum class Reaction {
        Acknowledge,      // the length byte, then CR LF
        AcknowledgeBare,  // the length byte alone
        Refuse,           // 255, then CR LF
        NeverTake,        // the message, then CR LF
        TakeOnly,         // an empty text, then CR LF: taken, never acknowledged
        NoText,           // no text at all
    };

    ScriptedDdeServer();
    ~ScriptedDdeServer();
    bool Started() const { return started_; }
    // Stops serving: the socket goes and every conversation ends.
    void Stop();

    void SetReaction(std::function<Reaction(const std::string& message)> reaction);
    // The next count pokes are refused (the poke itself fails).
    void RefusePokes(int count);
    // Called on the server's thread for every message as it is poked.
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
        std::string message;
    };
    std::map<std::pair<DdeConversationId, std::string>, ItemState> states_;
};
