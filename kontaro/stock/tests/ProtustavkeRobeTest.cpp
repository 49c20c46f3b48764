// The stock document window's counter-lines: entered after the items, each
// checked before it is saved, numbered last + 1 and renumbered, summed to four
// decimals, and the panel left only when debit equals credit.
#include "kontaro/stock/tests/DokumRobTest.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/testing/Proces.h"
#include "kontaro/common/testing/ZamjenskiRegistar.h"
#include "platform/base/Paths.h"

namespace kontaro {

namespace {

// Adds to DokumRob what counter-lines need: accounts, a stock card to issue from and the switch
// for units. The tests click through the window f and check both its captions and, through
// Redovi(), the rows of temrob.
class ProtustavkeRobe : public DokumRob {
protected:
    void SetUp() override
    {
        DokumRob::SetUp();
        Postavi("temeljnice_rob", 1);
        Skladista();
        TData d;
        // 66 is marked S, synthetic, and is there to be refused; 6600 and 7100 are marked A and
        // take postings. The 9999 used in the tests must stay out of this list.
        for (auto [sa, konto, naziv] : {std::tuple{"S", "66", "Zalihe robe"},
                                        std::tuple{"A", "6600", "Roba na skladištu"},
                                        std::tuple{"A", "7100", "Nabavna vrijednost prodane robe"}})
            Red(d.taKonta,
                PutSkupne,
                {{"Sintetika_analitika", Variant(sa)}, {"Konto", Variant(konto)}, {"Naziv", Variant(naziv)}});
        robatest::Zalihu(PutGodine, 1, 7, 10, 10);
        ProgramskiPrekidac("gk_jedinice", 1);
    }
    // Sets a switch whether or not its row exists: a row found is edited, otherwise one is
    // appended. A test may therefore call it again after SetUp(), as the one without units does,
    // and not end up with two rows of one name.
    static void ProgramskiPrekidac(const std::string& ime, int vrijednost)
    {
        TData d;
        OtvoriTablicu(d.taPrekid, PutSkupne);
        if (d.taPrekid->Locate("Prekidac", {Variant(ime)})) {
            d.taPrekid->Edit();
            d.taPrekid->FieldByName("Sifra")->SetAsInteger(vrijednost);
            d.taPrekid->Post();
            return;
        }
        Red(d.taPrekid, PutSkupne, {{"Prekidac", Variant(ime)}, {"Sifra", Variant(vrijednost)}});
    }
    // A delivery note of 5 pieces of article 7 saved and its items left: the first counter-line open.
    void Otpremnica()
    {
        Otvori(11);
        Glava("120");
        Stavka("7", "5");
        // An ASSERT in a helper ends only the helper; the calling test runs on.
        ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
        // The states met in these tests: 21 the items saved, 31 browsing the counter-lines, 32
        // entering a new one, 33 changing one, 0 browsing the documents.
        ASSERT_EQ(f->Stanje(), 21);
        EXPECT_EQ(f->bbIzlazStavke->Caption(), "&Protustav.");
        ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
        ASSERT_EQ(f->Stanje(), 32) << "a document without counter-lines opens the first one";
    }
    // Only types the three edits. The caller chooses how to save: bbSpremiProtustavke ends in
    // browsing, bbSljedeciProtustavke opens another line. Amounts are text with a decimal comma.
    void Protustavka(const std::string& konto, const std::string& duguje, const std::string& potrazuje)
    {
        Upisi(f->deKonto, konto);
        Upisi(f->deDuguje, duguje);
        Upisi(f->dePotrazuje, potrazuje);
    }
    struct Linija {
        int redbr;
        std::string konto;
        double duguje, potrazuje;
        bool operator==(const Linija&) const = default;
    };
    // Reads through a table of its own, so it returns what has been posted and not what the window
    // still holds in edit.
    static std::vector<Linija> Redovi(int knjizenje)
    {
        TData d;
        OtvoriTablicu(d.taTemrob, PutGodine);
        // The index goes first, as SetRange() works on the fields of the current one. One value
        // for the two-field key takes all lines of the posting, in the order of Redbr.
        d.taTemrob->SetIndexName("knjizenje_redbr");
        d.taTemrob->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
        std::vector<Linija> r;
        for (d.taTemrob->First(); !d.taTemrob->Eof(); d.taTemrob->Next())
            r.push_back({int(d.taTemrob->FieldByName("Redbr")->AsInteger()),
                         d.taTemrob->FieldByName("Konto")->AsString(),
                         d.taTemrob->FieldByName("Duguje")->AsFloat(),
                         d.taTemrob->FieldByName("Potrazuje")->AsFloat()});
        return r;
    }
};

TEST_F(ProtustavkeRobe, EachLineIsCheckedAndThePanelIsLeftOnlyBalanced)
{
    Otpremnica();
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos protustavke");
    EXPECT_EQ(f->ProtustavkaUredjivanja()->FieldByName("Redbr")->AsInteger(), 1);
    EXPECT_EQ(f->ProtustavkaUredjivanja()->FieldByName("DokumTem")->AsInteger(), 56);
    EXPECT_EQ(f->ProtustavkaUredjivanja()->FieldByName("BrojTemeljnice")->AsInteger(), 1);
    EXPECT_TRUE(f->Polje("BrojTemeljnice")->ReadOnly) << "the voucher number is shown, not typed";
    EXPECT_EQ(vcltest::FocusedControl(f), f->deKonto);

    // The checks, in their order, each leaving the line open with the focus on its edit.
    struct Slucaj {
        const char *konto, *duguje, *potrazuje, *poruka;
        TWinControl* fokus;
    };
    // Each row breaks one rule of the account or the amounts and is right otherwise: unknown
    // account, synthetic account, both sides filled, neither filled. After each the window must
    // still be in entry, so that the next row can be typed over it.
    for (const Slucaj& s :
         {Slucaj{"9999", "100", "0", "Konto koji ste upisali ne postoji u kontnom planu!", f->deKonto},
          Slucaj{"66", "100", "0", "Ne možete knjižiti na sintetički konto!", f->deKonto},
          Slucaj{"7100",
                 "100",
                 "100",
                 "Iznos stavke možete upisati ili samo na dugovnu ili samo na potražnu stranu, obrišite jedan od "
                 "iznosa!",
                 f->deDuguje},
          Slucaj{"7100", "0", "0", "Niste upisali iznos stavke!", f->deDuguje}}) {
        Protustavka(s.konto, s.duguje, s.potrazuje);
        Poruka(f->bbSpremiProtustavke, s.poruka);
        EXPECT_EQ(f->Stanje(), 32) << s.poruka;
        EXPECT_EQ(vcltest::FocusedControl(f), s.fokus) << s.poruka;
    }
    EXPECT_TRUE(Redovi(1).empty());
    Upisi(f->deJedinica, "9");
    Protustavka("7100", "100", "0");
    Poruka(f->bbSpremiProtustavke, "Šifra poslovne jedinice ne postoji!");
    EXPECT_EQ(vcltest::FocusedControl(f), f->deJedinica);
    // Only the unit is typed again; 7100 and 100 stay in the edits from the refused save and are
    // what the next click posts.
    Upisi(f->deJedinica, "4");
    EXPECT_EQ(f->edJedinica->Text(), "Radionica");
    EXPECT_EQ(f->edKonto->Text(), "A Nabavna vrijednost prodane robe");

    // Debit 100 alone: saved, the exit closed, 100 in the debit balance, the window kept.
    ASSERT_TRUE(vcltest::Click(f->bbSpremiProtustavke));
    ASSERT_EQ(f->Stanje(), 31);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled protustavaka");
    EXPECT_FALSE(f->bbIzlazProtustavke->Enabled());
    EXPECT_FALSE(vcltest::Click(f->bbIzlazProtustavke));
    EXPECT_EQ(f->lbUkupnoSaldoD->Caption(), "100,00");
    // The side without a surplus is left blank, not shown as 0,00.
    EXPECT_EQ(f->lbUkupnoSaldoP->Caption(), "");
    // Starts as true so that only the handler can have refused; the check at the end starts from
    // false for the same reason.
    bool zatvoren = true;
    f->OnCloseQuery(f, zatvoren);
    EXPECT_FALSE(zatvoren) << "an unbalanced document keeps its window";

    // A credit line of 100 opens it; a negative amount is taken.
    ASSERT_TRUE(vcltest::Click(f->bbUnosProtustavke));
    EXPECT_EQ(f->ProtustavkaUredjivanja()->FieldByName("Redbr")->AsInteger(), 2);
    Protustavka("6600", "0", "100");
    ASSERT_TRUE(vcltest::Click(f->bbSljedeciProtustavke));
    EXPECT_EQ(f->Stanje(), 32) << "after a new line another one";
    EXPECT_EQ(f->ProtustavkaUredjivanja()->FieldByName("Redbr")->AsInteger(), 3);
    EXPECT_TRUE(f->bbIzlazProtustavke->Enabled());
    EXPECT_EQ(f->lbUkupnoDuguje->Caption(), "100,00");
    EXPECT_EQ(f->lbUkupnoPotrazuje->Caption(), "100,00");
    EXPECT_EQ(f->lbUkupnoSaldoD->Caption(), "");
    // Debit becomes 100 - 30 = 70 against a credit of 100, hence a surplus of 30 on the credit
    // side.
    Protustavka("7100", "-30", "0");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiProtustavke));
    EXPECT_EQ(f->lbUkupnoSaldoP->Caption(), "30,00") << "credit larger after a negative debit";
    EXPECT_FALSE(f->bbIzlazProtustavke->Enabled());

