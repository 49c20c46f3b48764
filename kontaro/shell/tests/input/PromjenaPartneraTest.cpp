// The firms and years window on a data tree of its own: the lists read from
// the directories, the year checks, a firm and a year made from the
// templates (and nothing left behind when a copy fails), deleting, the
// current firm and year, the rule of the only open window, and a second
// workstation that keeps creating and deleting away or holds the exclusive
// lock a while, and a partner picked and handed back with the mouse alone.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/shell/_0005000PromjenaPartnera.h"
#include "kontaro/common/testing/VlastitoStablo.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/VclTesting.h"
#include "platform/vcl/Views.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace kontaro {

namespace fs = std::filesystem;

namespace {

// Owns the window under test through forma_. TearDown frees that window before the base class's
// TearDown runs, also when an ASSERT has ended a test halfway.
class Firme : public VlastitoStablo {
protected:
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so a test that frees the window itself and ends
        // without another one must set forma_ to null, or it would be freed twice here.
        delete forma_;
        forma_ = nullptr;
        VlastitoStablo::TearDown();
    }
    // A firm or year directory made as the templates make them.
    void NapraviGodinu(int firma, int godina) const
    {
        // Accepts a firm directory that already exists, so one firm can be given several years by
        // repeated calls.
        fs::create_directories(Data("partner" + std::to_string(firma)));
        // With the default options the files lying directly in the template are copied and its
        // subdirectories are not. A year that already holds such a file makes the copy throw,
        // which ends the test.
        fs::copy(Data("prazneGod"), Data("partner" + std::to_string(firma) + "/godina" + std::to_string(godina)));
    }
    // Shows the window and remembers it in forma_ without freeing an earlier one, so a test that
    // opens a second window deletes the first beforehand. Directories the window should list must
    // exist before this call.
    Tfm0005000PromjenaPartnera& Otvori()
    {
        forma_ = new Tfm0005000PromjenaPartnera(Application);
        forma_->Show();
        return *forma_;
    }
    // The names directly under data. Tests compare the whole list, so a leftover directory is
    // noticed whatever its name is.
    std::vector<std::string> ImenaUData() const { return stablo_.List("data"); }
    // Fills in the request panel. An empty partner leaves that field as it stands, which suits a
    // request for a year, where the field is disabled. An empty year is written as such, because
    // the year check is tested with it.
    void Upit(const std::string& partner, const std::string& godina)
    {
        if (!partner.empty()) forma_->dePartner->SetText(partner);
        forma_->deGodina->SetText(godina);
    }

    Tfm0005000PromjenaPartnera* forma_ = nullptr;
};

TEST_F(Firme, TheListsComeFromTheDirectoriesAndAMissingPartnerIsToldOnce)
{
    NapraviGodinu(1, 2023);
    // This firm has a directory but no entry in the list of partners. Its code can come only from
    // the directory name.
    fs::create_directories(Data("partner77/godina2020"));
    DialogScript script;
    // The answer is prepared before the window opens, because the message appears while the window
    // reads the directories.
    OdgovoriPoruci(script, "Obrisali ste partnera, za kojeg vodite knjige, iz popisa !", 1);
    auto& f = Otvori();
    EXPECT_EQ(f.lbBrojFirmi->Caption(), "2");
    // Firm 1 has kGodina from the tree and 2023 made above, firm 77 has 2020: two firms and three
    // years.
    EXPECT_EQ(f.lbBrojGodinaSvi->Caption(), "3");
    EXPECT_EQ(f.lbPartnerTekuci->Caption(), "1 - Demo d.o.o.");
    EXPECT_EQ(f.lbGodinaTekuca->Caption(), std::to_string(kGodina));
    EXPECT_EQ(f.lbPartnerStalni->Caption(), "1 - Demo d.o.o.");
    // The current firm and year are selected; the firm has two years.
    EXPECT_EQ(f.Firme()->FieldByName("sifra")->AsInteger(), 1);
    EXPECT_EQ(f.Godine()->FieldByName("godina")->AsInteger(), kGodina);
    EXPECT_EQ(f.lbBrojGodina->Caption(), "2");
    // Firms by name: "Demo d.o.o." before "Ovog partnera ...".
    f.Firme()->Last();
    EXPECT_EQ(f.Firme()->FieldByName("naziv")->AsString(), "Ovog partnera ste obrisali iz popisa");
    EXPECT_EQ(f.lbBrojGodina->Caption(), "1");
}

