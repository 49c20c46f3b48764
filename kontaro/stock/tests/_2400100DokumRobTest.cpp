// The stock document window: one window per kind, no window without a
// warehouse; heads numbered per warehouse and kind and checked; items that
// move the automatic stock at once, an item edit refused as a whole; a
// transfer's receiving side written once and undone with the issuing side.
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/testing/Proces.h"
#include "kontaro/data/VrsteDokumenataRobe.h"
#include "kontaro/stock/_2400100DokumRob.h"
#include "kontaro/stock/tests/DokumRobTest.h"
#include "kontaro/stock/tests/RobaTest.h"
#include "platform/base/Paths.h"

namespace kontaro {

namespace {

// The one unit entered is a workshop, so there is a unit but no warehouse to choose. The expected
// message is put in the script before the window is called for, because it is answered while that
// call runs.
TEST_F(DokumRob, WithoutAWarehouseTheWindowSaysSoAndIsNotOpened)
{
    Jedinica(4, 1, "Radionica");
    DialogScript script;
    OdgovoriPoruci(script, "Nema otvorenih poslovnih jedinica tipa skladište.", 1);
    Pozovi2400100DokumRob("meni", 2);
    EXPECT_EQ(script.Pending(), 0u);
    // Lets queued messages run before the windows are counted, so the check does not depend on
    // work still waiting in the queue.
    Application->ProcessMessages();
    EXPECT_TRUE(ProzoriKlase("Tfm2400100DokumRob").empty());
}

// Opens the window for several kinds in turn and checks what the kind decides: caption,
// counterparty field, voucher panel and buttons. Otvori leaves the window it opened or brought to
// the front in f, which is how the test can compare windows by address.
TEST_F(DokumRob, OneWindowPerKindSetUpForItsKind)
{
    Skladista();
    // Vouchers are switched on for the goods, so the opening inventory showing them as off is
    // decided by the kind and not by the setting.
    Postavi("temeljnice_rob", 1);
    struct Slucaj {
        int vrsta;
        const char* naslov;
        bool protustrana;
    };
    for (const Slucaj& s : {Slucaj{1, "Robno knjigovodstvo - početna inventura", false},
                            Slucaj{2, "Robno knjigovodstvo - skladišne primke", true},
                            Slucaj{11, "Robno knjigovodstvo - otpremnice kupcima", true},
                            Slucaj{21, "Robno knjigovodstvo - storna dokumenata", false}}) {
        Otvori(s.vrsta);
        EXPECT_EQ(f->Caption(), s.naslov);
        EXPECT_EQ(f->Polje("Partner")->Visible(), s.protustrana) << s.vrsta;
        EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled");
        EXPECT_EQ(f->cbSkladiste->Items().Count(), 2) << "warehouses only";
    }
    Otvori(1);
    EXPECT_EQ(f->sb->Panels()[1].Text, "Temeljnice: Isključene") << "never for an opening inventory";
    Otvori(2);
    EXPECT_EQ(f->sb->Panels()[1].Text, "Temeljnice: Uključene");
    Otvori(21);
    EXPECT_FALSE(f->bbUnos->Visible()) << "reversals are viewed and deleted only";
    EXPECT_TRUE(f->bbBrisanje->Visible());
    Tfm2400100DokumRob* primke = nullptr;
    Otvori(2);
    primke = f;
    Otvori(11);
    Otvori(2);
    EXPECT_EQ(f, primke) << "a second call fronts the open window";
    // Kinds 1, 2, 11 and 21 were opened, some of them repeatedly, and each has a single window.
    EXPECT_EQ(ProzoriKlase("Tfm2400100DokumRob").size(), 4u);

    // The picker: the caption's prefix once, the number handed back.
    Otvori(11, "");
    // Called twice on purpose: the window of kind 11 is already open, and a prefix added on each
    // call would stand in the caption twice.
    Otvori(11, "");
    EXPECT_EQ(f->Caption(), "Izbornik - Robno knjigovodstvo - otpremnice kupcima");
    EXPECT_TRUE(f->bbPrijenos->Visible());
}

// Walks a head through entry, refusal and saving, first for deliveries and then for the kinds
// whose counterparty is a unit of the firm. After a refusal the window stays in entry, so the test
// corrects the field and clicks the same button again.
TEST_F(DokumRob, HeadsAreNumberedPerWarehouseAndKindAndChecked)
{
    Skladista();
    Partner(0, "Nitko");
    Otvori(11);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos glave");
    EXPECT_EQ(f->GlavaUredjivanja()->FieldByName("Knjizenje")->AsInteger(), 1);
    EXPECT_EQ(f->Polje("Broj")->Text(), "1");
    // Deliveries go to voucher type 56, the one for goods going out.
    EXPECT_EQ(f->GlavaUredjivanja()->FieldByName("DokumTem")->AsInteger(), 56);
    Upisi(f->Polje("Partner"), "77");
    Poruka(f->bbSpremiGlavu, "Šifra partnera ne postoji!");
    // The states seen in these tests are 0 for browsing, 2 and 3 for entering and changing a head,
    // 21 for the list of items, and 22 and 23 for entering and changing an item.
    EXPECT_EQ(f->Stanje(), 2);
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Partner"));
    // Starts as true, so that a false afterwards can come only from the handler.
    bool zatvoren = true;
    f->OnCloseQuery(f, zatvoren);
    EXPECT_FALSE(zatvoren) << "no closing while a head is entered";
    Upisi(f->Polje("Partner"), "120");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    EXPECT_EQ(f->Stanje(), 22) << "no calculation link: the first item at once";
    // The item is given up but the head stays saved, so number 1 is taken when the next head is
    // entered.
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    EXPECT_EQ(f->Stanje(), 0);
    EXPECT_EQ(f->Glave()->FieldByName("cfPartner")->AsString(), "120 Dobavljač d.o.o.");

    // The next one is 2; a typed number that a valid document holds is refused with the next.
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Broj")->Text(), "2");
    EXPECT_EQ(f->GlavaUredjivanja()->FieldByName("Knjizenje")->AsInteger(), 2);
    Upisi(f->Polje("Broj"), "1");
    Upisi(f->Polje("Partner"), "120");
    Poruka(f->bbSpremiGlavu, "Broj dokumenta je već evidentiran, stavljam sljedeći veći broj!");
    // The refusal already puts the next free number into the field, which is why a second click on
    // the same button saves.
    EXPECT_EQ(f->Polje("Broj")->Text(), "2");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    EXPECT_EQ(f->Stanje(), 22);
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));

