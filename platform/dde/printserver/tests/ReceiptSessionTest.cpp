// Tests of what the server does with the messages of one conversation on one slot's item.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dde/ReceiptProtocol.h"
#include "platform/dde/printserver/PrintServerSettings.h"
#include "platform/dde/printserver/ReceiptSession.h"
#include "platform/dde/printserver/ReceiptText.h"
#include "platform/dde/testing/PdfReading.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"

#include <fcntl.h>
#include <stdlib.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// Drives ReceiptSession with raw messages, as a conversation would, and checks both the answer
// byte and what came out. File output is read back from a scratch folder, a serial device is
// played by a pseudo-terminal, and PDFs are searched for their text and measured by word width.
// The last two tests go past the session and check the text reader and the settings file directly.
// Message order matters within each test, because a session keeps its job and its link between
// calls.
std::string Bytes(std::initializer_list<int> codes)
{
    std::string out;
    for (int c : codes) out.push_back(char(c));
    return out;
}

// Command 9, then 22, N, 15 and 14. The numbers are sent plus 14, so this is 8 data bits, no
// parity, 1 stop bit and no flow control. The baud rate follows as digits, joined on separately
// because a hex escape would swallow them.
const std::string kSerial9600 = std::string("\x09\x16N\x0F\x0E") + "9600";

// The answer is the whole message's length, command byte included: "\x01POS" is answered with 4.
unsigned char Ack(const std::string& message)
{
    return static_cast<unsigned char>(message.size());
}

// Each test gets its own scratch folder. Written() gives an empty string both for a file that is
// missing and for one that is empty, so a test can say "nothing printed yet" without caring which.
class ReceiptSessionTest : public ::testing::Test {
protected:
    SlotOutput FileOutput() const { return {SlotOutputKind::File, scratch.File("izlaz.prn"), ""}; }
    std::string Written() const { return scratch.Exists("izlaz.prn") ? scratch.Read("izlaz.prn") : ""; }
    ScratchDir scratch;
};

// One session takes all the messages in table order, so the rows build on each other: the text
// rows fall inside the job started above them, and the second end finds no job open and is still
// acknowledged.
TEST_F(ReceiptSessionTest, EachCommandIsAcknowledgedWithItsLengthOrRefusedWith255)
{
    struct Case {
        const char* what;
        std::string message;
        bool taken;
    };
    // In the printer rows 18, 17 and 14 stand for model 4, size 3 and code page 0, while a last
    // byte of 17 is code page 3 and out of range. The 251-byte text shows that a long message is
    // answered with its real length, still below the 255 that means refused. Command 0 is built
    // with a count, because a "\0" literal would become an empty string.
    const std::vector<Case> cases = {
        {"the slot's name", "\x01POS", true},
        {"an empty name", "\x01", true},
        {"a name of 7 characters", "\x01POSPOS7", false},
        {"serial settings", kSerial9600, true},
        {"serial 7 bits, even, 2 stop bits, XON/XOFF, 19200",
         std::string("\x09\x15"
                     "E\x10\x0F") +
             "19200",
         true},
        {"an unknown baud rate", std::string("\x09\x16N\x0F\x0E") + "9601", false},
        {"9 data bits", std::string("\x09\x17N\x0F\x0E") + "9600", false},
        {"parity X", std::string("\x09\x16X\x0F\x0E") + "9600", false},
        {"the printer EMT3", Bytes({6, 2, 1, 'E', 18, 17, 14}), true},
        {"the printer WL4", Bytes({6, 1, 1, 'W', 17, 18, 15}), true},
        {"a flag of 3", Bytes({6, 3, 1, 'E', 18, 17, 14}), false},
        {"kind X", Bytes({6, 2, 1, 'X', 18, 17, 14}), false},
        {"code page 3", Bytes({6, 2, 1, 'E', 18, 17, 17}), false},
        {"a short set-up", Bytes({6, 2, 1, 'E'}), false},
        {"initialise", "\x08", true},
        {"start of a job", "\x03", true},
        {"text", "\x05Ra\xE8un\xFB\xFD", true},
        {"251 bytes of text", "\x05" + std::string(250, 'x'), true},
        {"end of the job", "\x04", true},
        {"an end with no job", "\x04", true},
        {"close", "\x02", true},
        {"the end of the link", "\xFF", true},
        {"command 7, which the link never sends", "\x07", false},
        {"command 0", std::string(1, '\0'), false},
        {"command 200", "\xC8", false},
        {"close with data", "\x02x", false},
        {"an empty message", "", false},
    };
    ReceiptSession session(4, FileOutput());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The empty message must give 255 as well, not its length of 0.
        EXPECT_EQ(session.Take(c.message), c.taken ? Ack(c.message) : kRefused);
    }
}

