// The chart of accounts, the tax groups and the business units as a person
// works them: real Qt mouse and key events, message boxes answered in their
// own loops.
#include "kontaro/registers/_1500300Konta.h"
#include "kontaro/registers/_1500400PorPromet.h"
#include "kontaro/registers/_1500500Jedinice.h"
#include "kontaro/registers/tests/KontaTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Drives the registers of accounts, tax groups and business units with clicks and keystrokes sent
// through a realinput session. A test opens its register with the "meni" call, takes the form from
// Screen->ActiveForm() and waits in Aktivan for the window title before the first input. From then
// on the input goes through realinput, while results are read straight from the form's table,
// fields and status bar. WaitUntil stands where an effect may come later than the event that
// causes it.
class StvarniUlazKonta : public KontaTest {
protected:
    void SetUp() override
    {
        KontaTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        // The windows are closed while the session still exists and the base fixture goes last,
        // the reverse of SetUp.
        ZatvoriProzore();
        sesija_.reset();
        KontaTest::TearDown();
    }
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        // A failed ASSERT leaves only this helper, not the calling test, so the message names the
        // window that was active instead.
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazKonta, AClassAndItsAccountsAreTypedAndAWrongOneIsRefusedTwice)
{
    Pozovi1500300Konta("meni");
    auto* f = dynamic_cast<Tfm1500300Konta*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    Aktivan("Kontni plan");
    realinput::Click("Unos");
    realinput::Type("4");
    realinput::ClickNamed("deNaziv");
    realinput::Type("Prihodi i rashodi");
    realinput::Click("Spremi");
    ASSERT_EQ(f->Stanje(), dsBrowse);

    realinput::Click("Prikaz sintetičkih konta");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Pregled()->RecordCount() == 1; }));
    realinput::Click("Unos");
    EXPECT_EQ(realinput::FocusedText(), "5") << "the account after 4";
    realinput::Key("Backspace");
    realinput::Type("400");
    realinput::ClickNamed("deNaziv");
    realinput::Type("Prihodi");
    realinput::Click("Spremi");
    ASSERT_EQ(f->Stanje(), dsBrowse);
    // The name typed as "Prihodi" comes back in capitals, and the code is padded on the left to
    // six characters: three spaces and "400".
    EXPECT_EQ(f->Pregled()->FieldByName("cfKonto")->AsString(), "   400 - PRIHODI");

    realinput::Click("Unos");
    // The proposed code has to be gone completely before "31" is typed, since the field is later
    // expected to hold exactly "31".
    realinput::Key("Backspace Backspace Backspace");
    realinput::Type("31");
    realinput::ClickNamed("deNaziv");
    realinput::Type("Zalihe");
    // Both answers are registered before the click, because the boxes run their own loops while
    // the save is still in progress. Account 31 begins with 3, while this test has entered only
    // class 4.
    realinput::When("Kontaro", [] { realinput::Click("OK"); });
    realinput::When("Obavijest", [] { realinput::Click("OK"); });
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Obavijest"); }));
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos") << "the account stays in edit";
    EXPECT_EQ(f->Polje("Konto")->Text(), "31");
    vcl::views::ActivateWindowOf(*f);  // the offscreen platform gives no window the keyboard back after a box
    Aktivan("Kontni plan");
    realinput::Click("Odustani");
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled");
}

TEST_F(StvarniUlazKonta, ATaxGroupIsEnteredWithItsAccountPickedFromTheChart)
{
    KreirajTablice(skupne_, {"porPromet"});
    DodajKonto("2", "Kratkotrajne obveze", "S");
    DodajKonto("2400", "Obveze za PDV", "A");
    Pozovi1500400PorPromet("meni");
    auto* f = dynamic_cast<Tfm1500400PorPromet*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    Aktivan("Tarifne skupine poreza na promet");
    realinput::Click("Unos");
    EXPECT_EQ(realinput::FocusedText(), "1");
    realinput::ClickNamed("deNaziv");
    realinput::Type("Opća stopa");
    realinput::ClickNamed("deStopa");
    EXPECT_EQ(realinput::FocusedText(), "0") << "the rate is edited as a plain number";
    // Removes the "0" already in the field, so that "25 %" is typed into an empty one. The sign is
    // accepted on input and the stored rate is the number 25.
    realinput::Key("End Backspace");
    realinput::Type("25 %");
    realinput::ClickNamed("deKonto");
    NacinIzlazaIzSifrarnika = 3;  // the picker closes after the choice
    // "O" begins "Obveze za PDV", the name of account 2400, but not the name of class 2, so Return
    // takes 2400.
    realinput::Type("O");
    Aktivan("Izbornik - Kontni plan");
    realinput::Key("Return");
    EXPECT_EQ(Screen->ActiveForm(), f) << "the calling window is active again";
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->konto.sifra->Text() == "2400"; })) << f->konto.sifra->Text();
    EXPECT_EQ(f->konto.naziv->Text(), "A Obveze za PDV");
    realinput::Click("Spremi");
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_DOUBLE_EQ(f->Pregled()->FieldByName("Stopa")->AsFloat(), 25.0);
    // The setting is a global that outlives the window, so it goes back to 0 for the tests that
    // follow.
    NacinIzlazaIzSifrarnika = 0;
}

TEST_F(StvarniUlazKonta, ABusinessUnitIsEnteredAndSavedWithEnter)
{
    KreirajTablice(firma_, {"jedinice"});
    Pozovi1500500Jedinice("meni");
    auto* f = dynamic_cast<Tfm1500500Jedinice*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    Aktivan("Poslovne jedinice u firmi");
    realinput::Click("Unos");
    EXPECT_EQ(realinput::FocusedText(), "1");
    realinput::Click("skladište, prodavaonica");
    realinput::ClickNamed("deNaziv");
    realinput::Type("Skladište Dubrava");
    realinput::ClickNamed("deAdresa");
    realinput::Type("Avenija Dubrava 1");
    realinput::Key("Return");  // "Sljedeći": saved, the next unit starts
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Polje("Sifra")->Text() == "2"; }));
    // The type chosen for the first unit is carried over to the next one, although nobody clicked
    // it again.
    EXPECT_EQ(f->rgTip->ItemIndex(), 2);
    // Drops the second unit, which Return had started with code 2, so just the saved one is
    // counted.
    realinput::Click("Odustani");
    ASSERT_EQ(f->Pregled()->RecordCount(), 1);
    EXPECT_EQ(f->Pregled()->FieldByName("cfTip")->AsString(), "skladište");
    EXPECT_EQ(f->Pregled()->FieldByName("Adresa")->AsString(), "Avenija Dubrava 1");
}

}  // namespace

}  // namespace kontaro
