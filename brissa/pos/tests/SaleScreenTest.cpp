// The sale screen worked as a cashier works it: the bar-code reader and the
// keyboard only.

#include "SaleTestSupport.h"
#include "brissa/components/tests/DrawingSupport.h"

#include <gtest/gtest.h>

namespace brissa {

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

// A person reads the total, the amount paid and the change from across the
// counter: the three bars of an eight are each more than a hairline, and
// the unlit segments fade into what they stand on.
TEST_F(SaleScreenTest, TheTotalThePaidAmountAndTheChangeAreLitThickEnoughToRead)
{
    Otvori();
    for (TDigital* d : {DudeForm->Plati, DudeForm->Platio, DudeForm->Vrati}) {
        d->SetDigits("8");
        CanvasDC dc(d->Width(), d->Height());
        TCanvas canvas(dc);
        d->Paint(canvas);
        const int middle = (d->Width() - 2 * (d->Width() / 7)) / 2;  // across the three bars
        int lit = 0;
        for (int y = 0; y < d->Height(); ++y) lit += dc.At(middle, y) == RGB(0, 255, 0);
        EXPECT_GE(lit, 3 * 3) << d->Name();
        EXPECT_EQ(d->DigitOff_Fill(), d->Parent()->Color) << d->Name() << ": unlit segments stand out";
    }
}

// With many forms open the table layer closes idle tables and keeps them for
// a later open (ZatvoriNajstarijuTablicu); opened again, the screen's amounts
// still show as amounts (two decimals, the line value with "Kn").
// Each key of the footer shows its whole text between the section's edges.
TEST_F(SaleScreenTest, EveryFooterKeyShowsItsWholeText)
{
    Otvori();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    {
        TCanvas canvas(dc);
        canvas.Font = DudeForm->Footer->Font();
        int right = 0;
        for (int i = 0; i < DudeForm->Footer->Sections().Count(); ++i) {
            THeaderSection* s = DudeForm->Footer->Sections()[i];
            EXPECT_LE(canvas.TextWidth(s->Text()) + 2 * 4, s->Width()) << s->Text();
            right = s->Right();
        }
        EXPECT_LE(right, DudeForm->Footer->Width());
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(SaleScreenTest, AmountsKeepTheirFormWhenAKeptTableIsOpenedAgain)
{
    Otvori();
    Skeniraj("11");  // 7 kn
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Stavke().FieldByName("Cijena")->DisplayText(), "7,00");
        EXPECT_EQ(Stavke().FieldByName("Vrijednost")->DisplayText(), "7,00 Kn");
        EXPECT_EQ(Glava().FieldByName("Vrijednost")->DisplayText(), "7,00");
        ZatvoriTabliceForme(DudeForm);
        for (TMyTable* t : {DudeForm->tStavke.get(), DudeForm->tGlava.get()}) ZatvoriTablicuXZadrzi(t);
        ASSERT_TRUE(OtvoriTabliceForme(DudeForm));
        ASSERT_TRUE(Stavke().Active());
    }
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

// A quantity that the receipt's columns, the grid or the displays could not
// show whole is refused in the keypad with its message, and nothing is written.
TEST_F(SaleScreenTest, AQuantityTheReceiptCannotShowWholeIsRefusedInTheKeypad)
{
    {
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("ART_RN");
        t.Open();
        t.AppendRecord({Variant("14"),
                        Variant("Vrećica"),
                        Variant(""),
                        Variant(5),
                        Variant("kom"),
                        Variant(""),
                        Variant(1),
                        Variant(0.4),
                        Variant(0.1),
                        Variant(0.5)});
    }
    struct Case {
        const char* article;  // 10: 12,50 Kn; 14: 0,50 Kn
        const char* key;
        const char* typed;
        const char* refusal;  // part of the message, or none: taken
        double quantity;      // of the line afterwards; 0: no line
    };
    const Case cases[] = {
        {"14", "=", "0", nullptr, 0},
        {"14", "-", "2", nullptr, 0},  // 1 - 2 is below 0: the line goes
        {"14", "=", "99999", nullptr, 99999},
        {"14", "=", "100000", "Količina mora biti od 0 do 99999", 1},
        {"14", "=", "12,345", "Količina mora biti od 0 do 99999", 1},
        {"14", "=", "12,25", nullptr, 12.25},
        {"14", "=", "1000000000", "Količina mora biti od 0 do 99999", 1},
        {"10", "=", "7999", nullptr, 7999},  // 99.987,50 Kn
        {"10", "=", "8000", "Iznos stavke ne može biti veći od 99.999,99 Kn", 1},
        {"10", "*", "9000", "Iznos stavke ne može biti veći od 99.999,99 Kn", 1},
        {"14", "=", "abc", nullptr, 1},  // letters are not taken: nothing typed is 1
    };
    Otvori();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.article) + " " + c.key + c.typed);
        Skeniraj(c.article);
        ASSERT_EQ(Redovi().size(), 1u);
        const double total = Glava("Vrijednost");
        std::string message;
        realinput::When("Količina", [&c] {
            realinput::Type(c.typed);
            realinput::Key("Return");
        });
        if (c.refusal) {
            realinput::When("Pitanje", [&message] {
                for (const std::string& t : realinput::VisibleTexts()) message += t + "\n";
                realinput::Key("Return");
            });
            realinput::When("Količina", [] { realinput::Key("Escape"); });
        }
        realinput::Type(c.key);
        realinput::Settle();
        if (c.refusal) {
            EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
            EXPECT_DOUBLE_EQ(Glava("Vrijednost"), total);
        }
        if (c.quantity == 0) {
            EXPECT_TRUE(Redovi().empty());
        } else {
            ASSERT_EQ(Redovi().size(), 1u);
            EXPECT_DOUBLE_EQ(std::get<2>(Redovi()[0]), c.quantity);
            const double price = std::string(c.article) == "10" ? 12.5 : 0.5;
            EXPECT_NEAR(Glava("Vrijednost"), c.quantity * price, 0.005);
            Kolicina("=", "0");  // the next case starts from an empty receipt
        }
        ASSERT_TRUE(Redovi().empty());
    }
}

