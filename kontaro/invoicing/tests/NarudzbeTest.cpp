// The orders window: its six modes, numbering and the head check, a changed
// number carrying the items, the items' check, amounts, deletion and
// renumbering, deleting an order, and the picker of order numbers.
#include "kontaro/common/Registar.h"
#include "kontaro/invoicing/_2500500FakRepUpit.h"
#include "kontaro/invoicing/tests/NarudzbeTest.h"
#include "platform/base/DateFormat.h"

namespace kontaro {

namespace {

// Tests go through the window's buttons and then check three things: the mode, what is shown and
// what the tables hold. Orders written with Narudzba bypass the window, as another workstation's
// would.
class Narudzbe : public NarudzbeTest {
protected:
    void SetUp() override
    {
        NarudzbeTest::SetUp();
        // Entry 1 is the text put before the items of a new order. Entry 2, the text after them,
        // is left out here, so tests can see that a lacking entry gives an empty text.
        Red("taVri_sif",
            PutSkupne,
            {{"Sifrarnik", Variant("tekst_narudzba")},
             {"Sifra", Variant(1)},
             {"Naziv", Variant("Uvod")},
             {"Tekst", Variant("Molimo isporuku")}});
    }
    // Types an item and presses "&Spremi".
    static void Stavka(Tfm2500200Narudzbe* f, const std::string& sifra, const std::string& kolicina,
                       const std::string& cijena)
    {
        // The window must be browsing items, since the button is disabled in the other modes. A
        // failed ASSERT leaves this helper but not the calling test, so callers check the mode or
        // the total afterwards.
        ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
        Upisi(f->deSifra, sifra);
        Upisi(f->deKolicina, kolicina);
        Upisi(f->deCijena, cijena);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    }
    static void Spremi(Tfm2500200Narudzbe* f, const std::string& poruka)
    {
        DialogScript script;
        // An empty message means that the save is expected to pass in silence. Otherwise the
        // message is answered with button 1 and must have been used up by the end.
        if (!poruka.empty()) OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
        EXPECT_EQ(script.Pending(), 0u);
    }
};

TEST_F(Narudzbe, TheSixModesShowTheirPanelsAndButtonsAndOnlyBrowsingCloses)
{
    Narudzba(2003, 1);
    StavkaNarudzbe(2003, 1, 1, 1, 2, Variant(3.0));
    Tfm2500200Narudzbe* f = OtvoriNarudzbe();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Narudžbe");
    EXPECT_FALSE(f->bbPrijenos->Visible());
    // One row of the mode table. The checks fill it by position, so the order of the fields must
    // not change without changing every call.
    struct Ocekivano {
        int stanje;
        const char* tekst;
        // In order: the head panel and its buttons, the item panel and its buttons, the four top
        // buttons, the item grid, the buttons that start work on items, and those that finish it.
        bool glava, tipkeGlave, stavka, tipkeStavaka, vrh, mreza, unosStavke, spremiStavku;
    };
    const auto provjeri = [f](const Ocekivano& o) {
        // The checks run many times from one place; the trace adds the mode's name to a failure.
        SCOPED_TRACE(o.tekst);
        EXPECT_EQ(f->Mod(), o.stanje);
        EXPECT_EQ(f->sb->Panels()[0].Text, o.tekst);
        EXPECT_EQ(f->paGlava->Enabled(), o.glava);
        EXPECT_EQ(f->paTipkeGlava->Visible(), o.tipkeGlave);
        EXPECT_EQ(f->paStavke->Enabled(), o.stavka);
        EXPECT_EQ(f->paTipkeStavke->Visible(), o.tipkeStavaka);
        for (TControl* c : std::initializer_list<TControl*>{f->bbUnos, f->bbIzmjena, f->bbBrisanje, f->bbIzlaz})
            EXPECT_EQ(c->Enabled(), o.vrh);
        EXPECT_EQ(f->grdStavkeEkran->Enabled(), o.mreza);
        for (TControl* c : std::initializer_list<TControl*>{
                 f->bbUnosStavke, f->bbIzmjenaStavke, f->bbBrisanjeStavke, f->bbRenumStavaka})
            EXPECT_EQ(c->Enabled(), o.unosStavke);
        for (TControl* c :
             std::initializer_list<TControl*>{f->bbSpremiStavke, f->bbSljedeciStavke, f->bbOdustaniStavke})
            EXPECT_EQ(c->Enabled(), o.spremiStavku);
        // Calling the handler directly asks whether the window may close without closing it, so
        // the test can go on in the same window.
        bool moze = true;
        f->OnCloseQuery(f, moze);
        EXPECT_EQ(moze, o.stanje == Tfm2500200Narudzbe::kPregled) << "closes only in \"Pregled\"";
    };
    provjeri({Tfm2500200Narudzbe::kPregled, "Pregled", false, false, false, false, true, true, false, false});
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    provjeri({Tfm2500200Narudzbe::kIzmjenaGlave, "Izmjena glave", true, true, false, false, false, true, false, false});
    EXPECT_EQ(vcltest::FocusedControl(f), f->deVeza);
    // The order already has an item, so saving its head leads to browsing the items. Without one
    // it would go straight to entering the first.
    Spremi(f, "");
    provjeri(
        {Tfm2500200Narudzbe::kPregledStavaka, "Pregled stavaka", false, false, false, true, false, true, true, false});
    ASSERT_TRUE(vcltest::Click(f->bbIzmjenaStavke));
    provjeri(
        {Tfm2500200Narudzbe::kIzmjenaStavke, "Izmjena stavke", false, false, true, true, false, false, false, true});
    EXPECT_EQ(vcltest::FocusedControl(f), f->deSifra);
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
    provjeri({Tfm2500200Narudzbe::kUnosStavke, "Unos stavke", false, false, true, true, false, false, false, true});
    // The stored item has number 1, so the new one is offered 2. The entry is cancelled next, and
    // the item count at the end is still 1.
    EXPECT_EQ(f->Stavka()->FieldByName("Redbr")->AsInteger(), 2);
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    provjeri({Tfm2500200Narudzbe::kPregled, "Pregled", false, false, false, false, true, true, false, false});
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    provjeri({Tfm2500200Narudzbe::kUnosGlave, "Unos glave", true, true, false, false, false, true, false, false});
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    provjeri({Tfm2500200Narudzbe::kPregled, "Pregled", false, false, false, false, true, true, false, false});
    EXPECT_EQ(Tablica("taNaru")->RecordCount(), 1) << "a cancelled head is not stored";
    EXPECT_EQ(Tablica("taNaruSt")->RecordCount(), 1);
}

TEST_F(Narudzbe, NumbersFollowTheTableAndATakenOneIsSaidAndMovedToTheYearsHighest)
{
    Tfm2500200Narudzbe* f = OtvoriNarudzbe();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(Broj(f->Glava(), "Godina"), 2003);
    EXPECT_EQ(Broj(f->Glava(), "Broj"), 1) << "the first order";
    EXPECT_EQ(f->Glava()->FieldByName("Datum")->AsDateTime(), Date());
    EXPECT_EQ(f->Glava()->FieldByName("TekstPrije")->AsString(), "Molimo isporuku");
    EXPECT_EQ(f->Glava()->FieldByName("TekstIza")->AsString(), "") << "no entry 2: empty";
    EXPECT_EQ(vcltest::FocusedControl(f), f->deVeza);
    // No partner has been typed yet; an empty code is refused with the same words as the unknown 7
    // below.
    Spremi(f, "Šifra partnera ne postoji!");
    EXPECT_EQ(vcltest::FocusedControl(f), f->dePartner);
    Upisi(f->dePartner, "7");
    EXPECT_EQ(f->edPartner->Text(), "");
    Spremi(f, "Šifra partnera ne postoji!");
    EXPECT_EQ(Tablica("taNaru")->RecordCount(), 0);
    Upisi(f->dePartner, "100");
    // The shown name ends in a blank, and the comparison is exact, so the blank belongs to the
    // expected text.
    EXPECT_EQ(f->edPartner->Text(), "Alfa d.o.o. Zagreb ");
    Spremi(f, "");
    EXPECT_EQ(f->Mod(), Tfm2500200Narudzbe::kUnosStavke) << "a head without items goes to its first item";
    EXPECT_EQ(Broj(f->Stavka(), "Redbr"), 1);
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    EXPECT_EQ(f->Glave()->FieldByName("cfPartner")->AsString(), "100 Alfa d.o.o. Zagreb ");

    // Number 9 is higher but belongs to an earlier year. Taking the highest number of the whole
    // table would propose 10; ordering by year first makes 2003/1 the last, hence 2.
    Narudzba(2002, 9);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(Broj(f->Glava(), "Broj"), 2) << "the last of the table in year and number, + 1";
    // The window has already proposed 2, so the clash shows up only when the head is saved. Order
    // 5 leaves a gap, which tells the highest + 1, 6, from the next free number, 3.
    Narudzba(2003, 2);  // taken meanwhile at another workstation
    Narudzba(2003, 5);
    Upisi(f->dePartner, "100");
    Spremi(f, "Godina i broj dokumenta su već evidentirani, stavljam sljedeći veći broj!");
    EXPECT_EQ(f->Mod(), Tfm2500200Narudzbe::kUnosGlave);
    EXPECT_EQ(Broj(f->Glava(), "Broj"), 6) << "the year's highest + 1";
    EXPECT_EQ(vcltest::FocusedControl(f), f->deBroj);
    // The four are 2003/1, 2002/9, 2003/2 and 2003/5. The new number waits in the window until the
    // user saves again.
    EXPECT_EQ(Tablica("taNaru")->RecordCount(), 4) << "nothing stored yet";
    Spremi(f, "");
    EXPECT_EQ(f->Mod(), Tfm2500200Narudzbe::kUnosStavke);
    TTable* t = Tablica("taNaru");
    EXPECT_EQ(t->RecordCount(), 5);
    EXPECT_TRUE(t->Locate("Godina;Broj", {Variant(2003), Variant(6)}));
}

TEST_F(Narudzbe, ItemsAreCheckedPricedNumberedAndTotalled)
{
    Narudzba(2003, 1);
    Tfm2500200Narudzbe* f = OtvoriNarudzbe();
    // Saving an unchanged head without items is the way to the entry of its first item.
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Spremi(f, "");
    ASSERT_EQ(f->Mod(), Tfm2500200Narudzbe::kUnosStavke);
    // The quantity is valid, so the article code is the one thing that can be refused.
    Upisi(f->deSifra, "9");
    Upisi(f->deKolicina, "3");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Šifra artikla ne postoji!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
        EXPECT_EQ(script.Pending(), 0u);
    }
    Upisi(f->deSifra, "1");
    EXPECT_EQ(f->edSifra->Text(), "Čavao");
    for (const char* kolicina : {"0", "-2"}) {
        SCOPED_TRACE(kolicina);
        // The quantity is set in the dataset and not typed, so it is the check on saving that has
        // to catch 0 and -2.
        f->Stavka()->FieldByName("Kolicina")->SetAsString(kolicina);
        DialogScript script;
        OdgovoriPoruci(script, "Obavezan unos VEĆI od nule!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(f->Mod(), Tfm2500200Narudzbe::kUnosStavke);
        EXPECT_EQ(vcltest::FocusedControl(f), f->deKolicina);
    }
    Upisi(f->deKolicina, "3");
    Upisi(f->deCijena, "10,5");
    // 3 x 10,50 is shown while the item is still being typed, before anything is stored.
    EXPECT_EQ(f->lbIznosStavke->Caption(), "31,50");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    EXPECT_EQ(f->Mod(), Tfm2500200Narudzbe::kPregledStavaka);
    EXPECT_EQ(f->lbIznosGlaveEkr->Caption(), "31,50");
    Stavka(f, "2", "2", "");  // no price: accepted, adds 0
    EXPECT_EQ(f->Mod(), Tfm2500200Narudzbe::kPregledStavaka);
    EXPECT_EQ(f->lbIznosGlaveEkr->Caption(), "31,50");
    Stavka(f, "1", "1", "4");
    Stavka(f, "2", "2", "2,25");
    // 31,50 + 0 + 1 x 4,00 + 2 x 2,25 = 40,00.
    EXPECT_EQ(f->lbIznosGlaveEkr->Caption(), "40,00");
    EXPECT_EQ(Redbrojevi(2003, 1), (std::vector<int>{1, 2, 3, 4}));
    TTable* t = Tablica("taNaruSt");
    ASSERT_TRUE(t->Locate("Redbr", {Variant(2)}));
    EXPECT_TRUE(t->FieldByName("Cijena")->IsNull()) << "the empty price stays empty";

    // Item 2 has no price, so deleting it leaves 40,00; item 3 was worth 4,00, which leaves 36,00.
    // The total must follow each deletion.
    for (auto [redbr, zbroj] : {std::pair{2, "40,00"}, std::pair{3, "36,00"}}) {
        ASSERT_TRUE(f->Stavka()->Locate("Redbr", {Variant(redbr)}));
        DialogScript script;
        // Here button 1 deletes and 2 cancels, the reverse of the question asked when a whole
        // order is deleted.
        OdgovoriPoruci(script, "Brisanje tekuće stavke!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanjeStavke));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(f->lbIznosGlaveEkr->Caption(), zbroj);
    }
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekuće stavke!", 2);  // "&Prekid"
        ASSERT_TRUE(vcltest::Click(f->bbBrisanjeStavke));
    }
    EXPECT_EQ(Redbrojevi(2003, 1), (std::vector<int>{1, 4})) << "the others keep their numbers";
    ASSERT_TRUE(vcltest::Click(f->bbRenumStavaka));
    EXPECT_EQ(Redbrojevi(2003, 1), (std::vector<int>{1, 2}));
    TTable* s = Tablica("taNaruSt");
    // The price tells which item this is: 2,25 belonged to the former number 4, so the renumbering
    // closed the gap without swapping items.
    ASSERT_TRUE(s->Locate("Redbr", {Variant(2)}));
    EXPECT_DOUBLE_EQ(s->FieldByName("Cijena")->AsFloat(), 2.25) << "in their previous order";
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    // What remains is 31,50 + 4,50, and the total of the order list agrees with the one of the
    // item view.
    EXPECT_EQ(f->lbIznosGlavePre->Caption(), "36,00");
}

TEST_F(Narudzbe, AChangedNumberCarriesTheItemsOnlyWhenTheHeadPasses)
{
    Narudzba(2003, 4);
    StavkaNarudzbe(2003, 4, 1, 1, 2, Variant(3.0));
    StavkaNarudzbe(2003, 4, 2, 2, 1, Variant(5.0));
    // Takes number 6, so that moving order 4 there collides later in the test.
    Narudzba(2003, 6);
    Tfm2500200Narudzbe* f = OtvoriNarudzbe();
    // The window opens on the last order, which is 6, so order 4 has to be found first.
    ASSERT_TRUE(f->Glave()->Locate("Broj", {Variant(4)}));
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    // Number 5 is free, so the unknown partner alone makes the save fail. Items moved before that
    // check would be left under 5 without a head.
    Upisi(f->deBroj, "5");
    Upisi(f->dePartner, "7");
    Spremi(f, "Šifra partnera ne postoji!");
    EXPECT_EQ(Redbrojevi(2003, 4), (std::vector<int>{1, 2})) << "a refused head moves no item";
    EXPECT_TRUE(Redbrojevi(2003, 5).empty());
    Upisi(f->dePartner, "100");
    Upisi(f->deBroj, "6");
    Spremi(f, "Godina i broj dokumenta su već evidentirani, stavljam sljedeći veći broj!");
    // 6 is the year's highest, so the number becomes 7, in the window alone; the items still stand
    // under 4.
    EXPECT_EQ(Broj(f->Glava(), "Broj"), 7);
    EXPECT_EQ(Redbrojevi(2003, 4), (std::vector<int>{1, 2}));
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    EXPECT_EQ(Redbrojevi(2003, 4), (std::vector<int>{1, 2})) << "cancelled: the items stay with their head";

    ASSERT_TRUE(f->Glave()->Locate("Broj", {Variant(4)}));
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Upisi(f->deBroj, "5");
    Spremi(f, "");
    EXPECT_EQ(f->Mod(), Tfm2500200Narudzbe::kPregledStavaka) << "the order has its items";
    EXPECT_TRUE(Redbrojevi(2003, 4).empty());
    EXPECT_EQ(Redbrojevi(2003, 5), (std::vector<int>{1, 2}));
    // 2 x 3,00 + 1 x 5,00, so the total is counted from the items under their new number.
    EXPECT_EQ(f->lbIznosGlaveEkr->Caption(), "11,00");
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    EXPECT_EQ(Broj(f->Glave(), "Broj"), 5) << "the list on the order just left";
}

TEST_F(Narudzbe, DeletingAnOrderTakesItsItemsAndWritesNothingElse)
{
    Narudzba(2003, 1);
    StavkaNarudzbe(2003, 1, 1, 1, 2, Variant(3.0));
    Narudzba(2003, 2);
    // Quantities 1, 2 and 3 at a price of 1,00 give the 6,00 expected below.
    for (int r = 1; r <= 3; ++r) StavkaNarudzbe(2003, 2, r, 1, r, Variant(1.0));
    Tfm2500200Narudzbe* f = OtvoriNarudzbe();
    EXPECT_EQ(Broj(f->Glave(), "Broj"), 2) << "the window opens on the last order";
    EXPECT_EQ(f->lbIznosGlavePre->Caption(), "6,00");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekuće narudžbe sa stavkama?!", 1);  // "&Odustani"
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    }
    EXPECT_EQ(Tablica("taNaru")->RecordCount(), 2);
    {
        DialogScript script;
        // In this question button 2 deletes, while button 1 above kept both orders.
        OdgovoriPoruci(script, "Brisanje tekuće narudžbe sa stavkama?!", 2);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Tablica("taNaru")->RecordCount(), 1);
    EXPECT_TRUE(Redbrojevi(2003, 2).empty());
    // The other order keeps its item, so the deletion goes by the order's number and not by the
    // year alone.
    EXPECT_EQ(Redbrojevi(2003, 1), (std::vector<int>{1}));
    // These tables start empty and must stay so: entering or deleting an order books nothing in
    // stock, ledgers or the VAT book.
    for (const char* tablica : {"taDnerob", "taStavrob", "taTemrob", "taZalrob", "taDneGk", "taIra", "taDneKup"})
        EXPECT_EQ(Tablica(tablica)->RecordCount(), 0) << tablica;
}

TEST_F(Narudzbe, TheTextsAndTheSupplierComeFromTheirPickers)
{
    // Added for this test alone, ahead of the picker windows it opens.
    KreirajTablice(skupne_, {"_lockSkupne", "opcine", "suradnici"});
    Red("taVri_sif",
        PutSkupne,
        {{"Sifrarnik", Variant("tekst_narudzba")},
         {"Sifra", Variant(2)},
         {"Naziv", Variant("Zaključak")},
         {"Tekst", Variant("Hvala na suradnji")}});
    Tfm2500200Narudzbe* f = OtvoriNarudzbe();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Glava()->FieldByName("TekstIza")->AsString(), "Hvala na suradnji") << "entry 2 at the start";
    // Emptied first, so that the text checked later can have come only from the picker.
    f->Glava()->FieldByName("TekstIza")->SetAsString("");
    ASSERT_TRUE(vcltest::Click(f->btTekstIza));
    auto* tekstovi = dynamic_cast<TfmRegistar*>(FormaKlase("Tfm0001700Vri_sif"));
    ASSERT_NE(tekstovi, nullptr);
    EXPECT_TRUE(tekstovi->bbPrijenos->Visible()) << "opened as a chooser";
    // Entry 1 is chosen although this field starts from entry 2, so the result shows the user's
    // choice and not the field's usual entry.
    ASSERT_TRUE(tekstovi->Pregled()->Locate("Sifra", {Variant(1)}));
    ASSERT_TRUE(vcltest::Click(tekstovi->bbPrijenos));
    // Pending events are run before the checks, so that a transfer still waiting in the queue has
    // reached the order.
    ProcessPendingEvents();
    EXPECT_EQ(f->Glava()->FieldByName("TekstIza")->AsString(), "Molimo isporuku") << "the chosen entry's text";
    EXPECT_EQ(f->Glava()->FieldByName("TekstPrije")->AsString(), "Molimo isporuku");

