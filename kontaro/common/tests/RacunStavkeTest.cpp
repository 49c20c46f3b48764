// Tests of the invoice item arithmetic and of the documents' totals.
#include "kontaro/common/RacunStavke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kontaro {

namespace {

Currency Iznos(double v)
{
    return Currency::FromDouble(v);
}

TEST(RacunStavke, OneItemGivesItsPricesLineAmountAndBothTotals)
{
    const StavkaRacuna s{3, 10, 2.5, 0.5, 22};
    EXPECT_DOUBLE_EQ(double(CijenaPrijeRabata(s)), 12.5);
    EXPECT_DOUBLE_EQ(double(NetoCijena(s)), 12);
    EXPECT_EQ(ZaokruzenaNetoCijena(s).Raw(), 120000);
    EXPECT_NEAR(double(PorezPoJedinici(s)), 2.64, 1e-12);
    EXPECT_NEAR(double(CijenaSPorezom(s)), 14.64, 1e-12);
    EXPECT_NEAR(double(IznosStavke(s)), 43.92, 1e-12);

    const std::vector<StavkaRacuna> stavke = {s};
    const ZbrojeviZaslona zaslon = ZbrojiZaslon(stavke);
    EXPECT_EQ(zaslon.neto, Iznos(36.00));
    EXPECT_EQ(zaslon.bruto, Iznos(43.92));
    const ZbrojeviKnjige knjiga = ZbrojiZaKnjigu(stavke);
    EXPECT_EQ(knjiga.iznos, Iznos(43.92));
    EXPECT_EQ(knjiga.porez, Iznos(7.92));
    EXPECT_EQ(knjiga.Osnovica(), Iznos(36.00));
}

TEST(RacunStavke, TheScreenSumsTheUnroundedPriceTheVatBookThePriceToFourDecimals)
{
    const StavkaRacuna s{1000, 1.23456, 0, 0, 22};
    EXPECT_EQ(ZaokruzenaNetoCijena(s).Raw(), 12346);
    const std::vector<StavkaRacuna> stavke = {s};
    EXPECT_EQ(ZbrojiZaslon(stavke).bruto.RoundedTo(2), Iznos(1506.16));
    EXPECT_EQ(ZbrojiZaKnjigu(stavke).iznos.RoundedTo(2), Iznos(1506.21));
    EXPECT_EQ(ZbrojiZaKnjigu(stavke).iznos.Raw(), 15062120);
}

TEST(RacunStavke, NoItemsSumToZero)
{
    EXPECT_EQ(ZbrojiZaslon({}).neto, Currency());
    EXPECT_EQ(ZbrojiZaslon({}).bruto, Currency());
    EXPECT_EQ(ZbrojiZaKnjigu({}).iznos, Currency());
    EXPECT_EQ(ZbrojiZaKnjigu({}).porez, Currency());
}

TEST(RacunStavke, TiesOfTheFourthDecimalGoToTheEvenNeighbour)
{
    // A tie needs a price that binary floats hold exactly: 1/32 = 0,03125 and 3/32 = 0,09375.
    const struct {
        double nc;
        std::int64_t n4;
    } slucajevi[] = {{0.03125, 312}, {0.09375, 938}, {-0.03125, -312}, {1.5, 15000}};
    for (const auto& c : slucajevi) {
        const StavkaRacuna s{1, c.nc, 0, 0, 0};
        EXPECT_EQ(ZaokruzenaNetoCijena(s).Raw(), c.n4) << c.nc;
    }
    // Each step of a sum rounds to the even unit: two lines of 0,03125 each.
    const std::vector<StavkaRacuna> stavke = {{1, 0.03125, 0, 0, 0}, {1, 0.03125, 0, 0, 0}};
    EXPECT_EQ(ZbrojiZaslon(stavke).neto.Raw(), 624);  // 312,5 -> 312, then 624,5 -> 624
}

TEST(RacunStavke, RatesAndAmountsConvertBothWaysAndADivisionByZeroLeavesTheField)
{
    EXPECT_DOUBLE_EQ(*MarzaIzStope(10, 25), 2.5);
    EXPECT_FALSE(MarzaIzStope(0, 25));
    EXPECT_FALSE(MarzaIzStope(-1, 25));
    EXPECT_DOUBLE_EQ(*StopaMarze(10, 2.5), 25);
    EXPECT_FALSE(StopaMarze(0, 2.5));
    EXPECT_DOUBLE_EQ(MarzaIzCijene(10, 12.5), 2.5);
    EXPECT_DOUBLE_EQ(RabatIzStope(12.5, 4), 0.5);
    EXPECT_DOUBLE_EQ(*StopaRabata(12.5, 0.5), 4);
    EXPECT_FALSE(StopaRabata(0, 0.5));
}

TEST(RacunStavke, APriceWithTaxGivesTheMarginInBothDiscountModes)
{
    // 14,64 with 22 %: the tax part 2,64 (26400 units), 12,00 without tax.
    const StavkaRacuna s{3, 10, 0, 0.5, 22};
    // The discount amount stays: 12 + 0,5 - 10.
    EXPECT_NEAR(*MarzaIzCijeneSPorezom(14.64, s, false, 4), 2.5, 1e-12);
    // The discount rate of 4 % stays: 12 x 100 / 96 - 10.
    EXPECT_NEAR(*MarzaIzCijeneSPorezom(14.64, s, true, 4), 2.5, 1e-12);
    // A rate of 100 % would divide by zero: the margin keeps what it had.
    EXPECT_FALSE(MarzaIzCijeneSPorezom(14.64, s, true, 100));
    // The tax part is rounded to whole units first: 1,00 with 22 % is 0,1803 of tax.
    const StavkaRacuna bez{1, 0, 0, 0, 22};
    EXPECT_NEAR(*MarzaIzCijeneSPorezom(1.00, bez, false, 0), 0.8197, 1e-12);
}

}  // namespace

}  // namespace kontaro
