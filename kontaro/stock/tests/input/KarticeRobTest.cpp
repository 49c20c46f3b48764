// The stock cards by a person's input: an article typed into the search shows
// its card and turnover, the filter ticked and the other warehouse picked
// from the list, the totals left to "Promet kartice", the receipts opened.
#include "kontaro/stock/_2400100DokumRob.h"
#include "kontaro/stock/_2400200KarticeRob.h"
#include "kontaro/stock/tests/PregledRobeTest.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <memory>

namespace kontaro {

namespace {

class StvarniUlazKartica : public PregledRobe {
protected:
    void SetUp() override
    {
        PregledRobe::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        sesija_.reset();
        PregledRobe::TearDown();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazKartica, APersonReadsACardFiltersAndOpensTheReceipts)
{
    Registri();
    Kartica();
    robatest::Zalihu(PutGodine, 1, 7, 6, 2.5);
    Pozovi2400200KarticeRob();
    auto* f = dynamic_cast<Tfm2400200KarticeRob*>(FormaKlase("Tfm2400200KarticeRob"));
    ASSERT_NE(f, nullptr);
    vcl::views::RefreshAll();
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Robno knjigovodstvo - pregled kartica"; }));
    realinput::ClickNamed("edTrazi");
    realinput::Type("vij");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Roba()->FieldByName("Sifra")->AsInteger() == 7; }));
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->lbIznosUlaz->Caption() == "23,00"; }));
    EXPECT_EQ(f->lbKolicinaSaldo->Caption(), "6,000");
    EXPECT_EQ(f->lbSaldoZalihe->Caption(), "15,00");
    EXPECT_EQ(f->Kartica()->RecordCount(), 6);

    realinput::Click("Prikaz samo kartica koje imaju promet");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Roba()->RecordCount() == 1; }));
    realinput::Click("Automatski izračun prometa kartice");
    ASSERT_TRUE(realinput::WaitUntil([f] { return !f->cbAutoPrometKartice->Checked(); }));
    realinput::ClickNamed("cbSkladiste");  // the list opens; the arrow and Enter take the next warehouse
    realinput::Key("Down Return");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Skladiste() == 3 && f->Roba()->RecordCount() == 2; }));
    EXPECT_EQ(f->lbIznosUlaz->Caption(), "");
    realinput::Click("Promet kartice");
    ASSERT_TRUE(realinput::WaitUntil([f] { return !f->lbIznosUlaz->Caption().empty(); }));

    realinput::Click("Primke");
    ASSERT_TRUE(realinput::WaitUntil([] {
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* d = dynamic_cast<Tfm2400100DokumRob*>(Screen->Forms(i)); d && d->Vrsta() == 2) return true;
        return false;
    })) << realinput::ActiveWindowTitle()
        << " " << Screen->FormCount();
}

}  // namespace

}  // namespace kontaro