TEST_F(Firme, TheWorkingTablesGoWithTheWindow)
{
    auto& f = Otvori();
    // The name is copied while the window lives, since it is needed to look for the table after
    // the window is gone.
    const std::string firme = f.Firme()->TableName();
    // A search backwards from position 0 can match only at the start, so this tests the prefix and
    // leaves the rest of the name free.
    EXPECT_EQ(firme.rfind("TMPfirme", 0), 0u);
    EXPECT_EQ(f.Godine()->TableName().rfind("TMPgodine", 0), 0u);
    delete forma_;
    forma_ = nullptr;
    // A separate table object asks whether the file still exists, independently of the deleted
    // window's own tables.
    TTable t;
    t.SetDatabaseName(PutTemp);
    t.SetTableName(firme);
    EXPECT_FALSE(t.Exists());
}

TEST_F(Firme, TheYearMustLieBetween1900And2500)
{
    auto& f = Otvori();
    // The handlers are called directly, without a mouse, and they do not need a sender.
    f.bbOtvoriGodinuClick(nullptr);
    EXPECT_EQ(f.deGodina->Text(), std::to_string(kGodina + 1)) << "the next year is proposed";
    EXPECT_FALSE(f.dePartner->Enabled());
    // The nearest values outside both ends, a text that is not a number, and an empty field.
    for (const char* godina : {"1899", "2501", "20x5", ""}) {
        DialogScript script;
        OdgovoriPoruci(script, "Neispravna poslovna godina !", 1);
        Upit("", godina);
        f.bbOtvaranjeClick(nullptr);
        // A refused year leaves the request open, which is why the loop can try the next value
        // without asking for a new year again.
        EXPECT_TRUE(f.paUpit->Visible()) << godina;
    }
    // Both limits are themselves allowed. A success closes the request, so here it has to be
    // opened again in each round.
    for (int godina : {1900, 2500}) {
        DialogScript script;
        OdgovoriPoruci(script, "Poslovna godina je uspješno otvorena !", 1);
        f.bbOtvoriGodinuClick(nullptr);
        Upit("", std::to_string(godina));
        f.bbOtvaranjeClick(nullptr);
        EXPECT_TRUE(Postoji("partner1/godina" + std::to_string(godina) + "/tables.sqlite")) << godina;
        EXPECT_EQ(TekucaGodina, std::to_string(godina));
        EXPECT_FALSE(f.paUpit->Visible());
    }
    // The year the tree came with, plus 1900 and 2500; the four refused values added nothing.
    EXPECT_EQ(f.lbBrojGodina->Caption(), "3");
}

TEST_F(Firme, AYearAlreadyOnDiskOrInTheListIsRefused)
{
    auto& f = Otvori();
    {
        DialogScript script;
        OdgovoriPoruci(script, "Poslovna godina je već evidentirana za tog partnera!", 1);
        f.bbOtvoriGodinuClick(nullptr);
        // This year is in the window's list, so it is refused there with a message of its own.
        Upit("", std::to_string(kGodina));
        f.bbOtvaranjeClick(nullptr);
    }
    // The list does not know this year, so the request passes the list check and is refused only
    // when the directory is to be made. That gives the other message.
    NapraviGodinu(1, 2030);  // made on disk after the window read the tree
    DialogScript script;
    OdgovoriPoruci(script, "Kreiranje poslovne godine nije uspjelo !", 1);
    // The request is still open after the first refusal, so only the year has to be replaced.
    Upit("", "2030");
    f.bbOtvaranjeClick(nullptr);
    EXPECT_EQ(TekucaGodina, std::to_string(kGodina));
    EXPECT_TRUE(f.paUpit->Visible());
}

