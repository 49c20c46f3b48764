// The calculation window: no price list no window; heads numbered highest + 1,
// a number taken refused with the next proposed, the supplier and the rate
// checked; items through the price chain on the panel, each saved item writing
// its price or margin rate into the chosen price list (or nothing with the box
// cleared); the picker's caption and hand-back; no closing while editing.
#include "kontaro/stock/_2400500KalkRob.h"
#include "kontaro/stock/UpisKalkulacije.h"
#include "kontaro/stock/_2400501KalkRobTros.h"
#include "kontaro/stock/tests/KalkulacijaProzorTest.h"

namespace kontaro {

namespace {

// Every test drives the real window by its buttons and fields and checks the captions, the stored
// rows and Stanje(). SetUp stores the lists, articles and currency, Otvori opens the window into
// f, Glava stores a head, and Stavka fills the item that Glava leaves open, so they are called in
// that order. The states seen here are 0 for browsing heads, 2 for entering a head, 21 for
// browsing items, 22 for a new item and 23 for changing one.
class KalkRob : public KalkulacijaProzorTest {
protected:
    void SetUp() override
    {
        KalkulacijaProzorTest::SetUp();
        // At least one price list must exist, or the window shows a message and closes. List 0
        // takes the prices in these tests; list 3 is there to show that a list not chosen stays
        // untouched.
        Cjenik(0, "Osnovni cjenik");
        Cjenik(3, "Veleprodaja");
        // The last argument works as the tax percentage: the chain test gets 26,40 of tax on
        // 120,00.
        Artikl(7, "Vijak", 1, 22);
        Artikl(8, "Čavao", 1, 22);
        // No rate is stored for this list and currency, so a test that needs one adds it itself.
        Vrijednost("vrste_tecaja", 1, "Srednji HNB");
        Vrijednost("valuta", 978, "EUR");
    }
    // The helpers that use ASSERT_ macros must return void, because those macros leave the
    // function with a plain return.
    void Otvori(const std::string& nacin = "meni", int partner = 0)
    {
        Pozovi2400500KalkRob(nacin, partner);
        f = Aktivni<Tfm2400500KalkRob>();
        ASSERT_NE(f, nullptr);
    }
    // Saves with the button and answers the one message it shows.
    void Poruka(TControl* tipka, const std::string& poruka)
    {
        DialogScript script;
        // The answer is queued before the click, since the message comes up while the click is
        // still being handled. Nothing pending afterwards proves that this very message was shown.
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(tipka));
        EXPECT_EQ(script.Pending(), 0u) << poruka;
    }
    // A saved head of supplier 120, its items next.
    void Glava(const std::string& broj = "")
    {
        ASSERT_TRUE(vcltest::Click(f->bbUnos));
        ASSERT_EQ(f->Stanje(), 2);
        // An empty number keeps the one the window proposed.
        if (!broj.empty()) Upisi(f->Polje("Broj"), broj);
        Upisi(f->Polje("Partner"), "120");
        ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
        ASSERT_EQ(f->Stanje(), 22) << "a head without items goes to a new item";
    }
    // Only fills the fields of the open item. The caller saves it, with bbSpremiStavke to return
    // to browsing or bbSljedeciStavke to go on to the next item.
    void Stavka(const std::string& artikl, const std::string& kolicina, const std::string& fc)
    {
        Upisi(f->Polje("Sifra"), artikl);
        Upisi(f->Polje("Kolicina"), kolicina);
        Upisi(f->Polje("FC"), fc);
    }
    // Reads the rows of one price list back as pairs of margin rate and price, in table order. An
    // empty field becomes nullopt, so a stored 0 and no value at all stay distinguishable.
    static std::vector<std::pair<std::optional<double>, std::optional<double>>> Cijene(int cjenik)
    {
        TData d;
        OtvoriTablicu(d.taCjenici, PutSkupnePar);
        std::vector<std::pair<std::optional<double>, std::optional<double>>> r;
        for (d.taCjenici->First(); !d.taCjenici->Eof(); d.taCjenici->Next()) {
            if (d.taCjenici->FieldByName("Sifra")->AsInteger() != cjenik) continue;
            const auto v = [&](const char* p) -> std::optional<double> {
                TField* x = d.taCjenici->FieldByName(p);
                return x->IsNull() ? std::nullopt : std::optional<double>(x->AsFloat());
            };
            r.emplace_back(v("MarzaStopa"), v("Cijena1"));
        }
        return r;
    }
    // Set by each Otvori and not freed by this class; nothing else here may be used before it is
    // set.
    Tfm2400500KalkRob* f = nullptr;
};

TEST_F(KalkRob, WithoutAPriceListTheWindowSaysSoAndCloses)
{
    TData d;
    OtvoriTablicu(d.taCjeniciPop, PutSkupnePar);
    // SetUp has stored two lists, and both must go for the window to refuse. Going back to the
    // first row before each deletion makes the loop independent of where the cursor lands.
    while (!d.taCjeniciPop->IsEmpty()) {
        d.taCjeniciPop->First();
        d.taCjeniciPop->Delete();
    }
    DialogScript script;
    OdgovoriPoruci(script, "Nema otvorenih cjenika za partnera.\nOtvorite nove cjenike u popisu cjenika.", 1);
    // Called directly, because Otvori would fail on the missing window.
    Pozovi2400500KalkRob("meni", 0);
    EXPECT_EQ(script.Pending(), 0u);
    // Lets messages still in the queue run, so that a close posted by the window is done before
    // the windows are counted.
    Application->ProcessMessages();
    EXPECT_TRUE(ProzoriKlase("Tfm2400500KalkRob").empty()) << "no window";
}

TEST_F(KalkRob, HeadsAreNumberedAndCheckedBeforeTheyAreStored)
{
    Otvori();
    EXPECT_EQ(f->Caption(), "Ulazne kalkulacije");
    EXPECT_FALSE(f->bbPrijenos->Visible());
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos glave");
    EXPECT_EQ(f->Polje("Broj")->Text(), "1");
    EXPECT_EQ(f->Polje("Godina")->Text(), "2003");
    EXPECT_EQ(f->Polje("Partner")->Text(), "0") << "the menu proposes supplier 0";
    Poruka(f->bbSpremiGlavu, "Šifra partnera ne postoji!");
    EXPECT_EQ(f->Stanje(), 2);
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Partner"));
    // Preset to the opposite of the expected answer, so that only the handler can make the check
    // pass. The end of the test does the same with false.
    bool zatvoren = true;
    f->OnCloseQuery(f, zatvoren);
    EXPECT_FALSE(zatvoren) << "no closing while a head is entered";
    Upisi(f->Polje("Partner"), "120");
    EXPECT_EQ(f->edPartnerNaziv->Text(), "Dobavljač d.o.o.");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    EXPECT_EQ(f->Stanje(), 22);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos stavke");
    // Cancelling the item drops only the item; the head is already stored and counts among the two
    // rows further down.
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    EXPECT_EQ(f->Stanje(), 21);
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    EXPECT_EQ(f->Stanje(), 0);
    EXPECT_EQ(f->Glave()->FieldByName("cfPartner")->AsString(), "120 Dobavljač d.o.o.");

    // Number 5 typed, then a new head: the highest + 1; a taken number is refused with the next.
    Glava("5");
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Broj")->Text(), "6");
    Upisi(f->Polje("Broj"), "1");
    Upisi(f->Polje("Partner"), "120");
    Poruka(f->bbSpremiGlavu, "Godina i broj dokumenta su već evidentirani, stavljam sljedeći veći broj!");
    EXPECT_EQ(f->Stanje(), 2);
    // A clash proposes 2, the number after the one typed, and not 6, which a new head would get
    // from the highest number 5.
    EXPECT_EQ(f->Polje("Broj")->Text(), "2");
    TData d;
    EXPECT_EQ(Redova(d.taKalk, PutGodine), 2) << "nothing stored";
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    EXPECT_EQ(f->Stanje(), 22);
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    EXPECT_EQ(Redova(d.taKalk, PutGodine), 3);
    zatvoren = false;
    f->OnCloseQuery(f, zatvoren);
    EXPECT_TRUE(zatvoren);
}

TEST_F(KalkRob, AForeignCalculationNeedsARateAndConvertsThePrices)
{
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f->Polje("Partner"), "120");
    Upisi(f->Polje("Tecaj"), "1");
    Upisi(f->Polje("Valuta"), "978");
    EXPECT_EQ(f->edValutaNaziv->Text(), "EUR");
    Poruka(f->bbSpremiGlavu, "Nema tečaja za tečajnu listu i valutu!");
    EXPECT_EQ(f->Stanje(), 2);
    // The rate is added while the head is still in entry, so the second save must look it up
    // afresh. It is dated well before 2003, which shows that a rate from an earlier day is
    // accepted.
    Tecaj(1, 978, EncodeDate(2000, 1, 1), 7.5);
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    ASSERT_EQ(f->Stanje(), 22);
    EXPECT_EQ(f->JedinicniTecaj(), Currency::FromDouble(7.5));
    EXPECT_TRUE(f->Polje("DevFc")->Visible());
    Upisi(f->Polje("Sifra"), "7");
    Upisi(f->Polje("Kolicina"), "2");
    Upisi(f->Polje("DevFc"), "10");
    // The empty text leaves FC as it is and serves to move on from DevFc, which triggers the
    // conversion: 10 x 7,5 = 75.
    Upisi(f->Polje("FC"), "");
    EXPECT_DOUBLE_EQ(f->StavkaUredjivanja()->FieldByName("FC")->AsFloat(), 75);
    Upisi(f->Polje("FC"), "80");
    Upisi(f->edRabatStopa, "");
    // The way back divides and keeps the full quotient, 80 / 7,5 = 10,666..., without rounding to
    // cents.
    EXPECT_DOUBLE_EQ(f->StavkaUredjivanja()->FieldByName("DevFc")->AsFloat(), 80 / 7.5);
    EXPECT_EQ(f->edFcIznos->Text(), "160,00");
}