    // Internal issues go to work units; a transfer to another warehouse.
    Otvori(12);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Broj")->Text(), "1") << "numbered within its kind";
    // Unit 2 is a warehouse and so no valid target for an internal issue.
    Upisi(f->Polje("Partner"), "2");
    Poruka(f->bbSpremiGlavu, "Poslovna jedinica mora biti tipa radna!");
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    Otvori(5);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // Warehouse 1 is also the issuing one. Unit 4, tried next, is a different unit but not a
    // warehouse, so the two refusals are reached separately.
    Upisi(f->Polje("Partner"), "1");
    Poruka(f->bbSpremiGlavu, "Skladište koje prima robu mora biti drugo skladište!");
    Upisi(f->Polje("Partner"), "4");
    Poruka(f->bbSpremiGlavu, "Poslovna jedinica mora biti tipa skladište!");
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    Otvori(1);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // An opening inventory has no voucher, so its head carries voucher number 0.
    EXPECT_EQ(f->GlavaUredjivanja()->FieldByName("BrojTemeljnice")->AsInteger(), 0);
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
}

TEST_F(DokumRob, AReversedReceiptsNumberMayBeTypedAgainAValidOnesNot)
{
    Skladista();
    // Receipt 1 reversed by posting 2; receipt 3 valid.
    robatest::Dokument(PutGodine, 1, 2, 1, EncodeDate(2003, 3, 1), {{7, 5, 0, 2}});
    // The last argument names posting 1 as the one reversed; the line repeats its quantity with
    // the sign turned.
    robatest::Dokument(PutGodine, 2, kStornoRobe, 1, EncodeDate(2003, 3, 2), {{7, -5, 0, 2}}, 1);
    robatest::Dokument(PutGodine, 3, 2, 1, EncodeDate(2003, 3, 3), {{7, 4, 0, 2}});
    Dobavljac(1);
    Dobavljac(3);
    Otvori(2);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // The proposal is the highest number plus one, 3 + 1, and does not fill the number freed by
    // the reversal.
    EXPECT_EQ(f->Polje("Broj")->Text(), "4");
    Upisi(f->Polje("Broj"), "1");
    Upisi(f->Polje("Partner"), "120");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    ASSERT_EQ(f->Stanje(), 22) << "the reversed document does not hold its number";
    EXPECT_EQ(f->GlavaUredjivanja()->FieldByName("Broj")->AsInteger(), 1);
    // The posting number runs on from 3 to 4 even though the document number typed is an old one.
    EXPECT_EQ(f->GlavaUredjivanja()->FieldByName("Knjizenje")->AsInteger(), 4);
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));

    // Number 1 is now held by the valid receipt just saved, 3 by the old one: each becomes last + 1.
    for (const char* broj : {"1", "3"}) {
        ASSERT_TRUE(vcltest::Click(f->bbUnos));
        Upisi(f->Polje("Broj"), broj);
        Upisi(f->Polje("Partner"), "120");
        Poruka(f->bbSpremiGlavu, "Broj dokumenta je već evidentiran, stavljam sljedeći veći broj!");
        EXPECT_EQ(f->Polje("Broj")->Text(), "4") << broj;
        // Giving up the head leaves 4 unused, so the second pass must be offered 4 again.
        ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    }
    // The three postings written at the start and the one receipt saved; the heads given up leave
    // no row.
    EXPECT_EQ(robatest::Redova(PutGodine, "Dnerob"), 4);
}