TEST_F(Firme, ANewFirmWithItsFirstYearBecomesCurrent)
{
    std::string natpis;
    // The window reports a change of firm through this callback; the text it passes is compared
    // after the firm is made.
    NaPromjenuFirme = [&](const std::string& n) { natpis = n; };
    auto& f = Otvori();
    f.bbOtvoriFirmuClick(nullptr);
    EXPECT_TRUE(f.dePartner->Enabled());
    EXPECT_EQ(f.dePartner->Text(), "");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Partner ne postoji u popisu !", 1);
        // Code 9 is not among the partners, while code 1 below is there but already has a
        // directory. Both refusals keep the request open for the next attempt.
        Upit("9", "2025");
        f.bbOtvaranjeClick(nullptr);
    }
    {
        DialogScript script;
        OdgovoriPoruci(script, "Partner je već otvoren !", 1);
        Upit("1", "2025");
        f.bbOtvaranjeClick(nullptr);
    }
    Upit("2", "2025");
    // Setting the code is enough to bring up the partner's name, before anything is confirmed.
    EXPECT_EQ(f.edPartner->Text(), "Beta d.o.o.");
    DialogScript script;
    OdgovoriPoruci(script, "Poslovni partner i poslovna godina su uspješno otvoreni !", 1);
    f.bbOtvaranjeClick(nullptr);
    EXPECT_EQ(TekuciPartner, "2");
    EXPECT_EQ(TekucaGodina, "2025");
    // The program keeps its paths in the Windows form, while Postoji takes a path relative to the
    // data directory of the test's tree.
    EXPECT_EQ(PutGodine, "C:\\PROGRAM\\data\\partner2\\godina2025");
    EXPECT_EQ(natpis, "Beta d.o.o. god. 2025");
    // A new firm is made from two templates: one for the tables its years share, one for the year
    // itself.
    EXPECT_TRUE(Postoji("partner2/skupnepar/tables.sqlite"));
    EXPECT_TRUE(Postoji("partner2/godina2025/tables.sqlite"));
    EXPECT_EQ(f.lbPartnerTekuci->Caption(), "2 - Beta d.o.o.");
    EXPECT_EQ(f.lbBrojFirmi->Caption(), "2");
    EXPECT_EQ(f.Firme()->FieldByName("sifra")->AsInteger(), 2);
    // The new year's tables open as the firm's tables do.
    TData d;
    EXPECT_NO_THROW(OtvoriTablicu(d.taLockFink, PutGodine));
    // The full listing shows that making the firm added partner2 and nothing else beside it.
    EXPECT_EQ(ImenaUData(),
              (std::vector<std::string>{"partner1", "partner2", "prazneGod", "praznePar", "sistem", "skupne", "temp"}));
}

TEST_F(Firme, AFailedCopyLeavesNothingBehindAndSaysSo)
{
    // The firm's own template stays, so making the firm gets as far as the year and then has to be
    // undone.
    fs::remove_all(Data("prazneGod"));  // the year's template is gone
    auto& f = Otvori();
    f.bbOtvoriFirmuClick(nullptr);
    Upit("3", "2025");
    DialogScript script;
    // The two messages come in this order: first the year that failed, then the firm removed
    // because of it.
    OdgovoriPoruci(script, "Kreiranje poslovne godine nije uspjelo !", 1);
    OdgovoriPoruci(script, "Partner je obrisan jer se nije mogla kreirati poslovna godina za njega !", 1);
    f.bbOtvaranjeClick(nullptr);
    EXPECT_EQ(TekuciPartner, "1");
    // prazneGod is absent because the test removed it, not because of the window.
    EXPECT_EQ(ImenaUData(), (std::vector<std::string>{"partner1", "praznePar", "sistem", "skupne", "temp"}))
        << "no firm directory, whole or half made";
    EXPECT_EQ(f.lbBrojFirmi->Caption(), "1");
}

