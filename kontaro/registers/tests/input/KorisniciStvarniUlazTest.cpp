// The users register with a person's mouse and keyboard: a new user typed in
// and saved, user 0 found by name, where "Izmjena" does nothing and
// "Brisanje" is refused.
#include "kontaro/registers/_1500800Korisnici.h"
#include "kontaro/registers/tests/KorisniciTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Works the users register through real window input: it adds a user, then finds user 0 and tries
// to edit and delete him. Input is handled by the running windows, so the test waits for a title
// or a form state before it goes on.
class KorisniciStvarniUlaz : public KorisniciTest {
protected:
    void SetUp() override
    {
        KorisniciTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
        DodajSve();
    }
    void TearDown() override
    {
        // The windows close while the input session still exists; the base class cleans up last.
        ZatvoriProzore();
        sesija_.reset();
        KorisniciTest::TearDown();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(KorisniciStvarniUlaz, ANewUserIsTypedInAndUserZeroStaysUntouched)
{
    Pozovi1500800Korisnici("meni");
    auto* f = dynamic_cast<Tfm1500800Korisnici*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Korisnici programa"; }));

    realinput::Click("Unos");
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos");
    realinput::Type("2");  // the type field has the focus
    realinput::Key("Tab");
    realinput::Type("Đurđa Šimić");
    realinput::Key("Tab");
    realinput::Type("lozinka;ž");
    EXPECT_EQ(realinput::FocusedText(), "lozinka;ž");
    EXPECT_EQ(f->edLozinka->PasswordChar, '*');
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    EXPECT_TRUE(LozinkaOdgovara(Zapis(3), "lozinka;ž"));
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Đurđa Šimić");
    EXPECT_EQ(f->Pregled()->FieldByName("cfTip_korisnika")->AsString(), "Knjigovođa");

    realinput::ClickNamed("edTrazi");
    realinput::Type("Projektant");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Pregled()->FieldByName("Sifra")->AsInteger() == 0; }));
    realinput::Click("Izmjena");
    // Without this pause the check could pass simply because the click had not been handled yet.
    realinput::Settle();
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled") << "nothing happens";
    // The answer is arranged beforehand, since the message opens while "Brisanje" is being
    // handled. The count of 4 is the three prepared users plus the new one.
    realinput::When("Upozorenje", [] { realinput::Click("OK"); });
    realinput::Click("Brisanje");
    EXPECT_EQ(f->Pregled()->RecordCount(), 4);
}

}  // namespace

}  // namespace kontaro
