// The prices form: each article's figures under a list and a warehouse, the
// stated value marked, the filter, a list or warehouse change, a price or a
// margin saved, deletions, and the entry without a list or a warehouse.
#include "kontaro/invoicing/_2500101Cjenici.h"
#include "kontaro/invoicing/tests/CjeniciTest.h"

namespace kontaro {

namespace {

using std::nullopt;

// Drives the prices form against a small set of lists, warehouses, articles and stock, and checks
// both what it shows and which price rows end up stored. The fixture fills the tables before each
// test; Otvori then opens the form and keeps it in f, which the tests click, type into and read.
// Stupac reads the grid's calculated columns and Cijene the stored rows, so a figure merely worked
// out can be told from one saved. A stored row states a margin rate or a price, and the form
// derives the rest from the chosen warehouse's purchase price.
class CjeniciForma : public CjeniciTest {
protected:
    void SetUp() override
    {
        CjeniciTest::SetUp();
        Cjenik(0, "Osnovni cjenik");
        Cjenik(1, "Akcija");
        // The 0 keeps this unit out of the form's warehouse box, which then holds just units 2 and
        // 3.
        Skladiste(1, "Uprava", 0);
        Skladiste(2, "Veleprodaja");
        Skladiste(3, "Maloprodaja");
        Porez(1, 25);
        Artikl(1, "Brašno");
        Artikl(2, "Čokolada");
        Artikl(3, "Šećer");
        Artikl(4, "Žlica");
        Artikl(5, "Dostava", 1, 6);
        // The arguments are warehouse, article, quantity and purchase price. Article 1 costs 10 in
        // warehouse 2 but 20 in warehouse 3, so changing the warehouse must change its derived
        // figures.
        Zaliha(2, 1, 7, 10);
        Zaliha(2, 2, 3, 8);
        Zaliha(3, 1, 1, 20);
        // List, article, margin rate, price: one of the last two is given and the other is null.
        // Article 4 gets no row, which makes it the article without a price.
        Cijena(0, 1, 20.0, nullopt);   // margin over Nc 10
        Cijena(0, 2, nullopt, 10.5);   // price over Nc 8
        Cijena(0, 3, 20.0, nullopt);   // margin, no stock
        Cijena(0, 5, -40.0, nullopt);  // left by a coefficient: no price
        Cijena(1, 1, nullopt, 30.0);
    }
    // The defaults pick list 0 and warehouse 2, where articles 1 and 2 have both stock and a
    // stored row. With "meni" the plain window opens, with a typed letter the picker.
    void Otvori(int skladiste = 2, int cjenik = 0, const std::string& nacin = "meni")
    {
        Pozovi2500101Cjenici(nacin, skladiste, cjenik);
        f = dynamic_cast<Tfm2500101Cjenici*>(FormaKlase("Tfm2500101Cjenici"));
        ASSERT_NE(f, nullptr);
    }
    // The grid's text of a column for an article.
    std::string Stupac(int artikl, const char* polje)
    {
        // Locate moves the form's own current row, so after a call the form stands on this
        // article. Tests that go on to edit or delete locate their article again. "(none)" means
        // the article is not in the grid, unlike "-", which is an empty figure.
        TTable* r = f->Pregled();
        if (!r->Locate("Sifra", {Variant(artikl)})) return "(none)";
        return r->FieldByName(polje)->DisplayText();
    }
    // Set by Otvori and null until then; the fixture does not delete the form.
    Tfm2500101Cjenici* f = nullptr;
};

TEST_F(CjeniciForma, SixteenColumnsTheStatedValueMarkedAndDerivedZerosAsDashes)
{
    Otvori();
    EXPECT_EQ(f->Caption(), "Cjenici artikala i usluga");
    EXPECT_EQ(f->gbRedoslijed->Caption(), "&Redoslijed artikala po");
    std::vector<std::string> naslovi;
    for (int i = 0; i < f->DBGrid1->Columns().Count(); ++i)
        naslovi.push_back(f->DBGrid1->Columns()[i]->Title.Caption());
    EXPECT_EQ(naslovi,
              (std::vector<std::string>{"Šifra",
                                        "Kataloški broj",
                                        "Naziv",
                                        "Stanje",
                                        "Cijena s porezom",
                                        "TB Porez ",
                                        "Iznos poreza",
                                        "Cijena bez poreza",
                                        "Marža",
                                        "Iznos marže",
                                        "Nabavna cijena",
                                        "JedMj",
                                        "Klasifikacija",
                                        "Tip",
                                        "Min zalihe",
                                        "Max zalihe"}));
    EXPECT_EQ(f->cbCjenici->Text(), "0 Osnovni cjenik");
    EXPECT_EQ(f->cbSkladiste->Items().Count(), 2) << "warehouses only";
    EXPECT_EQ(f->cbSkladiste->Text(), "2 Veleprodaja");
    struct Ocekivano {
        int artikl;
        const char *stanje, *nc, *marzaStopa, *marza, *cijena1, *porez, *cijena2;
    };
    // Article 1: 20 % of 10,00 is 2,00, so the price is 12,00, the 25 % tax 3,00 and the total
    // 15,00. Article 2 goes the other way: 10,50 less 8,00 leaves 2,50, or 31,25 %, and the tax of
    // 2,625 shows as 2,63. Article 3 has a margin but no purchase price to apply it to, so only
    // the rate appears.
    const Ocekivano redovi[] = {
        {1, "7,000", "10,00", "* 20,00 %", "2,00", "12,00", "3,00", "15,00"},
        {2, "3,000", "8,00", "31,25 %", "2,50", "* 10,50", "2,63", "13,13"},
        {3, "-", "-", "* 20,00 %", "-", "-", "-", "-"},
        {4, "-", "-", "-", "-", "-", "-", "-"},
        {5, "-", "-", "-", "-", "-", "-", "-"},
    };
    for (const Ocekivano& o : redovi) {
        EXPECT_EQ(Stupac(o.artikl, "cfStanje"), o.stanje) << o.artikl;
        EXPECT_EQ(Stupac(o.artikl, "cfNc"), o.nc) << o.artikl;
        EXPECT_EQ(Stupac(o.artikl, "cfMarzaStopa"), o.marzaStopa) << o.artikl;
        EXPECT_EQ(Stupac(o.artikl, "cfMarza"), o.marza) << o.artikl;
        EXPECT_EQ(Stupac(o.artikl, "cfCijena1"), o.cijena1) << o.artikl;
        EXPECT_EQ(Stupac(o.artikl, "cfPorezIznos"), o.porez) << o.artikl;
        EXPECT_EQ(Stupac(o.artikl, "cfCijena2"), o.cijena2) << o.artikl;
    }
    EXPECT_EQ(Stupac(1, "cfPorez"), "1 25%");
    EXPECT_EQ(Stupac(1, "cfTip"), "Artikl");
    EXPECT_EQ(Stupac(5, "cfTip"), "Usluga");
}

TEST_F(CjeniciForma, AListOrWarehouseChangeRecalculatesAndTheFilterKeepsPricedArticles)
{
    Otvori();
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(1)}));
    // Index 1 is warehouse 3, as unit 1 is not in the box. The change handler is called by hand
    // because, in the VCL, setting ItemIndex from code raises no OnChange.
    f->cbSkladiste->SetItemIndex(1);
    f->cbSkladisteChange(nullptr);
    EXPECT_EQ(f->Skladiste(), 3);
    // Must be read before Stupac is called, which would itself move to article 1.
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 1) << "the grid stays on the article";
    EXPECT_EQ(Stupac(1, "cfNc"), "20,00");
    // The same 20 % margin now stands on 20,00, giving 24,00.
    EXPECT_EQ(Stupac(1, "cfCijena1"), "24,00");
    f->cbCjenici->SetItemIndex(1);
    f->cbCjeniciChange(nullptr);
    EXPECT_EQ(Stupac(1, "cfCijena1"), "* 30,00");
    // List 1 states a price of 30,00, so the rate is derived: 10,00 over 20,00 is 50 %.
    EXPECT_EQ(Stupac(1, "cfMarzaStopa"), "50,00 %");
    ASSERT_TRUE(vcltest::Click(f->cbSamoArtikliCijena));
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
    f->cbCjenici->SetItemIndex(0);
    f->cbCjeniciChange(nullptr);
    EXPECT_EQ(f->Pregled()->RecordCount(), 4) << "articles 1, 2, 3 and 5 (a negative margin is not 0)";
    ASSERT_TRUE(vcltest::Click(f->cbSamoArtikliCijena));
    EXPECT_EQ(f->Pregled()->RecordCount(), 5);
    // Four rows of list 0 and one of list 1: recalculating and filtering must write nothing.
    EXPECT_EQ(Cijene().size(), 5u) << "stored rows unchanged";
}

