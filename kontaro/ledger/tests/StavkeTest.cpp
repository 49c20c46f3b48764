// The journal's items: the checks, the balance rule and its totals, save and
// next after a failure, deletion, renumbering and the journal turnover.
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/ledger/tests/DnevnikTest.h"

namespace kontaro {

namespace {

using Stavke = DnevnikTest;

// One open item serves all the cases in order. A refused case leaves it in dsInsert, and the next
// case types over its fields. A saved case drops to dsBrowse, so a new item is opened for the case
// that follows.
TEST_F(Stavke, TheItemChecksSayWhatIsWrongAndKeepTheItem)
{
    Tfm2000100Dnegk* f = NovoKnjizenje(51);
    struct Slucaj {
        const char* konto;
        const char* duguje;
        const char* potrazuje;
        const char* jedinica;
        const char* poruka;  // empty: saved
    };
    for (Slucaj s : {Slucaj{"9999", "10", "", "0", "Konto koji ste upisali ne postoji u kontnom planu!"},
                     Slucaj{"40", "10", "", "0", "Ne možete knjižiti na sintetički konto!"},
                     Slucaj{"4000",
                            "10",
                            "5",
                            "0",
                            "Iznos knjiženja možete upisati ili samo na dugovnu ili samo na potražnu stranu, obrišite "
                            "jedan od iznosa!"},
                     Slucaj{"4000", "", "", "0", "Niste upisali iznos knjiženja!"},
                     Slucaj{"4000", "10", "", "7", "Šifra poslovne jedinice ne postoji!"},
                     Slucaj{"4000", "-10", "", "3", ""},
                     Slucaj{"1000", "", "100", "0", ""}}) {
        // All four fields are written each time because a refused item keeps its text: the "5" of
        // the third case has to be blanked before the fourth can reach the message about a missing
        // amount.
        Upisi(f->deKonto, s.konto);
        Upisi(f->deDuguje, s.duguje);
        Upisi(f->dePotrazuje, s.potrazuje);
        Upisi(f->deJedinica, s.jedinica);
        DialogScript script;
        // An answer is queued only for a case that must be refused; a saved one is to raise no
        // message.
        if (*s.poruka) OdgovoriPoruci(script, s.poruka, 1);
        f->bbSpremiStavkeClick(nullptr);
        EXPECT_EQ(f->StavkaUredjivanja()->State(), *s.poruka ? dsInsert : dsBrowse) << s.konto << " " << s.poruka;
        if (!*s.poruka) f->bbUnosStavkeClick(nullptr);
    }
    // The last saved case opened one more item, which is dropped here. Five refusals and two saves
    // leave rows 1 and 2, so a refusal uses up no number, and a negative debit is kept as typed.
    f->bbOdustaniStavkeClick(nullptr);
    EXPECT_EQ(Redovi("taStavGk", {"Redbr", "Konto", "Duguje", "Potrazuje", "Jedinica"}, "knjizenje_redbr"),
              (std::vector<std::vector<std::string>>{{"1", "4000", "-10", "0", "3"}, {"2", "1000", "0", "100", "0"}}));
}

TEST_F(Stavke, TheBalanceOpensTheExitAndTheTotalsPrintAsAmounts)
{
    Tfm2000100Dnegk* f = NovoKnjizenje(51);
    EXPECT_TRUE(f->bbIzlazStavke->Enabled()) << "no items: 0 = 0";
    UnesiStavku(f, "4000", "100", "");
    // 100 - 99,99 leaves 0,01 too much on the debit side: only the debit balance label is filled,
    // and the exit stays shut until a credit of 0,01 evens the sums.
    UnesiStavku(f, "1000", "", "99,99");
    EXPECT_EQ(f->lbUkupnoDuguje->Caption(), "100,00");
    EXPECT_EQ(f->lbUkupnoPotrazuje->Caption(), "99,99");
    EXPECT_EQ(f->lbUkupnoSaldoD->Caption(), "0,01");
    EXPECT_EQ(f->lbUkupnoSaldoP->Caption(), "");
    EXPECT_FALSE(f->bbIzlazStavke->Enabled());
    UnesiStavku(f, "1000", "", "0,01");
    EXPECT_EQ(f->lbUkupnoSaldoD->Caption(), "");
    EXPECT_TRUE(f->bbIzlazStavke->Enabled());
    f->bbIzlazStavkeClick(nullptr);
    EXPECT_EQ(f->NacinRada(), nrPregled);
    EXPECT_EQ(f->lbUkupnoDugujePregled->Caption(), "100,00");
    Glava(9, 51, 9);  // a posting without items: zero prints as "-"
    // The head was added behind the window's back, so its dataset has to be read again before Last
    // can land on it.
    f->Glave()->Refresh();
    f->Glave()->Last();
    EXPECT_EQ(f->lbUkupnoDugujePregled->Caption(), "-");
}

TEST_F(Stavke, SaveAndNextAfterAFailedCheckShowsOneMessageAndKeepsTheRowUnsaved)
{
    Tfm2000100Dnegk* f = NovoKnjizenje(51);
    Upisi(f->deKonto, "40");
    Upisi(f->deDuguje, "5");
    {
        // A single answer is queued, so the failed check must end the whole save-and-next without
        // a second message.
        DialogScript script;
        OdgovoriPoruci(script, "Ne možete knjižiti na sintetički konto!", 1);
        f->bbSljedeciStavkeClick(nullptr);
    }
    EXPECT_EQ(f->StavkaUredjivanja()->State(), dsInsert);
    EXPECT_EQ(Broj("taStavGk"), 0);
    // Only the account is corrected; the debit of 5 typed before the refusal is still in the item
    // and is saved with it.
    Upisi(f->deKonto, "4000");
    f->bbSljedeciStavkeClick(nullptr);
    EXPECT_EQ(f->StavkaUredjivanja()->State(), dsInsert) << "the next item starts";
    EXPECT_EQ(f->StavkaUredjivanja()->FieldByName("Redbr")->AsInteger(), 2);
    // Item 2 is open but not yet posted, so the table holds only the first.
    EXPECT_EQ(Broj("taStavGk"), 1);
}

TEST_F(Stavke, AnItemSaveWaitsForTheLedgerLockAndAHeldOneSavesNothing)
{
    // The waiting hook now returns at once, so the held lock below costs the test no real waiting.
    CekanjeZakljucavanja = [](int) {};
    Tfm2000100Dnegk* f = NovoKnjizenje(51);
    Upisi(f->deKonto, "4000");
    Upisi(f->deDuguje, "5");
    // A second set of tables plays another workstation, holding the write lock in the same year's
    // directory.
    TData druga;
    OtvoriTablicu(druga.taLockFink, PutGodine);
    druga.taLockFink->LockTable(ltWriteLock);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
        f->bbSljedeciStavkeClick(nullptr);
    }
    EXPECT_EQ(Broj("taStavGk"), 0);
    druga.taLockFink->UnlockTable(ltWriteLock);
    // The item survived the refusal with its fields filled, so it saves without retyping once the
    // lock is free.
    f->bbSpremiStavkeClick(nullptr);
    EXPECT_EQ(Broj("taStavGk"), 1);
}

TEST_F(Stavke, DeletingAnItemAndRenumberingKeepTheOrder)
{
    Glava(1, 51, 1);
    // The numbers have gaps (2, 5, 9) so that renumbering has work to do; the accounts show that
    // the order is unchanged.
    Stavka(1, 2, "4000", 10, 0);
    Stavka(1, 5, "4010", 20, 0);
    Stavka(1, 9, "1000", 0, 30);
    Tfm2000100Dnegk* f = Otvori();
    // The way to the items leads through the head: edit it, save it, then abandon any item edit,
    // so that renumbering starts from browsing.
    f->bbIzmjenaClick(nullptr);
    f->bbSpremiGlavuClick(nullptr);
    f->bbOdustaniStavkeClick(nullptr);
    f->bbRenumStavakaClick(nullptr);
    EXPECT_EQ(Redovi("taStavGk", {"Redbr", "Konto"}, "knjizenje_redbr"),
              (std::vector<std::vector<std::string>>{{"1", "4000"}, {"2", "4010"}, {"3", "1000"}}));
    // Deletion takes the current row, so the cursor is set on 4000 first. The same question is
    // then answered twice: the second button must leave the row, the first removes it.
    f->StavkaUredjivanja()->First();
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekuće stavke!", 2);  // "&Prekid"
        f->bbBrisanjeStavkeClick(nullptr);
        OdgovoriPoruci(script, "Brisanje tekuće stavke!", 1);
        f->bbBrisanjeStavkeClick(nullptr);
    }
    EXPECT_EQ(Redovi("taStavGk", {"Konto"}, "knjizenje_redbr"),
              (std::vector<std::vector<std::string>>{{"4010"}, {"1000"}}));
    // What remains is 20 debit against 30 credit, so 10,00 shows on the credit side and the exit
    // is shut.
    EXPECT_EQ(f->lbUkupnoSaldoP->Caption(), "10,00");
    EXPECT_FALSE(f->bbIzlazStavke->Enabled());
}

