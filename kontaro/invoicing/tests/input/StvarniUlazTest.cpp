// The price windows as a clerk works them: real Qt mouse and key events to the
// windows shown, message boxes answered in their own loops.
#include "kontaro/common/testing/SaStvarnimUlazom.h"
#include "kontaro/invoicing/_2500100CjeniciPop.h"
#include "kontaro/invoicing/_2500101Cjenici.h"
#include "kontaro/invoicing/tests/CjeniciTest.h"

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/StdCtrls.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <algorithm>

namespace kontaro {

namespace {

class StvarniUlaz : public SaStvarnimUlazom<CjeniciTest> {};

// Works the window of price lists through its whole cycle: a new list, a refused duplicate name, a
// changed code and a deletion. The last two are checked on the prices too, which have to follow
// their list.
TEST_F(StvarniUlaz, ListsAreTypedSavedWithEnterRecodedAndDeletedWithTheirPrices)
{
    Cjenik(0, "Osnovni cjenik");
    Pozovi2500100CjeniciPop("meni");
    auto* f = Aktivni<Tfm2500100CjeniciPop>();
    ASSERT_NE(f, nullptr);
    Aktivan("Popis cjenika artikala i usluga");
    realinput::Click("Unos");
    ASSERT_EQ(f->sb->Panels()[0].Text, "Unos");
    // List 0 is there already, so the code offered is 1, and after the first save 2.
    EXPECT_EQ(f->Polje("Sifra")->Text(), "1");
    realinput::Type("Veleprodaja Đakovo");
    realinput::Key("Return");  // saves and starts the next list
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Polje("Sifra")->Text() == "2"; }));
    EXPECT_EQ(f->Stanje(), dsInsert);
    // Differs from the saved name only in its capitals, "Đ" among them, so the comparison must
    // ignore case beyond plain ASCII letters too.
    realinput::Type("veleprodaja đakovo");
    bool poruka = false;
    realinput::When("Obavijest", [&poruka] {
        const std::vector<std::string> tekstovi = realinput::VisibleTexts();
        // Compares whole texts, so the message has to match exactly and not merely contain these
        // words.
        poruka = std::find(tekstovi.begin(), tekstovi.end(), "Naziv već postoji") != tekstovi.end();
        realinput::Click("OK");
    });
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([&poruka] { return poruka; }));
    EXPECT_EQ(f->Stanje(), dsInsert);
    // List 0 and the one saved with Enter.
    EXPECT_EQ(Cjenici().size(), 2u) << "the same name in other letters is not saved";
    // The refused row is still being inserted and has to be given up before another list can be
    // changed.
    realinput::Click("Odustani");
    ASSERT_EQ(f->Stanje(), dsBrowse);

    // Put straight into the table once list 1 exists, to give the new code and the deletion below
    // a price to act on.
    Cijena(1, 5, 12.0, std::nullopt);
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(1)}));
    realinput::Click("Izmjena");
    ASSERT_EQ(f->sb->Panels()[0].Text, "Izmjena");
    realinput::ClickNamed("deSifra");
    realinput::Key("Ctrl+A");
    realinput::Type("7");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    // The price moved along with its list: article 5 with margin 12 is now under 7 and no longer
    // under 1.
    EXPECT_EQ(Cijene(), (std::vector<Red>{{7, 5, 12.0, std::nullopt}}));

    realinput::Click("Tabelarni prikaz");
    // The answer to the delete question is registered before the click that asks it.
    realinput::When("Kontaro", [] { realinput::Click("Briši"); });
    realinput::Click("Brisanje");
    ASSERT_TRUE(realinput::WaitUntil([] { return Cjenici().size() == 1u; }));
    EXPECT_TRUE(Cijene().empty());
    EXPECT_EQ(Cjenici(), (std::vector<std::pair<int, std::string>>{{0, "Osnovni cjenik"}}));
}

