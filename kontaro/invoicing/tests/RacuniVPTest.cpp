// The wholesale invoice window: numbering and the head check, the items'
// price chain and check, the calculated fields, the delivery note and the
// VAT-book row made on leaving the items, and deletion.
#include "kontaro/invoicing/RacunVP.h"
#include "kontaro/invoicing/tests/RacuniTest.h"
#include "platform/base/DateFormat.h"

namespace kontaro {

namespace {

// Spremi works on the window's own head table, so the window must already be entering or changing
// a head when it is called.
class RacuniVP : public RacuniTest {
protected:
    // A stock document head of kind `dokument` made from invoice (godRn, brojRn).
    static void Dokument(int knjizenje, int dokument, int broj, int godRn, int brojRn, int storno = 0)
    {
        // Year 2003, the date 14.03.2003 and warehouse 1 are fixed, and the texts expected for
        // delivery notes rely on them. KnjStornirano holds the Knjizenje of the document being
        // reversed and stays null when storno is 0.
        Red("taDnerob",
            PutGodine,
            {{"Knjizenje", Variant(knjizenje)},
             {"Dokument", Variant(dokument)},
             {"Godina", Variant(2003)},
             {"Broj", Variant(broj)},
             {"Datum", Variant(EncodeDate(2003, 3, 14))},
             {"Skladiste", Variant(1)},
             {"GodRn", Variant(godRn)},
             {"BrojRn", Variant(brojRn)},
             {"KnjStornirano", storno ? Variant(storno) : Variant::Null()}});
    }
    // Sets the head's fields as typed and presses "&Spremi".
    static void Spremi(Tfm2500300RacuniVP* f, Polja polja)
    {
        // Partner 100 is filled in just where the field is empty, so a changed invoice keeps its
        // own customer. The fields passed in follow and can still replace it.
        if (f->Glava()->FieldByName("Partner")->IsNull()) f->Glava()->FieldByName("Partner")->SetAsInteger(100);
        for (const auto& [polje, vrijednost] : polja) f->Glava()->FieldByName(polje)->SetValue(vrijednost);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    }
};

TEST_F(RacuniVP, ANewInvoiceTakesTheLastNumberOfTheTableAndATakenOneMovesOnSilently)
{
    // Neither year is the current one. The new number is 4, one more than that of 2024/3, the last
    // invoice of the table, and not 8, which the highest number would give.
    Racun(2023, 7);
    Racun(2024, 3, {{"Tip_ira", Variant(2)}, {"NacinPlac", Variant(1)}});
    Tfm2500300RacuniVP* f = Otvori();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Veleprodajni računi");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kUnosGlave);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos glave");
    TTable* g = f->Glava();
    EXPECT_EQ(Broj(g, "Broj"), 4);
    EXPECT_EQ(Broj(g, "Godina"), 2003);
    EXPECT_EQ(Broj(g, "Tip_ira"), 2) << "the last invoice's book";
    EXPECT_EQ(Broj(g, "NacinPlac"), 1);
    EXPECT_EQ(Broj(g, "TipIrnv"), 2);
    EXPECT_EQ(g->FieldByName("Dospjece")->AsDateTime(), Date());
    EXPECT_EQ(vcltest::FocusedControl(f), f->deDatum);
    {
        // A script with no answers queued states that this save should bring up no message.
        DialogScript tiho;
        Spremi(f, {{"Godina", Variant(2023)}});
    }
    EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kUnosStavke) << "an invoice without items starts its first";
    EXPECT_EQ(Broj(f->Glava(), "Broj"), 4) << "2023/4 is free";
    // Giving up the first item leaves a stored head without items, the state whose book row is
    // refused next.
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    {
        DialogScript script;
        OdgovoriPoruci(script, "Račun nema iznosa!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
        EXPECT_EQ(script.Pending(), 0u) << "the book row of an invoice without items is refused, and said so";
    }
    // The refusal of the book row doesn't hold the user in the items: the window is back at the
    // list and the head stays stored.
    EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregled);

    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    {
        DialogScript tiho;
        // The number offered is overwritten with one that exists in 2023. That year then holds 4
        // and 7, so the save goes on to 8 without a message.
        Spremi(f, {{"Godina", Variant(2023)}, {"Broj", Variant(7)}});
    }
    EXPECT_EQ(Broj(f->Glava(), "Broj"), 8) << "2023/7 is taken: the year's highest + 1";
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    DialogScript script;
    OdgovoriPoruci(script, "Račun nema iznosa!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    // Two invoices written at the start and two saved through the window make 4; the heads refused
    // a book row are among them.
    EXPECT_EQ(Tablica("taIrnv")->RecordCount(), 4);
}

TEST_F(RacuniVP, TheHeadChecksRunInOrderWithTheirTextsAndFocus)
{
    Racun(2003, 1);
    Red("taKorisnici", PutSkupne, {{"Sifra", Variant(3)}, {"Naziv", Variant("Ana")}});
    // Each case holds the fields to spoil, the message and the edit that should get the focus. The
    // years 1949 and 2201 are refused, while 1950 and 2200 are paired with a wrong customer or
    // warehouse and give that message instead. This shows that both limits are inclusive and that
    // the year is checked before those codes.
    const std::vector<
        std::tuple<std::vector<std::pair<const char*, Variant>>, const char*, TDBEdit* Tfm2500300RacuniVP::*>>
        slucajevi = {
            {{{"Godina", Variant(1949)}}, "Neispravna godina dokumenta!", &Tfm2500300RacuniVP::deGodina},
            {{{"Godina", Variant(2201)}}, "Neispravna godina dokumenta!", &Tfm2500300RacuniVP::deGodina},
            {{{"Godina", Variant(1950)}, {"Partner", Variant(7)}},
             "Šifra partnera ne postoji!",
             &Tfm2500300RacuniVP::dePartner},
            {{{"Godina", Variant(2200)}, {"Skladiste", Variant(9)}},
             "Šifra jedinice tipa skladište ne postoji!",
             &Tfm2500300RacuniVP::deSkladiste},
            {{{"Cjenik", Variant(5)}}, "Šifra cjenika ne postoji!", &Tfm2500300RacuniVP::deCjenik},
            {{{"NacinPlac", Variant(4)}}, "Šifra načina plaćanja ne postoji!", &Tfm2500300RacuniVP::deNacinPlac},
            {{{"Dospjece", Variant::Null()}}, "Neispravan datum dospjeća!", &Tfm2500300RacuniVP::deDospjece},
            {{{"Fakturirao", Variant(9)}}, "Šifra korisnika ne postoji", &Tfm2500300RacuniVP::deFakturirao},
            {{{"Odobrio", Variant(9)}}, "Šifra korisnika ne postoji", &Tfm2500300RacuniVP::deOdobrio},
            {{{"Jedinica", Variant(9)}}, "Šifra poslovne jedinice ne postoji", &Tfm2500300RacuniVP::deJedinica},
            {{{"Tip_ira", Variant(9)}}, "Ne postojeći tip knjige IRA!", &Tfm2500300RacuniVP::deTip_ira},
            {{{"Tip_ira_unos", Variant(9)}},
             "Ne postojeći tip unosa u knjigu IRA!",
             &Tfm2500300RacuniVP::deTip_ira_unos},
        };
    Tfm2500300RacuniVP* f = Otvori();
    for (const auto& [polja, poruka, fokus] : slucajevi) {
        SCOPED_TRACE(poruka);
        ASSERT_TRUE(vcltest::Click(f->bbUnos));
        // The user added above and customer 100 are valid, so a case fails through the fields it
        // sets itself.
        f->Glava()->FieldByName("Fakturirao")->SetAsInteger(3);
        f->Glava()->FieldByName("Partner")->SetAsInteger(100);
        // The case's fields go in after the valid ones, since some of them, such as Partner and
        // Fakturirao, must overwrite those.
        for (const auto& [polje, vrijednost] : polja) f->Glava()->FieldByName(polje)->SetValue(vrijednost);
        DialogScript script;
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kUnosGlave);
        // A hidden control can't take the focus, and the edit may sit on a panel that is not
        // shown, so the focus is checked just where both are visible.
        if ((f->*fokus)->Visible() && (f->*fokus)->Parent()->Visible()) {
            EXPECT_EQ(vcltest::FocusedControl(f), f->*fokus);
        }
        // The refused head is dropped here, so that the next round can start a new entry.
        ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    }
    EXPECT_EQ(Tablica("taIrnv")->RecordCount(), 1) << "no refused head was stored";
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    DialogScript tiho;
    Spremi(f, {{"Godina", Variant(2200)}});
    EXPECT_EQ(tiho.Pending(), 0u);
    EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kUnosStavke) << "2200 passes";
}

