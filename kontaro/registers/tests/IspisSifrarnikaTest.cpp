// The code-list prints read back from PDF by pdftotext: all lists grouped by
// list, one list with its formatted texts, the catalogue; and the print
// button's way into the preview.
#include "kontaro/common/IspisPopisa.h"
#include "kontaro/common/_0002000Preview.h"
#include "kontaro/registers/_0001500Pop_sif.h"
#include "kontaro/registers/_0001700Vri_sif.h"
#include "kontaro/registers/tests/RegistriTest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kontaro {

namespace {

// Fills the code lists with known values, prints them and searches the text for what must and must
// not appear. Tests of the print itself pass a report to Tekst, which exports it to PDF and reads
// the text back, and then compare where words stand in it. The window tests open a register, press
// its buttons and look at the open forms or at the register's state. Both kinds rely on the lists
// that SetUp adds.
class IspisSifrarnika : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        DodajPopis({.sifrarnik = "valuta", .naziv = "Popis valuta"});
        DodajVrijednost("valuta", 1, "EUR");
        DodajVrijednost("valuta", 2, "USD");
        DodajPopis({.sifrarnik = "tekst_racunivp", .naziv = "Tekstovi na računima", .tekst = true});
        // The formatted text checks two things at once: \'e6 is the code page 1250 byte for ć, and
        // "osam" is a bold run in the middle of the sentence. Read back correctly it is "Plaćanje
        // u roku osam dana".
        DodajVrijednost("tekst_racunivp",
                        1,
                        "Podnožje",
                        false,
                        "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Pla\\'e6anje u roku \\b "
                        "osam\\b0  dana\\par}");
        DodajVrijednost("tekst_racunivp", 2, "Napomena", false, "Hvala na povjerenju");
        TData d;
        // The current partner is the firm itself; its name and town make up the firm line "Čvor
        // d.o.o. Đakovo" that the all-lists test looks for.
        DodajRed(d.taPartneri,
                 PutSkupne,
                 {{"Sifra", Variant(std::stoi(TekuciPartner))},
                  {"Naziv", Variant("Čvor d.o.o.")},
                  {"Mjesto", Variant("Đakovo")}});
    }
    // Needs pdftotext on the path. The layout option keeps the words in page order, which the
    // position comparisons in the tests depend on. Each call overwrites the files of the one
    // before.
    std::string Tekst(TIspisPopisa& ispis)
    {
        const std::string pdf = izlaz_.File("ispis.pdf");
        std::string greska;
        EXPECT_TRUE(ispis.qrIspis.ExportToPdf(pdf, &greska)) << greska;
        const std::string txt = izlaz_.File("ispis.txt");
        EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
        std::ifstream ulaz(txt);
        std::stringstream s;
        s << ulaz.rdbuf();
        return s.str();
    }
    ScratchDir izlaz_;
};

TEST_F(IspisSifrarnika, AllListsPrintAGroupPerListWithoutTheTexts)
{
    Tfm0001701Vri_sifIspis ispis;
    // An empty list name selects all lists.
    ispis.PostaviSifrarnik("");
    const std::string t = Tekst(ispis.Ispis());
    EXPECT_NE(t.find("Svi šifrarnici"), std::string::npos) << t;
    // The positions are compared below, so both list names must be found first.
    const auto valuta = t.find("valuta"), tekstovi = t.find("tekst_racunivp");
    ASSERT_NE(tekstovi, std::string::npos) << t;
    ASSERT_NE(valuta, std::string::npos) << t;
    EXPECT_LT(tekstovi, t.find("Podnožje")) << "each list's values under its group";
    // The lists come out by name, not in the order SetUp added them: tekst_racunivp with its
    // values stands before valuta with EUR and USD.
    EXPECT_LT(t.find("Napomena"), valuta);
    EXPECT_LT(valuta, t.find("USD"));
    // The word "osam" occurs only inside the formatted text, so its absence shows that the text
    // was left out.
    EXPECT_EQ(t.find("osam"), std::string::npos) << "no formatted text in the all-lists print";
    EXPECT_NE(t.find("Ispisano:"), std::string::npos);
    EXPECT_NE(t.find("Stranica: 1"), std::string::npos);
    EXPECT_NE(t.find("Čvor d.o.o. Đakovo"), std::string::npos) << "the firm line";
}

