// The day at the till of the benchmarks: sold through the sale screen or
// written straight into the receipt tables, it is the same day.

#include "brissa/components/FormRegistry.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/pos/testing/SaleDay.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <set>

namespace brissa {

namespace {

// Every row of a table as its fields' texts, time fields left out.
std::vector<std::vector<std::string>> Redovi(const std::string& folder, const char* table)
{
    TTable t;
    t.SetDatabaseName(folder);
    t.SetTableName(table);
    t.Open();
    std::vector<std::vector<std::string>> out;
    for (t.First(); !t.Eof(); t.Next()) {
        std::vector<std::string> r;
        for (int i = 0; i < t.FieldCount(); ++i)
            if (t.Fields(i)->FieldName() != "Sys_Time") r.push_back(t.Fields(i)->AsString());
        out.push_back(r);
    }
    return out;
}

class SaleDayTest : public OffscreenTest {};

TEST_F(SaleDayTest, TheSaleScreenAndTheBareWriterLeaveTheSameDay)
{
    constexpr int N = 14;  // a return (8), a storno (12), cheques (4, 9, 14) and cards (5, 10)
    ScratchDir prodan, upisan;
    PripremiSifarnikeDana(prodan.Path(), 900);
    ProdajDan(N);
    auto rn = Redovi(prodan.File("lokal"), "RN"), rns = Redovi(prodan.File("lokal"), "RNS");
    ZatvoriBaze(false);
    UkloniRegistre();
    PripremiSifarnikeDana(upisan.Path(), 900);
    UpisiDan(N);
    EXPECT_EQ(Redovi(upisan.File("lokal"), "RN"), rn);
    EXPECT_EQ(Redovi(upisan.File("lokal"), "RNS"), rns);
    ZatvoriBaze(false);
    UkloniRegistre();
    // The day holds what it says: every kind of receipt and of payment.
    ASSERT_EQ(rn.size(), static_cast<std::size_t>(N));
    std::set<std::string> vrste, placanja;
    for (const auto& r : rn) {
        vrste.insert(r[3] + r[4]);  // Vrsta, Storno
        placanja.insert(r[5]);      // Placanje
    }
    EXPECT_EQ(vrste.size(), 3u) << "sales, returns and storno";
    EXPECT_EQ(placanja, (std::set<std::string>{"1", "2", "3"}));
    EXPECT_LT(rns.size(), static_cast<std::size_t>(N * 8)) << "some scans counted a line up";
}

}  // namespace

}  // namespace brissa
