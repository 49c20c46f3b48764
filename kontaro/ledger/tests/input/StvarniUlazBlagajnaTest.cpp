// The cash desk's windows with a person's mouse and keyboard.
#include "kontaro/ledger/_2300200PrijenosTemBlag.h"
#include "kontaro/ledger/_2300300BlagRepUpit.h"
#include "kontaro/ledger/_2300400Blag.h"
#include "kontaro/ledger/tests/BlagajnaTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <algorithm>

namespace kontaro {

namespace {

// Drives the cash desk's windows by real keys and clicks on top of the cash desk fixture, each
// test with its own input session. The tests seed rows, open a window, wait until it is active,
// act, and poll the form or the tables, because the effect of a key may come later than the call
// that sends it.
class StvarniUlazBlagajna : public BlagajnaTest {
protected:
    void SetUp() override
    {
        BlagajnaTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        // Windows are closed while the input session is still there; the base fixture, set up
        // first, goes last.
        ZatvoriProzore();
        sesija_.reset();
        BlagajnaTest::TearDown();
    }
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        // A match at position 0 means the title begins with the text, so a longer title passes
        // too. A failed ASSERT here returns to the test without ending it.
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle().find(naslov) == 0; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazBlagajna, AReceiptIsTypedIntoTheJournalAndSavedWithEnter)
{
    // This payment has number 1, hence "2" for the payment proposed below and "1" once the slip is
    // switched to a receipt, which is counted separately.
    StavkaBlagajne(3, 1, 1, 2, 1, "4100", 40);
    Tfm2300100DneBlag* f = OtvoriBlagajnu();
    Aktivan("Blagajnički dnevnici");
    // the window fills the small test screen: its buttons by their access keys
    realinput::Key("Alt+U");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsInsert; }));
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos");
    EXPECT_EQ(f->deBroj->Text(), "2");  // the next payment
    realinput::Click("uplatnica");
    // Waiting for both the number and the amount field shows that the switch to a receipt is
    // complete before anything is typed.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->deBroj->Text() == "1" && f->dePrimitak->Visible(); }))
        << f->deBroj->Text();
    realinput::ClickNamed("deKonto");
    realinput::Type("22.00");  // what is no digit is dropped
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edKonto->Text() == "A Kupci"; })) << f->edKonto->Text();
    realinput::ClickNamed("dePrimitak");
    realinput::Key("End");
    // Removes the four characters of "0,00" one by one; the next test covers replacing them by
    // selection.
    for (int i = 0; i < 4; ++i) realinput::Key("Backspace");
    realinput::Type("250,5");
    realinput::ClickNamed("deOpis");
    realinput::Type("Utržak");
    realinput::Key("Return");  // "S&ljedeći": saved, the next item starts
    // dsInsert alone would prove nothing, as the form was in it before the save; the number 3
    // shows that item 2 was stored.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsInsert && f->deRedbr->Text() == "3"; }));
    EXPECT_EQ(f->deOpis->Text(), "Utržak");  // the last description is proposed
    realinput::Key("Alt+O");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    // One journal holds both the typed receipt of 250,50 and the seeded payment of 40, so the
    // balance is 210,50.
    EXPECT_EQ(Dnevnici(), (std::vector<Dnevnik>{{3, 1, 250.5, 40}}));
    EXPECT_EQ(f->lbSaldoDnev->Caption(), "210,50");
    EXPECT_EQ(f->lbBlagajna->Caption(), "3 Glavna blagajna");
}

// However the amount's "0,00" was selected, the digits typed replace it.
TEST_F(StvarniUlazBlagajna, AnAmountIsTypedOverItsTextHoweverTheTextWasSelected)
{
    StavkaBlagajne(3, 1, 1, 2, 1, "4100", 40);
    Tfm2300100DneBlag* f = OtvoriBlagajnu();
    Aktivan("Blagajnički dnevnici");
    realinput::Key("Alt+U");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsInsert; }));
    realinput::Click("uplatnica");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->deBroj->Text() == "1" && f->dePrimitak->Visible(); }));
    // Each row gives a way of selecting, the keys to type, the text the field must then show and
    // the amount expected in the table.
    const struct {
        bool dvaput;         // a double click into the field, else a click
        const char* oznaci;  // then these keys select
        const char* upis;
        const char* pokazuje;
        double spremljeno;
    } slucajevi[] = {
        {false, "Ctrl+A", "1250,00", "1250,00", 1250},
        {false, "End Shift+Home", "7,5", "7,5", 7.5},
        {false, "Home Shift+End", "30", "30", 30},
        {true, "", "12", "12", 12},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(std::string(s.dvaput ? "double click " : "click ") + s.oznaci);
        // The receipt is chosen again in each round, so a case does not depend on what the new
        // item proposes.
        realinput::Click("uplatnica");
        ASSERT_TRUE(realinput::WaitUntil([f] { return f->dePrimitak->Visible(); }));
        realinput::ClickNamed("deKonto");
        // Any account already in the field is selected first, so that 4100 replaces it and is not
        // added to it.
        realinput::Key("Ctrl+A");
        realinput::Type("4100");
        if (s.dvaput)
            realinput::DoubleClickNamed("dePrimitak");
        else
            realinput::ClickNamed("dePrimitak");
        // The double click case has no keys: the click itself must select the whole text.
        if (*s.oznaci) realinput::Key(s.oznaci);
        realinput::Type(s.upis);
        // Checked before saving: if part of the old text had stayed, the field would show more
        // than the typed characters.
        ASSERT_EQ(f->dePrimitak->Text(), s.pokazuje);
        realinput::ClickNamed("deOpis");
        realinput::Key("Ctrl+A");
        realinput::Type("Utržak");
        // The number is read before the save, as the form is in dsInsert both before and after it.
        // With item 2 open, the wait ends when 3 appears.
        const std::string sljedeci = std::to_string(std::stoi(f->deRedbr->Text()) + 1);
        realinput::Key("Return");  // "S&ljedeći"
        ASSERT_TRUE(realinput::WaitUntil([f, &sljedeci] {
            return f->Stanje() == dsInsert && f->deRedbr->Text() == sljedeci;
        })) << f->dePrimitak->Text();
    }
    realinput::Key("Alt+O");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    std::vector<double> spremljeno;
    // The index returns the rows in item order, so the receipts line up with the cases. The seeded
    // payment is document 2 and is left out.
    for (const auto& red : Redovi("taDneblag", {"Dokument", "Primitak"}, "sifblag_brdnev_redbr"))
        if (red[0] == "1") {
            std::string iznos = red[1];
            // With a point as the decimal sign std::stod would stop at the comma and read "7,5" as
            // 7.
            std::replace(iznos.begin(), iznos.end(), ',', '.');  // the rows read in the Croatian format
            spremljeno.push_back(std::stod(iznos));
        }
    std::vector<double> ocekivano;
    for (const auto& s : slucajevi) ocekivano.push_back(s.spremljeno);
    // The amounts are whole or end in a half, which a double holds exactly, so plain equality is
    // enough.
    EXPECT_EQ(spremljeno, ocekivano);
}

