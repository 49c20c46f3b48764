// The receipt: its layout line by line, what a sale sends to a recording
// print server, and the PDF the real print server makes of it.

#include "PrintServerSupport.h"
#include "SaleTestSupport.h"

#include "brissa/components/TextUtilities.h"
#include "brissa/pos/ReceiptPrint.h"
#include "platform/base/Text.h"
#include "platform/dde/ReceiptProtocol.h"
#include "platform/dde/testing/PdfReading.h"
#include "platform/dde/testing/ScriptedDdeServer.h"
#include "platform/dde/testing/TestSocketFolder.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

using Lines = std::vector<std::string>;

// An amount line as the footer prints it: 27 characters for the label and 12 for the amount,
// together the 39 of the rules.
std::string R(const std::string& label, const std::string& amount)
{
    return PoravnajDesno(label, 27) + PoravnajDesno(amount, 12);
}

// Builds a receipt from its total, the cash booked and the sum paid. Cash below the total leaves
// the rest to the other kind, "Ček"; a sum paid above the total means change. The number 7, the
// cashier and the tax 2.25 are fixed, and the footer test looks for them.
RacunIspisa Racun(double t, double g, double u, const char* vrsta = "I", bool storno = false)
{
    RacunIspisa r;
    r.Broj = 7;
    r.Vrsta = vrsta;
    r.Storno = storno;
    r.Vrijednost = t;
    r.Gotovina = g;
    r.Uplaceno = u;
    r.Blagajnik = "Ana Anić";
    r.OpisPlacanja = "Ček";
    r.Porez = 2.25;
    return r;
}

// The lines between the tax line and the rule before the number.
Lines Placanje(const RacunIspisa& r)
{
    Lines all = PodnozjeRacuna(r);
    // Cuts two lines from the front and five from the back, so the footer must have at least
    // seven. What stays varies in length: one line for exact cash, three for cash with change.
    return Lines(all.begin() + 2, all.end() - 5);
}

// Layout functions called directly, without a till or a print server. They read global settings,
// so these are reset before and after each test; otherwise the header names set in one test would
// reach the next.
class ReceiptLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseCroatianFormatSettings();
        PostaviPocetnuKonfiguraciju();
        // Cleared after the reset, which could otherwise set them again.
        ImaDatum = ImaVrijeme = false;
    }
    void TearDown() override { PostaviPocetnuKonfiguraciju(); }
};

TEST_F(ReceiptLayoutTest, TotalAndPaymentLinesFollowHowTheReceiptWasPaid)
{
    // The total shares its line with the payment when one kind pays it exactly; otherwise the
    // total stands alone and the payments follow. Paying 20 for 12.50 gives 7,50 back, but a
    // return prints no change line. With 5 in cash, the other kind gets 12.50 - 5 = 7,50.
    struct Case {
        const char* name;
        RacunIspisa r;
        Lines expected;
    } cases[] = {
        {"exact cash", Racun(12.5, 12.5, 12.5), {"\x02" + R("UKUPNO, Gotovina:", "12,50") + "\x02"}},
        {"cash with change",
         Racun(12.5, 12.5, 20),
         {"\x02" + R("UKUPNO:", "12,50") + "\x02", R("Gotovina:", "20,00"), R("Povrat gotovine:", "7,50")}},
        {"a return paid out more",
         Racun(12.5, 12.5, 20, "P"),
         {"\x02" + R("UKUPNO:", "12,50") + "\x02", R("Gotovina:", "20,00")}},
        {"all by another kind", Racun(12.5, 0, 12.5), {"\x02" + R("UKUPNO, Ček:", "12,50") + "\x02"}},
        {"cash and another kind",
         Racun(12.5, 5, 12.5),
         {"\x02" + R("UKUPNO:", "12,50") + "\x02", R("Gotovina:", "5,00"), R("Ček:", "7,50")}},
    };
    for (const Case& c : cases) EXPECT_EQ(Placanje(c.r), c.expected) << c.name;
}

