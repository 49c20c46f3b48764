// Tests of the ledger's writes ended at any moment, as by a power cut (the
// other workstation killed with SIGKILL): a deleted posting, a closing of
// accounts and an opening balance leave the whole posting or nothing of it.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/ledger/tests/DnevnikTest.h"
#include "kontaro/ledger/tests/GlavnaKnjigaTest.h"

#include <chrono>
#include <thread>

namespace kontaro {

namespace {

// The moments after the go-ahead at which the other workstation is killed.
constexpr int kOdgode[] = {0, 1, 2, 3, 5, 8, 12, 20, 40, 80, 160};

// Writes `n` items of one posting on accounts 4000, 4001, ... through one cursor.
void StavkeNaKontima(TTable* t, int knjizenje, int n, double duguje, double potrazuje)
{
    for (int i = 0; i < n; ++i) {
        t->Append();
        t->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        t->FieldByName("Redbr")->SetAsInteger(i + 1);
        t->FieldByName("Datum")->SetAsDateTime(EncodeDate(2003, 3, 12));
        t->FieldByName("Konto")->SetAsString(std::to_string(4000 + i));
        t->FieldByName("Duguje")->SetAsFloat(duguje);
        t->FieldByName("Potrazuje")->SetAsFloat(potrazuje);
        t->FieldByName("Jedinica")->SetAsInteger(0);
        t->FieldByName("Kd_tip")->SetAsInteger(0);
        t->Post();
    }
}

class PrekinutoBrisanje : public DnevnikTest {
protected:
    static constexpr int kStavki = 400;
    static void Knjizenje1()
    {
        Glava(1, 51, 1);
        TData d;
        OtvoriTablicu(d.taStavGk, PutGodine);
        StavkeNaKontima(d.taStavGk, 1, kStavki, 10, 0);
    }
    static int StavkiKnjizenja(int knjizenje)
    {
        int n = 0;
        for (const auto& r : Redovi("taStavGk", {"Knjizenje"}))
            if (r[0] == std::to_string(knjizenje)) ++n;
        return n;
    }
};

// The posting and every item of it stay, or all of them go; the posting beside it is never touched.
TEST_F(PrekinutoBrisanje, APostingDeletedAtAnyMomentGoesWholeOrStaysWhole)
{
    Knjizenje1();
    Glava(2, 51, 2);
    Stavka(2, 1, "1000", 5, 0);
    int ostalih = 0, obrisanih = 0;
    for (std::size_t i = 0; i <= std::size(kOdgode); ++i) {
        const bool doKraja = i == std::size(kOdgode);  // the last round runs to its end
        SCOPED_TRACE(doKraja ? std::string("not killed") : "killed after " + std::to_string(kOdgode[i]) + " ms");
        {
            Proces druga({KONTARO_DRUGA, PutSkupne, PutSkupnePar, PutGodine, "brisi", "1"});
            ASSERT_EQ(druga.Red(), "spreman");
            druga.Send("kreni");
            if (doKraja)
                EXPECT_EQ(druga.Red(), "obrisano");
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(kOdgode[i]));
            druga.Kill();
        }
        EXPECT_EQ(Redovi("taStavGk", {"Knjizenje", "Redbr", "Duguje"}, "knjizenje_redbr").back(),
                  (std::vector<std::string>{"2", "1", "5"}));
        const int stavki = StavkiKnjizenja(1);
        if (Broj("taDneGk") == 2) {
            ASSERT_EQ(stavki, kStavki) << "a posting left with part of its items";
            ++ostalih;
            continue;
        }
        ASSERT_EQ(Broj("taDneGk"), 1);
        ASSERT_EQ(stavki, 0) << "items left without their head";
        ++obrisanih;
        if (!doKraja) Knjizenje1();  // the next round deletes it again
    }
    EXPECT_GT(obrisanih, 0);
    EXPECT_GT(ostalih + obrisanih, 1) << ostalih << " kills came before the deletion";
}

class PrekinutaAutomatskaKnjizenja : public GlavnaKnjigaTest {
protected:
    static constexpr int kKonta = 300;
    // Posting 1 of a year: a debit of 10,00 on each of accounts 4000 ... 4299.
    static void Salda(const std::string& put, int godina)
    {
        NovaGlava(1, 2, 1, put, godina);
        TData d;
        OtvoriTablicu(d.taStavGk, put);
        StavkeNaKontima(d.taStavGk, 1, kKonta, 10, 0);
    }
    // The other workstation on this tree, killed `odgoda` ms after its go-ahead (or let finish).
    void Pokreni(std::initializer_list<std::string> nacin, int odgoda, bool doKraja)
    {
        std::vector<std::string> argumenti{KONTARO_DRUGA, "stablo", stablo_.Path(), std::to_string(kGodina)};
        argumenti.insert(argumenti.end(), nacin);
        Proces druga(argumenti);
        ASSERT_EQ(druga.Red(), "spreman");
        druga.Send("kreni");
        if (doKraja)
            EXPECT_EQ(druga.Red(), "gotovo");
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(odgoda));
        druga.Kill();
    }
    // After a round: nothing of the new posting, or its head and all its items. True when written.
    static bool CijeloIliNista(int knjizenje, double duguje, double potrazuje)
    {
        const auto glave = Glave();
        const auto stavke = Stavke(knjizenje);
        if (int(glave.size()) < knjizenje) {
            EXPECT_TRUE(stavke.empty()) << "items without their head";
            return false;
        }
        EXPECT_EQ(int(glave.size()), knjizenje);
        EXPECT_EQ(int(stavke.size()), kKonta) << "a half-written posting";
        for (const auto& s : stavke) {
            EXPECT_EQ(s.duguje, duguje) << s.konto;
            EXPECT_EQ(s.potrazuje, potrazuje) << s.konto;
        }
        return true;
    }
    static void ObrisiKnjizenje(int knjizenje)
    {
        TData d;
        OtvoriTablice({d.taDneGk, d.taStavGk}, PutGodine);
        for (TTable* t : {d.taStavGk, d.taDneGk})
            while (t->Locate("Knjizenje", {Variant(knjizenje)})) t->Delete();
    }
};