// Finds an article by typing, sets its margin and checks the prices worked out from it, first in
// the edit fields and then in the grid.
TEST_F(StvarniUlaz, APriceIsOpenedByTheMouseTypedAndSavedAndTheGridShowsIt)
{
    Cjenik(0, "Osnovni cjenik");
    Skladiste(2, "Veleprodaja");
    Porez(1, 25);
    Artikl(1, "Brašno");
    Artikl(2, "Čokolada");
    // Warehouse 2 holds three pieces of article 2 at a cost of 8.
    Zaliha(2, 2, 3, 8);
    Pozovi2500101Cjenici("meni", 0, 0);
    auto* f = dynamic_cast<Tfm2500101Cjenici*>(FormaKlase("Tfm2500101Cjenici"));
    ASSERT_NE(f, nullptr);
    Aktivan("Cjenici artikala i usluga");
    // Typed with no field clicked first: the start of a name moves the grid to the article that
    // matches.
    realinput::Type("Čok");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Pregled()->FieldByName("Sifra")->AsInteger() == 2; }));
    realinput::Click("Izmjena");
    ASSERT_EQ(f->sb->Panels()[0].Text, "Izmjena");
    realinput::Type("25");
    // 8 x 1,25 = 10,00 before tax and 10 x 1,25 = 12,50 with it. Both are there while the margin
    // is being typed, before any save.
    EXPECT_EQ(f->edCijena1->Text(), "10,00");
    EXPECT_EQ(f->lbCijena2->Caption(), "12,50");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    // Only the margin is stored. The price stays null and is worked out from the cost.
    EXPECT_EQ(Cijene(), (std::vector<Red>{{0, 2, 25.0, std::nullopt}}));
    realinput::Click("Tabelarni prikaz");
    EXPECT_EQ(f->Pregled()->FieldByName("cfMarzaStopa")->AsString(), "* 25,00 %");
    EXPECT_EQ(f->Pregled()->FieldByName("cfCijena2")->DisplayText(), "12,50");
}

// The prices form over two articles of warehouse 2 priced by nothing yet.
class StvarniUlazCijena : public StvarniUlaz {
protected:
    void SetUp() override
    {
        StvarniUlaz::SetUp();
        Cjenik(0, "Osnovni cjenik");
        Cjenik(1, "Veleprodaja");
        Skladiste(2, "Veleprodaja");
        Porez(1, 25);
        Artikl(1, "Brašno");
        Artikl(2, "Čokolada");
        // Article 1 costs 4 and article 2 costs 8; the margins and prices expected in the tests
        // follow from these two figures.
        Zaliha(2, 1, 5, 4);
        Zaliha(2, 2, 3, 8);
    }
    // Opens the form on warehouse 2, the one SetUp stocks. ASSERT cannot be used in a function
    // that returns a value, so a failure is only recorded here and each caller checks the pointer
    // itself.
    Tfm2500101Cjenici* Otvori(const std::string& nacin = "meni")
    {
        Pozovi2500101Cjenici(nacin, 2, 0);
        auto* f = dynamic_cast<Tfm2500101Cjenici*>(FormaKlase("Tfm2500101Cjenici"));
        EXPECT_NE(f, nullptr);
        return f;
    }
    static bool PrikazanTekst(const std::string& tekst)
    {
        const std::vector<std::string> tekstovi = realinput::VisibleTexts();
        return std::find(tekstovi.begin(), tekstovi.end(), tekst) != tekstovi.end();
    }
};

