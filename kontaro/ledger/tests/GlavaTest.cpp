// The journal window's heads: opening, numbering, the head checks, the date
// rewrite, deletion, search, order, and the window that will not close while
// a posting is edited.
#include "kontaro/ledger/tests/DnevnikTest.h"

#include "platform/base/DateFormat.h"

namespace kontaro {

namespace {

using Glave = DnevnikTest;

TEST_F(Glave, TheMenuOpensTheJournalBrowsingAndAPickerUseGetsItsCaption)
{
    Tfm2000100Dnegk* f = Otvori();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Dnevnik financijskog knjigovodstva - glavna knjiga");
    EXPECT_EQ(f->NacinRada(), nrPregled);
    EXPECT_FALSE(f->bbPrijenos->Visible());
    EXPECT_FALSE(f->paTipkeGlava->Visible());
    EXPECT_FALSE(f->paTipkeStavke->Visible());
    EXPECT_EQ(f->cbTrazi->Items().Count(), 3);
    // f is the pointer from the first call, so this call must turn the window already open into a
    // picker. A second window would leave f with its menu caption and bbPrijenos hidden.
    Pozovi2000100Dnegk("");
    EXPECT_EQ(f->Caption(), "Izbornik - Dnevnik financijskog knjigovodstva - glavna knjiga");
    EXPECT_TRUE(f->bbPrijenos->Visible());
}

// With no heads to go by, a new posting starts at number 1 with code 0, today's date and the
// business year. The second half needs a stored head, because only then does typing a code have a
// number to continue from.
TEST_F(Glave, TheFirstPostingOfAnEmptyJournalAndTypingACodeRenumbers)
{
    Tfm2000100Dnegk* f = Otvori();
    f->bbUnosClick(nullptr);
    // u is read again after the cancel and the second bbUnosClick, so the window has to use the
    // same edit table for both entries.
    TTable* u = f->GlavaUredjivanja();
    EXPECT_EQ(f->NacinRada(), nrGlava);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos glave");
    EXPECT_EQ(u->FieldByName("Knjizenje")->AsInteger(), 1);
    EXPECT_EQ(u->FieldByName("Dokument")->AsInteger(), 0);
    EXPECT_EQ(u->FieldByName("Godina")->AsInteger(), 2003);
    EXPECT_EQ(u->FieldByName("Broj")->AsInteger(), 1);
    EXPECT_EQ(u->FieldByName("Datum")->AsDateTime(), Date());
    EXPECT_EQ(f->PageControl->ActivePage(), f->pageEkran);
    f->bbOdustaniClick(nullptr);
    Glava(2, 20, 4);
    // Glava writes through a TData of its own, so the window's head table is refreshed before the
    // next entry looks at it.
    f->Glave()->Refresh();
    f->bbUnosClick(nullptr);
    // Code 20 has 4 as its highest number in 2003, so typing the code must replace the proposed
    // number with 4 + 1 = 5.
    Upisi(f->deDokument, "20");
    EXPECT_EQ(f->edDokument->Text(), "Izvod žiro računa");
    EXPECT_EQ(u->FieldByName("Broj")->AsInteger(), 5) << "the next number of code 20 in 2003";
}

TEST_F(Glave, ThePostingAfterTheFirstOneOfTheWindowTakesItsCodeAndTheNextNumbers)
{
    // Posting 1 is now stored as document 20/1 and a new item is open. The item has to be
    // cancelled before the posting is left, and only then can bbUnosClick start the next head:
    // posting 2, document 20/2.
    Tfm2000100Dnegk* f = NovoKnjizenje(20);
    f->bbOdustaniStavkeClick(nullptr);
    f->bbIzlazStavkeClick(nullptr);
    f->bbUnosClick(nullptr);
    TTable* u = f->GlavaUredjivanja();
    EXPECT_EQ(u->FieldByName("Knjizenje")->AsInteger(), 2);
    EXPECT_EQ(u->FieldByName("Dokument")->AsInteger(), 20);
    EXPECT_EQ(u->FieldByName("Broj")->AsInteger(), 2);
}

TEST_F(Glave, ANewPostingProposesTheSelectedCodeAndItsNextNumber)
{
    // The selected head is neither the first nor the last, so the proposal shows where each value
    // comes from. The posting number follows the highest one, 3 + 1 = 4, while the document number
    // follows code 20 alone, 8 + 1 = 9. Code 51 would have given 10.
    Glava(1, 51, 3);
    Glava(2, 20, 8);
    Glava(3, 51, 9);
    Tfm2000100Dnegk* f = Otvori();
    ASSERT_TRUE(f->Glave()->Locate("Knjizenje", {Variant(2)}));
    f->bbUnosClick(nullptr);
    TTable* u = f->GlavaUredjivanja();
    EXPECT_EQ(u->FieldByName("Knjizenje")->AsInteger(), 4);
    EXPECT_EQ(u->FieldByName("Dokument")->AsInteger(), 20);
    EXPECT_EQ(u->FieldByName("Broj")->AsInteger(), 9);
    EXPECT_EQ(f->edDokument->Text(), "Izvod žiro računa");
}

TEST_F(Glave, AnExistingNumberIsRefusedWithTheNextFreeOneFilledInAndTheSecondSaveSucceeds)
{
    Glava(1, 51, 3);
    Tfm2000100Dnegk* f = Otvori();
    f->bbUnosClick(nullptr);
    // The entry came up with the free number 4; typing 3 over it collides with the stored 51/3.
    Upisi(f->deBroj, "3");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Dokument je već evidentiran pod brojem!", 1);
        f->bbSpremiGlavuClick(nullptr);
    }
    EXPECT_EQ(f->NacinRada(), nrGlava);
    EXPECT_EQ(f->deBroj->Text(), "4");
    // Nothing is retyped here: the refusal itself put 4 in the field. The script above has ended
    // with its block, so this save must go through without a message.
    f->bbSpremiGlavuClick(nullptr);
    EXPECT_EQ(f->NacinRada(), nrStavke);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos stavke");
    EXPECT_EQ(Redovi("taDneGk", {"Knjizenje", "Dokument", "Broj"}),
              (std::vector<std::vector<std::string>>{{"1", "51", "3"}, {"2", "51", "4"}}));
}

TEST_F(Glave, ACodeOutsideTheListAndAYearOutsideItsBoundsAreRefused)
{
    Tfm2000100Dnegk* f = Otvori();
    f->bbUnosClick(nullptr);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Vrsta dokumenta ne postoji", 1);
        f->bbSpremiGlavuClick(nullptr);  // code 0 is no GL document
    }
    for (const char* kod : {"51950", "70000"}) {  // codes beyond what the field holds
        SCOPED_TRACE(kod);
        // 51950 begins with the digits of the existing code 51 and must still be refused as a
        // whole, not shortened to a code that exists.
        Upisi(f->deDokument, kod);
        DialogScript script;
        OdgovoriPoruci(script, "Vrsta dokumenta ne postoji", 1);
        f->bbSpremiGlavuClick(nullptr);
        EXPECT_EQ(f->NacinRada(), nrGlava);
    }
    // A valid code goes back in first, so that only the year can be the reason for the refusals
    // below.
    Upisi(f->deDokument, "51");
    struct Slucaj {
        int godina;
        bool prolazi;
    };
    // The refused years come first, since each leaves the head open for the next try. 1950 is
    // accepted and moves the window on to the items, so it has to be last.
    for (Slucaj s : {Slucaj{1949, false}, Slucaj{2201, false}, Slucaj{1950, true}}) {
        f->GlavaUredjivanja()->FieldByName("Godina")->SetAsInteger(s.godina);
        DialogScript script;
        if (!s.prolazi) OdgovoriPoruci(script, "Neispravna godina dokumenta!", 1);
        f->bbSpremiGlavuClick(nullptr);
        EXPECT_EQ(f->NacinRada(), s.prolazi ? nrStavke : nrGlava) << s.godina;
    }
    // The upper bound is tried on the same posting, reopened for editing: 2200 passes where 2201
    // was refused.
    f->bbIzlazStavkeClick(nullptr);
    f->bbIzmjenaClick(nullptr);
    f->GlavaUredjivanja()->FieldByName("Godina")->SetAsInteger(2200);
    f->bbSpremiGlavuClick(nullptr);
    EXPECT_EQ(f->NacinRada(), nrStavke);
}

