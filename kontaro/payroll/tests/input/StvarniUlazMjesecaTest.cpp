// The month's payroll prints as a clerk asks for them: real Qt mouse and key
// events to the request window, a period code typed wrong and mended on the
// recapitulation's tab, a month without pay and then the paid one typed on
// the form ID's tab, the warning of an unknown municipality answered, and
// then the year's: the tax card PK of one employee (the all box cleared, his
// code typed, a letter in the year dropped) and the summary posting card of a
// unit (the criterion clicked, the missing unit refused, the box ticked);
// each preview made with Alt+P and closed.
#include "kontaro/payroll/tests/MjesecPlaceTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Both tests print from one paid month, March 1998, with totals for two employees, one of them
// living in a municipality the register lacks. Refused or empty prints are tried before the good
// one, so each test also shows that the window can still be used after a refusal.
class StvarniUlazMjeseca : public MjesecPlaceTest {
protected:
    void SetUp() override
    {
        MjesecPlaceTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
        // This pay date is where the window's proposals come from: month 3 on the form ID's tab
        // and year 1998 on the tax card's.
        Isplata("19980301", EncodeDate(1998, 3, 10), 800, "Ožujak");
        Radnik(1, "Anić", "Ana");
        Radnik(2, "Žagar", "Luka");
        // Municipality 77 is what brings up the warning before the form ID is shown.
        Stanuje(2, 77);  // not in the register
        Suma("19980301", 1, {{"Brutto1", 5000}, {"Porez", 300}, {"IznosZaIsplatu", 3500}});
        Suma("19980301", 2, {{"Brutto1", 7000}, {"Porez", 700}, {"IznosZaIsplatu", 4200}});
    }
    void TearDown() override
    {
        // The windows are closed before the session is dropped, and the base fixture is torn down
        // last.
        ZatvoriProzore();
        sesija_.reset();
        MjesecPlaceTest::TearDown();
    }
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    static std::size_t OtvoreniPregledi()
    {
        // Closed previews are freed only while messages are handled, so the count would be too
        // high without this call.
        Application->ProcessMessages();
        return Pregledi().size();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazMjeseca, TheRecapitulationAndTheFormIdAreTypedForAndPreviewed)
{
    Pozovi3101300OpRepUpit(4);
    auto* u = Aktivni<Tfm3101300OpRepUpit>();
    ASSERT_NE(u, nullptr);
    Aktivan("Obračun plaća - izvještaji");
    ASSERT_EQ(u->PageControl->ActivePage(), u->pgRekpod);
    realinput::ClickNamed("edRekpodRazdoblje");
    realinput::Key("Ctrl+A");
    // The code has the right length but names no period, so the name beside it must stay empty.
    realinput::Type("19980399");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->edRekpodRazdoblje->Text() == "19980399"; }));
    EXPECT_EQ(u->edRekpodRazdobljeNaziv->Text(), "") << "no such period";
    realinput::Key("Alt+P");
    // A preview that must not appear cannot be waited for. The input is left to settle first, and
    // then the count is taken.
    realinput::Settle();
    EXPECT_EQ(OtvoreniPregledi(), 0u) << "no totals: nothing to show";
    // The keyboard is still in the period's edit after the empty print. Two backspaces leave
    // 199803, and the 01 typed next makes it 19980301.
    realinput::Key("Backspace Backspace");
    realinput::Type("01");
    // The name turns up once the mended code is found, so Alt+P is held back until then.
    ASSERT_TRUE(realinput::WaitUntil([u] { return !u->edRekpodRazdobljeNaziv->Text().empty(); }));
    EXPECT_TRUE(u->edRekpodRazdobljeNaziv->Text().find("Ožujak") != std::string::npos);
    realinput::Key("Alt+P");
    Aktivan("Pregled izvještaja - Rekapitulacija poduzeća");
    EXPECT_FALSE(u->bbIzlaz->Enabled());
    realinput::CloseActiveWindow();
    ASSERT_TRUE(realinput::WaitUntil([] { return OtvoreniPregledi() == 0; }));

    // With the preview gone, the request window is brought forward again before its next tab is
    // clicked.
    vcl::views::ActivateWindowOf(*u);
    Aktivan("Obračun plaća - izvještaji");
    realinput::Click("Obrazac ID");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->PageControl->ActivePage() == u->pgId; }));
    EXPECT_EQ(u->edIdMjesec->Text(), "3") << "the month of the last pay date";
    realinput::ClickNamed("edIdMjesec");
    realinput::Key("Ctrl+A");
    // No pay date falls in April, so this print opens neither a preview nor the municipality
    // warning, and no answer is prepared for one.
    realinput::Type("4");
    realinput::Key("Alt+P");
    realinput::Settle();
    EXPECT_EQ(OtvoreniPregledi(), 0u) << "nothing paid in April";
    realinput::ClickNamed("edIdMjesec");
    realinput::Key("Ctrl+A");
    realinput::Type("3");
    // The flag tells a preview that came after the warning from one that came without it; the
    // preview's title alone would not show the difference.
    bool upozoren = false;
    realinput::When("Upozorenje", [&upozoren] {
        upozoren = true;
        realinput::Key("Return");
    });
    // Alt+P first brings the warning, which the prepared Return closes, and then the preview
    // awaited on the next line.
    realinput::Key("Alt+P");
    Aktivan("Pregled izvještaja - Obrazac ID u 3 mjesecu 1998 godine");
    EXPECT_TRUE(upozoren) << "the unknown municipality is named before the form";
    ASSERT_EQ(Pregledi().size(), 1u);
    realinput::CloseActiveWindow();
    ASSERT_TRUE(realinput::WaitUntil([] { return OtvoreniPregledi() == 0; }));
    EXPECT_TRUE(u->bbIzlaz->Enabled());
}