// Two sessions on different slots share one file. The second ends its job first, so B1 comes
// before A1 although the first session sent its text earlier. This fails if text is written as it
// arrives rather than at the job's end.
TEST_F(ReceiptSessionTest, AFileGetsEachJobWholeAtItsEndInThePrintersBytesWithCrLf)
{
    ReceiptSession first(4, FileOutput()), second(5, FileOutput());
    ASSERT_EQ(first.Take("\x03"), 1);
    ASSERT_EQ(second.Take("\x03"), 1);
    // The literal is split because A and 1 are hex digits and would otherwise be read as part of
    // the \x17 escape.
    first.Take("\x05\x03\x17"
               "A1\x17\xFB\xFD");
    second.Take("\x05"
                "B1\xFB\xFD");
    // 0xE6 and 0xD0 are letters in code page 2, and 0x07 is the bell. A file must get all three
    // untouched, since only drawn output is decoded.
    first.Take(Bytes({5, 0xE6, 0xD0, 0x07, 0xFB, 0xFD}));
    EXPECT_EQ(Written(), "");  // nothing before a job ends
    ASSERT_EQ(second.Take("\x04"), 1);
    ASSERT_EQ(first.Take("\x04"), 1);
    EXPECT_EQ(Written(), "B1\r\n" + Bytes({0x03, 0x17, 'A', '1', 0x17, '\r', '\n', 0xE6, 0xD0, 0x07, '\r', '\n'}));

    // Text outside a job prints at once; a job not ended is dropped, and said so.
    first.Take("\x05vani\xFB\xFD");
    // "vani" with CR LF is 6 bytes, the tail compared here.
    EXPECT_EQ(Written().substr(Written().size() - 6), "vani\r\n");
    const std::size_t before = Written().size();
    // Closing, initialising and ending the link each drop an open job. The message is still
    // acknowledged with 1, so the loss shows only in the note.
    for (const char* end : {"\x02", "\x08", "\xFF"}) {
        first.Take("\x03");
        first.Take("\x05izgubljeno");
        EXPECT_EQ(first.Take(end), 1);
        EXPECT_NE(first.TakeNote().find("dropped"), std::string::npos) << int(end[0]);
        EXPECT_FALSE(first.InJob());
    }
    first.Take("\x03");
    first.Take("\x05izgubljeno");
    // The conversation going away is the fourth way to lose a job, and it has no message to
    // answer.
    first.End();
    EXPECT_NE(first.TakeNote().find("dropped"), std::string::npos);
    // None of the four dropped jobs may have added a byte to the file.
    EXPECT_EQ(Written().size(), before);
}

// An output's failure has to come back as the answer to command 4, because that is where the
// sender learns whether the job was printed.
TEST_F(ReceiptSessionTest, AnOutputThatCannotTakeTheJobRefusesItsEnd)
{
    struct Case {
        const char* what;
        SlotOutput output;
    };
    // Opening for writing creates a missing file but not a missing folder, so the first case fails
    // at the open. The print queue gets its document only when the link ends, yet the missing
    // queue must already be reported at the job's end.
    const std::vector<Case> cases = {
        {"a file in a folder that is not there", {SlotOutputKind::File, scratch.File("nema/izlaz.prn"), ""}},
        {"a print queue that does not exist", {SlotOutputKind::Printer, "", "NemaTakvogPisaca"}},
    };
    // The print-queue case goes through platform/gdi, so the application is set up before the
    // loop.
    EnsureOffscreenApp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptSession session(1, c.output);
        session.Take("\x03");
        session.Take("\x05tekst");
        EXPECT_EQ(session.Take("\x04"), kRefused);
        EXPECT_FALSE(session.LastError().empty());
        EXPECT_FALSE(session.TakeNote().empty());
    }
}

