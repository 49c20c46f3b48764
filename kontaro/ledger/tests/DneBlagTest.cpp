// The cash journal: proposals of a new item, numbering, the checks, the
// journal's turnover written with its item, the ledger's guard, the reconcile.
#include "kontaro/ledger/tests/BlagajnaTest.h"

#include "platform/base/Errors.h"

namespace kontaro {

namespace {

class DneBlag : public BlagajnaTest {};

// With no stored items the form has nothing to follow, so the proposal starts journal, item and
// document numbers at 1. Desk 7 is in the register too, yet desk 3 is the one proposed.
TEST_F(DneBlag, TheFirstItemOfTheYearIsReceipt1OfJournal1OfCashDesk3)
{
    Tfm2300100DneBlag* f = OtvoriBlagajnu();
    f->bbUnosClick(nullptr);
    TTable* u = f->Uredjivanje();
    EXPECT_EQ(u->FieldByName("Sifblag")->AsInteger(), 3);
    EXPECT_EQ(u->FieldByName("Brdnev")->AsInteger(), 1);
    EXPECT_EQ(u->FieldByName("Redbr")->AsInteger(), 1);
    EXPECT_EQ(u->FieldByName("Dokument")->AsInteger(), 1);
    EXPECT_EQ(u->FieldByName("Broj")->AsInteger(), 1);
    EXPECT_EQ(f->ActiveControl(), f->deSifblag);
    EXPECT_TRUE(f->dePrimitak->Visible());
    EXPECT_FALSE(f->deIzdatak->Visible());
}

TEST_F(DneBlag, ANewItemFollowsTheLastOneOrOpensTheNextJournalOnceTheLedgerHoldsIt)
{
    StavkaBlagajne(3, 1, 1, 1, 1, "2200", 500);
    // The payment has number 4 although it is only the second item, so a proposal of 5 shows that
    // numbering follows the stored number of that kind and not a count of items.
    StavkaBlagajne(3, 1, 2, 2, 4, "4100", 120, 0, EncodeDate(2003, 3, 20));
    Tfm2300100DneBlag* f = OtvoriBlagajnu();
    f->bbUnosClick(nullptr);
    TTable* u = f->Uredjivanje();
    EXPECT_EQ(u->FieldByName("Brdnev")->AsInteger(), 1);
    EXPECT_EQ(u->FieldByName("Redbr")->AsInteger(), 3);
    EXPECT_EQ(u->FieldByName("Dokument")->AsInteger(), 2);
    EXPECT_EQ(u->FieldByName("Broj")->AsInteger(), 5);
    EXPECT_EQ(u->FieldByName("Datum")->AsDateTime(), EncodeDate(2003, 3, 20));
    EXPECT_EQ(f->edPocetak->Text(), "01.03.2003");
    EXPECT_EQ(f->ActiveControl(), f->deBroj);
    // The open insert is dropped first, so that the next click builds a fresh proposal against the
    // changed ledger.
    f->bbOdustaniClick(nullptr);

    Glava(1, 3, 1);  // journal 1 of desk 3 is in the ledger
    f->bbUnosClick(nullptr);
    EXPECT_EQ(u->FieldByName("Brdnev")->AsInteger(), 2);
    EXPECT_EQ(u->FieldByName("Redbr")->AsInteger(), 1);
    // A new journal has no earlier item to take a date or period from, so both stay empty for the
    // user to fill.
    EXPECT_TRUE(u->FieldByName("Datum")->IsNull());
    EXPECT_EQ(u->FieldByName("Broj")->AsInteger(), 5);  // payments run on over all journals
    EXPECT_EQ(f->edPocetak->Text(), "");
}

TEST_F(DneBlag, ASavedItemAddsToItsJournalsTurnoverAndATakenNumberIsReplacedOnce)
{
    StavkaBlagajne(3, 1, 1, 1, 1, "2200", 500);
    Tfm2300100DneBlag* f = OtvoriBlagajnu();
    f->bbUnosClick(nullptr);
    UnesiPrimitak(f, "2200", "200,50");
    Upisi(f->deBroj, "1");
    DialogScript script;
    // Answers are queued before the click, because the dialog opens while the click handler is
    // still running.
    OdgovoriPoruci(script, "Broj dokumenta na nivou blagajne je već evidentiran, stavljam sljedeći veći!", 1);
    f->bbSpremiClick(nullptr);
    EXPECT_EQ(f->Stanje(), dsInsert);
    EXPECT_EQ(f->deBroj->Text(), "2");
    EXPECT_EQ(Dnevnici(), (std::vector<Dnevnik>{{3, 1, 500, 0}}));  // nothing written by the refused save
    // The replaced number 2 is free, so a second save goes through without a dialog: 500 + 200.50
    // gives a turnover of 700.50.
    f->bbSpremiClick(nullptr);
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(Dnevnici(), (std::vector<Dnevnik>{{3, 1, 700.5, 0}}));
    EXPECT_EQ(StavkeBlagajne().back(), (std::vector<std::string>{"3", "1", "2", "1", "2"}));
    EXPECT_EQ(f->lbPrometDnevPrim->Caption(), "700,50");
    EXPECT_EQ(f->lbPrometDnevIzda->Caption(), "-");
    EXPECT_EQ(f->lbDnevnik->Caption(), "Dnevnik 1");
}

TEST_F(DneBlag, ChecksRefuseWhatIsWrongAndWriteNothing)
{
    struct Slucaj {
        std::function<void(Tfm2300100DneBlag*)> upis;
        const char* poruka;
    };
    // Each entry spoils one field of an otherwise valid receipt, so the message seen can only come
    // from that field. Desk 9 is unknown, while desk 7 exists without an account.
    const std::vector<Slucaj> slucajevi = {
        {[](auto* f) { Upisi(f->dePrimitak, "0"); }, "Neispravan iznos primitka!"},
        {[](auto* f) { Upisi(f->dePrimitak, "-5"); }, "Neispravan iznos primitka!"},
        {[](auto* f) { Upisi(f->deSifblag, "9"); }, "Neispravna šifra blagajne"},
        {[](auto* f) { Upisi(f->deSifblag, "7"); }, "Nije upisan konto blagajne"},
        {[](auto* f) { Upisi(f->edKraj, "32.03.2003"); }, "Neispravan datum!"},
        {[](auto* f) { Upisi(f->deDatum, "12.13.2003"); }, "Neispravan datum!"},
        {[](auto* f) { Upisi(f->deKonto, "40"); }, "Ne možete knjižiti na sintetički konto!"},
        {[](auto* f) { Upisi(f->deKonto, "999"); }, "Konto ne postoji u kontnom planu!"},
        {[](auto* f) { Upisi(f->deJedinica, "8"); }, "Šifra poslovne jedinice ne postoji!"},
        {[](auto* f) { Upisi(f->deBrdnev, "-1"); }, "Broj dnevnika je pozitivan broj"},
    };
    Tfm2300100DneBlag* f = OtvoriBlagajnu();
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.poruka);
        f->bbUnosClick(nullptr);
        UnesiPrimitak(f, "2200", "100");
        // Runs after the valid values, which would otherwise overwrite the wrong one.
        s.upis(f);
        DialogScript script;
        OdgovoriPoruci(script, s.poruka, 1);
        f->bbSpremiClick(nullptr);
        EXPECT_EQ(f->Stanje(), dsInsert);
        f->bbOdustaniClick(nullptr);
    }
    EXPECT_TRUE(Dnevnici().empty());
    EXPECT_TRUE(StavkeBlagajne().empty());
}