// The widest values taken show whole in the grid's cells.
TEST_F(SaleScreenTest, TheWidestQuantityPriceAndValueFitTheirGridColumns)
{
    Otvori();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    {
        TCanvas canvas(dc);
        canvas.Font = DudeForm->Grid->Font();
        const std::pair<const char*, std::string> widest[] = {
            {"Kolicina", "99999"}, {"Cijena", "99.999,99"}, {"Vrijednost", "99.999,99 Kn"}};
        for (const auto& [field, text] : widest) {
            TColumn* column = nullptr;
            for (int i = 0; i < DudeForm->Grid->Columns().Count(); ++i)
                if (DudeForm->Grid->Columns()[i]->FieldName == field) column = DudeForm->Grid->Columns()[i];
            ASSERT_NE(column, nullptr) << field;
            EXPECT_LE(canvas.TextWidth(text) + 2 * 2, column->Width()) << field;
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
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
    DudeForm->Prodaja.ZatvaranjeBezPitanja = true;
    DudeForm->Close();
    ASSERT_TRUE(realinput::WaitUntil([] { return !DudeForm->Visible(); }));
    TrenutniKorisnik = 2;
    realinput::When("Pitanje", [] {
        auto texts = realinput::VisibleTexts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
            return t.find("Taj je račun obrisan.") != t.npos;
        }));
        realinput::Key("Return");
    });
    PrikaziFormu(DudeForm, nullptr);
    ASSERT_TRUE(realinput::WaitUntil([] { return DudeForm->Visible(); }));
    realinput::Settle();
    EXPECT_TRUE(Redovi().empty());
    EXPECT_EQ(Glava().FieldByName("Broj")->AsInteger(), 1);  // the number is given again
    EXPECT_EQ(Glava().FieldByName("Operater")->AsInteger(), 2);
}