TEST_F(RacuniVP, AChangedNumberCarriesTheItemsAndARefusedChangeLeavesThemWhereTheyWere)
{
    // Three items under number 5 make a partial move visible: the counts below must be 3 under one
    // number, first the old and then the new.
    Artikl(1, "Čavao");
    Racun(2003, 5);
    for (int r = 1; r <= 3; ++r) Stavka(2003, 5, r, r, 1, 10, 2);
    Tfm2500300RacuniVP* f = Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    ASSERT_EQ(f->Mod(), Tfm2500300RacuniVP::kIzmjenaGlave);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Šifra partnera ne postoji!", 1);
        // The number is changed in the same save that fails on the customer. Items moved before
        // the checks had passed would already be under 9.
        Spremi(f, {{"Broj", Variant(9)}, {"Partner", Variant(555)}});
        EXPECT_EQ(script.Pending(), 0u);
    }
    TTable* s = Tablica("taIrnvSt");
    s->SetIndexName("god_broj_redbr");
    // The range gives two of the index's three fields, so it takes in every Redbr of invoice
    // 2003/5.
    s->SetRange({Variant(2003), Variant(5)}, {Variant(2003), Variant(5)});
    EXPECT_EQ(s->RecordCount(), 3) << "the items stay under the old number";
    DialogScript tiho;
    // The window is still changing the same head with 9 typed as its number, so mending the
    // customer is enough for the move to go through.
    Spremi(f, {{"Partner", Variant(100)}});
    EXPECT_EQ(tiho.Pending(), 0u);
    EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregledStavaka);
    // The earlier copy is limited to number 5, so a new one is opened to look under 9.
    s = Tablica("taIrnvSt");
    s->SetIndexName("god_broj_redbr");
    s->SetRange({Variant(2003), Variant(9)}, {Variant(2003), Variant(9)});
    EXPECT_EQ(s->RecordCount(), 3);
    EXPECT_EQ(Broj(Tablica("taIrnv"), "Broj"), 9);
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    EXPECT_EQ(Tablica("taIra")->RecordCount(), 0) << "a changed invoice gets no book row";
}