TEST_F(StvarniUlazBlagajna, AJournalIsTransferredWithEnterAndTheQuestionsButton)
{
    StavkaBlagajne(3, 1, 1, 1, 1, "2200", 500, 1);
    Pozovi2300200PrijenosTemBlag();
    Aktivan("Automatski prijenos blagajničkih dnevnika");
    std::string pitanje;
    // Both reactions are registered before the key that starts the transfer, because the windows
    // they answer open as a result of it.
    realinput::When("Prijenos blagajničkog dnevnika", [&] { realinput::Click("Prijenos"); });
    realinput::When("Obavijest", [&] {
        // The notice's texts are collected while it is on screen and checked after it has been
        // closed.
        for (const std::string& t : realinput::VisibleTexts()) pitanje += t + "|";
        realinput::Key("Return");
    });
    realinput::Key("Return");  // "Prijenos", the default button
    // The single receipt becomes two ledger items.
    ASSERT_TRUE(realinput::WaitUntil([] { return Broj("taStavGk") == 2; }));
    EXPECT_NE(pitanje.find("Prijenos je uspješno završen"), std::string::npos) << pitanje;
    auto* f = dynamic_cast<Tfm2300200PrijenosTemBlag*>(FormaKlase("Tfm2300200PrijenosTemBlag"));
    ASSERT_NE(f, nullptr);
    // A transferred journal is no longer offered, and it was the only one.
    EXPECT_EQ(f->cbBrdnev->Items().Count(), 0);
}

TEST_F(StvarniUlazBlagajna, TheListFindsAJournalByTypedNumber)
{
    StavkaBlagajne(3, 1, 1, 1, 1, "2200", 500);
    StavkaBlagajne(3, 2, 1, 1, 2, "2200", 70);
    StavkaBlagajne(3, 3, 1, 1, 3, "2200", 90);
    Pozovi2300400Blag("meni");
    Aktivan("Pregled blagajničkih dnevnika");
    auto* f = dynamic_cast<Tfm2300400Blag*>(FormaKlase("Tfm2300400Blag"));
    ASSERT_NE(f, nullptr);
    // The list opens on the last of the three journals, so reaching 2 shows that the typed digit
    // moved the cursor.
    EXPECT_EQ(f->Pregled()->FieldByName("Brdnev")->AsInteger(), 3);
    realinput::Type("2");  // the search has the focus
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Pregled()->FieldByName("Brdnev")->AsInteger() == 2; }));
    realinput::Key("Alt+Z");
    ASSERT_TRUE(realinput::WaitUntil([] {
        // The closed window is gone only after pending messages have run, so each poll handles
        // them before looking for it.
        Application->ProcessMessages();
        return !FormaKlase("Tfm2300400Blag");
    }));
}

TEST_F(StvarniUlazBlagajna, TheSlipsOfTheChosenJournalGoToThePreview)
{
    // The report also gets a system table, created in the shared directory, to which PutSistem is
    // then pointed.
    KreirajTablice(skupne_, {"sistem.DB"});
    PutSistem = skupne_.Path();
    StavkaBlagajne(3, 1, 1, 1, 1, "2200", 1234.5);
    Pozovi2300300BlagRepUpit(0);
    Aktivan("Blagajničko poslovanje - izvještaji");
    realinput::Click("Uplatnice i isplatnice");
    auto* f = dynamic_cast<Tfm2300300BlagRepUpit*>(FormaKlase("Tfm2300300BlagRepUpit"));
    ASSERT_NE(f, nullptr);
    // The page must have changed before Alt+P is sent, so that the key goes to the slips page.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->PageControl->ActivePageIndex() == 1; }));
    realinput::Key("Alt+P");  // "Is&pis" to the screen
    // Only the preview window with the right title is awaited; what the slips contain is not
    // checked here.
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::WindowShown("Pregled izvještaja - Uplatnice i isplatnice"); }));
}

}  // namespace

}  // namespace kontaro