TEST_F(ReceiptLayoutTest, LinesTitlesNumberAndCashier)
{
    StavkaIspisa s{"Mlijeko", "Mlijeko trajno 2,8% 1 l", 1, 12.5, 12.5};
    // The short form uses the short name and fits one line: 14 + 5 + 1 + 9 + 1 + 9 = 39.
    EXPECT_EQ(RedStavke(s, true), PoravnajLijevo("Mlijeko", 14) + "    1" + " " + "    12,50" + " " + "    12,50");
    EXPECT_EQ(CharCount(RedStavke(s, true)), 39u);
    s.Kolicina = 0.5;
    // The long form gives the full name 39 characters and puts the figures after it in wider
    // columns, all between two control characters. The amount is printed as handed over, not
    // worked out: half a piece at 12.50 still shows 12,50.
    EXPECT_EQ(RedStavke(s, false),
              "\x03" + PoravnajLijevo(s.Opis, 39) + "  0,5" + " " + "     12,50" + " " + "     12,50" + "\x03");
    EXPECT_EQ(NaslovRacuna(Racun(1, 1, 1), true).size(), 2u);  // a sale has no title
    EXPECT_EQ(NaslovRacuna(Racun(1, 1, 1, "I", true), true)[0], Centriraj("STORNO RAČUN", 39));
    EXPECT_EQ(NaslovRacuna(Racun(1, 1, 1, "P", true), true)[0], Centriraj("STORNO POVRATNICA", 39));
    EXPECT_EQ(NaslovRacuna(Racun(1, 1, 1, "P"), true)[0], Centriraj("POVRATNICA", 39));
    // The closing lines are looked up from the end, because the number of payment lines before
    // them varies.
    Lines end = PodnozjeRacuna(Racun(12.5, 12.5, 12.5));
    EXPECT_EQ(end[0], std::string(39, '='));
    EXPECT_EQ(end[1], R("Ukalk.porez:", "2,25"));
    EXPECT_EQ(end[end.size() - 4], Centriraj("Račun broj 7", 39));
    EXPECT_EQ(end[end.size() - 3], "Blagajnik: " + PoravnajDesno("Ana Anić", 28));
    EXPECT_EQ(end.back(), Centriraj("U slučaju reklamacije priložite račun!", 39));
}

TEST_F(ReceiptLayoutTest, HeaderLinesOfTwentyCharactersArePrintedInDoubleWidth)
{
    // Twenty characters in double width fill the 40 of the header, so that line goes out without
    // padding. The names of 21 and 7 characters are centred in 40 instead.
    Naziv[0] = "12345678901234567890";
    Naziv[1] = "123456789012345678901";
    Naziv[2] = "Ilica 1";
    Redova = 3;
    EXPECT_EQ(
        ZaglavljeRacuna(),
        (Lines{"\x17" + Naziv[0] + "\x17", Centriraj(Naziv[1], 40), Centriraj("Ilica 1", 40), std::string(39, '-')}));
    // The count decides what is printed: the names are still set, yet only the rule remains.
    Redova = 0;
    EXPECT_EQ(ZaglavljeRacuna(), (Lines{std::string(39, '-')}));
}

// ---- a sale's receipt through the link ----

class SaleReceiptTest : public SaleTest {
protected:
    // A sale of one article paid exactly in cash and printed.
    void ProdajIIspisi(const std::string& code)
    {
        Skeniraj(code);
        // The answers are lined up before F9, since the dialogs open while that key is being
        // handled. The two questions share a title, so their order here is the order in which they
        // are answered.
        realinput::When("Naplata računa", [] { realinput::Key("Return"); });
        realinput::When("Pitanje", [] { realinput::Click("Da"); });  // the whole receipt
        realinput::When("Pitanje", [] { realinput::Click("Da"); });  // print it
        realinput::Key("F9");
        realinput::Settle();
    }
};

// The text of the command-5 messages, as the printer gets it.
std::string Tekst(const std::vector<std::string>& messages)
{
    std::string out;
    // Messages of other commands and empty ones are skipped, and the command byte is dropped. The
    // texts are joined without a separator, so a search can match across two messages.
    for (const std::string& m : messages)
        if (!m.empty() && static_cast<unsigned char>(m[0]) == 5) out += m.substr(1);
    return out;
}

