// The settings file: the keys read in any letter case and code page, the
// widths, the fixed order of a written file and the header-line count.

#include "brissa/pos/Konfiguracija.h"
#include "platform/base/Paths.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class KonfiguracijaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPathSettings({dir.Path(), {}, {}});
        PostaviPocetnuKonfiguraciju();
    }
    void TearDown() override
    {
        ResetPathSettings();
        PostaviPocetnuKonfiguraciju();
    }
    std::vector<std::string> Kljucevi() const
    {
        std::vector<std::string> keys;
        std::istringstream in(dir.Read("Vora.ini"));
        for (std::string line; std::getline(in, line);)
            if (auto eq = line.find('='); eq != std::string::npos) keys.push_back(line.substr(0, eq));
        return keys;
    }
    ScratchDir dir;
};

TEST_F(KonfiguracijaTest, AMissingFileKeepsTheDefaultsAndTheFirstWriteMakesItInOrder)
{
    CitajKonfiguraciju();
    EXPECT_EQ(Medij, "A:");
    EXPECT_TRUE(MultiUser && NovaTraka && Supervisor && ImaDatum && ImaVrijeme);
    EXPECT_FALSE(AutoNaplata || AutoPrint || Povezanost);
    EXPECT_EQ(BrojKase, 1);
    EXPECT_EQ(Prn1, "COM2");
    EXPECT_EQ(Prn2, "LPT1");
    EXPECT_FALSE(dir.Exists("Vora.ini"));
    SnimiKonfiguraciju();
    std::vector<std::string> order = {"Medij",      "ImaVrijeme", "ImaDatum",    "NovaTraka",   "Supervisor",
                                      "AutoPrint",  "AutoGlava",  "ParaIspis",   "MultiUser",   "AutoNaplata",
                                      "AutoPotvrda", "SimpleCodes", "LadicaPrn", "Povezanost",  "BrojKase",
                                      "Prn1",       "Prn2"};
    for (int i = 1; i <= 8; ++i) order.push_back("Naziv" + std::to_string(i));
    order.push_back("Redova");
    EXPECT_EQ(Kljucevi(), order);
    EXPECT_NE(dir.Read("Vora.ini").find("MultiUser=1"), std::string::npos);
}

TEST_F(KonfiguracijaTest, KeysInAnyCaseCodePage1250AndTwoForTrue)
{
    dir.Write("Vora.ini", "[sysdude]\r\nautonaplata=2\r\nMULTIUSER=0\r\nbrojkase=7\r\n"
                          "naziv1=Tr\xe8ni centar \x9aljunak\r\nredova=1\r\n");
    CitajKonfiguraciju();
    EXPECT_TRUE(AutoNaplata);
    EXPECT_FALSE(MultiUser);
    EXPECT_EQ(BrojKase, 7);
    EXPECT_EQ(Naziv[0], "Trčni centar šljunak");
    EXPECT_EQ(Redova, 1);
    EXPECT_TRUE(Supervisor);  // missing: kept
}

TEST_F(KonfiguracijaTest, LongValuesAreCutAndAnOutOfRangeRegisterIsNotTaken)
{
    auto zz = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "ž";
        return s;
    };
    dir.Write("Vora.ini", "[SysDude]\nPrn1=COM22X\nNaziv2=" + zz(45) + "\nBrojKase=300\n");
    CitajKonfiguraciju();
    EXPECT_EQ(Prn1, "COM22");
    EXPECT_EQ(Naziv[1], zz(40));
    EXPECT_EQ(BrojKase, 1);
}

TEST_F(KonfiguracijaTest, TheHeaderLineCountIsTheLastLineFilled)
{
    struct Case {
        std::array<std::string, 8> lines;
        int count;
    };
    const Case cases[] = {
        {{}, 0},
        {{"a", "b", "c", "d", "e", "f", "g", "h"}, 8},
        {{"a", "b", "c", "d", "e", "f", "g", ""}, 7},
        {{"", "", "c", "", "", "", "", ""}, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(ZadnjiRedNaziva(c.lines), c.count);
}

}  // namespace