    ASSERT_TRUE(vcltest::Click(f->btPartner));
    auto* partneri = dynamic_cast<TfmRegistar*>(FormaKlase("Tfm1500100Partneri"));
    ASSERT_NE(partneri, nullptr);
    ASSERT_TRUE(partneri->Pregled()->Locate("Sifra", {Variant(100)}));
    ASSERT_TRUE(vcltest::Click(partneri->bbPrijenos));
    ProcessPendingEvents();
    EXPECT_EQ(f->dePartner->Text(), "100");
    EXPECT_EQ(f->edPartner->Text(), "Alfa d.o.o. Zagreb ");
}

TEST_F(Narudzbe, TheOrderNumberOfTheRequestTabIsPickedInTheWindow)
{
    Narudzba(2003, 3);
    Narudzba(2003, 8);
    // Tab 2 is the orders' tab; it opens with the last order, 8, already filled in.
    Pozovi2500500FakRepUpit(2);
    auto* u = dynamic_cast<Tfm2500500FakRepUpit*>(FormaKlase("Tfm2500500FakRepUpit"));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->narudzba.edBroj->Text(), "8");
    ASSERT_TRUE(vcltest::Click(u->narudzba.btBroj));
    Tfm2500200Narudzbe* f = dynamic_cast<Tfm2500200Narudzbe*>(FormaKlase("Tfm2500200Narudzbe"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Izbornik - Narudžbe");
    // The transfer button shows that the window was opened to choose an order; opened from the
    // menu it stays hidden.
    EXPECT_TRUE(f->bbPrijenos->Visible());
    Upisi(f->edTrazi, "3");
    EXPECT_EQ(Broj(f->Glave(), "Broj"), 3) << "found by its number";
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    ProcessPendingEvents();
    // The number goes back to the request tab and replaces the proposed 8.
    EXPECT_EQ(u->narudzba.edBroj->Text(), "3");
}

}  // namespace

}  // namespace kontaro
