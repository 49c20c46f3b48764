// The reviews by closing and by day over what two Z closings wrote: the
// last closing or day chosen, the pages, the prints on a recording print
// server and through the real print server into a PDF, and the new roll
// switched off by a day's print. Opened from the main window by real keys.

#include "ClosingTestSupport.h"
#include "PrintServerSupport.h"

#include "brissa/components/ReceiptLink.h"
#include "brissa/components/Splash.h"
#include "brissa/components/TextUtilities.h"
#include "brissa/pos/ClosingReviewForm.h"
#include "brissa/pos/Login.h"
#include "brissa/pos/MainWindow.h"
#include "brissa/pos/ZClosingForm.h"
#include "platform/dde/testing/PdfReading.h"
#include "platform/dde/testing/TestSocketFolder.h"
#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brissa {

namespace {

// Makes two Z closings out of five known receipts for each test, then opens a review from the main
// window with real keys and checks what it shows and prints. SetUp feeds the receipts through
// Zakljuci; Otvori starts the main window, logs the owner in and hands back the review, and the
// tests move on from there by shortcut keys. The printed text comes either from the messages a
// scripted server recorded or from the PDF files of the real print server. The forms are global
// pointers shared with the program, so TearDown deletes them before the base fixture's own
// TearDown runs.
class ClosingReviewTest : public ClosingTest {
protected:
    void SetUp() override
    {
        ClosingTest::SetUp();
        // The print of a day changes Vora.ini, and the test of the new roll reads that file back
        // from this folder.
        data->dir.UseAsRunFolder();
        // Closing 1 on the 18th; closing 2 with receipts of the 18th and the 19th.
        ImaDatum = true;
        // Receipt 1 is Ana's, 10 in cash for one milk. Receipt 2 is Ivo's, ten milks for 100, of
        // which 30 is cash and the other 70 goes to payment kind 2, the card. Both take the
        // default date, the 18th.
        Zakljuci(
            {{1, 10, 10, 1, "I", false, {{1, 1, 8, 10, 2}}}, {2, 100, 30, 2, "I", false, {{1, 10, 8, 100, 20}}, 2}});
        // Receipt 3 is one bread on the 18th, receipt 4 the storno of one milk and receipt 5 two
        // breads, both on the 19th. Receipt 3 makes the 18th span two closings, while the 19th
        // belongs to closing 2 alone.
        Zakljuci({{3, 5.5, 5.5, 1, "I", false, {{2, 1, 5, 5.5, 0.5, 2}}},
                  {4, 10, 10, 1, "I", true, {{1, 1, 8, 10, 2}}, 1, EncodeDate(2026, 12, 19)},
                  {5, 11, 11, 1, "I", false, {{2, 2, 5, 11, 1, 2}}, 2, EncodeDate(2026, 12, 19)}});
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so a test that opened one review or the other
        // passes here as well. Zakljuci makes its form when ZakljucakForm is null, so the pointer
        // has to be null again before the next SetUp.
        delete PregledForm;
        delete Pregled2Form;
        delete ZakljucakForm;
        delete PrijavaKorisnika;
        glavni.reset();
        ZatvoriLink();
        ClosingTest::TearDown();
    }
    // Turns the given receipts into one closing: appends them to RN and RNS, opens the closing
    // form's tables, runs its show handler and then its click handler. The order of the calls
    // decides the closing numbers, so SetUp's second call makes number 2.
    static void Zakljuci(const std::vector<TestRacun>& racuni)
    {
        UpisiRacune(racuni);
        if (!ZakljucakForm) ZakljucakForm = CreateForm<TZakljucakForm>(Application);
        ASSERT_TRUE(OtvoriTabliceForme(ZakljucakForm));
        ZakljucakForm->FormShow(nullptr);
        // Both windows are scripted ahead of the click, because they come up while the handler is
        // still running.
        DialogScript script;
        script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Jeste li sigurni"}).Answer(1);
        script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Vora je zaključena."}).Answer(1);
        ZakljucakForm->ZakljuciClick(nullptr);
        ZatvoriTabliceForme(ZakljucakForm);
    }
    // The main window, the owner's login, and the review of the button.
    void Otvori(const char* gumb, TPregledZakljucaka*& forma)
    {
        glavni.reset(new TMain_Dude(Application));
        glavni->Show();
        ASSERT_TRUE(realinput::WaitUntil([&] { return glavni->Visible(); }));
        realinput::Settle();
        PostaviPort(5, "POS", "EMT3", 2);  // COM2, with the national letters
        // The answer to the login is set up before the click that brings the login up. The
        // password is typed in small letters although its digest in USERS was made from GAZDA, so
        // the case has to be evened out on the way.
        realinput::When("Prijava korisnika", [] {
            realinput::Type("gazda");
            realinput::Key("Return");
        });
        realinput::ClickNamed(gumb);
        // The global pointer is read after the click, since the form need not exist before it. The
        // casts give both branches the one type that the tests work with.
        forma = std::string(gumb) == "bDnevniPromet" ? static_cast<TPregledZakljucaka*>(Pregled2Form)
                                                     : static_cast<TPregledZakljucaka*>(PregledForm);
        // ASSERT_ macros compile only in functions returning void, which is why the review goes
        // back through the reference parameter.
        ASSERT_TRUE(forma);
        ASSERT_TRUE(realinput::WaitUntil([&] { return forma->Visible(); }));
        realinput::Settle();
    }
    std::unique_ptr<TMain_Dude> glavni;
};

bool Sadrzi(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(ClosingReviewTest, TheClosingsReviewOpensOnTheLastClosingAndPrintsItsThreeReports)
{
    TestSocketFolder folder;
    ScriptedDdeServer server;
    ASSERT_TRUE(server.Started());
    TPregledZakljucaka* f = nullptr;
    Otvori("bPrometZakljucaka", f);
    EXPECT_EQ(f->Caption(), "Blagajnička izvješća po zaključcima");
    // Prijenos holds the number of the closing, and 2 is the last one SetUp made.
    EXPECT_EQ(f->tRN4->FieldByName("Prijenos")->AsInteger(), 2);
    EXPECT_EQ(f->tKorisnici->RecordCount(), 3);  // Ana's sale and storno, Ivo's sale
    // F5 is pressed on pages 0, 1, 3 and 4, and three reports result: users, articles and taxes.
    realinput::Key("F5");
    realinput::Key("Alt+o");  // page 1 prints nothing
    realinput::Key("F5");
    realinput::Key("Alt+a");
    EXPECT_EQ(f->Book->PageIndex(), 3);
    realinput::Key("F5");
    realinput::Key("Alt+p");
    realinput::Key("F5");
    realinput::Settle();
    std::string text = Ispisano(server);
    // After the receipt's start and header: the code-3 line with the closing's number.
    EXPECT_EQ(text.substr(0, 1), "\x03");
    EXPECT_TRUE(Sadrzi(text, std::string(39, '-') + "\n\x03" + Centriraj("ZAKLJUČAK BR. 2", 39) + "\n")) << text;
    EXPECT_TRUE(Sadrzi(text, Centriraj("REKAPITULACIJA PO KORISNICIMA", 39) + "\n\nAna Anić\n")) << text;
    // The storno has a row of its own with a positive 10; it is not taken off Ana's sale of 5,5.
    EXPECT_TRUE(Sadrzi(text, "Storno RAČUN Gotovina                10\nRAČUN        Gotovina               5,5\n"));
    EXPECT_TRUE(Sadrzi(text,
                       "\nIvo Ivić\n" + std::string(39, '-') + "\nRAČUN        Gotovina                11\n" +
                           std::string(39, '=')))
        << text;
    EXPECT_TRUE(Sadrzi(text, Centriraj("PREGLED PROMETA", 39) + "\n\nŠifra  Naziv           Cijena   Prodano\n"));
    // Milk is in closing 2 through storno receipt 4 alone, hence the count of -1 beside a blank
    // price. Bread adds up to 1 + 2 = 3. The columns are 7, 16, 8 and 8 characters wide, 39
    // together, so "Mlijeko trajno 1 l" is cut after its 16th character.
    EXPECT_TRUE(Sadrzi(text, "10     Mlijeko trajno 1" + std::string(8, ' ') + "      -1\n")) << text;
    EXPECT_TRUE(Sadrzi(text, "11     Kruh bijeli 500     5,50       3\n")) << text;
    EXPECT_TRUE(Sadrzi(text, Centriraj("REKAPITULACIJA POREZA", 39) + "\n\nTbr.        PDV           Potrošnja    \n"));
    // Tariff 1: the storno's -2; tariff 2: 10 % and 3 % of 3 x 5.
    EXPECT_TRUE(Sadrzi(text, "PDV25" + std::string(15, ' ') + "-2" + std::string(16, ' ') + "\n")) << text;
    EXPECT_TRUE(Sadrzi(text, "PP3" + std::string(16, ' ') + "1,5" + std::string(12, ' ') + "0,45\n")) << text;
    // The VAT column gives -2 + 1,5 = -0,5; the consumption tax has the single amount 0,45 to add
    // up.
    EXPECT_TRUE(Sadrzi(text, "SUMA: " + PoravnajDesno("-0,5", 16) + PoravnajDesno("0,45", 16) + "\n")) << text;
    EXPECT_FALSE(Sadrzi(text, "Datum"));
}

TEST_F(ClosingReviewTest, TheProgressWindowGoesOnceAReviewIsOpen)
{
    TPregledZakljucaka* f = nullptr;
    Otvori("bPrometZakljucaka", f);
    // The text after << is evaluated when the check fails, and then Splash is not null, so a
    // missing progress window is not dereferenced here.
    EXPECT_FALSE(Splash && Splash->Visible()) << Splash->Caption();
    realinput::Key("Escape");
    ASSERT_TRUE(realinput::WaitUntil([&] { return !f->Visible(); }));
    // The second button asks for the login again, so a new answer has to be waiting before the
    // click.
    realinput::When("Prijava korisnika", [] {
        realinput::Type("gazda");
        realinput::Key("Return");
    });
    realinput::ClickNamed("bDnevniPromet");
    ASSERT_TRUE(Pregled2Form);
    ASSERT_TRUE(realinput::WaitUntil([&] { return Pregled2Form->Visible(); }));
    realinput::Settle();
    EXPECT_FALSE(Splash && Splash->Visible()) << Splash->Caption();
}

TEST_F(ClosingReviewTest, TheDayReviewShowsBothClosingsOfADayAndItsPrintEndsTheNewRoll)
{
    TestSocketFolder folder;
    ScriptedDdeServer server;
    ASSERT_TRUE(server.Started());
    // Switched on before the review opens, so that the checks after the print can see it go off
    // both in memory and in Vora.ini.
    NovaTraka = true;
    TPregledZakljucaka* f = nullptr;
    Otvori("bDnevniPromet", f);
    EXPECT_EQ(f->Caption(), "Dnevni prometi blagajne");
    EXPECT_EQ(f->tRN4->FieldByName("Sys_Datum")->AsDateTime(), EncodeDate(2026, 12, 19));
    realinput::Key("Up");  // the 18th, with rows of both closings
    EXPECT_EQ(f->tRN4->FieldByName("Sys_Datum")->AsDateTime(), EncodeDate(2026, 12, 18));
    realinput::Key("Alt+z");
    EXPECT_EQ(f->Book->PageIndex(), 2);
    // A closing can have several rows for the day; the set reduces them to the closing numbers
    // that occur.
    std::set<int> zakljucci;
    for (f->tRN4S->First(); !f->tRN4S->Eof(); f->tRN4S->Next())
        zakljucci.insert(static_cast<int>(f->tRN4S->FieldByName("Prijenos")->AsInteger()));
    EXPECT_EQ(zakljucci, (std::set<int>{1, 2}));
    realinput::Key("Alt+a");
    realinput::Key("F5");
    realinput::Settle();
    EXPECT_FALSE(NovaTraka);
    EXPECT_NE(data->dir.Read("Vora.ini").find("NovaTraka=0"), std::string::npos) << data->dir.Read("Vora.ini");
    std::string text = Ispisano(server);
    EXPECT_TRUE(Sadrzi(text,
                       Centriraj("PREGLED DNEVNOG PROMETA", 39) + "\n" + Centriraj("ZA 18.12.2026", 39) +
                           "\n\nŠifra   Naziv          Cijena   Prodano\n"))
        << text;
    // Receipts 1 and 2 sold 1 + 10 = 11 milks on the 18th. The storno of the 19th is left out,
    // although closing 2 holds it too.
    EXPECT_TRUE(Sadrzi(text, "10      Mlijeko trajno    10,00      11\n")) << text;
}

TEST_F(ClosingReviewTest, WithoutAPrinterTheNewRollStaysAndWithoutTimesTheDocumentsHaveNoTimeColumn)
{
    TestSocketFolder folder;  // no print server
    NovaTraka = true;
    ImaVrijeme = false;
    TPregledZakljucaka* f = nullptr;
    Otvori("bDnevniPromet", f);
    EXPECT_FALSE(ImaVrijeme);
    // F5 leads to this notice when no print server answers. The handler checks its text and closes
    // it with Return, so that the key press can come to its end.
    realinput::When("Pitanje", [] {
        auto texts = realinput::VisibleTexts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
            return t.find("Program za ispis se ne javlja.") != t.npos;
        }));
        realinput::Key("Return");
    });
    realinput::Key("F5");
    realinput::Settle();
    // The failed print must not use up the new roll: the flag goes off after a print that went
    // through.
    EXPECT_TRUE(NovaTraka);
    TMyDBGrid* dokumenti = f->Mreze[5];
    EXPECT_EQ(dokumenti->Columns()[0]->FieldName, "Sys_Time");
    EXPECT_FALSE(dokumenti->Columns()[0]->Visible);
}

