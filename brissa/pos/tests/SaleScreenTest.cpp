// The sale screen worked as a cashier works it: the bar-code reader and the
// keyboard only.

#include "SaleTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Linije = std::vector<std::tuple<int, int, double>>;

class SaleScreenTest : public SaleTest {};

TEST_F(SaleScreenTest, ABarCodeScannedTwiceIsOneLineOfQuantityTwo)
{
    Otvori();
    EXPECT_EQ(Glava().FieldByName("Broj")->AsInteger(), 1);
    Skeniraj("3850001234567");
    Skeniraj("3850001234567");
    EXPECT_EQ(Redovi(), (Linije{{1, 1, 2}}));
    for (const char* f : {"Vrijednost", "Gotovina", "Uplaceno"}) EXPECT_DOUBLE_EQ(Glava(f), 25) << f;
    EXPECT_EQ(Stavke().FieldByName("Naziv")->AsString(), "Mlijeko");
    EXPECT_EQ(Stavke().FieldByName("Opis")->AsString(), "Mlijeko trajno 2,8% 1 l");
    EXPECT_DOUBLE_EQ(Stavke().FieldByName("Porez")->AsFloat(), 4.5);
    EXPECT_EQ(Glava().FieldByName("Operater")->AsInteger(), 1);
    EXPECT_EQ(DudeForm->Plati->Digits(), "2500");
    // Another article, then the first again: a new line, since neither the current nor the last holds it.
    Skeniraj("38500017");
    Skeniraj("11");
    Skeniraj("3850001234567");
    EXPECT_EQ(Redovi(), (Linije{{1, 1, 2}, {2, 4, 1}, {3, 2, 1}, {4, 1, 1}}));
    EXPECT_EQ(Stavke().FieldByName("Naziv")->AsString(), "Mlijeko");
    EXPECT_EQ(DudeForm->lNaziv->Caption(), "Mlijeko trajno 2,8% 1 l");
}

TEST_F(SaleScreenTest, ACodeNoArticleHasBeepsAndOpensTheSearchANineCharacterCodeIsNoBarCode)
{
    Otvori();
    realinput::When("Unos šifre", [] {
        realinput::Type("85000123");
        realinput::Key("Return");
    });
    realinput::When("Pretraživanje šifarnika artikli", [] { realinput::Key("Escape"); });
    realinput::Type("3");
    realinput::Settle();
    EXPECT_TRUE(Redovi().empty());
    EXPECT_EQ(wintest::Beeps().size(), 2u);  // the miss, and the search left without a choice
}

TEST_F(SaleScreenTest, MinusOnQuantityOneAndEnterDeletesTheLineAndTheRestAreNumberedAgain)
{
    Otvori();
    Skeniraj("10");
    Skeniraj("11");
    Skeniraj("12");
    realinput::Type("/U");  // up to the second line
    ASSERT_EQ(Stavke().FieldByName("Stavka")->AsInteger(), 2);
    Kolicina("-", "");
    EXPECT_EQ(Redovi(), (Linije{{1, 1, 1}, {2, 3, 1}}));
    EXPECT_DOUBLE_EQ(Glava("Vrijednost"), 12.5 + 123.45);
    EXPECT_EQ(DudeForm->ZadnjaStavka, 2);
    Skeniraj("13");
    EXPECT_EQ(Redovi(), (Linije{{1, 1, 1}, {2, 3, 1}, {3, 4, 1}}));
}

TEST_F(SaleScreenTest, QuantitiesFollowTheKeypadAndLoweringBelowThePaidAmountLeavesItAtZero)
{
    Otvori();
    Skeniraj("10");
    Kolicina("=", "3");
    EXPECT_EQ(Redovi(), (Linije{{1, 1, 3}}));
    EXPECT_DOUBLE_EQ(Glava("Vrijednost"), 37.5);
    EXPECT_DOUBLE_EQ(Stavke().FieldByName("Porez")->AsFloat(), 6.75);
    // The amount handed over was set lower meanwhile (as a payment leaves it).
    ASSERT_TRUE(Glava().Active());
    Glava().Edit();
    Glava().FieldByName("Uplaceno")->SetAsFloat(10);
    Glava().Post();
    Kolicina("-", "2");
    EXPECT_EQ(Redovi(), (Linije{{1, 1, 1}}));
    EXPECT_DOUBLE_EQ(Glava("Vrijednost"), 12.5);
    EXPECT_DOUBLE_EQ(Glava("Uplaceno"), 0);
    EXPECT_DOUBLE_EQ(Glava("Gotovina"), 12.5);
    Kolicina("*", "2");  // a multiplier
    EXPECT_EQ(Redovi(), (Linije{{1, 1, 2}}));
    EXPECT_DOUBLE_EQ(Glava("Uplaceno"), 12.5);
}

