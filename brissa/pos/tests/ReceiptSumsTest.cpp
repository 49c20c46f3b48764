// The summary rows of a batch added up in memory: the rows and cells written
// are exactly those of a Pribroji per step (the fields' rounding by kind, no
// 0 kept, the counter), over several batches and rows that existed before.

#include "ClosingTestSupport.h"

#include "brissa/pos/ReceiptSums.h"
#include "platform/db/TablePass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace brissa {

namespace {

class ReceiptSumsTest : public ClosingTest {};

// Every row of RN7 in key order, as stored.
std::vector<DbRow> Redovi(TTable& t)
{
    std::vector<DbRow> redovi;
    TTablePass p(t, t.IndexName());
    while (p.Next()) redovi.push_back(p.Row());
    return redovi;
}

TEST_F(ReceiptSumsTest, ABatchWritesExactlyWhatAPribrojiPerStepWrites)
{
    struct Korak {
        int tarifa;
        double vrijednost, porez2, porez3;
    };
    std::mt19937 slucajni(62);
    std::vector<Korak> koraci;
    for (int i = 0; i < 900; ++i) {
        const int tarifa = 1 + int(slucajni() % 7);
        const double v = (int(slucajni() % 200001) - 100000) / 1000.0;  // three decimals, either sign
        koraci.push_back({tarifa, v, v / 3, -v * 0.13});
        if (i % 50 == 7) koraci.push_back({tarifa, -v, -v / 3, v * 0.13});  // back to where it was
    }
    koraci.push_back({9, 0.004, 0.0, 0.0});  // rounds to nothing: no 0 kept
    koraci.push_back({9, -0.004, 0.0, 0.0});

    TTable t;
    Otvorena(t, PutanjaLokal, "RN7", "Prijenos;Tarifa");
    for (const char* polje : {"Vrijednost", "Porez2", "Porez3"})
        t.FieldByName(polje)->Tag = -11;  // as the program's tables
    const auto pocetni = [&] {
        t.EmptyTable();
        t.AppendRecord({Variant(5), Variant(2), Variant(10.25), Variant(1.5), Variant()});
        t.AppendRecord({Variant(5), Variant(4), Variant(-3.0), Variant(), Variant(7.125)});
    };

    auto baza = t.GetStore();
    baza->StartTransaction();
    pocetni();
    for (const Korak& k : koraci)
        Pribroji(t,
                 {Variant(5), Variant(k.tarifa)},
                 {{"Vrijednost", k.vrijednost}, {"Porez2", k.porez2}, {"Porez3", k.porez3}},
                 false);
    const std::vector<DbRow> poKoraku = Redovi(t);
    baza->Commit();
    // The amounts are rounded as the fields store them: two decimals.
    for (const DbRow& r : poKoraku)
        if (!r[2].IsNull()) {
            EXPECT_NEAR(r[2].d * 100, std::round(r[2].d * 100), 1e-6);
        }

    baza->StartTransaction();
    pocetni();
    TZbrojeviSkupine zbrojevi;
    for (std::size_t i = 0; i < koraci.size(); ++i) {
        const Korak& k = koraci[i];
        zbrojevi.Pribroji(t,
                          {Variant(5), Variant(k.tarifa)},
                          {{"Vrijednost", k.vrijednost}, {"Porez2", k.porez2}, {"Porez3", k.porez3}},
                          false);
        if (i % 100 == 99) zbrojevi.Upisi();
    }
    zbrojevi.Upisi();
    const std::vector<DbRow> uSkupinama = Redovi(t);
    baza->Commit();

    ASSERT_EQ(uSkupinama.size(), poKoraku.size());
    for (std::size_t i = 0; i < poKoraku.size(); ++i) EXPECT_EQ(uSkupinama[i], poKoraku[i]) << "row " << i;
}

TEST_F(ReceiptSumsTest, ACountedRowCountsEveryStepAndAForgottenBatchWritesNothing)
{
    TTable t;
    Otvorena(t, PutanjaLokal, "RN5S", "Sys_Datum");
    const Variant dan = Variant::FromDateTime(EncodeDate(2026, 12, 18));
    t.AppendRecord({dan, Variant(4), Variant(100.0), Variant(), Variant(), Variant()});

    TZbrojeviSkupine zbrojevi;
    for (int i = 0; i < 3; ++i) zbrojevi.Pribroji(t, {dan}, {{"Vrijednost", 10.0}, {"Gotovina", 2.5}}, true);
    zbrojevi.Odbaci();
    zbrojevi.Upisi();
    ASSERT_TRUE(t.FindKey({dan}));
    EXPECT_EQ(t.FieldByName("RN")->AsInteger(), 4);
    EXPECT_DOUBLE_EQ(t.FieldByName("Vrijednost")->AsFloat(), 100.0);

    for (int i = 0; i < 3; ++i) zbrojevi.Pribroji(t, {dan}, {{"Vrijednost", 10.0}, {"Gotovina", 2.5}}, true);
    zbrojevi.Upisi();
    ASSERT_TRUE(t.FindKey({dan}));
    EXPECT_EQ(t.FieldByName("RN")->AsInteger(), 7);
    EXPECT_DOUBLE_EQ(t.FieldByName("Vrijednost")->AsFloat(), 130.0);
    EXPECT_DOUBLE_EQ(t.FieldByName("Gotovina")->AsFloat(), 7.5);
    EXPECT_EQ(t.RecordCount(), 1);
}

}  // namespace

}  // namespace brissa
