// The year's payroll prints as a clerk asks for them: real Qt mouse and key
// events to the request window, the tax card PK of one employee (the all
// box cleared, his code typed, a wrong year mended) and the summary posting
// card of a unit (the criterion clicked, the unit typed, the box ticked),
// each preview made with Alt+P and closed.
#include "kontaro/payroll/tests/MjesecPlaceTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Fixture for input through real events. These take effect some time after they are sent, so the
// test waits for a visible result before the next step instead of checking at once.
class StvarniUlazGodine : public MjesecPlaceTest {
protected:
    void SetUp() override
    {
        MjesecPlaceTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
        // The period has a pay date in 1998, and the test expects that year already filled in when
        // the window opens.
        Isplata("19980301", EncodeDate(1998, 3, 10), 800, "Ožujak");
        Radnik(1, "Anić", "Ana");
        Radnik(2, "Žagar", "Luka");
        Placa("19980301", 1, {5000, 1000, 800, 3200, 640, 64});
        // Both employees have pay in March, so the single page expected later shows that the typed
        // code limits the print.
        Placa("19980301", 2, {7000, 1400, 800, 4800, 1100, 110});
    }
    // Takes things down in the reverse order: windows close while the input session still exists,
    // then the session ends, then the base cleans up.
    void TearDown() override
    {
        ZatvoriProzore();
        sesija_.reset();
        MjesecPlaceTest::TearDown();
    }
    // Waits until the window with this title is active, since keys go to whichever window has the
    // focus. A failed ASSERT here leaves this helper only.
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    // Handles waiting messages first, so that a preview just closed is no longer counted.
    static std::size_t OtvoreniPregledi()
    {
        Application->ProcessMessages();
        return Pregledi().size();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazGodine, TheTaxCardOfOneEmployeeAndTheSummaryCardOfAUnitAreTypedForAndPreviewed)
{
    Pozovi3101300OpRepUpit(6);
    auto* u = Aktivni<Tfm3101300OpRepUpit>();
    ASSERT_NE(u, nullptr);
    Aktivan("Obračun plaća - izvještaji");
    ASSERT_EQ(u->PageControl->ActivePage(), u->pgPK);
    EXPECT_EQ(u->edPKGodina->Text(), "1998");
    realinput::Click("Ispis za sve djelatnike");
    ASSERT_TRUE(realinput::WaitUntil([u] { return !u->cbPKSvi->Checked(); }));
    realinput::ClickNamed("edPKGodina");
    realinput::Key("Ctrl+A");
    // The letter is refused and the digits stay, giving "198"; the field is then selected whole
    // and typed again.
    realinput::Type("19x8");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->edPKGodina->Text() == "198"; })) << "digits only";
    realinput::Key("Ctrl+A");
    realinput::Type("1998");
    realinput::ClickNamed("edPKRadnik");
    realinput::Type("2");
    // The name appearing proves that the code has been taken in before Alt+P asks for the print.
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->edPKRadnikNaziv->Text().find("Žagar") != std::string::npos; }));
    realinput::Key("Alt+P");
    Aktivan("Pregled izvještaja - Obrazac PK za 1998");
    ASSERT_EQ(Pregledi().size(), 1u);
    EXPECT_EQ(Pregledi()[0]->lbStranica->Caption(), "od 1") << "the one employee";
    realinput::CloseActiveWindow();
    ASSERT_TRUE(realinput::WaitUntil([] { return OtvoreniPregledi() == 0; }));

    // After the preview closes, the request window is brought back to the front so the next clicks
    // reach it.
    vcl::views::ActivateWindowOf(*u);
    Aktivan("Obračun plaća - izvještaji");
    realinput::Click("Kartica knjiženja djelatnika");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->PageControl->ActivePage() == u->pgKardj; }));
    realinput::Click("Organizacijsku jedinicu");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->rgKardjKriterij->ItemIndex() == 1; }));
    const std::string poruka = Application->Title.empty() ? kNazivProizvoda : Application->Title;
    bool odgovoreno = false;
    // The answer is set up before Alt+P, because the message appears in the course of that print.
    // It is recognised by its title, the application's own or, when that is empty, the product
    // name.
    realinput::When(poruka, [&odgovoreno] {
        odgovoreno = true;
        realinput::Key("Return");
    });
    realinput::Key("Alt+P");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->ActiveControl() == u->edKardjJedinica; }))
        << "no unit typed: the message, then the unit's edit";
    EXPECT_TRUE(odgovoreno);
    EXPECT_EQ(OtvoreniPregledi(), 0u);
    // No click is needed first: after the message the focus is already in the unit's field, as
    // just checked.
    realinput::Type("1");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->edKardjJedinicaNaziv->Text() == "Uprava"; }));
    realinput::Click("Ispis samo sumarne kartice za sve djelatnike iz kriterija");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->cbKardjSumarna->Checked(); }));
    realinput::Key("Alt+P");
    Aktivan("Pregled izvještaja - Kartica knjiženja djelatnika godina 1998");
    ASSERT_EQ(Pregledi().size(), 1u);
    EXPECT_EQ(Pregledi()[0]->lbStranica->Caption(), "od 2") << "one summary card of two pages";
    realinput::CloseActiveWindow();
    ASSERT_TRUE(realinput::WaitUntil([] { return OtvoreniPregledi() == 0; }));
    // The window must be usable again once its preview is closed.
    EXPECT_TRUE(u->bbIzlaz->Enabled());
}

}  // namespace

}  // namespace kontaro
