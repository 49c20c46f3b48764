// The receipt-print link against the real print server program, started and
// stopped by the tests as separate processes.

#include <gtest/gtest.h>

#include "brissa/components/ReceiptLink.h"
#include "platform/dde/DdeSocket.h"
#include "platform/dde/ReceiptProtocol.h"
#include "platform/dde/testing/PdfReading.h"
#include "platform/dde/testing/TestSocketFolder.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"

#include <chrono>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Runs whole print jobs through the receipt link against a server child process and checks what
// that process wrote in a scratch folder. The fixture gives each test its own server: it sets up
// the port, writes the settings, spawns the program and polls its socket until it answers. Jobs
// opened on COM1 end as PDFs in the pdf folder, those on COM2 as plain lines in kasa.prn. Output
// is read after the job has been closed or its clients have exited. Teardown closes the link while
// the server can still answer, then stops the process.
extern char** environ;

namespace brissa {

namespace {

const char kRetry[] = "Došlo je do poteškoća kod slanja podataka";

// Starts a program without waiting for it and returns its pid, or -1 if it could not be started.
// The first argument must be the program's path, because posix_spawn does not search PATH. The
// pointers in argv borrow the strings of args, so args has to outlive the call; the null at the
// end marks where the list stops.
pid_t Spawn(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// Blocks until the child ends and reaps it. A child ended by a signal gives 128 plus the signal
// number, so SIGKILL (9) becomes 137 and cannot pass for a clean exit of 0.
int Wait(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Accepts CRLF and LF endings alike, and a final line end adds no empty entry: "a\r\nb\r\n" gives
// two lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class ReceiptPrintServerTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        PopuniPortove();
        PostaviPort(4, "POS", "EMT3", 2);
        PostaviDuzinuStranice(72);
        PostaviBrojacRedova(0);
        scratch.Write("QelmarServer.ini", "[Item4]\nOutput=pdf\nPath=pdf\n[Item5]\nOutput=file\nPath=kasa.prn\n");
        // Comes last because the server is started with the settings file written above. A fatal
        // failure in SetUp makes GoogleTest skip the test body, yet TearDown still runs.
        StartServer();
    }
    void TearDown() override
    {
        ZatvoriLink();
        StopServer();
        PostaviPort(4, "POS", "EMT3");
        OffscreenTest::TearDown();
    }
    // The assertions here leave only this function, not the test that called it. The pid is stored
    // before the polling, so a server that never answers is still stopped by TearDown.
    void StartServer()
    {
        server = Spawn({QELMAR_SERVER, "--settings", scratch.File("QelmarServer.ini")});
        ASSERT_GT(server, 0);
        // Ready once its socket answers.
        const std::string path = DdeSocketPath(kPrintService, kPrintTopic);
        // 500 tries with 10 ms between them give the server about five seconds to open its socket.
        for (int i = 0; i < 500; ++i) {
            const int fd = ConnectDdeSocket(path);
            if (fd >= 0) {
                close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        FAIL() << "the print server did not start";
    }
    // Waits for the process to be gone, so a new server can be started right after. Resetting the
    // pid makes a second call do nothing, which TearDown relies on when a test has already stopped
    // the server.
    void StopServer(int signal = SIGTERM)
    {
        // The guard matters beyond saving a call: kill with pid -1 would signal every process the
        // user may signal.
        if (server > 0) {
            kill(server, signal);
            Wait(server);
        }
        server = -1;
    }
    // A missing file reads as empty, so a job of which nothing came out compares equal to "".
    std::string Printed() const { return scratch.Exists("kasa.prn") ? scratch.Read("kasa.prn") : ""; }

    // Members are built before SetUp and destroyed after TearDown, so these two outlast the server
    // process.
    TestSocketFolder folder;
    ScratchDir scratch;
    pid_t server = -1;
};

TEST_F(ReceiptPrintServerTest, ASampleReceiptComesOutAsAPdfWithItsLettersHeaderAndTotal)
{
    DialogScript script;
    ASSERT_TRUE(OtvoriIspis("COM1", true, false));  // slot 4: code page 2 on the wire
    EXPECT_TRUE(IspisiTekst("\x03"));
    // The 18 characters between the \x17 marks are drawn at double width and so take 36 columns.
    EXPECT_TRUE(IspisiRed("\x17"
                          "   Dućan Đurđa    "
                          "\x17"));
    EXPECT_TRUE(IspisiRed("---------------------------------------"));
    EXPECT_TRUE(IspisiRed("ČĆŠĐŽčćšđž         1    12,50    12,50"));
    EXPECT_TRUE(IspisiRed("======================================="));
    EXPECT_TRUE(IspisiRed("\x02"
                          "                    UKUPNO:       12,50"
                          "\x02"));
    EXPECT_TRUE(IspisiRed("\x02\x0B"
                          "      *** HVALA NA POVJERENJU ***      "
                          "\x0B\x02"));
    EXPECT_TRUE(IspisiTekst("\x03"));
    EXPECT_TRUE(ZatvoriIspis());

    const auto files = scratch.List("pdf");
    ASSERT_EQ(files.size(), 1u);
    const std::string pdf = scratch.File("pdf/" + files[0]);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("ČĆŠĐŽčćšđž"), std::string::npos) << text;
    EXPECT_NE(text.find("Dućan Đurđa"), std::string::npos) << text;
    // The header in double width: each letter takes two columns of the receipt's.
    ASSERT_GT(PdfWordWidth(pdf, "UKUPNO:"), 0);
    // Compares average widths per character, 5 in one word and 7 in the other. If "UKUPNO:" is 70
    // wide, that is 10 each, and "Dućan" should be about 100 wide, 20 each. The assertion above
    // keeps the divisor from being zero.
    EXPECT_NEAR((PdfWordWidth(pdf, "Dućan") / 5) / (PdfWordWidth(pdf, "UKUPNO:") / 7), 2.0, 0.15);
    EXPECT_NE(text.find("UKUPNO:"), std::string::npos) << text;
    EXPECT_NE(text.find("12,50"), std::string::npos) << text;
    EXPECT_NE(text.find("HVALA NA POVJERENJU"), std::string::npos) << text;
    EXPECT_EQ(PdfPageCount(pdf), 1);
}

TEST_F(ReceiptPrintServerTest, TwoCashiersPrintingAtOnceGetEachJobWholeAndInOrder)
{
    // Both clients are started before either is waited for, so their jobs can overlap. Each is
    // told to print 6 jobs of 40 lines.
    const pid_t a = Spawn({PRINT_CLIENT, "COM2", "A", "6", "40"});
    const pid_t b = Spawn({PRINT_CLIENT, "COM2", "B", "6", "40"});
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(Wait(a), 0);
    EXPECT_EQ(Wait(b), 0);

    const auto lines = Lines(Printed());
    // Fatal on purpose: the loops below index in blocks of 40 and rely on exactly 480 lines.
    ASSERT_EQ(lines.size(), 2u * 6 * 40);
    int nextJob[2] = {1, 1};
    // The first line of a block names its client, and the other 39 must carry the same label and
    // job number. Jobs of A and B may alternate in any way, but a line of one inside a block of
    // the other fails.
    for (std::size_t at = 0; at < lines.size(); at += 40) {
        const std::string label = lines[at].substr(0, 1);
        ASSERT_TRUE(label == "A" || label == "B") << lines[at];
        // The comparison serves as index, 0 for A and 1 for B. Taking a reference lets ++job
        // advance the counter of that client alone.
        int& job = nextJob[label == "B"];
        for (int k = 1; k <= 40; ++k)
            ASSERT_EQ(lines[at + std::size_t(k) - 1], label + " " + std::to_string(job) + " " + std::to_string(k));
        ++job;
    }
    EXPECT_EQ(nextJob[0], 7);
    EXPECT_EQ(nextJob[1], 7);
}

TEST_F(ReceiptPrintServerTest, AServerKilledInAJobMakesTheCashierAskNoFailsAndARestartedServerPrintsTheNextJob)
{
    ASSERT_TRUE(OtvoriIspis("COM2", true, false));
    for (int k = 1; k <= 10; ++k) ASSERT_TRUE(IspisiRed("prvi " + std::to_string(k) + std::string(30, '.')));
    StopServer(SIGKILL);
    {
        DialogScript script;
        // Two failures are expected, one while sending lines and one when closing the job; both
        // questions are answered no.
        script.Expect({.kind = "form", .name = "Pitanje", .textContains = kRetry}).Answer(2).Times(2);
        bool good = true;
        // The loop stops at the first refused line. If lines are still accepted after the kill,
        // SaljiNaLink forces them out, so the failure shows before the job is closed.
        for (int k = 11; k <= 20 && good; ++k) good = IspisiRed("prvi " + std::to_string(k) + std::string(30, '.'));
        if (good) good = SaljiNaLink();
        EXPECT_FALSE(good);
        EXPECT_FALSE(ZatvoriIspis());  // the end of the job cannot be delivered either
        EXPECT_EQ(AktivniPort(), 0);
    }
    EXPECT_EQ(Printed(), "");  // the job never ended: nothing of it came out

    StartServer();
    DialogScript script;
    ASSERT_TRUE(OtvoriIspis("COM2", true, false));
    EXPECT_TRUE(IspisiRed("drugi"));
    EXPECT_TRUE(ZatvoriIspis());
    EXPECT_EQ(Printed(), "drugi\r\n");
}

// The print server killed in the middle of a receipt and started again: yes
// to the question opens a new conversation, and the receipt comes out whole,
// once, on the new server's PDF, with no fragment on the old one's.
TEST_F(ReceiptPrintServerTest, YesAfterTheServerRestartsInTheMiddleOfAReceiptPrintsItWholeOnce)
{
    // Each number gives a line of its own, such as "Stavka 4 .................... 12,00". The
    // space after the number keeps item 1 from being found inside item 11.
    auto red = [](int k) {
        return "Stavka " + std::to_string(k) + " " + std::string(20, '.') + " " + std::to_string(k * 3) + ",00";
    };
    ASSERT_TRUE(OtvoriIspis("COM1", true, false));  // slot 4: the PDF
    ASSERT_TRUE(PocniIspis());                      // a line as a job of its own, as printing alongside entry does
    // Lines are pushed to the server after items 3, 6, 9 and 12, so it holds part of the receipt
    // when it is killed.
    for (int k = 1; k <= 12; ++k) {
        ASSERT_TRUE(IspisiRed(red(k)));
        if (k % 3 == 0) {
            ASSERT_TRUE(SaljiNaLink());
        }
    }
    ASSERT_TRUE(ZavrsiIspis());
    StopServer(SIGKILL);
    {
        DialogScript script;
        int asked = 0;
        script.Expect({.kind = "form", .name = "Pitanje", .textContains = kRetry})
            .Do([&](const ModalQuestion&) {
                // The first yes meets no server and leads to the second question. That one starts
                // the server before it returns, so the retry that follows finds it.
                if (++asked == 1) return ModalAnswer{.result = 1};  // not back yet: asked again
                StartServer();
                return ModalAnswer{.result = 1};
            })
            .Times(2);
        for (int k = 13; k <= 24; ++k) ASSERT_TRUE(IspisiRed(red(k)));
        // Items 1 to 12 went to the killed server, so the new PDF can hold them only if the link
        // sends them again.
        EXPECT_TRUE(ZatvoriIspis());
        EXPECT_EQ(asked, 2);
    }
    const auto files = scratch.List("pdf");
    ASSERT_EQ(files.size(), 1u) << "the killed server's unended job left no fragment";
    const std::string text = PdfText(scratch.File("pdf/" + files[0]));
    std::size_t at = 0;
    for (int k = 1; k <= 24; ++k) {
        SCOPED_TRACE(k);
        const std::string line = red(k);
        // Searching from the end of the previous match enforces the order; the search from found +
        // 1 then catches a repeat further on.
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << text;
        EXPECT_EQ(text.find(line, found + 1), std::string::npos) << "printed twice";
        at = found + line.size();
    }
}

}  // namespace

}  // namespace brissa