// While it lives, no file of this process grows beyond `bajtova`: a write past
// that fails as on a disk that is full (the signal it raises is ignored).
class PunDisk {
public:
    // The limit holds for the whole process, not just for the copy, so the object should live no
    // longer than the one action being tested.
    explicit PunDisk(rlim_t bajtova)
    {
        // The previous limit and the previous signal handler are both kept, so that the destructor
        // can put them back.
        getrlimit(RLIMIT_FSIZE, &prije_);
        // By default this signal ends the process. It must be ignored before the limit is lowered,
        // so that a write that is too long returns an error to the code being tested.
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit sada = prije_;
        // Only the soft limit is lowered. The hard one stays as it was, so an ordinary user may
        // raise the soft limit again afterwards.
        sada.rlim_cur = bajtova;
        setrlimit(RLIMIT_FSIZE, &sada);
    }
    ~PunDisk()
    {
        // The limit goes back first and the handler second; in the other order a long write in
        // between could end the process.
        setrlimit(RLIMIT_FSIZE, &prije_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit prije_{};
    void (*signal_)(int) = nullptr;
};

// The disk fills while a year's template is copied: what was made goes, the
// message says the disk is full, and the current firm and year stay.
TEST_F(Firme, AYearTheDiskHasNoRoomForIsRemovedAndTheFullDiskIsSaid)
{
    // The limit is derived from the template's real size: with a file of 100000 bytes it would be
    // 50000, so the copy begins and breaks off partway.
    const auto predlozak = fs::file_size(Data("prazneGod/tables.sqlite"));
    ASSERT_GT(predlozak, 8192u);
    {
        auto& f = Otvori();
        f.bbOtvoriGodinuClick(nullptr);
        Upit("", "2031");
        DialogScript script;
        OdgovoriPoruci(script, "Kreiranje poslovne godine nije uspjelo !\r\nNa disku nema dovoljno mjesta.", 1);
        {
            // The limit covers just the click. The window is opened and the results are checked
            // under the normal limit.
            PunDisk pun(predlozak / 2);
            f.bbOtvaranjeClick(nullptr);
        }
        // Nothing pending means that the expected message really appeared and was answered.
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(TekucaGodina, std::to_string(kGodina));
        EXPECT_EQ(stablo_.List("data/partner1"), (std::vector<std::string>{"godina2024", "skupnepar"}))
            << "no year directory, whole or half made";
        // The year must be missing from the window's list as well as from the disk.
        EXPECT_FALSE(f.Godine()->Locate("godina", std::vector<Variant>{2031}));
        EXPECT_TRUE(f.paUpit->Visible()) << "the request stays open to try again";
    }
    // The first window is freed here because Otvori overwrites the pointer.
    delete forma_;
    auto& f = Otvori();
    f.bbOtvoriFirmuClick(nullptr);
    Upit("3", "2025");
    DialogScript script;
    OdgovoriPoruci(script, "Na disku nema dovoljno mjesta.", 1);
    // For a new firm the failure has a second step: the firm's directory goes too, and a message
    // of its own says so.
    OdgovoriPoruci(script, "Partner je obrisan jer se nije mogla kreirati poslovna godina za njega !", 1);
    {
        PunDisk pun(predlozak / 2);
        f.bbOtvaranjeClick(nullptr);
    }
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(TekuciPartner, "1");
    EXPECT_EQ(ImenaUData(),
              (std::vector<std::string>{"partner1", "prazneGod", "praznePar", "sistem", "skupne", "temp"}))
        << "no firm directory, whole or half made";
    EXPECT_FALSE(Postoji("partner3"));
}

// A template whose data file is gone or damaged copies without an error; the
// new year's tables must open before it is said to be made or made current.
TEST_F(Firme, AYearWhoseTablesDoNotOpenIsRemovedAndTheCurrentYearStays)
{
    const std::string podaci = Data("prazneGod/tables.sqlite");
    // The missing file comes first because it can be put back by renaming. The damaged one is
    // overwritten for good, so it must be the last case.
    for (const bool ostecen : {false, true}) {
        SCOPED_TRACE(ostecen ? "damaged" : "missing");
        if (ostecen) {
            // The temporary stream is closed at the end of this statement, so the text is on disk
            // before the window copies the template.
            std::ofstream(podaci, std::ios::trunc) << "ovo nije baza podataka, nego tekst umjesto tablica";
        } else {
            fs::rename(podaci, podaci + ".sacuvano");
        }
        {
            // In the first round there is no window yet and this does nothing; in the second it
            // frees the one left from the round before.
            delete forma_;
            auto& f = Otvori();
            f.bbOtvoriGodinuClick(nullptr);
            Upit("", "2031");
            DialogScript script;
            // The expected text stops after the colon, since what follows describes the error and
            // need not be the same for a missing and a damaged file.
            OdgovoriPoruci(
                script, "Kreiranje poslovne godine nije uspjelo !\r\nTablica nove godine se ne može otvoriti: ", 1);
            f.bbOtvaranjeClick(nullptr);
            EXPECT_EQ(script.Pending(), 0u);
            EXPECT_EQ(TekucaGodina, std::to_string(kGodina));
            EXPECT_FALSE(Postoji("partner1/godina2031"));
            EXPECT_FALSE(f.Godine()->Locate("godina", std::vector<Variant>{2031}));
        }
        {
            delete forma_;
            auto& f = Otvori();
            f.bbOtvoriFirmuClick(nullptr);
            // The same template fault, now with a new firm: the firm must disappear together with
            // its year, and firm 1 must stay current.
            Upit("2", "2031");
            DialogScript script;
            OdgovoriPoruci(script, "Tablica nove godine se ne može otvoriti", 1);
            OdgovoriPoruci(script, "Partner je obrisan jer se nije mogla kreirati poslovna godina za njega !", 1);
            f.bbOtvaranjeClick(nullptr);
            EXPECT_EQ(TekuciPartner, "1");
            EXPECT_FALSE(Postoji("partner2"));
            EXPECT_EQ(f.lbBrojFirmi->Caption(), "1");
        }
        // Puts the template back for the second round, which then writes its damaged content over
        // it.
        if (!ostecen) fs::rename(podaci + ".sacuvano", podaci);
    }
}

TEST_F(Firme, AYearIsDeletedUnlessItIsInUseOrTheOnlyOne)
{
    // Firm 1 now has two years and firm 2 just one, which gives a case for each of the two
    // refusals and one year that may go.
    NapraviGodinu(1, 2023);
    NapraviGodinu(2, 2022);
    auto& f = Otvori();
    {
        DialogScript script;
        OdgovoriPoruci(script, "Ne možete obrisati godinu u kojoj se nalazite !", 1);
        // The window opens on the current firm and year, so the selected year is the one in use.
        f.bbObrisiGodinuClick(nullptr);
    }
    ASSERT_TRUE(f.Firme()->Locate("sifra", std::vector<Variant>{2}));
    {
        DialogScript script;
        OdgovoriPoruci(script, "Ne možete obrisati jedinu godinu partnera!", 1);
        f.bbObrisiGodinuClick(nullptr);
    }
    ASSERT_TRUE(f.Firme()->Locate("sifra", std::vector<Variant>{1}));
    // The year is looked up after the firm, because the year list shows the selected firm's years.
    ASSERT_TRUE(f.Godine()->Locate("godina", std::vector<Variant>{2023}));
    {
        DialogScript script;
        OdgovoriPoruci(script,
                       "Brisanje svih podataka u svim modulima poslovne godine 2023 , firme Demo d.o.o. !",
                       1);  // "Odustani"
        // The first button gives up, so the year must still be there afterwards.
        f.bbObrisiGodinuClick(nullptr);
    }
    EXPECT_TRUE(Postoji("partner1/godina2023"));
    DialogScript script;
    // The second button confirms. The selection has not moved since the cancelled attempt, so it
    // is still 2023.
    OdgovoriPoruci(script, "Brisanje svih podataka", 2);
    OdgovoriPoruci(script, "Brisanje poslovne godine je uspješno završeno!", 1);
    f.bbObrisiGodinuClick(nullptr);
    EXPECT_FALSE(Postoji("partner1/godina2023"));
    EXPECT_TRUE(Postoji("partner1/godina" + std::to_string(kGodina)));
    EXPECT_EQ(f.lbBrojGodina->Caption(), "1");
    // Three years at the start, two of firm 1 and one of firm 2, less the deleted one.
    EXPECT_EQ(f.lbBrojGodinaSvi->Caption(), "2");
}

TEST_F(Firme, AWholeFirmIsDeletedButNotTheCurrentOne)
{
    NapraviGodinu(2, 2022);
    NapraviGodinu(2, 2023);
    // Gives the firm its shared tables too, so that the deletion has more than year directories to
    // remove.
    fs::copy(Data("praznePar"), Data("partner2/skupnepar"));
    auto& f = Otvori();
    {
        DialogScript script;
        // The current firm is selected when the window opens and is refused before any question is
        // asked.
        OdgovoriPoruci(script, "Ne možete obrisati partnera u kojem se nalazite!", 1);
        f.bbObrisiFirmuClick(nullptr);
    }
    ASSERT_TRUE(f.Firme()->Locate("sifra", std::vector<Variant>{2}));
    DialogScript script;
    OdgovoriPoruci(script, "u firmi 2 - Beta d.o.o. !", 2);
    OdgovoriPoruci(script, "Brisanje poslovnog partnera je uspješno završeno!", 1);
    f.bbObrisiFirmuClick(nullptr);
    EXPECT_FALSE(Postoji("partner2"));
    EXPECT_EQ(f.lbBrojFirmi->Caption(), "1");
    // Firm 2 took both of its years with it, so of three years one is left.
    EXPECT_EQ(f.lbBrojGodinaSvi->Caption(), "1");
}

TEST_F(Firme, TheCurrentFirmAndYearForThisRunAndForEveryStart)
{
    NapraviGodinu(1, 2023);
    auto& f = Otvori();
    {
        DialogScript script;  // the current pair selected: nothing happens, nothing is shown
        f.bbPromjenaClick(nullptr);
    }
    ASSERT_TRUE(f.Godine()->Locate("godina", std::vector<Variant>{2023}));
    {
        DialogScript script;
        OdgovoriPoruci(script,
                       "Demo d.o.o. god. 2023 su postavljeni kao aktivni do izlaska iz programa!",
                       1,
                       [](Tfm0003000Poruka& p) { EXPECT_EQ(p.Caption(), "Obavijest"); });
        f.bbPromjenaClick(nullptr);
    }
    EXPECT_EQ(TekucaGodina, "2023");
    // TekucaGodina holds the year for this run, while CitajSistem reads the stored setting, which
    // the first button must leave alone.
    EXPECT_EQ(CitajSistem("tekuca_godina"), std::to_string(kGodina)) << "not yet for every start";
    DialogScript script;  // the pair is current now: only the lasting change speaks
    OdgovoriPoruci(script, "Demo d.o.o. god. 2023 će biti stalan partner i godina kod svakog ulaska u program!", 1);
    f.bbStalnaPromjenaClick(nullptr);
    EXPECT_EQ(CitajSistem("tekuca_godina"), "2023");
    EXPECT_EQ(CitajSistem("tekuci_partner"), "1");
    EXPECT_EQ(f.lbGodinaStalna->Caption(), "2023");
}

TEST_F(Firme, ChangesNeedThisToBeTheOnlyOpenWindow)
{
    // The frame has no owner, so the test must delete it itself, after the windows inside it.
    auto* okvir = new TForm(nullptr);
    okvir->SetFormStyle(fsMDIForm);
    Application->SetMainForm(okvir);
    okvir->Show();
    auto& f = Otvori();
    f.SetFormStyle(fsMDIChild);
    // The check for other windows is made on activation, so it is run by hand once the window has
    // become a child of the frame.
    f.FormActivate(nullptr);
    EXPECT_TRUE(f.bbObrisiFirmu->Enabled());
    EXPECT_EQ(f.lbUpozorenje->Caption(), "Upozorenje");
    // A second child is enough to block changes, though it is not even shown.
    auto* drugi = new TForm(nullptr);
    drugi->SetFormStyle(fsMDIChild);
    f.FormActivate(nullptr);
    for (TBitBtn* b :
         {f.bbPromjena, f.bbStalnaPromjena, f.bbOtvoriGodinu, f.bbOtvoriFirmu, f.bbObrisiGodinu, f.bbObrisiFirmu})
        EXPECT_FALSE(b->Enabled()) << b->Name();
    EXPECT_EQ(f.lbUpozorenje->Caption(), "Upozorenje: NISU DOZVOLJENE IZMJENE");
    // The children go first, then the application forgets its main form, and the frame goes last,
    // so that nothing refers to a freed window.
    delete drugi;
    delete forma_;
    forma_ = nullptr;
    Application->SetMainForm(nullptr);
    delete okvir;
}

TEST_F(Firme, ASecondWorkstationKeepsCreatingAndDeletingAway)
{
    NapraviGodinu(1, 2023);
    ASSERT_TRUE(PrijaviStanicu());
    Proces druga({KONTARO_STANICA, stablo_.Path(), "prijavi"});
    // Waiting for this line makes sure the other process is signed in before the window tries to
    // take control.
    ASSERT_EQ(druga.Red(), "prijavljen");
    auto& f = Otvori();
    {
        DialogScript script;
        // The request itself is in order; what is refused is taking sole control of the program,
        // and so no directory is made.
        OdgovoriPoruci(script, "Ne može se ekskluzivno preuzeti nadzor nad programom!", 1);
        f.bbOtvoriFirmuClick(nullptr);
        Upit("2", "2025");
        f.bbOtvaranjeClick(nullptr);
    }
    EXPECT_FALSE(Postoji("partner2"));
    ASSERT_TRUE(f.Godine()->Locate("godina", std::vector<Variant>{2023}));
    {
        DialogScript script;
        // The question comes before control is taken, so even a confirmed deletion can still be
        // refused.
        OdgovoriPoruci(script, "Brisanje svih podataka", 2);
        OdgovoriPoruci(script, "Ne može se ekskluzivno preuzeti nadzor nad programom!", 1);
        f.bbObrisiGodinuClick(nullptr);
    }
    EXPECT_TRUE(Postoji("partner1/godina2023"));
    // The other process must have finished before the next attempt. The year 2023 is still
    // selected, because the refused deletion changed nothing.
    EXPECT_EQ(druga.Zavrsi(), 0);
    // Alone again: the year goes.
    DialogScript script;
    OdgovoriPoruci(script, "Brisanje svih podataka", 2);
    OdgovoriPoruci(script, "Brisanje poslovne godine je uspješno završeno!", 1);
    f.bbObrisiGodinuClick(nullptr);
    EXPECT_FALSE(Postoji("partner1/godina2023"));
}

// Another workstation (the index rebuild, a firm of its own) holds the
// installation's exclusive lock while a year is asked for here: a short hold
// is waited out and the year is made after it; a long one gives up with the
// messages and makes nothing.
TEST_F(Firme, AYearAskedForWhileAnotherProcessHoldsTheExclusiveLock)
{
    auto& f = Otvori();
    {
        Proces druga({KONTARO_STANICA, stablo_.Path(), "nadzor", "1500"});
        // The other process reports when it holds the lock; without this wait the click could come
        // first and meet no lock.
        ASSERT_EQ(druga.Red(), "zakljucano");
        f.bbOtvoriGodinuClick(nullptr);
        Upit("", "2026");
        DialogScript script;
        OdgovoriPoruci(script, "Poslovna godina je uspješno otvorena !", 1);
        f.bbOtvaranjeClick(nullptr);
        EXPECT_EQ(script.Pending(), 0u);
        // The first helper has to be finished before the second one asks for the same lock.
        EXPECT_EQ(druga.Zavrsi(), 0);
    }
    EXPECT_EQ(TekucaGodina, "2026");
    EXPECT_TRUE(Postoji("partner1/godina2026/tables.sqlite"));

    Proces druga({KONTARO_STANICA, stablo_.Path(), "nadzor", "9000"});
    ASSERT_EQ(druga.Red(), "zakljucano");
    f.bbOtvoriFirmuClick(nullptr);
    Upit("3", "2026");
    DialogScript script;
    // The failed lock is told first, then the refusal that follows from it.
    OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
    OdgovoriPoruci(script, "Ne može se ekskluzivno preuzeti nadzor nad programom!", 1);
    f.bbOtvaranjeClick(nullptr);
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_FALSE(Postoji("partner3"));
    EXPECT_EQ(TekuciPartner, "1");
    EXPECT_TRUE(f.paUpit->Visible());
}

// A person opens a further year with the mouse and the keyboard.
class FirmeRukom : public Firme {
protected:
    // The input session starts when the base class has prepared the tree, and TearDown ends it
    // before the base class cleans up.
    void SetUp() override
    {
        Firme::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        delete forma_;
        forma_ = nullptr;
        // Set only by OtvoriUOkviru. The window was deleted above, since a child must go before
        // its frame.
        if (okvir_) {
            Application->SetMainForm(nullptr);
            delete okvir_;
        }
        // This is a global setting, so it is put back for the tests that run later in the same
        // process.
        NacinIzlazaIzSifrarnika = 0;
        sesija_.reset();
        Firme::TearDown();
    }
    // The window inside the program's frame (a picker there closes on its choice).
    Tfm0005000PromjenaPartnera& OtvoriUOkviru()
    {
        okvir_ = new TForm(nullptr);
        okvir_->SetFormStyle(fsMDIForm);
        okvir_->SetCaption("Okvir");
        okvir_->SetBounds(0, 0, 1000, 750);
        Application->SetMainForm(okvir_);
        okvir_->Show();
        // Real input goes to the active window, so the frame must be in front before anything is
        // clicked. It is an EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Okvir"; }))
            << realinput::ActiveWindowTitle();
        forma_ = new Tfm0005000PromjenaPartnera(Application);
        forma_->SetFormStyle(fsMDIChild);
        forma_->Show();
        NacinIzlazaIzSifrarnika = 3;
        vcl::views::RefreshAll();
        realinput::Settle();
        return *forma_;
    }
    // "Otvori firmu", then "..." opens the partners' picker.
    void OtvoriIzbornikPartnera()
    {
        realinput::Click("Otvori firmu");
        ASSERT_TRUE(realinput::WaitUntil([this] { return forma_->paUpit->Visible(); }))
            << "\"Otvori firmu\" was not clicked";
        realinput::ClickNamed("btPartner");
        // The picker is recognised by the start of its title; the rest depends on the list it
        // shows.
        ASSERT_TRUE(realinput::WaitUntil(
            [] { return Screen->ActiveForm() && Screen->ActiveForm()->Caption().find("Izbornik - ") == 0; }));
        realinput::Settle();
    }
    std::unique_ptr<realinput::Session> sesija_;
    TForm* okvir_ = nullptr;
};

TEST_F(FirmeRukom, AFurtherYearIsOpenedByHand)
{
    auto& f = Otvori();
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] {
        return realinput::ActiveWindowTitle() == "Matične firme i poslovne godine";
    })) << realinput::ActiveWindowTitle();
    realinput::Click("Otvori godinu");
    // While the request is open the window cannot be left; the button comes back once the year is
    // made.
    EXPECT_FALSE(realinput::IsEnabled("Izlaz"));
    EXPECT_EQ(realinput::FocusedText(), std::to_string(kGodina + 1));
    // The proposed year is 2025. Removing its last digit leaves 202, and typing 7 makes it 2027.
    realinput::Key("End Backspace");
    realinput::Type("7");
    // The reply is arranged before the click, because the message will be waiting for a key when
    // the click has done its work.
    realinput::When("Kontaro", [] { realinput::Key("Return"); });
    realinput::Click("Otvaranje");
    ASSERT_TRUE(realinput::WaitUntil([] { return TekucaGodina == "2027"; })) << TekucaGodina;
    EXPECT_TRUE(Postoji("partner1/godina2027/tables.sqlite"));
    EXPECT_FALSE(f.paUpit->Visible());
    EXPECT_TRUE(realinput::IsEnabled("Izlaz"));
    realinput::Click("Izlaz");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Matične firme"); }));
    // Without this TearDown would delete the window a second time.
    forma_ = nullptr;  // freed by its own close
}