TEST_F(RacuniVP, AnArticleTakesItsStockPriceAndItsListsMarginAndThePricesFollowEachOther)
{
    Artikl(1, "Čavao");
    Zaliha(1, 50, 80);
    Red("taCjenici", PutSkupnePar, {{"Sifra", Variant(0)}, {"Artikl", Variant(1)}, {"MarzaStopa", Variant(25.0)}});
    Racun(2003, 1);
    Tfm2500300RacuniVP* f = Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    // Saving a head without items goes straight to the entry of the first one, also when the head
    // was changed and not new.
    Spremi(f, {});
    ASSERT_EQ(f->Mod(), Tfm2500300RacuniVP::kUnosStavke);
    EXPECT_EQ(Broj(f->Stavka(), "Redbr"), 1);
    // The rate is typed before the article so that it is in place when the article's code fills in
    // the prices.
    Upisi(f->edRabatStopa, "10");
    Upisi(f->deSifra, "1");
    EXPECT_EQ(f->edSifra->Text(), "Čavao");
    EXPECT_EQ(f->lbStanjeZalihe->Caption(), "Stanje zalihe: 50");
    TTable* s = f->Stavka();
    // The chain runs from the stock price: 25 % of 80 is 20, which gives 100 before discount. Less
    // 10 % that is 90, the tax on it is 19.80, and the price with tax is 109.80.
    EXPECT_DOUBLE_EQ(s->FieldByName("Nc")->AsFloat(), 80);
    EXPECT_DOUBLE_EQ(s->FieldByName("Marza")->AsFloat(), 20);
    EXPECT_EQ(f->edPc1->Text(), "100,00");
    EXPECT_DOUBLE_EQ(s->FieldByName("Rabat")->AsFloat(), 10);
    EXPECT_DOUBLE_EQ(s->FieldByName("PorezStopa")->AsFloat(), 22);
    EXPECT_EQ(f->lbPorez->Caption(), "19,80");
    EXPECT_EQ(f->edPc2->Text(), "109,80");

    // 122 with tax, the discount rate fixed: net 100, P1 111.1111..., margin 31.1111...
    Upisi(f->edPc2, "122");
    // The quantity is typed after the price and the margin is read after both. Two pieces at 122
    // make the 244,00 shown for the item.
    Upisi(f->deKolicina, "2");
    EXPECT_NEAR(s->FieldByName("Marza")->AsFloat(), 31.111111, 1e-6);
    EXPECT_EQ(f->edPc2->Text(), "122,00");
    EXPECT_EQ(f->lbIznosStavke->Caption(), "244,00");
    // unticked, the discount amount stays
    f->cbFiksnaStopaRabata->SetChecked(false);
    // With the amount held at 10, a price of 122 again gives net 100, but the price before
    // discount is now 100 + 10 = 110. The margin is therefore 110 - 80 = 30 and not the 31.11 of
    // the fixed rate.
    s->FieldByName("Rabat")->SetAsFloat(10);
    Upisi(f->edPc2, "122");
    Upisi(f->deKolicina, "2");
    EXPECT_NEAR(s->FieldByName("Marza")->AsFloat(), 30, 1e-9);
    DialogScript tiho;
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    EXPECT_EQ(tiho.Pending(), 0u);
    EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregledStavaka);
    EXPECT_EQ(f->lbIznosGlaveEkr2->Caption(), "244,00");
}