TEST_F(KalkRob, TheChainOnThePanelAndTheSavedItemsPriceRow)
{
    // Article 8 gets a row with a margin rate and no price, article 7 gets none, so the two items
    // below take different paths.
    Cijena(0, 8, 25, std::nullopt);
    Otvori();
    Glava();
    Stavka("7", "1", "100");
    EXPECT_EQ(f->edSifraNaziv->Text(), "Vijak");
    EXPECT_EQ(f->rgCjenik->ItemIndex(), -1);
    EXPECT_EQ(f->lbCjenik->Caption(), "");
    // The chain for one piece: 100 plus 20% margin is 120, 22% tax on that is 26,40, and together
    // they make 146,40.
    Upisi(f->edMarzaStopa, "20");
    Upisi(f->Polje("Rabat"), "");
    EXPECT_DOUBLE_EQ(f->StavkaUredjivanja()->FieldByName("Marza")->AsFloat(), 20);
    EXPECT_EQ(f->edBezPoreza->Text(), "120,00");
    EXPECT_EQ(f->edPorez->Text(), "26,40");
    EXPECT_EQ(f->edProdajna->Text(), "146,40");
    // The same chain backwards: 146,4 / 1,22 = 120, less 100 leaves a margin of 20. The division
    // can leave a tiny binary error, hence the tolerance in the check.
    Upisi(f->edProdajna, "146,4");
    Upisi(f->Polje("Rabat"), "");
    EXPECT_NEAR(f->StavkaUredjivanja()->FieldByName("Marza")->AsFloat(), 20, 1e-9);
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    ASSERT_EQ(f->Stanje(), 21);
    EXPECT_EQ(
        Cijene(0),
        (std::vector<std::pair<std::optional<double>, std::optional<double>>>{{25, std::nullopt}, {std::nullopt, 120}}))
        << "no row: the price without tax, the margin empty";
    EXPECT_EQ(f->edUkNabava->Text(), "100,00");
    EXPECT_EQ(f->edUkProdaja->Text(), "146,40");

    // A row that states a margin rate: option 0, the hint, the item's rate written.
    ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
    EXPECT_EQ(f->Polje("Redbr")->Text(), "2");
    Stavka("8", "10", "80");
    EXPECT_EQ(f->rgCjenik->ItemIndex(), 0);
    EXPECT_EQ(f->lbCjenik->Caption(), "U cjeniku: marža 25,00%");
    // The rates build on each other: 10% of 80 is a rebate of 8, the cost of 5% is taken from the
    // remaining 72 and gives 3,60, and 72 + 3,60 = 75,60.
    Upisi(f->edRabatStopa, "10");
    Upisi(f->edTrosStopa[0], "5");
    Upisi(f->edMarzaStopa, "30");
    Upisi(f->Polje("Kolicina"), "10");
    EXPECT_DOUBLE_EQ(f->StavkaUredjivanja()->FieldByName("Rabat")->AsFloat(), 8);
    EXPECT_DOUBLE_EQ(f->StavkaUredjivanja()->FieldByName("Tros1")->AsFloat(), 3.6);
    EXPECT_EQ(f->edNc->Text(), "75,60");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    ASSERT_EQ(f->Stanje(), 21);
    const auto c = Cijene(0);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], (std::pair<std::optional<double>, std::optional<double>>{30, std::nullopt}))
        << "the row of article 8 takes the item's margin rate, its price empty";

    // The box cleared: nothing written.
    f->cbAzurirajCjenik->SetChecked(false);
    ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
    Stavka("7", "1", "50");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    ASSERT_EQ(f->Stanje(), 21);
    // Article 7 already has a row with price 120, so a write for this item would show up as a
    // changed row even if none were added.
    EXPECT_EQ(Cijene(0), c);
    EXPECT_TRUE(Cijene(3).empty());
}