// The session opens the device side of a pseudo-terminal by its path, as it would a serial port,
// while the test holds the master side and reads what arrives there.
TEST_F(ReceiptSessionTest, SerialSettingsAreAppliedWhenTheOutputIsASerialDevice)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // Copied at once, since ptsname returns a buffer that a later call may overwrite.
    const std::string device = ptsname(master);
    ReceiptSession session(4, {SlotOutputKind::File, device, ""});

    // A pseudo-terminal keeps 8 data bits without parity whatever it is told,
    // so the speed, the stop bits and the flow control are what it shows.
    struct Case {
        std::string message;
        speed_t speed;
        bool twoStops, xon;
    };
    // The order is deliberate in effect: the second case switches on 2 stop bits and XON/XOFF, and
    // the third expects both off again, so settings that were only ever added would fail here.
    const std::vector<Case> cases = {
        {kSerial9600, B9600, false, false},
        {std::string("\x09\x15"
                     "E\x10\x0F") +
             "19200",
         B19200,
         true,
         true},
        {std::string("\x09\x16O\x0F\x0E") + "2400", B2400, false, false},
    };
    for (const auto& c : cases) {
        // Skips the command and the four setting bytes, leaving the baud digits to name the case.
        SCOPED_TRACE(c.message.substr(5));
        ASSERT_EQ(session.Take(c.message), Ack(c.message)) << session.LastError();
        // The settings are read through a separate open, after the session has closed its own. The
        // master stays open throughout, which keeps the pseudo-terminal and its settings alive
        // between the opens.
        const int fd = open(device.c_str(), O_RDONLY | O_NOCTTY);
        ASSERT_GE(fd, 0);
        termios t{};
        ASSERT_EQ(tcgetattr(fd, &t), 0);
        close(fd);
        EXPECT_EQ(cfgetospeed(&t), c.speed);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops);
        EXPECT_EQ((t.c_iflag & IXON) != 0, c.xon);
    }
    // A job reaches the device with the settings applied.
    session.Take("\x03");
    session.Take("\x05"
                 "abc\xFB\xFD");
    ASSERT_EQ(session.Take("\x04"), 1) << session.LastError();
    char got[16] = {};
    const ssize_t n = read(master, got, sizeof got);
    // Reading exactly one CR also proves raw mode: with output processing on, the terminal would
    // turn the LF into CR LF and give "abc\r\r\n". A failed read returns -1, which is raised to 0
    // so that it compares as an empty string.
    EXPECT_EQ(std::string(got, std::size_t(std::max<ssize_t>(n, 0))), "abc\r\n");
    close(master);
}

