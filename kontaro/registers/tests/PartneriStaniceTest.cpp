// Partners at two real workstations on one shared directory: a save waits
// while the other holds `_lockSkupne` and goes through once it lets go (or
// gives up after the retries, changing nothing); a partner the other edits is
// locked here.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/registers/tests/PartneriTest.h"

#include <chrono>
#include <thread>

namespace kontaro {

namespace {

// Plays the second workstation with a separate helper process, while the test drives the partners
// window in its own process. A test starts the helper, waits for the line that says it holds its
// lock, and only then clicks; without that wait the click could run before the lock exists. The
// hook for lock waiting counts the retries, and either sleeps for real or returns at once.
class PartneriStanice : public PartneriTest {
protected:
    void SetUp() override
    {
        PartneriTest::SetUp();
        DodajPartnera(1, "Alfa");
        f = OtvoriPartnere();
        ASSERT_NE(f, nullptr);
    }
    static std::vector<std::string> Pomocnik(std::vector<std::string> argumenti)
    {
        // The helper program goes first, ahead of its arguments, as the command to start.
        argumenti.insert(argumenti.begin(), KONTARO_STANICA);
        return argumenti;
    }
    void NoviPartner(const std::string& naziv)
    {
        ASSERT_TRUE(vcltest::Click(f->bbUnos));
        Upisi(f, "Naziv", naziv);
    }
    Tfm1500100Partneri* f = nullptr;
    int cekanja_ = 0;
};

TEST_F(PartneriStanice, ASaveWaitsForTheOthersLockAndThenGoesThrough)
{
    // Sleeps for real, so that the helper has time to let go between the retries.
    CekanjeZakljucavanja = [this](int ms) {
        ++cekanja_;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    };
    NoviPartner("Beta");
    Proces druga(Pomocnik({"zakljucaj", PutSkupne, "_lockSkupne", "1200"}));
    ASSERT_EQ(druga.Red(), "zakljucano");
    const auto pocetak = std::chrono::steady_clock::now();
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    const auto trajalo = std::chrono::steady_clock::now() - pocetak;
    EXPECT_EQ(f->Stanje(), dsBrowse);
    // Alfa has code 1 from SetUp, so the new partner is saved under 2.
    EXPECT_EQ(NazivPartnera(2), "Beta");
    EXPECT_GE(cekanja_, 1) << "it waited for the other";
    // Nine waits is the count at which a save gives up, as the next test shows, so this one must
    // get through earlier.
    EXPECT_LT(cekanja_, 9);
    EXPECT_GE(trajalo, std::chrono::milliseconds(500));
    EXPECT_EQ(druga.Zavrsi(), 0);
}

TEST_F(PartneriStanice, WhileTheOtherKeepsTheLockTheSaveGivesUpAndChangesNothing)
{
    // Only counts and does not sleep, so all the retries are used up at once while the helper
    // still holds the lock.
    CekanjeZakljucavanja = [this](int) { ++cekanja_; };
    NoviPartner("Beta");
    Proces druga(Pomocnik({"zakljucaj", PutSkupne, "_lockSkupne", "60000"}));
    ASSERT_EQ(druga.Red(), "zakljucano");
    DialogScript script;
    OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(cekanja_, 9);
    EXPECT_EQ(f->Stanje(), dsInsert) << "the partner stays in entry";
    // NazivPartnera returns this text when no row has the code.
    EXPECT_EQ(NazivPartnera(2), "(nema)");
    EXPECT_EQ(script.Pending(), 0u);
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
}

TEST_F(PartneriStanice, APartnerEditedAtTheOtherWorkstationIsLockedHere)
{
    Proces druga(Pomocnik({"uredi", PutSkupne, "partneri", "Sifra", "1"}));
    ASSERT_EQ(druga.Red(), "uredjuje");
    DialogScript script;
    OdgovoriPoruci(script, "Zapis je zaključan od strane drugog korisnika, probajte ponovo!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(script.Asked().at(0).kind, "form");
    // Waits for the helper to end with code 0, after which the row is free and the same click must
    // succeed.
    EXPECT_EQ(druga.Zavrsi(), 0);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena)) << "free again once the other lets go";
    EXPECT_EQ(f->Stanje(), dsEdit);
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
}

TEST_F(PartneriStanice, UpperCasingWhileTheOtherEditsAPartnerChangesNothing)
{
    // Added before the helper starts, since it is the row the helper edits.
    DodajPartnera(2, "beta");
    Proces druga(Pomocnik({"uredi", PutSkupne, "partneri", "Sifra", "2"}));
    ASSERT_EQ(druga.Red(), "uredjuje");
    DodajPartnera(3, "gama");
    DialogScript script;
    // This answer lets the change begin; the second message then reports that it failed.
    OdgovoriPoruci(script, "Promjena svih naziva u velika slova!?", 2);
    OdgovoriPoruci(script, "Promjena naziva u velika slova nije uspjela, nazivi su ostali nepromijenjeni!", 1);
    ASSERT_TRUE(vcltest::Click(f->btVelikaSlova));
    // Partners 1 and 3 lie on either side of the locked one. Both must keep their letters, so a
    // change made before reaching the lock may not remain.
    EXPECT_EQ(NazivPartnera(1), "Alfa");
    EXPECT_EQ(NazivPartnera(3), "gama");
    EXPECT_EQ(druga.Zavrsi(), 0);
}

}  // namespace

}  // namespace kontaro