TEST_F(DneBlag, APaymentClearsWhatWasTypedAsAReceipt)
{
    Tfm2300100DneBlag* f = OtvoriBlagajnu();
    f->bbUnosClick(nullptr);
    UnesiPrimitak(f, "2200", "70");
    // Switching the kind after 70 was typed is the point: the receipt amount must be dropped, so
    // the turnover ends as 0 and 30 and not 70 and 30.
    f->rgDokument->SelectItem(1);
    Upisi(f->deIzdatak, "30");
    f->bbSpremiClick(nullptr);
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(Dnevnici(), (std::vector<Dnevnik>{{3, 1, 0, 30}}));
}

TEST_F(DneBlag, TheOpeningJournalHoldsOneReceiptAndASecondIsRefusedWithItsOwnMessage)
{
    StavkaBlagajne(3, 0, 1, 1, 0, "2200", 1000);
    Tfm2300100DneBlag* f = OtvoriBlagajnu();
    // The second round shows that a refused and cancelled attempt changes nothing, as the same
    // message appears again.
    for (int pokusaj = 0; pokusaj < 2; ++pokusaj) {
        f->bbUnosClick(nullptr);
        // Journal 0 is typed before the other fields; the document number then becomes 0 instead
        // of the next in sequence.
        Upisi(f->deBrdnev, "0");
        UnesiPrimitak(f, "2200", "50");
        EXPECT_EQ(f->deBroj->Text(), "0");
        DialogScript script;
        OdgovoriPoruci(script, "u nultom dnevniku blagajna ima samo jednu uplatnicu i jednu isplatnicu", 1);
        f->bbSpremiClick(nullptr);
        EXPECT_EQ(f->Stanje(), dsInsert);
        f->bbOdustaniClick(nullptr);
    }
    // its payment is welcome
    f->bbUnosClick(nullptr);
    Upisi(f->deBrdnev, "0");
    // Kind 2 is still free in journal 0, so this payment of 40 joins the stored receipt of 1000 in
    // the same row.
    UnesiPrimitak(f, "4100", "40", 2);
    f->bbSpremiClick(nullptr);
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(Dnevnici(), (std::vector<Dnevnik>{{3, 0, 1000, 40}}));
    EXPECT_EQ(f->lbDnevnik->Caption(), "Početno stanje");
}