// Follows letters from printer bytes through the code page into the PDF and back out as UTF-8
// text, with width, bold and height switched on the way.
TEST_F(ReceiptSessionTest, APdfHoldsTheReceiptAsTextInTheCodePageTurnedBack)
{
    EnsureOffscreenApp();
    ReceiptSession session(5, {SlotOutputKind::Pdf, scratch.File("pdf"), ""});
    ASSERT_EQ(session.Take("\x01POS"), 4);
    // The last byte, 16, is code page 2 plus 14. It has to be set before the job is drawn, because
    // the bytes are decoded with it.
    ASSERT_EQ(session.Take(Bytes({6, 2, 1, 'E', 18, 17, 16})), 7);  // code page 2
    session.Take("\x03");
    // ČĆŠĐŽčćšđž in DOS 852 as the link writes them, a double-width header, the total in bold.
    session.Take("\x05\x17  DU\xE6"
                 "AN  \x17\xFB\xFD" +
                 Bytes({0xAC, 0x8F, 0xE6, 0xD1, 0xA6, 0x9F, 0x86, 0xE7, 0xD0, 0xA7}) + "\xFB\xFD");
    // Each attribute byte is sent again to switch it off; without that the thank-you line's height
    // and weight would carry on into whatever the link prints next.
    session.Take("\x05\x02"
                 "UKUPNO:      12,50\x02\xFB\xFD\x02\x0B*** HVALA ***\x0B\x02\xFB\xFD");
    ASSERT_EQ(session.Take("\x04"), 1) << session.LastError();
    const auto files = scratch.List("pdf");
    ASSERT_EQ(files.size(), 1u);
    // Finding the prefix at position 0 shows that the name from command 1 starts the file name.
    EXPECT_EQ(files[0].rfind("POS-", 0), 0u);
    const std::string pdf = scratch.File("pdf/" + files[0]);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("ČĆŠĐŽčćšđž"), std::string::npos) << text;
    EXPECT_NE(text.find("UKUPNO:"), std::string::npos) << text;
    EXPECT_NE(text.find("12,50"), std::string::npos) << text;
    EXPECT_NE(text.find("HVALA"), std::string::npos) << text;
    // Double width: each letter of the header takes two columns.
    const double header = PdfWordWidth(pdf, "DUŠAN") / 5, total = PdfWordWidth(pdf, "UKUPNO:") / 7;
    // Both widths are per character, 5 for the header word and 7 for the total. Bold does not
    // change the column width, so the ratio is that of the wide switch alone.
    ASSERT_GT(total, 0);
    EXPECT_NEAR(header / total, 2.0, 0.15);
}