TEST_F(Glave, ChangingOnlyTheDateRewritesEveryItemAndRunsNoUniquenessTest)
{
    // Two heads share an identity (a transfer wrote them so): editing one keeps it.
    Glava(1, 51, 3);
    Glava(2, 51, 3);
    Stavka(2, 1, "4000", 100, 0);
    Stavka(2, 2, "1000", 0, 100);
    // Posting 1 carries the same document 51/3 as posting 2, so its item shows that the date
    // rewrite goes by posting number: it must keep 12.03.2003.
    Stavka(1, 1, "4000", 5, 0);
    Tfm2000100Dnegk* f = Otvori();
    ASSERT_TRUE(f->Glave()->Locate("Knjizenje", {Variant(2)}));
    f->bbIzmjenaClick(nullptr);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Izmjena glave");
    Upisi(f->deDatum, "20.04.2003");
    // No dialog is scripted: a uniqueness test would find 51/3 at posting 1 and refuse this save.
    f->bbSpremiGlavuClick(nullptr);
    ASSERT_EQ(f->NacinRada(), nrStavke);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Izmjena stavke");
    f->bbOdustaniStavkeClick(nullptr);
    f->bbIzlazStavkeClick(nullptr);
    EXPECT_EQ(Redovi("taDneGk", {"Knjizenje", "Broj", "Datum"}),
              (std::vector<std::vector<std::string>>{{"1", "3", "12.03.2003"}, {"2", "3", "20.04.2003"}}));
    // The items of posting 2 were written before the one of posting 1, so the rows are read
    // through a named index to compare them in a known order.
    EXPECT_EQ(Redovi("taStavGk", {"Knjizenje", "Datum"}, "knjizenje_redbr"),
              (std::vector<std::vector<std::string>>{{"1", "12.03.2003"}, {"2", "20.04.2003"}, {"2", "20.04.2003"}}));
}

