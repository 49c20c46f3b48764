// The opening-stock window: the years offered, the refusals, the run with its
// final messages (refused stock updates named), the second run refused, and a
// run stopped with "Pre&kid" that leaves the current year as it was.
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/testing/Proces.h"
#include "kontaro/stock/_2400600PoSaldoRob.h"
#include "kontaro/stock/tests/RobaProzorTest.h"
#include "platform/base/Paths.h"
#include "platform/db/TableUpkeep.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Views.h"

#include <filesystem>

namespace kontaro {

namespace {

using namespace robatest;

// Fixture for the opening-stock window. Tests fill the earlier year's folder with documents, run
// the carry-over from the window and read the result back from the current year at PutGodine.
// Whatever a test puts into PutGodine itself, such as a stock record, is what the carry-over meets
// there.
class PoSaldoRob : public RobaProzor {
protected:
    // The dates from Dan and the question from Pitanje are both built on this year, so they move
    // together with kGodina.
    static constexpr int kStara = kGodina - 1;

    // The base prepares its data first; the earlier year is then copied in under PutFirme, so a
    // test starts with one year to carry from.
    void SetUp() override
    {
        RobaProzor::SetUp();
        NovaGodina(kStara);
    }
    // The path is in the program's own backslash form, for example PutFirme followed by
    // \godina2023 for 2023. Code that touches the disk directly has to pass it through MapPath.
    static std::string Put(int godina) { return PutFirme + "\\godina" + std::to_string(godina); }
    // Makes a year by copying the empty-year template. A given ime replaces the whole folder name
    // and godina is then ignored, which is how the badly named folders are made.
    static void NovaGodina(int godina, const std::string& ime = "")
    {
        CopyDataDirectory(MapPath(PutPrograma + "data\\prazneGod"),
                          MapPath(PutFirme + "\\" + (ime.empty() ? "godina" + std::to_string(godina) : ime)));
    }
    // Opens the window the way the program does and finds it by class name; the result is null
    // when no such form is found.
    static Tfm2400600PoSaldoRob* Otvori()
    {
        Pozovi2400600PoSaldoRob();
        return dynamic_cast<Tfm2400600PoSaldoRob*>(FormaKlase("Tfm2400600PoSaldoRob"));
    }
    static std::string Pitanje()
    {
        return "Početak operacije prijenosa početnog stanja iz " + std::to_string(kStara) + " god. u tekuću godinu " +
               std::to_string(kGodina) + "!";
    }
    static TDateTime Dan(int dan) { return EncodeDate(kStara, 5, dan); }
};

// If kGodina were 2024, the folders would be 2023 from SetUp plus 2025, 99, 20x1 and 2021. Only
// 2021 and 2023 may be offered: the later year, the two-digit one and the one with a letter drop
// out.
TEST_F(PoSaldoRob, OnlyEarlierYearFoldersOfFourDigitsAreOffered)
{
    NovaGodina(kGodina + 1);
    NovaGodina(0, "godina99");
    NovaGodina(0, "godina20x1");
    NovaGodina(kStara - 2);
    Tfm2400600PoSaldoRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Automatsko početno stanje robno-materijalnih skladišta");
    ASSERT_EQ(f->cbGodina->Items().Count(), 2);
    // The list is ascending by year, not in the order the folders were made, and its first entry
    // is preselected.
    EXPECT_EQ(f->cbGodina->Items()[0], std::to_string(kStara - 2));
    EXPECT_EQ(f->cbGodina->Items()[1], std::to_string(kStara));
    EXPECT_EQ(f->cbGodina->ItemIndex(), 0);
    EXPECT_EQ(f->lbObavijest->Caption(), "");
    EXPECT_FALSE(f->paStatus->Visible());
}

TEST_F(PoSaldoRob, WithoutAnEarlierYearTheNoticeShowsAndTheRunIsRefused)
{
    // Takes away the folder that SetUp made, leaving no earlier year at all.
    std::filesystem::remove_all(MapPath(Put(kStara)));
    Tfm2400600PoSaldoRob* f = Otvori();
    EXPECT_EQ(f->lbObavijest->Caption(),
              "Upozorenje: za tekućeg partnera nema godina iz kojih bi se moglo prenijeti početno stanje!");
    // The answers are queued before the click, because the message boxes open while the click is
    // still being handled.
    DialogScript script;
    OdgovoriPoruci(script, "Niste odabrali nijednu godinu!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbPoSaldo));
}

TEST_F(PoSaldoRob, TheRunCarriesTheStockAndASecondRunIsRefused)
{
    // Article 7 comes in as 10 at 5. The second document, of kind 6, lists 10 at 6, and the stock
    // carried is 10 at 6 and not 20, so that document changes the price alone. Article 8 has 4 at
    // 2 in warehouse 3.
    Dokument(Put(kStara), 1, 2, 1, Dan(1), {{7, 10, 0, 5}});
    Dokument(Put(kStara), 2, 6, 1, Dan(2), {{7, 10, 0, 6, 5}});
    Dokument(Put(kStara), 3, 2, 3, Dan(3), {{8, 4, 0, 2}});
    Tfm2400600PoSaldoRob* f = Otvori();
    {
        // Each round has a script of its own, so an answer meant for one click cannot serve the
        // next.
        DialogScript script;
        OdgovoriPoruci(script, Pitanje(), 1);  // "Prekid" starts nothing
        ASSERT_TRUE(vcltest::Click(f->bbPoSaldo));
    }
    EXPECT_EQ(Redova(PutGodine, "Stavrob"), 0);
    {
        DialogScript script;
        // On this question button 1 is the refusal and button 2 starts the transfer.
        OdgovoriPoruci(script, Pitanje(), 2);
        OdgovoriPoruci(script, "Prijenos je uspješno završen!\r\nBroj prijenosa: 2", 1);
        ASSERT_TRUE(vcltest::Click(f->bbPoSaldo));
    }
    // One balance in each of two warehouses gives the 2 transfers of the message, two stock
    // records, two Stavrob lines and two Dnerob rows.
    EXPECT_EQ(Procitaj(PutGodine), (Zalihe{{{1, 7}, {10, 6}}, {{3, 8}, {4, 2}}}));
    EXPECT_EQ(Redova(PutGodine, "Dnerob"), 2);
    EXPECT_TRUE(f->paTipke->Visible());
    {
        // Only the refusal is scripted here: the second run is turned away before its question is
        // asked.
        DialogScript script;
        OdgovoriPoruci(script, "U tekućoj godini je već bilo knjiženja početnog stanja!!!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbPoSaldo));
    }
    EXPECT_EQ(Redova(PutGodine, "Stavrob"), 2);
}

TEST_F(PoSaldoRob, NothingToCarryAndRefusedStockUpdatesAreSaidSo)
{
    // Article 7 receives 4 and issues 4, so its balance is zero and there is nothing to carry.
    Dokument(Put(kStara), 1, 2, 1, Dan(1), {{7, 4, 0, 5}});
    Dokument(Put(kStara), 2, 11, 1, Dan(2), {{7, 0, 4, 5}});
    Tfm2400600PoSaldoRob* f = Otvori();
    {
        DialogScript script;
        OdgovoriPoruci(script, Pitanje(), 2);
        OdgovoriPoruci(script, "Nije bilo prijenosa u tekuću godinu!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbPoSaldo));
    }
    // Issuing 5 of article 8 without a receipt leaves a balance of -5 to carry. The run before
    // wrote no opening stock, so this one is not refused as a repeat.
    Dokument(Put(kStara), 3, 11, 1, Dan(3), {{8, 0, 5, 2}});
    // The current year already holds -10 of the same article in the same warehouse; against this
    // record the stock update is refused.
    Zalihu(PutGodine, 1, 8, -10, 2);
    {
        DialogScript script;
        OdgovoriPoruci(script, Pitanje(), 2);
        OdgovoriPoruci(script,
                       "Prijenos je završen uz pogreške!\r\nBroj prijenosa: 1\r\nAutomatska evidencija zaliha nije "
                       "promijenjena za 1 artikl:\r\nskladište 1, artikl 8\r\nPokrenite usklađivanje stanja!",
                       1);
        ASSERT_TRUE(vcltest::Click(f->bbPoSaldo));
    }
    // The opening line is written even though the stock update was refused, which is why the
    // message asks for a reconciliation.
    EXPECT_EQ(Redova(PutGodine, "Stavrob"), 1);
}

// The same data driven through a real input session. The session starts once the base is ready and
// ends before the base is torn down.
class StvarniUlazPoSalda : public PoSaldoRob {
protected:
    void SetUp() override
    {
        PoSaldoRob::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        sesija_.reset();
        PoSaldoRob::TearDown();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

// Stopped with "Pre&kid" half way (the close box refused meanwhile): nothing is
// written; run again, every article comes over.
TEST_F(StvarniUlazPoSalda, AStoppedRunLeavesNothingAndASecondRunCarriesAll)
{
    {
        // The 2000 lines are posted in one transaction and belong to the empty document 1 through
        // Knjizenje. Each has its own article with 1 piece at 2, so there are 2000 separate
        // balances to carry, enough for the run to be caught half way. The block ends before the
        // window opens.
        TData d;
        OtvoriTablice({d.taDnerob, d.taStavrob}, Put(kStara));
        Transakcija t(d.taStavrob);
        Dokument(Put(kStara), 1, 2, 1, Dan(1), {});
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
    Tfm2400600PoSaldoRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil(
        [] { return realinput::ActiveWindowTitle() == "Automatsko početno stanje robno-materijalnih skladišta"; }));
    bool vidioNapredak = false;
    std::string poruka;
    // The timer belongs to the window and ticks while the run is going on, which lets the test act
    // in the middle of it.
    auto* sat = new TTimer(f);
    sat->SetInterval(1);
    sat->OnTimer = [&, sat](TObject*) {
        // Ticks are ignored until the progress bar reaches 300, so the stop comes when part of the
        // work is done.
        if (!f->UToku() || f->progr1->Position() < 300) return;
        // Switched off before anything is clicked, so the stop is asked for once.
        sat->SetEnabled(false);
        // The look of the window is recorded now, before the stop, because the buttons come back
        // when the run ends.
        vidioNapredak = f->paStatus->Showing() && !f->paTipke->Visible() && !f->ScrollBox1->Enabled() &&
                        f->lbBrojPrijenosa->Caption() != "0";
        realinput::CloseActiveWindow();
        realinput::Click("Prekid");
    };
    // Both answers are registered before the click that brings up the boxes.
    realinput::When("Prijenos početnog stanja", [] { realinput::Click("Prijenos"); });
    realinput::When("Obavijest", [&] {
        for (const std::string& t : realinput::VisibleTexts()) poruka += t + "|";
        realinput::Key("Return");
    });
    realinput::Click("Prijenos");
    // The end of the run is recognised by the flag and the returned buttons together, within 30
    // seconds.
    ASSERT_TRUE(realinput::WaitUntil([f] { return !f->UToku() && f->paTipke->Visible(); }, 30000));
    EXPECT_TRUE(vidioNapredak);
    EXPECT_NE(poruka.find("Neuspješan prijenos, PROVJERITE ŠTO JE UPISANO!"), std::string::npos) << poruka;
    EXPECT_EQ(Redova(PutGodine, "Stavrob"), 0) << "the stopped run wrote nothing";
    EXPECT_TRUE(Procitaj(PutGodine).empty());

    // The stopped run left no opening stock, so the question comes again instead of the refusal
    // for an earlier posting.
    realinput::When("Prijenos početnog stanja", [] { realinput::Click("Prijenos"); });
    realinput::When("Obavijest", [] { realinput::Key("Return"); });
    realinput::Click("Prijenos");
    // The rows are awaited first: the flag is also down before a run begins, so on its own it
    // would not prove that this one took place.
    ASSERT_TRUE(realinput::WaitUntil([&] { return Redova(PutGodine, "Stavrob") == 2000; }, 30000));
    ASSERT_TRUE(realinput::WaitUntil([f] { return !f->UToku(); }));
    EXPECT_EQ(Procitaj(PutGodine).size(), 2000u);
}

}  // namespace

namespace {

using namespace robatest;

// Another workstation holds the goods lock of the current or the chosen year:
// the carry-over waits out the retries, says so and writes nothing.
TEST_F(PoSaldoRob, EitherYearsLockHeldElsewhereWritesNothing)
{
    Dokument(Put(kStara), 1, 2, 1, Dan(1), {{7, 10, 0, 5}});
    // The lock is held first on the current year and then on the earlier one, with the same
    // outcome expected for both.
    for (const std::string& put : {PutGodine, Put(kStara)}) {
        SCOPED_TRACE(put);
        int cekano = 0;
        // Replaces the pause between lock attempts, so the waiting time is added up instead of
        // being slept through.
        CekanjeZakljucavanja = [&](int ms) { cekano += ms; };
        Tfm2400600PoSaldoRob* f = Otvori();
        Proces druga({KONTARO_DRUGA, MapPath(put), "uskladi"});
        // The reply is read before the window is used, so the other process is already at work
        // when the transfer is tried.
        ASSERT_EQ(druga.Red(), "u toku");
        {
            DialogScript script;
            OdgovoriPoruci(script, Pitanje(), 2);
            // After the question come two messages in this order: the lock that was not obtained,
            // then the failed transfer.
            OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
            OdgovoriPoruci(script, "Neuspješan prijenos, PROVJERITE ŠTO JE UPISANO!", 1);
            ASSERT_TRUE(vcltest::Click(f->bbPoSaldo));
        }
        // Nine pauses of 500 ms, 4500 in all, before the run gives up.
        EXPECT_EQ(cekano, 9 * 500);
        EXPECT_EQ(Redova(PutGodine, "Stavrob"), 0);
        EXPECT_TRUE(f->paTipke->Visible());
        // Lets the other process go on; it must still finish its own work and exit with 0.
        druga.Send("dalje");
        EXPECT_EQ(druga.Red(), "uskladjeno");
        EXPECT_EQ(druga.Zavrsi(), 0);
        // The window is removed so that the next round opens and finds a new one.
        delete f;
    }
}

}  // namespace

}  // namespace kontaro
