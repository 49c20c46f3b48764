// The calculation lists read back from their PDF: an item's calculation and
// the document's six totals, the filters that leave no trace, the heads and
// items switches, every tariff in the recapitulation, and the pro-forma list.
#include "kontaro/invoicing/RacunVP.h"
#include "kontaro/invoicing/_2500504FakRepRacunkalk.h"
#include "kontaro/invoicing/tests/IzvjestajiFaktTest.h"

namespace kontaro {

namespace {

// The fixture adds only criteria; invoices, items and delivery notes come from the base's helpers.
// StavkaGrupe is called with document, row, tariff, tax rate, quantity, purchase price, margin and
// discount, the last two per unit.
class FakRepKalk : public IzvjestajiFaktTest {
protected:
    // Criterion 0 asks for the single document `broj`, criterion 1 for documents by number, here
    // all of them. The year and number are given as values and again as text, so a test that
    // changes one has to change the other.
    static KriterijiKalkulacije Kriteriji(int kriterij, int broj = 0)
    {
        KriterijiKalkulacije k;
        k.naslov = "Popis računa-kalkulacija god. 2003";
        k.raspon.kriterij = kriterij;
        k.raspon.svi = true;
        k.raspon.godina = 2003;
        k.raspon.broj = broj;
        k.raspon.godinaTekst = "2003";
        k.raspon.brojTekst = std::to_string(broj);
        return k;
    }
};

TEST_F(FakRepKalk, AnItemShowsItsCalculationAndTheDocumentItsSixTotals)
{
    Racun(2003, 5);
    // Per unit: 10 + 2,50 = 12,50, less 0,50 (4 %) = 12,00, plus 22 % = 14,64; times 1,5 that is
    // 21,96.
    StavkaGrupe(5, 1, 1, 22, 1.5, 10, 2.5, 0.5);
    Dokument(1, kOtpremnica, 3, 5);
    Dokument(2, kOtpremnica, 4, 5);
    Dokument(3, 21, 1, 5, 2);  // reverses note 4
    Tfm2500504FakRepRacunkalk r(Kriteriji(0, 5));
    EXPECT_EQ(r.qrReport.ReportTitle, "Popis računa-kalkulacija god. 2003 br. 5");
    EXPECT_EQ(r.qrReport.Page.Orientation, report::TQROrientation::poLandscape);
    const std::string t = Pdf(r.qrReport);
    EXPECT_EQ(Redak(t, "Čokolada"), "1 10 Čokolada kom 1,5 10,00 25% 12,50 4,00% 12,00 Tb 1 22% 2,64 14,64 21,96") << t;
    EXPECT_EQ(Redak(t, "5/2003"),
              "5/2003 12.03.2003 12.03.2003 100 Alfa d.o.o. 1 Glavno skladište 3/2003 od 14.03.2003");
    // The unit figures times 1,5. They close on the invoice amount: 18,75 - 0,75 + 3,96 = 21,96.
    EXPECT_EQ(Redak(t, "Iznos računa:"),
              "Iznos računa: 21,96 Nabava: 15,00 Marža: 3,75 Prodaja: 18,75 Rabat: 0,75 Porez: 3,96");
    EXPECT_FALSE(Ima(t, "Iznos izvještaja:")) << "one document: no summary";
    EXPECT_EQ(Redak(t, "PDV 22 22,00%"), "PDV 22 22,00% 3,96") << "the recapitulation still prints";
}

TEST_F(FakRepKalk, AFilteredOutDocumentLeavesNoTraceAndEveryTariffHasItsLine)
{
    Racun(2003, 1);
    Racun(2003, 2, {{"Partner", Variant(200)}});
    Racun(2003, 3);
    // Eight tariffs, tariff 0 among them; the filtered invoice's tariff 9 appears nowhere.
    for (int tb = 0; tb <= 7; ++tb) StavkaGrupe(1, tb + 1, tb, 22, 1, 10, 0);
    // Price and tariff are unlike the others, so this item would be noticed in the sums as well as
    // in the text if the customer filter let it through.
    StavkaGrupe(2, 1, 9, 22, 1, 1000, 0);
    StavkaGrupe(3, 1, 1, 22.4, 1, 10, 0);  // the tariff keeps its first rate
    KriterijiKalkulacije k = Kriteriji(1);
    k.kupac.svi = false;
    k.kupac.sifra = 100;
    k.kupac.naziv = "Alfa d.o.o.";
    Tfm2500504FakRepRacunkalk r(k);
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Kriterij ispisa prema broju: svi računi")) << t;
    EXPECT_TRUE(Ima(t, "Kupac: 100 Alfa d.o.o.")) << t;
    EXPECT_FALSE(Ima(t, "2/2003")) << t;
    EXPECT_FALSE(Ima(t, "1.000,00"));
    // Invoice 1 gives 8 x 12,20 = 97,60 and invoice 3 gives 12,24. The tax is 17,60 + 2,24 =
    // 19,84. Sums of zero print as a dash.
    EXPECT_EQ(Redak(t, "Iznos izvještaja:"),
              "Iznos izvještaja: 109,84 Nabava: 90,00 Marža: - Prodaja: 90,00 Rabat: - Porez: 19,84")
        << t;
    // Nine would mean that tariff 9 of the filtered invoice got in. It also guards the indexing
    // below.
    ASSERT_EQ(r.Tarife().size(), 8u);
    EXPECT_EQ(Redak(t, "PDV 22 22,00%"), "PDV 22 22,00% 4,44") << "2,20 + 2,24";
    EXPECT_EQ(Redak(t, "POREZ NA ŠEĆER 22,00%"), "POREZ NA ŠEĆER 22,00% 2,20");
    int redova = 0;
    // Adds 1 for each tariff standing at its own index, so 8 means the order 0 to 7.
    for (int tb = 0; tb <= 7; ++tb) redova += r.Tarife()[std::size_t(tb)].sifra == tb;
    EXPECT_EQ(redova, 8) << "in the order they first appear";
    // A run again gives the same figures.
    EXPECT_EQ(Pdf(r.qrReport), t);
}

TEST_F(FakRepKalk, HeadsAndItemsSwitchesAndTheProFormaList)
{
    Racun(2003, 1);
    StavkaGrupe(1, 1, 1, 22, 2, 10, 0);
    KriterijiKalkulacije k = Kriteriji(1);
    // Without items their captions go as well, but the document's totals still have to be worked
    // out from them.
    k.stavke = false;
    {
        Tfm2500504FakRepRacunkalk r(k);
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, "1/2003")) << t;
        EXPECT_FALSE(Ima(t, "Čokolada"));
        EXPECT_FALSE(Ima(t, "Nabavna cijena")) << "no item captions";
        EXPECT_TRUE(Ima(t, "Iznos računa:"));
    }
    // Items are still off, so only the report's summary is left. It must add up documents that
    // print nothing: 2 x 10,00 plus 22 % = 24,40.
    k.glave = false;
    {
        Tfm2500504FakRepRacunkalk r(k);
        const std::string t = Pdf(r.qrReport);
        EXPECT_FALSE(Ima(t, "1/2003")) << t;
        EXPECT_FALSE(Ima(t, "Iznos računa:"));
        EXPECT_EQ(Redak(t, "Iznos izvještaja:"),
                  "Iznos izvještaja: 24,40 Nabava: 20,00 Marža: - Prodaja: 20,00 Rabat: - Porez: 4,40");
    }
    Predracun(2003, 7);
    // The same item helper, pointed at the pro-forma items table by its last argument.
    StavkaGrupe(7, 1, 1, 22, 1, 10, 0, 0, "taPredSt");
    KriterijiKalkulacije p = Kriteriji(1);
    p.naslov = "Popis predračuna-kalkulacija god. 2003";
    // With "all" off the bounds count. The numbers and their texts are separate fields, and the
    // heading is checked for "od 1 do 9".
    p.raspon.svi = false;
    p.raspon.brojOd = 1;
    p.raspon.brojDo = 9;
    p.raspon.brojOdTekst = "1";
    p.raspon.brojDoTekst = "9";
    Tfm2500505FakRepPredkalk r(p);
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Kriterij ispisa prema broju: od 1 do 9")) << t;
    EXPECT_TRUE(Ima(t, "Predračun")) << t;
    EXPECT_FALSE(Ima(t, "Otpremnica-e"));
    // Only the start of the line is compared; the other totals are left open.
    EXPECT_EQ(Redak(t, "Iznos predračuna:").find("Iznos predračuna: 12,20 Nabava: 10,00"), 0u) << t;
}

}  // namespace

}  // namespace kontaro
