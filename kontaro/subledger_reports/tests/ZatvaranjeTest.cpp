// The open-item cards: which invoices are open on the date, the balance
// lines, the advance of a payment matched in part, the settled invoices on
// request, and the run's own pair of work tables, read back from the PDF.
#include "kontaro/subledger_reports/IzvjestajZatvaranja.h"
#include "kontaro/subledger_reports/tests/IzvjestajiTest.h"

#include "platform/testing/CommandOutput.h"

#include <cctype>
#include <map>
#include <regex>
#include <sstream>

namespace kontaro {

namespace {

// Checks the open-item cards by writing a small ledger, making the report from a set of criteria
// and searching the text of the resulting PDF. Racun writes the ledger several tests share, and
// the date of its second payment decides whether partner 1 is settled or still owes on 10 March.
// Kriteriji gives the criteria, which a test may alter before it makes the report. Partners and
// documents must be written first, because the report fills its two work tables as it is
// constructed and removes them when it is destroyed.
class ZatvaranjeTest : public OtvoreneStavkeTest {
protected:
    void SetUp() override
    {
        OtvoreneStavkeTest::SetUp();
        Partner(1, "Alfa");
        Partner(2, "Bez otvorenih");
    }
    // Invoice 1 of partner 1, 1.000,00, paid 600,00 on 3 March and 400,00 on
    // `drugaUplata`; invoice 2 of partner 2, 50,00, paid at once.
    void Racun(TDateTime drugaUplata)
    {
        const StranaIzvjestaja& k = IzvjestajiKupci();
        Dokument(k, 1, 1, 1, 1, 1000, Dan(1));
        Dokument(k, 2, 3, 1, 1, 600, Dan(3));
        Dokument(k, 3, 3, 2, 1, 400, drugaUplata);
        // Matchings name documents by the first number given to Dokument, not by the printed one:
        // 2 is the payment UPL 1/2003 and 3 is UPL 2/2003.
        Zatvaranje(1, 2, 600);
        Zatvaranje(1, 3, 400);
        Dokument(k, 4, 1, 2, 2, 50, Dan(1));
        Dokument(k, 5, 3, 3, 2, 50, Dan(2));
        Zatvaranje(4, 5, 50);
    }
    // A matching of the customers' ledger.
    static void Zatvaranje(int racun, int uplata, double iznos)
    {
        // This method hides the base class's one of the same name, so the qualified name is needed
        // to reach it.
        OtvoreneStavkeTest::Zatvaranje(IzvjestajiKupci(), racun, uplata, iznos);
    }
    static KriterijiZatvaranja Kriteriji(bool zatvorene = false)
    {
        KriterijiZatvaranja k;
        k.naslov = "Kartice zatvaranja - otvorene stavke kupaca god. 2003";
        k.naDan = true;
        // The date and its printed text are separate fields, so a test that moves one must move
        // the other.
        k.datum = Dan(10);
        k.datumTekst = "10.03.2003";
        k.zatvorene = zatvorene;
        k.novaStrana = false;
        return k;
    }
};

TEST_F(ZatvaranjeTest, AnInvoicePaidUpToTheDateIsLeftOutUnlessSettledOnesAreAskedFor)
{
    // Both payments fall before 10 March, so 1.000,00 - 600,00 - 400,00 leaves nothing open for
    // partner 1, and 50,00 - 50,00 nothing for partner 2.
    Racun(Dan(4));
    {
        Tfm2100807KupciRepZatotv r(Kriteriji());
        const std::string t = Pdf(r.qrReport);
        // The title, criteria and column headings are printed even though no card follows them.
        for (const char* s : {"Kartice zatvaranja - otvorene stavke kupaca god. 2003",
                              "Kriterij ispisa stavaka na dan: 10.03.2003",
                              "Kriterij ispisa po abecedi partnera: Svi partneri",
                              "Stranica 1",
                              "Iznos uplata"})
            EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
        EXPECT_FALSE(Ima(t, "1 Alfa")) << t;
        EXPECT_FALSE(Ima(t, "Bez otvorenih")) << "nothing open: not even the name";
    }
    Tfm2100807KupciRepZatotv r(Kriteriji(true));
    const std::string t = Pdf(r.qrReport);
    for (const char* s : {"1 Alfa",
                          "IRN 1/2003",
                          "UPL 1/2003",
                          "UPL 2/2003",
                          "1.000,00",
                          "600,00",
                          "400,00",
                          "Zatvoreno",
                          "Ukupno za partnera",
                          "Sveukupno za izvještaj",
                          "2 Bez otvorenih"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    // With both partners settled no balance line may carry the word for an unpaid rest.
    EXPECT_FALSE(Ima(t, "Nenaplaćeno")) << t;
}

TEST_F(ZatvaranjeTest, APaymentDatedAfterTheDateLeavesTheInvoiceOpen)
{
    // The second payment comes five days after the report's date, so 1.000,00 - 600,00 leaves
    // 400,00 open. The 400,00 looked for below is that balance, since UPL 2/2003 itself must be
    // absent.
    Racun(Dan(15));
    Tfm2100807KupciRepZatotv r(Kriteriji());
    const std::string t = Pdf(r.qrReport);
    for (const char* s : {"1 Alfa", "IRN 1/2003", "UPL 1/2003", "600,00", "Nenaplaćeno", "400,00"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    EXPECT_FALSE(Ima(t, "UPL 2/2003")) << "the later payment";
    EXPECT_FALSE(Ima(t, "Bez otvorenih"));

    KriterijiZatvaranja svi = Kriteriji();
    // datum still holds 10 March here; with naDan off it no longer holds back the payment of 15
    // March, and the invoice comes to zero.
    svi.naDan = false;
    Tfm2100807KupciRepZatotv bezDatuma(svi);
    const std::string b = Pdf(bezDatuma.qrReport);
    EXPECT_TRUE(Ima(b, "Kriterij ispisa stavaka po datumu: Svi datumi")) << b;
    EXPECT_FALSE(Ima(b, "1 Alfa")) << "with every date the invoice is paid\n" << b;
}

TEST_F(ZatvaranjeTest, ThePageHeaderHasThePageNumberAtTheLeftAndTheTimeOfPrintingAtTheRight)
{
    Racun(Dan(15));
    KriterijiZatvaranja k = Kriteriji();
    k.novaStrana = true;
    Tfm2100807KupciRepZatotv r(k);
    const std::string t = Pdf(r.qrReport);
    std::istringstream stranice(t);
    std::string prvi;
    // The first line of the extracted text is the top line of page 1, with the blanks keeping the
    // left-to-right order of its parts.
    std::getline(stranice, prvi);
    EXPECT_EQ(prvi.rfind("Stranica 1", 0), 0u) << prvi;
    const auto ispisano = prvi.find("Ispisano: ");
    ASSERT_NE(ispisano, std::string::npos) << prvi;
    // Were nothing printed between the two, the first non-blank after the page number would be
    // "Ispisano: " itself and the positions would be equal, which fails.
    EXPECT_GT(ispisano, prvi.find_first_not_of(' ', std::string("Stranica 1").size())) << "the firm line between them\n"
                                                                                       << prvi;
    // No blanks may trail, or the digit check on the last character would look at a blank.
    EXPECT_EQ(prvi.find_last_not_of(' '), prvi.size() - 1);
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(prvi.back()))) << "the time ends the line\n" << prvi;

    // A firm line longer than the room between them goes on below, whole.
    {
        // The words measured further down come from this record of partner 1. The block ends the
        // table module before the next report is made.
        TData d;
        OtvoriTablicu(d.taPartneri, PutSkupne);
        ASSERT_TRUE(d.taPartneri->FindKey({Variant(1)}));
        d.taPartneri->Edit();
        d.taPartneri->FieldByName("Naziv")->SetValue(Variant("Alfa trgovačko društvo za proizvodnju i promet d.o.o."));
        d.taPartneri->FieldByName("Mjesto")->SetValue(Variant("Zagreb"));
        d.taPartneri->FieldByName("Ulica")->SetValue(Variant("Ulica kralja Zvonimira 123"));
        d.taPartneri->Post();
    }
    Tfm2100807KupciRepZatotv dugi(k);
    // Called for the file it leaves behind, not for its text: pdftotext reads that same
    // izvjestaj.pdf next, so the order matters.
    Pdf(dugi.qrReport);
    const std::string okviri = CommandOutput("pdftotext -bbox -f 1 -l 1 '" + izlaz_.File("izvjestaj.pdf") + "' -");
    struct Rijec {
        double x0, y0, x1;
    };
    std::map<std::string, Rijec> rijeci;
    // Captures the left, top and right edges and the word itself; the bottom edge is matched but
    // not kept.
    const std::regex slovo(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]+)</word>");
    // try_emplace keeps the first place of a repeated word, so a later occurrence further down the
    // page doesn't replace it.
    for (std::sregex_iterator i(okviri.begin(), okviri.end(), slovo), kraj; i != kraj; ++i)
        rijeci.try_emplace((*i)[4], Rijec{std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3])});
    ASSERT_TRUE(rijeci.count("Ispisano:")) << okviri.substr(0, 800);
    // The firm's room ends 55 mm before the body's right edge (10 mm margin, 190 mm body).
    constexpr double kKrajFirme = (10 + 190 - 55) * 72 / 25.4;
    // The limit is 145 mm * 72 / 25.4, about 411 points, the unit of the word boxes; one point
    // more is allowed below.
    for (const char* s : {"Alfa", "proizvodnju", "d.o.o.", "Zagreb", "Zvonimira", "123"}) {
        ASSERT_TRUE(rijeci.count(s)) << s << "\n" << okviri.substr(0, 800);
        EXPECT_LE(rijeci[s].x1, kKrajFirme + 1) << s << " is cut off at the firm's room";
    }
}

// A card a page: each card counts its pages from 1; the grand total is no
// card, and its page carries its number in the whole report.
TEST_F(ZatvaranjeTest, TheGrandTotalsPageIsNumberedInTheWholeReport)
{
    // Partner 1 owes 400,00 and partner 3, added below, 75,00, while partner 2 is settled and gets
    // no card. That makes two cards and the total, three pages.
    Racun(Dan(15));
    Partner(3, "Gama");
    Dokument(IzvjestajiKupci(), 6, 1, 3, 3, 75, Dan(1));
    KriterijiZatvaranja k = Kriteriji();
    k.novaStrana = true;
    Tfm2100807KupciRepZatotv r(k);
    const std::string t = Pdf(r.qrReport);
    std::vector<std::string> stranice(1);
    for (char c : t) {
        // pdftotext puts a form feed after each page, the last one too, so the split leaves a
        // blank entry at the end, which is dropped before counting.
        if (c == '\f')
            stranice.emplace_back();
        else
            stranice.back() += c;
    }
    while (!stranice.empty() && stranice.back().find_first_not_of(" \n") == std::string::npos) stranice.pop_back();
    ASSERT_EQ(stranice.size(), 3u) << t;
    EXPECT_TRUE(Ima(stranice[0], "1 Alfa") && Ima(stranice[0], "Stranica 1")) << stranice[0];
    EXPECT_TRUE(Ima(stranice[1], "3 Gama") && Ima(stranice[1], "Stranica 1")) << stranice[1];
    EXPECT_TRUE(Ima(stranice[2], "Sveukupno za izvještaj")) << stranice[2];
    EXPECT_TRUE(Ima(stranice[2], "Stranica 3")) << stranice[2];
    EXPECT_FALSE(Ima(stranice[2], "Stranica 1")) << stranice[2];
}

TEST_F(ZatvaranjeTest, APaymentMatchedInPartShowsItsRestAsAdvanceAndCancelledDocumentsNeverAppear)
{
    const StranaIzvjestaja& k = IzvjestajiKupci();
    Dokument(k, 1, 1, 1, 1, 300, Dan(1));
    Dokument(k, 2, 3, 1, 1, 500, Dan(2));
    // Takes 300,00 of the 500,00 payment. The invoice is then settled and left out, while the
    // payment stays with 200,00 as advance.
    Zatvaranje(1, 2, 300);
    Dokument(k, 3, 1, 2, 1, 70, Dan(2));  // cancelled
    // The cancelling document carries the opposite amount and points at the posting it cancels,
    // here 3; the pair must vanish together, as must 5 and 6.
    Dokument(k, 4, 4, 1, 1, -70, Dan(2), {{"BrojStorniranogKnjizenja", Variant(3)}});
    Dokument(k, 5, 3, 2, 1, 90, Dan(2));  // cancelled
    Dokument(k, 6, 4, 2, 1, -90, Dan(2), {{"BrojStorniranogKnjizenja", Variant(5)}});
    Tfm2100807KupciRepZatotv r(Kriteriji());
    ASSERT_TRUE(r.qrReport.Prepare());
    const std::string t = Pdf(r.qrReport);
    for (const char* s : {"1 Alfa", "UPL 1/2003", "200,00", "Avansirano"}) EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    for (const char* s : {"IRN 1/2003", "IRN 2/2003", "UPL 2/2003", "70,00", "90,00", "STO"})
        EXPECT_FALSE(Ima(t, s)) << s << "\n" << t;
}

TEST_F(ZatvaranjeTest, ANoticeOpenOnItsOwnKeepsItsInvoiceOnTheCard)
{
    const StranaIzvjestaja& k = IzvjestajiKupci();
    Dokument(k, 1, 1, 1, 1, 1000, Dan(1));
    // The notice is tied to the invoice by year and number only and has no matching of its own.
    Dokument(k, 2, 2, 1, 1, -100, Dan(2), {{"GodinaRacuna", Variant(2003)}, {"BrojRacuna", Variant(1)}});
    Dokument(k, 3, 3, 1, 1, 900, Dan(3));
    // Leaves 100,00 of the invoice unmatched, which the notice offsets: 1.000,00 - 100,00 - 900,00
    // = 0, hence "Zatvoreno" for the card.
    Zatvaranje(1, 3, 900);
    Tfm2100807KupciRepZatotv r(Kriteriji());
    const std::string t = Pdf(r.qrReport);
    for (const char* s : {"IRN 1/2003", "OKI 1/2003", "-100,00", "UPL 1/2003", "Zatvoreno"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    EXPECT_FALSE(Ima(t, "Nenaplaćeno")) << t;
}

TEST_F(ZatvaranjeTest, EachRunHasItsOwnPairAndDeletesOnlyItOnItsEnd)
{
    Racun(Dan(15));
    TData tudja;
    // The partners' table component is only borrowed: pointed at the work folder and renamed, it
    // creates a table that belongs to neither report.
    TTable* t = tudja.taPartneri;
    t->SetDatabaseName(temp_.Path());
    t->SetTableName("TMPZatotv2");
    t->CreateTable();
    {
        // Both reports must be alive at once, otherwise the second could take names the first had
        // already given up.
        Tfm2100807KupciRepZatotv a(Kriteriji());
        Tfm2100807KupciRepZatotv b(Kriteriji());
        const RadneTabliceZatvaranja& pa = a.RadneTablice();
        const RadneTabliceZatvaranja& pb = b.RadneTablice();
        EXPECT_EQ(pa.stavke.Ime().rfind("TMPZatotv", 0), 0u);
        EXPECT_EQ(pa.partneri.Ime().rfind("TMPZatotv2", 0), 0u);
        EXPECT_NE(pa.stavke.Ime(), pb.stavke.Ime());
        EXPECT_NE(pa.partneri.Ime(), pb.partneri.Ime());
        // Two pairs and the table created above.
        EXPECT_EQ(RadnihTablica(), 5);
        // Nothing has been prepared or printed yet, so these rows were written by the constructor.
        // Partner 2 is settled and has no row.
        EXPECT_EQ(pa.partneri.Tablica()->RecordCount(), 1);
        EXPECT_EQ(pa.stavke.Tablica()->RecordCount(), 2) << "the invoice and the 600,00 payment";
    }
    EXPECT_EQ(RadnihTablica(), 1) << "another's table stays";
}

TEST_F(ZatvaranjeTest, OnePartnerHasNoGrandTotalAndTheSupplierTwinItsOwnWords)
{
    const StranaIzvjestaja& d = IzvjestajiDobavljaci();
    Dokument(d, 1, 1, 1, 1, 250, Dan(1));
    KriterijiZatvaranja k = Kriteriji();
    // Limits the report to the partner of sifraJednog; natpisJednog is the text printed for that
    // choice in the criteria line.
    k.partneri.samoJedan = true;
    k.partneri.sifraJednog = 1;
    k.partneri.natpisJednog = "1 Alfa";
    Tfm2200807DobavRepZatotv r(k);
    const std::string t = Pdf(r.qrReport);
    for (const char* s :
         {"Ispis samo partnera: 1 Alfa", "URN 1/2003", "Neplaćeno", "250,00", "Iznos isplata", "Ukupno za partnera"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    EXPECT_FALSE(Ima(t, "Sveukupno za izvještaj")) << t;
}

}  // namespace

}  // namespace kontaro
