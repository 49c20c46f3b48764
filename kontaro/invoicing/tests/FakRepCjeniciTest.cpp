// The printed price list read back from its PDF: the prices from margin
// rates and fixed prices over the stock of all warehouses or of one, what is
// left out, the columns taken off with the name widening and the totals under
// their columns, and the external list's blocks, texts and page numbers.
#include "kontaro/invoicing/_2500509FakRepCjenici.h"
#include "kontaro/invoicing/tests/IzvjestajiFaktTest.h"

namespace kontaro {

namespace {

// The fixture of the price list tests. Its helpers only write table rows and build criteria. A
// test calls them first, then makes the report from the criteria and compares the text that Pdf
// gives back, so rows added after that call would not be in the text.
class FakRepCjenici : public IzvjestajiFaktTest {
protected:
    void SetUp() override
    {
        // The base goes first: the classification table is added to firma_, which this class takes
        // from it. K1 is the one class written here, and the grouping test looks for it as "K1
        // Napitci".
        IzvjestajiFaktTest::SetUp();
        KreirajTablice(firma_, {"klas"});
        Red("taKlas", PutSkupnePar, {{"Sifra", Variant("K1")}, {"Naziv", Variant("Napitci")}});
    }
    // Without a class the article falls into the "Neklasificirano" group once the list is grouped.
    // Type 1 is subject to the stock filter, while the article of type 6 in the warehouse test
    // stays in the list without stock.
    static void Roba(int sifra, const std::string& naziv, const std::string& klas = "", int tip = 1)
    {
        Red("taRoba",
            PutSkupnePar,
            {{"Sifra", Variant(sifra)},
             {"Naziv", Variant(naziv)},
             {"Tip", Variant(tip)},
             {"Jedmj", Variant(1)},
             {"Klas", Variant(klas)}});
    }
    // A row can hold a margin rate, a fixed price or neither. A rate other than zero wins over the
    // price: 10 and 99 over a purchase price of 5,00 give 5,50. The default list 0 is the one both
    // criteria below ask for, so a row under another number must have no effect.
    static void Cijena(int artikl, double stopa, double cijena, int cjenik = 0)
    {
        Red("taCjenici",
            PutSkupnePar,
            {{"Sifra", Variant(cjenik)},
             {"Artikl", Variant(artikl)},
             {"MarzaStopa", Variant(stopa)},
             {"Cijena1", Variant(cijena)}});
    }
    // One row is one article in one warehouse. Over several warehouses the stock is added up and
    // the purchase price is weighted by it: 10 at 5 and 30 at 7 give 40 at 260 / 40 = 6,50.
    static void Zaliha(int skladiste, int artikl, double stanje, double cijena)
    {
        Red("taZalrob",
            PutGodine,
            {{"Skladiste", Variant(skladiste)},
             {"Sifra", Variant(artikl)},
             {"Stanje", Variant(stanje)},
             {"Cijena", Variant(cijena)}});
    }
    // The widest list: the four column switches are on and articles whose selling price comes to 0
    // are kept. Tests start from this and turn off single switches, so a change here moves the
    // expected lines of nearly all cases.
    static KriterijiCjenika Interni()
    {
        KriterijiCjenika k;
        k.naslov = "Cjenik god. 2003";
        k.cjenikTekst = "0";
        k.cjenikNaziv = "Osnovni cjenik";
        k.interni = true;
        k.stanje = k.nc = k.marza = k.pc = true;
        k.bezCijene = false;
        k.tekstPrije = k.tekstIza = false;
        return k;
    }
    // The column switches are left as KriterijiCjenika sets them, and the test expects the selling
    // price alone from that. The two texts and the date are printed on the external list only in
    // this file's cases.
    static KriterijiCjenika Eksterni()
    {
        KriterijiCjenika k;
        k.naslov = "Cjenik god. 2003";
        k.cjenikTekst = "0";
        k.cjenikNaziv = "Osnovni cjenik";
        k.tekstPrijeRtf = "Poštovani kupci, nudimo:";
        k.tekstIzaRtf = "Cijene su bez poreza.";
        k.datum = "28.12.2003";
        return k;
    }
    // The six priced articles of most cases, and one without a row and one with an empty row.
    static void Artikli()
    {
        Roba(20, "Kava");
        Zaliha(1, 20, 10, 5);
        // The second warehouse has another price, so a plain average (6,00) and the weighted one
        // (6,50) can be told apart.
        Zaliha(3, 20, 30, 7);
        Cijena(20, 20, 0);
        Roba(21, "Mlijeko");
        Zaliha(1, 21, 4, 8);
        Cijena(21, 25, 0);
        Roba(22, "Sok");
        Zaliha(1, 22, 1, 10);
        // A fixed price without a rate: the margin and its rate have to be worked back from 12
        // over the purchase price 10, giving 2 and 20 %.
        Cijena(22, 0, 12);
        Roba(23, "Voda");
        // There is no stock row, hence no purchase price to work a margin from; the fixed price
        // still prints.
        Cijena(23, 0, 3);
        Roba(24, "Zrno");  // no row in the list
        Zaliha(1, 24, 5, 5);
        Roba(25, "Čaj");
        Zaliha(1, 25, 2, 5);
        Cijena(25, 10, 99);  // the rate, not the price
        Roba(26, "Prazno");
        Cijena(26, 0, 0);
        Cijena(24, 50, 0, 1);  // another list's row
    }
    // The column at which `trazeno` ends on the line that holds it (pdftotext -layout).
    static std::size_t Kraj(const std::string& tekst, const std::string& redak, const std::string& trazeno)
    {
        std::istringstream ulaz(tekst);
        for (std::string red; std::getline(ulaz, red);)
            if (red.find(redak) != std::string::npos) {
                // The search starts where `redak` was found, so the same text further left on the
                // line is not taken. The result is a byte offset, in which a letter such as Š
                // counts as two.
                const std::size_t i = red.find(trazeno, red.find(redak));
                // Zero stands for not found. A match can't give it, since the length of `trazeno`
                // is added.
                return i == std::string::npos ? 0 : i + trazeno.size();
            }
        return 0;
    }
};

// The expected row numbers follow the names in Croatian order, so Čaj comes before Kava; plain
// byte order would put it last.
TEST_F(FakRepCjenici, PricesComeFromTheRateOrTheFixedPriceOverTheStockOfEveryWarehouse)
{
    Artikli();
    Tfm2500509FakRepCjenici r(Interni());
    const std::string t = Pdf(r.qrReport);
    // 10 % of 5,00 is 0,50. The 99 in the same row is not used.
    EXPECT_EQ(Redak(t, "Čaj"), "1 25 Čaj kom 2 5,00 10,00% 0,50 5,50") << t;
    EXPECT_EQ(Redak(t, "Kava"), "2 20 Kava kom 40 6,50 20,00% 1,30 7,80");
    EXPECT_EQ(Redak(t, "Mlijeko"), "3 21 Mlijeko kom 4 8,00 25,00% 2,00 10,00");
    EXPECT_EQ(Redak(t, "Sok"), "4 22 Sok kom 1 10,00 20,00% 2,00 12,00");
    EXPECT_EQ(Redak(t, "Voda"), "5 23 Voda kom - - - - 3,00") << "no purchase price: margin and rate -";
    EXPECT_FALSE(Ima(t, "Zrno")) << "no row in this list";
    EXPECT_FALSE(Ima(t, "Prazno")) << "a row with neither";
    // Each sum is stock times the unit figure. Purchase: 10 + 260 + 32 + 10 = 312; margin: 1 + 52
    // + 8 + 2 = 63; selling: 11 + 312 + 40 + 12 = 375. Voda has no stock and adds nothing.
    EXPECT_EQ(Redak(t, "Sumarno za izvještaj"), "Sumarno za izvještaj 312,00 63,00 375,00");
    // The counter stands at the last number printed, so the two articles left out must not have
    // moved it.
    EXPECT_EQ(r.RedniBroj(), 5);
    EXPECT_EQ(Redak(t, "Cjenik: "), "Cjenik: 0 Osnovni cjenik");
    EXPECT_TRUE(Ima(t, "Skladište: sva skladišta"));
    EXPECT_TRUE(Ima(t, "Kriterij ispisa po nazivu: svi artikli i usluge"));
    EXPECT_EQ(Redak(t, "Red. broj")
                  .find("Red. broj Šifra Naziv artikla-usluge Jed. mjere Stanje zaliha Nabavna cijena "
                        "Stopa marže Jedinična marža Prodajna cijena"),
              0u)
        << Redak(t, "Red. broj");
    EXPECT_TRUE(Ima(t, "Ispisano: ")) << "the internal list's page header on page one";
    EXPECT_FALSE(Ima(t, "Matični broj")) << "no address blocks";
    // The same report object runs twice. Sums or a row number kept from the first run would show
    // here, for example 624,00 in place of 312,00.
    EXPECT_EQ(Pdf(r.qrReport), t) << "a run again starts from zero";
}

TEST_F(FakRepCjenici, OneWarehouseAndTheArticlesLeftOut)
{
    Artikli();
    Roba(27, "Dostava", "", 6);  // a service without stock
    Cijena(27, 0, 20);
    Roba(28, "Med");  // stock only in another warehouse
    Zaliha(3, 28, 6, 9);
    Cijena(28, 10, 0);
    // The three reports below differ only in bezZalihe and bezCijene, turned off one after the
    // other, so each article that returns can be traced to one switch.
    KriterijiCjenika k = Interni();
    k.svaSkladista = false;
    k.skladiste = 1;
    k.skladisteTekst = "1";
    k.skladisteNaziv = "Glavno skladište";
    k.bezZalihe = true;
    k.bezCijene = true;
    Tfm2500509FakRepCjenici r(k);
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Skladište: 1 Glavno skladište")) << t;
    // Čaj and Dostava come before it by name, which makes it number 3. With warehouse 3 out of the
    // sum the price is 5,00 and no longer 6,50.
    EXPECT_EQ(Redak(t, "Kava"), "3 20 Kava kom 10 5,00 20,00% 1,00 6,00") << "warehouse 1 alone";
    EXPECT_TRUE(Ima(t, "Dostava")) << "a service stays without stock";
    EXPECT_FALSE(Ima(t, "Voda")) << "no stock";
    EXPECT_FALSE(Ima(t, "Med")) << "no row in the warehouse: stock, price and selling price 0";

    // With the stock filter off, Voda returns on its fixed price of 3. Med stays out because 10 %
    // over no purchase price is still 0, which the price filter catches.
    k.bezZalihe = false;
    Tfm2500509FakRepCjenici r2(k);
    const std::string t2 = Pdf(r2.qrReport);
    EXPECT_TRUE(Ima(t2, "Voda")) << t2;
    EXPECT_FALSE(Ima(t2, "Med")) << "selling price 0";
    k.bezCijene = false;
    Tfm2500509FakRepCjenici r3(k);
    // With both filters off the row prints its rate, the one figure it has; stock, prices and
    // margin are dashes.
    EXPECT_EQ(Redak(Pdf(r3.qrReport), "Med"), "4 28 Med kom - - 10,00% - -");
}

TEST_F(FakRepCjenici, ColumnsTakenOffWidenTheNameAndTheRestEndAtTheRightMargin)
{
    Artikli();
    // The columns can be read from Stupci right after construction, so the layout cases below need
    // no PDF run.
    const auto stupci = [](bool stanje, bool nc, bool marza, bool pc) {
        KriterijiCjenika k = Interni();
        k.stanje = stanje;
        k.nc = nc;
        k.marza = marza;
        k.pc = pc;
        return std::make_unique<Tfm2500509FakRepCjenici>(k);
    };
    const auto sve = stupci(true, true, true, true);
    // Index 2 is the name column. Its width with nothing taken off is the base that the freed
    // widths are added to.
    const double naziv = sve->Stupci()[2].sirina;
    // The freed width is the sum of the columns switched off: stock 20, purchase price 20, the
    // margin pair 37 and selling price 20. With only the selling price left that is 20 + 20 + 37 =
    // 77.
    const struct {
        bool stanje, nc, marza, pc;
        double oslobodjeno;
    } slucajevi[] = {{true, true, true, false, 20},
                     {true, true, false, false, 57},
                     {true, false, false, false, 77},
                     {false, false, false, false, 97},
                     {false, false, false, true, 77},
                     {true, false, true, true, 20}};
    for (const auto& s : slucajevi) {
        const auto r = stupci(s.stanje, s.nc, s.marza, s.pc);
        const auto& st = r->Stupci();
        EXPECT_DOUBLE_EQ(st[2].sirina, naziv + s.oslobodjeno);
        // The rest in their order, each touching the next, the last at the right margin.
        double desno = st[2].lijevo + st[2].sirina + 1;
        for (std::size_t i = 3; i < st.size(); ++i) {
            // A column taken off stays in the vector with width 0, so the indexes hold. It is
            // skipped here, and the next one must touch the last visible one.
            if (st[i].sirina == 0) continue;
            EXPECT_DOUBLE_EQ(st[i].lijevo, desno) << i;
            desno = st[i].lijevo + st[i].sirina;
        }
        // Holds for any choice of columns only if the name takes up exactly what was freed.
        EXPECT_DOUBLE_EQ(desno, 190);
        // The margin switch stands twice because it governs two columns, the rate at index 6 and
        // the unit margin at index 7.
        const bool ukljucen[] = {s.stanje, s.nc, s.marza, s.marza, s.pc};
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(st[4 + i].sirina > 0, ukljucen[i]) << i;
    }

    // Read back: without stock and margin the purchase and selling totals stay under their columns.
    const auto r = stupci(false, true, false, true);
    const std::string t = PdfTekst(r->qrReport, izlaz_);
    EXPECT_FALSE(Ima(t, "Stanje zaliha")) << t;
    EXPECT_FALSE(Ima(t, "Jedinična marža"));
    EXPECT_EQ(Redak(t, "Kava"), "2 20 Kava kom 6,50 7,80");
    // The sum of a column taken off goes with it: the 63,00 of the full list is gone, the other
    // two are unchanged.
    EXPECT_EQ(Redak(t, "Sumarno za izvještaj"), "Sumarno za izvještaj 312,00 375,00");
    // The right ends of the captions are the reference, since figures are set flush right and
    // their left ends vary with their length.
    const std::size_t nc = Kraj(t, "Red. broj", "Nabavna cijena"), pc = Kraj(t, "Red. broj", "Prodajna cijena");
    // pdftotext sets the texts on character cells, a size of type apart by up to two.
    EXPECT_NEAR(double(Kraj(t, "Sumarno za izvještaj", "312,00")), double(nc), 2) << t;
    EXPECT_NEAR(double(Kraj(t, "Sumarno za izvještaj", "375,00")), double(pc), 2);
    EXPECT_NEAR(double(Kraj(t, " Kava ", "7,80")), double(pc), 2);
    // Kraj gives 0 for a missing text, and 0 lies near 0. This makes sure that the selling caption
    // was found and that the two columns really stand apart.
    EXPECT_GT(double(pc), double(nc) + 10);
}

TEST_F(FakRepCjenici, TheExternalListHasItsBlocksTextsAndPageNumbersFromPageTwo)
{
    Artikli();
    // Enough rows to run past the first page. The three-digit numbers keep the order by name the
    // same as the order by code, so Vijak 169 is the last of them.
    for (int i = 0; i < 70; ++i) {
        Roba(100 + i, "Vijak " + std::to_string(100 + i));
        Cijena(100 + i, 0, 1.5);
    }
    KriterijiCjenika k = Eksterni();
    {
        Tfm2500509FakRepCjenici r(k);
        const std::vector<std::string> s = Stranice(Pdf(r.qrReport));
        // Has to stop the test here, since s[1] is read below.
        ASSERT_GE(s.size(), 2u);
        const std::string& prva = s[0];
        EXPECT_TRUE(Ima(prva, "Obrt Šimić")) << prva;
        EXPECT_TRUE(Ima(prva, "Matični broj: 98765432109"));
        EXPECT_TRUE(Ima(prva, "Žiro-račun: 2360000-1101234567"));
        EXPECT_TRUE(Ima(prva, "Đakovo, 28.12.2003"));
        EXPECT_FALSE(Ima(prva, "Alfa d.o.o.")) << "no customer's block";
        EXPECT_TRUE(Ima(prva, "Poštovani kupci, nudimo:"));
        EXPECT_FALSE(Ima(prva, "Stranica")) << "no page number on page one";
        EXPECT_FALSE(Ima(prva, "Ispisano"));
        EXPECT_EQ(Redak(prva, "Red. broj"), "Red. broj Šifra Naziv artikla-usluge Jed. mjere Prodajna cijena");
        // The purchase price and margin are not shown, yet the selling price still comes from
        // them: 6,50 and 20 % give 7,80.
        EXPECT_EQ(Redak(prva, "Kava"), "2 20 Kava kom 7,80");
        EXPECT_TRUE(Ima(s[1], "Stranica: 2")) << s[1];
        EXPECT_FALSE(Ima(s[1], "Ispisano"));
        EXPECT_TRUE(Ima(s[1], "Red. broj")) << "the captions head the next page";
        const std::string& zadnja = s.back();
        EXPECT_TRUE(Ima(zadnja, "Cijene su bez poreza.")) << zadnja;
        EXPECT_FALSE(Ima(zadnja, "Sumarno"));
        // A missing "Vijak 169" fails too: find then gives npos, the largest value, which is not
        // less than anything.
        EXPECT_LT(zadnja.find("Vijak 169"), zadnja.find("Cijene su bez poreza."));
    }
    // The internal list has its page header on every page.
    {
        Tfm2500509FakRepCjenici r(Interni());
        const std::vector<std::string> s = Stranice(Pdf(r.qrReport));
        ASSERT_GE(s.size(), 2u);
        for (const std::string& stranica : s) EXPECT_TRUE(Ima(stranica, "Ispisano: ")) << stranica;
        EXPECT_TRUE(Ima(s[1], "Stranica: 2"));
    }
    // The customer's block once a code is typed; an unknown one leaves it empty.
    k.adresaKupca = true;
    // Customer 100 is Alfa d.o.o.; the block needs both the switch and a code found in the
    // register.
    k.kupac = 100;
    {
        Tfm2500509FakRepCjenici r(k);
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, "Alfa d.o.o.")) << t;
        EXPECT_TRUE(Ima(t, "Matični broj: 12345678901"));
    }
    k.kupac = 999;
    Tfm2500509FakRepCjenici r(k);
    EXPECT_FALSE(Ima(Pdf(r.qrReport), "Alfa d.o.o."));
}

