// The journal's main path with a person's mouse and keyboard: a bank
// statement entered head first, a customer item, its counter-item by
// "Pro&met", and the way out once the posting balances.
#include "kontaro/ledger/tests/DnevnikTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// These tests drive the journal window through whole entries: a head is saved, items are typed
// into its fields, and the rows stored in taStavGk are compared at the end. The window moves from
// browsing to the head and on to the items, and the tests follow it through NacinRada and the
// state of the item dataset. Each save is awaited before the next input, because keys sent earlier
// would land in the previous record. The session is shared by all input of a test and lives only
// between the base SetUp and TearDown.
class StvarniUlaz : public DnevnikTest {
protected:
    void SetUp() override
    {
        DnevnikTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        // Windows are closed while the session still exists, and both are gone before the base
        // class clears up.
        ZatvoriProzore();
        sesija_.reset();
        DnevnikTest::TearDown();
    }
    // The journal opened, a bank statement's head typed and saved: its first item waits.
    Tfm2000100Dnegk* IzvodSPrvomStavkom()
    {
        // Every failed step returns null, since ASSERT cannot be used in a function that returns a
        // value. Callers assert on the pointer.
        Tfm2000100Dnegk* f = Otvori();
        if (!f) return nullptr;
        vcl::views::RefreshAll();
        if (!realinput::WaitUntil(
                [] { return realinput::ActiveWindowTitle() == "Dnevnik financijskog knjigovodstva - glavna knjiga"; }))
            return nullptr;
        realinput::Click("Unos");
        if (!realinput::WaitUntil([f] { return f->NacinRada() == nrGlava; })) return nullptr;
        realinput::ClickNamed("deDokument");
        realinput::Key("Backspace");
        realinput::Type("20");
        // The name appears once code 20 has been looked up, so Return does not save the head with
        // an unresolved document.
        if (!realinput::WaitUntil([f] { return f->edDokument->Text() == "Izvod žiro računa"; })) return nullptr;
        realinput::Key("Return");
        return realinput::WaitUntil([f] { return f->NacinRada() == nrStavke; }) ? f : nullptr;
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlaz, AStatementIsEnteredWithACustomerItemAndBalancedByItsCounterItem)
{
    Tfm2000100Dnegk* f = Otvori();
    ASSERT_NE(f, nullptr);
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil(
        [] { return realinput::ActiveWindowTitle() == "Dnevnik financijskog knjigovodstva - glavna knjiga"; }));
    realinput::Click("Unos");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->NacinRada() == nrGlava; }));
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos glave");
    realinput::ClickNamed("deDokument");
    realinput::Key("Backspace");
    realinput::Type("20");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edDokument->Text() == "Izvod žiro računa"; }));
    realinput::Key("Return");  // "&Spremi" of the head
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->NacinRada() == nrStavke; }));
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos stavke");
    EXPECT_TRUE(f->drgKd_tip->Visible());
    // No field is clicked first: after the head is saved the focus is already in the account. The
    // dot is dropped, so 22.00 becomes 2200.
    realinput::Type("22.00");
    EXPECT_EQ(f->deKonto->Text(), "2200") << "only digits reach the account";
    // The partner field becomes visible only after the customer type is chosen, hence the wait
    // before it is clicked.
    realinput::Click("kupci");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->deKd_partner->Visible(); }));
    realinput::ClickNamed("deKd_partner");
    realinput::Type("12");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edKd_partner->Text() == "Alfa d.o.o."; }));
    realinput::ClickNamed("dePotrazuje");
    realinput::Key("End");
    for (int i = 0; i < 4; ++i) realinput::Key("Backspace");  // "0,00" goes
    realinput::Type("500");
    realinput::Key("Return");  // "Sljedeći": saved, the next item starts
    ASSERT_TRUE(
        realinput::WaitUntil([f] { return f->StavkaUredjivanja()->State() == dsInsert && f->deRedbr->Text() == "2"; }));
    // The single item has 500 in credit and nothing in debit, so the posting is out by 500 and the
    // way out stays disabled.
    EXPECT_EQ(f->lbUkupnoSaldoP->Caption(), "500,00");
    EXPECT_FALSE(f->bbIzlazStavke->Enabled());
    realinput::ClickNamed("bbPrometStavke");
    // The counter-item puts 500 in debit against the 500 in credit; the difference is zero and the
    // exit is enabled.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->bbIzlazStavke->Enabled(); }));
    realinput::ClickNamed("bbIzlazStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->NacinRada() == nrPregled; }));
    // The counter-item is on 1000 with partner type 0 and no partner, so the customer of the first
    // item is not copied to it.
    EXPECT_EQ(Redovi("taStavGk", {"Redbr", "Konto", "Duguje", "Potrazuje", "Kd_tip", "Kd_partner"}, "knjizenje_redbr"),
              (std::vector<std::vector<std::string>>{{"1", "2200", "0", "500", "1", "12"},
                                                     {"2", "1000", "500", "0", "0", ""}}));
}