TEST_F(RacuniVP, TheItemChecksRunInOrder)
{
    Prekidac("automatska_otpremnica", 1);
    Artikl(1, "Čavao");
    Artikl(2, "Vijak");
    Artikl(3, "Prijevoz", kUsluga);
    // Five in stock makes the quantity of 6 in the cases one too many.
    Zaliha(1, 5, 10);
    Racun(2003, 1);
    // Article 2 is on the invoice already, which the duplicate case needs. Having an item also
    // makes the saved head lead to the list of items and not to a new entry.
    Stavka(2003, 1, 1, 2, 1, 10, 2);
    Tfm2500300RacuniVP* f = Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Spremi(f, {});
    ASSERT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregledStavaka);
    // The values are texts because they are typed into the edits. The focus is given by a
    // function, since the expected controls are of different types and are returned as their
    // common base.
    struct Slucaj {
        const char* sifra;
        const char* kolicina;
        const char* cijena;
        const char* poruka;
        TWinControl* (*fokus)(Tfm2500300RacuniVP*);
    };
    // Goods need a quantity above zero, while a service needs one other than zero. That is why
    // article 3 with -1 gets past the quantity check and reaches the price check. The same article
    // 3 with 0 is refused by a text different from the one for article 1.
    const Slucaj slucajevi[] = {
        {"9", "1", "10", "Šifra artikla ne postoji!", [](Tfm2500300RacuniVP* f) -> TWinControl* { return f->deSifra; }},
        {"2",
         "1",
         "10",
         "Artikl/usluga je već upisan za ovaj račun!",
         [](Tfm2500300RacuniVP* f) -> TWinControl* { return f->deSifra; }},
        {"1",
         "6",
         "10",
         "Željene količine artikla nema na zalihi!",
         [](Tfm2500300RacuniVP* f) -> TWinControl* { return f->deKolicina; }},
        {"1",
         "0",
         "10",
         "Obavezan unos VEĆI od nule!",
         [](Tfm2500300RacuniVP* f) -> TWinControl* { return f->deKolicina; }},
        {"3",
         "0",
         "10",
         "Obavezan unos različit od nule!",
         [](Tfm2500300RacuniVP* f) -> TWinControl* { return f->deKolicina; }},
        {"3",
         "-1",
         "0",
         "Cijena mora biti veća od nule!",
         [](Tfm2500300RacuniVP* f) -> TWinControl* { return f->edPc2; }},
    };
    for (const Slucaj& c : slucajevi) {
        SCOPED_TRACE(c.poruka);
        ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
        Upisi(f->deSifra, c.sifra);
        Upisi(f->deKolicina, c.kolicina);
        Upisi(f->edPc2, c.cijena);
        // The answer is queued after the typing, so the message is expected from the save and not
        // from filling in the fields.
        DialogScript script;
        OdgovoriPoruci(script, c.poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kUnosStavke);
        EXPECT_EQ(vcltest::FocusedControl(f), c.fokus(f));
        // The refused item is given up before the next case, which starts an entry of its own.
        ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    }
    ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
    Upisi(f->deSifra, "3");
    Upisi(f->deKolicina, "-1");
    Upisi(f->edPc2, "12,2");
    DialogScript tiho;
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    EXPECT_EQ(tiho.Pending(), 0u) << "a service may have a negative quantity";
    // The invoice's stored item has number 1. The new one gets 2, so the refused entries used up
    // no numbers.
    EXPECT_EQ(Broj(f->Stavka(), "Redbr"), 2);
}

TEST_F(RacuniVP, TheListShowsTheCustomerTheWarehouseAndTheDeliveryNotesInForce)
{
    Racun(2003, 1);
    // Neither customer 1234 nor warehouse 8 has a row: the list then shows the bare customer code
    // and an empty warehouse.
    Racun(2003, 2, {{"Partner", Variant(1234)}, {"Skladiste", Variant(8)}});
    // Of the three notes, 4 is reversed by the document with Knjizenje 3, which points back to
    // Knjizenje 1. Notes 5 and 6 remain and are the ones listed.
    Dokument(1, kOtpremnica, 4, 2003, 1);
    Dokument(2, kOtpremnica, 5, 2003, 1);
    Dokument(3, 21, 1, 2003, 1, 1);  // reverses note 4
    Dokument(4, kOtpremnica, 6, 2003, 1);
    // It carries number 6 like the note before it, so a list that ignored the kind would show
    // 2003/6 twice.
    Dokument(5, 2, 6, 2003, 1);  // another kind
    Tfm2500300RacuniVP* f = Otvori();
    TTable* p = f->Glave();
    p->First();
    EXPECT_EQ(p->FieldByName("cfPartner")->AsString(), "100 Alfa d.o.o. Zagreb ");
    EXPECT_EQ(p->FieldByName("cfSkladiste")->AsString(), "1 Glavno skladište");
    // Each note adds a space, its year and number and its date, hence the space at the start of
    // the text.
    EXPECT_EQ(p->FieldByName("cfOtpremnica")->AsString(), " 2003/5 od 14.03.2003 2003/6 od 14.03.2003");
    p->Next();
    EXPECT_EQ(p->FieldByName("cfPartner")->AsString(), "Partner 1234");
    EXPECT_EQ(p->FieldByName("cfSkladiste")->AsString(), "");
    EXPECT_EQ(p->FieldByName("cfOtpremnica")->AsString(), "");
}

