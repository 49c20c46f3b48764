// The journal, the account cards and the extract read back from their PDFs.
#include "kontaro/ledger/_2000101DnegkRepDnevnik.h"
#include "kontaro/ledger/_2000103DnegkRepKartice.h"
#include "kontaro/ledger/_2000104DnegkRepIzvod.h"
#include "kontaro/ledger/tests/IzvjestajiGKTest.h"

namespace kontaro {

namespace {

// Three postings feed the journal tests: one balanced pair of 1.234,50, one with two halves of a
// cent, and one without items. The document kinds differ, 2 and 20, so that filtering has
// something to drop.
class DnevnikIzvjestaj : public IzvjestajiGKTest {
protected:
    void SetUp() override
    {
        IzvjestajiGKTest::SetUp();
        Konto("1000", "Žiro račun");
        Konto("1200", "Kupci");
        Glava(1, 2, 7, Dan(3, 2));
        Stavka({1, 1, "1200", 1234.5, 0, Dan(3, 2), "račun 5", 1, 2});
        // The eighth value prints as a letter, K for 1 and D for 2, in front of the partner's
        // number.
        Stavka({1, 2, "2200", 0, 1234.5, Dan(3, 2), "ulaz", 2, 77});
        Glava(2, 20, 1, Dan(4, 2));
        // Each amount is half a cent: rounding them one by one would give 0,00 or 0,02, while
        // adding first gives 0,01.
        Stavka({2, 1, "1000", 0.005, 0, Dan(4, 2), "izvod"});
        Stavka({2, 2, "1000", 0.005, 0, Dan(4, 2), "izvod"});
        Glava(3, 2, 8, Dan(5, 2));  // a posting without items
    }
    UvjetiDnevnika Uvjeti() const
    {
        UvjetiDnevnika u;
        u.naslov = "Dnevnik glavne knjige god. 2024";
        // No order is chosen here, so the report falls back on posting order; a test for dates
        // sets redoslijed to 1.
        u.knjizenja = SvaKnjizenja();
        return u;
    }
};

TEST_F(DnevnikIzvjestaj, HeadsWithTheirItemsThePostingsTotalsAndTheReportsTotal)
{
    Tfm2000101DnegkRepDnevnik r(Uvjeti());
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    EXPECT_NE(pdf.find("Kriterij ispisa prema knjiženju: od 1 do 999999"), std::string::npos) << pdf;
    EXPECT_EQ(Redak(pdf, "Temeljnica 7/2024"), "1 Temeljnica 7/2024 03.02.2024");
    EXPECT_EQ(Redak(pdf, "račun 5"), "1 1200 Kupci K 2 Beta d.o.o., račun 5 1.234,50 -");
    EXPECT_EQ(Redak(pdf, "ulaz"), "2 2200 D 77 ulaz - 1.234,50") << "a partner and an account not in the registers";
    EXPECT_EQ(Redak(pdf, "Izvod banke"), "2 Izvod banke 1/2024 04.02.2024");
    EXPECT_EQ(Redak(pdf, "Temeljnica 8/2024"), "3 Temeljnica 8/2024 05.02.2024");
    // 0.005 + 0.005 in ten-thousandths: 0,01, printed with two decimals.
    EXPECT_EQ(Redak(pdf, "Ukupno za izvještaj"), "Ukupno za izvještaj 1.234,51 1.234,50");
    std::vector<std::string> ukupno;
    // Redak yields a single line, so the footers are gathered by going through the text; the
    // posting without items still gets one, with a dash on both sides.
    std::istringstream ulaz(pdf);
    for (std::string red; std::getline(ulaz, red);)
        if (red.find("Ukupno knjiženje") != std::string::npos) ukupno.push_back(Redak(red, "Ukupno"));
    EXPECT_EQ(ukupno,
              (std::vector<std::string>{
                  "Ukupno knjiženje 1.234,50 1.234,50", "Ukupno knjiženje 0,01 -", "Ukupno knjiženje - -"}));
}

TEST_F(DnevnikIzvjestaj, TheDocumentFilterKeepsOnlyItsHeadsWithTheirItemsAndFooters)
{
    auto u = Uvjeti();
    u.samoDokument = true;
    u.dokument = 20;
    u.nazivDokumenta = "Izvod banke";
    Tfm2000101DnegkRepDnevnik r(u);
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    EXPECT_NE(pdf.find("Dokument: Izvod banke"), std::string::npos);
    // Both other heads are of kind 2, so the word must be absent altogether, and the report's
    // total counts the remaining posting alone.
    EXPECT_EQ(pdf.find("Temeljnica"), std::string::npos) << pdf;
    EXPECT_EQ(pdf.find("račun 5"), std::string::npos);
    EXPECT_EQ(Redak(pdf, "Ukupno knjiženje"), "Ukupno knjiženje 0,01 -");
    EXPECT_EQ(Redak(pdf, "Ukupno za izvještaj"), "Ukupno za izvještaj 0,01 -");
}

TEST_F(DnevnikIzvjestaj, ByDateWithinTheRangeAndNothingForAnEmptyRange)
{
    auto u = Uvjeti();
    u.redoslijed = 1;
    // The range carries the dates for selecting and their text for the criteria line. The end date
    // counts, as the posting of 5 February is printed.
    u.datumi = {Dan(4, 2), Dan(5, 2), "04.02.2024", "05.02.2024"};
    Tfm2000101DnegkRepDnevnik r(u);
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    EXPECT_NE(pdf.find("Kriterij ispisa prema datumu: od 04.02.2024 do 05.02.2024"), std::string::npos);
    EXPECT_EQ(pdf.find("Temeljnica 7/2024"), std::string::npos);
    EXPECT_NE(pdf.find("Temeljnica 8/2024"), std::string::npos);

    u.datumi = {Dan(1, 3), Dan(2, 3), "01.03.2024", "02.03.2024"};
    Tfm2000101DnegkRepDnevnik prazan(u);
    // Preparing succeeds even when nothing matches; the empty result shows in the page count of 0.
    ASSERT_TRUE(prazan.qrReport.Prepare());
    EXPECT_EQ(prazan.qrReport.QRPrinter()->PageCount(), 0) << "no report for a range without heads";
}

class KarticeIzvjestaj : public IzvjestajiGKTest {
protected:
    void SetUp() override
    {
        IzvjestajiGKTest::SetUp();
        for (const char* k : {"1", "10", "1999", "2", "20"}) Konto(k, std::string("Konto ") + k);
        Glava(1, 2, 1, Dan(10, 1));
        Glava(2, 2, 2, Dan(20, 1));
        int n = 0;
        // Every account gets 100 on one side on 10 January and 40 on the other on 20 January, so a
        // card covering both shows 100,00 and 40,00, and a later range shows 40,00 alone.
        for (const char* k : {"1", "10", "1999", "2", "20"}) {
            Stavka({1, ++n, k, 100, 0, Dan(10, 1), "prvo"});
            Stavka({2, ++n, k, 0, 40, Dan(20, 1), "drugo"});
        }
        // Posting 9 has no head. The item would raise the card of account 10 to 105 if it were
        // counted.
        Stavka({9, 99, "10", 5, 0, Dan(10, 1), "bez glave"});
    }
    UvjetiKartica Uvjeti(bool novaStrana) const
    {
        UvjetiKartica u;
        u.naslov = "Glavna knjiga god. 2024 kartica: ";
        u.konta = {"1", "2"};
        u.knjizenja = SvaKnjizenja();
        u.novaStrana = novaStrana;
        return u;
    }
};

// As text, 1, 10, 1999 and 2 fall between 1 and 2 in this order, while 20 sorts after 2. Compared
// as numbers, 10 and 1999 would drop out.
TEST_F(KarticeIzvjestaj, AnAccountRangeFromOneToTwoIsComparedAsText)
{
    Tfm2000103DnegkRepKartice r(Uvjeti(false));
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    for (const char* k : {"1 Konto 1", "10 Konto 10", "1999 Konto 1999", "2 Konto 2"})
        EXPECT_NE(pdf.find(k), std::string::npos) << k;
    EXPECT_EQ(pdf.find("Konto 20"), std::string::npos);
    EXPECT_EQ(pdf.find("bez glave"), std::string::npos) << "an item without its head is left out";
    EXPECT_EQ(Redak(pdf, "prvo"), "1 Temeljnica 1/2024 10.01.2024 100,00 - prvo");
    EXPECT_EQ(Redak(pdf, "Ukupno kartica"), "Ukupno kartica: 100,00 40,00");
    EXPECT_NE(pdf.find("Kriterij ispisa po knjiženju: od 1 do 999999"), std::string::npos);
}

TEST_F(KarticeIzvjestaj, ACardPerPageCountsItsOwnPagesAndCarriesItsAccountInTheTitle)
{
    Tfm2000103DnegkRepKartice r(Uvjeti(true));
    ASSERT_TRUE(r.qrReport.Prepare());
    const auto& stranice = *r.qrReport.QRPrinter();
    ASSERT_EQ(stranice.PageCount(), 4);
    const char* konta[] = {"1 Konto 1", "10 Konto 10", "1999 Konto 1999", "2 Konto 2"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(stranice.FindText(i, "Stranica 1"), nullptr) << i;
        // Two spaces precede the account: one ends the title in Uvjeti, the other comes from the
        // report.
        EXPECT_NE(stranice.FindText(i, std::string("Glavna knjiga god. 2024 kartica:  ") + konta[i]), nullptr) << i;
        // The title contains the same words, so this holds only because FindText does not match in
        // the middle of a longer text.
        EXPECT_EQ(stranice.FindText(i, konta[i]), nullptr) << "no card heading of its own on a page of its own";
    }
}

TEST_F(KarticeIzvjestaj, InDateOrderOnlyTheItemsOfTheDatesAndRunningPages)
{
    auto u = Uvjeti(false);
    u.redoslijed = 1;
    // The range leaves out 10 January, and no earlier turnover is carried in: the card's total has
    // a dash for the 100 posted before.
    u.datumi = {Dan(15, 1), Dan(31, 1), "15.01.2024", "31.01.2024"};
    Tfm2000103DnegkRepKartice r(u);
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    EXPECT_EQ(pdf.find("prvo"), std::string::npos);
    EXPECT_EQ(Redak(pdf, "Ukupno kartica"), "Ukupno kartica: - 40,00");
    EXPECT_NE(pdf.find("Stranica 1"), std::string::npos);
    EXPECT_NE(pdf.find("Kriterij ispisa po datumu: od 15.01.2024 do 31.01.2024"), std::string::npos);
}

class IzvodIzvjestaj : public IzvjestajiGKTest {};

TEST_F(IzvodIzvjestaj, TurnoverWithinTheDatesAndTheBalanceOnTheLargerSide)
{
    Konto("1000", "Žiro račun");
    Konto("2200", "Dobavljači");
    Konto("1200", "Kupci");
    Stavka({1, 1, "1000", 300, 0, Dan(1, 2)});
    Stavka({1, 2, "1000", 0, 120.25, Dan(2, 2)});
    Stavka({1, 3, "2200", 50, 0, Dan(1, 2)});
    Stavka({1, 4, "2200", 0, 80, Dan(1, 2)});
    Stavka({1, 5, "1200", 100, 100, Dan(1, 2)});
    Stavka({1, 6, "1300", 10, 0, Dan(1, 1, 2023)});  // outside the dates
    UvjetiIzvoda u;
    u.naslov = "Izvod";
    u.konta = {"0", "99999999"};
    u.datumi = Godina();
    Tfm2000104DnegkRepIzvod r(u);
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    // 300 less 120,25 leaves 179,75 on the first side; 50 against 80 leaves 30 on the second;
    // equal sums leave a dash on both.
    EXPECT_EQ(Redak(pdf, "Žiro"), "1000 Žiro račun 300,00 120,25 179,75 -");
    EXPECT_EQ(Redak(pdf, "Dobavljači"), "2200 Dobavljači 50,00 80,00 - 30,00");
    EXPECT_EQ(Redak(pdf, "Kupci"), "1200 Kupci 100,00 100,00 - -");
    EXPECT_EQ(pdf.find("1300"), std::string::npos);
    // Balances are totalled per side and not set off: 179,75 and 30,00 stand apart, though 450,00
    // less 300,25 is 149,75.
    EXPECT_EQ(Redak(pdf, "Ukupno za izvještaj"), "Ukupno za izvještaj 450,00 300,25 179,75 30,00");
    EXPECT_NE(pdf.find("Konto: od 0 do 99999999"), std::string::npos);
    EXPECT_NE(pdf.find("Datum: od 01.01.2024 do 31.12.2024"), std::string::npos);
}

}  // namespace

}  // namespace kontaro
