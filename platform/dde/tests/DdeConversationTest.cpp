// Tests of conversations between a client and a server: links, items, pokes and requests.
#include <gtest/gtest.h>

#include "platform/dde/DdeClient.h"
#include "platform/dde/DdeServer.h"
#include "platform/dde/DdeSocket.h"
#include "platform/dde/testing/TestSocketFolder.h"
#include "platform/testing/Restricted.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A plain server on its own thread; Call runs work on that thread between
// rounds, so the test can change items while a client waits.
class ServerThread {
public:
    // Listens on the caller's thread, so listening is settled when the constructor returns and a
    // client can connect at once. Without a socket no thread starts.
    explicit ServerThread(const std::string& topic = "QelmarServer")
    {
        listening = server.Listen("ZURIZOVE", topic);
        if (listening)
            thread = std::thread([this] {
                while (!stop) {
                    server.Serve(2);
                    // Held while the jobs run, so a job must not use Call itself: it would lock
                    // the same mutex twice.
                    std::lock_guard lock(mutex);
                    for (auto& job : jobs) job();
                    jobs.clear();
                }
            });
    }
    ~ServerThread() { Stop(); }
    // Joins before Close, so the server is closed when no round is running. A second call, as from
    // the destructor after a test has stopped the server, finds no thread to join. Jobs queued
    // after the last round are not run.
    void Stop()
    {
        stop = true;
        if (thread.joinable()) thread.join();
        server.Close();
    }
    // Returns at once, not when the job is done; a test that relies on the job has to wait for it.
    void Call(std::function<void()> job)
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }

    DdeServer server;
    bool listening = false;

private:
    std::thread thread;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::vector<std::function<void()>> jobs;
};

// Made before each test's body and removed after it, so tests can use the same service and topic
// without meeting each other's sockets.
class DdeConversationTest : public ::testing::Test {
protected:
    TestSocketFolder folder;
};

TEST_F(DdeConversationTest, WithoutAServerTheLinkCannotOpenAndStaysClosed)
{
    TDdeClientConv conv;
    EXPECT_TRUE(conv.SetLink("ZURIZOVE", "QelmarServer"));
    // Repeated, so that a failed attempt is shown to leave nothing behind that makes a later one
    // succeed.
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(conv.OpenLink());
    EXPECT_FALSE(conv.Connected());
    EXPECT_FALSE(conv.PokeData("Item1", "x"));
    EXPECT_EQ(conv.RequestData("Item1"), std::nullopt);
}

TEST_F(DdeConversationTest, NamesASocketCannotCarryAreRefusedBySetLink)
{
    TDdeClientConv conv;
    // An empty name and one with a space are refused; the good one after them shows that the same
    // object can still be set.
    EXPECT_FALSE(conv.SetLink("", "QelmarServer"));
    EXPECT_FALSE(conv.SetLink("ZURI ZOVE", "QelmarServer"));
    EXPECT_TRUE(conv.SetLink("ZURIZOVE", "QelmarServer"));
    EXPECT_EQ(conv.DdeService(), "ZURIZOVE");
    EXPECT_EQ(conv.DdeTopic(), "QelmarServer");
    EXPECT_EQ(conv.ConnectMode, ddeManual);
}

TEST_F(DdeConversationTest, APokedTextIsWhatARequestReadsBackAndEachConversationHasItsOwnItems)
{
    ServerThread server;
    ASSERT_TRUE(server.listening) << server.server.LastError();
    TDdeClientConv first, second;
    ASSERT_TRUE(first.SetLink("ZURIZOVE", "QelmarServer"));
    ASSERT_TRUE(second.SetLink("zurizove", "qelmarserver"));  // names match without regard to case
    ASSERT_TRUE(first.OpenLink()) << first.LastError();
    ASSERT_TRUE(second.OpenLink()) << second.LastError();

    // The literal is split after \x01 because a hex escape takes every hex digit that follows:
    // "\x01E" would be the one byte 1E.
    EXPECT_TRUE(first.PokeData("Item4",
                               "\x06\x02\x01"
                               "E\x12\x11\x0E"));
    // The same item in the second conversation; the reads below show that neither text overwrote
    // the other.
    EXPECT_TRUE(second.PokeData("Item4", "druga"));
    EXPECT_EQ(first.RequestData("Item4"),
              "\x06\x02\x01"
              "E\x12\x11\x0E");
    EXPECT_EQ(second.RequestData("Item4"), "druga");
    EXPECT_EQ(first.RequestData("Item5"), "");  // never set
    // Three bytes with a zero in the middle: the text ends at the zero, so "a" comes back.
    EXPECT_TRUE(first.PokeData("Item4", std::string("a\0b", 3)));
    EXPECT_EQ(first.RequestData("Item4"), "a");
}

