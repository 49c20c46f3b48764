// The rebuild window: the method in force, the question, the run with its
// final message naming the deleted lines, and a run stopped with "Pre&kid"
// (closing refused meanwhile) that leaves the stock as it was.
#include "kontaro/common/ZahtjevIzvjestaja.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/testing/Proces.h"
#include "kontaro/stock/_2400401UskladRob.h"
#include "kontaro/stock/tests/RobaProzorTest.h"
#include "platform/base/Paths.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

using namespace robatest;

// Checks the stock rebuild in three ways: with scripted dialogs, with real input and a timer that
// interrupts the run, and against a second process that holds the lock. The cases that rebuild
// first write documents, lines and a stock row by hand. The rebuild counts the stock from the
// lines, so a stock row that no line supports must vanish, and a line without a head is deleted
// and named. Procitaj and Redova read the stock and the line tables directly, so the result is
// judged by the data and not by the window. Otvori serves the derived fixtures as well.
class UskladRob : public RobaProzor {
protected:
    static Tfm2400401UskladRob* Otvori()
    {
        Pozovi2400401UskladRob();
        return dynamic_cast<Tfm2400401UskladRob*>(FormaKlase("Tfm2400401UskladRob"));
    }
    static const char* Pitanje()
    {
        return "Usklađivanje automatske evidencije stanja zaliha sa stvarnim stanjem na karticama!?";
    }
};

// With the method switch at 0 the window still opens, but its button is disabled, so no run can be
// started from it. The switch is set before Otvori because the window shows the method in force
// when it opens.
TEST_F(UskladRob, TheManualMethodDisablesTheRebuildAndSaysWhy)
{
    Prekidac("metoda_zaliha", 0);
    Tfm2400401UskladRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Usklađivanje evidencije stanja zaliha");
    EXPECT_EQ(f->lbMetoda->Caption(),
              "Aktivna metoda: ručna metoda\r\nKod ručne metode nema automatskog usklađivanja.");
    EXPECT_FALSE(f->bbUskladjivanje->Enabled());
    EXPECT_FALSE(f->paStatus->Visible());
    Pozovi2400401UskladRob();  // a second call brings the same window
    EXPECT_EQ(ProzoriKlase("Tfm2400401UskladRob").size(), 1u);
}

TEST_F(UskladRob, TheRunRebuildsAndNamesTheLinesWithoutAHead)
{
    Registri();
    // Article 7 gets 10 in and 4 out at price 5 in warehouse 1, so the rebuilt stock is 6 at 5.
    // Posting 5 has a line but no head, and the stock row of article 9 in warehouse 3 has no line
    // behind it; both must be gone after the run.
    Dokument(PutGodine, 1, 2, 1, EncodeDate(kGodina, 2, 1), {{7, 10, 0, 5}});
    Dokument(PutGodine, 2, 11, 1, EncodeDate(kGodina, 2, 2), {{7, 0, 4, 5}});
    Dokument(PutGodine, 5, 2, 3, EncodeDate(kGodina, 2, 3), {{8, 2, 0, 1}}, 0, true);
    Zalihu(PutGodine, 3, 9, 1, 1);
    Tfm2400401UskladRob* f = Otvori();
    EXPECT_EQ(f->lbMetoda->Caption(), "Aktivna metoda: metoda prosječnih cijena");
    {
        DialogScript script;
        OdgovoriPoruci(script, Pitanje(), 1);  // "Prekid" starts nothing
        ASSERT_TRUE(vcltest::Click(f->bbUskladjivanje));
    }
    // The row of article 9 is still there, so the declined question left the stock alone.
    EXPECT_EQ(Procitaj(PutGodine).size(), 1u);
    {
        DialogScript script;
        OdgovoriPoruci(script, Pitanje(), 2);
        // Answers are scripted in the order the boxes appear: the question first, then the final
        // message with the posting, item, warehouse and article of the deleted line.
        OdgovoriPoruci(script,
                       "Usklađivanje je uspješno završeno!\r\nObrisane stavke bez dokumenta (1):\r\nknjiženje 5, "
                       "stavka 1, skladište 3, artikl 8",
                       1);
        ASSERT_TRUE(vcltest::Click(f->bbUskladjivanje));
    }
    EXPECT_EQ(Procitaj(PutGodine), (Zalihe{{{1, 7}, {6, 5}}}));
    // Three lines were written and the one without a head was deleted, which leaves two.
    EXPECT_EQ(Redova(PutGodine, "Stavrob"), 2);
    EXPECT_TRUE(f->paTipke->Visible());
    EXPECT_FALSE(f->UToku());
}