// The date is stored in the head and again in its items, so a change has to reach all of them or
// none. It is tried first while another process holds an item, then again after the lock is
// released.
TEST_F(DokumRob, ANewDateOfTheHeadBecomesEveryItemsDateInTheSameSave)
{
    Skladista();
    const TDateTime prvi = EncodeDate(2003, 3, 1), novi = EncodeDate(2003, 3, 15);
    robatest::Dokument(PutGodine, 1, 2, 1, prvi, {{7, 5, 0, 2}, {8, 3, 0, 4}, {7, 1, 0, 2}});
    // The stock is seeded to match the items, 5 + 1 = 6 of article 7 and 3 of article 8, so a
    // movement caused by the date change would show.
    robatest::Zalihu(PutGodine, 1, 7, 6, 2);
    robatest::Zalihu(PutGodine, 1, 8, 3, 4);
    Dobavljac(1);
    Otvori(2);
    {
        // Another workstation holds item 2: the whole save is refused, the head and item 1 keep their date.
        Proces druga({KONTARO_DRUGA, MapPath(PutGodine), "stavka", "1", "2"});
        // Waits until the other process reports that it holds the item. Without this the save
        // could run before the lock exists and succeed.
        ASSERT_EQ(druga.Red(), "drzim");
        Izmjena();
        Upisi(f->Polje("Datum"), "15.03.2003");
        Poruka(f->bbSpremiGlavu, "Neuspjelo spremanje, probajte ponovo spremiti podatke!");
        // The lock is held until this word is sent, so it covers the whole refused save; the reply
        // confirms the release before the test goes on.
        druga.Send("dalje");
        EXPECT_EQ(druga.Red(), "pusteno");
        EXPECT_EQ(druga.Zavrsi(), 0);
    }
    // Four dates: the head's and those of its three items. Item 1 comes before the locked one, so
    // its old date shows that the write was taken back.
    EXPECT_EQ(Datumi(1), std::vector<TDateTime>(4, prvi));
    // The window may still be in the head after the refusal, so it is brought back to browsing
    // whichever state it was left in.
    if (f->Stanje() != 0) {
        ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    }
    ASSERT_EQ(f->Stanje(), 0);

    Izmjena();
    Upisi(f->Polje("Datum"), "15.03.2003");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    ASSERT_EQ(f->Stanje(), 21);
    EXPECT_EQ(Datumi(1), std::vector<TDateTime>(4, novi));
    EXPECT_EQ(Zaliha(1, 7).stanje, 6) << "a date change moves no stock";
    EXPECT_EQ(Zaliha(1, 8).stanje, 3);
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
}

