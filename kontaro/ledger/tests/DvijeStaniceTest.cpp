// The journal against other workstations, real second processes on the same
// business year: postings entered at once never share a posting number or a
// document number, and a posting edited at one cannot be edited or deleted
// at another.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/ledger/tests/DnevnikTest.h"

#include <set>

namespace kontaro {

namespace {

class DvijeStanice : public DnevnikTest {
protected:
    static std::vector<std::string> Druga(std::vector<std::string> argumenti)
    {
        argumenti.insert(argumenti.begin(), {KONTARO_DRUGA, PutSkupne, PutSkupnePar, PutGodine});
        return argumenti;
    }
};

TEST_F(DvijeStanice, PostingsEnteredAtOnceNeverShareANumber)
{
    Glava(1, 51, 1);
    Proces prva(Druga({"knjizi", "25"}));
    Proces druga(Druga({"knjizi", "25"}));
    EXPECT_EQ(prva.Red(), "gotovo");
    EXPECT_EQ(druga.Red(), "gotovo");
    EXPECT_EQ(prva.Zavrsi(), 0);
    EXPECT_EQ(druga.Zavrsi(), 0);
    const auto glave = Redovi("taDneGk", {"Knjizenje", "Dokument", "Godina", "Broj"});
    ASSERT_EQ(glave.size(), 51u);
    std::set<std::string> knjizenja, brojevi;
    for (const auto& g : glave) {
        knjizenja.insert(g[0]);
        brojevi.insert(g[1] + "/" + g[2] + "/" + g[3]);
    }
    EXPECT_EQ(knjizenja.size(), 51u);
    EXPECT_EQ(brojevi.size(), 51u);
}

TEST_F(DvijeStanice, APostingEditedElsewhereIsLockedAndNotDeleted)
{
    Glava(1, 51, 1);
    Stavka(1, 1, "4000", 10, 0);
    Stavka(1, 2, "1000", 0, 10);
    Proces druga(Druga({"uredi", "1"}));
    ASSERT_EQ(druga.Red(), "uredjuje");
    Tfm2000100Dnegk* f = Otvori();
    {
        DialogScript script;
        OdgovoriPoruci(script, "Zapis je zaključan !", 1);
        f->bbIzmjenaClick(nullptr);
    }
    EXPECT_EQ(f->NacinRada(), nrPregled);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekućeg knjiženja sa svim stavkama?!", 2);
        OdgovoriPoruci(script, "Ne može se obrisati zapis!", 1);
        f->bbBrisanjeClick(nullptr);
    }
    EXPECT_EQ(Broj("taDneGk"), 1);
    EXPECT_EQ(Broj("taStavGk"), 2);
    EXPECT_EQ(druga.Zavrsi(), 0);
    f->bbIzmjenaClick(nullptr);
    EXPECT_EQ(f->NacinRada(), nrGlava) << "released with the other window's edit";
}

}  // namespace

}  // namespace kontaro
