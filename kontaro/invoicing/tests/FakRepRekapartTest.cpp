// The sales recapitulation by article read back from its PDF: the sums of an
// article over invoices in date order, what is left out, the ranges of codes
// and names, the classification groups and their headings, and the one-pass
// sums checked against a walk over every invoice once per article.
#include "kontaro/common/NaslovKlasifikacije.h"
#include "kontaro/invoicing/_2500506FakRepRekapart.h"
#include "kontaro/invoicing/tests/IzvjestajiFaktTest.h"

#include <random>

namespace kontaro {

namespace {

// Checks the sales recapitulation by article from two sides: the text of its PDF and the sums the
// report keeps in Prodaja(). The fixture adds the classification table to what IzvjestajiFaktTest
// prepares, and its helpers write articles and invoices of March 2003 and build the criteria. A
// test writes its rows first, then builds the report from the criteria and runs it with Pdf or
// Prepare, and reads the sums after that. The last test takes its expected sums from
// DoslovnaSetnja, a slow walk over the same tables.
class FakRepRekapart : public IzvjestajiFaktTest {
protected:
    void SetUp() override
    {
        IzvjestajiFaktTest::SetUp();
        KreirajTablice(firma_, {"klas"});
        // Only K1 and K2 get a name here. K7 and K10, used further down, must stay out of this
        // table, since their headings are expected to say that the code does not exist.
        Red("taKlas", PutSkupnePar, {{"Sifra", Variant("K1")}, {"Naziv", Variant("Kava i čaj")}});
        Red("taKlas", PutSkupnePar, {{"Sifra", Variant("K2")}, {"Naziv", Variant("Žitarice")}});
    }
    // The unit is the same for every article and prints as "kom". Without klas the article has an
    // empty classification and falls into the group "Neklasificirano".
    static void Roba(int sifra, const std::string& naziv, const std::string& klas = "")
    {
        Red("taRoba",
            PutSkupnePar,
            {{"Sifra", Variant(sifra)},
             {"Naziv", Variant(naziv)},
             {"Tip", Variant(1)},
             {"Jedmj", Variant(1)},
             {"Klas", Variant(klas)}});
    }
    // Writes the invoice with its date through Racun, then reopens the head to overwrite the
    // fields in ostalo, such as the customer or the warehouse. Without ostalo the head stays as
    // Racun wrote it.
    static void RacunDana(int broj, int dan, Polja ostalo = {})
    {
        Racun(2003, broj, {{"Datum", Variant(EncodeDate(2003, 3, dan))}});
        if (ostalo.size() == 0) return;
        TData d;
        OtvoriTablicu(d.taIrnv, PutGodine);
        // A failed ASSERT leaves this helper alone, not the test that called it; it keeps Edit
        // from changing whichever head the table happens to stand on.
        ASSERT_TRUE(NadjiPoIndeksu(d.taIrnv, "god_broj", {Variant(2003), Variant(broj)}));
        d.taIrnv->Edit();
        for (const auto& [polje, vrijednost] : ostalo) d.taIrnv->FieldByName(polje)->SetValue(vrijednost);
        d.taIrnv->Post();
    }
    // redoslijed picks both the order and what a range applies to: 0 the name, 1 the code, 2 the
    // classification. What is not set here keeps its default, which takes in all customers and all
    // dates.
    static KriterijiRekapitulacije Kriteriji(int redoslijed = 0)
    {
        KriterijiRekapitulacije k;
        k.naslov = "Rekapitulacija prodaje po artiklima god. 2003";
        k.artikli.redoslijed = redoslijed;
        return k;
    }
    // The bounds count only with svi switched off. They are text in all three orders, so codes are
    // given as "100" and "200".
    static KriterijiRekapitulacije Raspon(int redoslijed, const std::string& od, const std::string& doo)
    {
        KriterijiRekapitulacije k = Kriteriji(redoslijed);
        k.artikli.svi = false;
        k.artikli.od = od;
        k.artikli.doo = doo;
        return k;
    }
};

TEST_F(FakRepRekapart, AnArticleSumsItsInvoicesInDateOrderAndTheLeftOutOnesCountForNothing)
{
    // Invoice 1 is the later one: the last price is its.
    RacunDana(1, 20);
    RacunDana(2, 12);
    RacunDana(3, 15, {{"Partner", Variant(200)}});
    // Article 10 by hand: here 2 x 11 = 22 purchase and 2 x (11 + 3) = 28 sales; on invoice 2, 1,5
    // x 10 = 15 and 1,5 x (10 + 2,5 - 0,5) = 18. Together 3,5 pieces, 37 and 46, margin 9. The
    // last price is 14 from the 20th, not 12 from the 12th, although invoice 2 has the higher
    // number.
    Stavka(2003, 1, 1, 10, 2, 11, 3);
    Stavka(2003, 1, 2, 11, -5, 4, 1);  // sugar returned in full ...
    Stavka(2003, 2, 1, 10, 1.5, 10, 2.5, 0.5);
    Stavka(2003, 2, 2, 11, 5, 3, 1);  // ... at another price
    Stavka(2003, 3, 1, 10, 100, 1, 1);
    Roba(12, "Keks");  // sold to customer 200 alone
    Stavka(2003, 3, 2, 12, 3, 2, 1);
    KriterijiRekapitulacije k = Kriteriji();
    k.kupac.svi = false;
    k.kupac.sifra = 100;
    k.kupac.naziv = "Alfa d.o.o.";
    Tfm2500506FakRepRekapart r(k);
    const std::string t = Pdf(r.qrReport);
    EXPECT_EQ(Redak(t, "Čokolada"), "10 Čokolada kom 3,5 37,00 46,00 9,00 14,00") << t;
    EXPECT_FALSE(Ima(t, "Šećer")) << "quantity 0, although its values are not";
    EXPECT_FALSE(Ima(t, "Keks")) << "only on an invoice the filter leaves out";
    EXPECT_EQ(Redak(t, "Ukupno artikala"), "Ukupno artikala i usluga u izvještaju: 1 37,00 46,00 9,00");
    EXPECT_TRUE(Ima(t, "Računi za cijelo razdoblje"));
    EXPECT_TRUE(Ima(t, "Kriterij ispisa po nazivu: svi artikli i usluge"));
    EXPECT_EQ(Redak(t, "Kupac:"), "Kupac: 100 Alfa d.o.o.");
    EXPECT_EQ(Redak(t, "Šifra"),
              "Šifra Naziv artikla-usluge J.mj. Količina Nabavna vrijednost Prodaja (s popustom) Marža (s popustom) "
              "Zadnja cijena");
    // The returned article is still among the sums and is left out only in print. Its purchase
    // value is 5 x 3 - 5 x 4 = -5, so a test of the value instead of the quantity would let it
    // through.
    EXPECT_EQ(r.Prodaja().at(11).kolicina, Currency());
    EXPECT_NE(r.Prodaja().at(11).nabava, Currency());

    // Customer 200's invoice alone, by dates that take in the 15th only.
    k.kupac.sifra = 200;
    k.sviDatumi = false;
    k.datumOd = EncodeDate(2003, 3, 13);
    // The upper date is the day of invoice 3 itself, so the bound has to be inclusive for anything
    // to be printed.
    k.datumDo = EncodeDate(2003, 3, 15);
    // The criteria carry the dates a second time as text for the heading; both forms have to be
    // changed together.
    k.datumOdTekst = "13.03.2003";
    k.datumDoTekst = "15.03.2003";
    Tfm2500506FakRepRekapart r2(k);
    const std::string t2 = Pdf(r2.qrReport);
    EXPECT_EQ(Redak(t2, "Čokolada"), "10 Čokolada kom 100 100,00 200,00 100,00 2,00") << t2;
    EXPECT_EQ(Redak(t2, "Keks"), "12 Keks kom 3 6,00 9,00 3,00 3,00");
    EXPECT_TRUE(Ima(t2, "Računi za razdoblje od 13.03.2003 do 15.03.2003"));
    // A run again starts from zero.
    EXPECT_EQ(Pdf(r2.qrReport), t2);
    EXPECT_EQ(r2.BrojArtikala(), 2);
}

TEST_F(FakRepRekapart, EveryAdditionIsRoundedAsTheItemIsAdded)
{
    // The amounts are kept in ten-thousandths, which Raw() shows as whole numbers. Per item the
    // purchase is 0,4 and becomes 0, the margin 1,6 becomes 2, and the sale 0,4 + 1,6 = 2 stays 2.
    // Rounding once at the end would give 1 for the purchase and 5 for the margin, from 4,8.
    RacunDana(1, 12);
    // Three purchase values of 0,4 ten-thousandths: each addition rounds to nothing.
    for (int i = 1; i <= 3; ++i) Stavka(2003, 1, i, 10, 1, 0.00004, 0.00016);
    Tfm2500506FakRepRekapart r(Kriteriji());
    Pdf(r.qrReport);
    const ProdajaArtikla& p = r.Prodaja().at(10);
    EXPECT_EQ(p.kolicina.Raw(), 30000);
    EXPECT_EQ(p.nabava.Raw(), 0) << "not 1 from the sum of 1,2";
    EXPECT_EQ(p.marza.Raw(), 6) << "2 at each item";
    EXPECT_EQ(p.prodaja.Raw(), 6);
    EXPECT_EQ(p.zadnjaCijena.Raw(), 2);
}

TEST_F(FakRepRekapart, RangesOfCodesAndNamesTakeInTheirBounds)
{
    RacunDana(1, 12);
    // Codes and names are paired so that both ranges below pick the same three articles: 99, 201
    // and 202 lie outside the codes, while Ananas, Cesta and Bžik lie outside the names.
    const std::pair<int, const char*> artikli[] = {
        {99, "Ananas"}, {100, "Banana"}, {150, "Bor"}, {200, "Brašno"}, {201, "Cesta"}, {202, "Bžik"}};
    int redbr = 0;
    for (const auto& [sifra, naziv] : artikli) {
        Roba(sifra, naziv);
        Stavka(2003, 1, ++redbr, sifra, 1, 1, 0);
    }
    // The upper name "B" takes in Bor and Brašno, which sort after the bare letter. Bžik is
    // expected outside although it begins with B, so the upper bound cannot be replaced by a plain
    // comparison of the first letters.
    const struct {
        KriterijiRekapitulacije k;
        const char* kriterij;
        std::vector<const char*> ima, nema;
    } slucajevi[] = {
        {Raspon(1, "100", "200"),
         "Kriterij ispisa po šifri: od 100 do 200",
         {"Banana", "Bor", "Brašno"},
         {"Ananas", "Cesta", "Bžik"}},
        {Raspon(0, "Banana", "B"),
         "Kriterij ispisa po nazivu: od Banana do B",
         {"Banana", "Bor", "Brašno"},
         {"Ananas", "Cesta", "Bžik"}},
    };
    for (const auto& s : slucajevi) {
        Tfm2500506FakRepRekapart r(s.k);
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, s.kriterij)) << t;
        for (const char* n : s.ima) EXPECT_TRUE(Ima(t, n)) << s.kriterij << ": " << n;
        for (const char* n : s.nema) EXPECT_FALSE(Ima(t, n)) << s.kriterij << ": " << n;
        EXPECT_EQ(r.BrojArtikala(), 3);
    }
}