TEST_F(StvarniUlaz, AnAmountIsTypedOverItsTextHoweverTheTextWasSelected)
{
    Tfm2000100Dnegk* f = IzvodSPrvomStavkom();
    ASSERT_NE(f, nullptr);
    // Each case begins on a new item whose amount reads 0,00. In the last one two Shift+Left steps
    // select 00, and typing 9 leaves 0,9. The shown and the stored text differ where zeros trail:
    // 1250,00 is stored as 1250.
    const struct {
        const char* oznaci;  // how the amount's text is selected
        const char* upis;
        const char* pokazuje;
        const char* spremljeno;
    } slucajevi[] = {
        {"Ctrl+A", "1250,00", "1250,00", "1250"},
        {"End Shift+Home", "7,5", "7,5", "7,5"},
        {"Home Shift+End", "-30", "-30", "-30"},
        {"End Shift+Left Shift+Left", "9", "0,9", "0,9"},  // the decimals alone are retyped
    };
    // Number of the item being typed. It is raised after Return, so the first case waits for item
    // 2 and the fourth for item 5.
    int redbr = 1;
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.oznaci);
        realinput::ClickNamed("deKonto");
        // The account is selected whole first, so that typing replaces whatever the new item
        // already holds there.
        realinput::Key("Ctrl+A");
        realinput::Type("1000");
        realinput::ClickNamed("deDuguje");
        realinput::Key(s.oznaci);
        realinput::Type(s.upis);
        // Checked before Return, while the field has the focus and still shows the text as typed.
        ASSERT_EQ(f->deDuguje->Text(), s.pokazuje) << f->deKonto->Text();
        realinput::Key("Return");
        ++redbr;
        ASSERT_TRUE(realinput::WaitUntil([f, redbr] {
            return f->StavkaUredjivanja()->State() == dsInsert && f->deRedbr->Text() == std::to_string(redbr);
        })) << f->deDuguje->Text();
    }
    std::vector<std::vector<std::string>> ocekivano;
    // Four rows are expected although a fifth item is open by now: it is still in insert and has
    // not been written.
    for (std::size_t i = 0; i < std::size(slucajevi); ++i)
        ocekivano.push_back({std::to_string(i + 1), "1000", slucajevi[i].spremljeno, "0"});
    EXPECT_EQ(Redovi("taStavGk", {"Redbr", "Konto", "Duguje", "Potrazuje"}, "knjizenje_redbr"), ocekivano);
}