TEST_F(SaleScreenTest, TheKindButtonWalksTheFourKinds)
{
    Otvori();
    Skeniraj("10");
    const char* expected[] = {"POVRATNICA", "STORNO RAČUN", "STORNO POVRAT", "IZLAZNI RAČUN"};
    const char* vrsta[] = {"P", "I", "P", "I"};
    const bool storno[] = {false, true, true, false};
    EXPECT_EQ(DudeForm->bVrsta->Caption(), "IZLAZNI RAČUN");
    for (int i = 0; i < 4; ++i) {
        realinput::ClickNamed("bVrsta");
        realinput::Settle();
        EXPECT_EQ(DudeForm->bVrsta->Caption(), expected[i]);
        EXPECT_EQ(Glava().FieldByName("Vrsta")->AsString(), vrsta[i]);
        EXPECT_EQ(Glava().FieldByName("Storno")->AsBoolean(), storno[i]);
    }
    realinput::Key("F4");
    EXPECT_EQ(DudeForm->bVrsta->Caption(), "POVRATNICA");
    EXPECT_EQ(DudeForm->lUplata->Caption(), "Isplata:");
    realinput::Key("F5");
    EXPECT_EQ(DudeForm->bVrsta->Caption(), "STORNO POVRAT");
}

TEST_F(SaleScreenTest, ACashierWithoutRightsHearsABeepForF8AndF10WhileSupervisionIsOn)
{
    Otvori();
    Skeniraj("10");
    realinput::Key("F8 F10");
    EXPECT_EQ(wintest::Beeps().size(), 2u);
    realinput::Type("/8/A");  // their slash forms are ignored without a beep
    EXPECT_EQ(wintest::Beeps().size(), 2u);
    realinput::Type("/X");
    EXPECT_EQ(wintest::Beeps().size(), 3u);
    Supervisor = false;
    realinput::Key("F8");  // allowed now; the receipt has lines, so nothing to correct
    EXPECT_EQ(wintest::Beeps().size(), 3u);
}

TEST_F(SaleScreenTest, CtrlDeleteDeletesTheLineAndF9OnAnEmptyReceiptDoesNothing)
{
    Otvori();
    realinput::Key("F9");
    EXPECT_FALSE(realinput::WindowShown("Naplata računa"));
    Skeniraj("10");
    Skeniraj("11");
    realinput::Key("Ctrl+Delete");
    EXPECT_EQ(Redovi(), (Linije{{1, 1, 1}}));
    EXPECT_DOUBLE_EQ(Glava("Vrijednost"), 12.5);
}

TEST_F(SaleScreenTest, AnUnpaidReceiptCannotBeLeftAndIsDeletedWhenAnotherCashierOpensTheScreen)
{
    Otvori();
    Skeniraj("10");
    realinput::When("Pitanje", [] { realinput::Click("Da"); });    // "Želite li izaći iz KASE?"
    realinput::When("Pitanje", [] { realinput::Key("Return"); });  // "Nije izvršena naplata."
    realinput::Key("Escape");
    realinput::Settle();
    EXPECT_TRUE(DudeForm->Visible());
    ZatvaranjeBezPitanja = true;
    DudeForm->Close();
    ASSERT_TRUE(realinput::WaitUntil([] { return !DudeForm->Visible(); }));
    TrenutniKorisnik = 2;
    realinput::When("Pitanje", [] {
        auto texts = realinput::VisibleTexts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [](const std::string& t) { return t.find("Taj je račun obrisan.") != t.npos; }));
        realinput::Key("Return");
    });
    PrikaziFormu(DudeForm, nullptr);
    ASSERT_TRUE(realinput::WaitUntil([] { return DudeForm->Visible(); }));
    realinput::Settle();
    EXPECT_TRUE(Redovi().empty());
    EXPECT_EQ(Glava().FieldByName("Broj")->AsInteger(), 1);  // the number is given again
    EXPECT_EQ(Glava().FieldByName("Operater")->AsInteger(), 2);
}

}  // namespace
