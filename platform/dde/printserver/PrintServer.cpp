// The receipt-print server.
#include "platform/dde/printserver/PrintServer.h"

#include "platform/dde/ReceiptProtocol.h"

// Connects the socket server's callbacks to receipt sessions. A poke passes the item check, goes
// through Poked to the session of that conversation and item, and the session's one-byte answer
// becomes the item's text for later requests. Ended finishes and removes a conversation's
// sessions.
PrintServer::PrintServer(PrintServerSettings settings) : settings_(std::move(settings))
{
    server_.OnPokeAllowed = [](DdeConversationId, const std::string& item, const std::string&) {
        return SlotOfItem(item) != 0;
    };
    server_.OnPoke = [this](DdeConversationId id, const std::string& item, const std::string& text) {
        Poked(id, item, text);
    };
    server_.OnRequest = [this](DdeConversationId id, const std::string& item) -> std::optional<std::string> {
        return server_.ItemText(id, item) + "\r\n";
    };
    server_.OnDisconnect = [this](DdeConversationId id) { Ended(id); };
}

PrintServer::~PrintServer()
{
    // The callbacks use items_, which is declared after server_ and so destroyed before it;
    // closing here happens while items_ still exists.
    Stop();
}

bool PrintServer::Start()
{
    return server_.Listen(kPrintService, kPrintTopic);
}

void PrintServer::Note(const std::string& line)
{
    if (!line.empty() && OnNote) OnNote(line);
}

void PrintServer::Poked(DdeConversationId id, const std::string& item, const std::string& text)
{
    const int slot = SlotOfItem(item);
    ItemState& state = items_[{id, item}];
    // The first poke creates the session, so two conversations on one item never share a job.
    if (!state.session) state.session = std::make_unique<ReceiptSession>(slot, settings_.outputs[slot]);
    // A lone 255 is a release only after a message. A second one in a row reaches the session as
    // its release command.
    if (state.awaitingRelease && text == std::string(1, char(kRefused))) {
        state.awaitingRelease = false;
        // Clearing the text makes the next answer a change even if it is the same byte, as with
        // two messages of equal length. A held request waits for such a change.
        server_.SetItemText(id, item, "");
        return;
    }
    state.awaitingRelease = true;
    const unsigned char answer = state.session->Take(text);
    Note(state.session->TakeNote());
    server_.SetItemText(id, item, std::string(1, char(answer)));
}

void PrintServer::Ended(DdeConversationId id)
{
    for (auto it = items_.begin(); it != items_.end();) {
        if (it->first.first != id) {
            ++it;
            continue;
        }
        // Must run before the erase, since it can still print a collected document and leave a
        // note.
        it->second.session->End();
        Note(it->second.session->TakeNote());
        it = items_.erase(it);
    }
}