TEST_F(FakRepCjenici, InternalGroupsHaveTheirTotalsUnlessAllAreLeftOut)
{
    Roba(30, "Kakao", "K1");
    Zaliha(1, 30, 2, 10);
    Cijena(30, 50, 0);
    Roba(31, "Sol");
    // The rate has nothing to work on, so the price filter takes out the only article of the
    // unclassified group.
    Cijena(31, 10, 0);  // no stock: selling price 0
    KriterijiCjenika k = Interni();
    // Order 2 groups the articles by class, which brings the group captions and totals.
    k.artikli.redoslijed = 2;
    k.bezCijene = true;
    Tfm2500509FakRepCjenici r(k);
    const std::string t = Pdf(r.qrReport);
    const std::size_t nekl = t.find("Neklasificirano"), k1 = t.find("K1 Napitci");
    ASSERT_NE(nekl, std::string::npos) << t;
    // Both places must be real before they are used: substr throws when it is given npos as its
    // start.
    ASSERT_NE(k1, std::string::npos);
    // The caption of the emptied group still prints, ahead of K1, but no total may stand between
    // the two captions.
    EXPECT_FALSE(Ima(t.substr(nekl, k1 - nekl), "Ukupno klasifikacija")) << "its only article left out";
    // Two pieces at 10,00 with 50 %: purchase 20, margin 10, selling 30. Sol has added nothing.
    EXPECT_EQ(Redak(t.substr(k1), "Ukupno klasifikacija"), "Ukupno klasifikacija 20,00 10,00 30,00");
    EXPECT_FALSE(Ima(t, "Sol"));
}

}  // namespace

}  // namespace kontaro
