// The stock vouchers' lines by a person's input: the voucher order chosen with
// the mouse, a posting typed into the search, its lines deleted after the
// question, and the transfer opened with the same code.
#include "kontaro/stock/_2400800TemRob.h"
#include "kontaro/stock/_2400900PrijenosTemRob.h"
#include "kontaro/stock/tests/RobaProzorTest.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <memory>

namespace kontaro {

namespace {

// Writes voucher lines straight into the table, then lets mouse and key events sort, search and
// delete them in the window. Linija must run before the window is opened, as the window shows what
// is stored by then. The current record carries the flow: the search places it, the deletion takes
// the posting it stands on, and the transfer window opens with its document and voucher. The input
// session lives inside the base fixture's set-up and is released before the base is torn down.
class StvarniUlazTemRob : public RobaProzor {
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
    static void Linija(int temeljnica, int knjizenje, int redbr)
    {
        TData d;
        OtvoriTablicu(d.taTemrob, PutGodine);
        d.taTemrob->Append();
        d.taTemrob->FieldByName("DokumTem")->SetAsInteger(55);
        d.taTemrob->FieldByName("BrojTemeljnice")->SetAsInteger(temeljnica);
        d.taTemrob->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        d.taTemrob->FieldByName("Redbr")->SetAsInteger(redbr);
        d.taTemrob->FieldByName("Konto")->SetAsString("6600");
        d.taTemrob->FieldByName("Duguje")->SetAsFloat(5);
        d.taTemrob->FieldByName("Jedinica")->SetAsInteger(1);
        d.taTemrob->Post();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazTemRob, APostingFoundByItsNumberIsDeletedAndTheTransferOpens)
{
    // Two orders that differ: by voucher, posting 6 of voucher 1 comes first; by posting, number 4
    // of voucher 2 does.
    Linija(2, 4, 1);
    Linija(1, 6, 1);
    Linija(1, 6, 2);
    Linija(2, 9, 1);
    Pozovi2400800TemRob(55);
    auto* f = dynamic_cast<Tfm2400800TemRob*>(FormaKlase("Tfm2400800TemRob"));
    ASSERT_NE(f, nullptr);
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil(
        [] { return realinput::ActiveWindowTitle() == "Robno knjigovodstvo - temeljnice ulaza"; }));
    realinput::Click("temeljnici");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->rgRedoslijed->ItemIndex() == 0; }));
    f->Pregled()->First();
    EXPECT_EQ(f->Pregled()->FieldByName("Knjizenje")->AsInteger(), 6) << "voucher 1 comes first";
    realinput::Click("knjiženju");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->rgRedoslijed->ItemIndex() == 1; }));
    realinput::ClickNamed("edTrazi");
    // Posting 6 is the one with two lines, so deleting it shows that the whole posting goes and
    // not just the current line.
    realinput::Type("6");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Pregled()->FieldByName("Knjizenje")->AsInteger() == 6; }));
    std::string pitanje;
    // The texts are collected before the button is clicked, while the question is still on screen;
    // they also explain a failed wait below.
    realinput::When("Kontaro", [&] {
        for (const std::string& t : realinput::VisibleTexts()) pitanje += t + "|";
        realinput::Click("Briši");
    });
    realinput::ClickNamed("bbBrisanje");
    // Four lines less the two of posting 6 leave two.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Pregled()->RecordCount() == 2; }, 20000)) << pitanje;
    EXPECT_NE(pitanje.find("Brisanje svih stavaka temeljnice za selektirano knjiženje?!"), std::string::npos)
        << pitanje;
    realinput::ClickNamed("bbPrijenos");
    ASSERT_TRUE(realinput::WaitUntil([] { return FormaKlase("Tfm2400900PrijenosTemRob") != nullptr; }));
    auto* p = dynamic_cast<Tfm2400900PrijenosTemRob*>(FormaKlase("Tfm2400900PrijenosTemRob"));
    EXPECT_EQ(p->edDokum->Text(), "55");
    // Both lines left, postings 4 and 9, belong to voucher 2, so the transfer must open with 2
    // wherever the cursor landed.
    EXPECT_EQ(p->edBrojTemeljnice->Text(), "2");
}

}  // namespace

}  // namespace kontaro