// The checks run in a fixed order, article, quantity, then purchase price, and stop at the first
// failure, so each message appears only once the field before it is right.
TEST_F(KalkRob, ItemChecksKeepTheItemInEntry)
{
    Otvori();
    Glava();
    Upisi(f->Polje("Sifra"), "99");
    Poruka(f->bbSpremiStavke, "Šifra artikla ne postoji!");
    EXPECT_EQ(f->Stanje(), 22);
    Upisi(f->Polje("Sifra"), "7");
    Poruka(f->bbSpremiStavke, "Obavezan unos VEĆI od nule!");
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Kolicina"));
    Upisi(f->Polje("Kolicina"), "3");
    Poruka(f->bbSpremiStavke, "Obavezan unos veći od nule!");
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("FC"));
    Upisi(f->Polje("FC"), "10");
    // A negative margin is accepted: the item is saved and the next one opens.
    Upisi(f->Polje("Marza"), "-2");
    ASSERT_TRUE(vcltest::Click(f->bbSljedeciStavke));
    EXPECT_EQ(f->Stanje(), 22) << "Sljedeći after an entry opens the next item";
    EXPECT_EQ(f->Polje("Redbr")->Text(), "2");
    TData d;
    // The second item is open on the panel but not yet stored.
    EXPECT_EQ(Redova(d.taKalkSt, PutGodine), 1);
}