    // A line is deleted without a question; its change remembers and replaces it.
    f->ProtustavkaUredjivanja()->Last();
    ASSERT_TRUE(vcltest::Click(f->bbBrisanjeProtustavke));
    EXPECT_EQ(Redovi(1).size(), 2u);
    EXPECT_TRUE(f->bbIzlazProtustavke->Enabled());
    f->ProtustavkaUredjivanja()->First();
    ASSERT_TRUE(vcltest::Click(f->bbIzmjenaProtustavke));
    EXPECT_EQ(f->Stanje(), 33);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Izmjena protustavke");
    Upisi(f->deDuguje, "100,25");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiProtustavke));
    EXPECT_EQ(f->lbUkupnoSaldoD->Caption(), "0,25");
    ASSERT_TRUE(vcltest::Click(f->bbIzmjenaProtustavke));
    Upisi(f->deDuguje, "100");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiProtustavke));

    // Lines 3 and 7 renumbered 1 and 2 in their order.
    {
        // The gaps are made behind the window's back, in a block so that this table is gone before
        // the renumbering runs. 7100 moves from 1 to 3 and 6600 from 2 to 7, so their order is
        // unchanged.
        TData d;
        OtvoriTablicu(d.taTemrob, PutGodine);
        for (auto [stari, novi] : {std::pair{2, 7}, std::pair{1, 3}}) {
            ASSERT_TRUE(NadjiPoIndeksu(d.taTemrob, "knjizenje_redbr", {Variant(1), Variant(stari)}));
            d.taTemrob->Edit();
            d.taTemrob->FieldByName("Redbr")->SetAsInteger(novi);
            d.taTemrob->Post();
        }
    }
    ASSERT_TRUE(vcltest::Click(f->bbRenumProtustavaka));
    EXPECT_EQ(Redovi(1), (std::vector<Linija>{{1, "7100", 100, 0}, {2, "6600", 0, 100}}));

    // Balanced: the exit goes back to browsing, where the totals stay shown.
    ASSERT_TRUE(vcltest::Click(f->bbIzlazProtustavke));
    EXPECT_EQ(f->Stanje(), 0);
    EXPECT_EQ(f->lbUkupnoDuguje->Caption(), "100,00");
    EXPECT_EQ(f->lbUkupnoSaldoD->Caption(), "");
    zatvoren = false;
    f->OnCloseQuery(f, zatvoren);
    EXPECT_TRUE(zatvoren);
}