// Leaving the items of a transfer writes the receiving side, and doing so again first undoes the
// side written before. The test makes that undoing impossible and checks that stock, heads and
// items on both sides stay as they were, then makes it possible and leaves again.
TEST_F(DokumRob, AReceivingSideThatCannotBeWrittenAgainKeepsBothSidesAndSaysWhy)
{
    Skladista();
    robatest::Zalihu(PutGodine, 1, 7, 10, 2);
    Otvori(5);
    Tfm2400100DokumRob* prijenos = f;
    Glava("2");
    Stavka("7", "4");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    // Warehouse 2 gets its 4 pieces on this click and not when the item is saved.
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    ASSERT_EQ(Zaliha(2, 7).stanje, 4);

    // The receiving warehouse delivers 3 of the 4 to a customer since.
    Otvori(11);
    f->cbSkladiste->SetItemIndex(1);
    // Setting the index in code does not raise the change event, so the handler is called directly
    // to switch the window to warehouse 2.
    f->cbSkladisteChange(f->cbSkladiste);
    ASSERT_EQ(f->Skladiste(), 2);
    Glava("120");
    Stavka("7", "3");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    ASSERT_EQ(Zaliha(2, 7).stanje, 1);

    // Writing the receiving side afresh would take the 4 back out of the 1 left: refused whole.
    Otvori(5);
    ASSERT_EQ(f, prijenos);
    Izmjena();
    // Nothing in the head is changed; saving it is the way back into the items, from where leaving
    // writes the receiving side again.
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    ASSERT_EQ(f->Stanje(), 21);
    {
        DialogScript script;
        // The callback looks at the message while it is open. The timer must be off, or the
        // message could close before the user has read which article is short.
        OdgovoriPoruci(script, "Neispravno kreiranje međuskladišnice ulaza", 1, [](Tfm0003000Poruka& p) {
            EXPECT_NE(p.lbPoruka->Caption().find("Artikl: 7"), std::string::npos) << "the article is named";
            EXPECT_FALSE(p.Timer1->Enabled()) << "the message waits for its answer";
        });
        ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(f->Stanje(), 21) << "the window stays in the items";
    EXPECT_EQ(Zaliha(1, 7).stanje, 6);
    EXPECT_EQ(Zaliha(2, 7).stanje, 1);
    // The issuing head, the receiving head and the delivery to the customer, each with one item.
    EXPECT_EQ(robatest::Redova(PutGodine, "Dnerob"), 3) << "the receiving head is kept";
    EXPECT_EQ(robatest::Redova(PutGodine, "Stavrob"), 3);
    TData d;
    OtvoriTablicu(d.taStavrob, PutGodine);
    // Posting 2 is the receiving side, written right after posting 1 of the issuing warehouse.
    ASSERT_TRUE(NadjiPoIndeksu(d.taStavrob, "knjizenje_redbr", {Variant(2), Variant(1)}));
    EXPECT_EQ(d.taStavrob->FieldByName("Ulaz")->AsFloat(), 4) << "the receiving item as it was";

    // Once 4 more are received in warehouse 2 the side is written and the window leaves the items.
    {
        TData z;
        OtvoriTablicu(z.taZalrob, PutGodine);
        ASSERT_TRUE(NadjiPoIndeksu(z.taZalrob, "skladiste_sifra", {Variant(2), Variant(7)}));
        z.taZalrob->Edit();
        // The stock is set straight in its row, 1 + 4 = 5, in place of a second receipt. Undoing
        // the old side then leaves 1, and receiving the 4 afresh gives 5 again.
        z.taZalrob->FieldByName("Stanje")->SetAsFloat(5);
        z.taZalrob->Post();
    }
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    EXPECT_EQ(f->Stanje(), 0);
    EXPECT_EQ(Zaliha(2, 7).stanje, 5) << "the old side undone, the new one received";
}

// Follows two articles through a return, a delivery, a receipt and a revaluation, each step
// starting from the stock the one before left. An edit counts as undoing the old quantity and
// booking the new one together, so a refusal must bring back the old movement too.
TEST_F(DokumRob, ItemsMoveTheStockAndAnEditIsOneMovement)
{
    Skladista();
    robatest::Zalihu(PutGodine, 1, 7, 10, 2);
    // A return to supplier: 5 typed shows -5.
    Otvori(3);
    Glava("120");
    Stavka("7", "5");
    // A return is entered as a positive number and turned negative by the window, so the stock
    // falls from 10 to 5.
    EXPECT_EQ(f->deKolicina->Text(), "-5,000");
    EXPECT_EQ(f->Polje("Cijena")->Text(), "2,00") << "the average price";
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    EXPECT_EQ(f->Stanje(), 21);
    EXPECT_EQ(Zaliha(1, 7).stanje, 5);
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));

    // A delivery item of an article without stock: price 0, refused.
    Otvori(11);
    Glava("120");
    Stavka("8", "1");
    Poruka(f->bbSpremiStavke, "Obavezan unos cijene veći od nule!");
    EXPECT_EQ(f->Stanje(), 22);
    // Issued 5 of the 5 left; changing it to 12 is refused whole and leaves 0, not 5.
    Stavka("7", "5");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    EXPECT_EQ(Zaliha(1, 7).stanje, 0);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjenaStavke));
    Upisi(f->deKolicina, "12");
    // Undoing the 5 would make 5 available, still too few for 12. The message names the article
    // that is short.
    Poruka(f->bbSpremiStavke, "Artikl: 7");
    EXPECT_EQ(f->Stanje(), 23);
    EXPECT_EQ(Zaliha(1, 7).stanje, 0) << "the undone movement is back";
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));

    // A receipt item changed from 10 to 12 leaves the stock 2 higher.
    Otvori(2);
    Glava("120");
    Stavka("8", "10", "3");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    EXPECT_EQ(Zaliha(1, 8).stanje, 10);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjenaStavke));
    Upisi(f->deKolicina, "12");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    // 10 is undone and 12 booked; adding without undoing would give 22.
    EXPECT_EQ(Zaliha(1, 8).stanje, 12);
    EXPECT_EQ(Zaliha(1, 8).cijena, 3);
    EXPECT_EQ(f->lbUkupno->Caption(), "Ukupno: 36,00") << "the edited item's total";
    ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
    Stavka("7", "2", "5,5");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    // 12 × 3 = 36 and 2 × 5,5 = 11 make 47.
    EXPECT_EQ(f->lbUkupno->Caption(), "Ukupno: 47,00") << "a new item adds to the totals";

    // A revaluation fills the stock and keeps the old average.
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    Otvori(6);
    Glava("");
    Upisi(f->Polje("Sifra"), "8");
    // Choosing the article is enough: a revaluation covers the whole stock, so the quantity is
    // filled in with the 12 on hand.
    EXPECT_EQ(f->deKolicina->Text(), "12,000");
    Upisi(f->Polje("Cijena"), "4");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    EXPECT_EQ(Zaliha(1, 8).stanje, 12);
    EXPECT_EQ(Zaliha(1, 8).cijena, 4);
    // The average before the change is stored with the item, so the document holds both prices, 3
    // and 4.
    EXPECT_EQ(f->StavkaUredjivanja()->FieldByName("StaraCijena")->AsFloat(), 3);
}