TEST_F(FakRepRekapart, InClassificationOrderEveryGroupHasItsHeadingAndTotals)
{
    RacunDana(1, 12);
    Roba(20, "Arabica", "K1");
    Roba(21, "Zob", "K2");  // never sold
    Roba(22, "Pelin", "K7");
    Roba(23, "Sol");
    Stavka(2003, 1, 1, 20, 2, 5, 1);
    Stavka(2003, 1, 2, 22, 1, 3, 1);
    Stavka(2003, 1, 3, 23, 4, 1, 0.5);
    Tfm2500506FakRepRekapart r(Kriteriji(2));
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Kriterij ispisa po klasifikaciji: svi artikli i usluge")) << t;
    // The empty classification sorts before K1, so the unclassified group comes first. K2 has a
    // heading although Zob is not sold, and the closing count of 3 leaves Zob out.
    const std::vector<std::string> redoslijed = {"Neklasificirano",
                                                 "Sol",
                                                 "K1 Kava i čaj",
                                                 "Arabica",
                                                 "K2 Žitarice",
                                                 "K7 ne postoji u šifrarniku klasifikacija",
                                                 "Pelin",
                                                 "Ukupno artikala i usluga u izvještaju: 3"};
    std::size_t od = 0;
    for (const std::string& r : redoslijed) {
        // Each search starts behind the previous find, so the texts must follow one another in
        // this order. The ASSERT also keeps npos from being used to compute the next start.
        const std::size_t gdje = t.find(r, od);
        ASSERT_NE(gdje, std::string::npos) << r << "\n" << t;
        od = gdje + r.size();
    }
    // The group of the article never sold: its heading and zero totals.
    const std::size_t zitarice = t.find("K2 Žitarice");
    // 12 is the length of "K2 Žitarice" in bytes: 11 characters, of which Ž takes two in UTF-8.
    // Cutting there makes the first "0,00" found the one that follows this heading.
    EXPECT_EQ(Redak(t.substr(zitarice + 12), "0,00"), "0,00 0,00 0,00");
    EXPECT_EQ(Redak(t, "Ukupno artikala"), "Ukupno artikala i usluga u izvještaju: 3 17,00 22,00 5,00");
    EXPECT_EQ(Redak(t, "Sol kom"), "23 Sol kom 4 4,00 6,00 2,00 1,50");
    EXPECT_FALSE(Ima(t, "Zob")) << "never sold";

    // A range of classifications takes in every code that begins with the upper bound.
    Roba(24, "Ječam", "K10");
    Stavka(2003, 1, 4, 24, 1, 1, 1);
    Tfm2500506FakRepRekapart r2(Raspon(2, "K1", "K1"));
    const std::string t2 = Pdf(r2.qrReport);
    EXPECT_TRUE(Ima(t2, "Kriterij ispisa po klasifikaciji: od K1 do K1")) << t2;
    EXPECT_TRUE(Ima(t2, "Arabica"));
    EXPECT_TRUE(Ima(t2, "K10 ne postoji u šifrarniku klasifikacija"));
    EXPECT_TRUE(Ima(t2, "Ječam"));
    EXPECT_FALSE(Ima(t2, "Neklasificirano"));
    EXPECT_FALSE(Ima(t2, "K2 Žitarice"));
    EXPECT_EQ(r2.BrojArtikala(), 2);

    // The heading alone, as the other article reports ask for it.
    TData d;
    OtvoriTablicu(d.taKlas, PutSkupnePar);
    // A code of blanks alone counts as no classification, the same as an empty one.
    EXPECT_EQ(NaslovKlasifikacije(d.taKlas, "  "), "Neklasificirano");
}

