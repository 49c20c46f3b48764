// The program directory and the directories of the current firm and year.
#include "kontaro/data/testing/PodaciTest.h"
#include "platform/base/Errors.h"
#include "platform/base/Paths.h"

#include <sys/stat.h>

namespace kontaro {

namespace {

// The path globals are derived in two steps, and both are checked here. PostaviPutanje takes the
// program directory from the file putPrograma in the run folder, or falls back to a default, and
// hangs the system, shared and temporary directories under it. PostaviFirmuIGodinu then builds the
// firm and year directories from TekuciPartner and TekucaGodina and hands the caption to the
// NaPromjenuFirme callback. All of these are globals, so a test sets what it needs before the
// call.
TEST(Putanje, ProgramDirectoryFromTheFileOrTheProgram)
{
    struct Slucaj {
        const char* sadrzaj;  // nullptr: no file
        const char* putPrograma;
    };
    const Slucaj slucajevi[] = {
        {nullptr, "C:\\PROGRAM\\"},
        {"D:\\APL\\PAS\\\r\ndrugi red\r\n", "D:\\APL\\"},
        {"d:\\apl\\", "D:\\APL\\"},
        {"d:\\pas\\apl\\", "D:\\PAS\\APL\\"},
        {"/srv/kontaro/", "/srv/kontaro/"},  // a local folder keeps its spelling
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.sadrzaj ? s.sadrzaj : "(no file)");
        ScratchDir dir;
        dir.UseAsRunFolder();
        const char* argv[] = {"kontaro"};
        InitCommandLine(1, argv);
        if (s.sadrzaj) dir.Write("putPrograma", s.sadrzaj);
        PostaviPutanje();
        EXPECT_EQ(PutPrograma, s.putPrograma);
        // The subdirectories are joined with backslashes even under a local folder such as
        // /srv/kontaro/.
        EXPECT_EQ(PutSistem, std::string(s.putPrograma) + "data\\sistem");
        EXPECT_EQ(PutSkupne, std::string(s.putPrograma) + "data\\skupne");
        EXPECT_EQ(PutTemp, std::string(s.putPrograma) + "data\\temp");
    }
}

TEST(Putanje, UnreadableFileIsAnInputOutputError)
{
    // Mode 0 does not stop root from reading, so the expected error would not come.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    ScratchDir dir;
    dir.UseAsRunFolder();
    dir.Write("putPrograma", "D:\\APL\\");
    ::chmod(dir.File("putPrograma").c_str(), 0);
    EXPECT_THROW(PostaviPutanje(), EInOutError);
}

TEST(Putanje, FirmAndYearDirectoriesAndTheButtonCaption)
{
    InstaliraniPodaci::Dohvati().PostaviGlobalne();
    TekuciPartner = "1";
    TekucaGodina = std::to_string(kTestnaGodina);
    std::string natpis;
    NaPromjenuFirme = [&](const std::string& n) { natpis = n; };
    PostaviFirmuIGodinu();
    // The callback holds a reference to the local natpis and has to be removed before that string
    // goes out of scope.
    NaPromjenuFirme = nullptr;
    EXPECT_EQ(PutFirme, "C:\\PROGRAM\\data\\partner1");
    EXPECT_EQ(PutSkupnePar, "C:\\PROGRAM\\data\\partner1\\skupnepar");
    EXPECT_EQ(PutGodine, "C:\\PROGRAM\\data\\partner1\\godina" + std::to_string(kTestnaGodina));
    EXPECT_EQ(natpis, "Demo d.o.o. god. " + std::to_string(kTestnaGodina));
    // The program's paths reach the tree on disk.
    EXPECT_TRUE(DirectoryExists(PutSkupnePar));
    EXPECT_TRUE(DirectoryExists(PutGodine));
}

// The button caption is the firm's name, " god. " and the year, cut to 50
// letters in all: a long name leaves the year out.
TEST(Putanje, TheFirmButtonCaptionHasAtMostFiftyLetters)
{
    ScratchDir skupne;
    KreirajTablice(skupne, {"partneri"});
    // The second name has 51 letters, so one "d" falls off and nothing of the year remains.
    // Letters are counted, not bytes: đ, ć and Š take two bytes each in UTF-8, and a cut by bytes
    // would come earlier.
    const struct {
        int sifra;
        const char* naziv;
        const char* natpis;
    } slucajevi[] = {
        {1, "Kraljević d.o.o.", "Kraljević d.o.o. god. 2024"},
        {2,
         "Građevinsko poduzeće Šćepanović i sinovi Čakovec dd",
         "Građevinsko poduzeće Šćepanović i sinovi Čakovec d"},
        {3, "Trgovačko društvo Žitnjak", "Trgovačko društvo Žitnjak god. 2024"},
        {4,
         "Poljoprivredna zadruga Đurđevac - proizvodnja i prodaja žita",
         "Poljoprivredna zadruga Đurđevac - proizvodnja i pr"},
    };
    TData d;
    OtvoriTablicu(d.taPartneri, skupne.Path());
    for (const auto& s : slucajevi) {
        d.taPartneri->Append();
        d.taPartneriSifra->SetAsInteger(s.sifra);
        d.taPartneriNaziv->SetAsString(s.naziv);
        d.taPartneri->Post();
    }
    d.taPartneri->Close();
    // The globals changed below are kept here and put back at the end, so that later tests find
    // them as they were.
    const std::string stare[] = {PutSkupne, TekuciPartner, TekucaGodina};
    PutSkupne = skupne.Path();
    TekucaGodina = "2024";
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        TekuciPartner = std::to_string(s.sifra);
        EXPECT_EQ(NatpisTekuceFirme(), s.natpis);
    }
    PutSkupne = stare[0];
    TekuciPartner = stare[1];
    TekucaGodina = stare[2];
}

}  // namespace

}  // namespace kontaro
