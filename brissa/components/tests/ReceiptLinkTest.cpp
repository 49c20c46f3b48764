// Tests of the receipt-print link.
#include <gtest/gtest.h>

#include "brissa/components/ReceiptLink.h"
#include "platform/dde/testing/ScriptedDdeServer.h"
#include "platform/dde/testing/TestSocketFolder.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <string>
#include <vector>

namespace brissa {

namespace {

using Reaction = ScriptedDdeServer::Reaction;
using Messages = std::vector<std::string>;

const char kRetry[] = "Došlo je do poteškoća kod slanja podataka.\r\nŽelite li da pokušam ponovo ?";
// The first message expected on the COM slots. The literal is split before 9600 because a hex
// escape takes in every hex digit that follows it.
const std::string kSerial = std::string("\x09\x16N\x0F\x0E") + "9600";
const std::string kRelease = "\xFF";

// Takes numbers, so a message can be written without hex escapes running into the letters after
// them.
std::string Bytes(std::initializer_list<int> codes)
{
    std::string out;
    for (int c : codes) out.push_back(char(c));
    return out;
}

int CountOf(const Messages& messages, const std::string& message)
{
    return int(std::count(messages.begin(), messages.end(), message));
}

// The slots as the main window names them, a scripted server, and a link that
// starts closed with the default page.
class ReceiptLinkTest : public OffscreenTest {
protected:
    // Slots, page length and line counter outlive a test and some tests change them, so each one
    // begins from filled slots, 72 lines and counter 0.
    void SetUp() override
    {
        OffscreenTest::SetUp();
        PopuniPortove();
        PostaviDuzinuStranice(72);
        PostaviBrojacRedova(0);
        ASSERT_TRUE(server.Started());
    }
    void TearDown() override
    {
        // The reaction goes first: it may be a lambda over variables of the finished test, and
        // closing the link still sends messages that the server has to answer in its ordinary way.
        server.SetReaction(nullptr);
        ZatvoriLink();
        OffscreenTest::TearDown();
    }
    // Opens the print output on a slot and forgets what that sent.
    void Open(const std::string& port = "COM1")
    {
        ASSERT_TRUE(OtvoriIspis(port, true, false));
        server.ClearLog();
    }