// The sums as the walk over every head in date order, once per article, gives them.
ProdajaPoArtiklima DoslovnaSetnja(const FiltriRacuna& filtri)
{
    // Goes through articles, then heads, then the items of each head, with no shortcut, so that
    // the result is easy to trust as a yardstick. Articles are taken from taRoba, so an item whose
    // code is not there would not be counted.
    TData d;
    OtvoriTablice({d.taIrnv, d.taIrnvSt}, PutGodine);
    OtvoriTablicu(d.taRoba, PutSkupnePar);
    // The order of the heads decides the last price and also the order in which rounded amounts
    // are added.
    d.taIrnv->SetIndexName("datum");
    d.taIrnvSt->SetIndexName("god_broj_redbr");
    ProdajaPoArtiklima prodaja;
    for (d.taRoba->First(); !d.taRoba->Eof(); d.taRoba->Next()) {
        const int artikl = int(d.taRoba->FieldByName("Sifra")->AsInteger());
        ProdajaArtikla p;
        // Tells an article that was not sold from one whose sums came to zero: the second keeps
        // its entry, the first gets none. The comparison of sizes in the last test rests on this.
        bool prodan = false;
        for (d.taIrnv->First(); !d.taIrnv->Eof(); d.taIrnv->Next()) {
            if (!filtri.Propusta(d.taIrnv)) continue;
            const Variant g = d.taIrnv->FieldByName("Godina")->Value(), b = d.taIrnv->FieldByName("Broj")->Value();
            // Year and number are the first two fields of the index, so equal bounds on them take
            // in all items of this one invoice.
            d.taIrnvSt->SetRange({g, b}, {g, b});
            for (d.taIrnvSt->First(); !d.taIrnvSt->Eof(); d.taIrnvSt->Next()) {
                if (d.taIrnvSt->FieldByName("Sifra")->AsInteger() != artikl) continue;
                StavkaRacuna s;
                s.kolicina = d.taIrnvSt->FieldByName("Kolicina")->AsFloat();
                s.nc = d.taIrnvSt->FieldByName("Nc")->AsFloat();
                s.marza = d.taIrnvSt->FieldByName("Marza")->AsFloat();
                s.rabat = d.taIrnvSt->FieldByName("Rabat")->AsFloat();
                DodajStavku(p, s);
                prodan = true;
            }
            d.taIrnvSt->CancelRange();
        }
        if (prodan) prodaja[artikl] = p;
    }
    return prodaja;
}

