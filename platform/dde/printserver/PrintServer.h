#pragma once
// The receipt-print server: serves the print service and topic
// (platform/dde/ReceiptProtocol.h) and hands every message of a slot's item to
// that conversation's ReceiptSession, whose answer becomes the item's text.
//
// Items "Item1" .. "Item8" only; a poke to any other item is refused. A
// message is taken and answered before the next request is served; a poke of
// 255 right after a message releases the item. Requests read the item's text
// followed by CR LF. Jobs of different conversations never mix: each is
// printed whole when it ends.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/dde/DdeServer.h"
#include "platform/dde/printserver/PrintServerSettings.h"
#include "platform/dde/printserver/ReceiptSession.h"

class PrintServer {
public:
    explicit PrintServer(PrintServerSettings settings);
    ~PrintServer();

    // False, and the reason in LastError, when the service cannot be served.
    bool Start();
    void Serve(int timeoutMs) { server_.Serve(timeoutMs); }
    // Stops serving; the jobs of the conversations that end are not printed.
    void Stop() { server_.Close(); }
    const std::string& LastError() const { return server_.LastError(); }
    const std::string& SocketPath() const { return server_.SocketPath(); }

    // Where the server reports what it did not print, one line each.
    std::function<void(const std::string&)> OnNote;

private:
    struct ItemState {
        std::unique_ptr<ReceiptSession> session;
        bool awaitingRelease = false;
    };
    void Poked(DdeConversationId id, const std::string& item, const std::string& text);
    void Ended(DdeConversationId id);
    void Note(const std::string& line);

    PrintServerSettings settings_;
    DdeServer server_;
    std::map<std::pair<DdeConversationId, std::string>, ItemState> items_;
};
