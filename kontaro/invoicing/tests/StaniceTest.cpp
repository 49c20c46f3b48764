// Two real workstations on one firm: while the other holds the firm's lock
// table, a price list is neither saved nor deleted and neither run writes
// anything; a list the other edits is locked here.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/invoicing/_2500100CjeniciPop.h"
#include "kontaro/invoicing/_2500101Cjenici.h"
#include "kontaro/invoicing/_2500102CjeniciKopiranje.h"
#include "kontaro/invoicing/_2500103CjeniciPovecanje.h"
#include "kontaro/invoicing/tests/CjeniciTest.h"

namespace kontaro {

namespace {

using std::nullopt;

// Sets the price-list windows against a helper process that holds either a whole lock table
// (`zakljucaj`) or a single record (`uredi`). The helper prints a line once it has its hold, and
// each test reads that line before it touches a window. A held table is met when something is
// written, while a held record is already met on the click that opens it for editing. Lists 0 and
// 1 and the one price from SetUp are what the refused actions could have changed.
class Stanice : public CjeniciTest {
protected:
    void SetUp() override
    {
        CjeniciTest::SetUp();
        Cjenik(0, "Osnovni cjenik");
        Cjenik(1, "Akcija");
        Cijena(1, 1, 20.0, nullopt);
        CekanjeZakljucavanja = [this](int) { ++cekanja_; };
    }
    // Puts the helper program in front of its arguments, as Proces takes both in one list. The
    // vector is passed by value, so the insertion does not touch the caller's.
    static std::vector<std::string> Pomocnik(std::vector<std::string> argumenti)
    {
        argumenti.insert(argumenti.begin(), KONTARO_STANICA);
        return argumenti;
    }
    int cekanja_ = 0;
};

TEST_F(Stanice, WhileTheOtherHoldsTheFirmsLockNothingIsSavedDeletedCopiedOrChanged)
{
    Proces druga(Pomocnik({"zakljucaj", PutSkupnePar, "_lockSkupnePar", "3000"}));
    ASSERT_EQ(druga.Red(), "zakljucano");
    const std::string zakljucavanje = "Neuspjelo zaključavanje datoteke, probajte ponovo!";

    Pozovi2500100CjeniciPop("meni");
    auto* f = Aktivni<Tfm2500100CjeniciPop>();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f, "Naziv", "Maloprodaja");
    {
        DialogScript script;
        OdgovoriPoruci(script, zakljucavanje, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u);
        // The counter is never set back and the later refusals may add to it, so the exact figure
        // is checked only here, after the first one.
        EXPECT_EQ(cekanja_, 9);
        EXPECT_EQ(f->Stanje(), dsInsert) << "the list stays in entry";
    }
    // The refused list is still in entry and has to be dropped before the cursor can go to list 1
    // for the deletion.
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(1)}));
    {
        DialogScript script;
        // Answer 2 confirms the deletion. The lock message comes after the question, so the lock
        // is tried only once the user has agreed.
        OdgovoriPoruci(script, "Brisanje tekućeg cjenika", 2);
        OdgovoriPoruci(script, zakljucavanje, 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    {
        Tfm2500102CjeniciKopiranje d(nullptr);
        d.Show();
        d.cbUCjenik->SetItemIndex(1);
        d.cbIzCjenika->SetItemIndex(0);
        DialogScript script;
        OdgovoriPoruci(script, "Početak kopiranja", 1);
        OdgovoriPoruci(script, zakljucavanje, 1);
        // Two messages follow the confirmation: first the reason, then the outcome of the run. The
        // script holds them in that order.
        OdgovoriPoruci(script, "Kopiranje cjenika NIJE USPJEŠNO završeno!", 1);
        ASSERT_TRUE(vcltest::Click(d.bbIzracun));
        EXPECT_EQ(script.Pending(), 0u);
    }
    {
        Tfm2500103CjeniciPovecanje d(nullptr);
        d.Show();
        d.cbCjenik->SetItemIndex(1);
        // A run with coefficient 2 would alter the 20.0 of list 1, so finding 20.0 below shows
        // that nothing was written.
        d.edKoeficijent->SetText("2");
        DialogScript script;
        OdgovoriPoruci(script, "Početak povećanja", 1);
        OdgovoriPoruci(script, zakljucavanje, 1);
        OdgovoriPoruci(script, "Povećanje/smanjenje cijena NIJE USPJEŠNO završeno!", 1);
        ASSERT_TRUE(vcltest::Click(d.bbIzracun));
        EXPECT_EQ(script.Pending(), 0u);
    }
    // Read while no window has reported success: all four attempts must leave both tables exactly
    // as SetUp filled them.
    EXPECT_EQ(Cjenici(), (std::vector<std::pair<int, std::string>>{{0, "Osnovni cjenik"}, {1, "Akcija"}}));
    EXPECT_EQ(Cijene(), (std::vector<Red>{{1, 1, 20.0, nullopt}}));
    // Waits for the helper to end, which gives the lock back. The deletion below depends on that.
    EXPECT_EQ(druga.Zavrsi(), 0);

    // the lock given back, the same delete takes the list and its price
    DialogScript script;
    OdgovoriPoruci(script, "Brisanje tekućeg cjenika", 2);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(Cjenici(), (std::vector<std::pair<int, std::string>>{{0, "Osnovni cjenik"}}));
    EXPECT_TRUE(Cijene().empty());
}

// Here one record is held, not the lock table: the refusal has its own text, and it comes on
// bbIzmjena, before anything can be typed, so the window stays in dsBrowse.
TEST_F(Stanice, AListTheOtherEditsIsLockedHere)
{
    Proces druga(Pomocnik({"uredi", PutSkupnePar, "cjeniciPop", "Sifra", "1"}));
    ASSERT_EQ(druga.Red(), "uredjuje");
    Pozovi2500100CjeniciPop("meni");
    auto* f = Aktivni<Tfm2500100CjeniciPop>();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(1)}));
    DialogScript script;
    OdgovoriPoruci(script, "Zapis je zaključan od strane drugog korisnika, probajte ponovo!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(druga.Zavrsi(), 0);
}

// The helper holds the article's record in `roba`, not a price. Opening a price for editing needs
// that record, so one article cannot be priced at two workstations at once, not even for different
// lists.
TEST_F(Stanice, AnArticleOpenedForItsPriceAtTheOtherIsLockedHereWhateverTheList)
{
    Skladiste(2, "Veleprodaja");
    Artikl(1, "Brašno");
    Proces druga(Pomocnik({"uredi", PutSkupnePar, "roba", "Sifra", "1"}));
    ASSERT_EQ(druga.Red(), "uredjuje");
    Pozovi2500101Cjenici("meni", 2, 1);
    auto* f = dynamic_cast<Tfm2500101Cjenici*>(FormaKlase("Tfm2500101Cjenici"));
    ASSERT_NE(f, nullptr);
    DialogScript script;
    OdgovoriPoruci(script, "Zapis je zaključan od strane drugog korisnika, probajte ponovo!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(druga.Zavrsi(), 0);
    // The same window and the same click now succeed, so the refusal left nothing behind that
    // would need the window reopened.
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(f->Stanje(), dsEdit) << "free again once the other lets go";
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
}

}  // namespace

}  // namespace kontaro
