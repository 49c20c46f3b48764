// The orders window as a clerk works it: real Qt mouse and key events to the
// window shown, from a new order's head through its items back to the list
// and on to its print request.
#include "kontaro/common/testing/SaStvarnimUlazom.h"
#include "kontaro/invoicing/_2500500FakRepUpit.h"
#include "kontaro/invoicing/tests/NarudzbeTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Follows one order through the orders window with real mouse and key events: head, two items, the
// item list, the order list and the print request. Each step waits for the form's Mod or a shown
// field to reach the expected state before the next input is sent, because keys go to whichever
// control has the focus. The steps therefore depend on one another and cannot be reordered.
class StvarniUlazNarudzbi : public SaStvarnimUlazom<NarudzbeTest> {};

TEST_F(StvarniUlazNarudzbi, AnOrderIsTypedWithItsItemsAndLeftForTheList)
{
    // Order 4 already exists, so the new one is expected to be offered number 5.
    Narudzba(2003, 4);
    Pozovi2500200Narudzbe("meni");
    auto* f = dynamic_cast<Tfm2500200Narudzbe*>(FormaKlase("Tfm2500200Narudzbe"));
    ASSERT_NE(f, nullptr);
    Aktivan("Narudžbe");
    realinput::Click("Unos");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Mod() == Tfm2500200Narudzbe::kUnosGlave; }));
    EXPECT_EQ(f->deBroj->Text(), "5");
    // Typed without clicking a field: a new head starts in the field stored as Veza, as the check
    // near the end confirms.
    realinput::Type("Ponuda Čakovec 12");
    realinput::ClickNamed("dePartner");
    realinput::Type("100");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edPartner->Text() == "Alfa d.o.o. Zagreb "; }));
    realinput::Key("Ctrl+F4");
    EXPECT_TRUE(realinput::WindowShown("Narudžbe")) << "no closing while a head is open";
    // Saves the head and goes straight on to entering its first item.
    realinput::Key("Alt+S");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Mod() == Tfm2500200Narudzbe::kUnosStavke; }));
    realinput::Type("1");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edSifra->Text() == "Čavao"; }));
    realinput::Key("Tab");
    realinput::Type("3");
    realinput::Key("Tab");
    realinput::Type("10,5");
    // 3 pieces at 10,50 make 31,50, worked out before the item is saved.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->lbIznosStavke->Caption() == "31,50"; }));
    realinput::Click("Sljedeći");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Mod() == Tfm2500200Narudzbe::kUnosStavke; }));
    EXPECT_EQ(f->deRedbr->Text(), "2") << "saved, and the next item begun";
    realinput::Type("2");
    realinput::Key("Tab");
    realinput::Type("2");
    // Item 2 is saved with a quantity but no price; unlike "Sljedeći", Alt+S ends the entry and
    // shows the item list.
    realinput::Key("Alt+S");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Mod() == Tfm2500200Narudzbe::kPregledStavaka; }));
    EXPECT_EQ(f->lbIznosGlaveEkr->Caption(), "31,50") << "no price adds nothing";
    realinput::ClickNamed("bbIzlazStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Mod() == Tfm2500200Narudzbe::kPregled; }));
    EXPECT_EQ(f->Glave()->FieldByName("Broj")->AsInteger(), 5);
    EXPECT_EQ(f->Glave()->FieldByName("Veza")->AsString(), "Ponuda Čakovec 12");
    EXPECT_EQ(Redbrojevi(2003, 5), (std::vector<int>{1, 2}));

    realinput::Key("Alt+V");
    Aktivan("Fakturiranje u veleprodaji - izvještaji");
    auto* u = dynamic_cast<Tfm2500500FakRepUpit*>(FormaKlase("Tfm2500500FakRepUpit"));
    ASSERT_NE(u, nullptr);
    // Called from the orders window, the shared request opens on the page for orders.
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgNarudzba);
    realinput::Key("Alt+Z");
    ASSERT_TRUE(
        realinput::WaitUntil([] { return !realinput::WindowShown("Fakturiranje u veleprodaji - izvještaji"); }));
    Aktivan("Narudžbe");
    realinput::ClickNamed("bbIzlaz");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Narudžbe"); }));
}

}  // namespace

}  // namespace kontaro
