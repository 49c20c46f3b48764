// The request of the partner lists: each register asks for its tab, the
// criteria are checked before anything is made, "I&zlaz" waits for a report
// prepared for the screen, and a person's way from the register to the preview.
#include "kontaro/common/_0002000Preview.h"
#include "kontaro/registers/_1500102PartneriRepUpit.h"
#include "kontaro/registers/tests/PartneriTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Tests the request window of the partner lists from the tab it opens on to the finished preview.
// Upit and Pregled look up the request window and the preview among the open forms, and a null
// result means that there is none, which the tests use as evidence that nothing was made. The
// tests on this fixture press buttons through vcltest and answer messages from a DialogScript. The
// derived fixture below adds a realinput session for the way a person takes.
class PartneriRepUpit : public PartneriTest {
protected:
    Tfm1500102PartneriRepUpit* Upit()
    {
        return dynamic_cast<Tfm1500102PartneriRepUpit*>(FormaKlase("Tfm1500102PartneriRepUpit"));
    }
    static Tfm0002000Preview* Pregled()
    {
        // Searches from the last form to the first, so with several previews open the one with the
        // highest index is returned.
        for (int i = Screen->FormCount() - 1; i >= 0; --i)
            if (auto* p = dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i))) return p;
        return nullptr;
    }
};

TEST_F(PartneriRepUpit, EachRegisterAsksForItsOwnTab)
{
    Tfm1500100Partneri* f = OtvoriPartnere();
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    Tfm1500102PartneriRepUpit* u = Upit();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Caption(), "Poslovni partneri i suradnici - izvještaji");
    EXPECT_EQ(u->PageControl->ActivePage(), u->tsPartneriPopis);
    Pozovi1500200Suradnici("meni", "");
    // The same button on the other register must reuse the request window that is already open and
    // just switch its tab.
    ASSERT_TRUE(vcltest::Click(dynamic_cast<Tfm1500200Suradnici*>(Screen->ActiveForm())->bbIspis));
    EXPECT_EQ(Upit(), u) << "one request window";
    EXPECT_EQ(u->PageControl->ActivePage(), u->tsSuradniciPopis);
    // 7 belongs to no tab, so the call has to leave the current page as it is.
    u->IzaberiIzvjestaj(7);
    EXPECT_EQ(u->PageControl->ActivePage(), u->tsSuradniciPopis) << "other numbers change nothing";
}

TEST_F(PartneriRepUpit, CriteriaAreCheckedBeforeAnythingIsMade)
{
    Pozovi1500102PartneriRepUpit(0);
    Tfm1500102PartneriRepUpit* u = Upit();
    ASSERT_NE(u, nullptr);
    // Each case holds its name, the step that spoils the criteria, the expected message and the
    // control that must get the focus. The controls belong to the open window, so the table is
    // built after it.
    struct Slucaj {
        const char* ime;
        std::function<void()> postavi;
        const char* poruka;
        TWinControl* fokus;
    };
    // Returns the criteria to a state with nothing to refuse, so that a case fails only through
    // its own step. The texts are not cleared: the "x" of the code range stays in the field, and
    // the later cases must still report their own field because all partners are chosen again.
    const auto cisto = [u] {
        u->cbPartneriPopisSvi->SetChecked(true);
        u->rgRedoslijedPartneriPopis->SetItemIndex(0);
        u->cbPartneriPopisDjelatnost->SetChecked(false);
        u->cbPartneriPopisFilter->SetChecked(false);
        u->cbPartneriPopisSadrzi->SetChecked(false);
    };
    const Slucaj slucajevi[] = {
        {"a letter range needs both letters",
         [u] {
             u->cbPartneriPopisSvi->SetChecked(false);
             u->edPartneriPopisOd->SetText("A");
             u->edPartneriPopisDo->SetText("");
         },
         "Neispravan unos!",
         u->edPartneriPopisDo},
        {"a code range needs whole numbers",
         [u] {
             u->cbPartneriPopisSvi->SetChecked(false);
             // Order 1 makes the range one of codes. The upper bound "9" is valid, so the focus
             // must go to the lower one, which holds "x".
             u->rgRedoslijedPartneriPopis->SetItemIndex(1);
             u->edPartneriPopisOd->SetText("x");
             u->edPartneriPopisDo->SetText("9");
         },
         "Neispravan broj!",
         u->edPartneriPopisOd},
        {"the activity is a number",
         [u] {
             u->cbPartneriPopisDjelatnost->SetChecked(true);
             u->edPartneriPopisDjelatnost->SetText("");
         },
         "Neispravan broj!",
         u->edPartneriPopisDjelatnost},
        {"the filter needs its keywords",
         [u] {
             u->cbPartneriPopisFilter->SetChecked(true);
             u->edPartneriPopisFilter->SetText("");
         },
         "Neispravan unos!",
         u->edPartneriPopisFilter},
        {"the contained text is given",
         [u] {
             u->cbPartneriPopisSadrzi->SetChecked(true);
             u->edPartneriPopisSadrzi->SetText("");
         },
         "Neispravan unos!",
         u->edPartneriPopisSadrzi},
    };
    DialogScript script;
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        cisto();
        s.postavi();
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(Pregled(), nullptr) << "nothing made";
        EXPECT_EQ(vcltest::FocusedControl(u), s.fokus);
    }
    // Every prepared answer was used, so each of the five cases really showed its message.
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(PartneriRepUpit, ExitWaitsForAReportPreparedForTheScreen)
{
    Pozovi1500102PartneriRepUpit(0);
    Tfm1500102PartneriRepUpit* u = Upit();
    ASSERT_NE(u, nullptr);
    // Stands in for a report being prepared. The matching -1 below ends it and must enable the
    // button again.
    u->PromijeniBrojPregleda(+1);
    EXPECT_FALSE(u->bbIzlaz->Enabled());
    // Close is called directly, past the disabled button, to show that the window itself refuses
    // as well.
    u->Close();
    EXPECT_TRUE(u->Visible()) << "the window stays while a report reads it";
    u->PromijeniBrojPregleda(-1);
    EXPECT_TRUE(u->bbIzlaz->Enabled());
}

