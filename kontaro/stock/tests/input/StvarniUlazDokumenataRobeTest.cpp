// The stock document window as a storekeeper works it: real Qt mouse and key
// events to the window shown, message boxes answered in their own loops; the
// counter-lines typed up to their balance and the document reversed.
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/stock/_2400100DokumRob.h"
#include "kontaro/common/testing/SaStvarnimUlazom.h"
#include "kontaro/stock/tests/KalkulacijaProzorTest.h"
#include "kontaro/stock/tests/RobaTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <algorithm>

namespace kontaro {

namespace {

// Fixture for the stock document window with real mouse and key events. Each test begins with 10
// pieces of article 7 at 2 in warehouse 1, and the expected stock figures follow from that. The
// window's progress is followed through Stanje(), which the tests wait on after a click before
// they type further.
class StvarniUlazRobe : public SaStvarnimUlazom<KalkulacijaProzorTest> {
protected:
    void SetUp() override
    {
        SaStvarnimUlazom::SetUp();
        KreirajTablice(godina_, {"temrob", "dnegk"});
        TData d;
        // Turns the stock method on; with it the window proposes the price from the stock record,
        // as the delivery note test expects.
        Red(d.taPrekidPar, PutSkupnePar, {{"Prekidac", Variant("metoda_zaliha")}, {"Sifra", Variant(1)}});
        Red(d.taJedinice, PutSkupnePar, {{"Sifra", Variant(1)}, {"Tip", Variant(2)}, {"Naziv", Variant("Glavno")}});
        Artikl(7, "Vijak", 1, 25);
        robatest::Zalihu(PutGodine, 1, 7, 10, 2);
    }
    void TearDown() override
    {
        SaStvarnimUlazom::TearDown();
        // MetodaZaliha is a global, so it is set back to 0 for the tests that come after.
        MetodaZaliha = 0;
    }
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
    // In these tests 2 is the entry of the head, 22 of an item and 32 of a counter-line; 21 is the
    // item list with no entry open, and 0 the window at rest.
    ASSERT_EQ(f->Stanje(), 2);
    Polje("dePartner", "55");
    bool poruka = false;
    // Registered before the save, because the refusal box appears as a result of that click. The
    // flag is set only if the expected text is among those shown.
    realinput::When("Obavijest", [&poruka] {
        const std::vector<std::string> t = realinput::VisibleTexts();
        poruka = std::find(t.begin(), t.end(), "Šifra partnera ne postoji!") != t.end();
        realinput::Click("OK");
    });
    realinput::ClickNamed("bbSpremiGlavu");
    ASSERT_TRUE(realinput::WaitUntil([&] { return poruka; }));
    // A refused save leaves the head open in entry, so the customer can be corrected in place.
    EXPECT_EQ(f->Stanje(), 2);
    Polje("dePartner", "120");
    Polje("deOpisknj", "Za Đurđu");
    realinput::ClickNamed("bbSpremiGlavu");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 22; }));
    // Typed without clicking a field first: saving the head opens item 1 with the cursor already
    // on the article.
    realinput::Type("7");
    // The price of 2,00 comes from the stock record once the article is known; the quantity is
    // typed only after it has arrived.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Polje("Cijena")->Text() == "2,00"; }))
        << "the average price: " << f->Polje("Cijena")->Text();
    Polje("deKolicina", "3");
    realinput::Key("Return");  // "Sljedeći": saved, and the next item starts
    // The state is 22 both before and after the save, so the item number 2 is what tells that a
    // new item has begun.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 22 && f->Polje("Redbr")->Text() == "2"; }));
    // 10 less 3 leaves 7 as soon as the item is saved, before the document is left.
    EXPECT_EQ(robatest::Procitaj(PutGodine).at({1, 7}).stanje, 7);
    // The second item was opened by Enter and is still empty; it is cancelled before the items can
    // be left.
    realinput::ClickNamed("bbOdustaniStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 21; }));
    realinput::ClickNamed("bbIzlazStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 0; }));
    EXPECT_EQ(f->Glave()->FieldByName("Opisknj")->AsString(), "Za Đurđu");
    realinput::ClickNamed("bbIzlaz");
    // The window first hides and is released when the messages are processed, so f is not used
    // after this wait.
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
    // Saving with this button returns to the item list at 21, where Enter would have started
    // another item.
    realinput::ClickNamed("bbSpremiStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 21; }));
    // The quantity of -5 is taken off the 10 on stock.
    EXPECT_EQ(robatest::Procitaj(PutGodine).at({1, 7}).stanje, 5);
    realinput::ClickNamed("bbIzlazStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 0; }));
}

// With stock vouchers kept: a delivery's counter-lines typed and saved with
// Enter, the exit closed until they balance; then "Storniraj" answered and
// its closing message read, the goods back on stock.
TEST_F(StvarniUlazRobe, CounterLinesAreTypedToTheirBalanceAndTheNoteIsReversed)
{
    TData d;
    // The first switch turns stock vouchers on, which brings the counter-lines; the second, at 0,
    // keeps the unit field hidden.
    Red(d.taPrekidPar, PutSkupnePar, {{"Prekidac", Variant("temeljnice_rob")}, {"Sifra", Variant(1)}});
    Red(d.taPrekid, PutSkupne, {{"Prekidac", Variant("gk_jedinice")}, {"Sifra", Variant(0)}});
    // The chart of accounts gets the two accounts that the counter-lines below are typed with.
    for (auto [konto, naziv] : {std::pair{"6600", "Roba"}, std::pair{"7100", "Nabavna vrijednost"}})
        Red(d.taKonta,
            PutSkupne,
            {{"Sintetika_analitika", Variant("A")}, {"Konto", Variant(konto)}, {"Naziv", Variant(naziv)}});
    Pozovi2400100DokumRob("meni", 11);
    auto* f = Aktivni<Tfm2400100DokumRob>();
    ASSERT_NE(f, nullptr);
    Aktivan("Robno knjigovodstvo - otpremnice kupcima");
    realinput::Click("Unos");
    Polje("dePartner", "120");
    realinput::ClickNamed("bbSpremiGlavu");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 22; }));
    realinput::Type("7");
    Polje("deKolicina", "3");
    realinput::Key("Return");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 22 && f->Polje("Redbr")->Text() == "2"; }));
    realinput::ClickNamed("bbOdustaniStavke");
    realinput::Click("Protustav.");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 32; })) << "the first counter-line opens";
    EXPECT_FALSE(f->deJedinica->Visible()) << "no units without \"gk_jedinice\"";
    // The dash and the comma are dropped as they are typed, so 71-0,0 ends up as 7100.
    realinput::Type("71-0,0");  // the account takes digits only
    EXPECT_EQ(f->deKonto->Text(), "7100");
    // The issue of 3 pieces at 2 is worth 6, the amount entered on both sides.
    Polje("deDuguje", "6");
    realinput::Key("Return");
    // An empty account field in the same state means that the first line was saved and the next
    // one begun.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 32 && f->deKonto->Text().empty(); }));
    EXPECT_FALSE(f->bbIzlazProtustavke->Enabled()) << "debit 6 alone";
    EXPECT_EQ(f->lbUkupnoSaldoD->Caption(), "6,00");
    Polje("deKonto", "6600");
    Polje("dePotrazuje", "6");
    realinput::Key("Return");
    // Credit 6 against debit 6 brings the balance to zero, and the exit opens.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->bbIzlazProtustavke->Enabled(); }));
    // Enter has started a third, empty counter-line, which is cancelled before leaving.
    realinput::ClickNamed("bbOdustaniProtustavke");
    realinput::ClickNamed("bbIzlazProtustavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == 0; }));
    EXPECT_EQ(robatest::Procitaj(PutGodine).at({1, 7}).stanje, 7);

    std::string poruka;
    realinput::When("Kontaro", [] { realinput::Click("Storniraj"); });
    realinput::When("Obavijest", [&poruka] {
        const std::vector<std::string> t = realinput::VisibleTexts();
        // Only the text that speaks of the reversal is kept, not the button captions also visible;
        // with any other message poruka stays empty and the wait below fails.
        for (const std::string& s : t)
            if (s.find("storniran") != std::string::npos) poruka = s;
        realinput::Click("OK");
    });
    realinput::ClickNamed("bbStorniraj");
    ASSERT_TRUE(realinput::WaitUntil([&poruka] { return !poruka.empty(); }));
    EXPECT_EQ(poruka, "Dokument je uspješno storniran!!");
    EXPECT_EQ(robatest::Procitaj(PutGodine).at({1, 7}).stanje, 10) << "the 3 pieces back";
    // The reversed document stays in the list, with its head marked as reversed.
    EXPECT_EQ(f->Glave()->FieldByName("cfStorniran")->AsString(), "DA");
}

}  // namespace

}  // namespace kontaro