// Leaves the items twice, with the head saved again in between, to show that the receiving side is
// replaced and not added a second time. Then checks that the transfer can be changed and deleted
// from the issuing warehouse only, with both sides undone together.
TEST_F(DokumRob, ATransferWritesItsReceivingSideOnceAndIsUndoneWhole)
{
    Skladista();
    robatest::Zalihu(PutGodine, 1, 7, 10, 2);
    Otvori(5);
    Glava("2");
    Stavka("7", "4");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
        EXPECT_EQ(f->Stanje(), 0);
        // The issuing warehouse has 10 - 4 = 6 after both passes. A second receiving side would
        // bring warehouse 2 to 8.
        EXPECT_EQ(Zaliha(1, 7).stanje, 6);
        EXPECT_EQ(Zaliha(2, 7).stanje, 4) << "leaving again changes nothing more";
        EXPECT_EQ(Zaliha(2, 7).cijena, 2);
        if (i == 0) {
            DialogScript script;
            // Answer 2 goes ahead with the change, as the state 3 below shows.
            OdgovoriPoruci(script, "Izmjena tekućeg dokumenta", 2);
            ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
            ASSERT_EQ(f->Stanje(), 3);
            ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
            ASSERT_EQ(f->Stanje(), 21);
        }
    }
    TData d;
    OtvoriTablicu(d.taDnerob, PutGodine);
    ASSERT_TRUE(NadjiPoIndeksu(d.taDnerob, "", {Variant(2)}));
    EXPECT_EQ(d.taDnerob->FieldByName("Mskl01")->AsInteger(), 1);
    EXPECT_EQ(d.taDnerob->FieldByName("Skladiste")->AsInteger(), 2);
    // On the receiving side the counterparty is the issuing warehouse, 1.
    EXPECT_EQ(d.taDnerob->FieldByName("Partner")->AsInteger(), 1);

    // The receiving side refuses change and delete; the issuing side's delete undoes both.
    f->cbSkladiste->SetItemIndex(1);
    f->cbSkladisteChange(f->cbSkladiste);
    ASSERT_FALSE(f->Glave()->IsEmpty());
    Poruka(f->bbIzmjena, "Izmjena/brisanje međuskladišnice se vrši na skladištu izlaza");
    Poruka(f->bbBrisanje, "Izmjena/brisanje međuskladišnice se vrši na skladištu izlaza");
    // Back to warehouse 1, since the delete is accepted there and would be refused where the
    // window stands now.
    f->cbSkladiste->SetItemIndex(0);
    f->cbSkladisteChange(f->cbSkladiste);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekućeg dokumenta", 2);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    // Both warehouses return to their quantities before the transfer: 6 + 4 and 4 - 4.
    EXPECT_EQ(Zaliha(1, 7).stanje, 10);
    EXPECT_EQ(Zaliha(2, 7).stanje, 0);
    EXPECT_EQ(robatest::Redova(PutGodine, "Dnerob"), 0);
    EXPECT_EQ(robatest::Redova(PutGodine, "Stavrob"), 0);
}

