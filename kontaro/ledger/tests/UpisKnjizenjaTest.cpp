// Balances by account, the numbers of a new head, and a posting written whole.
#include "kontaro/common/UpisKnjizenja.h"
#include "kontaro/ledger/tests/GlavnaKnjigaTest.h"

namespace kontaro {

namespace {

using UpisKnjizenja = GlavnaKnjigaTest;

// Rows of both postings are summed by account: 4000 gets its debit from posting 1 and its credit
// from posting 2, yet comes back as one balance.
TEST_F(UpisKnjizenja, BalancesGoAccountByAccountWithinThePrefixEachAmountToFourDecimals)
{
    NovaStavka(1, "4000", 1000, 0);
    NovaStavka(1, "4100", 0.00004, 0);
    NovaStavka(2, "4000", 0, 200.00006);
    NovaStavka(2, "3999", 5, 0);
    NovaStavka(2, "41", 7, 0);
    TData d;
    OtvoriTablicu(d.taStavGk, PutGodine);
    // The prefix is compared as text, so "40" takes 4000 and leaves out 3999, 41 and 4100.
    const auto salda = SaldaKonta(d.taStavGk, "40");
    ASSERT_EQ(salda.size(), 1u);
    EXPECT_EQ(salda[0].konto, "4000");
    EXPECT_EQ(salda[0].duguje, Currency(1000));
    // The raw value counts ten-thousandths: 200.00006 rounds to 200.0001, which is 2000001.
    EXPECT_EQ(salda[0].potrazuje, Currency::FromRaw(2000001));
    const auto sva = SaldaKonta(d.taStavGk);
    // Without a prefix all four accounts come in text order: 3999, 4000, 41, 4100.
    ASSERT_EQ(sva.size(), 4u);
    EXPECT_EQ(sva[0].konto, "3999");
    EXPECT_EQ(sva[2].konto, "41");
    EXPECT_EQ(sva[3].konto, "4100");
    EXPECT_TRUE(sva[3].Saldo().IsZero()) << "0.00004 rounds to nothing";
}

TEST_F(UpisKnjizenja, NumbersAreTheLastPlusOneWithinTheDocumentAndYear)
{
    TData d;
    OtvoriTablicu(d.taDneGk, PutGodine);
    // With no heads in the table both counters start at 1.
    EXPECT_EQ(SljedeceKnjizenje(d.taDneGk), 1);
    EXPECT_EQ(SljedeciBroj(d.taDneGk, 2, kGodina), 1);
    NovaGlava(1, 2, 7);
    NovaGlava(5, 2, 3);
    NovaGlava(2, 1, 9);
    // Last year's number 40 must not count: document 2 has 7 as its highest this year, so 8
    // follows. The posting number ignores the document, so 5 gives 6.
    NovaGlava(3, 2, 40, PutGodine, kGodina - 1);
    EXPECT_EQ(SljedeceKnjizenje(d.taDneGk), 6);
    EXPECT_EQ(SljedeciBroj(d.taDneGk, 2, kGodina), 8);
    EXPECT_EQ(SljedeciBroj(d.taDneGk, 1, kGodina), 10);
    EXPECT_EQ(SljedeciBroj(d.taDneGk, 3, kGodina), 1);
    EXPECT_EQ(d.taDneGk->IndexName(), "") << "the cursor's own index comes back";
}

TEST_F(UpisKnjizenja, APostingIsWrittenWholeOrNotAtAll)
{
    TData d;
    OtvoriTablice({d.taDneGk, d.taStavGk}, PutGodine);
    const GlavaKnjizenja glava{4, 1, kGodina, 1, EncodeDate(kGodina, 1, 1)};
    UpisiKnjizenje(
        d.taDneGk, d.taStavGk, glava, "Početno stanje", {{"1000", Currency(3800), {}}, {"2200", {}, Currency(500)}});
    ASSERT_EQ(Glave().size(), 1u);
    const auto stavke = Stavke(4);
    ASSERT_EQ(stavke.size(), 2u);
    // Items are numbered from 1 in the order of the list passed in.
    EXPECT_EQ(stavke[1].redbr, 2);
    EXPECT_EQ(stavke[1].potrazuje, 500);
    EXPECT_EQ(stavke[1].opis, "Početno stanje");

    d.taStavGk->Close();  // the items cannot be written: the head goes with them
    // Head 5 must not survive the throw, so the counts stay at those of posting 4.
    EXPECT_ANY_THROW(UpisiKnjizenje(
        d.taDneGk, d.taStavGk, {5, 1, kGodina, 2, EncodeDate(kGodina, 1, 1)}, "", {{"1000", Currency(1), {}}}));
    EXPECT_EQ(Glave().size(), 1u);
    EXPECT_EQ(BrojStavki(), 2);
}

}  // namespace

}  // namespace kontaro
