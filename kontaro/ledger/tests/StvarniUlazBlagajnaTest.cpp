// The cash desk's windows with a person's mouse and keyboard.
#include "kontaro/ledger/tests/BlagajnaTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace {

// Wraps the cash desk fixture in a session of real input, so that a test acts through keys and
// clicks and then checks both the form's fields and the saved journal. The session starts after
// the base fixture is ready and ends before it is torn down.
class StvarniUlazBlagajna : public BlagajnaTest {
protected:
    void SetUp() override
    {
        BlagajnaTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        // The windows close while the session still exists; the rest goes in the reverse order of
        // SetUp.
        ZatvoriProzore();
        sesija_.reset();
        BlagajnaTest::TearDown();
    }
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        // The title only has to begin with the given text. A failed ASSERT leaves this helper, not
        // the calling test.
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle().find(naslov) == 0; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazBlagajna, AReceiptIsTypedIntoTheJournalAndSavedWithEnter)
{
    // The seeded row is payment number 1, so the next payment is 2 while the first receipt is
    // still 1.
    StavkaBlagajne(3, 1, 1, 2, 1, "4100", 40);
    Tfm2300100DneBlag* f = OtvoriBlagajnu();
    Aktivan("Blagajnički dnevnici");
    // the window fills the small test screen: its buttons by their access keys
    realinput::Key("Alt+U");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsInsert; }));
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos");
    EXPECT_EQ(f->deBroj->Text(), "2");  // the next payment
    realinput::Click("uplatnica");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->deBroj->Text() == "1" && f->dePrimitak->Visible(); }))
        << f->deBroj->Text();
    realinput::ClickNamed("deKonto");
    realinput::Type("22.00");  // what is no digit is dropped
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edKonto->Text() == "A Kupci"; })) << f->edKonto->Text();
    realinput::ClickNamed("dePrimitak");
    realinput::Key("End");
    // From the end, four deletions clear the "0,00" in the field.
    for (int i = 0; i < 4; ++i) realinput::Key("Backspace");
    realinput::Type("250,5");
    realinput::ClickNamed("deOpis");
    realinput::Type("Utržak");
    realinput::Key("Return");  // "S&ljedeći": saved, the next item starts
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsInsert && f->deRedbr->Text() == "3"; }));
    EXPECT_EQ(f->deOpis->Text(), "Utržak");  // the last description is proposed
    // The proposed third item is abandoned, leaving 250,50 received and 40 paid out: 210,50.
    realinput::Key("Alt+O");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    EXPECT_EQ(Dnevnici(), (std::vector<Dnevnik>{{3, 1, 250.5, 40}}));
    EXPECT_EQ(f->lbSaldoDnev->Caption(), "210,50");
    EXPECT_EQ(f->lbBlagajna->Caption(), "3 Glavna blagajna");
}

}  // namespace