TEST_F(FakRepRekapart, TheOnePassGivesTheSumsOfTheWalkOverEveryInvoicePerArticle)
{
    for (int a = 30; a < 36; ++a) Roba(a, "Artikl " + std::to_string(a));
    // The seed is fixed so that a failure can be repeated. The expected sums are read from the
    // same tables as the report's, so the test does not depend on which numbers are drawn.
    std::mt19937 slucaj(2003);
    // Gives 0 to do_ thousandths: iznos(5000) lies between 0 and 5,000. Three decimals in both
    // factors leave products with more than four, so the rounding has work to do.
    const auto iznos = [&](int do_) { return double(std::uniform_int_distribution<int>(0, do_)(slucaj)) / 1000.0; };
    // Numbers and dates apart, warehouses and customers mixed, awkward prices.
    for (int broj = 1; broj <= 30; ++broj) {
        RacunDana(broj,
                  1 + (broj * 7) % 28,
                  {{"Partner",
                    Variant(broj == 7 || broj == 20 ? 300
                            : broj % 3              ? 100
                                                    : 200)},
                   {"Skladiste", Variant(1 + broj % 2)}});
        for (int redbr = 1; redbr <= 5; ++redbr)
            Stavka(2003,
                   broj,
                   redbr,
                   30 + int(slucaj() % 6),
                   (slucaj() % 4 ? 1 : -1) * iznos(5000),
                   iznos(99999),
                   iznos(9999),
                   iznos(999));
    }
    // Every head, most of them (every item read), two of thirty (their items by key).
    for (const int kupac : {0, 100, 300}) {
        KriterijiRekapitulacije k = Kriteriji();
        k.kupac.svi = kupac == 0;
        k.kupac.sifra = kupac;
        Tfm2500506FakRepRekapart r(k);
        // Prepare is enough to fill the sums; no PDF is needed, because nothing is read from the
        // print.
        r.qrReport.Prepare();
        const ProdajaPoArtiklima doslovno = DoslovnaSetnja(k);
        // Equal sizes, together with at() finding every article of the walk, prove that both sides
        // hold the same articles and that the report has none extra.
        ASSERT_EQ(r.Prodaja().size(), doslovno.size()) << kupac;
        EXPECT_FALSE(doslovno.empty());
        for (const auto& [artikl, p] : doslovno) {
            const ProdajaArtikla& q = r.Prodaja().at(artikl);
            EXPECT_EQ(q.kolicina, p.kolicina) << artikl;
            EXPECT_EQ(q.nabava, p.nabava) << artikl;
            EXPECT_EQ(q.prodaja, p.prodaja) << artikl;
            EXPECT_EQ(q.marza, p.marza) << artikl;
            EXPECT_EQ(q.zadnjaCijena, p.zadnjaCijena) << artikl;
        }
    }
}

}  // namespace

}  // namespace kontaro