TEST_F(Glave, DeletingAPostingRemovesItsItemsAndAHeldLedgerLockDeletesNothing)
{
    Glava(1, 51, 1);
    Glava(2, 51, 2);
    Stavka(1, 1, "4000", 100, 0);
    Stavka(2, 1, "4000", 100, 0);
    Stavka(2, 2, "1000", 0, 100);
    // The lock wait is replaced by a function that does nothing, so the held lock below costs the
    // test no time.
    CekanjeZakljucavanja = [](int) {};
    Tfm2000100Dnegk* f = Otvori();
    ASSERT_TRUE(f->Glave()->Locate("Knjizenje", {Variant(2)}));
    {
        // A second TData plays the other user: it holds the write lock while the window tries to
        // delete. It lets go before the block ends, so the later deletions can take the lock.
        TData druga;
        OtvoriTablicu(druga.taLockFink, PutGodine);
        druga.taLockFink->LockTable(ltWriteLock);
        DialogScript script;
        // Button 2 confirms the deletion, so it is the lock and not the answer that keeps all
        // three items in place.
        OdgovoriPoruci(script, "Brisanje tekućeg knjiženja sa svim stavkama?!", 2);
        OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
        f->bbBrisanjeClick(nullptr);
        druga.taLockFink->UnlockTable(ltWriteLock);
    }
    EXPECT_EQ(Broj("taStavGk"), 3);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekućeg knjiženja sa svim stavkama?!", 1);  // "&Odustani"
        f->bbBrisanjeClick(nullptr);
    }
    EXPECT_EQ(Broj("taDneGk"), 2);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekućeg knjiženja sa svim stavkama?!", 2);
        f->bbBrisanjeClick(nullptr);
    }
    // Both tables are read, since the head and its two items must go together while posting 1
    // keeps its own.
    EXPECT_EQ(Redovi("taDneGk", {"Knjizenje"}), (std::vector<std::vector<std::string>>{{"1"}}));
    EXPECT_EQ(Redovi("taStavGk", {"Knjizenje"}), (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST_F(Glave, TheThreeSearchesAndTheThreeOrders)
{
    Glava(1, 51, 2, EncodeDate(2003, 5, 1));
    Glava(2, 20, 1, EncodeDate(2003, 1, 15));
    Glava(3, 51, 1, EncodeDate(2003, 3, 1));
    Glava(4, 20, 2, EncodeDate(2003, 2, 1));
    Tfm2000100Dnegk* f = Otvori();
    struct Slucaj {
        int trazi;
        const char* tekst;
        int knjizenje;
    };
    // Choice 0 searches by posting number, 1 by date and 2 by document name with an optional
    // number after a semicolon. Letter case and blanks around the semicolon do not matter. Without
    // a number the lowest one is found: "Temelj" gives 51/1, which is posting 3, and not 51/2,
    // which is posting 1.
    for (Slucaj s : {Slucaj{0, "3", 3},
                     Slucaj{1, "01.02.2003", 4},
                     Slucaj{2, "izvod;2", 4},
                     Slucaj{2, "Temelj", 3},
                     Slucaj{2, "Izvod ; 1", 2}}) {
        f->cbTrazi->SetItemIndex(s.trazi);
        // Setting the text is enough to start the search, so the kind of search has to be chosen
        // before it.
        f->edTrazi->SetText(s.tekst);
        EXPECT_EQ(f->Glave()->FieldByName("Knjizenje")->AsInteger(), s.knjizenje) << s.tekst;
    }
    // Walks the window's own head table, so the sequence is the one its order switch has set.
    const auto redoslijed = [f] {
        std::vector<int> k;
        TTable* g = f->Glave();
        for (g->First(); !g->Eof(); g->Next()) k.push_back(int(g->FieldByName("Knjizenje")->AsInteger()));
        return k;
    };
    f->rgRedoslijed->SetItemIndex(1);
    // By date: 15 January, 1 February, 1 March, 1 May.
    EXPECT_EQ(redoslijed(), (std::vector<int>{2, 4, 3, 1}));
    f->rgRedoslijed->SetItemIndex(2);
    EXPECT_EQ(redoslijed(), (std::vector<int>{2, 4, 3, 1})) << "20/1, 20/2, 51/1, 51/2";
    f->rgRedoslijed->SetItemIndex(0);
    EXPECT_EQ(redoslijed(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Glave, TheWindowDoesNotCloseWhileAHeadOrItsItemsAreEdited)
{
    Tfm2000100Dnegk* f = NovoKnjizenje(51);
    // The head is saved but an item is still being entered, so the window must refuse to close and
    // stay findable by its class.
    f->Close();
    EXPECT_NE(FormaKlase("Tfm2000100Dnegk"), nullptr);
    EXPECT_FALSE(f->bbIzlaz->Enabled());
    f->bbOdustaniStavkeClick(nullptr);
    f->bbIzlazStavkeClick(nullptr);  // a head without items balances
    EXPECT_EQ(f->NacinRada(), nrPregled);
    // Leaving the items keeps the head that was saved before them, even with no item under it.
    EXPECT_EQ(Broj("taDneGk"), 1);
    EXPECT_TRUE(f->bbIzlaz->Enabled());
}

}  // namespace

}  // namespace kontaro
