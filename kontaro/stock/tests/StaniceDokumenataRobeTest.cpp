// Two workstations on one year's stock documents: a receipt saved there while
// one is entered here leaves this one the next numbers, silently; a head in
// edit there cannot be changed here.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/stock/_2400100DokumRob.h"
#include "kontaro/stock/tests/KalkulacijaProzorTest.h"
#include "platform/base/Paths.h"

namespace kontaro {

namespace {

// Runs the receipts window in this process against a helper process on the same year's tables.
// SetUp fills the registers and opens the window into f, with the lock wait replaced by an empty
// hook so that no retry pauses. The tests then go in step with the helper: each word read with
// Red() proves that the other side has stored its receipt, or holds or has released its record,
// before this side acts on it.
class StaniceRobe : public KalkulacijaProzorTest {
protected:
    void SetUp() override
    {
        KalkulacijaProzorTest::SetUp();
        KreirajTablice(godina_, {"temrob", "dnegk"});
        CekanjeZakljucavanja = [](int) {};
        TData d;
        Red(d.taJedinice, PutSkupnePar, {{"Sifra", Variant(1)}, {"Tip", Variant(2)}, {"Naziv", Variant("Glavno")}});
        Pozovi2400100DokumRob("meni", 2);
        f = Aktivni<Tfm2400100DokumRob>();
        ASSERT_NE(f, nullptr);
    }
    Tfm2400100DokumRob* f = nullptr;
};

TEST_F(StaniceRobe, TheSecondToSaveAReceiptGetsTheNextNumbers)
{
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Broj")->Text(), "1");
    EXPECT_EQ(f->GlavaUredjivanja()->FieldByName("Knjizenje")->AsInteger(), 1);
    // The helper stores its receipt between the proposal and the save here. Posting 1 and number 1
    // are then taken, so the save below has to end with 2 and 2.
    Proces druga({KONTARO_DRUGA, MapPath(PutGodine), "primka", "1"});
    ASSERT_EQ(druga.Red(), "upisano");
    EXPECT_EQ(druga.Zavrsi(), 0);
    Upisi(f->Polje("Partner"), "120");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    ASSERT_EQ(f->Stanje(), 22) << "no message: the proposed numbers are replaced";
    EXPECT_EQ(f->GlavaUredjivanja()->FieldByName("Knjizenje")->AsInteger(), 2);
    EXPECT_EQ(f->GlavaUredjivanja()->FieldByName("Broj")->AsInteger(), 2);
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
}

TEST_F(StaniceRobe, AHeadInEditThereCannotBeChangedHere)
{
    Proces prva({KONTARO_DRUGA, MapPath(PutGodine), "primka", "1"});
    ASSERT_EQ(prva.Red(), "upisano");
    EXPECT_EQ(prva.Zavrsi(), 0);
    Proces druga({KONTARO_DRUGA, MapPath(PutGodine), "dokument", "1"});
    ASSERT_EQ(druga.Red(), "drzim");
    // The window was opened in SetUp, before any receipt existed. Calling the change handler
    // reloads the list, so that there is a current document to change.
    f->cbSkladisteChange(f->cbSkladiste);
    ASSERT_FALSE(f->Glave()->IsEmpty());
    {
        DialogScript script;
        OdgovoriPoruci(script, "Izmjena tekućeg dokumenta", 2);
        OdgovoriPoruci(script, "Zapis je zaključan !", 1);
        ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
        // Nothing pending means that the question and then the lock message both appeared.
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(f->Stanje(), 0);
    druga.Send("dalje");
    EXPECT_EQ(druga.Red(), "pusteno");
    EXPECT_EQ(druga.Zavrsi(), 0);
}

}  // namespace

}  // namespace kontaro