TEST_F(SaleScreenTest, TheSlashFormsOfF1F2F9AndF12DoWhatTheKeysDo)
{
    Otvori();
    // "/1": the search by code stands on the first code, "10".
    realinput::When("Pretraživanje šifarnika artikli", [] { realinput::Key("Return"); });
    realinput::Type("/1");
    realinput::Settle();
    // "/2": the search by name stands on the first name, "Čokolada …" (Č after C, before J).
    realinput::When("Pretraživanje šifarnika artikli", [] { realinput::Key("Return"); });
    realinput::Type("/2");
    realinput::Settle();
    EXPECT_EQ(Redovi(), (Linije{{1, 1, 1}, {2, 3, 1}}));
    // "/C" with lines on the receipt: the next cashier must wait for the payment.
    realinput::When("Pitanje", [] {
        EXPECT_TRUE(realinput::WindowShown("Pitanje"));
        realinput::Key("Return");
    });
    realinput::Type("/c");
    realinput::Settle();
    EXPECT_EQ(TrenutniKorisnik, 1);
    // "/9": the payment, as F9.
    realinput::When("Naplata računa", [] { realinput::Key("Return"); });
    realinput::When("Pitanje", [] { realinput::Click("Da"); });  // the whole receipt
    realinput::When("Pitanje", [] { realinput::Click("Ne"); });  // no print
    realinput::Type("/9");
    realinput::Settle();
    EXPECT_EQ(Glava().FieldByName("Broj")->AsInteger(), 2);
    // "/C" on the new, empty receipt: the next cashier logs in and the receipt is his.
    realinput::When("Prijava korisnika", [] {
        realinput::Type("ivo2");
        realinput::Key("Return");
    });
    Lozinke();
    realinput::Type("/C");
    realinput::Settle();
    EXPECT_EQ(TrenutniKorisnik, 2);
    EXPECT_EQ(Glava().FieldByName("Operater")->AsInteger(), 2);
}

// F8 by a cashier without rights (supervision off) on another cashier's last
// receipt: the login decides whose the correction is.
struct Ispravak {
    const char* name;
    const char* lozinka;  // typed at the login; none: Esc
    bool poruka;          // "Ne možete mijenjati tuđi račun."
    int broj, korisnik;   // the receipt shown afterwards and the cashier at the till
    bool stavke;          // the receipt shown has lines (the corrected one)
};

class SaleCorrectionTest : public SaleScreenTest, public ::testing::WithParamInterface<Ispravak> {};

TEST_P(SaleCorrectionTest, TheLoginDecidesWhoseCorrectionItIs)
{
    const Ispravak c = GetParam();
    Lozinke();
    Supervisor = false;
    AutoNaplata = AutoPotvrda = true;
    TrenutniKorisnik = 2;
    Otvori();
    Skeniraj("10");
    realinput::When("Pitanje", [] { realinput::Click("Ne"); });  // no print
    realinput::Key("F9");
    realinput::Settle();
    ASSERT_EQ(Glava().FieldByName("Broj")->AsInteger(), 2);
    TrenutniKorisnik = 1;
    realinput::When("Pitanje", [] { realinput::Click("Da"); });  // "Želite li ispraviti …"
    realinput::When("Prijava korisnika", [c] {
        if (!c.lozinka) return realinput::Key("Escape");
        realinput::Type(c.lozinka);
        realinput::Key("Return");
    });
    if (c.poruka) realinput::When("Pitanje", [] { realinput::Key("Return"); });
    realinput::Key("F8");
    realinput::Settle();
    EXPECT_EQ(Glava().FieldByName("Broj")->AsInteger(), c.broj);
    EXPECT_EQ(TrenutniKorisnik, c.korisnik);
    EXPECT_EQ(!Redovi().empty(), c.stavke);
    EXPECT_EQ(Glava().RecordCount(), c.broj);  // the empty receipt gave way
}

INSTANTIATE_TEST_SUITE_P(Logins, SaleCorrectionTest,
                         ::testing::Values(Ispravak{"ItsOwnCashier", "ivo2", false, 1, 2, true},
                                           Ispravak{"AnotherCashier", "ana1", true, 2, 1, false},
                                           Ispravak{"NoLogin", nullptr, false, 2, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace brissa
