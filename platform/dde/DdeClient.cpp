// The client side of a conversation, under the names of the class library's DDE client.
#include "platform/dde/DdeClient.h"

#include "platform/dde/DdeSocket.h"

#include <algorithm>
#include <chrono>
#include <unistd.h>

// Runs one conversation as blocking questions and answers over a local socket. SetLink stores the
// names, OpenLink connects and sends the connect question, and PokeData and RequestData put theirs
// through the same Exchange, which numbers a question and reads frames until one with that number
// comes. The text last poked or read is remembered for each item, so that a request can tell the
// server what is already known here. A broken conversation ends in Drop, which records the reason
// and closes the socket.
TDdeClientConv::~TDdeClientConv()
{
    CloseLink();
}

bool TDdeClientConv::SetLink(const std::string& service, const std::string& topic)
{
    if (!IsValidDdeName(service) || !IsValidDdeName(topic)) {
        lastError_ = "invalid service or topic name";
        return false;
    }
    if (Connected() && (service != service_ || topic != topic_)) CloseLink();
    service_ = service;
    topic_ = topic;
    return true;
}

bool TDdeClientConv::OpenLink()
{
    if (Connected()) return true;
    if (service_.empty()) {
        lastError_ = "no service named";
        return false;
    }
    const std::string path = DdeSocketPath(service_, topic_, &lastError_);
    if (path.empty()) return false;
    fd_ = ConnectDdeSocket(path, &lastError_);
    if (fd_ < 0) return false;
    // Bytes left from an earlier connection must not be decoded as part of this one, so the reader
    // starts afresh. The sequence numbers run on instead.
    reader_ = DdeFrameReader();
    lastSeen_.clear();
    DdeFrame hello{.kind = DdeFrameKind::Connect, .name = service_, .topic = topic_};
    DdeFrame answer;
    if (!Exchange(hello, answer, 0)) return false;
    if (answer.kind != DdeFrameKind::ConnectReply || !answer.ok) {
        Drop("the server refused the topic " + topic_);
        return false;
    }
    return true;
}

void TDdeClientConv::CloseLink()
{
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    // The server keeps item texts per conversation, so what was seen in this one says nothing
    // about the next.
    lastSeen_.clear();
}

void TDdeClientConv::Drop(const std::string& reason)
{
    lastError_ = reason;
    CloseLink();
}

bool TDdeClientConv::Exchange(DdeFrame question, DdeFrame& answer, int extraWaitMs)
{
    if (!Connected()) {
        lastError_ = "not connected";
        return false;
    }
    question.sequence = ++sequence_;
    const auto bytes = EncodeFrame(question);
    if (!bytes) {
        lastError_ = "the text or name is too long to send";
        return false;
    }
    // The server may hold a request for its whole wait, so that wait comes on top of the reply
    // time: 1000 ms and a hold of 250 ms give 1250 ms. A negative ReplyTimeoutMs counts as 0.
    const int limit = std::max(0, ReplyTimeoutMs) + extraWaitMs;
    // A failed send may have left part of a frame in the stream, and later frames could not be
    // told apart from it, so the conversation ends.
    if (!SendAllBytes(fd_, *bytes, limit)) {
        Drop("the server is gone");
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit);
    for (;;) {
        DdeFrame frame;
        // Buffered bytes are tried before the clock is read, so an answer already received counts
        // even when the time has just run out.
        switch (reader_.Next(frame)) {
            case DdeFrameReader::Result::Frame:
                if (frame.sequence == question.sequence) {
                    answer = std::move(frame);
                    return true;
                }
                continue;  // a late answer to a question given up on
            case DdeFrameReader::Result::Malformed:
                Drop("the server sent a malformed frame: " + reader_.Error());
                return false;
            case DdeFrameReader::Result::NeedMore: break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            // A server busy elsewhere may still answer; that late reply is skipped.
            lastError_ = "the server did not answer in time";
            return false;
        }
        std::string chunk;
        const int got = ReceiveSome(fd_, chunk, int(left));
        if (got > 0)
            reader_.Feed(chunk);
        else if (got == 0 || got == -1) {
            Drop("the server is gone");
            return false;
        }
    }
}

bool TDdeClientConv::PokeData(const std::string& item, const std::string& text)
{
    const std::string data = text.substr(0, text.find('\0'));
    DdeFrame answer;
    if (!Exchange(DdeFrame{.kind = DdeFrameKind::Poke, .name = item, .text = data}, answer, 0)) return false;
    if (answer.kind != DdeFrameKind::PokeReply) {
        Drop("the server answered a poke with something else");
        return false;
    }
    if (!answer.ok) {
        lastError_ = "the server refused the poke";
        return false;
    }
    // Recorded after the server accepted it: a refused text is not what the server holds.
    lastSeen_[item] = data;
    return true;
}

std::optional<std::string> TDdeClientConv::RequestData(const std::string& item)
{
    const int wait = std::clamp(RequestWaitMs, 0, int(kMaxRequestWaitMs));
    DdeFrame question{.kind = DdeFrameKind::Request, .name = item, .waitMs = std::uint32_t(wait)};
    // With no text in the question the server answers at once; with one it may hold its answer
    // while the item still has that text.
    if (const auto seen = lastSeen_.find(item); seen != lastSeen_.end()) question.text = seen->second;
    DdeFrame answer;
    if (!Exchange(question, answer, wait)) return std::nullopt;
    if (answer.kind != DdeFrameKind::RequestReply) {
        Drop("the server answered a request with something else");
        return std::nullopt;
    }
    if (!answer.text) {
        lastError_ = "the server has no text for " + item;
        return std::nullopt;
    }
    lastSeen_[item] = *answer.text;
    return answer.text;
}