TEST_F(DdeConversationTest, AServerForAnotherTopicRefusesTheConnection)
{
    ServerThread server("Drugo");
    ASSERT_TRUE(server.listening);
    // Another topic is another socket: nothing answers there.
    TDdeClientConv conv;
    conv.SetLink("ZURIZOVE", "QelmarServer");
    EXPECT_FALSE(conv.OpenLink());
}

TEST_F(DdeConversationTest, ServerEventsSeeEveryPokeAndMayRefuseOrAnswerForTheItem)
{
    ServerThread server;
    std::vector<std::string> seen;
    server.server.OnPokeAllowed = [](DdeConversationId, const std::string& item, const std::string&) {
        return item != "Zabranjeno";
    };
    // Puts another text in the item, so the request below reads "primljeno" and not the "tekst"
    // that was poked.
    server.server.OnPoke = [&](DdeConversationId id, const std::string& item, const std::string& text) {
        seen.push_back(item + "=" + text);
        server.server.SetItemText(id, item, "primljeno");
    };
    server.server.OnRequest = [&](DdeConversationId id, const std::string& item) -> std::optional<std::string> {
        // No value makes the client's request fail, which differs from an empty text, a valid
        // answer.
        if (item == "Nema") return std::nullopt;
        return server.server.ItemText(id, item) + "\r\n";
    };
    TDdeClientConv conv;
    conv.SetLink("ZURIZOVE", "QelmarServer");
    ASSERT_TRUE(conv.OpenLink());
    EXPECT_TRUE(conv.PokeData("Item1", "tekst"));
    EXPECT_FALSE(conv.PokeData("Zabranjeno", "tekst"));
    // A refused poke fails by itself and does not end the conversation; the same holds for the
    // unanswered request below.
    EXPECT_TRUE(conv.Connected());
    EXPECT_EQ(conv.RequestData("Item1"), "primljeno\r\n");
    EXPECT_EQ(conv.RequestData("Nema"), std::nullopt);
    EXPECT_TRUE(conv.Connected());
    // The server's thread writes seen, so it is joined before the test reads it.
    server.Stop();
    EXPECT_EQ(seen, std::vector<std::string>{"Item1=tekst"});
}

TEST_F(DdeConversationTest, ARequestWaitsForTheItemToChangeFromWhatTheClientLastSaw)
{
    ServerThread server;
    TDdeClientConv conv;
    conv.SetLink("ZURIZOVE", "QelmarServer");
    ASSERT_TRUE(conv.OpenLink());
    // Long enough that the change after about 60 ms falls well inside the wait.
    conv.RequestWaitMs = 800;
    // The poke makes "poruka" the text the client last saw, which is what the request then waits
    // to see replaced.
    ASSERT_TRUE(conv.PokeData("Item1", "poruka"));
    // A thread of its own, since RequestData blocks this one until the change arrives.
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        // Through Call, so that the item changes on the server's thread between two rounds.
        server.Call([&] {
            for (auto id : server.server.Conversations()) server.server.SetItemText(id, "Item1", "\x07");
        });
    });
    const auto start = std::chrono::steady_clock::now();
    const auto reply = conv.RequestData("Item1");
    const auto took = std::chrono::steady_clock::now() - start;
    later.join();
    EXPECT_EQ(reply, "\x07");
    // Less than the 60 ms slept, because the other thread may have begun its sleep before start
    // was taken.
    EXPECT_GE(took, std::chrono::milliseconds(40));
    // Below the 800 ms of RequestWaitMs, so the change ended the wait and not its running out.
    EXPECT_LT(took, std::chrono::milliseconds(700));
    // Unchanged, the wait runs out and the same text comes back.
    conv.RequestWaitMs = 30;
    EXPECT_EQ(conv.RequestData("Item1"), "\x07");
}