    // Declared before the server, so that it is there when the server starts and goes after it.
    TestSocketFolder folder;
    ScriptedDdeServer server;
};

// ---- choosing the slot and connecting ----

TEST_F(ReceiptLinkTest, APortNameChoosesItsSlotByTheFirstFourLettersInAnyCase)
{
    // A row gives a port text, its slot and the messages expected on connecting. COM2 with a colon
    // still gives slot 5, as the fifth character does not count, while LPT alone is too short to
    // match. The connecting message is the byte 1 followed by the slot's name.
    struct Case {
        const char* port;
        int slot;
        Messages connect;
    };
    const std::vector<Case> cases = {
        {"COM2", 5, {kSerial, "\x01POS"}},
        {"com2", 5, {kSerial, "\x01POS"}},
        {"COM2:", 5, {kSerial, "\x01POS"}},
        {"POS", 4, {kSerial, "\x01POS"}},  // the first slot of that name
        {"A4",
         1,
         {"\x01"
          "A4"}},
        {"lpt3",
         3,
         {"\x01"
          "A4"}},
        {"WIN", 8, {"\x01WIN"}},
        {"COM4", 7, {kSerial, "\x01POS"}},
        {"PRN", 0, {}},  // no slot: false without a message
        {"", 0, {}},
        {"LPT", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        DialogScript script;  // any question would fail the test
        server.ClearLog();
        EXPECT_EQ(OtvoriPort(c.port), c.slot != 0);
        EXPECT_EQ(AktivniPort(), c.slot);
        EXPECT_EQ(server.Messages(), c.connect);
        ZatvoriLink();
        EXPECT_EQ(AktivniPort(), 0);
    }
}

TEST_F(ReceiptLinkTest, OpeningTheOutputConnectsSetsThePrinterUpAndStartsAJob)
{
    ASSERT_TRUE(OtvoriIspis("COM1", true, false));
    EXPECT_EQ(server.Messages(),
              (Messages{kSerial, "\x01POS", Bytes({6, 2, 1, 'E', 0x12, 0x11, 0x0E}), "\x08", "\x03"}));
    EXPECT_EQ(DubinaIspisa(), 1);
    // Every message was released: a 255 poke follows each one.
    const auto pokes = server.Pokes();
    // Five messages make ten pokes: even places hold a message, odd ones the 255 that releases it.
    ASSERT_EQ(pokes.size(), 10u);
    for (std::size_t i = 0; i < pokes.size(); ++i) {
        EXPECT_EQ(pokes[i].first, "Item4");
        EXPECT_EQ(pokes[i].second == kRelease, i % 2 == 1) << i;
    }
    server.ClearLog();
    EXPECT_TRUE(ZatvoriIspis());
    // Closing ends the job first, then the connection, and sends 255 last.
    EXPECT_EQ(server.Messages(), (Messages{"\x04", "\x02", kRelease}));
    EXPECT_EQ(AktivniPort(), 0);
}

TEST_F(ReceiptLinkTest, ThePrinterDescriptionGivesKindModelSizeAndCodePage)
{
    // Bytes two and three of the set-up are 2 for a true flag and 1 for a false one; byte four is
    // the kind letter. Byte six follows the digit in the description: 17 for 3, 18 for 4 and 20
    // for none. The last is 14 plus the code page, so EMT3 with page 2 ends in 16.
    struct Case {
        const char* description;
        int codePage;
        bool flagA, flagB;
        std::string setup;  // empty: the set-up fails
    };
    const std::vector<Case> cases = {
        {"EMT3", 0, true, false, Bytes({6, 2, 1, 'E', 18, 17, 14})},
        {"EMT3", 2, false, true, Bytes({6, 1, 2, 'E', 18, 17, 16})},
        {"WL4", 0, true, true, Bytes({6, 2, 2, 'W', 17, 18, 15})},  // kind W always takes code page 1
        {"LQ3", 1, false, false, Bytes({6, 1, 1, 'A', 16, 17, 15})},
        {"QM4", 0, false, false, Bytes({6, 1, 1, 'Q', 15, 18, 14})},
        {"IX", 0, false, false, Bytes({6, 1, 1, 'I', 15, 20, 14})},
        {"E", 0, false, false, Bytes({6, 1, 1, 'E', 15, 20, 14})},
        {"X3", 0, false, false, ""},
        {"", 0, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // Slot 2 is given the row's printer and then opened by its port name, LPT2.
        PostaviPort(2, "A4", c.description, c.codePage);
        server.ClearLog();
        const bool opened = OtvoriIspis("LPT2", c.flagA, c.flagB);
        // X3 and the empty description yield no kind, so the output does not open.
        EXPECT_EQ(opened, !c.setup.empty());
        if (opened) {
            EXPECT_EQ(server.Messages(),
                      (Messages{"\x01"
                                "A4",
                                c.setup,
                                "\x08",
                                "\x03"}));
            ZatvoriIspis();
        } else {
            // A failed set-up closes the link again.
            EXPECT_EQ(server.Messages(),
                      (Messages{"\x01"
                                "A4",
                                "\x02",
                                kRelease}));
            EXPECT_EQ(AktivniPort(), 0);
        }
    }
    PostaviPort(2, "A4", "EMT3");
}

TEST_F(ReceiptLinkTest, ASecondLinkWhileOneIsOpenIsRefusedWithTheActiveSlotsName)
{
    Open("COM1");
    DialogScript script;
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = "POS je aktivan.\r\nNe mogu aktivirati COM3 !"})
        .Answer(1);
    // COM1 holds the link under the slot name POS, so the refusal speaks of POS, and no message
    // reaches the server.
    EXPECT_FALSE(OtvoriIspis("COM3", true, false));
    EXPECT_EQ(AktivniPort(), 4);  // the open link stays open
    EXPECT_TRUE(server.Messages().empty());
}

// Nothing is printed, and the cashier is told so once: no retry is offered.
TEST_F(ReceiptLinkTest, WithoutAServerTheOutputCannotOpenAndTheCashierIsToldOnce)
{
    server.Stop();
    DialogScript script;
    // One answer is scripted, so a second question would fail the test. The later IspisiRed is
    // refused without asking and leaves no text waiting.
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Program za ispis se ne javlja."}).Answer(1);
    EXPECT_FALSE(OtvoriIspis("COM1", true, false));
    EXPECT_EQ(AktivniPort(), 0);
    EXPECT_FALSE(IspisiRed("izgubljeno"));  // dropped: no link
    EXPECT_EQ(CekaNaSlanje(), "");
}

// ---- the printer-ready request ----

TEST_F(ReceiptLinkTest, ThePrinterReadyRequestShowsOncePerSlotAndJobAndZaboraviEndsTheConnection)
{
    {
        DialogScript script;
        script
            .Expect({.kind = "form",
                     .name = "CheckPrnForm",
                     .textContains = "Pripremite štampač POS za štampanje Zaključak 12"})
            .Answer(mrOk);
        // Slot 6 asks for the printer to be made ready before connecting. Once confirmed, the job
        // text is remembered for the slot, and that memory outlives ZatvoriLink.
        EXPECT_TRUE(SpojiLink(6, "Zaključak 12"));
        EXPECT_EQ(AktivniPort(), 6);
        EXPECT_EQ(PotvrdjeniPosao(6), "Zaključak 12");
        ZatvoriLink();
    }
    {
        DialogScript script;  // the same job on the same slot: no request
        EXPECT_TRUE(SpojiLink(6, "Zaključak 12"));
        ZatvoriLink();
    }
    // Cancelling stops before a conversation is begun, so this count stays the same, and the job
    // confirmed earlier stays on record.
    const int conversations = server.Conversations();
    DialogScript script;
    script.Expect({.kind = "form", .name = "CheckPrnForm", .textContains = "za štampanje Pregled"}).Answer(mrCancel);
    EXPECT_FALSE(SpojiLink(6, "Pregled"));
    EXPECT_EQ(AktivniPort(), 0);
    EXPECT_EQ(server.Conversations(), conversations);
    EXPECT_EQ(PotvrdjeniPosao(6), "Zaključak 12");
}

// ---- buffering ----

TEST_F(ReceiptLinkTest, TextWaitsUntilItWouldReach250AndLongTextGoesInTwoPieces)
{
    Open();
    EXPECT_TRUE(SaljiNaLink());  // nothing waiting: nothing sent
    EXPECT_TRUE(server.Messages().empty());

    const std::string a240(240, 'a'), b10(10, 'b');
    EXPECT_TRUE(SaljiNaLink(a240));
    EXPECT_TRUE(server.Messages().empty());
    EXPECT_TRUE(SaljiNaLink(b10));  // 250 would be reached: the 240 go
    EXPECT_EQ(server.Messages(), Messages{"\x05" + a240});
    EXPECT_EQ(CekaNaSlanje(), b10);

    server.ClearLog();
    EXPECT_TRUE(SaljiNaLink());
    EXPECT_TRUE(SaljiNaLink("x"));
    const std::string c255(255, 'c');
    // 1 waiting plus 255 passes the limit, so the x goes out and the 255 are held whole. The next
    // flush cuts them into 250 and 5.
    EXPECT_TRUE(SaljiNaLink(c255));
    EXPECT_EQ(server.Messages(), (Messages{"\x05" + b10, "\x05x"}));
    EXPECT_EQ(CekaNaSlanje(), c255);
    EXPECT_TRUE(SaljiNaLink());
    EXPECT_EQ(server.Messages(),
              (Messages{"\x05" + b10, "\x05x", "\x05" + std::string(250, 'c'), "\x05" + std::string(5, 'c')}));
    EXPECT_EQ(CekaNaSlanje(), "");
}

TEST_F(ReceiptLinkTest, LimitsCountBytesOfTheCodePageNotUtf8)
{
    Open();
    // 200 letters č are 400 bytes of UTF-8 but 200 bytes of code page 1250.
    std::string text;
    for (int i = 0; i < 200; ++i) text += "č";
    // The text is converted before it is buffered, so what waits is 200 single bytes, under the
    // limit of 250.
    EXPECT_TRUE(IspisiTekst(text));
    EXPECT_TRUE(server.Messages().empty());
    EXPECT_EQ(CekaNaSlanje(), std::string(200, 'c'));  // code page 0 writes č as c
}

// ---- national characters ----

TEST_F(ReceiptLinkTest, NationalCharactersGoOutInTheSlotsCodePageAndEverythingElseUnchanged)
{
    struct Case {
        int codePage;
        std::string sd;   // "Š" "đ"
        std::string all;  // "ČĆŽčćž äÖüß"
    };
    // A row pairs a code page with the bytes for the national letters; äÖüß come out the same
    // under the three pages.
    const std::vector<Case> cases = {
        {0, "\x53\x64", Bytes({0x43, 0x43, 0x5A, 0x63, 0x63, 0x7A, ' ', 0x84, 0x99, 0x81, 0xE1})},
        {1, "\x5B\x7C", Bytes({0x5E, 0x5D, 0x40, 0x7E, 0x7D, 0x60, ' ', 0x84, 0x99, 0x81, 0xE1})},
        {2, "\xE6\xD0", Bytes({0xAC, 0x8F, 0xA6, 0x9F, 0x86, 0xA7, ' ', 0x84, 0x99, 0x81, 0xE1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        // Slot 4 is the one COM1 opens; the page is set before opening, and the job then runs with
        // it.
        PostaviPort(4, "POS", "EMT3", c.codePage);
        Open("COM1");
        EXPECT_EQ(KodnaStranicaIspisa(), c.codePage);
        EXPECT_TRUE(IspisiTekst("Šđ"));
        EXPECT_TRUE(IspisiTekst("ČĆŽčćž äÖüß"));
        EXPECT_TRUE(IspisiRed("é€\x02\x17"));  // 1250 letters and control bytes pass, the line end too
        EXPECT_TRUE(SaljiNaLink());
        // Three writes come out as one message, as together they stay under 250 bytes. FB FD is
        // the line end added by IspisiRed.
        EXPECT_EQ(server.Messages(), Messages{"\x05" + c.sd + c.all + Bytes({0xE9, 0x80, 0x02, 0x17, 0xFB, 0xFD})});
        ZatvoriIspis();
    }
    PostaviPort(4, "POS", "EMT3");
}

// ---- lines and pages ----

TEST_F(ReceiptLinkTest, TheLineCounterRunsModuloThePageAndTheEndOfPageFillsIt)
{
    Open();
    // The page has 72 lines: after 71 the counter stands at 71, and the next line brings it to 0.
    // From there DoKrajaStranice has nothing to add.
    for (int i = 0; i < 71; ++i) IspisiRed("r");
    EXPECT_EQ(BrojacRedova(), 71);
    IspisiRed("r");
    EXPECT_EQ(BrojacRedova(), 0);
    SaljiNaLink();
    server.ClearLog();
    EXPECT_TRUE(DoKrajaStranice());
    EXPECT_TRUE(SaljiNaLink());
    EXPECT_TRUE(server.Messages().empty());

    PostaviBrojacRedova(10);
    EXPECT_TRUE(DoKrajaStranice());
    EXPECT_TRUE(SaljiNaLink());
    std::string sent;
    // Drops the message code in front of each piece before joining them, since the fill may be
    // split over several messages.
    for (const auto& m : server.Messages()) sent += m.substr(1);
    EXPECT_EQ(sent.size(), 62u * 2);
    EXPECT_EQ(sent.find_first_not_of("\xFB\xFD"), std::string::npos);
    EXPECT_EQ(BrojacRedova(), 0);
    EXPECT_TRUE(PrazniRedovi(0));
    EXPECT_TRUE(PrazniRedovi(-3));
}

TEST_F(ReceiptLinkTest, TheSaleScreensShortPageAndCounterAreSettable)
{
    EXPECT_EQ(DuzinaStranice(), 72);
    // Both are set before opening, and opening leaves them alone: 24 less 2 gives 22 lines. The
    // counter is then 0, and 30 lines modulo 24 leave 6.
    PostaviDuzinuStranice(24);
    PostaviBrojacRedova(2);
    Open();
    EXPECT_TRUE(DoKrajaStranice());
    EXPECT_TRUE(SaljiNaLink());
    std::string sent;
    for (const auto& m : server.Messages()) sent += m.substr(1);
    EXPECT_EQ(sent.size(), 22u * 2);
    for (int i = 0; i < 30; ++i) IspisiRed("r");
    EXPECT_EQ(BrojacRedova(), 6);
}

// ---- job nesting ----

TEST_F(ReceiptLinkTest, NestedJobsSendOneStartAndOneEnd)
{
    // OtvoriPort connects without starting a job, so the depth begins at 0 here; OtvoriIspis would
    // have made it 1.
    ASSERT_TRUE(OtvoriPort("COM1"));
    server.ClearLog();
    EXPECT_TRUE(PocniIspis());
    EXPECT_TRUE(PocniIspis());
    EXPECT_TRUE(ZavrsiIspis());
    EXPECT_TRUE(ZavrsiIspis());
    EXPECT_EQ(server.Messages(), (Messages{"\x03", "\x04"}));

    // Closing at depth 2 ends one level only, then closes.
    PocniIspis();
    PocniIspis();
    server.ClearLog();
    EXPECT_TRUE(ZatvoriIspis());
    // One level is ended, which leaves depth 1 and sends no end of job; then the connection is
    // closed.
    EXPECT_EQ(server.Messages(), (Messages{"\x02", kRelease}));
}

TEST_F(ReceiptLinkTest, AnUnmatchedEndLeavesMinusOneAndTheNextStartFailsSilently)
{
    ASSERT_TRUE(OtvoriPort("COM1"));
    server.ClearLog();
    // The depth drops to -1 without a message. The next start raises it to 0, which is not yet a
    // first level, so it answers false; the one after reaches 1 and sends the start.
    EXPECT_FALSE(ZavrsiIspis());
    EXPECT_EQ(DubinaIspisa(), -1);
    EXPECT_FALSE(PocniIspis());
    EXPECT_EQ(DubinaIspisa(), 0);
    EXPECT_TRUE(server.Messages().empty());
    EXPECT_TRUE(PocniIspis());
    EXPECT_EQ(server.Messages(), Messages{"\x03"});
    // The second call runs only if the first is true, so a depth of 3 shows that both ran.
    EXPECT_FALSE(PocniIspis() && !PocniIspis());  // depth 2, then 3
    EXPECT_EQ(DubinaIspisa(), 3);
}

TEST_F(ReceiptLinkTest, WithoutALinkEveryRoutineAnswersFalse)
{
    // With nothing scripted, a question from one of these calls would fail the test.
    DialogScript script;
    EXPECT_FALSE(PostaviPisac(true, false));
    EXPECT_FALSE(InicijalizirajPisac());
    EXPECT_FALSE(PocniIspis());
    EXPECT_FALSE(ZavrsiIspis());
    EXPECT_FALSE(SaljiNaLink("x"));
    EXPECT_FALSE(PosaljiPoDDE("\x05x"));
    EXPECT_TRUE(ZatvoriIspis());  // nothing to close
    EXPECT_TRUE(server.Pokes().empty());
}

// ---- the handshake ----

TEST_F(ReceiptLinkTest, TheAcknowledgementIsTheLengthByteWithTwoMoreOrAlone)
{
    // Both forms of acknowledgement must end the same way, with the message poked once and its 255
    // after it.
    for (Reaction how : {Reaction::Acknowledge, Reaction::AcknowledgeBare}) {
        Open();
        server.SetReaction([how](const std::string&) { return how; });
        DialogScript script;
        EXPECT_TRUE(PosaljiPoDDE("\x05"
                                 "abc"));
        EXPECT_EQ(server.Pokes(),
                  (std::vector<std::pair<std::string, std::string>>{{"Item4",
                                                                     "\x05"
                                                                     "abc"},
                                                                    {"Item4", kRelease}}));
        server.SetReaction(nullptr);
        ZatvoriIspis();
    }
}

TEST_F(ReceiptLinkTest, EachStepThatRunsOutOfTriesAsksAndNoFailsTheDelivery)
{
    struct Case {
        const char* what;
        Reaction reaction;
        int refusedPokes;
        int requestsBeforeAsking;
    };
    // Requests are counted up to the question. A message taken but not acknowledged costs 1
    // request and then 50 more, 51 together. When the pokes themselves are refused, no request is
    // reached, hence 0.
    const std::vector<Case> cases = {
        {"a server that never answers a request: 10 requests of 10 units", Reaction::NoText, 0, 10},
        {"a server that never takes the message: 100 requests of 1 unit", Reaction::NeverTake, 0, 100},
        {"taken but never acknowledged: 1 request, then 50 of 2 units", Reaction::TakeOnly, 0, 51},
        {"refused with 255: asked at once", Reaction::Refuse, 0, 1},
        {"every poke refused: 100 tries", Reaction::Acknowledge, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        server.SetReaction([&c](const std::string&) { return c.reaction; });
        server.RefusePokes(c.refusedPokes);
        DialogScript script;
        script.Expect({.kind = "form", .name = "Pitanje", .textContains = kRetry}).Do([&](const ModalQuestion&) {
            // Checked inside the question, so the counts are those at the moment the tries ran
            // out.
            EXPECT_EQ(server.Requests(), c.requestsBeforeAsking);
            if (c.refusedPokes) {
                EXPECT_EQ(server.Pokes().size(), std::size_t(c.refusedPokes));
            }
            return ModalAnswer{.result = 2};  // Ne
        });
        // IspisiRed just buffers this line and answers true; the failure shows at the flush.
        EXPECT_TRUE(IspisiRed("Račun"));
        EXPECT_FALSE(SaljiNaLink());
        EXPECT_EQ(CekaNaSlanje(), "");  // what waited is lost
        server.SetReaction(nullptr);
        server.RefusePokes(0);
        ZatvoriIspis();
    }
}

TEST_F(ReceiptLinkTest, YesRepeatsOnlyTheStepThatFailed)
{
    Open();
    server.SetReaction([](const std::string&) { return Reaction::Refuse; });
    DialogScript script;
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = kRetry}).Do([&](const ModalQuestion&) {
        server.SetReaction(nullptr);      // the server comes round
        return ModalAnswer{.result = 1};  // Da
    });
    EXPECT_TRUE(PosaljiPoDDE("\x05poruka"));
    // The message was poked once: only the acknowledgement was asked for again.
    EXPECT_EQ(CountOf(server.Messages(), "\x05poruka"), 1);

    server.ClearLog();
    // A hundred refusals use up one round of tries, so the question comes up once and the repeat
    // succeeds.
    server.RefusePokes(100);
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = kRetry}).Answer(1);
    EXPECT_TRUE(PosaljiPoDDE("\x05opet"));
    EXPECT_EQ(server.Pokes().size(), 102u);  // 100 refused, the one taken, its release
}

TEST_F(ReceiptLinkTest, NoAtAnyStepMakesThePrintRoutineAnswerFalse)
{
    Open();
    // Refuses the end of job and nothing else, so the line before it gets through. The failed end
    // leaves the depth at 1, so the job still counts as open.
    server.SetReaction([](const std::string& m) { return m == "\x04" ? Reaction::Refuse : Reaction::Acknowledge; });
    DialogScript script;
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = kRetry}).Answer(2);
    EXPECT_TRUE(IspisiRed("UKUPNO"));
    EXPECT_FALSE(ZavrsiIspis());
    EXPECT_EQ(DubinaIspisa(), 1);
}