class StvarniUlazUskladjivanja : public UskladRob {
protected:
    void SetUp() override
    {
        UskladRob::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    // Reverse of SetUp: the input session goes first, while the base fixture still stands.
    void TearDown() override
    {
        sesija_.reset();
        UskladRob::TearDown();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

// Stopped with "Pre&kid" half way (the close box refused meanwhile): the stock
// and the lines stay as they were; run again, the stock is rebuilt.
TEST_F(StvarniUlazUskladjivanja, AStoppedRunLeavesTheStockAndASecondRunRebuildsIt)
{
    Registri();
    {
        TData d;
        OtvoriTablice({d.taDnerob, d.taStavrob}, PutGodine);
        // One transaction spans the head and its 2000 lines; Potvrdi confirms it after the last
        // line.
        Transakcija t(d.taDnerob);
        Dokument(PutGodine, 1, 2, 1, EncodeDate(kGodina, 2, 1), {});
        // Each line has its own article, so a finished rebuild yields 2000 stock rows, and the run
        // is long enough for the timer to catch it half way.
        for (int i = 1; i <= 2000; ++i) {
            d.taStavrob->Append();
            d.taStavrob->FieldByName("Knjizenje")->SetAsInteger(1);
            d.taStavrob->FieldByName("Redbr")->SetAsInteger(i);
            d.taStavrob->FieldByName("Sifra")->SetAsInteger(i);
            d.taStavrob->FieldByName("Ulaz")->SetAsFloat(1);
            d.taStavrob->FieldByName("Cijena")->SetAsFloat(2);
            d.taStavrob->FieldByName("Skladiste")->SetAsInteger(1);
            d.taStavrob->Post();
        }
        t.Potvrdi();
    }
    // One more line, without a head. It makes 2001 lines before a completed run and 2000 after it,
    // so the line count tells whether a run went through.
    Dokument(PutGodine, 5000, 2, 1, EncodeDate(kGodina, 2, 1), {{7, 1, 0, 1}}, 0, true);
    Zalihu(PutGodine, 3, 9, 1, 1);
    Tfm2400401UskladRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    vcl::views::RefreshAll();
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Usklađivanje evidencije stanja zaliha"; }));
    bool vidioNapredak = false;
    std::string poruka;
    // The timer belongs to the window and fires during the run, which is the way to act while the
    // rebuild is busy. Its handler writes to locals of this test, so the test waits for the run to
    // end before it reads them.
    auto* sat = new TTimer(f);
    sat->SetInterval(5);
    sat->OnTimer = [&, sat](TObject*) {
        // Ticks before the run, or before position 300, do nothing, so the stop comes after work
        // has really been done.
        if (!f->UToku() || f->progr1->Position() < 300) return;
        // Switched off before any input is sent, so a later tick cannot close or cancel again. It
        // stays off, which lets the second run go to its end.
        sat->SetEnabled(false);
        vidioNapredak = f->paStatus->Showing() && !f->paTipke->Visible() && !f->paOpcije->Enabled() &&
                        f->lbSkladiste->Caption() == "Glavno skladište";
        // The close comes before the cancel, while the run is still on; that the window exists
        // afterwards proves the refusal.
        realinput::CloseActiveWindow();
        realinput::Click("Prekid");
    };
    realinput::When("Upozorenje", [] { realinput::Click("Usklađivanje"); });
    realinput::When("Obavijest", [&] {
        for (const std::string& t : realinput::VisibleTexts()) poruka += t + "|";
        realinput::Key("Return");
    });
    realinput::Click("Usklađivanje");
    // The run counts as over when the flag is down and the buttons are back, since the window
    // hides them while it works.
    ASSERT_TRUE(realinput::WaitUntil([f] { return !f->UToku() && f->paTipke->Visible(); }, 30000));
    EXPECT_TRUE(vidioNapredak);
    EXPECT_NE(poruka.find("Prekikinuto zatvaranje od strane korisnika!"), std::string::npos) << poruka;
    EXPECT_EQ(Procitaj(PutGodine), (Zalihe{{{3, 9}, {1, 1}}})) << "the stopped run changed nothing";
    EXPECT_EQ(Redova(PutGodine, "Stavrob"), 2001);
    EXPECT_NE(FormaKlase("Tfm2400401UskladRob"), nullptr) << "the close box was refused";

    // Both boxes are answered afresh for the second run, which is not interrupted.
    realinput::When("Upozorenje", [] { realinput::Click("Usklađivanje"); });
    realinput::When("Obavijest", [] { realinput::Key("Return"); });
    realinput::Click("Usklađivanje");
    // 2000 rows also mean that the old row of article 9 in warehouse 3 is gone; had it stayed
    // there would be 2001.
    ASSERT_TRUE(realinput::WaitUntil([&] { return Procitaj(PutGodine).size() == 2000u; }, 30000));
    ASSERT_TRUE(realinput::WaitUntil([f] { return !f->UToku(); }));
    EXPECT_EQ(Redova(PutGodine, "Stavrob"), 2000);
}

}  // namespace

namespace {

using namespace robatest;

// Adds nothing to UskladRob; it gives the case with the second process a suite name of its own.
class UskladRobDrugaStanica : public UskladRob {};

// Another workstation rebuilding holds the goods lock: this rebuild waits out
// the retries, says so and changes nothing; "Iz&vještaji" opens the stock
// report dialog on the automatic stock's tab.
TEST_F(UskladRobDrugaStanica, AHeldLockChangesNothingAndTheReportsSaySo)
{
    Registri();
    Dokument(PutGodine, 1, 2, 1, EncodeDate(kGodina, 2, 1), {{7, 10, 0, 5}});
    Zalihu(PutGodine, 3, 9, 1, 1);
    int cekano = 0;
    // Replaces the wait between lock attempts with a sum, so the test learns how long the rebuild
    // would have waited without spending the time.
    CekanjeZakljucavanja = [&](int ms) { cekano += ms; };
    Tfm2400401UskladRob* f = Otvori();
    Proces druga({KONTARO_DRUGA, MapPath(PutGodine), "uskladi"});
    // The other process reports "u toku" once it is under way; clicking before that line is read
    // could find the lock still free.
    ASSERT_EQ(druga.Red(), "u toku");
    {
        DialogScript script;
        OdgovoriPoruci(script, Pitanje(), 2);
        OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
        OdgovoriPoruci(script, "Neuspješno zatvaranje stavaka!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbUskladjivanje));
    }
    // Nine waits of 500 ms, 4500 ms in all, before the rebuild gives up.
    EXPECT_EQ(cekano, 9 * 500);
    EXPECT_EQ(Procitaj(PutGodine), (Zalihe{{{3, 9}, {1, 1}}}));
    EXPECT_TRUE(f->paTipke->Visible());
    // The other process holds its rebuild until it is told to go on, so the refusal above does not
    // depend on timing.
    druga.Send("dalje");
    EXPECT_EQ(druga.Red(), "uskladjeno");
    EXPECT_EQ(druga.Zavrsi(), 0);
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    auto* upit = dynamic_cast<TfmZahtjevIzvjestaja*>(FormaKlase("Tfm2401000RobRepUpit"));
    ASSERT_NE(upit, nullptr);
    EXPECT_EQ(upit->PageControl->ActivePageIndex(), 7);
}

}  // namespace

}  // namespace kontaro
