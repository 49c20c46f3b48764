// The statement letter: which lines a partner's letter holds, its pages (the
// first with both address blocks, the title and the opening text, the later
// ones numbered over the column header, the recapitulation alone), the
// sender block by its switch, the addressee's place, the band heights and
// positions in millimetres, and the texts read back from the PDF.
#include "kontaro/subledger_reports/IzvjestajIzvoda.h"
#include "kontaro/subledger_reports/tests/IzvjestajiTest.h"

#include <algorithm>

namespace kontaro {

namespace {

// Partner 50 is the sending firm, Alfa a customer with a full address, and Beta one with a name
// only. The letter's texts and both alternative sender addresses are stored beforehand, so a test
// only adds documents and switches.
class IzvodTest : public OtvoreneStavkeTest {
protected:
    void SetUp() override
    {
        OtvoreneStavkeTest::SetUp();
        // Makes partner 50 the program's own firm, whose row below fills the sender block and
        // gives the town printed before the date.
        TekuciPartner = "50";
        TData d;
        Red(d.taPartneri,
            PutSkupne,
            {{"Sifra", Variant(50)},
             {"Naziv", Variant("Naša firma d.o.o.")},
             {"Ptt", Variant("10000")},
             {"Mjesto", Variant("Zagreb")},
             {"Ulica", Variant("Ilica 1")},
             {"Zemlja", Variant(1)},
             {"Telefon", Variant("01 111 222")},
             {"Maticni_broj", Variant("0123456")},
             {"Ziro_racun1", Variant("2360000-1101234567")}});
        Red(d.taPartneri,
            PutSkupne,
            {{"Sifra", Variant(1)},
             {"Naziv", Variant("Alfa")},
             {"Ptt", Variant("21000")},
             {"Mjesto", Variant("Split")},
             {"Ulica", Variant("Obala 7")},
             {"Zemlja", Variant(1)},
             {"Maticni_broj", Variant("7654321")}});
        Partner(2, "Beta");
        // Both addresses hold country code 1, and the letter prints the name found for it here.
        Vrijednost("zemlja", 1, "Hrvatska");
        // Stored as RTF with code page 1250 escapes: \'9a is š, \'e8 is č and \'e6 is ć. The PDF
        // must therefore read "Poštovani," and "čekamo vaše plaćanje.", and the two paragraphs
        // make the opening band grow.
        Tekst("tekst_izvod_saldakonti",
              1,
              "{\\rtf1\\ansi\\ansicpg1250 {\\b Po\\'9atovani,}\\par \\'e8ekamo va\\'9ae pla\\'e6anje.\\par}");
        // Codes 1 and 2 are the texts before and after the items in a customer's letter, 3 and 4
        // the same for a supplier's.
        Tekst("tekst_izvod_saldakonti", 2, "S poštovanjem, računovodstvo");
        Tekst("tekst_izvod_saldakonti", 3, "Dobavljačima prije");
        Tekst("tekst_izvod_saldakonti", 4, "Dobavljačima iza");
        Tekst("tekst_adresa_posiljaoca", 1, "Prva adresa pošiljaoca");
        Tekst("tekst_adresa_posiljaoca", 2, "Druga adresa pošiljaoca");
    }
    static void Tekst(const std::string& popis, int sifra, const std::string& tekst)
    {
        TData d;
        Red(d.taVri_sif,
            PutSkupne,
            {{"Sifrarnik", Variant(popis)},
             {"Sifra", Variant(sifra)},
             {"Naziv", Variant("tekst " + std::to_string(sifra))},
             {"Tekst", Variant(tekst)}});
    }
    // The switch is one row of a shared table. It stays for the rest of the test unless deleted,
    // so a loop over several values has to clear it.
    static void Prekidac(const std::string& ime, int vrijednost)
    {
        TData d;
        Red(d.taPrekid,
            PutSkupne,
            {{"Prekidac", Variant(ime)}, {"Sifra", Variant(vrijednost)}, {"Grupa", Variant("prog")}});
    }
    // `datum` decides which documents and payments count, and `datumTekst` is what the title
    // prints after "na dan". The two must name the same day.
    static KriterijiIzvoda Kriteriji()
    {
        KriterijiIzvoda k;
        k.naslov = "Izvod otvorenih stavaka kupaca god. 2003";
        k.datum = Dan(10);
        k.datumTekst = "10.03.2003";
        return k;
    }
    // Matches the beginning of a text, so "Stranica" finds a page number whatever the number is.
    static bool ImaTekst(const report::TPreparedPages& p, int stranica, const std::string& pocetak)
    {
        for (const std::string& t : p.Texts(stranica))
            if (t.rfind(pocetak, 0) == 0) return true;
        return false;
    }
    // Gives the first band of that name on the page, or null when there is none; of a repeated
    // band such as rbSubDetail only the top one is seen. The pointer leads into the prepared pages
    // and must not outlive them.
    static const report::TBandPlacement* Traka(const report::TPreparedPages& p, int stranica, const std::string& ime)
    {
        for (const auto& b : p.Page(stranica).Bands())
            if (p.BandName(b.Band) == ime) return &b;
        return nullptr;
    }
};

TEST_F(IzvodTest, ALetterRunningOverPagesNumbersOnlyItsLaterPagesAndTheRecapitulationStandsAlone)
{
    const StranaIzvjestaja& k = IzvjestajiKupci();
    // Forty invoices of 101 to 140 come to 4820, and Beta's 77 brings the report's total to the
    // 4.897,00 looked for below. Forty lines are also enough to carry Alfa's letter onto a third
    // page.
    for (int i = 1; i <= 40; ++i) Dokument(k, i, 1, i, 1, 100 + i, Dan(1));
    Dokument(k, 41, 1, 41, 2, 77, Dan(2));
    Tfm2100809KupciRepZatizv r(Kriteriji());
    ASSERT_TRUE(r.qrReport.Prepare());
    const auto p = r.qrReport.QRPrinter();
    const int n = p->PageCount();
    // Page indexes start at 0: Alfa has 0 to 2, Beta 3 and the recapitulation 4. The checks below
    // rely on this split, so the test stops here if it differs.
    ASSERT_EQ(n, 5) << "three pages for Alfa, one for Beta, the recapitulation";

    // Page 1 of each letter: no number, both blocks, the title and the opening text.
    for (int s : {0, 3}) {
        EXPECT_FALSE(ImaTekst(*p, s, "Stranica")) << s;
        const auto imena = p->BandNames(s);
        for (const char* b : {"rbAdresa1", "rbAdresa2", "rbNaslov", "rbTekstPrije", "rbColumnHeader"})
            EXPECT_NE(std::find(imena.begin(), imena.end(), b), imena.end()) << s << " " << b;
        EXPECT_NE(p->FindText(s, "Izvod otvorenih stavaka kupaca god. 2003 na dan 10.03.2003"), nullptr) << s;
    }
    EXPECT_NE(p->FindText(0, "Alfa"), nullptr);
    EXPECT_NE(p->FindText(3, "Beta"), nullptr);
    // Later pages: the number over the column header only.
    for (int s : {1, 2}) {
        // The printed number is the index plus one only because Alfa's letter comes first;
        // numbering counts within a letter.
        EXPECT_NE(p->FindText(s, "Stranica " + std::to_string(s + 1)), nullptr) << s;
        EXPECT_EQ(p->BandNames(s).front(), "rbPageheader");
        EXPECT_EQ(Traka(*p, s, "rbAdresa1"), nullptr);
        EXPECT_EQ(Traka(*p, s, "rbNaslov"), nullptr);
        EXPECT_NE(Traka(*p, s, "rbColumnHeader"), nullptr);
    }
    // The list is compared whole, so the recapitulation page may hold no address, column header or
    // item band.
    EXPECT_EQ(p->BandNames(n - 1), (std::vector<std::string>{"rbNaslov", "rbSummary", "rbPageFooter"}));
    EXPECT_NE(p->FindText(n - 1, "Rekapitulacija ispisanih dokumenata"), nullptr);

    // The design heights, from the top margin down.
    const struct {
        // Each top is the sum of what stands above it, in millimetres: the margin of 10, then 10 +
        // 46.5 = 56.5, then 56.5 + 34.6 = 91.1.
        const char* ime;
        float vrh, visina;
    } trake[] = {{"rbAdresa1", 10, 46.5f}, {"rbAdresa2", 56.5f, 34.6f}, {"rbNaslov", 91.1f, 23.2f}};
    for (const auto& t : trake) {
        const auto* b = Traka(*p, 0, t.ime);
        ASSERT_NE(b, nullptr) << t.ime;
        EXPECT_NEAR(b->Top, t.vrh, 0.01) << t.ime;
        EXPECT_NEAR(b->Height, t.visina, 0.01) << t.ime;
    }
    // The opening text of two paragraphs grows its band; the column header follows it.
    const auto* prije = Traka(*p, 0, "rbTekstPrije");
    EXPECT_GT(prije->Height, 7);
    // The header is measured against the grown band and not a fixed position, so the check holds
    // for any length of the opening text.
    EXPECT_NEAR(Traka(*p, 0, "rbColumnHeader")->Top, prije->Top + prije->Height, 0.01);
    EXPECT_NEAR(Traka(*p, 1, "rbPageheader")->Height, 9.9, 0.01);
    EXPECT_NEAR(Traka(*p, 1, "rbColumnHeader")->Height, 9.7, 0.01);
    EXPECT_NEAR(Traka(*p, 0, "rbSubDetail")->Height, 5.1, 0.01);
    EXPECT_NEAR(Traka(*p, 0, "rbFooterRacun")->Height, 6.4, 0.01);
    EXPECT_NEAR(Traka(*p, n - 1, "rbSummary")->Height, 25.4, 0.01);
    EXPECT_NEAR(Traka(*p, 0, "rbPageFooter")->Height, 6.6, 0.01);

    const std::string t = Pdf(r.qrReport);
    for (const char* s : {"Stranica 2",
                          "Stranica 3",
                          "Poštovani,",
                          "čekamo vaše plaćanje.",
                          "S poštovanjem, računovodstvo",
                          "Naša firma d.o.o.",
                          "Žiro-račun: 2360000-1101234567",
                          "Matični broj: 7654321",
                          "Hrvatska",
                          "21000 Split",
                          "Zagreb, ",
                          "Nenaplaćeno",
                          "Sveukupno za izvještaj",
                          "4.897,00"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    // Searches the whole PDF, so it covers the first pages of both letters and the recapitulation
    // at once.
    EXPECT_FALSE(Ima(t, "Stranica 1")) << t;
    EXPECT_FALSE(Ima(t, "Stranica 4")) << "Beta starts at 1 again";
}

// Without a switch row the firm's own data are printed, 1 and 2 take the stored addresses, and an
// unknown value such as 7 leaves the sender's text out but keeps the design height. The stored
// texts are short, so their band shrinks below 20 mm.
TEST_F(IzvodTest, TheSenderBlockFollowsItsSwitch)
{
    Dokument(IzvjestajiKupci(), 1, 1, 1, 1, 100, Dan(1));
    struct Slucaj {
        int prekidac;
        const char* ima;
        const char* nema;
        bool visinaNacrta;
    };
    // The first case writes no row at all, which -1 stands for. In the last one "Alfa" is only a
    // text that is there in any case, since no sender text is expected.
    for (const Slucaj s : {Slucaj{-1, "Žiro-račun: 2360000-1101234567", "Prva adresa pošiljaoca", true},
                           {1, "Prva adresa pošiljaoca", "Žiro-račun", false},
                           {2, "Druga adresa pošiljaoca", "Naša firma d.o.o.", false},
                           {7, "Alfa", "Naša firma d.o.o.", true}}) {
        if (s.prekidac >= 0) Prekidac("prog_tip_adrese_posiljaoca", s.prekidac);
        {
            Tfm2100809KupciRepZatizv r(Kriteriji());
            ASSERT_TRUE(r.qrReport.Prepare());
            const auto* b = Traka(*r.qrReport.QRPrinter(), 0, "rbAdresa1");
            ASSERT_NE(b, nullptr);
            if (s.visinaNacrta)
                EXPECT_NEAR(b->Height, 46.5, 0.01) << s.prekidac;
            else
                EXPECT_LT(b->Height, 20) << s.prekidac;
            if (s.prekidac == -1) {
                const auto* ziro = r.qrReport.QRPrinter()->FindText(0, s.ima);
                ASSERT_NE(ziro, nullptr);
                // Positions are on the page, so the margin of 10 mm is added to the place within
                // the band. The sender block is the first band, which makes its top the top margin
                // as well.
                EXPECT_NEAR(ziro->Rect.Left, 10 + 96.6, 0.01);
                EXPECT_NEAR(ziro->Rect.Top, 10 + 22.9, 0.01);
            }
            const std::string t = Pdf(r.qrReport);
            EXPECT_TRUE(Ima(t, s.ima)) << s.prekidac << "\n" << t;
            EXPECT_FALSE(Ima(t, s.nema)) << s.prekidac << "\n" << t;
        }
        TData d;
        // The switch table is emptied after each case, so the next one finds only its own row. The
        // loop ends because each Delete removes the current row.
        OtvoriTablicu(d.taPrekid, PutSkupne);
        while (!d.taPrekid->IsEmpty()) d.taPrekid->Delete();
    }
}

TEST_F(IzvodTest, TheAddresseeMovesRightByHalfTheBandWhenItsSwitchSaysSo)
{
    Dokument(IzvjestajiKupci(), 1, 1, 1, 1, 100, Dan(1));
    // The unswitched case has to come first, because the switch row written for the second one
    // stays in the table.
    for (const bool desno : {false, true}) {
        if (desno) Prekidac("prog_polozaj_adrese_primaoca", 1);
        Tfm2100809KupciRepZatizv r(Kriteriji());
        ASSERT_TRUE(r.qrReport.Prepare());
        const auto p = r.qrReport.QRPrinter();
        const auto* naziv = p->FindText(0, "Alfa");
        const auto* ulica = p->FindText(0, "Obala 7");
        ASSERT_TRUE(naziv && ulica);
        // Name and street move by the same 94.9 mm and keep their heights, so one shift serves
        // both checks.
        const float pomak = desno ? 94.9f : 0;
        EXPECT_NEAR(naziv->Rect.Left, 10 + 0.7 + pomak, 0.01) << desno;
        EXPECT_NEAR(naziv->Rect.Top, 56.5 + 1.5, 0.01);
        EXPECT_NEAR(ulica->Rect.Left, 10 + 0.9 + pomak, 0.01) << desno;
        EXPECT_NEAR(ulica->Rect.Top, 56.5 + 6.6, 0.01);
        // The town comes from the firm's own row, and the date is today's and not that of the
        // statement.
        const auto* mjestoDatum = p->FindText(0, "Zagreb, " + DateToStr(Date()));
        ASSERT_NE(mjestoDatum, nullptr);
        // The place and date give way to the addressee: they start 112.9 mm into the band when it
        // is on the left, and at the band's left edge when it is on the right.
        EXPECT_NEAR(mjestoDatum->Rect.Left, desno ? 10 : 10 + 112.9, 0.01);
        EXPECT_NEAR(mjestoDatum->Rect.Top, 56.5 + 25.4, 0.01);
    }
}

// On 10 March invoice 1 has 1000 - 600 = 400 open, because the second payment is dated the 15th.
// Invoice 2 is settled by 300 out of a payment of 500, so the invoice drops out and the payment
// stays as an advance of 200.
TEST_F(IzvodTest, OpenItemsOnTheDateWithTheirBalancesAndAdvances)
{
    const StranaIzvjestaja& k = IzvjestajiKupci();
    Dokument(k, 1, 1, 1, 1, 1000, Dan(1));  // 600,00 by the date, 400,00 later
    Dokument(k, 2, 3, 1, 1, 600, Dan(3));
    Dokument(k, 3, 3, 2, 1, 400, Dan(15));
    Zatvaranje(k, 1, 2, 600);
    Zatvaranje(k, 1, 3, 400);
    Dokument(k, 4, 1, 2, 1, 300, Dan(1));  // paid in full by the date
    Dokument(k, 5, 3, 3, 1, 500, Dan(2));  // 300,00 of it matched: 200,00 advance
    Zatvaranje(k, 4, 5, 300);
    Dokument(k, 6, 1, 3, 2, 50, Dan(1));  // Beta: nothing open
    Dokument(k, 7, 3, 4, 2, 50, Dan(2));
    // Beta's only invoice is fully matched before the date, so Beta gets no letter and even its
    // name must be missing from the PDF.
    Zatvaranje(k, 6, 7, 50);
    Tfm2100809KupciRepZatizv r(Kriteriji());
    const std::string t = Pdf(r.qrReport);
    for (const char* s : {"IRN 1/2003",
                          "UPL 1/2003",
                          "1.000,00",
                          "600,00",
                          "Nenaplaćeno",
                          "400,00",
                          "UPL 3/2003",
                          "200,00",
                          "Avansirano",
                          "Sveukupno",
                          "Iznos računa",
                          "Iznos uplata"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    // "UPL 2/2003" is missing for its later date although it is matched with an open invoice; the
    // two "IRN" numbers are missing because nothing of them is open.
    for (const char* s : {"UPL 2/2003", "IRN 2/2003", "Beta", "IRN 3/2003"}) EXPECT_FALSE(Ima(t, s)) << s << "\n" << t;
}

TEST_F(IzvodTest, TheSupplierTwinPutsPaymentsFirstAndTakesItsOwnTextsAndOnePartnerHasNoRecapitulation)
{
    const StranaIzvjestaja& d = IzvjestajiDobavljaci();
    Dokument(d, 1, 1, 1, 1, 250, Dan(1));
    KriterijiIzvoda k = Kriteriji();
    k.naslov = "Izvod otvorenih stavaka dobavljača god. 2003";
    // With a single partner chosen there is nothing to recapitulate, so the letter's one page is
    // the whole report.
    k.partneri.samoJedan = true;
    k.partneri.sifraJednog = 1;
    k.partneri.natpisJednog = "1 Alfa";
    Tfm2200809DobavRepZatizv r(k);
    ASSERT_TRUE(r.qrReport.Prepare());
    const auto p = r.qrReport.QRPrinter();
    EXPECT_EQ(p->PageCount(), 1);
    const auto* isplate = p->FindText(0, "Iznos isplata");
    const auto* racuni = p->FindText(0, "Iznos računa");
    ASSERT_TRUE(isplate && racuni);
    // The captions are compared by position, since their mere presence would not tell the
    // supplier's column order from the customer's.
    EXPECT_LT(isplate->Rect.Left, racuni->Rect.Left);
    const std::string t = Pdf(r.qrReport);
    for (const char* s : {"Izvod otvorenih stavaka dobavljača god. 2003 na dan 10.03.2003",
                          "URN 1/2003",
                          "250,00",
                          "Nenaplaćeno",
                          "Dobavljačima prije",
                          "Dobavljačima iza"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    // "Poštovani" would mean that the customers' opening text had been taken. "Neplaćeno" is not
    // contained in "Nenaplaćeno", so the supplier letter can be required to have the one and lack
    // the other.
    for (const char* s : {"Rekapitulacija", "Poštovani", "Neplaćeno"}) EXPECT_FALSE(Ima(t, s)) << s << "\n" << t;
}

}  // namespace

}  // namespace kontaro