TEST_F(Stavke, TheJournalTurnoverCountsItemsWhoseHeadExists)
{
    Glava(1, 51, 1);
    Glava(2, 51, 2);
    Stavka(1, 1, "4000", 100.25, 0);
    Stavka(2, 1, "1000", 0, 40.5);
    // Counting this item would make the debit turnover 1099,25 instead of 100,25.
    Stavka(7, 1, "1000", 999, 0);  // no head
    Tfm2000100Dnegk* f = Otvori();
    {
        DialogScript script;
        OdgovoriPoruci(script, "Postupak izračunavanja prometa cijelog dnevnika...?", 2);  // "Prekid"
        f->bbPrometDnevnikaClick(nullptr);
    }
    // The labels are filled only by a confirmed run, so a cancelled one leaves them empty.
    EXPECT_EQ(f->lbDnevnikDuguje->Caption(), "");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Postupak izračunavanja prometa cijelog dnevnika...?", 1);
        f->bbPrometDnevnikaClick(nullptr);
    }
    EXPECT_EQ(f->lbDnevnikDuguje->Caption(), "100,25");
    EXPECT_EQ(f->lbDnevnikPotrazuje->Caption(), "40,50");
    EXPECT_FALSE(CekajOtvoren);
}

}  // namespace

}  // namespace kontaro