TEST_F(CjeniciForma, AMarginTypedOnAPricedArticleSavesAMarginRowAndBothEmptyIsRefused)
{
    Otvori();
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(2)}));
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    ASSERT_EQ(f->Stanje(), dsEdit);
    // Editing starts in the margin field even though this article's stated value is its price.
    EXPECT_EQ(vcltest::FocusedControl(f), f->edMarzaStopa);
    EXPECT_TRUE(f->cbZadanoCijena->Checked());
    EXPECT_EQ(f->edCijena1->Text(), "10,50");
    EXPECT_EQ(f->edMarzaStopa->Text(), "31,25");
    // Selecting the text first makes the typed 50 replace the derived 31,25 instead of adding to
    // it.
    f->edMarzaStopa->SelectAll();
    vcltest::TypeText("50");
    // Typing in a field makes it the stated one: the mark moves to the margin, and the price
    // becomes 8,00 plus 50 %, that is 12,00, or 15,00 with tax.
    EXPECT_TRUE(f->cbZadanoMarza->Checked());
    EXPECT_EQ(f->edCijena1->Text(), "12,00");
    EXPECT_EQ(f->lbCijena2->Caption(), "15,00");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    std::vector<Red> cijene = Cijene();
    // The old price of 10,50 must be cleared, not kept beside the new margin, or the row would
    // state two values.
    EXPECT_EQ(cijene[1], (Red{0, 2, 50.0, nullopt}));

    // Article 4 has no stored row, so both fields are empty and saving is refused; the form stays
    // in edit mode, ready for a price to be typed.
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(4)}));
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    DialogScript script;
    OdgovoriPoruci(script, "Neispravan unos, niste upisali podatak", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), dsEdit);
    EXPECT_EQ(vcltest::FocusedControl(f), f->edMarzaStopa);
    ASSERT_TRUE(vcltest::Click(f->edCijena1));
    vcltest::TypeText("4,5");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    // Saving a price for an article without a row adds one, from five to six.
    EXPECT_EQ(Cijene().size(), 6u);
    EXPECT_EQ(Stupac(4, "cfCijena1"), "* 4,50");
}

