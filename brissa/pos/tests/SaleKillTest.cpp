// A till ended at any moment of its selling, as by a power cut (a real
// process killed with SIGKILL): every receipt left in the receipt tables has
// its lines numbered 1 … n whose values make the head's total, the receipt
// numbers run without a gap or a double, and the next start sells on.

#include "SaleTestSupport.h"

#include "platform/testing/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <thread>

namespace brissa {

namespace {

class SaleKillTest : public SaleTest {
protected:
    std::unique_ptr<ChildProcess> Kasa()
    {
        auto till = std::make_unique<ChildProcess>(std::vector<std::string>{TILL_HELPER, PutanjaLokal, PutanjaGlobal});
        EXPECT_TRUE(till->Started());
        EXPECT_EQ(till->Ask("open"), "ok");
        return till;
    }
    static int Stavki()
    {
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("RNS");
        t.Open();
        return t.RecordCount();
    }
    struct Stanje {
        int racuna = 0, stavki = 0;
    };
    // Every stored receipt whole; what the tables hold.
    static Stanje Provjeri()
    {
        TTable rn, rns;
        for (auto [t, name] : {std::pair{&rn, "RN"}, std::pair{&rns, "RNS"}}) {
            t->SetDatabaseName(PutanjaLokal);
            t->SetTableName(name);
            t->SetIndexFieldNames("Broj");
            t->Open();
        }
        std::map<int, std::vector<std::pair<int, double>>> linije;
        for (rns.First(); !rns.Eof(); rns.Next())
            linije[static_cast<int>(rns.FieldByName("Broj")->AsInteger())].emplace_back(
                static_cast<int>(rns.FieldByName("Stavka")->AsInteger()), rns.FieldByName("Vrijednost")->AsFloat());
        Stanje s;
        int ocekivani = 1;
        for (rn.First(); !rn.Eof(); rn.Next(), ++ocekivani) {
            int broj = static_cast<int>(rn.FieldByName("Broj")->AsInteger());
            EXPECT_EQ(broj, ocekivani) << "receipt numbers have a gap or a double";
            double zbroj = 0;
            std::vector<int> redni;
            for (auto [stavka, v] : linije[broj]) {
                redni.push_back(stavka);
                zbroj += v;
            }
            std::sort(redni.begin(), redni.end());
            for (std::size_t i = 0; i < redni.size(); ++i) EXPECT_EQ(redni[i], static_cast<int>(i) + 1) << broj;
            double vrijednost = rn.FieldByName("Vrijednost")->AsFloat();
            EXPECT_NEAR(vrijednost, zbroj, 1e-6) << "receipt " << broj << " and its lines differ";
            if (rn.FieldByName("Placanje")->AsInteger() != 0) {
                EXPECT_NEAR(rn.FieldByName("Gotovina")->AsFloat(), vrijednost, 1e-6) << broj;
            }
            linije.erase(broj);
            ++s.racuna;
            s.stavki += static_cast<int>(redni.size());
        }
        EXPECT_TRUE(linije.empty()) << "lines of receipt " << linije.begin()->first << " have no head";
        return s;
    }
};

TEST_F(SaleKillTest, ATillKilledWhileSellingLeavesEveryReceiptWholeAndSellsOnAfterwards)
{
    Stanje prije;
    for (int runda = 0; runda < 8; ++runda) {
        auto kasa = Kasa();
        // Four scans a receipt, the last one a second line of an article
        // sold before; paid in cash at once, again and again.
        kasa->Send("sell 100000 10 11 12 11");
        // Killed some moment after its first new line, whatever the machine's load.
        auto kraj = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Stavki() <= prije.stavki && std::chrono::steady_clock::now() < kraj)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 37 * runda));
        kasa->Kill();
        Stanje s = Provjeri();
        ASSERT_FALSE(HasFailure()) << "after kill " << runda + 1;
        EXPECT_GT(s.stavki, prije.stavki) << "the till sold nothing before it was killed";
        prije = s;
    }
    // The next start continues the last receipt or starts a new one and sells on.
    auto kasa = Kasa();
    EXPECT_EQ(kasa->Ask("sell 3 10"), "ok");
    EXPECT_EQ(kasa->Ask("close"), "ok");
    EXPECT_EQ(kasa->Finish(), 0);
    EXPECT_GE(Provjeri().racuna, prije.racuna + 2);
}

}  // namespace

}  // namespace brissa