TEST_F(DdeConversationTest, WhenTheServerGoesTheConversationIsOverAndCallsFailAtOnce)
{
    // On the heap, so that the server can be destroyed in the middle of the test while the client
    // lives on.
    auto server = std::make_unique<ServerThread>();
    TDdeClientConv conv;
    conv.SetLink("ZURIZOVE", "QelmarServer");
    ASSERT_TRUE(conv.OpenLink());
    server.reset();
    EXPECT_FALSE(conv.PokeData("Item1", "x"));
    EXPECT_FALSE(conv.Connected());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(conv.PokeData("Item1", "x"));
    // 100 calls in 200 ms leave 2 ms for each, so none of them can be waiting for an answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    // A server started again is reached by a fresh OpenLink.
    ServerThread again;
    ASSERT_TRUE(again.listening) << again.server.LastError();
    // The same client object is used again, without another SetLink.
    EXPECT_TRUE(conv.OpenLink());
    EXPECT_TRUE(conv.PokeData("Item1", "x"));
}

TEST_F(DdeConversationTest, OnlyTheUserCanReachTheSocket)
{
    ServerThread server;
    struct stat st {};
    ASSERT_EQ(stat(server.server.SocketPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(folder.Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second server on the same names is refused while the first answers.
    DdeServer second;
    EXPECT_FALSE(second.Listen("ZURIZOVE", "QelmarServer"));
    EXPECT_NE(second.LastError().find("already"), std::string::npos);
}

TEST_F(DdeConversationTest, AFolderOpenToOthersIsRefusedAndAMissingOneIsMadePrivate)
{
    // 0755 lets others list and enter the folder, which is enough for the refusal.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    std::string error;
    EXPECT_EQ(DdeSocketFolder(&error), "");
    EXPECT_NE(error.find("open to other users"), std::string::npos);
    DdeServer server;
    EXPECT_FALSE(server.Listen("ZURIZOVE", "QelmarServer"));
    // Private again, as the next part needs a parent folder in order.
    chmod(folder.Path().c_str(), 0700);

    // Lies inside the fixture's folder and so is removed with it.
    const std::string inner = folder.Path() + "/nova";
    setenv("DDE_SOCKET_DIR", inner.c_str(), 1);
    EXPECT_EQ(DdeSocketFolder(), inner);
    struct stat st {};
    ASSERT_EQ(stat(inner.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    setenv("DDE_SOCKET_DIR", folder.Path().c_str(), 1);
}

TEST_F(DdeConversationTest, ASocketFileLeftByAServerThatDiedIsReplaced)
{
    const std::string path = DdeSocketPath("ZURIZOVE", "QelmarServer");
    // Makes the socket without a DdeServer, so that closing it does no tidying up.
    const int fd = ListenDdeSocket(path);
    ASSERT_GE(fd, 0);
    ::close(fd);  // the file stays behind, as after a killed server
    DdeServer server;
    EXPECT_TRUE(server.Listen("ZURIZOVE", "QelmarServer")) << server.LastError();
}

TEST_F(DdeConversationTest, AClientSendingGarbageIsDroppedAndTheServerServesTheNext)
{
    ServerThread server;
    const int raw = ConnectDdeSocket(server.server.SocketPath());
    ASSERT_GE(raw, 0);
    // 13 bytes: four of FF, the eight of " garbage" and the literal's closing zero.
    ASSERT_TRUE(SendAllBytes(raw, std::string("\xFF\xFF\xFF\xFF garbage", 13), 500));
    std::string got;
    int r;
    // Reads on past anything the server may still send; 0 means it closed the connection, a
    // negative result that nothing more came or the read failed.
    while ((r = ReceiveSome(raw, got, 1000)) > 0) {}
    EXPECT_EQ(r, 0);  // the server hung up
    ::close(raw);

    TDdeClientConv conv;
    conv.SetLink("ZURIZOVE", "QelmarServer");
    ASSERT_TRUE(conv.OpenLink());
    EXPECT_TRUE(conv.PokeData("Item1", "x"));
}

// Whether the server hangs up on a raw connection within the time.
bool HungUpWithin(int fd, int ms)
{
    std::string got;
    int r;
    // The time holds for each read and not for the whole loop. A negative result ends it too and
    // gives false.
    while ((r = ReceiveSome(fd, got, ms)) > 0) {}
    return r == 0;
}

// A raw connection, retried while the listen queue is full.
int ConnectRetrying(const std::string& path)
{
    // 200 tries with 5 ms between them, so it gives up after about a second of pauses.
    for (int tries = 0; tries < 200; ++tries) {
        const int fd = ConnectDdeSocket(path);
        if (fd >= 0) return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

// Whether another process (a fork) opens a conversation and pokes.
bool AnotherProcessConverses()
{
    const pid_t child = ::fork();
    // The child leaves by _exit, which runs no destructors: otherwise it would remove the folder
    // that the parent's test still uses, and go on with the tests.
    if (child == 0) {
        TDdeClientConv conv;
        conv.SetLink("ZURIZOVE", "QelmarServer");
        ::_exit(conv.OpenLink() && conv.PokeData("Item1", "x") ? 0 : 1);
    }
    // Not a status of a normal exit, so if waitpid fails the answer is false.
    int status = 1;
    ::waitpid(child, &status, 0);
    return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(DdeConversationTest, AConnectionThatSendsNothingIsClosedAfterTheWait)
{
    ServerThread server;
    // Set on the server's thread, which reads it while serving.
    server.Call([&] { server.server.connectWait = std::chrono::milliseconds(300); });
    // Call does not wait, so this gives the job time to run before the idle connection is made.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto start = std::chrono::steady_clock::now();
    const int idle = ConnectDdeSocket(server.server.SocketPath());
    ASSERT_GE(idle, 0);
    EXPECT_TRUE(HungUpWithin(idle, 3000));
    // A little under the 300 ms set, to allow for coarse timing; closing at once would still fail.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    ::close(idle);

    // A conversation that connected may stay quiet as long as it likes.
    TDdeClientConv conv;
    conv.SetLink("ZURIZOVE", "QelmarServer");
    ASSERT_TRUE(conv.OpenLink());
    // Twice the connectWait, so a limit that also held for connected conversations would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_TRUE(conv.PokeData("Item1", "still here"));
}

TEST_F(DdeConversationTest, OneProcessCannotTakeEveryPlaceFromTheTills)
{
    ServerThread server;
    std::vector<int> idle;
    // Fills this process's share with raw connections that never open a conversation: they count
    // all the same.
    for (std::size_t i = 0; i < DdeServer::kMaxConversationsPerProcess; ++i) {
        idle.push_back(ConnectRetrying(server.server.SocketPath()));
        ASSERT_GE(idle.back(), 0);
    }
    // Time for the server to accept them all, so that the next one is surely beyond the limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int beyond = ConnectRetrying(server.server.SocketPath());
    ASSERT_GE(beyond, 0);
    EXPECT_TRUE(HungUpWithin(beyond, 1000)) << "one more of this process is closed at once";
    ::close(beyond);
    // The fork has a process number of its own, so the places taken here do not count against it.
    EXPECT_TRUE(AnotherProcessConverses()) << "a till still gets its conversation";
    for (int fd : idle) ::close(fd);
}

TEST_F(DdeConversationTest, WithoutARuntimeFolderAFolderTakenByAnotherUserIsRefusedNamingTheSettings)
{
    const passwd* nobody = ::getpwnam("nobody");
    // Root is needed twice: to own the folder as another user, and to run the server as nobody.
    if (::geteuid() != 0 || !nobody)
        GTEST_SKIP() << "needs root and the user nobody: the folder is taken by root, the server runs as nobody";
    // The folder used when neither variable is set, named by the user's number: 65534 gives
    // /tmp/dde-65534.
    const std::string taken = "/tmp/dde-" + std::to_string(nobody->pw_uid);
    struct stat st {};
    // A folder that was there before is left alone, as the test removes its own at the end.
    if (::lstat(taken.c_str(), &st) == 0) GTEST_SKIP() << taken << " exists on this machine already";
    ASSERT_EQ(::mkdir(taken.c_str(), 0700), 0);  // another user (root) was first
    // Both variables are unset inside the call, which leaves the test's own environment untouched
    // and makes the server fall back on the taken folder.
    const std::string error = AsOrdinaryUserBytes([] {
        ::unsetenv("DDE_SOCKET_DIR");
        ::unsetenv("XDG_RUNTIME_DIR");
        std::string why;
        DdeServer server;
        const bool listened = server.Listen("ZURIZOVE", "QelmarServer");
        // Should the server listen after all, this text holds neither of the phrases looked for
        // below, so the test fails and prints it.
        return listened ? std::string("listened") : server.LastError();
    });
    ::rmdir(taken.c_str());
    EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
    EXPECT_NE(error.find("XDG_RUNTIME_DIR is not set: set it, or DDE_SOCKET_DIR"), std::string::npos) << error;
}

}  // namespace