TEST_F(RacuniVP, TheDeliveryNoteIssuesEveryArticleOrNothing)
{
    Prekidac("temeljnice_rob", 1);
    Vrijednost("auto_konta", 7, "Izlaz robe");
    {
        // The value was written without an account, so its row is found again and given 7100,
        // which the voucher debits.
        TData d;
        OtvoriTablicu(d.taVri_sif, PutSkupne);
        ASSERT_TRUE(d.taVri_sif->FindKey({Variant("auto_konta"), Variant(7)}));
        d.taVri_sif->Edit();
        d.taVri_sif->FieldByName("Konto")->SetAsString("7100");
        d.taVri_sif->Post();
    }
    Artikl(1, "Čavao");
    Artikl(2, "Vijak");
    Artikl(3, "Prijevoz", kUsluga);
    Racun(2003, 1);
    // A service stands between the two goods, so that leaving it out would show as a gap if the
    // note kept the invoice's item numbers.
    Stavka(2003, 1, 1, 1, 6, 10, 2);
    Stavka(2003, 1, 2, 3, 1, 50, 0);
    Stavka(2003, 1, 3, 2, 4, 2.5, 1);
    Zaliha(1, 5, 10);
    Zaliha(2, 10, 2.5);
    // SetUp just stores the switch. The note is made here without the window, so the test sets the
    // global itself, and TearDown resets it.
    MetodaZaliha = 1;
    PodaciOtpremnice o;
    o.godina = 2003;
    o.broj = 1;
    o.datum = EncodeDate(2003, 3, 15);
    o.skladiste = 1;
    o.partner = Variant(100);
    o.godinaOtpremnice = 2003;
    o.temeljnice = true;
    // Every run opens its tables afresh and so starts from the stock stored at that moment. The
    // second object provides another, independent cursor on the stock documents.
    const auto izradi = [&] {
        TData d, s;
        OtvoriTablice({d.taIrnvSt, d.taZalrob, d.taDnerob, d.taStavrob, d.taTemrob, d.taDneGk, s.taDnerob}, PutGodine);
        OtvoriTablice({d.taRoba, d.taJedinice}, PutSkupnePar);
        OtvoriTablice({d.taVri_sif}, PutSkupne);
        return IzradiOtpremnicu(d, s.taDnerob, o);
    };
    // Article 1 has 5 in stock and the invoice asks for 6. Article 2 has enough, yet no note is
    // made for it either.
    IshodOtpremnice i = izradi();
    EXPECT_FALSE(i.izradjena);
    EXPECT_EQ(i.poruka, "Neuspjela provjera!\n\nNema dovoljne zalihe artikla \nRb 1 Čavao");
    EXPECT_EQ(Tablica("taDnerob")->RecordCount(), 0);

    TTable* z = Tablica("taZalrob");
    z->SetIndexName("skladiste_sifra");
    ASSERT_TRUE(z->FindKey({Variant(1), Variant(1)}));
    z->Edit();
    // Six is exactly the quantity invoiced: equal stock is enough, and issuing it brings the stock
    // to 0.
    z->FieldByName("Stanje")->SetAsFloat(6);
    z->Post();
    i = izradi();
    ASSERT_TRUE(i.izradjena) << i.poruka;
    EXPECT_EQ(i.poruka, "Otpremnica 2003/1 je uspješno kreirana!");
    TTable* h = Tablica("taDnerob");
    ASSERT_EQ(h->RecordCount(), 1);
    EXPECT_EQ(Broj(h, "Dokument"), kOtpremnica);
    EXPECT_EQ(Broj(h, "GodRn"), 2003);
    EXPECT_EQ(Broj(h, "BrojRn"), 1);
    EXPECT_EQ(Broj(h, "DokumTem"), 56);
    EXPECT_EQ(Broj(h, "BrojTemeljnice"), 1);
    TTable* st = Tablica("taStavrob");
    st->SetIndexName("knjizenje_redbr");
    ASSERT_EQ(st->RecordCount(), 2) << "the service is not issued";
    // The note numbers its own items without gaps: items 1 and 3 of the invoice become 1 and 2.
    st->First();
    EXPECT_EQ(Broj(st, "Redbr"), 1);
    EXPECT_EQ(Broj(st, "Sifra"), 1);
    EXPECT_DOUBLE_EQ(st->FieldByName("Izlaz")->AsFloat(), 6);
    EXPECT_DOUBLE_EQ(st->FieldByName("Cijena")->AsFloat(), 10);
    st->Next();
    EXPECT_EQ(Broj(st, "Redbr"), 2);
    EXPECT_EQ(Broj(st, "Sifra"), 2);
    z = Tablica("taZalrob");
    z->SetIndexName("skladiste_sifra");
    EXPECT_FALSE(z->FindKey({Variant(1), Variant(1)})) << "stock 0: the row is gone";
    ASSERT_TRUE(z->FindKey({Variant(1), Variant(2)}));
    // The 4 issued leave 6 of the 10, and this row stays because its stock is not 0.
    EXPECT_DOUBLE_EQ(z->FieldByName("Stanje")->AsFloat(), 6);
    TTable* t = Tablica("taTemrob");
    t->SetIndexName("knjizenje_redbr");
    ASSERT_EQ(t->RecordCount(), 2);
    t->First();
    EXPECT_EQ(t->FieldByName("Konto")->AsString(), "6600");
    // The voucher is at stock prices without the margin: 6 × 10 + 4 × 2.5 = 70. The warehouse's
    // account is credited, and 7100 is debited with the same amount.
    EXPECT_DOUBLE_EQ(t->FieldByName("Potrazuje")->AsFloat(), 70);
    t->Next();
    EXPECT_EQ(t->FieldByName("Konto")->AsString(), "7100");
    EXPECT_DOUBLE_EQ(t->FieldByName("Duguje")->AsFloat(), 70);

    // A second run for the same invoice is refused by naming the note in force, so one invoice
    // isn't issued twice.
    i = izradi();
    EXPECT_FALSE(i.izradjena);
    EXPECT_EQ(i.poruka, "Za račun već postoji otpremnica 2003/1 od 15.03.2003");
}