TEST_F(DneBlag, ChangingAndDeletingAnItemMoveItsJournalsTurnover)
{
    StavkaBlagajne(3, 1, 1, 1, 1, "2200", 100);
    StavkaBlagajne(3, 2, 1, 1, 2, "2200", 10);
    Tfm2300100DneBlag* f = OtvoriBlagajnu();
    ASSERT_TRUE(f->Pregled()->Locate("Broj", {Variant(1)}));
    f->bbIzmjenaClick(nullptr);
    ASSERT_EQ(f->Stanje(), dsEdit);
    EXPECT_EQ(f->ActiveControl(), f->deOpis);
    Upisi(f->dePrimitak, "80");
    f->bbSpremiClick(nullptr);
    EXPECT_EQ(Dnevnici(), (std::vector<Dnevnik>{{3, 1, 80, 0}, {3, 2, 10, 0}}));

    // moved into journal 2: both journals follow
    ASSERT_TRUE(f->Pregled()->Locate("Broj", {Variant(1)}));
    f->bbIzmjenaClick(nullptr);
    Upisi(f->deBrdnev, "2");
    f->bbSpremiClick(nullptr);
    // The 80 leaves journal 1 and joins the 10 of journal 2. Journal 1 has no items now, but its
    // row stays with zero turnover.
    EXPECT_EQ(Dnevnici(), (std::vector<Dnevnik>{{3, 1, 0, 0}, {3, 2, 90, 0}}));

    ASSERT_TRUE(f->Pregled()->Locate("Broj", {Variant(1)}));
    DialogScript script;
    OdgovoriPoruci(script, "Brisanje tekućeg dokumenta?!", 2);
    f->bbBrisanjeClick(nullptr);
    EXPECT_EQ(Dnevnici(), (std::vector<Dnevnik>{{3, 1, 0, 0}, {3, 2, 10, 0}}));
    EXPECT_EQ(StavkeBlagajne().size(), 1u);
}

TEST_F(DneBlag, AnItemWhoseWriteFailsLeavesTheTurnoverAsItWas)
{
    StavkaBlagajne(3, 1, 1, 1, 1, "2200", 100);
    Tfm2300100DneBlag* f = OtvoriBlagajnu();
    f->bbUnosClick(nullptr);
    UnesiPrimitak(f, "2200", "25");
    // the item's own write fails after its checks have run
    TTable* u = f->Uredjivanje();
    // The form's own handler is kept so that the replacement can run it first and then fail, and
    // so that it can be put back afterwards.
    auto provjere = u->BeforePost;
    u->BeforePost = [provjere](TDataSet& d) {
        provjere(d);
        throw Exception("disk je pun");
    };
    DialogScript script;
    OdgovoriPoruci(script, "Neuspjelo spremanje, probajte ponovo spremiti podatke!", 1);
    f->bbSpremiClick(nullptr);
    u->BeforePost = provjere;
    // The turnover and the item have to succeed or fail together: a turnover kept from the failed
    // save would already show 125 here.
    EXPECT_EQ(Dnevnici(), (std::vector<Dnevnik>{{3, 1, 100, 0}}));
    f->bbSpremiClick(nullptr);  // saved again, once
    // The retry adds 25 once to the untouched 100; a leftover from the failed save would show as
    // 150.
    EXPECT_EQ(Dnevnici(), (std::vector<Dnevnik>{{3, 1, 125, 0}}));
}

