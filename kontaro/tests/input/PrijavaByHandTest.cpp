// The login as a person meets it at start-up, with real keys: the dialog over
// the disabled main window, the right password, three wrong ones ending the
// program, and the designer called with Ctrl+P.
#include "kontaro/common/testing/LjuskaTest.h"
#include "kontaro/registers/_1500803KorisniciUpit.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/shell/Pokretanje.h"
#include "kontaro/shell/_1110100GlavnaForma.h"
#include "platform/testing/RealInput.h"

#include <algorithm>

namespace kontaro {

namespace {

// Starts the whole program without a user on the command line, so that it stops at the login, and
// answers the dialog with real keys. Each test hangs a function on KorakPokretanja that acts only
// at the step "prijava" and registers there what to do once the dialog appears. PokreniKontaro
// then runs the program to its end, and the checks follow after it returns. What has to be known
// about the windows is therefore copied into variables while they still exist.
class PrijavaByHand : public LjuskaTest {
protected:
    void SetUp() override
    {
        LjuskaTest::SetUp();
        std::vector<const char*> naredba{"kontaro"};
        InitCommandLine(int(naredba.size()), naredba.data());
    }
    void TearDown() override
    {
        // The hook captures locals of the test by reference, so it must not outlive the test.
        KorakPokretanja = nullptr;
        LjuskaTest::TearDown();
    }
    // After a login: the state of the main window, then the program quits through its exit question.
    void ZatimKraj()
    {
        // The handler waits for the main window under its own title, which becomes active after
        // the login. It reads the state there because the window is gone when PokreniKontaro
        // returns, and it registers the answer to the exit question before clicking "Kraj".
        realinput::When("Kontaro - knjigovodstvo", [this] {
            omogucena = fm1110100GlavnaForma->Enabled();
            projektant = fm1110100GlavnaForma->sbProjektant->Visible();
            realinput::When("Kontaro", [] { realinput::Click("Kraj"); });
            realinput::Click("Kraj");
        });
    }
    // Joins the visible texts with "|" after each, so a message and its button can be checked as
    // one piece, such as "Probajte ponovo.|OK|".
    static std::string Poruka()
    {
        std::string tekst;
        for (const std::string& t : realinput::VisibleTexts()) tekst += t + "|";
        return tekst;
    }
    // The starting values are the opposite of what an ordinary login must give, so that test fails
    // if the handler never runs. For the designer it is omogucena that shows the handler ran.
    bool omogucena = false, projektant = true;
};

TEST_F(PrijavaByHand, TheRightPasswordOpensTheDisabledMainWindow)
{
    realinput::Session osoba;
    bool onemogucena = false;
    std::string imena;
    KorakPokretanja = [&](const std::string& korak) {
        if (korak != "prijava") return;
        // Read at the step itself, before the dialog has been answered.
        onemogucena = !fm1110100GlavnaForma->Enabled();
        realinput::When("Identifikacija korisnika", [&] {
            if (auto* f = dynamic_cast<Tfm1500803KorisniciUpit*>(FormaKlase("Tfm1500803KorisniciUpit")))
                imena = f->lsbNaziv->Items().Text();
            realinput::Key("Tab");
            realinput::Type("korisnik");
            realinput::Key("Return");
        });
        ZatimKraj();
    };
    EXPECT_EQ(PokreniKontaro(), 0);
    EXPECT_TRUE(onemogucena) << "the main window waits behind the login";
    // Items().Text() ends each line with CR LF, so this value means exactly one name in the list.
    EXPECT_EQ(imena, "Korisnik\r\n") << "the designer is never listed";
    EXPECT_TRUE(omogucena);
    EXPECT_FALSE(projektant);
    EXPECT_EQ(TekuciKorisnik, 1);
}

TEST_F(PrijavaByHand, ThreeWrongPasswordsEndTheProgramAfterTheThirdMessage)
{
    realinput::Session osoba;
    std::vector<std::string> poruke;
    KorakPokretanja = [&](const std::string& korak) {
        if (korak != "prijava") return;
        realinput::When("Identifikacija korisnika", [&] {
            // Tab is pressed once only; the later attempts type straight away and so rely on the
            // password field having the focus after each message.
            realinput::Key("Tab");
            for (int i = 0; i < 3; ++i) {
                realinput::Type("Korisnik");  // the case counts
                // Registered anew for every attempt, before the Return that brings up the message.
                realinput::When("Kontaro", [&] {
                    poruke.push_back(Poruka());
                    realinput::Key("Return");
                });
                realinput::Key("Return");
            }
        });
    };
    // No exit question is prepared here, since the program ends by itself with code 1 after the
    // third message.
    EXPECT_EQ(PokreniKontaro(), 1) << "nobody logged in";
    ASSERT_EQ(poruke.size(), 3u);
    // Index 1 is the second message, which still invites another try; index 2 is the third, whose
    // button ends the program.
    EXPECT_NE(poruke[1].find("Probajte ponovo.|OK|"), std::string::npos) << poruke[1];
    EXPECT_NE(poruke[2].find("Prekid upisivanja lozinke i izlaz iz programa!|Prekid|"), std::string::npos) << poruke[2];
    EXPECT_EQ(fm1110100GlavnaForma, nullptr);
}

TEST_F(PrijavaByHand, CtrlPAndTheDesignersPasswordShowTheDesignersButton)
{
    realinput::Session osoba;
    std::string natpis;
    KorakPokretanja = [&](const std::string& korak) {
        if (korak != "prijava") return;
        realinput::When("Identifikacija korisnika", [&] {
            realinput::Key("Tab");
            realinput::Key("Ctrl+P");
            const auto tekstovi = realinput::VisibleTexts();
            // The prompt must match a whole visible text. natpis stays empty otherwise, and the
            // check after the run fails.
            if (std::find(tekstovi.begin(), tekstovi.end(), "Projektant vaša lozinka je ...") != tekstovi.end())
                natpis = "Projektant vaša lozinka je ...";
            realinput::Type("projektant");
            realinput::Key("Return");
        });
        ZatimKraj();
    };
    EXPECT_EQ(PokreniKontaro(), 0);
    EXPECT_EQ(natpis, "Projektant vaša lozinka je ...");
    // The designer runs as user 0, while the ordinary login above gives user 1.
    EXPECT_EQ(TekuciKorisnik, 0);
    EXPECT_TRUE(omogucena);
    EXPECT_TRUE(projektant);
}

}  // namespace

}  // namespace kontaro