// A receipt linked to a calculation takes over its items on one button, and the stock moves with
// them. Without the link the window behaves as for other kinds and goes straight to the first
// item.
TEST_F(DokumRob, AReceiptTakesItsCalculationsLinesInOneStep)
{
    Skladista();
    TData d;
    Red(d.taKalk, PutGodine, {{"Godina", Variant(2003)}, {"Broj", Variant(4)}, {"Partner", Variant(120)}});
    for (auto [redbr, sifra, kolicina] : {std::tuple{1, 7, 3.0}, std::tuple{2, 8, 2.0}})
        Red(d.taKalkSt,
            PutGodine,
            {{"Godina", Variant(2003)},
             {"Broj", Variant(4)},
             {"Redbr", Variant(redbr)},
             {"Sifra", Variant(sifra)},
             {"Kolicina", Variant(kolicina)},
             {"FC", Variant(10.0)},
             {"Rabat", Variant(1.0)},
             {"Tros1", Variant(0.5)},
             {"Tros2", Variant(0.25)},
             {"Tros3", Variant(0.0)},
             {"Tros4", Variant(0.0)}});
    Otvori(2);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f->Polje("Partner"), "120");
    // Calculation 5 does not exist. The head stays in entry after the refusal, so the number is
    // corrected to 4 without typing the partner again.
    Upisi(f->Polje("BrojKalk"), "5");
    Poruka(f->bbSpremiGlavu, "Ulazna kalkulacija nabavnih cijena ne postoji!");
    Upisi(f->Polje("BrojKalk"), "4");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    ASSERT_EQ(f->Stanje(), 21) << "with a calculation the items wait for \"&Auto upis\"";
    EXPECT_TRUE(f->bbAutoStavke->Visible());
    {
        DialogScript script;
        // Two messages come one after the other, the question and then the report of success, so
        // both answers must be in the script before the click.
        OdgovoriPoruci(script, "Automatski upis stavaka iz ulazne kalkulacije", 2);
        OdgovoriPoruci(script, "Prijenos stavaka je uspješno završen!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbAutoStavke));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Zaliha(1, 7).stanje, 3);
    // 10 - 1 + 0.5 + 0.25 = 9.75. These values have an exact binary form, which allows comparing
    // for equality.
    EXPECT_EQ(Zaliha(1, 7).cijena, 9.75) << "FC - Rabat + the costs";
    EXPECT_EQ(Zaliha(1, 8).stanje, 2);
    EXPECT_EQ(robatest::Redova(PutGodine, "Stavrob"), 2);
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));

    // A receipt without a calculation hides the button and opens its first item.
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f->Polje("Partner"), "120");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    EXPECT_EQ(f->Stanje(), 22);
    EXPECT_FALSE(f->bbAutoStavke->Visible());
}