TEST_F(SaleReceiptTest, AReceiptPaidExactlyHasTheTotalAndPaymentOnOneLineAndNoChange)
{
    // The folder comes before the server and the till, which meet in it, and as the first local it
    // is also destroyed last.
    TestSocketFolder folder;
    ScriptedDdeServer server;
    ASSERT_TRUE(server.Started());
    Otvori();
    ProdajIIspisi("10");
    std::string text = Tekst(server.Messages());
    // These two bytes close each article line on its way to the printer.
    const std::string end = "\xFB\xFD";
    EXPECT_NE(text.find(PoravnajLijevo("Mlijeko", 14) + "    1     12,50     12,50" + end), std::string::npos) << text;
    EXPECT_NE(text.find("\x02" + R("UKUPNO, Gotovina:", "12,50") + "\x02"), std::string::npos) << text;
    // With its colon this text does not match "UKUPNO, Gotovina:", so its absence shows that no
    // separate total line was sent.
    EXPECT_EQ(text.find("UKUPNO:"), std::string::npos);
    EXPECT_EQ(text.find("Povrat gotovine:"), std::string::npos);
    EXPECT_EQ(text.substr(0, 1), "\x03");
    // Stops before the "ć", which this printer gets as a plain letter.
    EXPECT_NE(text.find("Blagajnik: Ana An"), std::string::npos) << text;
    EXPECT_EQ(DudeForm->NeispisaniRacun, 0);
}

TEST_F(SaleReceiptTest, AReceiptWhosePrintFailedIsPrintedAgainAtOnceByItsCashier)
{
    TestSocketFolder folder;
    Otvori();
    // No print server: the link cannot be opened.
    Skeniraj("10");
    realinput::When("Naplata računa", [] { realinput::Key("Return"); });
    realinput::When("Pitanje", [] { realinput::Click("Da"); });    // the whole receipt
    realinput::When("Pitanje", [] { realinput::Click("Da"); });    // print it
    realinput::When("Pitanje", [] { realinput::Key("Return"); });  // nothing was printed
    realinput::Key("F9");
    realinput::Settle();
    // The failed print does not undo the payment: the till has moved on to receipt 2 and remembers
    // number 1 as still to be printed.
    EXPECT_EQ(DudeForm->NeispisaniRacun, 1);
    EXPECT_EQ(Glava().FieldByName("Broj")->AsInteger(), 2);
    ScriptedDdeServer server;
    ASSERT_TRUE(server.Started());
    realinput::When("Pitanje", [] { realinput::Click("Da"); });  // print it
    realinput::Key("F10");                                       // supervision is on, the cashier has no rights
    realinput::Settle();
    // No beep means the key was accepted. The waiting receipt is then printed and forgotten, while
    // the open receipt stays number 2.
    EXPECT_TRUE(wintest::Beeps().empty());
    EXPECT_NE(Tekst(server.Messages()).find("\x02" + R("UKUPNO, Gotovina:", "12,50") + "\x02"), std::string::npos);
    EXPECT_EQ(DudeForm->NeispisaniRacun, 0);
    EXPECT_EQ(Glava().FieldByName("Broj")->AsInteger(), 2);
    EXPECT_EQ(Glava().State(), dsBrowse);
    realinput::Key("F10");  // nothing is waiting now
    // With nothing waiting the same key is refused, and this is the first beep of the test.
    EXPECT_EQ(wintest::Beeps().size(), 1u);
}

