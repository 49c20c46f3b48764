// The fresh data tree: its directories, the rows the program relies on, the
// table password setting and the protection of what is already there.
#include "kontaro/data/Lozinke.h"
#include "kontaro/data/ZastitaTablica.h"
#include "kontaro/data/testing/PodaciTest.h"
#include "platform/base/Errors.h"
#include "platform/testing/Restricted.h"

#include <cerrno>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace kontaro {

namespace {

// Works on real paths from Data(), so it needs no directory globals. The tree is shared by the
// whole test program, so tests using it must only read.
TEST(Instalacija, DirectoriesOfTheTree)
{
    const InstaliraniPodaci& p = InstaliraniPodaci::Dohvati();
    std::vector<std::string> ocekivano = {"partner1", "praznePar", "prazneGod", "sistem", "skupne", "temp"};
    std::sort(ocekivano.begin(), ocekivano.end());
    // Directory iteration has no fixed order, so both lists are sorted. Comparing them whole makes
    // an unexpected extra entry fail as well as a missing one.
    std::vector<std::string> imena;
    for (const auto& e : std::filesystem::directory_iterator(p.Data(""))) imena.push_back(e.path().filename());
    std::sort(imena.begin(), imena.end());
    EXPECT_EQ(imena, ocekivano);
    EXPECT_TRUE(std::filesystem::is_directory(p.Data("partner1/skupnepar")));
    EXPECT_TRUE(std::filesystem::is_directory(p.Data("partner1/godina" + std::to_string(kTestnaGodina))));
}

// Checks rows that code looks up by fixed keys. EXPECT inside the loops lets one run report every
// missing key, while ASSERT guards the places where fields of the found record are read next.
TEST(Instalacija, RowsTheProgramReliesOn)
{
    // The globals belong to the whole process, so they are set again here and the test does not
    // depend on which one ran before.
    InstaliraniPodaci::Dohvati().PostaviGlobalne();
    TData d;
    OtvoriTablice({d.taSound}, PutSistem);
    for (const char* zvuk : {"obavijest",
                             "greska",
                             "greska_velika",
                             "greska_prekid_programa",
                             "upozorenje",
                             "upozorenje_veliko",
                             "ulazak_u_program",
                             "izlazak_iz_programa",
                             "copyright",
                             "brisanje_jednog_zapisa",
                             "spremanje_podataka",
                             "brisanje_vise_zapisa",
                             "kraj"})
        EXPECT_TRUE(d.taSound->FindKey({zvuk})) << zvuk;

    // This table is made by hand, with only its name set, and is opened through the same helper as
    // the module's tables.
    TTable netUser;
    netUser.SetTableName("netUser");
    OtvoriTablicu(&netUser, PutSistem);
    EXPECT_EQ(netUser.RecordCount(), kMjestaStanica);

    OtvoriTablice({d.taPop_sif, d.taVri_sif, d.taObrasci, d.taKorisnici, d.taPartneri}, PutSkupne);
    // An exact count: adding or removing a catalogue list in the installation means changing this
    // number too.
    EXPECT_EQ(d.taPop_sif->RecordCount(), 46);
    for (int kod : {1, 51, 52, 53, 54, 55, 56}) EXPECT_TRUE(d.taVri_sif->FindKey({"dokum_gk", kod})) << kod;
    for (auto [lista, kod] : std::vector<std::pair<const char*, int>>{{"auto_konta", 1},
                                                                      {"auto_konta", 7},
                                                                      {"naziv_predracuna", 1},
                                                                      {"tekst_izvod_saldakonti", 4},
                                                                      {"tekst_skladdok", 11},
                                                                      {"tipirnv", 3},
                                                                      {"tip_korisnika", 1},
                                                                      {"nacini_isplate_place", 1},
                                                                      {"nacini_isplate_place", 2},
                                                                      {"nacini_isplate_place", 3},
                                                                      {"radni_odnos", 1}})
        EXPECT_TRUE(d.taVri_sif->FindKey({lista, kod})) << lista << " " << kod;
    // Every value belongs to a list of the catalogue.
    for (d.taVri_sif->First(); !d.taVri_sif->Eof(); d.taVri_sif->Next())
        EXPECT_TRUE(d.taPop_sif->FindKey({d.taVri_sifSifrarnik->AsString()})) << d.taVri_sifSifrarnik->AsString();
    // A bank-statement code with its account, and a cash desk with its cash account.
    ASSERT_TRUE(d.taVri_sif->FindKey({"dokum_gk", 20}));
    // Reads the record the find above stands on, as the Left and Top checks further down do with
    // theirs.
    EXPECT_EQ(d.taVri_sifTip->AsInteger(), 1);
    EXPECT_FALSE(d.taVri_sifKonto->AsString().empty());

    EXPECT_EQ(d.taObrasci->RecordCount(), 44);
    ASSERT_TRUE(d.taObrasci->FindKey({"virmani_tip2", "mjestodatum"}));
    EXPECT_EQ(d.taObrasciLeft->AsInteger(), 395);
    EXPECT_EQ(d.taObrasciTop->AsInteger(), 313);

    ASSERT_TRUE(d.taPartneri->FindKey({kDemoFirma}));
    EXPECT_FALSE(d.taPartneriNaziv->AsString().empty());
}

// A stored value must differ from the password yet match it through LozinkaOdgovara.
TEST(Instalacija, UsersHaveDigestsNotPasswords)
{
    InstaliraniPodaci::Dohvati().PostaviGlobalne();
    TData d;
    OtvoriTablicu(d.taKorisnici, PutSkupne);
    // Default settings hold the same passwords the shared tree was made with, because
    // InstaliraniPodaci changes only the year.
    PostavkeInstalacije zadano;
    ASSERT_TRUE(d.taKorisnici->FindKey({0}));
    EXPECT_NE(d.taKorisniciLozinka->AsString(), zadano.lozinkaProjektanta);
    EXPECT_TRUE(LozinkaOdgovara(d.taKorisniciLozinka->AsString(), zadano.lozinkaProjektanta));
    ASSERT_TRUE(d.taKorisnici->FindKey({1}));
    EXPECT_TRUE(LozinkaOdgovara(d.taKorisniciLozinka->AsString(), zadano.lozinkaKorisnika));
    // The other user's password must be refused; without this, a check that accepts everything
    // would pass.
    EXPECT_FALSE(LozinkaOdgovara(d.taKorisniciLozinka->AsString(), zadano.lozinkaProjektanta));
}

// Covers the write and read of the setting together: length, file mode, a different value per
// installation, and both ways of failing.
TEST(Instalacija, TablePasswordIsASettingOfTheInstallation)
{
    InstaliraniPodaci::Dohvati().PostaviGlobalne();
    std::string lozinka = CitajLozinkuTablica(PutSistem);
    EXPECT_EQ(lozinka.size(), 8u);
    struct stat st {};
    ASSERT_EQ(::stat(InstaliraniPodaci::Dohvati().Data("sistem/zastita.cfg").c_str(), &st), 0);
    // The mask drops the file-type bits of st_mode; 0600 is read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Every installation gets its own.
    ScratchDir drugi;
    ZapisiNovuLozinkuTablica(drugi.Path());
    // Eight characters out of 64 give 2^48 passwords, so two equal ones by chance are not a
    // practical worry.
    EXPECT_NE(CitajLozinkuTablica(drugi.Path()), lozinka);
    ScratchDir bez;
    EXPECT_THROW(CitajLozinkuTablica(bez.Path()), EInOutError);
    // The file now exists but no line starts with the password key, so the reader reaches its
    // second error, not the one for a missing file.
    bez.Write("zastita.cfg", "nesto=drugo\n");
    EXPECT_THROW(CitajLozinkuTablica(bez.Path()), EInOutError);
}

// One unrelated file under data is enough for PripremiPodatke to return false and add nothing. A
// target folder that does not exist raises an error instead.
TEST(Instalacija, AnExistingTreeIsLeftAlone)
{
    ScratchDir mapa;
    mapa.Write("data/moje.txt", "podaci korisnika");
    EXPECT_FALSE(PripremiPodatke(mapa.Path()));
    EXPECT_EQ(mapa.List("data"), std::vector<std::string>{"moje.txt"});
    EXPECT_THROW(PripremiPodatke(mapa.File("nema")), EInOutError);
}

TEST(Instalacija, TheTreeIsTheOwnersAloneWhateverTheUmaskAndNoOtherUserReadsIt)
{
    ScratchDir mapa;
    ::chmod(mapa.Path().c_str(), 0755);  // others may pass, as in a shared folder
    // With a mask of 0 the system takes no permission bits away, so the modes checked below come
    // from the installing code alone.
    const mode_t stara = ::umask(0);
    const bool napravljeno = PripremiPodatke(mapa.Path());
    ::umask(stara);
    // Checked only after the old mask is back: a failing ASSERT leaves the test at once, and the
    // mask holds for the whole process.
    ASSERT_TRUE(napravljeno);
    struct stat st {};
    ASSERT_EQ(::stat(mapa.File("data").c_str(), &st), 0);
    // 07777 also covers the setuid, setgid and sticky bits, so none of them may be set either.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    if (mapa.Exists("data/skupne/tables.sqlite")) {  // not on a server
        ASSERT_EQ(::stat(mapa.File("data/skupne/tables.sqlite").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    EXPECT_EQ(mapa.List(), std::vector<std::string>{"data"}) << "nothing made aside is left";
    const std::string korisnici = mapa.File("data/skupne");
    // Even stat needs search permission on every folder of the path. The outer folder is 0755 and
    // lets others pass, so the refusal comes from inside the tree. The lambda hands back errno, or
    // 0 on success.
    const int greska = AsOrdinaryUser<int>([&] {
        struct stat s {};
        return ::stat((korisnici + "/tables.sqlite").c_str(), &s) == 0 ? 0 : errno;
    });
    // Only root can take on another user's identity; in any other run the process owns the tree
    // itself, so the result is not judged.
    if (::geteuid() == 0) {
        EXPECT_EQ(greska, EACCES) << "nobody reaches the users";
    }
}

// Goes through every table of the module and uses its description to pick those kept per firm or
// per year, so a table added to the schema is checked without touching this test.
TEST(Instalacija, TemplatesAreEmptyButForTheFirmSwitchesAndTheBasicPriceList)
{
    const InstaliraniPodaci& p = InstaliraniPodaci::Dohvati();
    TData d;
    for (TTable* t : d.Tablice()) {
        const OpisTablice& o = d.Opis(t);
        if (o.smjestaj != vdSkupnePar && o.smjestaj != vdGodina) continue;
        // Firm tables are opened in the praznePar template, year tables in prazneGod.
        OtvoriTablicu(t, p.Data(o.smjestaj == vdSkupnePar ? "praznePar" : "prazneGod"));
        bool prekidaci =
            o.komponenta == "taPrekidPar" || o.komponenta == "taVri_prekidPar" || o.komponenta == "taCjeniciPop";
        // Compares two truth values, so it fails both when a table meant to be empty has rows and
        // when one of the three exceptions has none.
        EXPECT_EQ(t->RecordCount() > 0, prekidaci) << t->Name;
        t->Close();
    }
}

TEST(Instalacija, TheFirmTemplateAndTheDemoFirmHoldTheBasicPriceListAlone)
{
    const InstaliraniPodaci& p = InstaliraniPodaci::Dohvati();
    // The template and the demo firm's own directory must agree; each pass makes a new module, so
    // nothing stays open from the previous directory.
    for (const char* mapa : {"praznePar", "partner1/skupnepar"}) {
        TData d;
        OtvoriTablicu(d.taCjeniciPop, p.Data(mapa));
        // ASSERT, because the code and name below are read from the first record, which must
        // exist.
        ASSERT_EQ(d.taCjeniciPop->RecordCount(), 1) << mapa;
        d.taCjeniciPop->First();
        EXPECT_EQ(d.taCjeniciPop->FieldByName("Sifra")->AsInteger(), 0) << mapa;
        EXPECT_EQ(d.taCjeniciPop->FieldByName("Naziv")->AsString(), "Osnovni cjenik") << mapa;
    }
}

}  // namespace

}  // namespace kontaro
