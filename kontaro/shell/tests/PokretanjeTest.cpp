// The start-up in its order, repair mode, and the login from the command line.
#include "kontaro/common/testing/LjuskaTest.h"
#include "kontaro/shell/Pokretanje.h"
#include "kontaro/data/ZastitaTablica.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/registers/_1500803KorisniciUpit.h"
#include "kontaro/shell/_0002500Indeksi.h"
#include "kontaro/shell/_1110100GlavnaForma.h"
#include "platform/base/Paths.h"
#include "platform/db/Session.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Printers.h"
#include "platform/win/Registry.h"

#include <filesystem>

namespace kontaro {

namespace {
// Runs the whole start-up through PokreniKontaro and watches it from the KorakPokretanja hook,
// which receives the name of each step. A test sets the command line, installs the hook and queues
// answers for the modal windows before it starts the program, because the call returns only at the
// end. Tests that reach the message loop end it with a timer started in the step "petlja". The
// hook and the command line are global, so the fixture resets them after each test.
class Pokretanje : public LjuskaTest {
protected:
    // The hook goes first, since its lambda refers to local variables of a test that has already
    // ended. The timer and the command line follow, before the base class clears its own state.
    void TearDown() override
    {
        KorakPokretanja = nullptr;
        zatvori_.reset();
        // One argument, the program name alone, so the next test does not log in with this test's
        // user and password.
        InitCommandLine(1, std::vector<const char*>{"kontaro"}.data());
        LjuskaTest::TearDown();
    }
    void Naredba(std::vector<const char*> argumenti)
    {
        // Puts the program name in front, as in argv: {"1", "korisnik"} becomes three arguments.
        // The vector is taken by value, so the caller's list stays as it was.
        argumenti.insert(argumenti.begin(), "kontaro");
        InitCommandLine(int(argumenti.size()), argumenti.data());
    }
    // Someone ends the program from the running message loop.
    void ZatvoriIzPetlje()
    {
        // The fixture owns the timer because the hook returns before the timer fires; a local one
        // would be destroyed at once.
        zatvori_ = std::make_unique<TTimer>(nullptr);
        zatvori_->SetInterval(10);
        zatvori_->OnTimer = [this](TObject*) {
            // Close asks a question in a modal window, and messages keep running meanwhile.
            // Switching the timer off first keeps it from closing the program a second time.
            zatvori_->SetEnabled(false);
            fm1110100GlavnaForma->Close();
        };
        zatvori_->SetEnabled(true);
    }
    std::vector<std::string> koraci;

private:
    std::unique_ptr<TTimer> zatvori_;
};

TEST_F(Pokretanje, TheStepsRunInTheirOrderAndThePasswordsGoAtTheEnd)
{
    Naredba({"1", "korisnik"});
    std::string privatni;
    bool lozinkaUSesiji = false;
    KorakPokretanja = [&](const std::string& k) {
        koraci.push_back(k);
        // Taken while the session is open, to be compared after the end: the password must be
        // present here and gone once PokreniKontaro has returned.
        if (k == "sesija") {
            privatni = Session().PrivateDir;
            lozinkaUSesiji = Session().HasPassword(CitajLozinkuTablica(PutSistem));
        }
        if (k == "petlja") {
            EXPECT_EQ(TekuciKorisnik, 1);
            EXPECT_FALSE(fm1110100GlavnaForma->sbProjektant->Visible());
            EXPECT_EQ(BrojStanica(), 1) << "the workstation is logged on";
            ZatvoriIzPetlje();
        }
    };
    // Queued before the start, since the question comes up inside PokreniKontaro. Answer 1
    // confirms the end.
    DialogScript script;
    OdgovoriPoruci(script, "Kraj rada sa programom?", 1);
    EXPECT_EQ(PokreniKontaro(), 0);
    // The date picker is made once, after the main window and before the log-on.
    EXPECT_EQ(koraci,
              (std::vector<std::string>{"putanje",
                                        "lozinka_sesije",
                                        "sesija",
                                        "zvuk",
                                        "ucitavanje",
                                        "jednokorisnicki",
                                        "aplikacija",
                                        "glavna_forma",
                                        "datum",
                                        "prijava_stanice",
                                        "ucitavanje_skriveno",
                                        "prijava",
                                        "petlja",
                                        "lozinke_uklonjene"}));
    EXPECT_EQ(privatni, "c:\\temp");
    EXPECT_TRUE(lozinkaUSesiji);
    EXPECT_EQ(Session().NetFileDir, "") << "single-user operation clears both directories";
    EXPECT_FALSE(Session().HasPassword(CitajLozinkuTablica(PutSistem)));
    EXPECT_EQ(fm1110100GlavnaForma, nullptr);
    EXPECT_EQ(BrojStanica(), 0) << "the workstation's record is free after the end";
}

TEST_F(Pokretanje, ThePasswordOnTheCommandLineLogsInAndIsBlankedWhereOtherUsersSeeIt)
{
    // Writable arrays and not literals, because the start-up overwrites the password in place.
    char program[] = "kontaro", sifra[] = "1", lozinka[] = "korisnik";
    char* argv[] = {program, sifra, lozinka};
    InitProcessCommandLine(3, argv);
    std::string vidljivo = "?";
    KorakPokretanja = [&](const std::string& k) {
        // "putanje" is the first step reported, so reading the array here shows that the password
        // was blanked before it. The login in the later step still succeeds, which means the value
        // was kept elsewhere first.
        if (k == "putanje") vidljivo = lozinka;
        if (k != "petlja") return;
        EXPECT_EQ(TekuciKorisnik, 1) << "logged in by the command line";
        ZatvoriIzPetlje();
    };
    DialogScript script;
    OdgovoriPoruci(script, "Kraj rada sa programom?", 1);
    EXPECT_EQ(PokreniKontaro(), 0);
    EXPECT_EQ(vidljivo, "") << "blanked before the first step";
    EXPECT_STREQ(sifra, "1");
}

TEST_F(Pokretanje, RepairModeRunsOnlyTheIndexRebuild)
{
    Naredba({"popravak"});
    KorakPokretanja = [&](const std::string& k) { koraci.push_back(k); };
    DialogScript script;
    // Repair mode shows one window. The script checks it while it is open and leaves by its exit
    // button, so no index is rebuilt in the test.
    script.Expect({.kind = "form", .name = "fm0002500Indeksi"}).Do([](const ModalQuestion& q) {
        auto* f = dynamic_cast<Tfm0002500Indeksi*>(static_cast<TCustomForm*>(q.window));
        EXPECT_TRUE(f->Popravak);
        EXPECT_NE(f->Caption().find(" - POPRAVAK INDEKSNIH DATOTEKA"), std::string::npos);
        EXPECT_TRUE(f->bbIndeksiraj->Enabled());
        vcltest::Click(f->bbIzlaz);
        return ModalAnswer{};
    });
    EXPECT_EQ(PokreniKontaro(), 0);
    // Four steps only: neither the session nor the main window is reached, but the passwords are
    // still removed at the end.
    EXPECT_EQ(koraci, (std::vector<std::string>{"putanje", "lozinka_sesije", "popravak", "lozinke_uklonjene"}));
}

TEST_F(Pokretanje, AWrongCommandLineLeavesTheLoginWaitingAndItsPrekidEndsTheProgram)
{
    Naredba({"1", "kriva"});
    int pokusaji = -1;
    bool onemogucena = false;
    KorakPokretanja = [&](const std::string& k) {
        koraci.push_back(k);
        if (k != "prijava") return;
        auto* f = dynamic_cast<Tfm1500803KorisniciUpit*>(FormaKlase("Tfm1500803KorisniciUpit"));
        ASSERT_NE(f, nullptr);
        pokusaji = f->BrojPokusaja();
        onemogucena = !fm1110100GlavnaForma->Enabled();
        // Without this click the login window would go on waiting. The main window is disabled
        // behind it, and the failed attempt from the command line has not been counted against the
        // user.
        vcltest::Click(f->bbIzlaz);
    };
    EXPECT_EQ(PokreniKontaro(), 1) << "nobody logged in";
    EXPECT_EQ(pokusaji, 0);
    EXPECT_TRUE(onemogucena);
    EXPECT_EQ(koraci.back(), "lozinke_uklonjene");
}

TEST_F(Pokretanje, TheDesignerSeesHisModuleButton)
{
    Naredba({"0", "projektant"});
    bool vidljiv = false;
    std::unique_ptr<TTimer> sakrij;
    KorakPokretanja = [&](const std::string& k) {
        if (k == "prijava") vidljiv = fm1110100GlavnaForma->sbProjektant->Visible();
        if (k == "petlja") {
            sakrij = std::make_unique<TTimer>(nullptr);
            sakrij->SetInterval(10);
            sakrij->OnTimer = [&](TObject*) {
                sakrij->SetEnabled(false);
                // Hiding the main window ends the loop without the closing question, so this test
                // needs no script. The timer is a local of the test and outlives the call to
                // PokreniKontaro.
                fm1110100GlavnaForma->Hide();
            };
            sakrij->SetEnabled(true);
        }
    };
    EXPECT_EQ(PokreniKontaro(), 0);
    EXPECT_TRUE(vidljiv);
    EXPECT_EQ(TekuciKorisnik, 0);
}

// The printer or PDF file chosen in the last run is the printer again; with
// nothing chosen yet and no printer on the machine, the output is one PDF file
// of the user's documents, without a question.
TEST_F(Pokretanje, ThePrinterChosenInTheLastRunIsThePrinterAgain)
{
    Naredba({"popravak"});
    DialogScript script;
    // One expected window for each of the two starts below.
    for (int i = 0; i < 2; ++i)
        script.Expect({.kind = "form", .name = "fm0002500Indeksi"}).Do([](const ModalQuestion& q) {
            vcltest::Click(static_cast<Tfm0002500Indeksi*>(static_cast<TCustomForm*>(q.window))->bbIzlaz);
            return ModalAnswer{};
        });
    PrinterChoice izbor;
    KorakPokretanja = [&](const std::string& k) {
        // Read at the first step, so the printer must have been chosen before it. The second start
        // overwrites the value from the first.
        if (k == "putanje") izbor = Printer()->Choice();
    };
    EXPECT_EQ(PokreniKontaro(), 0);
    // The result depends on the machine: with a default printer no PDF path is set, without one
    // the path must be absolute and end in the fixed file name.
    if (DefaultPrinterName().empty()) {
        EXPECT_EQ(std::filesystem::path(izbor.pdfPath).filename(), "Kontaro - ispis.pdf") << izbor.pdfPath;
        EXPECT_TRUE(std::filesystem::path(izbor.pdfPath).is_absolute()) << izbor.pdfPath;
    } else {
        EXPECT_EQ(izbor.pdfPath, "") << "the default printer";
    }
    const std::string pdf = "/srv/ispisi/kontaro.pdf";
    // Written between the two starts, as a choice in an earlier run would have left it.
    ASSERT_TRUE(WriteRegistryFileValue(DatotekaPostavki(), "Software\\Kontaro\\Ispis", "PdfFile", pdf));
    EXPECT_EQ(PokreniKontaro(), 0);
    EXPECT_EQ(izbor.pdfPath, pdf);
    EXPECT_EQ(script.Pending(), 0u);
}
}  // namespace

}  // namespace kontaro
