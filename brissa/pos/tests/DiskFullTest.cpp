// No room left on the disk (the file-size limit stops a write part of the
// way, as a full disk does) while a sale is entered and while the day is
// closed: the cashier is told in the program's words, nothing is
// half-written, and the till goes on once there is room again.

#include "ClosingTestSupport.h"
#include "NoticeRecorder.h"
#include "SaleTestSupport.h"

#include "brissa/pos/ZClosingForm.h"
#include "platform/testing/Restricted.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace brissa {

namespace {

// Room for a few more pages of the local database's log.
std::uintmax_t MaloMjesta()
{
    const std::string wal = std::string(PutanjaLokal) + "/tables.sqlite-wal";
    return (std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0) + 8192;
}

double Zbroj(const char* table, const char* field, int broj = 0)
{
    TTable t;
    t.SetDatabaseName(PutanjaLokal);
    t.SetTableName(table);
    t.Open();
    double s = 0;
    for (t.First(); !t.Eof(); t.Next())
        if (broj == 0 || t.FieldByName("Broj")->AsInteger() == broj) s += t.FieldByName(field)->AsFloat();
    return s;
}

class SaleDiskFullTest : public SaleTest {};

TEST_F(SaleDiskFullTest, AFullDiskWhileSellingSaysSoKeepsTheReceiptWholeAndTheTillSellsOnAfterwards)
{
    AutoNaplata = AutoPotvrda = AutoPrint = true;
    Otvori();
    Notices notices;
    int broj = static_cast<int>(Glava().FieldByName("Broj")->AsInteger());
    {
        FileSizeLimit limit(MaloMjesta());
        for (int i = 0; i < 400 && notices.texts.empty(); ++i) {
            DudeForm->Prodaja.UnesenaSifra = i % 2 ? "10" : "11";
            DudeForm->DodajPoSifri();
        }
    }
    ASSERT_FALSE(notices.texts.empty()) << "the disk never filled";
    EXPECT_TRUE(notices.Said("Disk je pun: podaci nisu zapisani.")) << notices.texts.front();
    // What the screen shows is what is stored, and the head's total is its lines'.
    EXPECT_EQ(Redovi().size(), static_cast<std::size_t>(Redaka("RNS")));
    EXPECT_NEAR(Zbroj("RN", "Vrijednost", broj), Zbroj("RNS", "Vrijednost", broj), 1e-6);
    EXPECT_NEAR(Glava("Vrijednost"), Zbroj("RNS", "Vrijednost", broj), 1e-6);
    // With room again the same receipt takes the next article and is paid.
    const std::size_t prije = Redovi().size();
    DudeForm->Prodaja.UnesenaSifra = "12";
    DudeForm->DodajPoSifri();
    EXPECT_EQ(Redovi().size(), prije + 1);
    DudeForm->IzvrsiNaplatu(DudeForm);
    EXPECT_NEAR(Zbroj("RN", "Vrijednost", broj), Zbroj("RNS", "Vrijednost", broj), 1e-6);
    EXPECT_NEAR(Zbroj("RN", "Gotovina", broj), Zbroj("RNS", "Vrijednost", broj), 1e-6);
}

class ZClosingDiskFullTest : public ClosingTest {
protected:
    void TearDown() override
    {
        delete ZakljucakForm;
        ClosingTest::TearDown();
    }
    static bool Otvori()
    {
        if (!ZakljucakForm) ZakljucakForm = CreateForm<TZakljucakForm>(Application);
        if (!OtvoriTabliceForme(ZakljucakForm)) return false;
        ZakljucakForm->FormShow(nullptr);
        return true;
    }
};

TEST_F(ZClosingDiskFullTest, AFullDiskInTheMiddleOfTheZRunSaysSoTransfersEachReceiptWhollyOrNotAndRunsAgain)
{
    constexpr int Racuna = 400;
    std::vector<TestRacun> racuni;
    for (int b = 1; b <= Racuna; ++b)
        racuni.push_back({b, 20, 20, 1, "I", false, {{1, 1, 8, 10, 2}, {2, 1, 5, 10, 1}}});
    UpisiRacune(racuni);
    Notices notices;
    {
        // Opening the form registers its tables: with no room that fails and says why.
        FileSizeLimit limit(MaloMjesta());
        EXPECT_FALSE(Otvori());
    }
    ASSERT_FALSE(notices.texts.empty());
    EXPECT_TRUE(notices.Said("Disk je pun: podaci nisu zapisani.")) << notices.texts.front();
    notices.texts.clear();
    ASSERT_TRUE(Otvori());
    {
        FileSizeLimit limit(MaloMjesta() + 64 * 1024);
        ZakljucakForm->ZakljuciClick(nullptr);
    }
    ASSERT_FALSE(notices.texts.empty());
    EXPECT_TRUE(notices.Said("Disk je pun: podaci nisu zapisani.")) << notices.texts.back();
    EXPECT_FALSE(notices.Said("Vora je zaključena."));
    const int ostalo = Redaka("RN"), zakljuceno = Redaka("RN2");
    ASSERT_GT(ostalo, 0) << "the disk never filled";
    EXPECT_EQ(ostalo + zakljuceno, Racuna);
    EXPECT_EQ(Redaka("RNS"), 2 * ostalo);
    EXPECT_EQ(Redaka("RN2S"), 2 * zakljuceno);
    EXPECT_EQ(Zbroj("RN4", "Vrijednost"), 20.0 * zakljuceno);
    EXPECT_EQ(Zbroj("RN3S", "RN"), 2.0 * zakljuceno);
    // With room again the closing is run again on the open form and takes the rest.
    ZakljucakForm->ZakljuciClick(nullptr);
    EXPECT_TRUE(notices.Said("Vora je zaključena."));
    EXPECT_EQ(Redaka("RN"), 0);
    EXPECT_EQ(Redaka("RN2"), Racuna);
    EXPECT_EQ(Zbroj("RN4", "Vrijednost"), 20.0 * Racuna);
    EXPECT_EQ(Zbroj("RN5S", "RN"), Racuna);
}

}  // namespace

}  // namespace brissa
