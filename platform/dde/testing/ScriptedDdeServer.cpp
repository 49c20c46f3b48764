// A receipt-print server whose answers a test scripts, serving the print service and topic on its
// own thread.
#include "platform/dde/testing/ScriptedDdeServer.h"

#include "platform/dde/ReceiptProtocol.h"

// Plays the server's side of the receipt protocol by hooking the events of a DdeServer, which run
// on the thread that serves. A poke is logged, then either refused or kept as the message its item
// waits on; a later request for that item is answered by the scripted reaction until a poke of 255
// releases it. The test's thread sets the script and reads the logs meanwhile, so both sides go
// through mutex_. The thread starts last in the constructor, when the events are in place.
ScriptedDdeServer::ScriptedDdeServer()
{
    started_ = server_.Listen(kPrintService, kPrintTopic);
    server_.OnConnect = [this](DdeConversationId) {
        std::lock_guard lock(mutex_);
        ++conversations_;
    };
    server_.OnPokeAllowed = [this](DdeConversationId, const std::string& item, const std::string& text) {
        std::lock_guard lock(mutex_);
        // Logged before the refusal is decided, so Pokes() shows refused pokes too.
        pokes_.emplace_back(item, text);
        if (refusePokes_ > 0) {
            --refusePokes_;
            return false;
        }
        return true;
    };
    server_.OnPoke = [this](DdeConversationId id, const std::string& item, const std::string& text) {
        std::function<void(const std::string&)> hook;
        {
            std::lock_guard lock(mutex_);
            // Keyed by conversation and item, so two clients using the same item do not release
            // each other's messages.
            ItemState& state = states_[{id, item}];
            // A release counts just while a message waits; a 255 at another time is taken as a
            // message. It returns early, so neither Messages() nor the hook sees it.
            if (state.awaitingRelease && text == std::string(1, char(kRefused))) {
                state = {};
                return;
            }
            state = {.awaitingRelease = true, .message = text};
            messages_.push_back(text);
            hook = hook_;
        }
        // Called on a copy after the lock is gone, so a hook may call SetReaction or Messages()
        // without locking mutex_ twice.
        if (hook) hook(text);
    };
    server_.OnRequestReceived = [this](DdeConversationId, const std::string&) {
        std::lock_guard lock(mutex_);
        ++requests_;
    };
    server_.OnRequest = [this](DdeConversationId id, const std::string& item) -> std::optional<std::string> {
        std::unique_lock lock(mutex_);
        const ItemState state = states_[{id, item}];
        // With no message waiting, the item reads as its plain text.
        if (!state.awaitingRelease) return server_.ItemText(id, item) + "\r\n";
        const auto reaction = reaction_;
        // The reaction too runs unlocked, on copies of the state and of itself.
        lock.unlock();
        // The message "\x01POS" has 4 bytes, so its acknowledgement is the single byte 4.
        const std::string length(1, char(state.message.size()));
        switch (reaction ? reaction(state.message) : Reaction::Acknowledge) {
            case Reaction::Acknowledge: return length + "\r\n";
            case Reaction::AcknowledgeBare: return length;
            case Reaction::Refuse: return std::string(1, char(kRefused)) + "\r\n";
            case Reaction::NeverTake: return state.message + "\r\n";
            case Reaction::TakeOnly: return std::string("\r\n");
            case Reaction::NoText: break;
        }
        return std::nullopt;
    };
    if (started_) thread_ = std::thread([this] { Run(); });
}

ScriptedDdeServer::~ScriptedDdeServer()
{
    Stop();
}

// The thread is joined before Close, so the two never use server_ at once. Not to be called from a
// hook or reaction: the thread would join itself.
void ScriptedDdeServer::Stop()
{
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    server_.Close();
}

void ScriptedDdeServer::Run()
{
    while (!stop_) server_.Serve(5);
}

void ScriptedDdeServer::SetReaction(std::function<Reaction(const std::string&)> reaction)
{
    std::lock_guard lock(mutex_);
    reaction_ = std::move(reaction);
}

// Sets the number left rather than adding to it; 0 ends the refusals.
void ScriptedDdeServer::RefusePokes(int count)
{
    std::lock_guard lock(mutex_);
    refusePokes_ = count;
}

void ScriptedDdeServer::OnMessage(std::function<void(const std::string&)> hook)
{
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

std::vector<std::pair<std::string, std::string>> ScriptedDdeServer::Pokes() const
{
    std::lock_guard lock(mutex_);
    return pokes_;
}

std::vector<std::string> ScriptedDdeServer::Messages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

int ScriptedDdeServer::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

int ScriptedDdeServer::Conversations() const
{
    std::lock_guard lock(mutex_);
    return conversations_;
}

// Conversations(), the refusals left and the messages awaiting release stay as they are.
void ScriptedDdeServer::ClearLog()
{
    std::lock_guard lock(mutex_);
    pokes_.clear();
    messages_.clear();
    requests_ = 0;
}
