// The Z closing with a second copy of the program on the same folders
// (brissa_pos_copy_helper, a real process): refused while the other copy
// holds the receipt tables, and killed in the middle of its run.

#include "ClosingTestSupport.h"

#include "brissa/pos/ZClosingForm.h"
#include "platform/testing/ChildProcess.h"
#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

namespace brissa {

namespace {

// Runs the Z closing against a second process on the same folders and judges it by row counts and
// column sums. In the first test the other process holds a table open while this one tries to
// close; in the second the other process does the closing and is killed partway. Brojevi and Zbroj
// open their table afresh for each reading, so they see what is on disk at that moment.
class ZClosingTwoCopiesTest : public ClosingTest {
protected:
    void TearDown() override
    {
        delete ZakljucakForm;
        ClosingTest::TearDown();
    }
    std::unique_ptr<ChildProcess> DrugaKopija()
    {
        auto copy =
            std::make_unique<ChildProcess>(std::vector<std::string>{POS_COPY_HELPER, PutanjaLokal, PutanjaGlobal});
        // EXPECT, because ASSERT works only in functions returning void.
        EXPECT_TRUE(copy->Started());
        return copy;
    }
    static std::set<int> Brojevi(const char* table)
    {
        TTable t;
        Otvorena(t, PutanjaLokal, table);
        // A set keeps a repeated number once, so its size counts different receipts, not rows.
        std::set<int> s;
        for (t.First(); !t.Eof(); t.Next()) s.insert(static_cast<int>(t.FieldByName("Broj")->AsInteger()));
        return s;
    }
    static double Zbroj(const char* table, const char* field)
    {
        TTable t;
        Otvorena(t, PutanjaLokal, table);
        double s = 0;
        for (t.First(); !t.Eof(); t.Next()) s += t.FieldByName(field)->AsFloat();
        return s;
    }
};

TEST_F(ZClosingTwoCopiesTest, AClosingIsRefusedWhileTheOtherCopyHoldsTheReceiptTables)
{
    UpisiRacune({{1, 10, 10, 1, "I", false, {{1, 1, 8, 10, 2}}}});
    auto copy = DrugaKopija();
    // Ask waits for the answer, so RNS.DB is open in the other process before the closing is
    // tried.
    ASSERT_EQ(copy->Ask("open RNS.DB"), "ok");
    if (!ZakljucakForm) ZakljucakForm = CreateForm<TZakljucakForm>(Application);
    ASSERT_TRUE(OtvoriTabliceForme(ZakljucakForm));
    ZakljucakForm->FormShow(nullptr);
    {
        DialogScript script;
        script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Račune upravo koristi druga kasa."})
            .Answer(1);
        ZakljucakForm->ZakljuciClick(nullptr);
    }
    EXPECT_EQ(Redaka("RN"), 1);
    EXPECT_EQ(Redaka("RN2"), 0);
    EXPECT_EQ(Redaka("RN4"), 0);
    // Once the other copy lets go, the closing goes through.
    ASSERT_EQ(copy->Ask("close RNS.DB"), "ok");
    DialogScript script;
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Jeste li sigurni"}).Answer(1);
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Vora je zaključena."}).Answer(1);
    ZakljucakForm->ZakljuciClick(nullptr);
    EXPECT_EQ(Redaka("RN"), 0);
}

TEST_F(ZClosingTwoCopiesTest, AClosingKilledInTheMiddleLeavesEveryReceiptWhollyClosedOrUntouched)
{
    constexpr int Racuna = 600, Stavki = 4;
    std::vector<TestRacun> racuni;
    for (int b = 1; b <= Racuna; ++b) {
        // Four lines of 10 make 40, the amount the sums below expect per closed receipt.
        TestRacun r{b, 4 * 10.0, 4 * 10.0};
        for (int s = 0; s < Stavki; ++s) r.stavke.push_back({1 + s % 2, 1, 8, 10, 2, 1 + s % 2});
        racuni.push_back(r);
    }
    UpisiRacune(racuni);
    auto copy = DrugaKopija();
    // Send, not Ask: the helper answers only when the closing ends, and this process has to watch
    // it run.
    copy->Send("zakljucak");
    auto kraj = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Fifty closed receipts show the run is under way. After 120 seconds the wait gives up, and
    // the assert on zakljuceni fails if fewer came through.
    while (Redaka("RN2") < 50 && std::chrono::steady_clock::now() < kraj)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    copy->Kill();
    std::set<int> ostali = Brojevi("RN"), zakljuceni = Brojevi("RN2");
    ASSERT_GE(zakljuceni.size(), 50u);
    ASSERT_FALSE(ostali.empty()) << "the closing ended before it was killed";
    // No number in both tables, and 600 different numbers together, mean each receipt is in
    // exactly one of them.
    for (int b : zakljuceni) EXPECT_EQ(ostali.count(b), 0u) << b;
    EXPECT_EQ(ostali.size() + zakljuceni.size(), static_cast<std::size_t>(Racuna));
    EXPECT_EQ(Redaka("RNS"), Stavki * static_cast<int>(ostali.size()));
    EXPECT_EQ(Redaka("RN2S"), Stavki * static_cast<int>(zakljuceni.size()));
    // The totals must match the same cut: with 50 receipts closed, RN4 adds up to 50 receipts and
    // a value of 2000, and RN3S to 200.
    EXPECT_EQ(Zbroj("RN4", "RN"), zakljuceni.size());
    EXPECT_EQ(Zbroj("RN4", "Vrijednost"), 40.0 * zakljuceni.size());
    EXPECT_EQ(Zbroj("RN3S", "RN"), Stavki * zakljuceni.size());
    EXPECT_EQ(Zbroj("RN5S", "Gotovina"), 40.0 * zakljuceni.size());

    // The next start of the program closes the rest, each receipt once.
    auto next = DrugaKopija();
    // Ask this time, so the checks see the finished closing. A receipt counted twice would push
    // the RN4 sum above 600.
    EXPECT_EQ(next->Ask("zakljucak"), "ok");
    EXPECT_EQ(Redaka("RN"), 0);
    EXPECT_EQ(Redaka("RN2"), Racuna);
    EXPECT_EQ(Zbroj("RN4", "RN"), Racuna);
    EXPECT_EQ(Zbroj("RN3S", "RN"), Stavki * Racuna);
}

}  // namespace

}  // namespace brissa
