// Two tills on one program folder, each a real process with its own sale
// screen: both are counted in OPEN.DB, and selling at the same time loses no
// receipt and mixes no lines.

#include "SaleTestSupport.h"

#include "brissa/components/OpenRegistry.h"
#include "platform/testing/ChildProcess.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace brissa {

namespace {

class TwoTillsTest : public SaleTest {
protected:
    void SetUp() override
    {
        SaleTest::SetUp();
        AutoNaplata = AutoPotvrda = AutoPrint = true;
        Prn1.clear();
        Prn2.clear();
    }
    std::unique_ptr<ChildProcess> DrugaKasa()
    {
        auto till = std::make_unique<ChildProcess>(std::vector<std::string>{TILL_HELPER, PutanjaLokal, PutanjaGlobal});
        EXPECT_TRUE(till->Started());
        EXPECT_EQ(till->Ask("open"), "ok");
        return till;
    }
};

// Both tills sell at once, each writing its heads and lines and its opens of
// the payment kinds into OPEN.DB's rows. No question may come up in either
// till (here any question fails the test instead of waiting for a person).
TEST_F(TwoTillsTest, BothTillsAreCountedAndSellingAtOnceLosesNoReceipt)
{
    DialogScript noQuestions;
    auto druga = DrugaKasa();
    Otvori();
    EXPECT_EQ(BrojOtvaranja(DudeForm->tGlava.get()), 2);
    EXPECT_EQ(druga->Ask("opens"), "ok 2");
    constexpr int N = 40;
    druga->Send("sell " + std::to_string(N) + " 11 13 11");
    for (int i = 0; i < N; ++i) {
        for (const char* c : {"10", "12"}) {
            DudeForm->Prodaja.UnesenaSifra = c;
            DudeForm->DodajPoSifri();
        }
        DudeForm->IzvrsiNaplatu(DudeForm);
    }
    EXPECT_EQ(druga->ReadLine(), "ok");
    EXPECT_EQ(druga->Ask("questions"), "ok 0");
    EXPECT_EQ(druga->Ask("close"), "ok");
    // Every receipt paid, with its own lines: cashier 1 sold 10 and 12, cashier 2 two of 11 and one 13.
    TTable rn, rns;
    rn.SetDatabaseName(PutanjaLokal);
    rn.SetTableName("RN");
    rn.Open();
    rns.SetDatabaseName(PutanjaLokal);
    rns.SetTableName("RNS");
    rns.Open();
    std::map<int, int> operater, placeno;
    std::map<int, std::multiset<int>> artikli;
    for (rn.First(); !rn.Eof(); rn.Next()) {
        int broj = static_cast<int>(rn.FieldByName("Broj")->AsInteger());
        operater[broj] = static_cast<int>(rn.FieldByName("Operater")->AsInteger());
        placeno[broj] = rn.FieldByName("Placanje")->AsInteger() != 0;
    }
    for (rns.First(); !rns.Eof(); rns.Next())
        artikli[static_cast<int>(rns.FieldByName("Broj")->AsInteger())].insert(
            static_cast<int>(rns.FieldByName("Artikl")->AsInteger()));
    int prodano[3] = {0, 0, 0};
    for (auto& [broj, arts] : artikli) {
        ASSERT_TRUE(operater.count(broj)) << "lines of receipt " << broj << " have no head";
        EXPECT_TRUE(placeno[broj]) << broj;
        int op = operater[broj];
        ASSERT_TRUE(op == 1 || op == 2) << broj;
        const std::multiset<int> prve{1, 3}, druge{2, 2, 4};
        EXPECT_EQ(arts, op == 1 ? prve : druge) << broj;
        ++prodano[op];
    }
    EXPECT_EQ(prodano[1], N);
    EXPECT_EQ(prodano[2], N);
}

TEST_F(TwoTillsTest, AnArticleAddedAtOneTillSellsAtTheOthersNextScan)
{
    auto druga = DrugaKasa();
    ASSERT_EQ(druga->Ask("sell 1 10"), "ok");
    {
        TTable art;
        art.SetDatabaseName(PutanjaLokal);
        art.SetTableName("ART_RN");
        art.Open();
        art.AppendRecord({Variant("99"),
                          Variant("Novi artikl"),
                          Variant(),
                          Variant(99),
                          Variant("kom"),
                          Variant(),
                          Variant(1),
                          Variant(8.0),
                          Variant(2.0),
                          Variant(10.0)});
    }
    ASSERT_EQ(druga->Ask("sell 1 99"), "ok");
    ASSERT_EQ(druga->Ask("close"), "ok");
    TTable rns;
    rns.SetDatabaseName(PutanjaLokal);
    rns.SetTableName("RNS");
    rns.Open();
    std::multiset<int> artikli;
    for (rns.First(); !rns.Eof(); rns.Next()) artikli.insert(static_cast<int>(rns.FieldByName("Artikl")->AsInteger()));
    EXPECT_EQ(artikli, (std::multiset<int>{1, 99}));
}

}  // namespace

}  // namespace brissa