TEST_F(StvarniUlazMjeseca, TheTaxCardOfOneEmployeeAndTheSummaryCardOfAUnitAreTypedForAndPreviewed)
{
    Pozovi3101300OpRepUpit(6);
    auto* u = Aktivni<Tfm3101300OpRepUpit>();
    ASSERT_NE(u, nullptr);
    Aktivan("Obračun plaća - izvještaji");
    ASSERT_EQ(u->PageControl->ActivePage(), u->pgPK);
    EXPECT_EQ(u->edPKGodina->Text(), "1998");
    // The box for all employees starts ticked, so this click clears it and the print depends on
    // the code typed below.
    realinput::Click("Ispis za sve djelatnike");
    ASSERT_TRUE(realinput::WaitUntil([u] { return !u->cbPKSvi->Checked(); }));
    realinput::ClickNamed("edPKGodina");
    realinput::Key("Ctrl+A");
    // The x is dropped as it is typed, so the four keys leave the three digits 198.
    realinput::Type("19x8");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->edPKGodina->Text() == "198"; })) << "digits only";
    // The keyboard is still in the year's edit, so the year can be selected and typed again
    // without a click.
    realinput::Key("Ctrl+A");
    realinput::Type("1998");
    realinput::ClickNamed("edPKRadnik");
    realinput::Type("2");
    // The surname shows that code 2 has been looked up before the card is printed.
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->edPKRadnikNaziv->Text().find("Žagar") != std::string::npos; }));
    realinput::Key("Alt+P");
    Aktivan("Pregled izvještaja - Obrazac PK za 1998");
    ASSERT_EQ(Pregledi().size(), 1u);
    // Two employees have totals in the year, so a single page shows that the typed code limited
    // the print.
    EXPECT_EQ(Pregledi()[0]->lbStranica->Caption(), "od 1") << "the one employee";
    realinput::CloseActiveWindow();
    ASSERT_TRUE(realinput::WaitUntil([] { return OtvoreniPregledi() == 0; }));

    vcl::views::ActivateWindowOf(*u);
    Aktivan("Obračun plaća - izvještaji");
    realinput::Click("Kartica knjiženja djelatnika");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->PageControl->ActivePage() == u->pgKardj; }));
    realinput::Click("Organizacijsku jedinicu");
    // The unit is the second choice of the group, hence index 1.
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->rgKardjKriterij->ItemIndex() == 1; }));
    // The box is titled with the application's title, or with the product name when there is none.
    const std::string poruka = Application->Title.empty() ? kNazivProizvoda : Application->Title;
    bool odgovoreno = false;
    // The answer is set up before Alt+P because the box waits for it. The flag records that the
    // box really came.
    realinput::When(poruka, [&odgovoreno] {
        odgovoreno = true;
        realinput::Key("Return");
    });
    realinput::Key("Alt+P");
    // The refusal leaves the keyboard in the unit's edit, and the 1 typed below lands there
    // without a click.
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->ActiveControl() == u->edKardjJedinica; }))
        << "no unit typed: the message, then the unit's edit";
    EXPECT_TRUE(odgovoreno);
    EXPECT_EQ(OtvoreniPregledi(), 0u);
    realinput::Type("1");
    // The unit's name confirms the code before the summary box is ticked and the card printed.
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->edKardjJedinicaNaziv->Text() == "Uprava"; }));
    realinput::Click("Ispis samo sumarne kartice za sve djelatnike iz kriterija");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->cbKardjSumarna->Checked(); }));
    realinput::Key("Alt+P");
    Aktivan("Pregled izvještaja - Kartica knjiženja djelatnika godina 1998");
    ASSERT_EQ(Pregledi().size(), 1u);
    EXPECT_EQ(Pregledi()[0]->lbStranica->Caption(), "od 2") << "one summary card of two pages";
    realinput::CloseActiveWindow();
    ASSERT_TRUE(realinput::WaitUntil([] { return OtvoreniPregledi() == 0; }));
    EXPECT_TRUE(u->bbIzlaz->Enabled());
}

}  // namespace

}  // namespace kontaro
