// The price windows as a clerk works them: real Qt mouse and key events to the
// windows shown, message boxes answered in their own loops.
#include "kontaro/invoicing/_2500100CjeniciPop.h"
#include "kontaro/invoicing/_2500101Cjenici.h"
#include "kontaro/invoicing/tests/CjeniciTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <algorithm>

namespace kontaro {

namespace {

// Works the price windows through real input events and reads the outcome from the form objects
// and the tables. Events go to whichever window is active, so each test first waits in Aktivan for
// the expected title. Effects that arrive through the event loop are awaited with WaitUntil. A
// message box runs a loop of its own, so its answer is registered with When before the click that
// opens it.
class StvarniUlaz : public CjeniciTest {
protected:
    void SetUp() override
    {
        CjeniciTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        // The input session ends first, in the reverse order of SetUp, while the base fixture is
        // still in place.
        sesija_.reset();
        CjeniciTest::TearDown();
    }
    // The views are refreshed before the wait for the title. A failed ASSERT leaves only this
    // helper, not the test that called it.
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlaz, ListsAreTypedSavedWithEnterRecodedAndDeletedWithTheirPrices)
{
    Cjenik(0, "Osnovni cjenik");
    Pozovi2500100CjeniciPop("meni");
    auto* f = Aktivni<Tfm2500100CjeniciPop>();
    ASSERT_NE(f, nullptr);
    Aktivan("Popis cjenika artikala i usluga");
    realinput::Click("Unos");
    ASSERT_EQ(f->sb->Panels()[0].Text, "Unos");
    EXPECT_EQ(f->Polje("Sifra")->Text(), "1");
    // No field is clicked first: starting an entry puts the focus on Naziv, so the text lands
    // there.
    realinput::Type("Veleprodaja Đakovo");
    realinput::Key("Return");  // saves and starts the next list
    // Code 2 is the sign that the save went through: list 1 is stored, and the next entry proposes
    // 1 + 1.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Polje("Sifra")->Text() == "2"; }));
    EXPECT_EQ(f->Stanje(), dsInsert);
    realinput::Type("veleprodaja đakovo");
    bool poruka = false;
    // The text is looked up inside the handler because the box is gone after OK. `poruka` is
    // captured by reference and tells the wait below that the box really appeared.
    realinput::When("Obavijest", [&poruka] {
        const std::vector<std::string> tekstovi = realinput::VisibleTexts();
        poruka = std::find(tekstovi.begin(), tekstovi.end(), "Naziv već postoji") != tekstovi.end();
        realinput::Click("OK");
    });
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([&poruka] { return poruka; }));
    EXPECT_EQ(f->Stanje(), dsInsert);
    EXPECT_EQ(Cjenici().size(), 2u) << "the same name in other letters is not saved";
    realinput::Click("Odustani");
    ASSERT_EQ(f->Stanje(), dsBrowse);

    // Written straight to the table under the new list 1, so that the change of code has a price
    // to carry along.
    Cijena(1, 5, 12.0, std::nullopt);
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(1)}));
    realinput::Click("Izmjena");
    ASSERT_EQ(f->sb->Panels()[0].Text, "Izmjena");
    realinput::ClickNamed("deSifra");
    // Selects the old code so that 7 replaces the 1 and is not added to it.
    realinput::Key("Ctrl+A");
    realinput::Type("7");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    EXPECT_EQ(Cijene(), (std::vector<Red>{{7, 5, 12.0, std::nullopt}}));

    realinput::Click("Tabelarni prikaz");
    // The box is answered by its button's caption. The deletion applies to the current record,
    // which is the list just recoded to 7.
    realinput::When("Kontaro", [] { realinput::Click("Briši"); });
    realinput::Click("Brisanje");
    ASSERT_TRUE(realinput::WaitUntil([] { return Cjenici().size() == 1u; }));
    EXPECT_TRUE(Cijene().empty());
    EXPECT_EQ(Cjenici(), (std::vector<std::pair<int, std::string>>{{0, "Osnovni cjenik"}}));
}

TEST_F(StvarniUlaz, APriceIsOpenedByTheMouseTypedAndSavedAndTheGridShowsIt)
{
    Cjenik(0, "Osnovni cjenik");
    Skladiste(2, "Veleprodaja");
    Porez(1, 25);
    Artikl(1, "Brašno");
    Artikl(2, "Čokolada");
    Zaliha(2, 2, 3, 8);
    Pozovi2500101Cjenici("meni", 0, 0);
    auto* f = dynamic_cast<Tfm2500101Cjenici*>(FormaKlase("Tfm2500101Cjenici"));
    ASSERT_NE(f, nullptr);
    Aktivan("Cjenici artikala i usluga");
    // Typed with no click into a field: the window opens ready to search, and the first letters
    // move the cursor to article 2.
    realinput::Type("Čok");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Pregled()->FieldByName("Sifra")->AsInteger() == 2; }));
    realinput::Click("Izmjena");
    ASSERT_EQ(f->sb->Panels()[0].Text, "Izmjena");
    // The typed 25 is the margin. The 8 from the stock row plus 25 % gives 10,00, and the 25 % tax
    // on top gives 12,50, both shown before saving.
    realinput::Type("25");
    EXPECT_EQ(f->edCijena1->Text(), "10,00");
    EXPECT_EQ(f->lbCijena2->Caption(), "12,50");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    // Only the margin is stored. The price column stays null, and the grid works out 12,50 again
    // from the rate.
    EXPECT_EQ(Cijene(), (std::vector<Red>{{0, 2, 25.0, std::nullopt}}));
    realinput::Click("Tabelarni prikaz");
    EXPECT_EQ(f->Pregled()->FieldByName("cfMarzaStopa")->AsString(), "* 25,00 %");
    EXPECT_EQ(f->Pregled()->FieldByName("cfCijena2")->DisplayText(), "12,50");
}

}  // namespace

}  // namespace kontaro