TEST_F(RacuniVP, ANoteWithoutTheStockAccountOrWithARefusedStockUpdateWritesNothing)
{
    // Vouchers are asked for, but no account is entered for the issue of goods as in the test
    // above, so the note is refused before a row is written.
    Prekidac("temeljnice_rob", 1);
    Artikl(1, "Čavao");
    Racun(2003, 1);
    Stavka(2003, 1, 1, 1, 2, 10, 2);
    Zaliha(1, 5, 10);
    MetodaZaliha = 1;
    PodaciOtpremnice o;
    o.godina = 2003;
    o.broj = 1;
    o.datum = EncodeDate(2003, 3, 15);
    o.skladiste = 1;
    o.godinaOtpremnice = 2003;
    o.temeljnice = true;
    TData d, s;
    OtvoriTablice({d.taIrnvSt, d.taZalrob, d.taDnerob, d.taStavrob, d.taTemrob, d.taDneGk, s.taDnerob}, PutGodine);
    OtvoriTablice({d.taRoba, d.taJedinice}, PutSkupnePar);
    OtvoriTablice({d.taVri_sif}, PutSkupne);
    IshodOtpremnice i = IzradiOtpremnicu(d, s.taDnerob, o);
    EXPECT_FALSE(i.izradjena);
    EXPECT_NE(i.poruka.find("automatskih konta"), std::string::npos) << i.poruka;
    EXPECT_EQ(Tablica("taDnerob")->RecordCount(), 0);

    // The same article twice passes the check item by item, and the second
    // issue is refused by the stock update: nothing of the note stays.
    o.temeljnice = false;
    // The items ask for 2 and 4, each within the 5 in stock but 6 together.
    Stavka(2003, 1, 2, 1, 4, 10, 2);
    i = IzradiOtpremnicu(d, s.taDnerob, o);
    EXPECT_FALSE(i.izradjena);
    EXPECT_EQ(i.poruka, "Neuspjela/djelomična izrada otpremnice, provjerite u robnom knjigovodstvu!!");
    EXPECT_EQ(Tablica("taDnerob")->RecordCount(), 0);
    EXPECT_EQ(Tablica("taStavrob")->RecordCount(), 0);
    TTable* z = Tablica("taZalrob");
    z->SetIndexName("skladiste_sifra");
    ASSERT_TRUE(z->FindKey({Variant(1), Variant(1)}));
    // The first issue alone would leave 3, too few for the 4 that follow. A stock of 5 shows that
    // the issue already made was undone with the rest.
    EXPECT_DOUBLE_EQ(z->FieldByName("Stanje")->AsFloat(), 5);
}