TEST_F(DneBlag, AJournalInTheLedgerIsChangedOnlyWithTheSwitchAndAfterAQuestion)
{
    StavkaBlagajne(3, 1, 1, 1, 1, "2200", 100);
    Glava(1, 3, 1);
    Tfm2300100DneBlag* f = OtvoriBlagajnu();
    {
        DialogScript script;
        OdgovoriPoruci(script, "isključeno u prekidačima!", 1);
        f->bbIzmjenaClick(nullptr);
        EXPECT_EQ(f->Stanje(), dsBrowse);
        OdgovoriPoruci(script, "isključeno u prekidačima!", 1);
        f->bbBrisanjeClick(nullptr);
    }
    // The switch row is added while the form is already open, so the form has to look it up at the
    // time of the click.
    Red("taPrekidPar", PutSkupnePar, {{"Prekidac", Variant("analitike_brisanje")}, {"Sifra", Variant(1)}});
    DialogScript script;
    // Answer 1 declines and leaves the form browsing; answer 2 below lets the edit begin.
    OdgovoriPoruci(script, "Izmjena tekućeg dokumenta?!", 1);
    f->bbIzmjenaClick(nullptr);
    EXPECT_EQ(f->Stanje(), dsBrowse);
    OdgovoriPoruci(script, "Izmjena tekućeg dokumenta?!", 2);
    f->bbIzmjenaClick(nullptr);
    EXPECT_EQ(f->Stanje(), dsEdit);
    f->bbOdustaniClick(nullptr);
    OdgovoriPoruci(script, "Brisanje tekućeg dokumenta?!", 2);
    f->bbBrisanjeClick(nullptr);
    EXPECT_TRUE(StavkeBlagajne().empty());
}

TEST_F(DneBlag, TheReconcileRebuildsTurnoverAndItemNumbers)
{
    // Item numbers 2, 5 and 9 have gaps, and the reconcile has to close them to 1, 2 and 3 without
    // changing the order.
    StavkaBlagajne(3, 1, 2, 1, 1, "2200", 100);
    StavkaBlagajne(3, 1, 5, 2, 1, "4100", 30);
    StavkaBlagajne(3, 1, 9, 1, 2, "2200", 5);
    StavkaBlagajne(3, 4, 1, 1, 3, "2200", 1);
    {
        TData d;  // the sums gone wrong, a journal without items, a journal missing
        OtvoriTablicu(d.taBlag, PutGodine);
        d.taBlag->First();
        d.taBlag->Edit();
        d.taBlag->FieldByName("PrometUlaza")->SetAsFloat(1);
        d.taBlag->Post();
        d.taBlag->Last();
        d.taBlag->Delete();
    }
    // Journal 2 has no items, so its row must vanish, while the deleted journal 4 must come back
    // from its single item.
    Red("taBlag", PutGodine, {{"Sifblag", Variant(3)}, {"Brdnev", Variant(2)}});
    Tfm2300100DneBlag* f = OtvoriBlagajnu();
    DialogScript script;
    OdgovoriPoruci(script, "istovremeno slaganje rednih brojeva dnevnika!", 1);
    OdgovoriPoruci(script, "Usklađivanje je uspješno završeno!", 1);
    f->bbUskladClick(nullptr);
    // Receipts 100 and 5 add up to 105 beside the payment of 30, replacing the false sum of 1.
    EXPECT_EQ(Dnevnici(), (std::vector<Dnevnik>{{3, 1, 105, 30}, {3, 4, 1, 0}}));
    EXPECT_EQ(StavkeBlagajne(),
              (std::vector<std::vector<std::string>>{{"3", "1", "1", "1", "1"},
                                                     {"3", "1", "2", "2", "1"},
                                                     {"3", "1", "3", "1", "2"},
                                                     {"3", "4", "1", "1", "3"}}));
}

TEST_F(DneBlag, SearchesFindByNumberJournalAndDesk)
{
    StavkaBlagajne(3, 1, 1, 1, 1, "2200", 100);
    StavkaBlagajne(3, 1, 2, 2, 7, "4100", 30);
    StavkaBlagajne(3, 2, 1, 1, 2, "2200", 5);
    Tfm2300100DneBlag* f = OtvoriBlagajnu();
    const auto nadji = [f](int izbor, const std::string& tekst) {
        // The choice is set before the text, because entering the text is what runs the search; no
        // button is pressed.
        f->cbTrazi->SetItemIndex(izbor);
        f->edTrazi->SetText(tekst);
        // Packs the found row into one number: document 7 of kind 2 gives 72.
        return f->Pregled()->FieldByName("Broj")->AsInteger() * 10 + f->Pregled()->FieldByName("Dokument")->AsInteger();
    };
    EXPECT_EQ(nadji(0, "7"), 72);
    EXPECT_EQ(nadji(1, "2"), 21);
    // Journal and item are typed with a semicolon: 1;2 lands on item 2 of journal 1, which is
    // payment 7.
    EXPECT_EQ(nadji(2, "1;2"), 72);
    EXPECT_EQ(nadji(3, "Glav"), 11);
}

}  // namespace

}  // namespace kontaro