// A document whose voucher is already in the general ledger may be neither changed nor deleted.
// The link is made by hand: the head gets voucher number 3 and the ledger a row for type 55, year
// 2003 and number 3.
TEST_F(DokumRob, ADocumentOfAPostedVoucherIsKeptWhileTheSwitchIsOff)
{
    Skladista();
    robatest::Dokument(PutGodine, 1, 2, 1, EncodeDate(2003, 3, 1), {{7, 5, 0, 2}});
    TData d;
    OtvoriTablicu(d.taDnerob, PutGodine);
    d.taDnerob->First();
    d.taDnerob->Edit();
    d.taDnerob->FieldByName("Partner")->SetAsInteger(120);
    d.taDnerob->FieldByName("BrojTemeljnice")->SetAsInteger(3);
    d.taDnerob->Post();
    Red(d.taDneGk,
        PutGodine,
        {{"Knjizenje", Variant(1)}, {"Dokument", Variant(55)}, {"Godina", Variant(2003)}, {"Broj", Variant(3)}});
    Otvori(2);
    ASSERT_FALSE(f->Glave()->IsEmpty());
    Poruka(f->bbIzmjena, "Dokument je prenesen u glavnu knjigu");
    Poruka(f->bbBrisanje, "Dokument je prenesen u glavnu knjigu");
    EXPECT_EQ(robatest::Redova(PutGodine, "Dnerob"), 1);
    EXPECT_EQ(f->Stanje(), 0);

    // Opened as a picker by another window: "Prijenos" hands back the document's number.
    auto* pozivatelj = new TForm(Application);
    pozivatelj->Show();
    Otvori(2, "i");
    EXPECT_EQ(f->Caption(), "Izbornik - Robno knjigovodstvo - skladišne primke");
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    EXPECT_EQ(IzabranaVrijednost.AsInteger(), 1);
    // The chosen value is a global, so it is emptied again to keep it from reaching later tests.
    IzabranaVrijednost = Variant::Null();
    delete pozivatelj;
}

// Undoing the receipt of 10 would bring the stock from 2 to -8, so deleting must be refused.
// Checked for the whole document and then for its single item, since each has its own button and
// messages.
TEST_F(DokumRob, ADeleteWhoseUndoIsRefusedSaysWhyAndKeepsEverything)
{
    Skladista();
    // A receipt of 10 of which 8 have been issued since.
    robatest::Dokument(PutGodine, 1, 2, 1, EncodeDate(2003, 3, 1), {{7, 10, 0, 2}});
    robatest::Zalihu(PutGodine, 1, 7, 2, 2);
    TData d;
    OtvoriTablicu(d.taDnerob, PutGodine);
    d.taDnerob->First();
    d.taDnerob->Edit();
    d.taDnerob->FieldByName("Partner")->SetAsInteger(120);
    d.taDnerob->Post();
    Otvori(2);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekućeg dokumenta", 2);
        // Comes after the delete was confirmed, so the refusal is found during the undoing, and
        // the head and item must still be there afterwards.
        OdgovoriPoruci(script, "Artikl: 7", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(robatest::Redova(PutGodine, "Dnerob"), 1);
    EXPECT_EQ(robatest::Redova(PutGodine, "Stavrob"), 1);
    EXPECT_EQ(Zaliha(1, 7).stanje, 2);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Izmjena tekućeg dokumenta", 2);
        ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    }
    // Saved unchanged, just to reach the list of items with its own delete button.
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    ASSERT_EQ(f->Stanje(), 21);
    {
        DialogScript script;
        // Here answer 1 confirms the delete, whereas the question for a whole document is
        // confirmed with 2.
        OdgovoriPoruci(script, "Brisanje tekuće stavke!", 1);
        OdgovoriPoruci(script, "Stavka nije obrisana.", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanjeStavke));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(robatest::Redova(PutGodine, "Stavrob"), 1);
    EXPECT_EQ(Zaliha(1, 7).stanje, 2);
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    EXPECT_EQ(f->Stanje(), 0);
}

}  // namespace

}  // namespace kontaro
