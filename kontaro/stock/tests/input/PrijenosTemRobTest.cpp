// The stock voucher transfer by a person's input: the number and the
// description typed, "Prijenos" clicked, the question and the closing message
// answered, the posting in the journal and the window gone.
#include "kontaro/stock/_2400900PrijenosTemRob.h"
#include "kontaro/stock/tests/RobaProzorTest.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <memory>

namespace kontaro {

namespace {

// Fixture for the voucher transfer window under real mouse and keyboard input. Linija writes the
// stock voucher lines the window works from, and the test reads the outcome in the general ledger
// tables of the same year. The input session lives inside the base fixture's lifetime: made after
// its SetUp, dropped before its TearDown.
class StvarniUlazPrijenosaTemRob : public RobaProzor {
protected:
    void SetUp() override
    {
        RobaProzor::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        sesija_.reset();
        RobaProzor::TearDown();
    }
    // Adds one line to a voucher of document kind 56 in the current year. The voucher number also
    // serves as the posting number in Knjizenje.
    static void Linija(int temeljnica, const std::string& konto, double duguje, double potrazuje)
    {
        TData d;
        OtvoriTablicu(d.taTemrob, PutGodine);
        d.taTemrob->Append();
        d.taTemrob->FieldByName("DokumTem")->SetAsInteger(56);
        d.taTemrob->FieldByName("BrojTemeljnice")->SetAsInteger(temeljnica);
        d.taTemrob->FieldByName("Knjizenje")->SetAsInteger(temeljnica);
        d.taTemrob->FieldByName("Redbr")->SetAsInteger(konto == "7100" ? 1 : 2);
        d.taTemrob->FieldByName("Konto")->SetAsString(konto);
        d.taTemrob->FieldByName("Duguje")->SetAsFloat(duguje);
        d.taTemrob->FieldByName("Potrazuje")->SetAsFloat(potrazuje);
        d.taTemrob->FieldByName("Jedinica")->SetAsInteger(1);
        d.taTemrob->Post();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

// The proposed voucher is the last one; the person types the earlier one.
TEST_F(StvarniUlazPrijenosaTemRob, AnEarlierVoucherTypedInIsPostedAndTheWindowCloses)
{
    // Two vouchers, each balanced: 12.5 against 12.5 and 3 against 3. The different amounts show
    // afterwards which of them was posted.
    Linija(1, "7100", 12.5, 0);
    Linija(1, "6600", 0, 12.5);
    Linija(2, "7100", 3, 0);
    Linija(2, "6600", 0, 3);
    // The window is opened for kind 56, the same kind that Linija writes.
    Pozovi2400900PrijenosTemRob(56);
    auto* f = dynamic_cast<Tfm2400900PrijenosTemRob*>(FormaKlase("Tfm2400900PrijenosTemRob"));
    ASSERT_NE(f, nullptr);
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] {
        return realinput::ActiveWindowTitle() == "Robno knjigovodstvo - automatski prijenos temeljnice izlaza robe";
    }));
    EXPECT_TRUE(realinput::SeenWhole("edBrojTemeljnice"));
    realinput::ClickNamed("edBrojTemeljnice");
    // Selects the proposed number so that the typed 1 replaces it; otherwise the digit would be
    // added to the 2 already there.
    realinput::Key("Ctrl+A");
    realinput::Type("1");
    realinput::ClickNamed("edOpis");
    realinput::Type("Izdatnice siječnja");
    std::string pitanje;
    // Both boxes are prepared for before the transfer is clicked. Their texts are gathered,
    // separated by a bar, and checked only after the run.
    realinput::When("Prijenos temeljnice", [&] {
        for (const std::string& t : realinput::VisibleTexts()) pitanje += t + "|";
        realinput::Click("Prijenos");
    });
    std::string poruka;
    realinput::When("Obavijest", [&] {
        for (const std::string& t : realinput::VisibleTexts()) poruka += t + "|";
        realinput::Key("Return");
    });
    // Clicked by its component name, since the question box has a button with the caption
    // "Prijenos" too.
    realinput::ClickNamed("bbPrijenos");
    // The text is filled in by the handler of the closing message, so a non-empty one means that
    // the transfer got to its end.
    ASSERT_TRUE(realinput::WaitUntil([&] { return !poruka.empty(); }, 30000));
    Application->ProcessMessages();  // the released window goes
    // From here on f must not be used, as the window has been released; it is looked up by class
    // name instead.
    EXPECT_EQ(FormaKlase("Tfm2400900PrijenosTemRob"), nullptr) << "the window closes after a transfer";
    EXPECT_NE(pitanje.find("Početak prijenosa temeljnice izlaza robe u glavnu knjigu!"), std::string::npos) << pitanje;
    EXPECT_NE(poruka.find("Prijenos je uspješno završen, provjerite glavnu knjigu!"), std::string::npos) << poruka;
    TData d;
    OtvoriTablice({d.taDneGk, d.taStavGk}, PutGodine);
    // One journal heading and two lines: voucher 1 alone was posted, and voucher 2 stayed behind.
    ASSERT_EQ(d.taDneGk->RecordCount(), 1);
    EXPECT_EQ(d.taDneGk->FieldByName("Broj")->AsInteger(), 1);
    EXPECT_EQ(d.taDneGk->FieldByName("Dokument")->AsInteger(), 56);
    ASSERT_EQ(d.taStavGk->RecordCount(), 2);
    EXPECT_EQ(d.taStavGk->FieldByName("Opis")->AsString(), "Izdatnice siječnja");
    // Each line has 12.5 on one side and 0 on the other, so the sum is 12.5 whichever of the two
    // is current.
    EXPECT_DOUBLE_EQ(d.taStavGk->FieldByName("Duguje")->AsFloat() + d.taStavGk->FieldByName("Potrazuje")->AsFloat(),
                     12.5);
}

}  // namespace

}  // namespace kontaro