TEST_F(RacuniVP, TheVatRowTakesItsColumnsFromTheEntryKind)
{
    // The invoices differ in two independent ways: 45 goes to book 2 with the ordinary entry kind,
    // and 46 to book 1 with kind 4, export.
    Racun(2003, 45, {{"Tip_ira", Variant(2)}});
    Racun(2003, 46, {{"Tip_ira_unos", Variant(4)}});
    Stavka(2003, 45, 1, 1, 2, 40, 10);
    Stavka(2003, 46, 1, 1, 2, 40, 10);
    // An existing row 17 in book 2 shows that numbers run separately within a book: invoice 45
    // gets 18 there, while 46 gets 1 in the empty book 1.
    Red("taIra", PutGodine, {{"Tip", Variant(2)}, {"Redbr", Variant(17)}, {"Brojrn", Variant("x")}});
    TData d;
    OtvoriTablice({d.taIrnv, d.taIrnvSt, d.taIra}, PutGodine);
    OtvoriTablice({d.taPartneri}, PutSkupne);
    d.taIrnv->SetIndexName("god_broj");
    ASSERT_TRUE(d.taIrnv->FindKey({Variant(2003), Variant(45)}));
    // The invoice is passed as the table's current record, so FindKey must have placed the table
    // on it first.
    UpisiRacunUKnjigu(d.taIra, d.taPartneri, d.taIrnvSt, *d.taIrnv);
    ASSERT_TRUE(d.taIrnv->FindKey({Variant(2003), Variant(46)}));
    UpisiRacunUKnjigu(d.taIra, d.taPartneri, d.taIrnvSt, *d.taIrnv);
    TTable* k = Tablica("taIra");
    k->SetIndexName("tip_redbr");
    ASSERT_TRUE(k->FindKey({Variant(2), Variant(18)}));
    EXPECT_EQ(k->FieldByName("Brojrn")->AsString(), "45");
    // Both invoices have 2 × (40 + 10) = 100 net and 22 tax. Kind 1 splits the 122 into base and
    // tax, while kind 4 puts the whole amount in OslIzvoz.
    EXPECT_DOUBLE_EQ(k->FieldByName("IznosRn")->AsFloat(), 122);
    EXPECT_DOUBLE_EQ(k->FieldByName("OsnObvez")->AsFloat(), 100);
    EXPECT_DOUBLE_EQ(k->FieldByName("PorObvez")->AsFloat(), 22);
    EXPECT_EQ(k->FieldByName("Naziv")->AsString(), "Alfa d.o.o. Zagreb");
    EXPECT_EQ(k->FieldByName("Matbroj")->AsString(), "12345678901");
    ASSERT_TRUE(k->FindKey({Variant(1), Variant(1)}));
    EXPECT_DOUBLE_EQ(k->FieldByName("IznosRn")->AsFloat(), 122);
    EXPECT_DOUBLE_EQ(k->FieldByName("OslIzvoz")->AsFloat(), 122);
    // Either an empty field or a zero is accepted here; what matters is that no taxable base is
    // entered for the export.
    EXPECT_TRUE(k->FieldByName("OsnObvez")->IsNull() || k->FieldByName("OsnObvez")->AsFloat() == 0);

    Racun(2003, 47);
    ASSERT_TRUE(d.taIrnv->FindKey({Variant(2003), Variant(47)}));
    // Invoice 47 has no items and so no amount. The exception is caught by hand because its text
    // is compared too, and getting past the call counts as a failure.
    try {
        UpisiRacunUKnjigu(d.taIra, d.taPartneri, d.taIrnvSt, *d.taIrnv);
        ADD_FAILURE() << "an invoice without an amount is refused";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Račun nema iznosa!");
    }
}

TEST_F(RacuniVP, LeavingTheItemsOffersTheNoteAndWritesTheNewInvoicesBookRow)
{
    Prekidac("automatska_otpremnica", 1);
    Artikl(1, "Čavao");
    Zaliha(1, 6, 40);
    Red("taCjenici", PutSkupnePar, {{"Sifra", Variant(0)}, {"Artikl", Variant(1)}, {"MarzaStopa", Variant(25.0)}});
    // This invoice makes the new one number 2, the number looked for in the book row.
    Racun(2003, 1);
    Tfm2500300RacuniVP* f = Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_TRUE(f->paDatumOtpr->Visible());
    // The note's date is typed while the head is being entered; the note made later on leaving the
    // items has to carry it.
    Upisi(f->edDatumOtpr, "15.03.2003");
    Spremi(f, {});
    ASSERT_EQ(f->Mod(), Tfm2500300RacuniVP::kUnosStavke);
    Upisi(f->edRabatStopa, "0");
    Upisi(f->deSifra, "1");
    Upisi(f->deKolicina, "2");
    // The stock price 40 with 25 % margin is 50, no discount is taken off, and tax makes it 61.
    // Two pieces give the 122 of the book row.
    EXPECT_EQ(f->edPc2->Text(), "61,00");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    ASSERT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregledStavaka);
    {
        DialogScript script;
        // Answer 2 turns the note down and also stops the leaving, so the book row must not be
        // written yet. The next attempt then starts from the same state.
        OdgovoriPoruci(script, "Automatska izrada otpremnice!?", 2);
        ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregledStavaka) << "\"&Odustani\" stays with the items";
        EXPECT_EQ(Tablica("taIra")->RecordCount(), 0);
    }
    // The question and the report of the finished note come in this order within one click, and
    // the book row is written in the same step.
    DialogScript script;
    OdgovoriPoruci(script, "Automatska izrada otpremnice!?", 1);
    OdgovoriPoruci(script, "Otpremnica 2003/1 je uspješno kreirana!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregled);
    TTable* k = Tablica("taIra");
    ASSERT_EQ(k->RecordCount(), 1);
    EXPECT_EQ(k->FieldByName("Brojrn")->AsString(), "2");
    EXPECT_DOUBLE_EQ(k->FieldByName("IznosRn")->AsFloat(), 122);
    EXPECT_DOUBLE_EQ(k->FieldByName("OsnObvez")->AsFloat(), 100);
    EXPECT_EQ(f->Glave()->FieldByName("cfOtpremnica")->AsString(), " 2003/1 od 15.03.2003");
    EXPECT_EQ(Tablica("taDnerob")->FieldByName("Datum")->AsDateTime(), EncodeDate(2003, 3, 15));

    // a changed invoice whose amounts move is told to mend its book row
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Spremi(f, {});
    ASSERT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregledStavaka);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjenaStavke));
    // The amount goes from 122 to 3 × 61 = 183, so it no longer agrees with the row already in the
    // book.
    Upisi(f->deKolicina, "3");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    DialogScript druga;
    OdgovoriPoruci(druga, "Račun je upisan u knjigu IRA, ispravite njegov red u knjizi IRA ručno!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    EXPECT_EQ(druga.Pending(), 0u) << "no note is offered once one is in force";
    // The user is told to correct the book by hand; leaving the changed invoice adds no second
    // row.
    EXPECT_EQ(Tablica("taIra")->RecordCount(), 1);
}