TEST_F(SaleReceiptTest, InParallelPrintingLinesGoOutTwoBehindTheEntryAndTheRestWithThePayment)
{
    TestSocketFolder folder;
    ScriptedDdeServer server;
    ASSERT_TRUE(server.Started());
    // Set before the till opens, so that the whole receipt is sold in this mode.
    ParaIspis = true;
    Otvori();
    const Lines codes = {"10", "11", "12", "13"};
    // Builds the line the printer should get for one piece of an article, named by its short name
    // or else by the first 13 characters of the full one. Letters are replaced only after the
    // layout: each takes two bytes but one column, so the padding stays right.
    auto redStavke = [](const Artikl& a) {
        StavkaIspisa s{a.kratki[0] ? a.kratki : Copy(a.naziv, 1, 13), a.naziv, 1, a.cijena, a.cijena};
        // The printer of the test has no national letters: the link sends them plain.
        std::string red = RedStavke(s, true);
        for (auto [hr, plain] : {std::pair{"Č", "C"},
                                 {"č", "c"},
                                 {"Ć", "C"},
                                 {"ć", "c"},
                                 {"Š", "S"},
                                 {"š", "s"},
                                 {"Ž", "Z"},
                                 {"ž", "z"},
                                 {"Đ", "D"},
                                 {"đ", "d"}})
            for (std::size_t at; (at = red.find(hr)) != std::string::npos;) red.replace(at, 2, plain);
        return red + "\xFB\xFD";
    };
    Skeniraj(codes[0]);
    Skeniraj(codes[1]);
    // The last two lines are held back, so the count sent is the lines entered less two: 0 after
    // two scans, 1 after three, 2 after four.
    EXPECT_EQ(DudeForm->IspisanoStavki, 0);
    EXPECT_EQ(Tekst(server.Messages()).find(redStavke(Artikli()[0])), std::string::npos);
    Skeniraj(codes[2]);  // the third line sends the first
    EXPECT_EQ(DudeForm->IspisanoStavki, 1);
    std::string text = Tekst(server.Messages());
    EXPECT_NE(text.find("Artikl          Kol. Jed.Cij.     IZNOS"), std::string::npos) << text;
    EXPECT_NE(text.find(redStavke(Artikli()[0])), std::string::npos) << text;
    EXPECT_EQ(text.find(redStavke(Artikli()[1])), std::string::npos) << text;
    Skeniraj(codes[3]);
    EXPECT_EQ(DudeForm->IspisanoStavki, 2);
    // A printed line stays as it is, and the screen stays open while the receipt is half printed.
    realinput::Type("/U/U/U");
    ASSERT_EQ(Stavke().FieldByName("Stavka")->AsInteger(), 1);
    realinput::Type("-");
    realinput::Key("Escape");
    realinput::Settle();
    EXPECT_FALSE(realinput::WindowShown("Količina"));
    EXPECT_FALSE(realinput::WindowShown("Pitanje"));
    EXPECT_TRUE(DudeForm->Visible());
    EXPECT_DOUBLE_EQ(Stavke().FieldByName("Kolicina")->AsFloat(), 1);
    realinput::When("Naplata računa", [] { realinput::Key("Return"); });
    realinput::When("Pitanje", [] { realinput::Click("Da"); });  // the whole receipt; no print question
    realinput::Key("F9");
    realinput::Settle();
    // The payment sends the remaining lines and sets the count back for the next receipt.
    EXPECT_EQ(DudeForm->IspisanoStavki, 0);
    text = Tekst(server.Messages());
    // Every line once, in order; the tax covers the lines printed early too.
    std::size_t at = 0;
    for (const Artikl& a : Artikli()) {
        // Each line must lie beyond the one before it, and the second search from found + 1
        // catches a line sent both early and with the payment. The first line cannot be at 0,
        // since the heading precedes it.
        std::size_t found = text.find(redStavke(a));
        ASSERT_NE(found, std::string::npos) << a.naziv << "\n" << text;
        EXPECT_GT(found, at) << a.naziv;
        EXPECT_EQ(text.find(redStavke(a), found + 1), std::string::npos) << a.naziv;
        at = found;
    }
    EXPECT_NE(text.find(R("Ukalk.porez:", "29,37")), std::string::npos) << text;
    // All four lines count, also those sent early: 12.50 + 7.00 + 123.45 + 20.00 = 162.95.
    EXPECT_NE(text.find("\x02" + R("UKUPNO, Gotovina:", "162,95") + "\x02"), std::string::npos) << text;
    // The first and the last match being the same place proves there is one heading; that it
    // exists was checked above.
    EXPECT_EQ(text.find("Artikl          Kol."), text.rfind("Artikl          Kol."));  // one heading
    EXPECT_EQ(DudeForm->NeispisaniRacun, 0);
}