TEST_F(ReceiptLinkTest, NothingIsAskedWhileTheLinkCloses)
{
    Open();
    // The job is ended first, so closing has just the waiting line to send before the disconnect.
    // When that line fails, the disconnect message is not tried, yet the slot is released.
    ASSERT_TRUE(ZavrsiIspis());
    IspisiRed("zadnji red");
    server.ClearLog();
    server.SetReaction([](const std::string&) { return Reaction::NoText; });
    DialogScript script;  // no question expected
    EXPECT_FALSE(ZatvoriIspis());
    EXPECT_EQ(AktivniPort(), 0);
    EXPECT_EQ(server.Messages(), Messages{"\x05zadnji red\xFB\xFD"});  // nothing after the failed one
}

TEST_F(ReceiptLinkTest, ADeliveryStartedDuringAnotherReturnsFalseAtOnce)
{
    Open();
    server.SetReaction([](const std::string&) { return Reaction::Refuse; });
    DialogScript script;
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = kRetry}).Do([&](const ModalQuestion&) {
        // A handler that prints while the question is up.
        const auto pokes = server.Pokes().size();
        // The outer delivery is still under way. The inner one returns false without a poke, and a
        // nested ZavrsiIspis leaves the depth at 1.
        EXPECT_FALSE(PosaljiPoDDE("\x05ugnijezdeno"));
        EXPECT_FALSE(ZavrsiIspis());
        EXPECT_EQ(DubinaIspisa(), 1);
        EXPECT_EQ(server.Pokes().size(), pokes);
        return ModalAnswer{.result = 2};
    });
    EXPECT_FALSE(PosaljiPoDDE("\x05vanjsko"));
    server.SetReaction(nullptr);
    EXPECT_TRUE(PosaljiPoDDE("\x05poslije"));  // the busy mark is gone again
}

TEST_F(ReceiptLinkTest, ALinkClosedFromAHandlerDuringADeliveryEndsThatDelivery)
{
    Open();
    server.SetReaction([](const std::string&) { return Reaction::Refuse; });
    DialogScript script;
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = kRetry}).Do([&](const ModalQuestion&) {
        // Yes would mean another try, but with the link closed the delivery gives up and no slot
        // is active afterwards.
        ZatvoriLink();
        return ModalAnswer{.result = 1};  // yes, but the link is gone
    });
    EXPECT_FALSE(PosaljiPoDDE("\x05x"));
    EXPECT_EQ(AktivniPort(), 0);
}

}  // namespace

}  // namespace brissa
