// The article cards and the turnovers read back from their PDF: the choice
// of articles by name (the upper bound + "ž") and by code, articles without
// items left out, the card lines and a revaluation's price and value, the
// card totals and balance, the pages with and without a card a page, and the
// turnovers' zero stock, reversed revaluation, kind and date ranges, totals.
#include "kontaro/stock/_2401002RobRepKartice.h"
#include "kontaro/stock/_2401003RobRepPrometi.h"
#include "kontaro/stock/tests/IzvjestajiRobeTest.h"

namespace kontaro {

namespace {

// Builds a report from a set of criteria, prints it and checks the text read back from the PDF.
// Most tests start from Kriteriji and change a few fields between prints. Those changes add up, so
// a later check in the same test still works under the earlier ones unless the criteria are reset.
class KarticeRobeIzvjestajTest : public IzvjestajiRobe {
protected:
    // What the dialog hands over by default: warehouse 1, all articles by name, all items by date.
    static KriterijiKarticaRobe Kriteriji()
    {
        // The fields not set here keep the defaults of KriterijiKarticaRobe. redoslijedKnj chooses
        // how a range of items is read: 1 by date, 0 by posting number.
        KriterijiKarticaRobe k;
        k.naslov = "Kartice artikala god. 2024";
        k.skladiste = 1;
        k.skladisteTekst = "1";
        k.skladisteNaziv = "Glavno skladište";
        k.redoslijedKnj = 1;
        return k;
    }
    // The report form lives only for this call, and just its text comes back. Tests that also need
    // totals or counts of the turnovers build that form themselves.
    std::string Kartice(const KriterijiKarticaRobe& k)
    {
        Tfm2401002RobRepKartice r(k);
        return Pdf(r.qrReport);
    }
    std::string Prometi(const KriterijiKarticaRobe& k)
    {
        Tfm2401003RobRepPrometi r(k);
        return Pdf(r.qrReport);
    }
    // Pages end at a form feed. What follows the last one counts as a page only if it holds more
    // than spaces and line ends, so "a\fb" gives two pages and "a\f\n" gives one.
    static std::vector<std::string> Stranice(const std::string& t)
    {
        std::vector<std::string> s;
        std::size_t od = 0;
        for (std::size_t i; (i = t.find('\f', od)) != std::string::npos; od = i + 1) s.push_back(t.substr(od, i - od));
        if (t.find_first_not_of(" \n", od) != std::string::npos) s.push_back(t.substr(od));
        return s;
    }
    // A receipt of `kolicina` of each article into warehouse 1 at 2,00 on the 2nd.
    static void Primka(int knjizenje, std::initializer_list<int> sifre, double kolicina = 5)
    {
        // The posting number also serves as the document's number. The head is written first, and
        // the lines join it through the posting; without a head they would not print.
        Glava(knjizenje, 2, knjizenje, 1, Dan(2), {{"Partner", Variant(2)}});
        for (int s : sifre) robatest::Dokument(PutGodine, knjizenje, 0, 1, Dan(2), {{s, kolicina, 0, 2}}, 0, true);
    }
};

TEST_F(KarticeRobeIzvjestajTest, TheArticlesByNameAndByCodeAndOnlyThoseWithItems)
{
    // The names surround the upper bound "c": two begin with it and one comes after it. "bez
    // prometa" lies inside the range but gets no receipt, so its absence can come only from having
    // no items.
    Artikl(20, "alat");
    Artikl(21, "cijev");
    Artikl(22, "cjevčica");
    Artikl(23, "dlijeto");
    Artikl(24, "bez prometa");
    Artikl(100, "sto");
    Artikl(1000, "tisuću");
    Primka(1, {20, 21, 22, 23, 100, 1000, 10});

    KriterijiKarticaRobe k = Kriteriji();
    k.svaRoba = false;
    k.robaOd = "a";
    k.robaDo = "c";
    // Both reports are given the same criteria and must make the same choice of articles.
    for (const std::string& t : {Kartice(k), Prometi(k)}) {
        EXPECT_TRUE(Ima(t, "Kriterij ispisa po abecedi: od a do c"));
        EXPECT_TRUE(Ima(t, "20 alat"));
        EXPECT_TRUE(Ima(t, "21 cijev"));
        EXPECT_TRUE(Ima(t, "22 cjevčica")) << "every name beginning with the upper bound";
        EXPECT_FALSE(Ima(t, "dlijeto"));
        EXPECT_FALSE(Ima(t, "bez prometa")) << "no items, no card or line";
    }
    k.redoslijedRoba = 1;
    // By code the bounds are numbers and both are inclusive. Article 1000 begins with the text
    // "100" and would slip in if the rule for names applied here; article 10 is below the range.
    k.robaOd = k.robaDo = "100";
    for (const std::string& t : {Kartice(k), Prometi(k)}) {
        EXPECT_TRUE(Ima(t, "Kriterij ispisa po šifri artikla: od 100 do 100"));
        EXPECT_TRUE(Ima(t, "100 sto"));
        EXPECT_FALSE(Ima(t, "tisuću"));
        EXPECT_FALSE(Ima(t, "Montaža"));
    }
    // The bounds are still 100 to 100 at this point, so the test also shows that they are ignored
    // when all articles are asked for.
    k.svaRoba = true;
    for (const std::string& t : {Kartice(k), Prometi(k)}) {
        EXPECT_TRUE(Ima(t, "Kriterij ispisa po šifri artikla: Svi artikli"));
        // Compared as text, 1000 would come before 20, so the check needs the codes in the order
        // of numbers.
        EXPECT_TRUE(t.find("20 alat") < t.find("1000 tisuću")) << "by code";
    }
    // The single article takes precedence although svaRoba is still true.
    k.samoArtikl = true;
    k.sifraArtikla = 21;
    k.artiklTekst = "21 cijev";
    const std::string t = Kartice(k);
    EXPECT_TRUE(Ima(t, "Ispis samo artikl: 21 cijev"));
    EXPECT_FALSE(Ima(t, "20 alat"));
}

TEST_F(KarticeRobeIzvjestajTest, ACardsLinesRevaluationTotalsAndFrame)
{
    // In 10 at 10,00 (a reversed receipt of 4 and its reversal), revalued to 12,00, 3 out.
    Glava(1, 2, 1, 1, Dan(2), {{"Partner", Variant(2)}, {"Opisknj", Variant("prva primka")}});
    // The figures of a line are the article, quantity in, quantity out and price; a revaluation
    // adds the old price as a fifth.
    Stavke(1, 1, {{8, 10, 0, 10}});
    Glava(2, 2, 2, 1, Dan(3), {{"Partner", Variant(2)}});
    Stavke(2, 1, {{8, 4, 0, 10}});
    // KnjStornirano names the posting being reversed. The reversal repeats the receipt's line with
    // the quantity -4, so the two cancel out in the totals.
    Glava(3, 21, 3, 1, Dan(4), {{"Partner", Variant(2)}, {"KnjStornirano", Variant(2)}});
    Stavke(3, 1, {{8, -4, 0, 10}});
    Glava(4, 6, 4, 1, Dan(5), {{"BrojTemeljnice", Variant(0)}});
    // Here the quantity 10 is the stock being revalued, not a receipt. It must not reach the
    // card's quantity total, which would otherwise be 20.
    Stavke(4, 1, {{8, 10, 0, 12, 10}});
    Glava(5, 11, 5, 1, Dan(6), {{"Partner", Variant(3)}, {"GodRn", Variant(2024)}, {"BrojRn", Variant(17)}});
    Stavke(5, 1, {{8, 0, 3, 12}});
    // A line whose head is missing prints nothing.
    robatest::Dokument(PutGodine, 99, 0, 1, Dan(7), {{8, 50, 0, 1}}, 0, true);

    const std::string t = Kartice(Kriteriji());
    EXPECT_TRUE(Ima(t, "Kartice artikala god. 2024"));
    EXPECT_TRUE(Ima(t, "* = stornirani dokument"));
    EXPECT_TRUE(Ima(t, "Kriterij ispisa po abecedi: Svi artikli"));
    EXPECT_TRUE(Ima(t, "Skladište: 1 Glavno skladište"));
    EXPECT_TRUE(Ima(t, "Kriterij ispisa stavaka po datumu: Sva knjiženja"));
    for (const char* stupac : {"Knjiž.", "Daje", "Prima", "Tem", "Cijena", "Iznos ulaz", "Veza/opis knjiženja"})
        EXPECT_TRUE(Ima(t, stupac)) << stupac;
    EXPECT_TRUE(Ima(t, "Stranica 1"));
    EXPECT_TRUE(Ima(t, "Ispisano: "));
    EXPECT_TRUE(Ima(t, CitajSistem("cright_report")));
    EXPECT_TRUE(Ima(t, "8 Matica"));
    EXPECT_TRUE(Ima(t, "Jed.mj. komad"));
    EXPECT_TRUE(Ima(t, "Porez: 1 25%"));
    EXPECT_TRUE(Ima(t, "prva primka"));
    EXPECT_TRUE(Ima(Redak(t, "2024/2"), "*")) << "the reversed receipt";
    // The supplier stands on the giving side and the warehouse on the receiving side, both in the
    // same printed line.
    EXPECT_TRUE(Ima(Redak(t, "2 Beta d.o.o."), "1 Glavno skladište"));
    EXPECT_TRUE(Ima(t, "IRn 2024/17"));
    // The revaluation: "new-old", value in (12 - 10) x 10 = 20,00.
    EXPECT_TRUE(Ima(t, "12,00-10,00")) << t;
    EXPECT_TRUE(Ima(t, "20,00"));
    // The search covers the whole text, so new sample data must not bring in a figure that
    // contains 50, or this check fails for the wrong reason.
    EXPECT_FALSE(Ima(t, "50")) << "no line without a head";
    // In 10 + 4 - 4 = 10 (not the revaluation's 10), out 3, stock 7; value 100 + 40 - 40 + 20 = 120, out 36.
    const std::string ukupno = Redak(t, "Ukupno za karticu");
    // The spaces around the number keep it from matching inside another figure such as 10,00 or
    // 120,00.
    EXPECT_TRUE(Ima(ukupno, " 10 ")) << ukupno;
    EXPECT_TRUE(Ima(ukupno, "120,00")) << ukupno;
    EXPECT_TRUE(Ima(ukupno, "36,00")) << ukupno;
    // The balance is in less out: 10 - 3 = 7 pieces, and 120,00 - 3 x 12,00 = 84,00.
    const std::string saldo = Redak(t, "Stanje/saldo");
    EXPECT_TRUE(Ima(saldo, " 7")) << saldo;
    EXPECT_TRUE(Ima(saldo, "84,00")) << saldo;
}

TEST_F(KarticeRobeIzvjestajTest, ACardAPageCountsItsPagesAndRepeatsTheTitle)
{
    // Article 7 with enough lines for two pages, article 9 with one.
    Glava(1, 2, 1, 1, Dan(2), {{"Partner", Variant(2)}});
    // All forty lines belong to posting 1, whose head exists, so each of them prints and the card
    // runs over one page.
    for (int i = 0; i < 40; ++i) robatest::Dokument(PutGodine, 1, 0, 1, Dan(2), {{7, 1, 0, 2}}, 0, true);
    Stavke(1, 1, {{9, 1, 0, 2}});
    KriterijiKarticaRobe k = Kriteriji();
    k.redoslijedRoba = 1;
    {
        const std::string t = Kartice(k);
        const auto s = Stranice(t);
        // Two pages for article 7 and one for article 9. The second card must begin a page of its
        // own and start its count again.
        ASSERT_EQ(s.size(), 3u) << t;
        EXPECT_TRUE(Ima(s[0], "Stranica 1"));
        EXPECT_TRUE(Ima(s[1], "Stranica 2"));
        EXPECT_TRUE(Ima(s[2], "Stranica 1")) << "the second card counts from 1";
        for (const auto& str : s) EXPECT_TRUE(Ima(str, "Kartice artikala god. 2024"));
        EXPECT_TRUE(Ima(s[2], "9 Čavao"));
        EXPECT_FALSE(Ima(s[1], "9 Čavao"));
    }
    // Without a new page for each card, article 9 follows on the second page, the count runs on,
    // and the title is printed once and not on every page.
    k.novaStrana = false;
    const std::string t = Kartice(k);
    const auto s = Stranice(t);
    ASSERT_EQ(s.size(), 2u) << t;
    EXPECT_TRUE(Ima(s[1], "Stranica 2"));
    EXPECT_TRUE(Ima(s[1], "9 Čavao")) << "the cards share a page";
    EXPECT_EQ(Puta(t, "Kartice artikala god. 2024"), 1) << "the title once";
}

TEST_F(KarticeRobeIzvjestajTest, TheTurnoversLeaveOutZeroStockUnlessAskedAndCountByTheKindTheLinesStandFor)
{
    // 7: in 10 and out 10 (zero stock). 8: in 10, revalued, the revaluation reversed.
    // 9: in 4 at 2,50 and out 1 at 2,50, in warehouse 3 another 100.
    Glava(1, 2, 1, 1, Dan(2), {{"Partner", Variant(2)}});
    // The receipts bring in 10,00 for article 7, 100,00 for article 8 and 4 x 2,50 = 10,00 for
    // article 9.
    Stavke(1, 1, {{7, 10, 0, 1}, {8, 10, 0, 10}, {9, 4, 0, 2.5}});
    Glava(2, 11, 1, 1, Dan(3), {{"Partner", Variant(3)}});
    Stavke(2, 1, {{7, 0, 10, 1}, {9, 0, 1, 2.5}});
    // The revaluation adds 10 x (12 - 10) = 20,00 to the value and nothing to the quantity.
    Glava(3, 6, 1, 1, Dan(4));
    Stavke(3, 1, {{8, 10, 0, 12, 10}});
    // The reversal has to be treated as a revaluation, the kind it reverses: it takes back 20,00
    // and leaves 10 pieces. Counted as a negative receipt, it would bring article 8 down to 0.
    Glava(4, 21, 1, 1, Dan(5), {{"KnjStornirano", Variant(3)}});
    Stavke(4, 1, {{8, -10, 0, 12, 10}});
    Glava(5, 2, 2, 3, Dan(5), {{"Partner", Variant(2)}});
    Stavke(5, 3, {{9, 100, 0, 1}});

    KriterijiKarticaRobe k = Kriteriji();
    k.naslov = "Prometi i salda kartica god. 2024";
    {
        // The form is kept in a variable because the number of printed articles is read from it
        // after printing.
        Tfm2401003RobRepPrometi r(k);
        const std::string t = Pdf(r.qrReport);
        for (const char* stupac : {"Artikl", "J.mj.", "Stanje", "Iznos izlaz", "Saldo", "Stranica: 1"})
            EXPECT_TRUE(Ima(t, stupac)) << stupac;
        EXPECT_TRUE(Ima(t, "Kriterij ispisa stavaka po datumu: Sva knjiženja"));
        EXPECT_FALSE(Ima(t, "7 Vijak")) << "received and fully issued";
        const std::string matica = Redak(t, "8 Matica");
        EXPECT_TRUE(Ima(matica, " 10 ")) << "the reversed revaluation moves no quantity: " << matica;
        EXPECT_TRUE(Ima(matica, "100,00")) << matica;
        // Warehouse 1 holds 4 - 1 = 3 pieces worth 10,00 - 2,50 = 7,50.
        const std::string cavao = Redak(t, "9 Čavao");
        EXPECT_TRUE(Ima(cavao, "kom")) << cavao;
        EXPECT_TRUE(Ima(cavao, " 3 ")) << cavao;
        EXPECT_TRUE(Ima(cavao, "7,50")) << cavao;
        EXPECT_FALSE(Ima(cavao, "100")) << "warehouse 3 is not asked";
        // The printed lines only: in 100 + 20 - 20 + 10 = 110,00, out 2,50, balance 107,50.
        const std::string ukupno = Redak(t, "Ukupno za izvještaj");
        EXPECT_TRUE(Ima(ukupno, "110,00")) << ukupno;
        // The leading space keeps 12,50 from matching; that would be the total if the 10,00 issued
        // from the omitted article 7 were counted.
        EXPECT_TRUE(Ima(ukupno, " 2,50")) << ukupno;
        EXPECT_TRUE(Ima(ukupno, "107,50")) << ukupno;
        // Articles 8 and 9 are printed; article 7, with no stock left, is not counted either.
        EXPECT_EQ(r.BrojArtikala(), 2);
    }
    k.stanjeNula = true;
    EXPECT_TRUE(Ima(Prometi(k), "7 Vijak")) << "asked for";
    // One kind only: the delivery notes.
    k.samoDokument = true;
    // The kind is passed as text, and the name beside it is what the heading prints.
    k.dokumentTekst = "11";
    k.nazivDokumenta = "Otpremnica";
    {
        Tfm2401003RobRepPrometi r(k);
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, "SAMO DOKUMENT: Otpremnica"));
        EXPECT_EQ(r.Ukupno().iznosUlaz, Currency());
        // The delivery note holds 10 x 1,00 for article 7 and 1 x 2,50 for article 9, so 12,50
        // goes out. With the receipts filtered away nothing comes in.
        EXPECT_EQ(r.Ukupno().iznosIzlaz, Currency::FromDouble(12.5));
    }
    // All warehouses: article 9 in 104.
    k = Kriteriji();
    // The quantities received in both warehouses are added together: 4 + 100 = 104. Starting again
    // from Kriteriji first drops the choice of a single kind.
    k.svaSkladista = true;
    EXPECT_TRUE(Ima(Redak(Prometi(k), "9 Čavao"), "104")) << "SVA SKLADIŠTA";
}