// Inside the program's frame: a partner picked by a typed letter, the picker
// closing on the choice, and the firm made at once.
TEST_F(FirmeRukom, AFirmIsMadeWithAPartnerPickedInTheFrame)
{
    // The frame is local here and okvir_ stays null, so this test must take it down itself at the
    // end.
    auto* okvir = new TForm(nullptr);
    okvir->SetFormStyle(fsMDIForm);
    okvir->SetCaption("Kontaro");
    okvir->SetBounds(0, 0, 1000, 750);
    Application->SetMainForm(okvir);
    okvir->Show();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Kontaro"; }))
        << realinput::ActiveWindowTitle();
    forma_ = new Tfm0005000PromjenaPartnera(Application);
    forma_->SetFormStyle(fsMDIChild);
    forma_->Show();
    Tfm0005000PromjenaPartnera& f = *forma_;
    NacinIzlazaIzSifrarnika = 3;
    vcl::views::RefreshAll();
    realinput::Settle();
    // Activation is what decides whether changes are allowed, so the buttons are checked after it.
    ASSERT_TRUE(realinput::WaitUntil([&f] { return f.Active(); }));
    EXPECT_TRUE(f.bbOtvoriFirmu->Enabled()) << "the only window in the frame";
    f.bbOtvoriFirmuClick(nullptr);
    vcl::views::RefreshAll();
    realinput::Settle();
    realinput::ClickNamed("dePartner");
    // A letter typed into the code field opens the picker with the search already begun; B finds
    // Beta, whose code is 2.
    realinput::Type("B");
    ASSERT_TRUE(realinput::WaitUntil(
        [] { return Screen->ActiveForm() && Screen->ActiveForm()->Caption().find("Izbornik - ") == 0; }));
    realinput::Settle();
    realinput::Key("Return");  // the found partner handed back
    ASSERT_TRUE(realinput::WaitUntil([&f] { return f.dePartner->Text() == "2"; })) << f.dePartner->Text();
    // The picker was a second window for a while; once it has closed, changes must be allowed
    // again.
    EXPECT_EQ(f.lbUpozorenje->Caption(), "Upozorenje");
    EXPECT_TRUE(f.bbOtvaranje->Enabled());
    f.deGodina->SetText("2025");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Poslovni partner i poslovna godina su uspješno otvoreni !", 1);
        ASSERT_TRUE(vcltest::Click(f.bbOtvaranje));
    }
    EXPECT_EQ(TekuciPartner, "2");
    EXPECT_TRUE(Postoji("partner2/godina2025/tables.sqlite"));
    NacinIzlazaIzSifrarnika = 0;
    // The same order as in TearDown: the window, the main form setting, then the frame.
    delete forma_;
    forma_ = nullptr;
    Application->SetMainForm(nullptr);
    delete okvir;
}

