#pragma once
// The client side of a conversation, under the names of the class library's
// DDE client. Contract:
//
// - Manual connection: SetLink names the service and topic, OpenLink connects
//   (one try each call; a caller that wants more tries calls again) and
//   CloseLink ends it. The conversation runs on the user's own local socket
//   (platform/dde/DdeSocket.h); no server is ever started by the client.
// - PokeData and RequestData are synchronous: each waits for the server's
//   answer, at most ReplyTimeoutMs (plus the request's hold). They let no
//   window messages be handled while they wait.
// - Texts are 8-bit and end at their first NUL, as DDE texts do.
// - A call whose answer does not come in time fails; the conversation stays
//   and skips that answer when it comes late. A conversation whose server goes
//   away or sends anything malformed is over: it reports not connected and
//   every later call fails at once until OpenLink connects afresh.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/dde/DdeWire.h"

enum TDataMode { ddeAutomatic, ddeManual };

class TDdeClientConv {
public:
    TDdeClientConv() = default;
    ~TDdeClientConv();
    TDdeClientConv(const TDdeClientConv&) = delete;
    TDdeClientConv& operator=(const TDdeClientConv&) = delete;

    TDataMode ConnectMode = ddeManual;
    // How long a reply may take before the call gives up.
    int ReplyTimeoutMs = 1000;
    // How long a request lets the server hold its answer while the item's text
    // is still what this conversation last poked to it or read from it
    // (0: answer at once). Capped at kMaxRequestWaitMs.
    int RequestWaitMs = 0;

    const std::string& DdeService() const { return service_; }
    const std::string& DdeTopic() const { return topic_; }
    // Names the server; false for names the conversation cannot carry. An open
    // link to other names is closed first.
    bool SetLink(const std::string& service, const std::string& topic);
    // Connects to the named service and topic; false when no server answers or
    // it refuses the topic.
    bool OpenLink();
    void CloseLink();
    bool Connected() const { return fd_ >= 0; }

    // Sets the item's text on the server; true when the server accepted it.
    bool PokeData(const std::string& item, const std::string& text);
    // The item's current text, or nothing when the server could not give it.
    std::optional<std::string> RequestData(const std::string& item);

    // Why the last call failed, for logs and tests.
    const std::string& LastError() const { return lastError_; }

private:
    bool Exchange(DdeFrame question, DdeFrame& answer, int extraWaitMs);
    void Drop(const std::string& reason);

    std::string service_;
    std::string topic_;
    int fd_ = -1;
    std::uint32_t sequence_ = 0;
    DdeFrameReader reader_;
    std::map<std::string, std::string> lastSeen_;
    std::string lastError_;
};