TEST_F(RacuniVP, DeletingAnInvoiceNamesWhatStaysAndRemovesHeadAndItemsTogether)
{
    Racun(2003, 1);
    Stavka(2003, 1, 1, 1, 1, 10, 0);
    Stavka(2003, 1, 2, 2, 1, 10, 0);
    Dokument(1, kOtpremnica, 3, 2003, 1);
    Tfm2500300RacuniVP* f = Otvori();
    {
        DialogScript script;
        // In this question 1 gives up and 2 deletes, the reverse of the note question, where 2
        // gives up. The two scripts match different parts of its text.
        OdgovoriPoruci(script, "Otpremnice računa ostaju: 2003/3 od 14.03.2003", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(Tablica("taIrnv")->RecordCount(), 1) << "\"&Odustani\"";
    }
    DialogScript script;
    OdgovoriPoruci(script, "Brisanje tekućeg računa?!", 2);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(Tablica("taIrnv")->RecordCount(), 0);
    // The head and both items go in one deletion; items left behind would belong to an invoice
    // that no longer exists.
    EXPECT_EQ(Tablica("taIrnvSt")->RecordCount(), 0);
    EXPECT_EQ(Tablica("taDnerob")->RecordCount(), 1) << "the delivery note stays";
}

}  // namespace

}  // namespace kontaro

namespace kontaro {

namespace {

class PretragaRacuna : public RacuniTest {};

TEST_F(PretragaRacuna, TheSearchFindsANumberOfTheCurrentYearOrADateAndAPickerHandsTheNumberBack)
{
    // Number 5 exists in 2002 alone, so a search that ignored the year would stop here.
    Racun(2002, 5, {{"Datum", Variant(EncodeDate(2002, 12, 1))}});
    Racun(2003, 4, {{"Datum", Variant(EncodeDate(2003, 2, 1))}});
    Racun(2003, 9, {{"Datum", Variant(EncodeDate(2003, 5, 1))}});
    Tfm2500300RacuniVP* f = Otvori();
    f->cbTrazi->SetItemIndex(0);
    f->edTrazi->SetText("5");
    // The handler is called directly after the text is set, without a sender, so it has to work
    // from the window's own controls.
    f->edTraziChange(nullptr);
    EXPECT_EQ(Broj(f->Glave(), "Godina"), 2003) << "numbers are searched in the current year";
    // There is no 5 in 2003, so the search lands on the next higher number, 9, and passes over 4.
    EXPECT_EQ(Broj(f->Glave(), "Broj"), 9);
    f->cbTrazi->SetItemIndex(1);
    f->edTrazi->SetText("15.01.2003");
    f->edTraziChange(nullptr);
    // No invoice has the date sought, 15 January. The first one after it is number 4, of 1
    // February.
    EXPECT_EQ(Broj(f->Glave(), "Broj"), 4);
    f->edTrazi->SetText("nije datum");
    f->edTraziChange(nullptr);
    EXPECT_EQ(Broj(f->Glave(), "Broj"), 4) << "a text that is no date leaves the list";

    Tfm2500300RacuniVP* izbornik = Otvori("");
    EXPECT_EQ(izbornik, f) << "a picker reuses the open window";
    EXPECT_EQ(f->Caption(), "Izbornik - Veleprodajni računi");
    EXPECT_TRUE(f->bbPrijenos->Visible());
    // Opening the picker a second time works on a caption that already has the prefix, which must
    // not be added again.
    Otvori("");
    EXPECT_EQ(f->Caption(), "Izbornik - Veleprodajni računi") << "the prefix once";
}

}  // namespace

}  // namespace kontaro
