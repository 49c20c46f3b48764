// The account cards browser: which accounts show, a card's turnover and balance, the journal's turnover.
#include "kontaro/ledger/_2000400Kartice.h"
#include "kontaro/ledger/tests/GlavnaKnjigaTest.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

namespace {

// Runs the account cards window against a small fixed ledger and checks what its controls and data
// sets show. SetUp stores the accounts and items first, then Otvori starts the window and finds it
// again by class name. From there the tests act as a user would, through the search field, the
// check box, the order choice and the turnover button, and read the results from captions and from
// the window's own cursors. Extra heads or items a test needs are written before the window opens.
class Kartice : public GlavnaKnjigaTest {
protected:
    void SetUp() override
    {
        GlavnaKnjigaTest::SetUp();
        Konto("10", "Novac", "S");
        Konto("1000", "Žiro račun");
        Konto("1200", "Kupci");
        Konto("2200", "Dobavljači");
        NovaGlava(1, 2, 5);
        NovaStavka(1, "1000", 1000, 0);
        NovaStavka(1, "1000", 0, 250.5);
        NovaStavka(1, "2200", 0, 80);
        NovaStavka(1, "2200", 80, 0);
        NovaStavka(7, "10", 1, 0);  // an item whose head is missing
    }
    static Tfm2000400Kartice* Otvori()
    {
        Pozovi2000400Kartice();
        auto* f = dynamic_cast<Tfm2000400Kartice*>(FormaKlase("Tfm2000400Kartice"));
        EXPECT_NE(f, nullptr);
        return f;
    }
    static std::vector<std::string> Konta(Tfm2000400Kartice* f)
    {
        std::vector<std::string> k;
        for (f->Konta()->First(); !f->Konta()->Eof(); f->Konta()->Next())
            k.push_back(f->Konta()->FieldByName("Konto")->AsString());
        // The walk above moves the window's own cursor, so it goes back to the first row for the
        // checks that follow.
        f->Konta()->First();
        return k;
    }
};

TEST_F(Kartice, OnlyAccountsWithItemsOrEveryAnalyticOne)
{
    auto* f = Otvori();
    EXPECT_EQ(f->Caption(), "Glavna knjiga - pregled kartica");
    EXPECT_TRUE(f->cbAutoPrometKartice->Checked());
    EXPECT_TRUE(f->cbSamoKarticePromet->Checked());
    // Account 10 is listed although it is of kind "S", because an item is booked on it; 1200 has
    // no items and is absent. With the box cleared the two change places.
    EXPECT_EQ(Konta(f), (std::vector<std::string>{"10", "1000", "2200"}));
    f->cbSamoKarticePromet->SetChecked(false);
    EXPECT_EQ(Konta(f), (std::vector<std::string>{"1000", "1200", "2200"}));
}

TEST_F(Kartice, TheCardShowsItsTurnoverAndTheBalanceOnTheLargerSide)
{
    auto* f = Otvori();
    f->edTrazi->SetText("1000");
    EXPECT_EQ(f->Konta()->FieldByName("Konto")->AsString(), "1000");
    EXPECT_EQ(f->lbUkupnoDugujePregled->Caption(), "1.000,00");
    EXPECT_EQ(f->lbUkupnoPotrazujePregled->Caption(), "250,50");
    // 1.000,00 debit less 250,50 credit leaves 749,50 on the debit side, and the other side stays
    // blank.
    EXPECT_EQ(f->lbSaldoDug->Caption(), "749,50");
    EXPECT_EQ(f->lbSaldoPot->Caption(), "");
    EXPECT_EQ(f->Kartica()->RecordCount(), 2);
    EXPECT_EQ(f->Kartica()->FieldByName("cfDokument")->AsString(), "Temeljnica 5");
    // A prefix is enough to find 2200. Its 80,00 on both sides cancel, so neither balance is
    // shown.
    f->edTrazi->SetText("22");
    EXPECT_EQ(f->lbUkupnoDugujePregled->Caption(), "80,00");
    EXPECT_EQ(f->lbSaldoDug->Caption(), "");
    EXPECT_EQ(f->lbSaldoPot->Caption(), "");
}

TEST_F(Kartice, AnItemOfARemovedDocumentCodeNamesTheCode)
{
    // Gives the item of posting 7 a head whose document code, 77, has no name to show, so the card
    // falls back to the code and the number 3.
    NovaGlava(7, 77, 3);
    auto* f = Otvori();
    EXPECT_EQ(f->Konta()->FieldByName("Konto")->AsString(), "10");
    EXPECT_EQ(f->Kartica()->FieldByName("cfDokument")->AsString(), "Šifra dokumenta 77 3");
}

TEST_F(Kartice, TheJournalsTurnoverCountsEveryItemAndPrekidComputesNothing)
{
    auto* f = Otvori();
    {
        DialogScript script;
        OdgovoriPoruci(script, "Postupak izračunavanja prometa cijelog dnevnika...?", 2);
        vcltest::Click(f->bbPrometDnevnika);
    }
    EXPECT_EQ(f->lbDnevnikDuguje->Caption(), "");
    DialogScript script;
    OdgovoriPoruci(script, "Postupak izračunavanja prometa cijelog dnevnika...?", 1);
    vcltest::Click(f->bbPrometDnevnika);
    // 1000 + 80 + 1 debit: the item of posting 7 counts even without a head. The credit is 250,50
    // + 80.
    EXPECT_EQ(f->lbDnevnikDuguje->Caption(), "1.081,00");
    EXPECT_EQ(f->lbDnevnikPotrazuje->Caption(), "330,50");
}

TEST_F(Kartice, TheCardIsOrderedByPostingOrByDate)
{
    NovaGlava(2, 2, 6);
    {
        TData d;
        OtvoriTablicu(d.taStavGk, PutGodine);
        for (auto [knjizenje, dan] : {std::pair{2, 1}, std::pair{3, 20}}) {
            d.taStavGk->Append();
            d.taStavGk->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
            d.taStavGk->FieldByName("Konto")->SetAsString("1200");
            // Posting 2 gets 20 February and posting 3 gets 1 February, so the two orders put
            // different items first.
            d.taStavGk->FieldByName("Datum")->SetAsDateTime(EncodeDate(2024, 2, 21 - dan));
            d.taStavGk->FieldByName("Duguje")->SetAsFloat(1);
            d.taStavGk->Post();
        }
    }
    auto* f = Otvori();
    f->edTrazi->SetText("1200");
    EXPECT_EQ(f->Kartica()->FieldByName("Knjizenje")->AsInteger(), 2);
    f->rgRedoslijed->SetItemIndex(1);
    vcltest::Click(f->rgRedoslijed);
    f->rgRedoslijedClick(f->rgRedoslijed);
    // Reads the top row of the new order, wherever the cursor stood before.
    f->Kartica()->First();
    EXPECT_EQ(f->Kartica()->FieldByName("Knjizenje")->AsInteger(), 3);
}

}  // namespace

}  // namespace kontaro