// A new item of a posting already holding three shows under the last of them,
// wherever the cursor stood (here on the first, just edited and left).
TEST_F(StvarniUlaz, ANewItemShowsUnderThePostingsLastItem)
{
    // The posting balances at 150 on each side, and its three items give the grid rows 0 to 2.
    Glava(1, 51, 1);
    Stavka(1, 1, "4000", 100, 0);
    Stavka(1, 2, "4010", 50, 0);
    Stavka(1, 3, "1000", 0, 150);
    Tfm2000100Dnegk* f = Otvori();
    ASSERT_NE(f, nullptr);
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil(
        [] { return realinput::ActiveWindowTitle() == "Dnevnik financijskog knjigovodstva - glavna knjiga"; }));
    realinput::ClickNamed("bbIzmjena");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->NacinRada() == nrGlava; }));
    realinput::Key("Return");  // the head saved: its first item in edit
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->StavkaUredjivanja()->State() == dsEdit; }));
    // Cancelling the edit leaves the cursor on the first item, which is the position the new item
    // must not depend on.
    realinput::ClickNamed("bbOdustaniStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->StavkaUredjivanja()->State() == dsBrowse; }));
    ASSERT_EQ(f->grdStavkeEkran->ActiveRow(), 0);
    // Reads column 0, the item number, from each row shown, so that the order on the screen is
    // tested and not the order in the table.
    const auto redbrovi = [f] {
        std::vector<std::string> r;
        for (int i = 0; i < f->grdStavkeEkran->RowCountShown(); ++i) r.push_back(f->grdStavkeEkran->CellText(0, i));
        return r;
    };
    realinput::ClickNamed("bbUnosStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->StavkaUredjivanja()->State() == dsInsert; }));
    EXPECT_EQ(f->deRedbr->Text(), "4");
    // Rows count from 0, so the item numbered 4 belongs in row 3.
    EXPECT_EQ(f->grdStavkeEkran->ActiveRow(), 3);
    EXPECT_EQ(redbrovi(), (std::vector<std::string>{"1", "2", "3", "4"}));

    realinput::ClickNamed("deKonto");
    realinput::Key("Ctrl+A");
    realinput::Type("4000");
    realinput::ClickNamed("deDuguje");
    realinput::Key("Ctrl+A");
    realinput::Type("20");
    realinput::Key("Return");  // saved, the next one started
    ASSERT_TRUE(
        realinput::WaitUntil([f] { return f->StavkaUredjivanja()->State() == dsInsert && f->deRedbr->Text() == "5"; }));
    // The next item, started by the save, also has to go to the end: number 5 in row 4.
    EXPECT_EQ(f->grdStavkeEkran->ActiveRow(), 4);
    EXPECT_EQ(redbrovi(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // The fifth item is cancelled, which is why four rows are stored below although the grid
    // showed five.
    realinput::ClickNamed("bbOdustaniStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->StavkaUredjivanja()->State() == dsBrowse; }));
    EXPECT_EQ(Redovi("taStavGk", {"Redbr", "Konto", "Duguje"}, "knjizenje_redbr"),
              (std::vector<std::vector<std::string>>{
                  {"1", "4000", "100"}, {"2", "4010", "50"}, {"3", "1000", "0"}, {"4", "4000", "20"}}));
}

// Saved by Alt+S straight from the amount, the item goes back to browsing with
// its fields disabled: the amount shows as every amount does, not as typed.
TEST_F(StvarniUlaz, AnAmountSavedFromItsFieldShowsFormattedOnceDisabled)
{
    Tfm2000100Dnegk* f = IzvodSPrvomStavkom();
    ASSERT_NE(f, nullptr);
    realinput::Type("1000");
    realinput::ClickNamed("deDuguje");
    realinput::Key("Ctrl+A");
    realinput::Type("1250");
    // Unlike Return, which saves and starts another item, this ends in browsing, and the amount
    // never loses the focus to another field first.
    realinput::Key("Alt+S");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->StavkaUredjivanja()->State() == dsBrowse; }));
    EXPECT_FALSE(f->deDuguje->Enabled());
    EXPECT_EQ(f->deDuguje->Text(), "1.250,00");
    EXPECT_EQ(f->dePotrazuje->Text(), "-") << "a zero shows as the dash";
}

}  // namespace

}  // namespace kontaro