// "S&ljedeći" saves the margin typed and opens the next article with the
// focus where it was; Tab reaches the price, which "&Spremi" stores.
TEST_F(StvarniUlazCijena, NextSavesThePriceAndOpensTheFollowingArticle)
{
    auto* f = Otvori();
    ASSERT_NE(f, nullptr);
    Aktivan("Cjenici artikala i usluga");
    realinput::Type("Bra");  // the article found by its name first
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Pregled()->FieldByName("Sifra")->AsInteger() == 1; }));
    realinput::Click("Izmjena");
    ASSERT_EQ(f->Stanje(), dsEdit);
    realinput::Type("10");
    // 4 x 1,10 = 4,40.
    EXPECT_EQ(f->edCijena1->Text(), "4,40");
    realinput::Key("Alt+L");  // "S&ljedeći" from the keyboard: the typing hand stays on the keys
    // The edit state alone would prove nothing, since it was already on before the key; the
    // article's code shows that the form has moved on.
    ASSERT_TRUE(realinput::WaitUntil(
        [f] { return f->Stanje() == dsEdit && f->Uredjivanje()->FieldByName("Sifra")->AsInteger() == 2; }));
    EXPECT_EQ(Cijene(), (std::vector<Red>{{0, 1, 10.0, std::nullopt}}));
    EXPECT_EQ(f->ActiveControl(), f->edMarzaStopa);
    // Article 2 has no price yet, so the margin just typed for article 1 must not be carried over.
    EXPECT_EQ(f->edMarzaStopa->Text(), "");
    realinput::Key("Tab");
    realinput::Type("12,5");
    // Worked backwards from the price: 12,5 / 8 = 1,5625, a margin of 56,25 %.
    EXPECT_EQ(f->edMarzaStopa->Text(), "56,25");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    // Whichever of the two was typed is stored and the other stays null: a margin for article 1, a
    // price for article 2.
    EXPECT_EQ(Cijene(), (std::vector<Red>{{0, 1, 10.0, std::nullopt}, {0, 2, std::nullopt, 12.5}}));
}

// Opened as a picker from another window, the article found by typing goes
// back to that window's focused field with "Prijenos", and a double click
// on the grid does the same.
TEST_F(StvarniUlazCijena, ThePickerHandsTheChosenArticleBackToItsCaller)
{
    TForm pozivatelj(nullptr);
    pozivatelj.SetName("fmRacun");
    pozivatelj.SetCaption("Račun");
    pozivatelj.SetBounds(10, 10, 400, 200);
    // Owned by the form, which destroys it, so it is not deleted here.
    auto* artikl = new TEdit(&pozivatelj);
    artikl->SetName("deSifra");
    artikl->SetParent(&pozivatelj);
    artikl->SetBounds(8, 8, 100, 21);
    // The value is fetched when the caller becomes active again, that is, once the picker has
    // closed.
    pozivatelj.OnActivate = [&pozivatelj](TObject*) { PreuzmiIzabranuVrijednost(&pozivatelj); };
    pozivatelj.Show();
    Aktivan("Račun");
    // The chosen code goes to the focused field, so the focus is set before the picker opens.
    artikl->SetFocus();

    for (const bool dvoklik : {false, true}) {
        SCOPED_TRACE(dvoklik ? "a double click on the grid" : "Prijenos");
        // Without this the second round would pass on the "2" left by the first.
        artikl->SetText("");
        auto* f = Otvori("");
        ASSERT_NE(f, nullptr);
        Aktivan("Izbornik - Cjenici artikala i usluga");
        ASSERT_TRUE(realinput::IsEnabled("Prijenos"));
        realinput::Type("Čok");
        ASSERT_TRUE(realinput::WaitUntil([f] { return f->Pregled()->FieldByName("Sifra")->AsInteger() == 2; }));
        if (dvoklik) {
            // The grid is on the table page, which has to be in front before it can be
            // double-clicked.
            realinput::Click("Tabelarni prikaz");
            realinput::DoubleClickNamed("DBGrid1");
        } else {
            realinput::Click("Prijenos");
        }
        ASSERT_TRUE(realinput::WaitUntil([&] { return artikl->Text() == "2"; }))
            << "the field shows \"" << artikl->Text() << '"';
        EXPECT_EQ(Screen->ActiveForm(), &pozivatelj);
    }
}

