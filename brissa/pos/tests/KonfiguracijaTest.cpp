// The settings file: the keys read in any letter case and code page, the
// widths, the fixed order of a written file and the header-line count.

#include "brissa/pos/Konfiguracija.h"
#include "platform/base/Paths.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace brissa {

namespace {

// Each test works on its own scratch directory and on configuration globals reset before and after
// it, so a value read from one test's file cannot reach the next test.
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
    // Lists the keys of the written file in file order by taking the text before the first equals
    // sign of each line. The section line has no equals sign and so drops out, and a key written
    // twice would appear twice.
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
    // Reading without a file must leave the values set in SetUp alone and must not create the
    // file; only the write further down does that.
    CitajKonfiguraciju();
    EXPECT_EQ(Medij, "A:");
    EXPECT_TRUE(MultiUser && NovaTraka && Supervisor && ImaDatum && ImaVrijeme);
    EXPECT_FALSE(AutoNaplata || AutoPrint || Povezanost);
    EXPECT_EQ(BrojKase, 1);
    EXPECT_EQ(Prn1, "COM2");
    EXPECT_EQ(Prn2, "LPT1");
    EXPECT_FALSE(dir.Exists("Vora.ini"));
    SnimiKonfiguraciju();
    std::vector<std::string> order = {"Medij",
                                      "ImaVrijeme",
                                      "ImaDatum",
                                      "NovaTraka",
                                      "Supervisor",
                                      "AutoPrint",
                                      "AutoGlava",
                                      "ParaIspis",
                                      "MultiUser",
                                      "AutoNaplata",
                                      "AutoPotvrda",
                                      "SimpleCodes",
                                      "LadicaPrn",
                                      "Povezanost",
                                      "BrojKase",
                                      "Prn1",
                                      "Prn2"};
    // Naziv1 to Naziv8 follow the 17 keys above and Redova closes the list, 26 keys in all.
    // Comparing whole vectors catches a missing or extra key as well as a wrong order.
    for (int i = 1; i <= 8; ++i) order.push_back("Naziv" + std::to_string(i));
    order.push_back("Redova");
    EXPECT_EQ(Kljucevi(), order);
    EXPECT_NE(dir.Read("Vora.ini").find("MultiUser=1"), std::string::npos);
}

TEST_F(KonfiguracijaTest, KeysInAnyCaseCodePage1250AndTwoForTrue)
{
    // The section name is in lower case too. Byte e8 is č and 9a is š in code page 1250, while the
    // expected text below is UTF-8, so reading has to convert.
    dir.Write("Vora.ini",
              "[sysdude]\r\nautonaplata=2\r\nMULTIUSER=0\r\nbrojkase=7\r\n"
              "naziv1=Tr\xe8ni centar \x9aljunak\r\nredova=1\r\n");
    CitajKonfiguraciju();
    EXPECT_TRUE(AutoNaplata);
    EXPECT_FALSE(MultiUser);
    EXPECT_EQ(BrojKase, 7);
    EXPECT_EQ(Naziv[0], "Trčni centar šljunak");
    EXPECT_EQ(Redova, 1);
    EXPECT_TRUE(Supervisor);  // missing: kept
}

// The file stays in code page 1250: what the program writes is what a 1250
// editor shows, and a file of 1250 read and written again keeps its bytes.
TEST_F(KonfiguracijaTest, TheFileIsWrittenInCodePage1250AndARoundTripKeepsItsBytes)
{
    const std::string naslov = "Trgovina Čačić-Đurđević, Šibenik Žuta";  // č ć đ š ž and capitals
    // The literal is broken after c8 and f0 because a hex escape takes in every hex digit that
    // follows, and the next letters, a and e, would be read as part of it.
    const std::string naslov1250 = "Trgovina \xc8"
                                   "a\xe8i\xe6-\xd0ur\xf0"
                                   "evi\xe6, \x8aibenik \x8euta";
    // The bytes can only match if this text already has the writer's form: its key order, CRLF
    // line ends, 0 or 1 for flags, and empty Naziv keys written out. Medij, NovaTraka and BrojKase
    // differ from the defaults, so writing defaults instead of the values read would fail.
    std::string file = "[SysDude]\r\nMedij=C:\\PRIJENOS\r\nImaVrijeme=1\r\nImaDatum=1\r\nNovaTraka=0\r\n"
                       "Supervisor=1\r\nAutoPrint=0\r\nAutoGlava=0\r\nParaIspis=0\r\nMultiUser=1\r\n"
                       "AutoNaplata=0\r\nAutoPotvrda=0\r\nSimpleCodes=0\r\nLadicaPrn=0\r\nPovezanost=0\r\n"
                       "BrojKase=2\r\nPrn1=COM2\r\nPrn2=LPT1\r\nNaziv1=" +
                       naslov1250 +
                       "\r\nNaziv2=\xe8\xe6\xf0\x9a\x9e\r\n"
                       "Naziv3=\r\nNaziv4=\r\nNaziv5=\r\nNaziv6=\r\nNaziv7=\r\nNaziv8=\r\nRedova=2\r\n";
    dir.Write("Vora.ini", file);
    CitajKonfiguraciju();
    EXPECT_EQ(Naziv[0], naslov);
    EXPECT_EQ(Naziv[1], "čćđšž");
    SnimiKonfiguraciju();
    EXPECT_EQ(dir.Read("Vora.ini"), file);

    // A fresh file written by the program reads back in a 1250 editor (iconv) as typed.
    std::filesystem::remove(dir.File("Vora.ini"));
    // The reset clears the names read above, so the header in the new file can come only from the
    // assignment below.
    PostaviPocetnuKonfiguraciju();
    Naziv[0] = naslov;
    Redova = 1;
    SnimiKonfiguraciju();
    const std::string written = dir.Read("Vora.ini");
    EXPECT_NE(written.find("Naziv1=" + naslov1250), std::string::npos);
    const std::string command = "iconv -f CP1250 -t UTF-8 '" + dir.File("Vora.ini") + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string decoded;
    char buffer[4096];
    // The pipe is read until it is empty before pclose, whose zero result then shows that iconv
    // ran and accepted every byte.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) decoded.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_NE(decoded.find("Naziv1=" + naslov), std::string::npos) << decoded;
}

TEST_F(KonfiguracijaTest, LongValuesAreCutAndAnOutOfRangeRegisterIsNotTaken)
{
    // Each ž takes two bytes in UTF-8, so the 40 letters kept from 45 are 80 bytes: the width
    // counts characters, not bytes.
    auto zz = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "ž";
        return s;
    };
    // Lines ending in a bare LF are read as well. COM22X loses its sixth character, while 300 is
    // not cut or clamped but ignored, which leaves register 1.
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
    // Blank lines before the last filled one count: with only the third line filled the result is
    // 3, not 1.
    const Case cases[] = {
        {{}, 0},
        {{"a", "b", "c", "d", "e", "f", "g", "h"}, 8},
        {{"a", "b", "c", "d", "e", "f", "g", ""}, 7},
        {{"", "", "c", "", "", "", "", ""}, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(ZadnjiRedNaziva(c.lines), c.count);
}

}  // namespace

}  // namespace brissa
