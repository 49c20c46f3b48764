// The pay-out prints asked for as a payroll clerk asks: real Qt mouse and key
// events to the request window, the tab chosen by a click, the period typed,
// the print made with Alt+P into its preview and the preview closed.
#include "kontaro/payroll/tests/IsplataTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Every test starts with one employee who has a single pay row and a total in kPrva, so the tests
// type that period before they print. The shared path is to open the request window, wait for its
// title, pick the tab, type the criteria, and leave the print to Pregledaj.
class StvarniUlazIsplate : public IsplataTest {
protected:
    void SetUp() override
    {
        IsplataTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
        Radnik(1, "Horvat", "Ivan");
        Red(kPrva, 1, 1, 160, 8000);
        Suma(kPrva, 1, {{"Brutto1", 8000}, {"IznosZaIsplatu", 8000}});
    }
    void TearDown() override
    {
        // The windows are closed while the input session still exists. The order mirrors SetUp,
        // with the base fixture last.
        ZatvoriProzore();
        sesija_.reset();
        IsplataTest::TearDown();
    }
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        // A failed ASSERT leaves only this helper, so the calling test still runs its next lines.
        // The title is read again for the message and shows what was active when the wait gave up.
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    // Alt+P on the active tab opens the preview titled `naslov`, which is closed again.
    static void Pregledaj(Tfm3101300OpRepUpit* u, const std::string& naslov)
    {
        realinput::Key("Alt+P");
        Aktivan("Pregled izvještaja - " + naslov);
        EXPECT_FALSE(u->bbIzlaz->Enabled());
        realinput::CloseActiveWindow();
        // A closed preview stays in Pregledi() until the application handles messages, so the wait
        // has to pump them itself.
        ASSERT_TRUE(realinput::WaitUntil([] {
            Application->ProcessMessages();
            return Pregledi().empty();
        }));
        // The request window is brought forward explicitly, so that the caller's next click or
        // Alt+P reaches it.
        vcl::views::ActivateWindowOf(*u);
        Aktivan("Obračun plaća - izvještaji");
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazIsplate, TheSlipsOfATypedPeriodArePreviewed)
{
    Pozovi3101300OpRepUpit(0);
    auto* u = Aktivni<Tfm3101300OpRepUpit>();
    ASSERT_NE(u, nullptr);
    Aktivan("Obračun plaća - izvještaji");
    realinput::Click("Platni listići djelatnika");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->PageControl->ActivePage() == u->pgPlalistici; }));
    EXPECT_EQ(u->edPlalisticiRazdoblje->Text(), kDruga) << "the last period";
    realinput::ClickNamed("edPlalisticiRazdoblje");
    // Selecting the whole text first makes the typed code replace the proposed period instead of
    // being added to it.
    realinput::Key("Ctrl+A");
    realinput::Type(kPrva);
    // The period's name appears once the typed code is found, so this wait keeps Alt+P from
    // running on a half-typed period.
    ASSERT_TRUE(realinput::WaitUntil([u] {
        return u->edPlalisticiRazdobljeNaziv->Text().find("Ožujak") != std::string::npos;
    })) << u->edPlalisticiRazdobljeNaziv->Text();
    Pregledaj(u, "Platni listić");
}

TEST_F(StvarniUlazIsplate, ThePayListAndACashSignatureListOfSingleLinesArePreviewed)
{
    Pozovi3101300OpRepUpit(8);
    auto* u = Aktivni<Tfm3101300OpRepUpit>();
    ASSERT_NE(u, nullptr);
    Aktivan("Obračun plaća - izvještaji");
    // Opened with 8, the window already stands on the pay list's tab, so no tab is clicked here.
    ASSERT_EQ(u->PageControl->ActivePage(), u->pgPlalista);
    realinput::ClickNamed("edPlalistaRazdoblje");
    realinput::Key("Ctrl+A");
    realinput::Type(kPrva);
    Pregledaj(u, "Platna lista djelatnika");

    realinput::Click("Potpisna (popisna) lista");
    // Alt+P prints the active tab, so the change must be complete before the criteria are typed.
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->PageControl->ActivePage() == u->pgPotpLista; }));
    realinput::ClickNamed("edPotpListaRazdoblje");
    realinput::Key("Ctrl+A");
    realinput::Type(kPrva);
    // The box starts ticked, so one click clears it, and the criteria read for 9 must then say
    // single spacing.
    realinput::Click("Dvostruki razmak redova");
    ASSERT_TRUE(realinput::WaitUntil([u] { return !u->cbPotplistaDvostrukiRazmak->Checked(); }));
    EXPECT_FALSE(u->KriterijiZaIsplatu(9).dvostruko);
    Pregledaj(u, "Potpisna lista djelatnika - GOTOVINA");
}

}  // namespace

}  // namespace kontaro
