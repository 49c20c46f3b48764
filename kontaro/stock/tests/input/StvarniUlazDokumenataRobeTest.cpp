// The stock document window as a storekeeper works it: real Qt mouse and key
// events to the window shown, message boxes answered in their own loops.
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/stock/_2400100DokumRob.h"
#include "kontaro/stock/tests/KalkulacijaProzorTest.h"
#include "kontaro/stock/tests/RobaTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <algorithm>

namespace kontaro {

namespace {

class StvarniUlazRobe : public KalkulacijaProzorTest {
protected:
    void SetUp() override
    {
        KalkulacijaProzorTest::SetUp();
        KreirajTablice(godina_, {"temrob", "dnegk"});
        sesija_ = std::make_unique<realinput::Session>();
        TData d;
        Red(d.taPrekidPar, PutSkupnePar, {{"Prekidac", Variant("metoda_zaliha")}, {"Sifra", Variant(1)}});
        Red(d.taJedinice, PutSkupnePar, {{"Sifra", Variant(1)}, {"Tip", Variant(2)}, {"Naziv", Variant("Glavno")}});
        Artikl(7, "Vijak", 1, 25);
        robatest::Zalihu(PutGodine, 1, 7, 10, 2);
    }
    void TearDown() override
    {
        sesija_.reset();
        KalkulacijaProzorTest::TearDown();
        MetodaZaliha = 0;
    }
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    static void Polje(const std::string& ime, const std::string& tekst)
    {
        realinput::ClickNamed(ime);
        realinput::Key("Ctrl+A");
        realinput::Type(tekst);
    }
    std::unique_ptr<realinput::Session> sesija_;
};

// A delivery note: a head refused for an unknown customer, then saved; an item
// typed and saved with Enter, which starts the next; the items left.
TEST_F(StvarniUlazRobe, ADeliveryNoteIsTypedAndIssuesTheGoods)
{
    Pozovi2400100DokumRob("meni", 11);
    auto* f = Aktivni<Tfm2400100DokumRob>();
    ASSERT_NE(f, nullptr);
    Aktivan("Robno knjigovodstvo - otpremnice kupcima");
    realinput::Click("Unos");
    ASSERT_EQ(f->Stanje(), 2);
    Polje("dePartner", "55");
    bool poruka = false;
    realinput::When("Obavijest", [&poruka] {
        const std::vector<std::string> t = realinput::VisibleTexts();
        poruka = std::find(t.begin(), t.end(), "Šifra partnera ne postoji!") != t.end();
        realinput::Click("OK");
    });
    realinput::ClickNamed("bbSpremiGlavu");
    ASSERT_TRUE(realinput::WaitUntil([&] { return poruka; }));
    EXPECT_EQ(f->Stanje(), 2);
    Polje("dePartner", "120");
    Polje("deOpisknj", "Za Đurđu");
    realinput::ClickNamed("bbSpremiGlavu");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 22; }));
    realinput::Type("7");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Polje("Cijena")->Text() == "2,00"; }))
        << "the average price: " << f->Polje("Cijena")->Text();
    Polje("deKolicina", "3");
    realinput::Key("Return");  // "Sljedeći": saved, and the next item starts
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 22 && f->Polje("Redbr")->Text() == "2"; }));
    EXPECT_EQ(robatest::Procitaj(PutGodine).at({1, 7}).stanje, 7);
    realinput::ClickNamed("bbOdustaniStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 21; }));
    realinput::ClickNamed("bbIzlazStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 0; }));
    EXPECT_EQ(f->Glave()->FieldByName("Opisknj")->AsString(), "Za Đurđu");
    realinput::ClickNamed("bbIzlaz");
    ASSERT_TRUE(realinput::WaitUntil([f] { return !f->Visible(); }));
    Application->ProcessMessages();
    EXPECT_TRUE(ProzoriKlase("Tfm2400100DokumRob").empty());
}

// A return to supplier: 5 typed shows -5 at once and is taken back from the stock.
TEST_F(StvarniUlazRobe, AReturnToSupplierTurnsTheQuantityNegativeAsItIsTyped)
{
    Pozovi2400100DokumRob("meni", 3);
    auto* f = Aktivni<Tfm2400100DokumRob>();
    ASSERT_NE(f, nullptr);
    Aktivan("Robno knjigovodstvo - povratnice dobavljaču");
    realinput::Click("Unos");
    Polje("dePartner", "120");
    realinput::ClickNamed("bbSpremiGlavu");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 22; }));
    realinput::Type("7");
    Polje("deKolicina", "5");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->deKolicina->Text() == "-5,000"; })) << f->deKolicina->Text();
    realinput::ClickNamed("bbSpremiStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 21; }));
    EXPECT_EQ(robatest::Procitaj(PutGodine).at({1, 7}).stanje, 5);
    realinput::ClickNamed("bbIzlazStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 0; }));
}

}  // namespace

}  // namespace kontaro
