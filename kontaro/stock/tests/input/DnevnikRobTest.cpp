// The stock journal by a person's input: the search by kind and number picked
// and typed, "Promet dnevnika" asked and computed, the other warehouse picked
// (the totals cleared), and the cards opened from it.
#include "kontaro/stock/_2400200KarticeRob.h"
#include "kontaro/stock/_2400300DnevnikRob.h"
#include "kontaro/stock/tests/PregledRobeTest.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <memory>

namespace kontaro {

namespace {

class StvarniUlazDnevnika : public PregledRobe {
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

TEST_F(StvarniUlazDnevnika, APersonFindsADocumentTotalsTheJournalAndOpensTheCards)
{
    Registri();
    Kartica();
    Pozovi2400300DnevnikRob();
    auto* f = dynamic_cast<Tfm2400300DnevnikRob*>(FormaKlase("Tfm2400300DnevnikRob"));
    ASSERT_NE(f, nullptr);
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil(
        [] { return realinput::ActiveWindowTitle() == "Robno knjigovodstvo - pregled dnevnika"; }));
    realinput::ClickNamed("cbTrazi");  // the list opens; two steps down to "dokument;broj"
    realinput::Key("Down Down Return");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->cbTrazi->ItemIndex() == 2; }));
    realinput::ClickNamed("edTrazi");
    realinput::Type("otp;5");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Glave()->FieldByName("Knjizenje")->AsInteger() == 5; }));
    EXPECT_EQ(f->Stavke()->FieldByName("cfSifra")->AsString(), "7 Vijak");

    realinput::When("Kontaro", [] { realinput::Click("Izračun"); });
    realinput::Click("Promet dnevnika");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->promet.lbDnevnikDuguje->Caption() == "23,00"; }));
    EXPECT_EQ(f->promet.lbDnevnikPotrazuje->Caption(), "10,00");
    EXPECT_EQ(f->promet.lbDnevnikSaldoDug->Caption(), "13,00");

    realinput::ClickNamed("cbSkladiste");
    realinput::Key("Down Return");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Skladiste() == 3; }));
    EXPECT_EQ(f->promet.lbDnevnikDuguje->Caption(), "");
    EXPECT_EQ(f->Glave()->RecordCount(), 2);

    realinput::Click("Kartice");
    ASSERT_TRUE(realinput::WaitUntil([] { return FormaKlase("Tfm2400200KarticeRob") != nullptr; }));
}

}  // namespace

}  // namespace kontaro