// A receipt printed line by line while it is entered is one link of several
// jobs: one PDF, complete after every job, and the next link another PDF; a
// link that printed nothing leaves none.
TEST_F(ReceiptSessionTest, AllJobsOfOneLinkMakeOnePdf)
{
    EnsureOffscreenApp();
    ReceiptSession session(4, {SlotOutputKind::Pdf, scratch.File("pdf"), ""});
    // Prints one line as a job of its own. An ASSERT in here leaves only the lambda, so the test
    // itself goes on after such a failure.
    const auto job = [&](const std::string& line) {
        session.Take("\x03");
        session.Take("\x05" + line + "\xFB\xFD");
        ASSERT_EQ(session.Take("\x04"), 1) << session.LastError();
    };
    // A link whose job holds nothing makes no PDF.
    ASSERT_EQ(session.Take("\x01POS"), 4);
    // A job is started and ended without text, then the link is closed by both closing messages.
    // None of these steps may leave a file.
    session.Take("\x03");
    ASSERT_EQ(session.Take("\x04"), 1);
    ASSERT_EQ(session.Take("\x02"), 1);
    ASSERT_EQ(session.Take("\xFF"), 1);
    EXPECT_TRUE(scratch.List("pdf").empty());

    ASSERT_EQ(session.Take("\x01POS"), 4);
    job("Mlijeko 12,50");
    // The PDF is there after the first job, before the link has ended.
    ASSERT_EQ(scratch.List("pdf").size(), 1u);
    job("Kruh 8,00");
    job("UKUPNO 20,50");
    auto files = scratch.List("pdf");
    // Still one file after three jobs: each job's end redraws the link's whole document under the
    // same name.
    ASSERT_EQ(files.size(), 1u);
    std::string text = PdfText(scratch.File("pdf/" + files[0]));
    for (const char* line : {"Mlijeko 12,50", "Kruh 8,00", "UKUPNO 20,50"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_LT(text.find("Mlijeko"), text.find("UKUPNO"));
    ASSERT_EQ(session.Take("\x02"), 1);
    ASSERT_EQ(session.Take("\xFF"), 1);

    ASSERT_EQ(session.Take("\x01POS"), 4);
    job("Sok 5,00");
    files = scratch.List("pdf");
    // The second link may start within the same second as the first, in which case the counter in
    // the file name keeps the two apart.
    ASSERT_EQ(files.size(), 2u);
    for (const auto& file : files) {
        text = PdfText(scratch.File("pdf/" + file));
        // The two comparisons must differ, which means each file holds exactly one of the two
        // words, and neither link's text has leaked into the other.
        EXPECT_NE(text.find("Sok") == std::string::npos, text.find("Mlijeko") == std::string::npos) << text;
    }
}

// Text outside a job is printed in order with the jobs, in the link's one
// PDF, which holds it once the next job or the link has ended.
TEST_F(ReceiptSessionTest, TextOutsideAJobReachesThePdfWithTheNextJobOrTheLinksEnd)
{
    EnsureOffscreenApp();
    ReceiptSession session(5, {SlotOutputKind::Pdf, scratch.File("pdf"), ""});
    ASSERT_EQ(session.Take("\x01POS"), 4);
    for (int n = 1; n <= 50; ++n) {
        const std::string line = "\x05Redak " + std::to_string(n) + "\xFB\xFD";
        // Each message is acknowledged though no drawing is due yet: "Redak 1" gives 10 bytes with
        // its command and line end, "Redak 10" gives 11.
        ASSERT_EQ(session.Take(line), line.size());
    }
    ASSERT_EQ(session.Take("\x02"), 1) << session.LastError();
    auto files = scratch.List("pdf");
    ASSERT_EQ(files.size(), 1u);
    std::string text = PdfText(scratch.File("pdf/" + files[0]));
    // The line break belongs to the search, since "Redak 1" alone would also be found in "Redak
    // 10".
    EXPECT_NE(text.find("Redak 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Redak 50"), std::string::npos) << text;
    EXPECT_LT(text.find("Redak 9\n"), text.find("Redak 10"));

    // Removing the folder lets the next link's files be counted from none; it is made again when
    // the next PDF is drawn.
    std::filesystem::remove_all(scratch.File("pdf"));
    ASSERT_EQ(session.Take("\x01POS"), 4);
    session.Take("\x05Prije posla\xFB\xFD");
    session.Take("\x03");
    session.Take("\x05U poslu\xFB\xFD");
    ASSERT_EQ(session.Take("\x04"), 1) << session.LastError();
    files = scratch.List("pdf");
    ASSERT_EQ(files.size(), 1u);
    text = PdfText(scratch.File("pdf/" + files[0]));
    // The job's end must also bring out the text that came before the job, and ahead of the job's
    // own.
    EXPECT_LT(text.find("Prije posla"), text.find("U poslu")) << text;
    session.Take("\x05Poslije posla\xFB\xFD");
    // Command 255 alone, without a 2 before it, has to add the text still waiting after the last
    // job.
    ASSERT_EQ(session.Take("\xFF"), 1);
    EXPECT_EQ(scratch.List("pdf"), files) << "the same PDF, and no drawing left beside it";
    text = PdfText(scratch.File("pdf/" + files[0]));
    EXPECT_LT(text.find("U poslu"), text.find("Poslije posla")) << text;
}

// A receipt starts and ends with 0x03: the receipt printer prints its 39
// columns at their width, a page printer condenses what 0x03 brackets.
TEST_F(ReceiptSessionTest, ThreeCondensesOnAPagePrinterAndOnlyMarksTheReceiptOnTheReceiptPrinter)
{
    // 4 and 7 are the edges of the receipt range; 1 and 8 lie outside it on either side.
    EXPECT_EQ(PrinterOfSlot(1), SlotPrinterKind::Page);
    EXPECT_EQ(PrinterOfSlot(4), SlotPrinterKind::Receipt);
    EXPECT_EQ(PrinterOfSlot(7), SlotPrinterKind::Receipt);
    EXPECT_EQ(PrinterOfSlot(8), SlotPrinterKind::Page);
    EnsureOffscreenApp();
    double width[2] = {};
    for (int slot : {5, 1}) {
        SCOPED_TRACE(slot);
        const std::string folder = "pdf" + std::to_string(slot);
        ReceiptSession session(slot, {SlotOutputKind::Pdf, scratch.File(folder), ""});
        ASSERT_EQ(session.Take("\x01"
                               "X"),
                  2);
        session.Take("\x03");
        // The closing 0x03 comes after the line end with no text behind it, so it adds no second
        // line.
        session.Take("\x05\x03"
                     "IZNOS 12,50\xFB\xFD\x03");
        ASSERT_EQ(session.Take("\x04"), 1) << session.LastError();
        const auto files = scratch.List(folder);
        ASSERT_EQ(files.size(), 1u);
        // Index 0 is the receipt printer and 1 the page printer, as width per character in points.
        width[slot == 1] = PdfWordWidth(scratch.File(folder + "/" + files[0]), "IZNOS") / 5;
    }
    // At 72 points an inch a normal column is 7.2 points, and a condensed one 0.6 of that, about
    // 4.3.
    EXPECT_NEAR(width[0], 72.0 / 10, 0.5);  // 10 columns an inch
    EXPECT_NEAR(width[1] / width[0], 0.6, 0.05);
}

TEST(ReceiptTextTest, ControlBytesSwitchAttributesAndTheCodePageIsTurnedBack)
{
    const auto text = ReadReceiptText(Bytes({0x17, 'A',  0x17, 'b',  0x02, 'C',  0x0B, 'd',  0x0B, 0x02, 0x03,
                                             'e',  0x03, 0x07, 0xFB, 0xFD, 0x5B, 0x7C, 0x01, 0xFB, 0xFD, 'z'}),
                                      1,
                                      SlotPrinterKind::Page);
    ASSERT_EQ(text.lines.size(), 3u);
    const auto& runs = text.lines[0].runs;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_TRUE(runs[0].wide && !runs[0].bold);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[2].bold && !runs[2].tall);
    EXPECT_TRUE(runs[3].bold && runs[3].tall);
    EXPECT_TRUE(runs[4].condensed && !runs[4].bold);
    EXPECT_TRUE(text.lines[0].Tall());
    EXPECT_EQ(text.lines[0].Text(), "AbCde");
    EXPECT_EQ(text.drawerOpenings, 1);
    EXPECT_EQ(text.lines[1].Text(), "Šđ");  // ISO 646-YU
    EXPECT_EQ(text.lines[2].Text(), "z");   // a last line without its end is kept

    struct Case {
        int codePage;
        std::string bytes;
        const char* utf8;
    };
    // The same letters have different bytes in different pages: Š is 0x5B in page 1 and 0xE6 in
    // page 2, while page 0 leaves plain letters as they are.
    for (const Case& c : std::vector<Case>{{0, "\x53\x64", "Sd"},
                                           {1, "\x5B\x7C", "Šđ"},
                                           {2, "\xE6\xD0", "Šđ"},
                                           {2, "\xE9\x84", "éä"},
                                           {0, "\x9A\x84", "Üä"}}) {
        EXPECT_EQ(FromPrinterCodePage(c.bytes, c.codePage), c.utf8) << c.codePage;
    }
}

// Item4's relative path is taken from the settings file's folder, while Item5's absolute one stays
// as written. Slot 1 has no section and slot 2 asks for an unknown output. Both fall back to PDF,
// and the unknown one is also named among the problems.
TEST(PrintServerSettingsTest, EachSlotTakesItsOutputFromItsSectionWithPdfsBesideTheFileByDefault)
{
    ScratchDir scratch;
    scratch.Write("QelmarServer.ini",
                  "[Item4]\nOutput=file\nPath=kasa.prn\n[Item5]\nOutput=file\nPath=/dev/ttyS1\n"
                  "[Item8]\nOutput=printer\nPrinter=Ured\n[Item2]\nOutput=fax\n");
    std::string problems;
    const auto settings = PrintServerSettings::Read(scratch.File("QelmarServer.ini"), &problems);
    EXPECT_EQ(settings.outputs[4].kind, SlotOutputKind::File);
    EXPECT_EQ(settings.outputs[4].path, scratch.File("kasa.prn"));
    EXPECT_EQ(settings.outputs[5].path, "/dev/ttyS1");
    EXPECT_EQ(settings.outputs[8].kind, SlotOutputKind::Printer);
    EXPECT_EQ(settings.outputs[8].printer, "Ured");
    EXPECT_EQ(settings.outputs[1].kind, SlotOutputKind::Pdf);
    EXPECT_EQ(settings.outputs[1].path, scratch.File("prints"));
    EXPECT_EQ(settings.outputs[2].kind, SlotOutputKind::Pdf);
    EXPECT_NE(problems.find("Item2"), std::string::npos);
}

}  // namespace
