// The price chain of a calculation item with its four-decimal read-backs, what
// each input writes, the totals rounded after each addition, the item check,
// and the spreading and removal of dependent costs, on the worked figures.
#include "kontaro/stock/Kalkulacija.h"

#include <gtest/gtest.h>

namespace kontaro {

namespace {

// Expected amounts go through the same conversion to four decimals as the computed ones, so the
// comparisons with EXPECT_EQ can be exact.
Currency C(double v)
{
    return Currency::FromDouble(v);
}

TEST(Kalkulacija, InputsWriteTheirFieldsUnrounded)
{
    StavkaKalkulacije s;
    // The foreign price 10 at the rate 7,5 must give the invoice price 75; the next input goes the
    // other way, from 80 back to 80 / 7,5.
    s.devFc = 10;
    UnesenDevFc(s, C(7.5));
    EXPECT_DOUBLE_EQ(s.fc, 75);
    s.fc = 80;
    UnesenFc(s, C(7.5));
    EXPECT_DOUBLE_EQ(s.devFc, 80 / 7.5);  // 10,666666..., not rounded
    // Passing the value through Currency would give 10,6667, so the inequality proves that the
    // stored double kept its further decimals.
    EXPECT_NE(s.devFc, C(s.devFc).ToDouble());
    StavkaKalkulacije kune;
    kune.devFc = 3;
    kune.fc = 80;
    // An empty Currency is a rate of 0. The foreign price must then stay at 3, because there is no
    // rate to divide by.
    UnesenFc(kune, Currency());
    EXPECT_EQ(kune.devFc, 3) << "a kuna calculation leaves the foreign price";

    // The rates become amounts on the current price, 80: a discount of 10 % is 8, and the cost
    // rate then applies to 80 - 8 = 72. The discount therefore has to be entered before the cost
    // for these figures to hold.
    UnesenaStopaRabata(s, C(10));
    EXPECT_DOUBLE_EQ(s.rabat, 8);
    UnesenaStopaTroska(s, 0, C(5));
    EXPECT_DOUBLE_EQ(s.tros[0], 3.6) << "5 % of the price less discount, 72";

    StavkaKalkulacije m;
    m.fc = 100;
    m.porezStopa = 22;
    // The margin rate is taken on the purchase price passed in, not on a field of the item: 20 %
    // of 100 is 20.
    UnesenaStopaMarze(m, C(20), C(100));
    EXPECT_DOUBLE_EQ(m.marza, 20);
    PrikazStavke p;
    // The chain for one piece is 100 + 20 = 120 before tax, 22 % of it is 26,40, and together
    // 146,40. The amounts multiply by the quantity 2, giving 292,80 for sales and 40 for the
    // margin.
    m.kolicina = 2;
    IzracunajStavku(m, p);
    EXPECT_EQ(p.nc, C(100));
    EXPECT_EQ(p.bezPoreza, C(120));
    EXPECT_EQ(p.porez, C(26.4));
    EXPECT_EQ(p.prodajna, C(146.4));
    EXPECT_EQ(p.prodajnaIznos, C(292.8));
    EXPECT_EQ(p.marzaIznos, C(40));
    EXPECT_NEAR(double(p.marzaStopa), 20, 1e-12);

    // The way back removes the tax and then the purchase price: 146,40 / 1,22 = 120, less 100 is
    // 20. The last call does the same with 100 / 1,22, about 81,97, which leaves a margin of about
    // -18,03.
    UnesenaProdajnaCijena(m, C(146.4), p.nc);
    EXPECT_NEAR(m.marza, 20, 1e-9) << "the selling price gives the margin back";
    UnesenaCijenaBezPoreza(m, C(110), p.nc);
    EXPECT_NEAR(m.marza, 10, 1e-12);
    UnesenaProdajnaCijena(m, C(100), p.nc);
    EXPECT_LT(m.marza, 0) << "a selling price below the purchase price gives a negative margin";
}

TEST(Kalkulacija, LaterStepsReadEarlierResultsAsShown)
{
    // NC 10,00005 shows as "10,00005" and enters the margin steps as 10,0000 (ties to even).
    StavkaKalkulacije s;
    // With the purchase price read back as 10,0000 the steps give 10 + 1 = 11, tax 2,75 and 13,75.
    // The quantity of 3 gives 30 and not about 30,00015, which shows that the amount uses the
    // rounded price too.
    s.kolicina = 3;
    s.fc = 10.00005;
    s.marza = 1;
    s.porezStopa = 25;
    PrikazStavke p;
    IzracunajStavku(s, p);
    EXPECT_EQ(p.nc, C(10));
    EXPECT_EQ(p.bezPoreza, C(11));
    EXPECT_EQ(p.porez, C(2.75));
    EXPECT_EQ(p.prodajna, C(13.75));
    EXPECT_EQ(p.ncIznos, C(30));
    // The half goes to the even neighbour, up to 10,0002 here and down to 10,0000 above.
    EXPECT_EQ(Procitano(10.00015), C(10.0002));
    EXPECT_EQ(Procitano(1.23456789), C(1.2346));
}

TEST(Kalkulacija, AZeroPurchasePriceStopsTheRunAndKeepsWhatFollows)
{
    StavkaKalkulacije s;
    s.kolicina = 1;
    s.fc = 100;
    s.marza = 5;
    // The same PrikazStavke serves both runs. The first fills it with a selling price of 105, and
    // only that lets the second run show which values it leaves alone.
    PrikazStavke p;
    IzracunajStavku(s, p);
    ASSERT_EQ(p.prodajna, C(105));
    // A discount of 100 on a price of 100 brings the purchase price to 0, where the run stops
    // before the margin and tax steps.
    s.rabat = 100;
    IzracunajStavku(s, p);
    EXPECT_EQ(p.nc, Currency());
    EXPECT_EQ(p.prodajna, C(105)) << "the later values keep their old text";
    // The cost rate is a share of the price less discount, which is now 0, so it has no value. The
    // discount rate is a share of the full price and still comes to 100.
    EXPECT_FALSE(p.trosStopa[0].has_value());
    ASSERT_TRUE(p.rabatStopa.has_value());
    EXPECT_NEAR(double(*p.rabatStopa), 100, 1e-12);
}

TEST(Kalkulacija, TotalsRoundAfterEachAddition)
{
    // Per item: NC 0,33336 -> 0,3334; 3 x 0,3334 = 1,0002; margin 3 x 0,11111 = 0,33333 -> 0,3333;
    // tax (0,11111 + 0,3334) x 22 x 3 / 100 = 0,2933766 -> 0,2934; cost 3 x 0,00001 -> 0.
    StavkaKalkulacije a;
    a.kolicina = 3;
    a.fc = 0.33335;
    a.tros = {0.00001, 0, 0, 0};
    a.marza = 0.11111;
    a.porezStopa = 22;
    // The same item goes in twice because one addition cannot tell the two ways of rounding apart:
    // 0,3333 + 0,3333 is 0,6666, while 2 x 0,33333 rounds to 0,6667.
    ZbrojKalkulacije z;
    z.Dodaj(a);
    z.Dodaj(a);
    EXPECT_EQ(z.nabava, C(2.0004));
    EXPECT_EQ(z.marza, C(0.6666)) << "not 0,6667 of the unrounded sum";
    EXPECT_EQ(z.porez, C(0.5868));
    EXPECT_EQ(z.tros[0], Currency()) << "0,00003 rounds away at each addition";
    // Both results are sums of the rounded totals: 2,0004 + 0,6666 = 2,6670, and with the tax of
    // 0,5868 added 3,2538.
    EXPECT_EQ(z.BezPoreza(), C(2.667));
    EXPECT_EQ(z.Prodaja(), C(3.2538));
}

TEST(Kalkulacija, TheItemCheckGoesInItsOrder)
{
    struct Slucaj {
        const char* opis;
        StavkaKalkulacije s;
        // Whether the article exists is handed to the check from outside; the item itself does not
        // carry the answer.
        bool artikl;
        // No value means that the item passes; otherwise both the message and the name of the
        // field at fault must match.
        std::optional<Odbijanje> ocekivano;
    };
    StavkaKalkulacije dobra;
    dobra.kolicina = 1;
    dobra.fc = 10;
    dobra.marza = -3;  // a negative margin is stored
    // Changes a copy of the good item, so a case fails for the change it makes and the cases do
    // not affect one another.
    const auto uz = [&](auto promjena) {
        StavkaKalkulacije s = dobra;
        promjena(s);
        return s;
    };
    // The "no article" case also has a quantity of 0 and still expects the article's message,
    // which fixes that check as the earlier one. The field names count costs from 1, so tros[2] is
    // reported as "Tros3".
    const Slucaj slucajevi[] = {
        {"a good item", dobra, true, std::nullopt},
        {"no article", uz([](auto& s) { s.kolicina = 0; }), false, Odbijanje{"Šifra artikla ne postoji!", "Sifra"}},
        {"quantity 0", uz([](auto& s) { s.kolicina = 0; }), true, Odbijanje{"Obavezan unos VEĆI od nule!", "Kolicina"}},
        {"negative foreign price",
         uz([](auto& s) { s.devFc = -1; }),
         true,
         Odbijanje{"Obavezan pozitivan unos!", "DevFc"}},
        {"price 0", uz([](auto& s) { s.fc = 0; }), true, Odbijanje{"Obavezan unos veći od nule!", "FC"}},
        {"negative discount", uz([](auto& s) { s.rabat = -1; }), true, Odbijanje{"Obavezan pozitivan unos!", "Rabat"}},
        {"negative cost 3",
         uz([](auto& s) { s.tros[2] = -0.01; }),
         true,
         Odbijanje{"Obavezan pozitivan unos!", "Tros3"}},
    };
    for (const Slucaj& c : slucajevi) EXPECT_EQ(ProvjeraStavkeKalkulacije(c.s, c.artikl), c.ocekivano) << c.opis;
}

// Sets the three values that spreading depends on; the remaining fields keep the defaults of
// StavkaKalkulacije.
StavkaKalkulacije Komada(double kolicina, double fc, double marza = 0)
{
    StavkaKalkulacije s;
    s.kolicina = kolicina;
    s.fc = fc;
    s.marza = marza;
    return s;
}

TEST(TroskoviKalkulacije, SpreadInProportionToTheInvoiceValue)
{
    // The base is 10 x 100 + 5 x 40 = 1200 and the factor 120 / 1200 = 0,1. Costs are stored per
    // piece, 10 and 4, so what is written comes to 10 x 10 + 5 x 4 = 120.
    std::vector<StavkaKalkulacije> s = {Komada(10, 100), Komada(5, 40)};
    RasporedTroskova r =
        RasporediTroskove(s, {C(120), {}, {}, {}}, MetodaTroskova::FiksnaMarza, SlucajTroskova::PovecanjeProdajne);
    EXPECT_EQ(r.osnovica[0], C(1200));
    EXPECT_EQ(r.faktor[0], C(0.1));
    EXPECT_DOUBLE_EQ(s[0].tros[0], 10);
    EXPECT_DOUBLE_EQ(s[1].tros[0], 4);
    EXPECT_EQ(r.upisano[0], C(120));

    // For cost 1 the base is 3000 and the factor 100 / 3000 becomes 0,0333, so 99,90 of the 100 is
    // written. Cost 2 has only the first item as its base: 50 / 1000 = 0,05, or 5 a piece.
    std::vector<StavkaKalkulacije> t = {Komada(10, 100), Komada(20, 100)};
    t[1].tros[1] = 5;  // keeps its cost 2 and takes no part in it
    r = RasporediTroskove(t, {C(100), C(50), {}, {}}, MetodaTroskova::FiksnaMarza, SlucajTroskova::PovecanjeProdajne);
    EXPECT_EQ(r.faktor[0], C(0.0333)) << "rounded before use";
    EXPECT_EQ(r.upisano[0], C(99.9));
    EXPECT_EQ(r.osnovica[1], C(1000));
    EXPECT_DOUBLE_EQ(t[1].tros[1], 5);
    EXPECT_DOUBLE_EQ(t[0].tros[1], 5);
    // The message lists all four costs, the ones not requested as 0,00, and shows amounts to two
    // decimals.
    EXPECT_EQ(PorukaRasporeda(r),
              "Raspoređivanje je uspješno završeno, rezultat TRAŽENO : UPISANO...\nTrošak1: 100,00 : 99,90\n"
              "Trošak2: 50,00 : 50,00\nTrošak3: 0,00 : 0,00\nTrošak4: 0,00 : 0,00");
}

TEST(TroskoviKalkulacije, AFixedPriceTakesTheCostsFromTheMargin)
{
    // Margin 3 and new costs 2 and 2 (invoice price 100, factors 0,02).
    struct Slucaj {
        SlucajTroskova slucaj;
        double tros1, tros2, marza;
    };
    // The new costs of 4 exceed the margin by 1, and the cases differ in where that 1 goes: the
    // second cost is cut to 1, the margin stops at 0 and the price rises, or the margin falls to 3
    // - 4 = -1.
    const Slucaj slucajevi[] = {
        {SlucajTroskova::SmanjivanjeTroskova, 2, 1, 0},
        {SlucajTroskova::PovecanjeProdajne, 2, 2, 0},
        {SlucajTroskova::NegativnaMarza, 2, 2, -1},
    };
    for (const Slucaj& c : slucajevi) {
        // RasporediTroskove changes the items in place, so every case starts from a new one.
        std::vector<StavkaKalkulacije> s = {Komada(1, 100, 3)};
        RasporediTroskove(s, {C(2), C(2), {}, {}}, MetodaTroskova::FiksnaCijena, c.slucaj);
        EXPECT_DOUBLE_EQ(s[0].tros[0], c.tros1) << int(c.slucaj);
        EXPECT_DOUBLE_EQ(s[0].tros[1], c.tros2) << int(c.slucaj);
        EXPECT_DOUBLE_EQ(s[0].marza, c.marza) << int(c.slucaj);
    }
    std::vector<StavkaKalkulacije> s = {Komada(1, 100, 3)};
    // With a fixed margin the choice of case has no effect: the cost is added in full and the
    // margin is not touched.
    RasporediTroskove(s, {C(2), {}, {}, {}}, MetodaTroskova::FiksnaMarza, SlucajTroskova::SmanjivanjeTroskova);
    EXPECT_DOUBLE_EQ(s[0].marza, 3) << "a fixed margin stays";
}

TEST(TroskoviKalkulacije, NothingRequestedOrNoBaseWritesNothing)
{
    std::vector<StavkaKalkulacije> s = {Komada(1, 100)};
    // The one item already carries cost 1, so it takes no part and the base is 0. The requested 10
    // then goes nowhere, and the item keeps its 1.
    s[0].tros[0] = 1;
    RasporedTroskova r =
        RasporediTroskove(s, {C(10), {}, {}, {}}, MetodaTroskova::FiksnaMarza, SlucajTroskova::PovecanjeProdajne);
    EXPECT_EQ(r.osnovica[0], Currency());
    EXPECT_EQ(r.upisano[0], Currency());
    EXPECT_FALSE(r.promijenjena[0]);
    EXPECT_DOUBLE_EQ(s[0].tros[0], 1);
}

TEST(TroskoviKalkulacije, RemovalGivesTheMarginBackOnAFixedPrice)
{
    std::vector<StavkaKalkulacije> s = {Komada(1, 100, 10)};
    s[0].tros = {1, 2, 0, 0};
    // The copy has to be made before the first removal, which clears the costs in `s`.
    std::vector<StavkaKalkulacije> m = s;
    ObrisiTroskove(s, MetodaTroskova::FiksnaCijena);
    // The margin takes over the removed costs, 10 + 1 + 2 = 13, so the price stays the same. With
    // a fixed margin, below, it remains 10.
    EXPECT_DOUBLE_EQ(s[0].marza, 13);
    EXPECT_EQ(s[0].tros, (std::array<double, 4>{}));
    ObrisiTroskove(m, MetodaTroskova::FiksnaMarza);
    EXPECT_DOUBLE_EQ(m[0].marza, 10);
    EXPECT_EQ(m[0].tros, (std::array<double, 4>{}));
}

}  // namespace

}  // namespace kontaro