// Inside the program's frame with the mouse alone: "Otvori firmu", the
// partners' picker opened by "...", a partner chosen in its grid and
// "Prijenos" clicked; the picker closes, the code stands in the field, and
// "Otvaranje" makes the firm.
TEST_F(FirmeRukom, APartnerHandedBackByPrijenosClickedInTheFrame)
{
    Tfm0005000PromjenaPartnera& f = OtvoriUOkviru();
    OtvoriIzbornikPartnera();
    realinput::Type("Beta");  // into the search, which finds her row
    realinput::Click("Prijenos");
    ASSERT_TRUE(realinput::WaitUntil([&f] { return f.dePartner->Text() == "2"; })) << f.dePartner->Text();
    EXPECT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Izbornik - "); }));
    // Prepared before the click, since the message waits for a key before the test can go on.
    realinput::When("Kontaro", [] { realinput::Key("Return"); });  // "... uspješno otvoreni !"
    realinput::Click("Otvaranje");
    ASSERT_TRUE(realinput::WaitUntil([] { return TekuciPartner == "2"; })) << TekuciPartner;
    // No year was typed, so the firm gets the year the request proposed, 2024.
    EXPECT_TRUE(Postoji("partner2/godina2024/tables.sqlite"));
}

// The picker left by its "I&zlaz" (Alt+Z) with nothing handed back: the
// firms window still accepts changes, and "Otvaranje" stays enabled.
TEST_F(FirmeRukom, APickerLeftByItsIzlazLeavesTheFirmsWindowOpenToChanges)
{
    Tfm0005000PromjenaPartnera& f = OtvoriUOkviru();
    OtvoriIzbornikPartnera();
    realinput::Key("Alt+Z");
    // The firms window being active again shows that the picker has let go; the checks below rely
    // on that activation having run.
    ASSERT_TRUE(realinput::WaitUntil([&f] { return f.Active(); }));
    realinput::Settle();
    EXPECT_EQ(f.dePartner->Text(), "");
    EXPECT_EQ(f.lbUpozorenje->Caption(), "Upozorenje");
    EXPECT_TRUE(f.bbOtvaranje->Enabled());
}

}  // namespace

}  // namespace kontaro