TEST_F(IspisSifrarnika, AListWithTextsPrintsEachValuesFormattedText)
{
    Tfm0001701Vri_sifIspis ispis;
    ispis.PostaviSifrarnik("tekst_racunivp");
    const std::string t = Tekst(ispis.Ispis());
    EXPECT_NE(t.find("Tekstovi na računima"), std::string::npos) << t;
    // Found as one piece only if the ć is decoded and the bold word joins its neighbours on one
    // line.
    EXPECT_NE(t.find("Plaćanje u roku osam dana"), std::string::npos) << t;
    EXPECT_NE(t.find("Hvala na povjerenju"), std::string::npos) << t;
    EXPECT_LT(t.find("Podnožje"), t.find("Plaćanje"));
    EXPECT_EQ(t.find("USD"), std::string::npos) << "only the list's values";
    EXPECT_EQ(t.find("Zaštićen"), std::string::npos) << "the protection column is off for one list";
}

TEST_F(IspisSifrarnika, TheCatalogueListsEveryList)
{
    // Declared before the report, which reads this table while Tekst exports it, so the table
    // outlives the report.
    TData d;
    OtvoriTablicu(d.taPop_sif, PutSkupne);
    TIspisPopisa ispis("Popis šifrarnika", d.taPop_sif);
    ispis.DodajStupac("Sifrarnik", "Šifrarnik", 40);
    ispis.DodajStupac("Naziv", "Naziv šifrarnika", 80);
    const std::string t = Tekst(ispis);
    EXPECT_NE(t.find("Popis valuta"), std::string::npos) << t;
    EXPECT_NE(t.find("tekst_racunivp"), std::string::npos) << t;
}

TEST_F(IspisSifrarnika, ThePrintButtonShowsTheListInThePreview)
{
    Pozovi0001700Vri_sif("valuta", "meni");
    auto* f = dynamic_cast<Tfm0001700Vri_sif*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    Tfm0002000Preview* pregled = nullptr;
    // The preview is looked for among all open forms, so the test does not depend on which one is
    // active.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* p = dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i))) pregled = p;
    ASSERT_NE(pregled, nullptr);
    EXPECT_NE(pregled->Caption().find("Popis valuta"), std::string::npos) << pregled->Caption();
}

TEST_F(IspisSifrarnika, AListWithNoValuesPrintsNothing)
{
    // The list is in the catalogue but has no value, so the window opens and the button can be
    // pressed, yet no preview may appear.
    DodajPopis({.sifrarnik = "djelatnost", .naziv = "Popis djelatnosti"});
    Pozovi0001700Vri_sif("djelatnost", "meni");
    auto* f = dynamic_cast<Tfm0001700Vri_sif*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    for (int i = 0; i < Screen->FormCount(); ++i)
        EXPECT_EQ(dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i)), nullptr) << "no empty preview";
}

TEST_F(IspisSifrarnika, TheCatalogueWindowChecksInThePlainBox)
{
    Pozovi0001500Pop_sif();
    auto* f = dynamic_cast<Tfm0001500Pop_sif*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Popis šifrarnika");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Sifrarnik"));
    // SetUp has already added a list "valuta", so the save must be refused as a duplicate.
    Upisi(f, "Sifrarnik", "valuta");
    Upisi(f, "Naziv", "Druge valute");
    DialogScript script;
    // The answer is queued before the click, because the box opens while the click is still being
    // handled.
    script.ExpectMessage("podatak već postoji").Answer(1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    // The refused row stays in entry, so correcting the one field is enough to save it.
    EXPECT_EQ(f->Stanje(), dsInsert);
    Upisi(f, "Sifrarnik", "zemlja");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    // Two lists from SetUp and "zemlja"; the refused "valuta" added nothing.
    EXPECT_EQ(f->Pregled()->RecordCount(), 3);
    EXPECT_EQ(script.Pending(), 0u);
}

}  // namespace

}  // namespace kontaro