TEST_F(ProtustavkeRobe, SumsAreFourDecimalAndAnOpeningInventoryHasNone)
{
    // 0,10 + 0,20 against 0,30 balances, though not as doubles summed.
    Otpremnica();
    for (auto [duguje, potrazuje] : {std::pair{"0,1", "0"}, std::pair{"0,2", "0"}, std::pair{"0", "0,3"}}) {
        // As doubles 0.1 + 0.2 gives 0.30000000000000004, so a plain comparison with 0.3 would
        // keep the exit closed; at four decimals both sides are 0.3000.
        Protustavka("7100", duguje, potrazuje);
        ASSERT_TRUE(vcltest::Click(f->bbSljedeciProtustavke));
    }
    // The third save opened a fourth line; giving it up leaves the three saved ones.
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniProtustavke));
    EXPECT_EQ(f->Stanje(), 31);
    EXPECT_EQ(f->lbUkupnoDuguje->Caption(), "0,30");
    EXPECT_TRUE(f->bbIzlazProtustavke->Enabled());
    ASSERT_TRUE(vcltest::Click(f->bbIzlazProtustavke));

    // Leaving the items of a document with counter-lines stays in their browsing.
    Izmjena();
    ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    ASSERT_EQ(f->Stanje(), 21);
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    EXPECT_EQ(f->Stanje(), 31);
    ASSERT_TRUE(vcltest::Click(f->bbIzlazProtustavke));

    // The opening inventory: no counter-lines area, its items left straight to browsing.
    Otvori(1);
    EXPECT_FALSE(f->paProtustavke->Visible());
    EXPECT_EQ(f->bbIzlazStavke->Caption(), "I&zlaz");
    Glava("");
    // Kind 1 takes a typed price, so the 3 is given here, while the delivery note goes out at the
    // average price.
    Stavka("8", "2", "3");
    ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
    ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    EXPECT_EQ(f->Stanje(), 0);
}

