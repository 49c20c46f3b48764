// The two report request windows as a clerk works them: real Qt mouse and
// key events to the windows shown, the employee picked by typing a letter,
// the tab chosen by a click, previews made with Alt+P and closed, and the
// window left with "I&zlaz" once they are gone.
#include "kontaro/payroll/_3000100Radnici.h"
#include "kontaro/payroll/tests/IzvjestajiPlaceTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// The fixture adds one job and the period of March 2026 to the base data, and opens the input
// session before any window is shown. Previews are counted through OtvoreniPregledi after a close,
// because a closed one lingers until messages are handled.
class StvarniUlazIzvjestaja : public IzvjestajiPlaceTest {
protected:
    void SetUp() override
    {
        IzvjestajiPlaceTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
        Posao(1, "Kuhar");
        Razdoblje("20260301", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
    }
    void TearDown() override
    {
        // Windows go first, while the session that drives them is still alive, and the base
        // fixture's data goes last.
        ZatvoriProzore();
        sesija_.reset();
        IzvjestajiPlaceTest::TearDown();
    }
    static void Aktivan(const std::string& naslov)
    {
        // The windows are refreshed before the wait, so the title is compared with their current
        // state.
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    // The previews closed and freed (the application frees a closed window when it next handles messages).
    static std::size_t OtvoreniPregledi()
    {
        Application->ProcessMessages();
        return Pregledi().size();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazIzvjestaja, ALetterInTheEmployeeEditPicksHimAndTwoPreviewsHoldTheWindow)
{
    Radnik(1, "Horvat", "Ivan");
    Radnik(2, "Kovač", "Marija");
    Pozovi3101300OpRepUpit(3);
    auto* u = Aktivni<Tfm3101300OpRepUpit>();
    ASSERT_NE(u, nullptr);
    Aktivan("Obračun plaća - izvještaji");
    // The single-employee choice is made before the employee's edit is clicked and typed into.
    realinput::Click("Jednog djelatnika");
    realinput::ClickNamed("edPlalisticiRadnik");
    // Set before the letter is typed, because that keystroke is what opens the picker.
    NacinIzlazaIzSifrarnika = 3;  // the picker closes after the choice
    realinput::Type("K");
    Aktivan("Izbornik - Popis djelatnika");
    auto* izbornik = dynamic_cast<Tfm3000100Radnici*>(FormaKlase("Tfm3000100Radnici"));
    ASSERT_NE(izbornik, nullptr);
    // The letter that opened the picker also serves as its search: K stands on Kovač and passes
    // over Horvat, who has the lower code.
    EXPECT_EQ(izbornik->Pregled()->FieldByName("Prezime")->AsString(), "Kovač");
    realinput::Key("Return");
    // Return takes the picker's row, and its code 2 comes back into the edit. The wait covers the
    // time the picker needs to close.
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->edPlalisticiRadnik->Text() == "2"; }))
        << u->edPlalisticiRadnik->Text();
    EXPECT_EQ(u->edPlalisticiRadnikNaziv->Text(), "Kovač Marija");
    // Put back to 0 once the choice is made, so that the setting does not reach beyond this
    // picker.
    NacinIzlazaIzSifrarnika = 0;
    vcl::views::ActivateWindowOf(*u);
    Aktivan("Obračun plaća - izvještaji");

    realinput::Click("Obračunska razdoblja");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->PageControl->ActivePage() == u->pgRazdoblja; }));
    realinput::Key("Alt+P");
    Aktivan("Pregled izvještaja - Popis obračunskih razdoblja");
    EXPECT_FALSE(u->bbIzlaz->Enabled());
    // The request window stays usable while a preview is open, so a second Alt+P can add another
    // preview of the same list.
    vcl::views::ActivateWindowOf(*u);
    Aktivan("Obračun plaća - izvještaji");
    realinput::Key("Alt+P");
    ASSERT_TRUE(realinput::WaitUntil([] { return Pregledi().size() == 2; }));
    // The value is the number of previews left after each close: the first pass goes from two to
    // one, the second from one to none. The exit button is checked before each close, so it must
    // still be off with a single preview left.
    for (std::size_t ostalo : {1u, 0u}) {
        EXPECT_FALSE(u->bbIzlaz->Enabled());
        // Both previews carry the same title, so the one to close is chosen from the list and
        // brought forward first.
        vcl::views::ActivateWindowOf(*Pregledi().front());
        Aktivan("Pregled izvještaja - Popis obračunskih razdoblja");
        realinput::CloseActiveWindow();
        ASSERT_TRUE(realinput::WaitUntil([ostalo] { return OtvoreniPregledi() == ostalo; }));
    }
    EXPECT_TRUE(u->bbIzlaz->Enabled());
    vcl::views::ActivateWindowOf(*u);
    Aktivan("Obračun plaća - izvještaji");
    realinput::Key("Alt+Z");
    // The wait looks for the title and does not go through u, since a closed window is freed when
    // messages are handled.
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Obračun plaća - izvještaji"); }));
}

TEST_F(StvarniUlazIzvjestaja, TheStaffWindowPrintsTheJobsTabAndRefusesABadRange)
{
    Pozovi3000400KadRepUpit(0);
    auto* u = Aktivni<Tfm3000400KadRepUpit>();
    ASSERT_NE(u, nullptr);
    Aktivan("Kadrovska evidencija  - izvještaji");
    realinput::Click("   Popis poslova   ");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->PageControl->ActivePage() == u->pgPoslovi; }));
    // Clearing the box for all jobs makes the print depend on the range of codes typed next.
    realinput::Click("Ispis svih poslova");
    ASSERT_FALSE(u->cbPosloviSvi->Checked());
    realinput::ClickNamed("edPosloviSifraOd");
    // The code has a letter in it and the upper end is not typed yet, so the first Alt+P must be
    // refused.
    realinput::Type("1a");
    // The message box carries the application's title, or the product name when that title is
    // empty.
    const std::string poruka = Application->Title.empty() ? kNazivProizvoda : Application->Title;
    // The answer is prepared before Alt+P, since the box has to be answered while it is up.
    realinput::When(poruka, [] {
        EXPECT_EQ(realinput::VisibleTexts().empty(), false);
        realinput::Key("Return");
    });
    realinput::Key("Alt+P");
    // The refusal puts the keyboard back in the lower code's edit. The Ctrl+A below relies on that
    // and clicks nothing.
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->ActiveControl() == u->edPosloviSifraOd; }));
    EXPECT_TRUE(Pregledi().empty());
    realinput::Key("Ctrl+A");
    realinput::Type("1");
    // Tab moves on to the upper code, which makes the range 1 to 5 and takes in job 1 from SetUp.
    realinput::Key("Tab");
    realinput::Type("5");
    realinput::Key("Alt+P");
    Aktivan("Pregled izvještaja - Popis poslova");
    ASSERT_EQ(Pregledi().size(), 1u);
    realinput::CloseActiveWindow();
    ASSERT_TRUE(realinput::WaitUntil([] { return OtvoreniPregledi() == 0; }));
}

}  // namespace

}  // namespace kontaro
