// The price-list register, driven by mouse and keys: numbering, its checks in
// order with their texts and focus, the protected basic list, a new code that
// takes the list's prices along, and a deletion that takes them all.
#include "kontaro/invoicing/_2500100CjeniciPop.h"
#include "kontaro/invoicing/tests/CjeniciTest.h"

namespace kontaro {

namespace {

// Checks the price-list register by clicking the buttons of its form and comparing whole tables
// afterwards, so that a side effect on another list would show. The helpers work on `f`, which has
// to be set before them, by Otvori or by the test itself. The tests put their lists and prices
// into the tables first and open the window after that. A refused save leaves the entry open, and
// several tests go on to correct that same entry and save it.
class CjeniciPop : public CjeniciTest {
protected:
    void Otvori()
    {
        Pozovi2500100CjeniciPop("meni");
        f = Aktivni<Tfm2500100CjeniciPop>();
        ASSERT_NE(f, nullptr);
    }
    // A save that fails with `tekst` and leaves the focus on `polje`.
    void SpremiOdbijeno(const std::string& tekst, const std::string& polje)
    {
        DialogScript script;
        // The answer is queued before the click because the message appears while the click is
        // still being handled.
        OdgovoriPoruci(script, tekst, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u) << tekst;
        // Compared with dsBrowse and not with dsInsert, as the helper serves both new lists and
        // lists being changed.
        EXPECT_NE(f->Stanje(), dsBrowse) << tekst;
        EXPECT_EQ(vcltest::FocusedControl(f), f->Polje(polje)) << tekst;
    }
    void Izmijeni(int sifra)
    {
        // bbIzmjena works on the current record, so the cursor has to stand on the wanted list
        // first.
        ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(sifra)}));
        ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
        ASSERT_EQ(f->Stanje(), dsEdit);
    }
    Tfm2500100CjeniciPop* f = nullptr;
};

TEST_F(CjeniciPop, TheFirstListGetsOneAndItsChecksRunInOrder)
{
    Otvori();
    EXPECT_EQ(f->Caption(), "Popis cjenika artikala i usluga");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // An empty register starts at 1; code 0 belongs to the basic list.
    EXPECT_EQ(f->Polje("Sifra")->Text(), "1");
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Naziv"));
    // Code and name are both empty now, and the message is about the code, so that check comes
    // first. The name is reported only once the code is filled in again.
    Upisi(f, "Sifra", "");
    SpremiOdbijeno("Neispravan unos u polje šifra, niste upisali podatak", "Sifra");
    Upisi(f, "Sifra", "1");
    SpremiOdbijeno("Neispravan unos, niste upisali podatak", "Naziv");
    Upisi(f, "Naziv", "Veleprodaja");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(Cjenici(), (std::vector<std::pair<int, std::string>>{{1, "Veleprodaja"}}));
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 1);
}

TEST_F(CjeniciPop, ATakenCodeBecomesTheHighestPlusOneAndTheSecondSaveStoresIt)
{
    Cjenik(0, "Osnovni cjenik");
    Cjenik(4, "Akcija");
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // The proposal is the highest code plus one, 4 + 1 = 5, and not the first free code, which
    // would be 1.
    EXPECT_EQ(f->Polje("Sifra")->Text(), "5");
    Upisi(f, "Naziv", "Maloprodaja");
    // Code 0 is taken. The refused save replaces it with 5 but stores nothing, so the user sees
    // the new code and has to confirm it with a second save.
    Upisi(f, "Sifra", "0");
    SpremiOdbijeno("Šifra već postoji, stavljam sljedeću veću...", "Sifra");
    EXPECT_EQ(f->Polje("Sifra")->Text(), "5");
    EXPECT_EQ(Cjenici().size(), 2u) << "nothing stored yet";
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(Cjenici(),
              (std::vector<std::pair<int, std::string>>{{0, "Osnovni cjenik"}, {4, "Akcija"}, {5, "Maloprodaja"}}));
}

TEST_F(CjeniciPop, NamesDifferingInCaseAreOneNameAndAListMayChangeOnlyItsCase)
{
    Cjenik(1, "alfa");
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f, "Naziv", "ALFA");
    SpremiOdbijeno("Naziv već postoji", "Naziv");
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    // The comparison ignores case, yet the list being changed does not count as its own duplicate:
    // otherwise "alfa" could not become "Alfa".
    Izmijeni(1);
    Upisi(f, "Naziv", "Alfa");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(Cjenici(), (std::vector<std::pair<int, std::string>>{{1, "Alfa"}}));
}