TEST_F(KalkRob, APickerProposesTheCallersSupplierAndHandsBackTheNumber)
{
    auto* pozivatelj = new TForm(Application);
    // The caller must be on screen before the picker opens.
    pozivatelj->Show();
    Otvori("i", 120);
    EXPECT_EQ(f->Caption(), "Izbornik - Ulazne kalkulacije");
    EXPECT_TRUE(f->bbPrijenos->Visible());
    Glava("7");
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Partner")->Text(), "120");
    // Ends the entry, so that the hand-back below takes the stored head 7.
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniGlavu));
    Otvori("i", 120);
    EXPECT_EQ(f->Caption(), "Izbornik - Ulazne kalkulacije") << "the prefix once";
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    EXPECT_EQ(IzabranaVrijednost.AsInteger(), 7);
    // The picked value is a global shared by all windows, so it is emptied before another test can
    // receive it.
    IzabranaVrijednost = Variant::Null();
    delete pozivatelj;
}

TEST_F(KalkRob, TheCostDialogSpreadsOnceAndSaysWhatItWrote)
{
    Otvori();
    Glava();
    Stavka("7", "10", "100");
    ASSERT_TRUE(vcltest::Click(f->bbSljedeciStavke));
    Stavka("8", "5", "40");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    ASSERT_EQ(f->Stanje(), 21);
    auto* d = new Tfm2400501KalkRobTros(f);
    d->Show();
    // Year and number select the calculation; Glava kept the proposed number, which is 1 in an
    // empty table.
    d->Pokreni(2003, 1);
    {
        DialogScript script;
        d->edTros[0]->SetText("12a");
        OdgovoriPoruci(script, "Neispravan iznos troška 1!", 1);
        ASSERT_TRUE(vcltest::Click(d->bbIzracun));
        EXPECT_EQ(script.Pending(), 0u) << "a text that is no amount is said, not taken as 0";
    }
    // The items are worth 10 x 100 = 1000 and 5 x 40 = 200, so 120 is 10% of 1200. Per piece that
    // gives 10 and 4, and 10 x 10 + 5 x 4 brings back the full 120 that the closing message
    // reports.
    d->edTros[0]->SetText("120");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Početak raspoređivanja zavisnih troškova za cijelu kalkulaciju!", 1);
        OdgovoriPoruci(script, "Trošak1: 120,00 : 120,00", 1);
        ASSERT_TRUE(vcltest::Click(d->bbIzracun));
        EXPECT_EQ(script.Pending(), 0u);
    }
    TData t;
    OtvoriTablicu(t.taKalkSt, PutGodine);
    StavkeKalkulacije s = CitajStavkeKalkulacije(t.taKalkSt, 2003, 1);
    ASSERT_EQ(s.stavke.size(), 2u);
    EXPECT_DOUBLE_EQ(s.stavke[0].tros[0], 10);
    EXPECT_DOUBLE_EQ(s.stavke[1].tros[0], 4);
    EXPECT_EQ(f->edUkTros[0]->Text(), "120,00") << "the window shows the costs at once";
    {
        DialogScript script;
        OdgovoriPoruci(script, "Početak brisanja svih zavisnih troškova za cijelu kalkulaciju!", 2);
        OdgovoriPoruci(script, "Brisanje je uspješno završeno!", 1);
        ASSERT_TRUE(vcltest::Click(d->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    // The items were read into a copy earlier, so they must be read again to see the deletion.
    s = CitajStavkeKalkulacije(t.taKalkSt, 2003, 1);
    EXPECT_DOUBLE_EQ(s.stavke[0].tros[0], 0);
    delete d;
}

TEST_F(KalkRob, SearchDeleteAndTheNextItemInChange)
{
    Otvori();
    for (const char* broj : {"3", "8"}) {
        Glava(broj);
        Stavka("7", "1", "10");
        ASSERT_TRUE(vcltest::Click(f->bbSljedeciStavke));
        Stavka("8", "2", "20");
        ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
        ASSERT_EQ(f->Stanje(), 21);
        ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    }
    Upisi(f->edTrazi, "3");
    EXPECT_EQ(f->Glave()->FieldByName("Broj")->AsInteger(), 3) << "the search moves the grid";
    // 5 lies between the stored 3 and 8 and lands on 8, the next one up, although 3 is closer in
    // value.
    Upisi(f->edTrazi, "5");
    EXPECT_EQ(f->Glave()->FieldByName("Broj")->AsInteger(), 8) << "the nearest number";

    // "Sljedeći" while changing goes on to the next item, and stays in browsing after the last.
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    // Saving a head that already has items leads to browsing them, unlike a head without items,
    // which opens a new one.
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    ASSERT_EQ(f->Stanje(), 21);
    f->StavkaUredjivanja()->First();
    ASSERT_TRUE(vcltest::Click(f->bbIzmjenaStavke));
    ASSERT_EQ(f->Stanje(), 23);
    Upisi(f->Polje("Kolicina"), "4");
    ASSERT_TRUE(vcltest::Click(f->bbSljedeciStavke));
    EXPECT_EQ(f->Stanje(), 23);
    EXPECT_EQ(f->Polje("Redbr")->Text(), "2");
    ASSERT_TRUE(vcltest::Click(f->bbSljedeciStavke));
    EXPECT_EQ(f->Stanje(), 21) << "after the last item";
    EXPECT_EQ(f->edUkNabava->Text(), "80,00") << "4 x 10 + 2 x 20";

    // An item deleted leaves a gap until renumbered.
    f->StavkaUredjivanja()->First();
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekuće stavke!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanjeStavke));
        EXPECT_EQ(script.Pending(), 0u);
    }
    f->StavkaUredjivanja()->First();
    EXPECT_EQ(f->StavkaUredjivanja()->FieldByName("Redbr")->AsInteger(), 2);
    EXPECT_EQ(f->edUkNabava->Text(), "40,00");
    ASSERT_TRUE(vcltest::Click(f->bbRenumStavaka));
    f->StavkaUredjivanja()->First();
    EXPECT_EQ(f->StavkaUredjivanja()->FieldByName("Redbr")->AsInteger(), 1);
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));

    // The calculation deleted with its items; the other stays whole.
    {
        DialogScript script;
        // The answer 2 lets this deletion go ahead, while deleting a single item above went ahead
        // on 1.
        OdgovoriPoruci(script, "Brisanje tekuće kalkulacije sa stavkama?!", 2);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    TData d;
    EXPECT_EQ(Redova(d.taKalk, PutGodine), 1);
    // Calculation 8 was down to one item, so two remaining rows prove that number 3 kept both of
    // its own.
    EXPECT_EQ(Redova(d.taKalkSt, PutGodine), 2);
}

}  // namespace

}  // namespace kontaro