TEST_F(SaleReceiptTest, TheRealPrintServerMakesAPdfOfTheReceipt)
{
    TestSocketFolder folder;
    // The path is relative: the PDF is looked for in the folder "pdf" of the test's own directory,
    // next to this file.
    data->dir.Write("QelmarServer.ini", "[Item5]\nOutput=pdf\nPath=pdf\n");
    pid_t server = PokreniIspisniServer(data->dir.File("QelmarServer.ini"));
    ASSERT_GT(server, 0);
    PostaviPort(5, "POS", "EMT3", 2);  // a printer with the national letters
    Naziv[0] = "Dućan Đurđa";
    Naziv[1] = "Ilica 1, Zagreb";
    Redova = 2;
    Otvori();
    Skeniraj("10");
    Skeniraj("12");
    realinput::When("Naplata računa", [] {
        // Cash above the total, so the payment ends without asking for another kind.
        realinput::Type("200");
        realinput::Key("Return");
    });
    realinput::When("Pitanje", [] { realinput::Click("Da"); });
    realinput::When("Pitanje", [] { realinput::Click("Da"); });
    realinput::Key("F9");
    realinput::Settle();
    // Stopped before the folder is listed, so that the PDF is not read while the server may still
    // be writing it.
    ZaustaviIspisniServer(server);
    auto files = data->dir.List("pdf");
    ASSERT_EQ(files.size(), 1u);
    std::string text = PdfText(data->dir.File("pdf/" + files[0]));
    // 12.50 + 123.45 = 135.95, and 200 less that leaves 64.05 to give back. The national letters
    // must arrive unchanged here, unlike with the scripted server's printer. "Čokolada s lj" is
    // the name cut to 13 characters.
    for (const char* s : {"Dućan Đurđa",
                          "Mlijeko",
                          "Čokolada s lj",
                          "UKUPNO:",
                          "135,95",
                          "Gotovina:",
                          "200,00",
                          "Povrat gotovine:",
                          "64,05",
                          "Račun broj 1",
                          "Blagajnik: Ana Anić",
                          "HVALA NA POVJERENJU",
                          "U slučaju reklamacije priložite račun!"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
}

// In parallel printing every line goes out as a job of its own on one link:
// the real server still makes one PDF of the receipt.
TEST_F(SaleReceiptTest, InParallelPrintingTheRealPrintServerMakesOnePdfOfTheReceipt)
{
    TestSocketFolder folder;
    data->dir.Write("QelmarServer.ini", "[Item5]\nOutput=pdf\nPath=pdf\n");
    pid_t server = PokreniIspisniServer(data->dir.File("QelmarServer.ini"));
    ASSERT_GT(server, 0);
    PostaviPort(5, "POS", "EMT3", 2);
    ParaIspis = true;
    Otvori();
    for (const char* code : {"10", "11", "12", "13"}) Skeniraj(code);
    // Two lines have already gone out before the payment; the other two follow with it, and still
    // only one file may result.
    EXPECT_EQ(DudeForm->IspisanoStavki, 2);
    realinput::When("Naplata računa", [] { realinput::Key("Return"); });
    realinput::When("Pitanje", [] { realinput::Click("Da"); });  // the whole receipt
    realinput::Key("F9");
    realinput::Settle();
    ZaustaviIspisniServer(server);
    auto files = data->dir.List("pdf");
    ASSERT_EQ(files.size(), 1u);
    std::string text = PdfText(data->dir.File("pdf/" + files[0]));
    std::size_t at = 0;
    for (const Artikl& a : Artikli()) {
        // Follows the receipt's choice of name. Trailing spaces are dropped because they are only
        // padding, which the text read from a PDF need not keep.
        std::string name = a.kratki[0] ? a.kratki : Copy(a.naziv, 1, 13);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        std::size_t found = text.find(name);
        ASSERT_NE(found, std::string::npos) << name << "\n" << text;
        EXPECT_GT(found, at) << name;
        at = found;
    }
    // The heading came with the first early line and the totals with the payment, so finding both
    // in one file shows that the jobs were joined.
    for (const char* s : {"Artikl", "Ukalk.porez:", "UKUPNO, Gotovina:", "162,95", "HVALA NA POVJERENJU"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
}

}  // namespace

}  // namespace brissa
