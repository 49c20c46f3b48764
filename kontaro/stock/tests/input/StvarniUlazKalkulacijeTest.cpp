// The calculation and work-order windows as a bookkeeper works them: real Qt
// mouse and key events to the windows shown, message boxes answered in their
// own loops.
#include "kontaro/stock/UpisKalkulacije.h"
#include "kontaro/stock/_2400500KalkRob.h"
#include "kontaro/stock/_2400700Radnal.h"
#include "kontaro/common/testing/SaStvarnimUlazom.h"
#include "kontaro/stock/tests/KalkulacijaProzorTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <algorithm>

namespace kontaro {

namespace {

// Works the windows through mouse and key events and checks the outcome twice, in the form's
// fields and in the data behind them. Stanje() tells which step the form is at, and the steps
// build on the state the previous one left, so their order matters. An answer to a message box is
// registered with When before the click that raises the box, and WaitUntil bridges the time a
// window needs to react. The price list and article 7 entered in SetUp are what the typed
// calculation refers to.
class StvarniUlazKalkulacije : public SaStvarnimUlazom<KalkulacijaProzorTest> {
protected:
    void SetUp() override
    {
        SaStvarnimUlazom::SetUp();
        Cjenik(0, "Osnovni cjenik");
        Artikl(7, "Vijak", 1, 22);
    }
};

// A head typed with a wrong supplier first, an item through its margin rate,
// saved with Enter into the price list, the items left, the window closed.
TEST_F(StvarniUlazKalkulacije, ACalculationIsTypedSavedAndPricedAsAPersonDoesIt)
{
    Pozovi2400500KalkRob("meni", 0);
    auto* f = Aktivni<Tfm2400500KalkRob>();
    ASSERT_NE(f, nullptr);
    Aktivan("Ulazne kalkulacije");
    realinput::Click("Unos");
    ASSERT_EQ(f->Stanje(), 2);
    Polje("deOpis", "R-1/2003 Đuro");
    bool poruka = false;
    // Must be in place before the save, because the box runs its own loop. OK is pressed whatever
    // the text is, so an unexpected message fails the wait below instead of staying open.
    realinput::When("Obavijest", [&poruka] {
        const std::vector<std::string> t = realinput::VisibleTexts();
        poruka = std::find(t.begin(), t.end(), "Šifra partnera ne postoji!") != t.end();
        realinput::Click("OK");
    });
    realinput::ClickNamed("bbSpremiGlavu");
    ASSERT_TRUE(realinput::WaitUntil([&] { return poruka; }));
    // Still state 2: the refused head stays open, so the partner can be corrected in place.
    EXPECT_EQ(f->Stanje(), 2);
    Polje("dePartner", "120");
    realinput::ClickNamed("bbSpremiGlavu");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 22; }));
    EXPECT_EQ(realinput::FocusedText(), "") << "the article code takes the focus";
    // Typed without a click first, so it relies on the focus already being in the empty article
    // code.
    realinput::Type("7");
    Polje("deKolicina", "2");
    Polje("deFC", "100");
    Polje("edMarzaStopa", "20");
    realinput::Key("Tab");
    // 100 plus the 20 % margin is 120, plus 22 % tax is 146.40; two pieces make 292.80.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edProdajna->Text() == "146,40"; })) << f->edProdajna->Text();
    EXPECT_EQ(f->edProdajnaIznos->Text(), "292,80");
    realinput::Key("Return");  // "Sljedeći": saved, and the next item starts
    // State 22 already held before Enter, so item number 2 is the part that proves the first item
    // was accepted.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 22 && f->Polje("Redbr")->Text() == "2"; }));
    realinput::ClickNamed("bbOdustaniStavke");
    ASSERT_EQ(f->Stanje(), 21);
    EXPECT_EQ(f->edUkProdaja->Text(), "292,80");
    realinput::ClickNamed("bbIzlazStavke");
    ASSERT_EQ(f->Stanje(), 0);

    TData d;
    OtvoriTablicu(d.taCjenici, PutSkupnePar);
    ASSERT_EQ(d.taCjenici->RecordCount(), 1);
    d.taCjenici->First();
    // The price list gets the price before tax, 100 * 1.20 = 120, not the 146.40 shown in the
    // window.
    EXPECT_DOUBLE_EQ(d.taCjenici->FieldByName("Cijena1")->AsFloat(), 120);
    OtvoriTablicu(d.taKalkSt, PutGodine);
    const StavkeKalkulacije s = CitajStavkeKalkulacije(d.taKalkSt, 2003, 1);
    ASSERT_EQ(s.stavke.size(), 1u);
    EXPECT_DOUBLE_EQ(s.stavke[0].marza, 20);
    EXPECT_DOUBLE_EQ(s.stavke[0].porezStopa, 22);
    realinput::ClickNamed("bbIzlaz");
    ASSERT_TRUE(realinput::WaitUntil([f] { return !f->Visible(); }));
    // A hidden window may still exist, so pending messages are run before the windows are counted.
    Application->ProcessMessages();
    EXPECT_TRUE(ProzoriKlase("Tfm2400500KalkRob").empty());
}

// A work order typed, its number taken meanwhile refused once, then stored.
TEST_F(StvarniUlazKalkulacije, AWorkOrderIsTypedAndItsTakenNumberReplaced)
{
    Nalog(2003, 4, "stari");
    Pozovi2400700Radnal("meni");
    auto* f = Aktivni<Tfm2400700Radnal>();
    ASSERT_NE(f, nullptr);
    Aktivan("Radni nalozi");
    realinput::Click("Unos");
    ASSERT_EQ(f->Stanje(), dsInsert);
    EXPECT_EQ(f->Polje("Broj")->Text(), "5");
    // Stored while the form holds number 5 unsaved, so the first save collides and the form moves
    // on to 6.
    Nalog(2003, 5, "s druge stanice");
    Polje("dePredmet", "Servis pumpe");
    Polje("deVeza", "RN-č/ž");
    bool poruka = false;
    realinput::When("Obavijest", [&poruka] {
        const std::vector<std::string> t = realinput::VisibleTexts();
        poruka = std::find(t.begin(), t.end(), "Broj naloga već postoji, stavljam sljedeći veći...") != t.end();
        realinput::Click("OK");
    });
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([&] { return poruka; }));
    EXPECT_EQ(f->Polje("Broj")->Text(), "6");
    // The first click only replaced the number; this one ends the insert and stores the order.
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    EXPECT_EQ(f->Pregled()->FieldByName("Predmet")->AsString(), "Servis pumpe");
    EXPECT_EQ(f->Pregled()->FieldByName("Veza")->AsString(), "RN-č/ž");
    EXPECT_EQ(f->Pregled()->FieldByName("Broj")->AsInteger(), 6);
}

}  // namespace

}  // namespace kontaro
