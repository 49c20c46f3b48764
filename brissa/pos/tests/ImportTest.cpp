// The code-list import: a medium of Paradox files written by pxlib (an
// independent writer) with Croatian names, merged into the register or
// replacing it, worked by the owner's clicks; a bad medium and another till
// holding the articles change nothing.

#include "PosTestSupport.h"

#include "brissa/pos/ArticlesForm.h"
#include "brissa/pos/CodeListImport.h"
#include "brissa/pos/ImportForm.h"
#include "brissa/pos/Konfiguracija.h"
#include "platform/base/CodePage.h"
#include "platform/testing/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <fstream>
#include <map>
#include <tuple>

#ifndef PX_WRITER
// Keeps the file compiling without the writer. The sentence then takes the program's place in the
// command, std::system returns non-zero, and the failure message in PisiParadox shows it.
#define PX_WRITER "pxlib's writer was not built"
#endif

namespace brissa {

namespace {

// Only A and B count as diskette drives, in either case, and the letter comes back upper-case; 0
// means no diskette, as for "D:". The folder text keeps its case, so "b:" stays "b:" while its
// drive is 'B'. A folder gets one closing backslash, and none is added where it already has one.
TEST(MediumFolder, AFolderGetsItsSeparatorADriveStaysAsItIs)
{
    struct Case {
        const char *medij, *mapa;
        char pogon;
    } cases[] = {
        {"A:", "A:", 'A'},
        {"b:", "b:", 'B'},
        {"C:\\PRIJENOS", "C:\\PRIJENOS\\", 0},
        {"C:\\PRIJENOS\\", "C:\\PRIJENOS\\", 0},
        {"D:", "D:", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapaMedija(c.medij), c.mapa) << c.medij;
        EXPECT_EQ(DisketniPogon(c.medij), c.pogon) << c.medij;
    }
}

// Name and type of each field, in the form the writer takes. PisiArtikleMedija must give its
// values in this order. NazivK is not among them, so a medium cannot bring one.
constexpr const char* kPoljaArtikala =
    "Sifra:A40,Naziv:A60,Code:I,JedMjere:A4,BarCode:A13,Tarifa:I,Cijena1:N,Porez:N,Cijena2:N";
// The rows in PisiTarifeMedija follow this order; their empty fourth value is Stopa2.
constexpr const char* kPoljaPoreza = "Code:+,Tarifa:A10,Naziv:A40,Stopa2:N,Stopa3:N";

// One article as the tables hold it; prices 0 are blanks.
struct Art {
    // The members stand in the order in which UpisiArtikle appends them, and the tests fill them
    // by position, so a member moved here changes the meaning of every list below.
    std::string sifra, naziv, nazivK;
    int code;
    std::string jedMjere, barCode;
    int tarifa;
    double cijena1, porez, cijena2;
    // Compares the prices exactly, with no tolerance, so test prices need to survive being written
    // with two decimals.
    bool operator==(const Art&) const = default;
};

// Lets gtest print an article readably when two maps differ.
std::ostream& operator<<(std::ostream& o, const Art& a)
{
    return o << a.code << " " << a.sifra << " '" << a.naziv << "' '" << a.nazivK << "' " << a.jedMjere << " "
             << a.barCode << " T" << a.tarifa << " " << a.cijena1 << "/" << a.porez << "/" << a.cijena2;
}

// Zero becomes an empty text, so the medium's field is blank and not a price of 0.00; 4.4 becomes
// "4.40".
std::string Broj(double v)
{
    if (v == 0) return "";
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

class ImportTest : public PosFormsTest {
protected:
    void SetUp() override
    {
        PosFormsTest::SetUp();
        // The media are made under this same folder, as drives/a and drives/c, which is where the
        // program finds A: and C: during the tests.
        data->dir.UseAsRunFolder();
        PostaviPocetnuKonfiguraciju();
        OdrzavanjeLokal(PutanjaLokal, "", 0);
        OdrzavanjeGlobal(PutanjaGlobal, "", 0);
        // Codes 1 and 2 come again on the merging medium and code 3 does not, so the three show
        // what is updated and what is kept. Only the first has a NazivK, to show that it outlives
        // an import.
        UpisiArtikle({{"10", "Mlijeko", "Mlij", 1, "kom", "111", 1, 8, 2, 10},
                      {"K", "Kruh", "", 2, "kom", "", 1, 4, 1, 5},
                      {"30", "Sol", "", 3, "kg", "", 1, 0.8, 0.2, 1}});
        TTable por;
        por.SetDatabaseName(PutanjaGlobal);
        por.SetTableName("POR_RN");
        por.Open();
        // A tariff that is on no medium. After an import there must be two tariffs and not three;
        // after a refused one, this one alone.
        por.AppendRecord({Variant(), Variant("STARA"), Variant("Stara tarifa"), Variant(), Variant(22.0)});
    }
    void TearDown() override
    {
        delete PrArt;
        delete UN_Artikala;
        // The tests change Medij and SimpleCodes, which are not members of the fixture and would
        // otherwise carry over into the next test.
        PostaviPocetnuKonfiguraciju();
        PosFormsTest::TearDown();
    }
    static void UpisiArtikle(const std::vector<Art>& arts)
    {
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("ART_RN");
        t.Open();
        // AppendRecord fills the fields by position, so this list has to follow the column order
        // of ART_RN. Artikli reads by name, so a slip here shows up in the comparisons.
        for (const Art& a : arts)
            t.AppendRecord({Variant(a.sifra),
                            Variant(a.naziv),
                            Variant(a.nazivK),
                            Variant(a.code),
                            Variant(a.jedMjere),
                            Variant(a.barCode),
                            Variant(a.tarifa),
                            Variant(a.cijena1),
                            Variant(a.porez),
                            Variant(a.cijena2)});
    }
    static std::map<int, Art> Artikli()
    {
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("ART_RN");
        t.Open();
        std::map<int, Art> out;
        for (t.First(); !t.Eof(); t.Next()) {
            auto s = [&](const char* f) { return t.FieldByName(f)->AsString(); };
            auto d = [&](const char* f) { return t.FieldByName(f)->AsFloat(); };
            Art a{s("Sifra"),
                  s("Naziv"),
                  s("NazivK"),
                  static_cast<int>(t.FieldByName("Code")->AsInteger()),
                  s("JedMjere"),
                  s("BarCode"),
                  static_cast<int>(t.FieldByName("Tarifa")->AsInteger()),
                  d("Cijena1"),
                  d("Porez"),
                  d("Cijena2")};
            // Keyed by Code, so two rows with the same Code would collapse into the later one: the
            // map's size counts different codes, not rows.
            out[a.code] = a;
        }
        return out;
    }
    // (Code, Tarifa, Naziv, Stopa3) of every tariff.
    static std::vector<std::tuple<int, std::string, std::string, double>> Tarife()
    {
        TTable t;
        t.SetDatabaseName(PutanjaGlobal);
        t.SetTableName("POR_RN");
        t.Open();
        // A list in the table's own order, so unlike the articles' map it would show a doubled
        // tariff.
        std::vector<std::tuple<int, std::string, std::string, double>> out;
        for (t.First(); !t.Eof(); t.Next())
            out.emplace_back(static_cast<int>(t.FieldByName("Code")->AsInteger()),
                             t.FieldByName("Tarifa")->AsString(),
                             t.FieldByName("Naziv")->AsString(),
                             t.FieldByName("Stopa3")->AsFloat());
        return out;
    }
    // A Paradox file of the medium, written by pxlib from rows of UTF-8 values.
    void PisiParadox(const std::string& mapa, const std::string& datoteka, const char* polja,
                     const std::vector<std::vector<std::string>>& redovi)
    {
        std::string tsv;
        for (const auto& r : redovi) {
            // The values are UTF-8 in the test but go into the file as code page 1250, so the
            // Croatian letters are tested through the import's conversion. Tabs part the values
            // because a name may hold a comma, as "šećer, ulje" does; a tab or line break inside a
            // value would shift the columns.
            for (std::size_t i = 0; i < r.size(); ++i) tsv += (i ? "\t" : "") + ToCodePage(r[i], CodePage::Cp1250);
            tsv += "\n";
        }
        data->dir.Write("rows.tsv", tsv);
        data->dir.MakeDir(mapa);
        // The single quotes keep the shell from splitting the field list and the paths, so none of
        // these may contain a single quote.
        std::string cmd = std::string(PX_WRITER) + " --fields '" + polja + "' '" +
                          data->dir.File(mapa + "/" + datoteka) + "' '" + data->dir.File("rows.tsv") + "'";
        // A fatal check ends only this helper. The calling test goes on without the file, so this
        // failure is the one to read first.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    void PisiArtikleMedija(const std::string& mapa, const std::vector<Art>& arts)
    {
        std::vector<std::vector<std::string>> redovi;
        // A tariff of 0 is written blank, like a price of 0, while Code is written for every
        // article. The article's nazivK is passed over, since the medium has no field for it.
        for (const Art& a : arts)
            redovi.push_back({a.sifra,
                              a.naziv,
                              std::to_string(a.code),
                              a.jedMjere,
                              a.barCode,
                              a.tarifa ? std::to_string(a.tarifa) : "",
                              Broj(a.cijena1),
                              Broj(a.porez),
                              Broj(a.cijena2)});
        PisiParadox(mapa, "DUDE_ART.DB", kPoljaArtikala, redovi);
    }
    void PisiTarifeMedija(const std::string& mapa)
    {
        PisiParadox(mapa,
                    "POR_RN.DB",
                    kPoljaPoreza,
                    {{"1", "25", "PDV 25 %", "", "25"}, {"2", "13", "PDV 13 % – šećer, ulje", "", "13"}});
    }
    // The import window opened and its button clicked, `odgovori` clicked in
    // the questions that follow, then the notice holding `poruka` read and closed.
    static void Uvezi(std::vector<const char*> odgovori, const std::string& poruka = "")
    {
        PrikaziPrijem(nullptr);
        ASSERT_TRUE(PrArt);
        ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Prijenos šifarnika .."; }));
        // The answers are queued before the button is clicked, because the questions come up while
        // the import runs. They are used in the order given, one for each "Pitanje" window.
        for (const char* o : odgovori) realinput::When("Pitanje", [o] { realinput::Click(o); });
        // The notice's window has the title "Pitanje" too, so its handler must be queued after all
        // the answers.
        if (!poruka.empty()) CitajPoruku(poruka);
        realinput::Click("Kopiranje šifarnika ...");
        realinput::Settle();
    }
    // The notice a step expects, read in its window and closed.
    static void CitajPoruku(const std::string& text)
    {
        // The text is captured by value: the handler runs after this function has returned, when a
        // reference could be dangling.
        realinput::When("Pitanje", [text] {
            auto texts = realinput::VisibleTexts();
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
                return t.find(text) != std::string::npos;
            })) << text;
            // Return is pressed whether or not the text was found, so a wrong notice fails the
            // check without leaving its window open.
            realinput::Key("Return");
        });
    }
};

TEST_F(ImportTest, MergingTakesWhatComesKeepsWhatDoesNotAndReplacesTheTariffs)
{
    Medij = "C:\\PRIJENOS";  // a folder on the disk: no diskette question
    SimpleCodes = true;
    PisiArtikleMedija("drives/c/PRIJENOS",
                      {{"10", "Mlijeko trajno 2,8 %", "", 1, "l", "3850001234567", 2, 0, 0, 0},  // no price
                       {"7", "Kruh bijeli", "", 2, "", "", 0, 4.4, 1.1, 5.5},                    // a one-character code
                       {"40", "Čaj od šipka", "", 4, "kut", "3850007654321", 1, 16, 4, 20}});
    PisiTarifeMedija("drives/c/PRIJENOS");
    // The articles' register was open and is only hidden: its tables close with the rest.
    PrikaziArtikle(nullptr);
    // The window must really be up before Escape is sent, or the key would go elsewhere.
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Unos artikala"; }));
    realinput::Key("Escape");
    ASSERT_TRUE(realinput::WaitUntil([] { return !UN_Artikala->Visible(); }));
    Uvezi({"Da"});  // keep the register's articles, add the new
    // Accepts a window that was destroyed as well as one that is only hidden.
    EXPECT_FALSE(PrArt && PrArt->Visible());
    // Articles are matched by Code, not by Sifra: the medium's "7" with Code 2 updates the bread,
    // which keeps its "K". Blank fields leave the register's values, so the milk keeps 8, 2 and 10
    // and the bread keeps "kom" and tariff 1. Code 3 is not on the medium and stays, code 4 is
    // added, and "Mlij" remains.
    std::map<int, Art> expected = {
        {1, {"10", "Mlijeko trajno 2,8 %", "Mlij", 1, "l", "3850001234567", 2, 8, 2, 10}},
        {2, {"K", "Kruh bijeli", "", 2, "kom", "", 1, 4.4, 1.1, 5.5}},
        {3, {"30", "Sol", "", 3, "kg", "", 1, 0.8, 0.2, 1}},
        {4, {"40", "Čaj od šipka", "", 4, "kut", "3850007654321", 1, 16, 4, 20}},
    };
    EXPECT_EQ(Artikli(), expected);
    using T = std::tuple<int, std::string, std::string, double>;
    // Merging applies to the articles only. The old "STARA" is gone and the medium's two tariffs
    // are the whole list.
    EXPECT_EQ(Tarife(), (std::vector<T>{{1, "25", "PDV 25 %", 25}, {2, "13", "PDV 13 % – šećer, ulje", 13}}));
}

TEST_F(ImportTest, ReplacingFromADisketteLeavesExactlyTheMediumsArticles)
{
    // Medij is left at its starting configuration, which is drive A:, so the import asks for the
    // diskette.
    PisiArtikleMedija(
        "drives/a",
        {{"40", "Čaj od šipka", "", 4, "kut", "", 1, 16, 4, 20}, {"50", "Đumbir", "", 5, "kg", "", 2, 8.85, 1.15, 10}});
    PisiTarifeMedija("drives/a");
    // Two answers for two questions: the first "Ne" chooses replacing, the second says that the
    // diskette is not in.
    Uvezi({"Ne", "Ne"});  // replace; the diskette is not in yet: nothing happens, the window stays
    EXPECT_TRUE(PrArt->Visible());
    EXPECT_EQ(Artikli().size(), 3u);
    // The window is still open from the first try, so the button is clicked again directly instead
    // of through Uvezi, which would open the window anew. The second handler also checks that the
    // question names drive A: before it answers "Da".
    realinput::When("Pitanje", [] { realinput::Click("Ne"); });
    realinput::When("Pitanje", [] {
        auto texts = realinput::VisibleTexts();
        EXPECT_TRUE(std::any_of(
            texts.begin(), texts.end(), [](const std::string& t) { return t.find("u disketni pogon A:") != t.npos; }));
        realinput::Click("Da");
    });
    realinput::Click("Kopiranje šifarnika ...");
    realinput::Settle();
    std::map<int, Art> expected = {
        {4, {"40", "Čaj od šipka", "", 4, "kut", "", 1, 16, 4, 20}},
        {5, {"50", "Đumbir", "", 5, "kg", "", 2, 8.85, 1.15, 10}},
    };
    // Comparing the whole map also proves that codes 1, 2 and 3 are gone, which a look at the two
    // new articles would not.
    EXPECT_EQ(Artikli(), expected);
    EXPECT_EQ(Tarife().size(), 2u);
}

// A medium that cannot be taken whole leaves the register's code lists as they were.
TEST_F(ImportTest, ABadMediumChangesNothingAndSaysWhatIsWrong)
{
    struct Case {
        const char* name;
        bool artikli, tarife;       // which files the medium has
        const char* poljaArtikala;  // their fields
        const char* poruka;
        bool osteceno = false;  // the articles' file cut short after its header
    } cases[] = {
        {"no tariffs", true, false, kPoljaArtikala, "Greška kod prijenosa šifarnika poreza."},
        {"no articles", false, true, kPoljaArtikala, "Greška kod prijenosa šifarnika artikli."},
        {"articles of another layout", true, true, "Sifra:A40,Naziv:A60,Code:I,Cijena2:N", "nisu polja šifarnika"},
        // In the program's words, naming the file; the engine's English only on the error output.
        {"damaged articles", true, true, kPoljaArtikala, "Tablica je oštećena: podaci se ne mogu pročitati.", true},
    };
    // Taken once before the loop: a case that changed anything would make the later ones fail as
    // well, so the first failing case is the one to look at.
    const auto artikli = Artikli();
    const auto tarife = Tarife();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string mapa = "drives/c/m" + std::to_string(++n);
        // Each case has its own folder, so no file of an earlier case can stand in for a missing
        // one. The folder is made as "m1" and asked for as "M1".
        Medij = "C:\\M" + std::to_string(n);  // found whatever the case
        if (c.artikli)
            PisiParadox(mapa, "DUDE_ART.DB", c.poljaArtikala, {{"40", "Čaj", "4", "kut", "", "1", "16", "4", "20"}});
        if (c.tarife) PisiTarifeMedija(mapa);
        data->dir.MakeDir(mapa);
        if (c.osteceno) {
            const std::string file = data->dir.File(mapa + "/DUDE_ART.DB");
            // The file is written whole first and then cut to 112 bytes. It still exists, so the
            // import has to fail on reading it and not with the notice for missing articles.
            std::filesystem::resize_file(file, 0x70);
        }
        // Capturing starts before the click and ends before the comparisons, so the text holds
        // what the import itself wrote.
        testing::internal::CaptureStderr();
        Uvezi({"Ne"}, c.poruka);  // replace
        const std::string stderrText = testing::internal::GetCapturedStderr();
        if (c.osteceno) {
            EXPECT_NE(stderrText.find("Corrupt table."), std::string::npos) << stderrText;
        }
        // In the case without tariffs the articles' file is good, and still no article may change:
        // one bad file refuses both lists.
        EXPECT_EQ(Artikli(), artikli);
        EXPECT_EQ(Tarife(), tarife);
    }
}

TEST_F(ImportTest, TheOtherTillHoldingTheArticlesRefusesTheImport)
{
    // A separate process on the same two folders, so the tables are held from outside the test's
    // own program, as by a second till.
    ChildProcess till({TILL_HELPER, PutanjaLokal, PutanjaGlobal});
    ASSERT_TRUE(till.Started());
    ASSERT_EQ(till.Ask("open"), "ok");  // its sale screen holds ART_RN.DB
    Medij = "C:\\PRIJENOS";
    PisiArtikleMedija("drives/c/PRIJENOS", {{"40", "Čaj od šipka", "", 4, "kut", "", 1, 16, 4, 20}});
    // The medium is complete and sound, which leaves the other till as the only reason for a
    // refusal.
    PisiTarifeMedija("drives/c/PRIJENOS");
    const auto artikli = Artikli();
    Uvezi({"Ne"}, "koristi druga kasa");
    EXPECT_EQ(Artikli(), artikli);
    // The one tariff from SetUp is still there; a tariff import that went through would have left
    // two.
    EXPECT_EQ(Tarife().size(), 1u);
    // The other till lets go of its tables before the fixture tears down the data they lie in.
    ASSERT_EQ(till.Ask("close"), "ok");
}

}  // namespace

}  // namespace brissa
