// Bank statements in the journal: the statement controls, the counter-items
// of "Pro&met" and the payments of "Saldako&nti", neither written twice.
#include "kontaro/ledger/Izvod.h"
#include "kontaro/ledger/tests/DnevnikTest.h"

namespace kontaro {

namespace {

using Izvod = DnevnikTest;
using Redovi_ = std::vector<std::vector<std::string>>;

// The counter-item normally swaps the sides and keeps the sign: 120 debit gives 120 credit. For an
// item of kind 1 or 2 with a negative amount, the sides stay and the sign turns: -50 credit
// becomes 50 credit, and -30 debit becomes 30 debit. The last row shows that the same -50 with
// kind 0 is simply swapped to -50 debit.
TEST(ProtustavkaIznosi, SidesSwapButASubledgerItemWithANegativeAmountKeepsThemReversed)
{
    struct Slucaj {
        double duguje, potrazuje;
        int tip;
        double protuDuguje, protuPotrazuje;
    };
    for (Slucaj s : {Slucaj{0, 500, 1, 500, 0},
                     Slucaj{120, 0, 0, 0, 120},
                     Slucaj{0, -50, 1, 0, 50},
                     Slucaj{-30, 0, 2, 30, 0},
                     Slucaj{0, -50, 0, -50, 0}}) {
        const ProtuIznos p =
            ProtustavkaIznosi(Currency::FromDouble(s.duguje), Currency::FromDouble(s.potrazuje), s.tip);
        EXPECT_EQ(p.duguje, Currency::FromDouble(s.protuDuguje)) << s.duguje << "/" << s.potrazuje << " " << s.tip;
        EXPECT_EQ(p.potrazuje, Currency::FromDouble(s.protuPotrazuje))
            << s.duguje << "/" << s.potrazuje << " " << s.tip;
    }
}

TEST_F(Izvod, OtherCodesHideTheStatementControlsAndCheckNoPartner)
{
    Tfm2000100Dnegk* f = NovoKnjizenje(51);
    EXPECT_FALSE(f->JeIzvod());
    for (TControl* c : std::initializer_list<TControl*>{
             f->drgKd_tip, f->bbPrometStavke, f->bbSaldakontiStavke, f->deKd_partner, f->deKd_zatvaranje})
        EXPECT_FALSE(c->Visible()) << c->Name();
    // The kind is written straight into the record because its control is hidden. The item is then
    // saved with kind 1 and no partner, which shows that the partner check belongs to statements
    // alone.
    f->StavkaUredjivanja()->FieldByName("Kd_tip")->SetAsInteger(1);
    UnesiStavku(f, "2200", "", "500");
    EXPECT_EQ(Broj("taStavGk"), 1);
}

TEST_F(Izvod, AStatementShowsItsControlsAndAPartnerItemNeedsAPartner)
{
    Tfm2000100Dnegk* f = NovoKnjizenje(20);
    EXPECT_EQ(f->edDokument->Text(), "Izvod žiro računa");
    EXPECT_TRUE(f->JeIzvod());
    EXPECT_TRUE(f->drgKd_tip->Visible());
    EXPECT_TRUE(f->bbPrometStavke->Visible());
    // The partner and closing fields depend on the kind of item as well as on the document: they
    // stay hidden until a partner kind is chosen.
    EXPECT_FALSE(f->deKd_partner->Visible());
    f->drgKd_tip->SelectItem(1);
    EXPECT_TRUE(f->deKd_partner->Visible());
    EXPECT_TRUE(f->deKd_zatvaranje->Visible());
    // There is no partner 99 in the register, so the entry is refused with a message. The item
    // stays open with its account and amount, and the test only has to correct the partner and
    // press the button again.
    Upisi(f->deKd_partner, "99");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Šifra partnera ne postoji!", 1);
        UnesiStavku(f, "2200", "", "500");
    }
    Upisi(f->deKd_partner, "12");
    EXPECT_EQ(f->edKd_partner->Text(), "Alfa d.o.o.");
    f->bbSljedeciStavkeClick(nullptr);
    // One row and not two: the refused attempt wrote nothing.
    EXPECT_EQ(Broj("taStavGk"), 1);
    f->Stavke()->Refresh();
    f->Stavke()->First();
    // The calculated description is the kind's letter, the partner's number and name, then the
    // item's own text. That text is empty here, so the line ends with the comma and blank.
    EXPECT_EQ(f->Stavke()->FieldByName("cfOpis")->AsString(), "K 12 Alfa d.o.o., ");
}

TEST_F(Izvod, PrometAppendsTheCounterItemsOnTheBankAccountOnceAndThePostingBalances)
{
    // The four items cover each case of the counter-item: a partner's credit, a plain debit, a
    // partner's negative credit and a plain negative debit.
    Glava(1, 20, 1);
    Stavka(1, 1, "2200", 0, 500, {{"Kd_tip", Variant(1)}, {"Kd_partner", Variant(12)}, {"Opis", Variant("Uplata")}});
    Stavka(1, 2, "4000", 120, 0, {{"Opis", Variant("Provizija")}});
    Stavka(1, 3, "2200", 0, -50, {{"Kd_tip", Variant(1)}, {"Kd_partner", Variant(12)}});
    Stavka(1, 4, "4010", -30, 0);
    Tfm2000100Dnegk* f = Otvori();
    // The buttons for the items are reached through the head: it is opened for change and saved
    // first, and only then does the work on the items begin.
    f->bbIzmjenaClick(nullptr);
    f->bbSpremiGlavuClick(nullptr);
    f->bbPrometStavkeClick(nullptr);  // also cancels the item being edited
    // Rows 5 to 8 answer rows 1 to 4 in the same order, on account 1000. Row 7 is 50 credit
    // because item 3 is a partner's negative amount, while row 8 keeps its minus. Both sides come
    // to 590: 120 - 30 + 500 debit and 500 - 50 + 120 + 50 - 30 credit.
    const Redovi_ ocekivano = {{"1", "2200", "0", "500", "1"},
                               {"2", "4000", "120", "0", "0"},
                               {"3", "2200", "0", "-50", "1"},
                               {"4", "4010", "-30", "0", "0"},
                               {"5", "1000", "500", "0", "0"},
                               {"6", "1000", "0", "120", "0"},
                               {"7", "1000", "0", "50", "0"},
                               {"8", "1000", "0", "-30", "0"}};
    EXPECT_EQ(Redovi("taStavGk", {"Redbr", "Konto", "Duguje", "Potrazuje", "Kd_tip"}, "knjizenje_redbr"), ocekivano);
    EXPECT_TRUE(f->bbIzlazStavke->Enabled());
    f->bbPrometStavkeClick(nullptr);
    EXPECT_EQ(Redovi("taStavGk", {"Redbr", "Konto", "Duguje", "Potrazuje", "Kd_tip"}, "knjizenje_redbr"), ocekivano)
        << "a second press writes nothing";
    // Index 4 is the fifth row, the first counter-item: it takes over the description of the item
    // it answers.
    EXPECT_EQ(Redovi("taStavGk", {"Opis"}, "knjizenje_redbr")[4][0], "Uplata");
    f->bbIzlazStavkeClick(nullptr);
    // These are the sums of the statement's own items without the rows on account 1000: 120 - 30 =
    // 90 debit and 500 - 50 = 450 credit.
    EXPECT_EQ(f->lbDugujePrometZiro->Caption(), "90,00");
    EXPECT_EQ(f->lbPotrazujePrometZiro->Caption(), "450,00");
}

TEST_F(Izvod, SaldakontiWritesEachPaymentOnceNumberedInTheYearAndNoZeroPayment)
{
    // An earlier row in the customers' table, so that the numbering has something to go on from:
    // the next payment there must get Knjizenje 8 and Broj 5.
    Red("taDneKup",
        PutGodine,
        {{"Knjizenje", Variant(7)}, {"Dokument", Variant(3)}, {"Godina", Variant(2003)}, {"Broj", Variant(4)}});
    Glava(1, 20, 6, EncodeDate(2003, 4, 2));
    Stavka(1,
           1,
           "2200",
           0,
           500,
           {{"Kd_tip", Variant(1)},
            {"Kd_partner", Variant(12)},
            {"Kd_zatvaranje", Variant("R-7")},
            {"Opis", Variant("Uplata R-7")}});
    Stavka(1, 2, "2200", 80, 0, {{"Kd_tip", Variant(1)}, {"Kd_partner", Variant(12)}});  // no payment amount
    // A supplier's payment is read from the debit side and a customer's from the credit side. This
    // 300 is therefore a payment, while the 80 debit of customer item 2 is not.
    Stavka(1, 3, "4400", 300, 0, {{"Kd_tip", Variant(2)}, {"Kd_partner", Variant(40)}});
    Stavka(1, 4, "4000", 10, 0);
    Tfm2000100Dnegk* f = Otvori();
    f->bbIzmjenaClick(nullptr);
    f->bbSpremiGlavuClick(nullptr);
    {
        DialogScript script;
        // Two transfers are items 1 and 3, and the one without an amount is item 2. Item 4 has no
        // partner kind and is not counted anywhere.
        OdgovoriPoruci(script,
                       "Bilo je 2 prijenosa stavaka izvoda u saldakonti...\r\nStavaka bez iznosa uplate (nisu "
                       "prenesene): 1",
                       1);
        f->bbSaldakontiStavkeClick(nullptr);
    }
    const std::initializer_list<const char*> polja = {"Knjizenje",
                                                      "Dokument",
                                                      "Godina",
                                                      "Broj",
                                                      "Datum",
                                                      "Partner",
                                                      "OpisKnj",
                                                      "Iznos",
                                                      "Zatvaranje",
                                                      "NacinPlacanja",
                                                      "BrojIzvoda",
                                                      "DokumTem",
                                                      "BrojTemeljnice"};
    const Redovi_ kupci = {
        {"7", "3", "2003", "4", "", "", "", "", "", "", "", "", ""},
        {"8", "3", "2003", "5", "02.04.2003", "12", "Uplata R-7", "500", "R-7", "20", "6", "52", "1"}};
    // The suppliers' table was empty, so its numbers start at 1 and do not follow the customers'.
    // BrojIzvoda is 6 in both tables, the number of the statement's head.
    const Redovi_ dobavljaci = {{"1", "3", "2003", "1", "02.04.2003", "40", "", "300", "", "20", "6", "54", "1"}};
    EXPECT_EQ(Redovi("taDneKup", polja), kupci);
    EXPECT_EQ(Redovi("taDneDob", polja), dobavljaci);
    {
        DialogScript script;
        // The second press recognises both payments as already transferred and counts them in the
        // message; the tables are compared with the same expected rows again to show that nothing
        // was added.
        OdgovoriPoruci(script,
                       "Nije bilo prijenosa stavaka izvoda u saldakonti...\r\nStavaka već prenesenih u saldakonti "
                       "(nisu ponovo prenesene): 2",
                       1);
        f->bbSaldakontiStavkeClick(nullptr);
    }
    EXPECT_EQ(Redovi("taDneKup", polja), kupci);
    EXPECT_EQ(Redovi("taDneDob", polja), dobavljaci);
}

TEST_F(Izvod, SaldakontiWithoutPartnerItemsSaysSoAndAHeldLockCopiesNothing)
{
    // Replaces the wait used while locking with one that returns at once, so the held lock below
    // does not slow the test down.
    CekanjeZakljucavanja = [](int) {};
    Glava(1, 20, 1);
    Stavka(1, 1, "4000", 10, 0);
    Tfm2000100Dnegk* f = Otvori();
    f->bbIzmjenaClick(nullptr);
    f->bbSpremiGlavuClick(nullptr);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Nije bilo prijenosa stavaka izvoda u saldakonti...", 1);
        f->bbSaldakontiStavkeClick(nullptr);
    }
    // Written straight into the table while the window is open. It gives the transfer a customer
    // payment to copy; without it the next press would have nothing to write and would prove
    // nothing about the lock.
    Stavka(1, 2, "2200", 0, 10, {{"Kd_tip", Variant(1)}, {"Kd_partner", Variant(12)}});
    TData druga;
    OtvoriTablicu(druga.taLockDob, PutGodine);
    // The lock is held on the suppliers' side through a second set of tables that lives to the end
    // of the test, while the waiting payment is a customer's. The customers' table must still stay
    // empty, so a transfer that cannot have both locks writes to neither table.
    druga.taLockDob->LockTable(ltWriteLock);
    {
        DialogScript script;
        OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
        f->bbSaldakontiStavkeClick(nullptr);
    }
    EXPECT_EQ(Broj("taDneKup"), 0);
}

}  // namespace

}  // namespace kontaro