// The form's other windows: "Kopiranje" copies list 0 into list 1 and the
// form shows the copy under list 1; "Povećanje" doubles list 0, which the
// grid shows at once; the "..." beside the list opens the price lists, the
// one beside the warehouse the business units; "Artikli" a new article.
TEST_F(StvarniUlazCijena, TheCopyAndCoefficientDialogsAndTheOtherWindowsOpenFromTheForm)
{
    Cijena(0, 1, 20.0, std::nullopt);
    auto* f = Otvori();
    ASSERT_NE(f, nullptr);
    Aktivan("Cjenici artikala i usluga");
    realinput::Type("Bra");

    std::string kraj;
    // The copying dialog is answered twice, here to choose the target and start, and at the end to
    // close it. The question is titled "Obavijest!" and the result "Obavijest", so the exclamation
    // mark tells their answers apart.
    realinput::When("Kopiranje cjenika", [] {
        realinput::Key("Tab Down");
        realinput::Click("Kopiranje cjenika");
    });
    realinput::When("Obavijest!", [] { realinput::Click("Kopiranje"); });
    realinput::When("Obavijest", [&kraj] {
        const std::vector<std::string> tekstovi = realinput::VisibleTexts();
        // Keeps the line with the total, so that a failed check can print what the message really
        // said.
        for (const std::string& t : tekstovi)
            if (t.find("Ukupno") != std::string::npos) kraj = t;
        realinput::Click("OK");
    });
    realinput::When("Kopiranje cjenika", [] { realinput::Click("Izlaz"); });
    realinput::Click("Kopiranje");
    // Read with no wait in between: the dialogs and their answers have run by the time the click
    // returns.
    EXPECT_NE(kraj.find("Ukupno kopirano cijena: 1"), std::string::npos) << kraj;
    EXPECT_EQ(Cijene(), (std::vector<Red>{{0, 1, 20.0, std::nullopt}, {1, 1, 20.0, std::nullopt}}));
    Aktivan("Cjenici artikala i usluga");

    realinput::When("Povećanje/smanjenje cijena", [] {
        realinput::ClickNamed("edKoeficijent");
        realinput::Key("Ctrl+A");
        realinput::Type("2");
        realinput::Click("Povećanje/smanjenje");
    });
    realinput::When("Obavijest!", [] { realinput::Click("Izračun"); });
    realinput::When("Obavijest", [] { realinput::Click("OK"); });
    realinput::When("Povećanje/smanjenje cijena", [] { realinput::Click("Izlaz"); });
    realinput::Click("Povećanje");
    // The price is doubled, not the margin: 4 x 1,20 = 4,80 becomes 9,60, and 9,60 / 4 = 2,40 is a
    // margin of 140 %. List 1 keeps 20, so the copy is independent of its source.
    EXPECT_EQ(Cijene(), (std::vector<Red>{{0, 1, 140.0, std::nullopt}, {1, 1, 20.0, std::nullopt}}));
    Aktivan("Cjenici artikala i usluga");
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(1)}));
    EXPECT_EQ(f->Pregled()->FieldByName("cfMarzaStopa")->AsString(), "* 140,00 %");

    // Going by the windows they open, btSkladiste is the button beside the price list and Button1
    // the one beside the warehouse.
    realinput::ClickNamed("btSkladiste");
    Aktivan("Popis cjenika artikala i usluga");
    realinput::CloseActiveWindow();
    Aktivan("Cjenici artikala i usluga");
    realinput::ClickNamed("Button1");
    Aktivan("Poslovne jedinice u firmi");
    realinput::CloseActiveWindow();
    Aktivan("Cjenici artikala i usluga");
    realinput::Key("Alt+A");
    Aktivan("Izbornik - Artikli i usluge");
    auto* roba = dynamic_cast<TfmRegistar*>(FormaKlase("Tfm1501000Roba"));
    ASSERT_NE(roba, nullptr);
    // The register opens already inserting, with no "Unos" clicked.
    EXPECT_EQ(roba->Stanje(), dsInsert);
}

}  // namespace

}  // namespace kontaro