// Adds a realinput session to the fixture above. No window is open yet when SetUp ends, so the
// session is there before the test shows one, and TearDown closes the windows before ending it.
class PartneriRepUpitRukom : public PartneriRepUpit {
protected:
    void SetUp() override
    {
        PartneriRepUpit::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        ZatvoriProzore();
        sesija_.reset();
        PartneriRepUpit::TearDown();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(PartneriRepUpitRukom, ARangeByNameIsTypedAndPrintedToTheScreen)
{
    DodajPartnera(1, "Alfa");
    DodajPartnera(2, "Bzzz");
    DodajPartnera(3, "Cezar");
    // Adds 196 partners, numbers 4 to 199. With Alfa and Bzzz that makes 198 names under A and B,
    // the total expected on the report, while Cezar stays outside.
    for (int i = 4; i < 200; ++i) DodajPartnera(i, "Beta " + std::to_string(i));
    Pozovi1500102PartneriRepUpit(0);
    Tfm1500102PartneriRepUpit* u = Upit();
    ASSERT_NE(u, nullptr);
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil(
        [] { return realinput::ActiveWindowTitle() == "Poslovni partneri i suradnici - izvještaji"; }));
    realinput::Settle();
    vcl::views::RefreshAll();
    realinput::Click("Ispis svih partnera");
    realinput::ClickNamed("edPartneriPopisOd");
    realinput::Type("A");
    realinput::ClickNamed("edPartneriPopisDo");
    // The upper letter covers the names that begin with it. "Bzzz" sorts after the bare "B" and
    // must still be printed.
    realinput::Type("B");
    bool izlazZatvoren = false;
    // The button is disabled only while the preview is being prepared, so its state is noted at
    // the moment that window appears. Once the click has been handled it would be too late.
    realinput::When("Pregled izvještaja - Popis poslovnih partnera - firmi",
                    [&] { izlazZatvoren = !u->bbIzlaz->Enabled(); });
    realinput::Click("Ispis");
    ASSERT_TRUE(realinput::WaitUntil([] { return Pregled() != nullptr; }));
    EXPECT_TRUE(izlazZatvoren) << "\"I&zlaz\" disabled while the preview was prepared";
    EXPECT_TRUE(u->bbIzlaz->Enabled());
    auto stranice = Pregled()->QRPreview->QRPrinter();
    ASSERT_TRUE(stranice);
    // The pages are searched only after the printer has finished, as the total could otherwise be
    // missed.
    ASSERT_TRUE(realinput::WaitUntil([&] { return stranice->Finished(); }));
    bool bzzz = false, cezar = false, ukupno = false;
    for (int i = 0; i < stranice->PageCount(); ++i) {
        // Each flag stays true once the text is found, so the page on which it stands does not
        // matter.
        bzzz = bzzz || stranice->FindText(i, "Bzzz");
        cezar = cezar || stranice->FindText(i, "Cezar");
        ukupno = ukupno || stranice->FindText(i, "Ukupno ispisano partnera: 198");
    }
    EXPECT_TRUE(bzzz);
    EXPECT_FALSE(cezar);
    EXPECT_TRUE(ukupno);
}

}  // namespace

}  // namespace kontaro
