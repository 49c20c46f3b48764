// Tests of amounts spelt out in words as the printed documents show them.
#include "kontaro/common/_0010200FuncSpec.h"

#include <gtest/gtest.h>

#include <string>

namespace kontaro {

namespace {

// Runs IznosSlovima over a table of amounts and compares the words exactly, spaces included. Each
// row's raw value goes through Iznos to a Currency, and its name becomes part of the generated
// test's name. Raw values count ten-thousandths, so 21'5000 stands for 21.50.
Currency Iznos(std::int64_t rawTenThousandths)
{
    return Currency::FromRaw(rawTenThousandths);
}

struct Slucaj {
    // GoogleTest builds the test name from this, so it must be unique and hold only letters,
    // digits and underscores.
    const char* naziv;
    std::int64_t raw;  // amount x 10000
    std::string rijeci;
};

class IznosSlovimaTest : public ::testing::TestWithParam<Slucaj> {};

TEST_P(IznosSlovimaTest, SpellsTheAmountAsPrinted)
{
    EXPECT_EQ(IznosSlovima(Iznos(GetParam().raw)), GetParam().rijeci);
}

// Zero lipa ends without a space, other lipa counts end with one, and an amount below one kuna
// starts with a space. 10'0050 is 10.005 and rounds up to one lipa. Below zero, even by one raw
// unit, and at a thousand million the result is empty.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, IznosSlovimaTest,
    ::testing::Values(
        Slucaj{"jedna_kuna", 1'0000, "Jedna KUNA i Nula LIPA"}, Slucaj{"samo_lipe", 500, " KUNA i Pet LIPA "},
        Slucaj{"dvadeset_jedna_pedeset", 21'5000, "DvadesetJedna KUNA i Pedeset LIPA "},
        Slucaj{"jedanaest_jedanaest", 11'1100, "Jedanaest KUNA i Jedanaest LIPA "},
        Slucaj{"tisucu_dvjesto", 1234'5600, "JednaTisućaDvijestotineTridesetČetiri KUNE i PedesetŠest LIPA "},
        Slucaj{"dvanaest_tisuca", 12000'0000, "DvanaestTisuća KUNA i Nula LIPA"},
        Slucaj{"dvadeset_tisuca", 20000'0000, "DvadesetTisuća KUNA i Nula LIPA"},
        Slucaj{"sto_tisuca", 100000'0000, "StotinuTisuća KUNA i Nula LIPA"},
        Slucaj{"milijun", 1000000'0000, "JedanMilion KUNA i Nula LIPA"},
        Slucaj{"zaokruzeno_na_lipu", 10'0050, "Deset KUNA i Jedna LIPA "}, Slucaj{"nula", 0, " KUNA i Nula LIPA"},
        Slucaj{"dvije_kune_tri_lipe", 2'0300, "Dvije KUNE i Tri LIPE "},
        Slucaj{"jedna_tisuca_nula_stotina", 1005'0000, "JednaTisućaPet KUNA i Nula LIPA"},
        Slucaj{"petsto_tisuca_i_nesto", 513017'1900, "PetstotinaTrinaestTisućaSedamnaest KUNA i Devetnaest LIPA "},
        Slucaj{"dvadeset_milijuna", 20000000'0000, "DvadesetMiliona KUNA i Nula LIPA"},
        Slucaj{"najveci",
               999999999'9900,
               "DevetstotinaDevedesetDevetMilionaDevetstotinaDevedesetDevetTisuća"
               "DevetstotinaDevedesetDevet KUNA i DevedesetDevet LIPA "},
        Slucaj{"negativan", -1'0000, ""}, Slucaj{"negativan_mali", -1, ""},
        Slucaj{"milijarda_izvan_rijeci", 1000000000'0000, ""}),
    [](const ::testing::TestParamInfo<Slucaj>& info) { return std::string(info.param.naziv); });

}  // namespace

}  // namespace kontaro