TEST_F(KarticeRobeIzvjestajTest, TheItemRangesByDateAndPostingAreInclusive)
{
    // The quantities 1, 2, 4 and 8 give a different sum for every selection of postings, so a
    // total shows exactly which ones were taken. The dates lie on both bounds and a day outside
    // each.
    robatest::Dokument(PutGodine, 1, 2, 1, Dan(9), {{7, 1, 0, 1}});
    robatest::Dokument(PutGodine, 2, 2, 1, Dan(10), {{7, 2, 0, 1}});
    robatest::Dokument(PutGodine, 3, 2, 1, Dan(20), {{7, 4, 0, 1}});
    robatest::Dokument(PutGodine, 4, 2, 1, Dan(21), {{7, 8, 0, 1}});
    robatest::Dokument(PutGodine, 5, 2, 1, Dan(25), {{8, 1, 0, 1}});
    KriterijiKarticaRobe k = Kriteriji();
    k.svaKnjizenja = false;
    k.odDatuma = Dan(10);
    k.doDatuma = Dan(20);
    k.odTekst = "10.03.2024";
    k.doTekst = "20.03.2024";
    // Set so that a missing article 8 cannot be put down to the rule about zero stock; only its
    // date, the 25th, keeps it out.
    k.stanjeNula = true;
    {
        Tfm2401003RobRepPrometi r(k);
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, "Kriterij ispisa stavaka po datumu: od 10.03.2024 do 20.03.2024"));
        // The 10th and the 20th are both included: 2 + 4 = 6.
        EXPECT_TRUE(Ima(Redak(t, "7 Vijak"), " 6 ")) << Redak(t, "7 Vijak");
        EXPECT_FALSE(Ima(t, "8 Matica")) << "items only outside the range: no line even with zero stock asked";
        EXPECT_FALSE(Ima(Kartice(k), "8 Matica")) << "nor a card";
    }
    // Switches the range from dates to posting numbers. The dates stay filled in but no longer
    // count, since posting 4 of the 21st is now included: 2 + 4 + 8 = 14.
    k.redoslijedKnj = 0;
    k.odKnjizenja = 2;
    k.doKnjizenja = 4;
    // The heading prints these texts as given, so they have to be changed together with the
    // bounds.
    k.odTekst = "2";
    k.doTekst = "4";
    const std::string t = Prometi(k);
    EXPECT_TRUE(Ima(t, "Kriterij ispisa stavaka po knjiženju: od 2 do 4"));
    EXPECT_TRUE(Ima(Redak(t, "7 Vijak"), " 14 ")) << Redak(t, "7 Vijak");
}

}  // namespace

}  // namespace kontaro