TEST_F(PrekinutaAutomatskaKnjizenja, AClosingKilledAtAnyMomentLeavesTheWholePostingOrNone)
{
    Salda(PutGodine, kGodina);
    int upisanih = 0;
    for (std::size_t i = 0; i <= std::size(kOdgode); ++i) {
        const bool doKraja = i == std::size(kOdgode);
        SCOPED_TRACE(doKraja ? std::string("not killed") : "killed after " + std::to_string(kOdgode[i]) + " ms");
        Pokreni({"zatvori", "4"}, doKraja ? 0 : kOdgode[i], doKraja);
        if (!CijeloIliNista(2, 0, 10)) continue;
        ++upisanih;
        EXPECT_EQ(Glave()[1].broj, 2) << "the number the lock protected";
        if (!doKraja) ObrisiKnjizenje(2);
    }
    EXPECT_GT(upisanih, 0);
    EXPECT_EQ(int(Stavke(1).size()), kKonta) << "the closed posting is only read";
}

TEST_F(PrekinutaAutomatskaKnjizenja, AnOpeningBalanceKilledAtAnyMomentLeavesTheWholePostingOrNone)
{
    NovaGodina(2023);
    Salda(PutGodineFirme(2023), 2023);
    int upisanih = 0;
    for (std::size_t i = 0; i <= std::size(kOdgode); ++i) {
        const bool doKraja = i == std::size(kOdgode);
        SCOPED_TRACE(doKraja ? std::string("not killed") : "killed after " + std::to_string(kOdgode[i]) + " ms");
        Pokreni({"posaldo"}, doKraja ? 0 : kOdgode[i], doKraja);
        if (!CijeloIliNista(1, 10, 0)) continue;
        ++upisanih;
        if (!doKraja) ObrisiKnjizenje(1);
    }
    EXPECT_GT(upisanih, 0);
    EXPECT_EQ(Glave(PutGodineFirme(2023)).size(), 1u) << "the source year is only read";
    EXPECT_EQ(int(Stavke(1, PutGodineFirme(2023)).size()), kKonta);
}

}  // namespace

}  // namespace kontaro