TEST_F(CjeniciForma, OnePriceOrAllOfTheListAreDeleted)
{
    Otvori();
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(1)}));
    {
        // The block ends this script before the next one is made for the second deletion.
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekućeg cijene iz cjenika?!", 2);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Cijene().size(), 4u);
    EXPECT_EQ(Stupac(1, "cfCijena1"), "-");
    DialogScript script;
    OdgovoriPoruci(script, "Brisanje svih cijena cjenika 0?!!!", 2);
    OdgovoriPoruci(script, "Brisanje je uspješno završeno", 1);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanjeSvi));
    EXPECT_EQ(script.Pending(), 0u);
    // Only the row of list 1 is left, so the deletion was limited to the list chosen in the form.
    EXPECT_EQ(Cijene(), (std::vector<Red>{{1, 1, nullopt, 30.0}}));
    EXPECT_EQ(Cjenici().size(), 2u) << "the list stays";
}

TEST_F(CjeniciForma, WithoutAListOrAWarehouseItSaysSoAndCloses)
{
    {
        // The block closes these tables before the form opens and looks for warehouses.
        TData d;
        OtvoriTablicu(d.taJedinice, PutSkupnePar);
        while (!d.taJedinice->IsEmpty()) d.taJedinice->Delete();
    }
    DialogScript script;
    OdgovoriPoruci(script, "Nema otvorenih poslovnih jedinica tipa skladište.", 1);
    TCustomForm* forma = pozivi::Registar("Tfm2500101Cjenici", "meni", {Variant(0), Variant(0)});
    // Nothing pending means the message really appeared and was answered. The form is still
    // allocated here, so Visible can be read; after ProcessMessages the pointer must not be used.
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_FALSE(forma->Visible()) << "the window closes";
    Application->ProcessMessages();  // and goes
    EXPECT_EQ(FormaKlase("Tfm2500101Cjenici"), nullptr);
    {
        TData d;
        OtvoriTablicu(d.taCjeniciPop, PutSkupnePar);
        while (!d.taCjeniciPop->IsEmpty()) d.taCjeniciPop->Delete();
    }
    // The units are still deleted, yet only the message about lists comes: a lack of lists is
    // reported ahead of a lack of warehouses.
    OdgovoriPoruci(script, "Nema otvorenih cjenika za partnera.\nOtvorite nove cjenike u popisu cjenika.", 1);
    forma = pozivi::Registar("Tfm2500101Cjenici", "meni", {Variant(0), Variant(0)});
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_FALSE(forma->Visible()) << "the window closes";
    Application->ProcessMessages();  // and goes
    EXPECT_EQ(FormaKlase("Tfm2500101Cjenici"), nullptr);
}

TEST_F(CjeniciForma, OpenedWithATypedLetterItIsAPickerSearchingThere)
{
    // Neither warehouse 7 nor list 9 exists, so both boxes fall back to their first entry.
    Otvori(7, 9, "Š");
    EXPECT_EQ(f->Caption(), "Izbornik - Cjenici artikala i usluga");
    EXPECT_TRUE(f->bbPrijenos->Visible());
    EXPECT_EQ(f->cbSkladiste->Text(), "2 Veleprodaja") << "an unknown warehouse selects the first";
    EXPECT_EQ(f->cbCjenici->Text(), "0 Osnovni cjenik");
    EXPECT_EQ(f->edTrazi->Text(), "Š");
    // The typed letter also moves the grid, here to article 3, "Šećer".
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 3);
}

}  // namespace

}  // namespace kontaro