TEST_F(ProtustavkeRobe, WithoutUnitsTheUnitControlsAreHiddenAndTheAccountTakesDigits)
{
    ProgramskiPrekidac("gk_jedinice", 0);
    Otpremnica();
    for (TControl* c : std::initializer_list<TControl*>{f->lbJedinica, f->deJedinica, f->btJedinica, f->edJedinica})
        EXPECT_FALSE(c->Visible()) << c->Name();
    EXPECT_EQ(f->ProtustavkaUredjivanja()->FieldByName("Jedinica")->AsInteger(), 0);
    vcltest::TypeText(f->deKonto, "71-0,0");
    EXPECT_EQ(f->deKonto->Text(), "7100") << "digits only";
    Upisi(f->deDuguje, "5");
    // A single debit of 5 is out of balance, yet it saves: the balance bars only the leaving.
    ASSERT_TRUE(vcltest::Click(f->bbSpremiProtustavke));
    EXPECT_EQ(f->Stanje(), 31) << "unit 0 passes the check";
    EXPECT_EQ(Redovi(1), (std::vector<Linija>{{1, "7100", 5, 0}}));
}

TEST_F(ProtustavkeRobe, ALetterInTheAccountOpensTheChartOfAccountsAndIsNotTyped)
{
    const std::vector<std::string> zamjenski = RegistrirajZamjenskeRegistre();
    Otpremnica();
    vcltest::TypeText(f->deKonto, "66k");
    EXPECT_EQ(f->deKonto->Text(), "66");
    TCustomForm* konta = nullptr;
    // The test gets no pointer to the chart, so it looks for the form among those on the Screen,
    // by type and caption.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* r = dynamic_cast<TfmZamjenskiRegistar*>(Screen->Forms(i));
            r && r->Caption().find("Kontni plan") != std::string::npos)
            konta = r;
    ASSERT_NE(konta, nullptr) << "the chart of accounts is open";
    EXPECT_TRUE(konta->Visible());
    delete konta;
    for (const std::string& k : zamjenski) OdregistrirajFormu(k);
}

TEST_F(ProtustavkeRobe, SavesDeletesAndRenumberingWaitForTheLockAnotherWorkstationHolds)
{
    Otpremnica();
    Protustavka("7100", "100", "0");
    ASSERT_TRUE(vcltest::Click(f->bbSljedeciProtustavke));
    Protustavka("6600", "0", "100");
    {
        // The save waits while the other holds `_lockRob`, and goes on once it is released.
        Proces druga({KONTARO_DRUGA, MapPath(PutGodine), "bravarob"});
        // Waits for the other process to say that it holds the lock; a click before that could
        // save without any wait.
        ASSERT_EQ(druga.Red(), "drzim");
        int cekanja = 0;
        // Called while the save waits for the lock. The second call has the other process release
        // it and reads the answer, so the lock is free before the save goes on, and the count
        // shows that it did wait.
        CekanjeZakljucavanja = [&](int) {
            if (++cekanja == 2) {
                druga.Send("dalje");
                EXPECT_EQ(druga.Red(), "pusteno");
            }
        };
        ASSERT_TRUE(vcltest::Click(f->bbSpremiProtustavke));
        EXPECT_EQ(f->Stanje(), 31);
        EXPECT_GE(cekanja, 2);
        EXPECT_EQ(druga.Zavrsi(), 0);
    }
    ASSERT_EQ(Redovi(1).size(), 2u);
    {
        // While it is held, a delete and a renumbering are refused whole.
        Proces druga({KONTARO_DRUGA, MapPath(PutGodine), "bravarob"});
        ASSERT_EQ(druga.Red(), "drzim");
        // A hook that releases nothing, so the attempts run out and the message comes. It also
        // replaces the one above, whose references to cekanja and druga ended with their block.
        CekanjeZakljucavanja = [](int) {};
        Poruka(f->bbBrisanjeProtustavke, "Neuspjelo zaključavanje datoteke, probajte ponovo!");
        Poruka(f->bbRenumProtustavaka, "Neuspjelo zaključavanje datoteke, probajte ponovo!");
        druga.Send("dalje");
        EXPECT_EQ(druga.Red(), "pusteno");
        EXPECT_EQ(druga.Zavrsi(), 0);
    }
    EXPECT_EQ(Redovi(1).size(), 2u);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanjeProtustavke));
    EXPECT_EQ(Redovi(1).size(), 1u);
}

}  // namespace

}  // namespace kontaro