// Strips blanks at the end of the line and leaves those in front, which carry the centring and the
// column positions.
std::string BezBjelina(std::string line)
{
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// `expected` stands in `lines` as consecutive lines (trailing blanks aside).
void ExpectLines(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    // The lines are compared as they are, without stripping, so they must come without trailing
    // blanks. The block is looked for at the first line equal to its heading, and `expected` must
    // not be empty.
    const std::string first = BezBjelina(expected.front());
    auto at = std::find(lines.begin(), lines.end(), first);
    ASSERT_NE(at, lines.end()) << first << "\n" << all;
    for (const std::string& e : expected) {
        // Stops before reading past the end when the printout is shorter than the block. A failed
        // ASSERT_ leaves this function alone, so the test still goes on to the next printout.
        ASSERT_NE(at, lines.end()) << all;
        EXPECT_EQ(*at++, BezBjelina(e)) << all;
    }
}

// Pages 0, 3 and 4 of the review now shown, printed by F5 through the print server.
void IspisiStranice()
{
    // The order is users, articles, taxes; the test relies on it when it takes the printouts by
    // index.
    for (const char* page : {"Alt+k", "Alt+a", "Alt+p"}) {
        realinput::Key(page);
        realinput::Key("F5");
        realinput::Settle();
    }
}

TEST_F(ClosingReviewTest, TheRealPrintServerPrintsBothReviewsColumnByColumn)
{
    TestSocketFolder folder;
    data->dir.Write("QelmarServer.ini", "[Item5]\nOutput=pdf\nPath=pdf\n");
    pid_t server = PokreniIspisniServer(data->dir.File("QelmarServer.ini"));
    ASSERT_GT(server, 0);
    TPregledZakljucaka* f = nullptr;
    Otvori("bPrometZakljucaka", f);
    IspisiStranice();
    f->Close();
    realinput::When("Prijava korisnika", [] {
        realinput::Type("gazda");
        realinput::Key("Return");
    });
    realinput::ClickNamed("bDnevniPromet");
    ASSERT_TRUE(realinput::WaitUntil([&] { return Pregled2Form && Pregled2Form->Visible(); }));
    realinput::Settle();
    realinput::Key("Up");  // the 18th, with receipts of both closings
    IspisiStranice();
    // The server is stopped before the folder is listed, so that it is not still at work on a file
    // when they are counted.
    ZaustaviIspisniServer(server);

    auto files = data->dir.List("pdf");
    std::sort(files.begin(), files.end());  // named by the time of the job
    // Three pages from each of two reviews. Sorted by name they stand in printing order: 0 to 2
    // belong to the closing, 3 to 5 to the day.
    ASSERT_EQ(files.size(), 6u);
    std::vector<std::vector<std::string>> ispisi;
    for (const std::string& file : files) ispisi.push_back(PdfMonospaceLines(data->dir.File("pdf/" + file)));
    const std::string crte(39, '-'), jednako(39, '=');
    auto R = [](const std::string& t, int n) { return PoravnajDesno(t, n); };
    // The closing: the users' recapitulation, the article list, the taxes.
    ExpectLines(ispisi[0],
                {Centriraj("ZAKLJUČAK BR. 2", 39),
                 Centriraj("REKAPITULACIJA PO KORISNICIMA", 39),
                 "",
                 "Ana Anić",
                 crte,
                 "Storno RAČUN Gotovina                10",
                 "RAČUN        Gotovina               5,5",
                 "",
                 "Ivo Ivić",
                 crte,
                 "RAČUN        Gotovina                11",
                 jednako});
    ExpectLines(ispisi[1],
                {Centriraj("ZAKLJUČAK BR. 2", 39),
                 Centriraj("PREGLED PROMETA", 39),
                 "",
                 "Šifra  Naziv           Cijena   Prodano",
                 crte,
                 "10     Mlijeko trajno 1" + R("", 8) + R("-1", 8),
                 "11     Kruh bijeli 500     5,50       3",
                 jednako});
    ExpectLines(ispisi[2],
                {Centriraj("ZAKLJUČAK BR. 2", 39),
                 Centriraj("REKAPITULACIJA POREZA", 39),
                 "",
                 "Tbr.        PDV           Potrošnja    ",
                 crte,
                 "PDV25 " + R("-2", 16),
                 "PP3   " + R("1,5", 16) + R("0,45", 16),
                 crte,
                 "SUMA: " + R("-0,5", 16) + R("0,45", 16),
                 jednako});
    // The day: the same three, headed by the date, the articles one blank further.
    ExpectLines(ispisi[3],
                {Centriraj("REKAPITULACIJA PO KORISNICIMA", 39),
                 Centriraj("ZA DAN 18.12.2026", 39),
                 "",
                 "Ana Anić",
                 crte,
                 "RAČUN        Gotovina              15,5",
                 "",
                 "Ivo Ivić",
                 crte,
                 "RAČUN        Gotovina                30",
                 "RAČUN        Kartica                 70",
                 jednako});
    // The code column is 8 wide here and the name column 15, so milk loses the "1" it shows in the
    // closing's list. Bread counts 1, from receipt 3; the other two were sold on the 19th.
    ExpectLines(ispisi[4],
                {Centriraj("PREGLED DNEVNOG PROMETA", 39),
                 Centriraj("ZA 18.12.2026", 39),
                 "",
                 "Šifra   Naziv          Cijena   Prodano",
                 crte,
                 "10      Mlijeko trajno    10,00      11",
                 "11      Kruh bijeli 500    5,50       1",
                 jednako});
    // The VAT of the 18th is 2 + 20 = 22 on milk and 0,5 on bread, 22,5 together. The consumption
    // tax is 3 % of 5, which is 0,15.
    ExpectLines(ispisi[5],
                {Centriraj("REKAPITULACIJA POREZA", 39),
                 Centriraj("ZA DAN 18.12.2026", 39),
                 "",
                 "Tbr.        PDV           Potrošnja    ",
                 crte,
                 "PDV25 " + R("22", 16),
                 "PP3   " + R("0,5", 16) + R("0,15", 16),
                 crte,
                 "SUMA: " + R("22,5", 16) + R("0,15", 16),
                 jednako});
}

}  // namespace

}  // namespace brissa