TEST_F(CjeniciPop, TheBasicListIsNeitherDeletedNorRecoded)
{
    Cjenik(0, "Osnovni cjenik");
    Cijena(0, 7, 20.0, std::nullopt);
    Otvori();
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(0)}));
    {
        // Deleting list 0 is refused silently: the script must not have been asked anything.
        DialogScript script;  // no question, no message
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_TRUE(script.Asked().empty());
    }
    Izmijeni(0);
    Upisi(f, "Sifra", "3");
    // The refusal puts 0 back into the field, so the same edit can go on, and the change of name
    // alone is then accepted.
    SpremiOdbijeno("Šifra osnovnog cjenika 0 se ne može mijenjati...", "Sifra");
    EXPECT_EQ(f->Polje("Sifra")->Text(), "0");
    Upisi(f, "Naziv", "Temeljni");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(Cjenici(), (std::vector<std::pair<int, std::string>>{{0, "Temeljni"}}));
    EXPECT_EQ(Cijene(), (std::vector<Red>{{0, 7, 20.0, std::nullopt}}));
}

// Both rows of list 2 move to code 9 with their values unchanged, whichever of the two price
// columns is filled. Article 1 also has a price in list 0, and that row must stay, so prices are
// picked by list and not by article.
TEST_F(CjeniciPop, ANewCodeTakesTheListsPricesAlongInTheSameSave)
{
    Cjenik(0, "Osnovni cjenik");
    Cjenik(2, "Akcija");
    Cijena(0, 1, 10.0, std::nullopt);
    Cijena(2, 1, std::nullopt, 12.5);
    Cijena(2, 3, 15.0, std::nullopt);
    Otvori();
    Izmijeni(2);
    Upisi(f, "Sifra", "9");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(Cjenici(), (std::vector<std::pair<int, std::string>>{{0, "Osnovni cjenik"}, {9, "Akcija"}}));
    EXPECT_EQ(Cijene(),
              (std::vector<Red>{{0, 1, 10.0, std::nullopt}, {9, 1, std::nullopt, 12.5}, {9, 3, 15.0, std::nullopt}}));
}

// Article 1 is priced in both lists, so a deletion that went by article would also take the row of
// list 0. The question is put twice: answer 1 backs out and answer 2 deletes the list together
// with its prices.
TEST_F(CjeniciPop, AListGoesWithAllItsPricesAndOthersKeepTheirs)
{
    Cjenik(0, "Osnovni cjenik");
    Cjenik(1, "Akcija");
    Cijena(0, 1, 10.0, std::nullopt);
    Cijena(1, 1, std::nullopt, 12.5);
    Cijena(1, 2, 15.0, std::nullopt);
    Otvori();
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(1)}));
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekućeg cjenika iz popisa zajedno sa svim cijenama?!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Cjenici().size(), 2u) << "\"&Odustani\" keeps the list";
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekućeg cjenika iz popisa zajedno sa svim cijenama?!", 2);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Cjenici(), (std::vector<std::pair<int, std::string>>{{0, "Osnovni cjenik"}}));
    EXPECT_EQ(Cijene(), (std::vector<Red>{{0, 1, 10.0, std::nullopt}}));
}

// Opens the window directly, since Otvori passes "meni" and this use is told apart by its caption
// prefix and the visible bbPrijenos.
TEST_F(CjeniciPop, InPickerUseTheChosenCodeGoesBack)
{
    Cjenik(0, "Osnovni cjenik");
    Cjenik(3, "Akcija");
    Pozovi2500100CjeniciPop("");
    f = Aktivni<Tfm2500100CjeniciPop>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Izbornik - Popis cjenika artikala i usluga");
    EXPECT_TRUE(f->bbPrijenos->Visible());
    // The search field is switched before typing so that "Ak" is matched against names: it finds
    // "Akcija" and moves the cursor to code 3.
    f->cbTrazi->SetItemIndex(1);
    ASSERT_TRUE(vcltest::Click(f->edTrazi));
    vcltest::TypeText("Ak");
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 3);
}

}  // namespace

}  // namespace kontaro
