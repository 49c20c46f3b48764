// Payment as a cashier takes it: the prefilled cash, a smaller amount that
// opens the other kinds, a kind chosen with the arrows, and the mends of the
// dialog (a full stop read as the decimal comma, a kind paying more than the
// total refused, a head that cannot be written, the cash kind of the list).

#include "SaleTestSupport.h"
#include "brissa/components/tests/DrawingSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brissa {

namespace {

class SalePaymentTest : public SaleTest {
protected:
    // "Je li to cijeli račun ?" yes, "Želite li ispisati račun?" no.
    static void PotvrdiBezIspisa()
    {
        realinput::When("Pitanje", [] { realinput::Click("Da"); });
        realinput::When("Pitanje", [] { realinput::Click("Ne"); });
    }
    // The head of a receipt by its number.
    std::tuple<int, double, double, double> Racun(int broj)
    {
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("RN");
        t.Open();
        EXPECT_TRUE(t.FindKey({Variant(broj)}));
        return {static_cast<int>(t.FieldByName("Placanje")->AsInteger()),
                t.FieldByName("Vrijednost")->AsFloat(),
                t.FieldByName("Gotovina")->AsFloat(),
                t.FieldByName("Uplaceno")->AsFloat()};
    }
};

TEST_F(SalePaymentTest, EnterOnThePrefilledCashPaysTheTotalExactly)
{
    Otvori();
    Skeniraj("10");
    realinput::When("Naplata računa", [] {
        EXPECT_EQ(realinput::FocusedText(), "12,50 Kn");
        EXPECT_EQ(Naplata->Height(), 58);
        realinput::Key("Return");
    });
    PotvrdiBezIspisa();
    realinput::Key("F9");
    realinput::Settle();
    // the next receipt's head comes once the print question is answered, which a busy machine may delay
    ASSERT_TRUE(realinput::WaitUntil([this] { return Glava().FieldByName("Broj")->AsInteger() == 2; }))
        << "the head is still receipt " << Glava().FieldByName("Broj")->AsInteger();
    EXPECT_EQ(Racun(1), std::make_tuple(1, 12.5, 12.5, 12.5));
    EXPECT_EQ(DudeForm->Vrati->Digits(), "000");
    EXPECT_EQ(Glava().State(), dsBrowse);
}

TEST_F(SalePaymentTest, LessCashGrowsTheDialogAndAKindChosenPaysTheRest)
{
    Otvori();
    Skeniraj("12");
    realinput::When("Naplata računa", [] {
        realinput::Type("50");
        realinput::Key("Return");
        EXPECT_EQ(Naplata->Height(), 311);
        EXPECT_EQ(Naplata->eOstalo->Text(), "73,45 Kn");
        EXPECT_EQ(Naplata->eGotovina->Text(), "50,00 Kn");
        // Enter has gone on to the kinds (Ček, Kartica): Kartica, Enter to its
        // amount, Enter to pay.
        realinput::Key("Down");
        realinput::Key("Return");
        EXPECT_EQ(Naplata->ActiveControl(), Naplata->eOstalo);
        EXPECT_EQ(Naplata->gPlacanje->Columns()[0]->Title.Caption(), "Način plaćanja");  // not the field's name
        realinput::Key("Return");
    });
    PotvrdiBezIspisa();
    realinput::Key("F9");
    realinput::Settle();
    EXPECT_EQ(Racun(1), std::make_tuple(3, 123.45, 50.0, 123.45));
}

// The kind chosen stays marked in the list while its amount is typed.
TEST_F(SalePaymentTest, TheChosenKindStaysHighlightedWhileItsAmountIsTyped)
{
    Otvori();
    Skeniraj("12");
    int marked = 0;
    realinput::When("Naplata računa", [&marked] {
        realinput::Type("50");
        realinput::Key("Return");
        realinput::Key("Down");
        realinput::Key("Return");
        ASSERT_EQ(Naplata->ActiveControl(), Naplata->eOstalo);
        TDBGrid* grid = Naplata->gPlacanje;
        CanvasDC dc(grid->Width(), grid->Height());
        TCanvas canvas(dc);
        grid->Paint(canvas);
        const COLORREF highlight = static_cast<COLORREF>(ColorToRGB(clHighlight));
        for (int y = 0; y < grid->Height(); ++y) marked += dc.At(grid->Width() / 2, y) == highlight;
        realinput::Key("Escape");
    });
    realinput::Key("F9");
    realinput::Settle();
    EXPECT_GE(marked, 10) << "no row of the kinds is marked once the focus has left the list";
}

TEST_F(SalePaymentTest, AWholeCardNumberShowsInTheDialog)
{
    Otvori();
    Skeniraj("12");
    realinput::When("Naplata računa", [] {
        realinput::Type("0");
        realinput::Key("Return");  // on to the kinds
        realinput::Key("Return");  // Ček, on to its amount
    });
    realinput::When("Naplata računa", [] { realinput::Key("F2"); });
    realinput::When("Kreditna kartica", [] {
        realinput::Type("4111 1111 1111 1111");
        realinput::Key("Return");
    });
    realinput::When("Naplata računa", [] {
        const TLabel& broj = *Naplata->lBrojKartice;
        EXPECT_EQ(broj.Caption(), "4111 1111 1111 1111");
        EXPECT_LE(LabelTextExtent(broj).cx, broj.Width());
        EXPECT_LE(broj.Top() + broj.Height(), Naplata->ClientHeight());
        realinput::Key("Escape");
    });
    realinput::Key("F9");
    realinput::Settle();
}

// F2 asks for the card number wherever the focus is in the dialog: in the
// kinds' grid (whose own F2 would change its order), on the other kind's
// amount and on the cash field.
TEST_F(SalePaymentTest, F2AsksForTheCardNumberFromEveryFieldOfTheDialog)
{
    Otvori();
    Skeniraj("12");
    const auto kartica = [](const char* broj) {
        realinput::When("Kreditna kartica", [broj] {
            realinput::Type(broj);
            realinput::Key("Return");
        });
    };
    const auto upisana = [this](const char* broj) {
        EXPECT_EQ(Naplata->lBrojKartice->Caption(), broj);
        EXPECT_EQ(Glava().FieldByName("Kartica")->AsString(), broj);
    };
    realinput::When("Naplata računa", [] {
        realinput::Type("0");
        realinput::Key("Return");  // on to the kinds
        EXPECT_EQ(Naplata->ActiveControl(), Naplata->gPlacanje);
        realinput::Key("F2");
    });
    kartica("2222");
    realinput::When("Naplata računa", [&] {
        upisana("2222");
        realinput::Key("Return");  // on to the amount
        EXPECT_EQ(Naplata->ActiveControl(), Naplata->eOstalo);
        realinput::Key("F2");
    });
    kartica("3333");
    realinput::When("Naplata računa", [&] {
        upisana("3333");
        realinput::ClickNamed("eGotovina");
        EXPECT_EQ(Naplata->ActiveControl(), Naplata->eGotovina);
        realinput::Key("F2");
    });
    kartica("1111");
    realinput::When("Naplata računa", [&] {
        upisana("1111");
        realinput::Key("Escape");
    });
    realinput::Key("F9");
    realinput::Settle();
    EXPECT_FALSE(realinput::WindowShown("Naplata računa"));
}

TEST_F(SalePaymentTest, MoreCashShowsTheChange)
{
    Otvori();
    Skeniraj("12");
    realinput::When("Naplata računa", [] {
        realinput::Type("100+100");
        realinput::Key("Return");
    });
    realinput::When("Pitanje", [] {
        EXPECT_EQ(DudeForm->Vrati->Digits(), "7655");
        EXPECT_EQ(DudeForm->Platio->Digits(), "20000");
        realinput::Click("Ne");  // not the whole receipt yet
    });
    realinput::Key("F9");
    realinput::Settle();
    EXPECT_EQ(Racun(1), std::make_tuple(1, 123.45, 123.45, 200.0));
    EXPECT_EQ(DudeForm->Book->PageIndex(), 1);
    EXPECT_EQ(Glava().FieldByName("Broj")->AsInteger(), 1);  // still open
}

TEST_F(SalePaymentTest, AFullStopBeforeTheLastDigitsIsTheDecimalComma)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"12.50", 12.5},
                 {"12.5", 12.5},
                 {"12,50", 12.5},
                 {"1.234", 1234},
                 {"1.234,50 Kn", 1234.5},
                 {"100+50", 150},
                 {" 7.05 ", 7.05}};
    for (const Case& c : cases) {
        auto v = ProcitajIznos(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_NEAR(*v, c.value, 1e-9) << c.text;
    }
    EXPECT_FALSE(ProcitajIznos("12)").has_value());
    Otvori();
    Skeniraj("10");
    realinput::When("Naplata računa", [] {
        realinput::Type("12.50");
        realinput::Key("Return");
    });
    PotvrdiBezIspisa();
    realinput::Key("F9");
    realinput::Settle();
    EXPECT_EQ(Racun(1), std::make_tuple(1, 12.5, 12.5, 12.5));
}

// An amount handed over that the "Uplata" and "Povrat" displays cannot show
// whole is refused with its message; the field shows the amount it had.
TEST_F(SalePaymentTest, AnAmountTheDisplaysCannotShowIsRefusedAndNothingIsPaid)
{
    Otvori();
    Skeniraj("10");
    std::string message, shown;
    realinput::When("Naplata računa", [] {
        realinput::Type("1000000000");
        realinput::Key("Return");
    });
    realinput::When("Pitanje", [&message] {
        for (const std::string& t : realinput::VisibleTexts()) message += t + "\n";
        realinput::Key("Return");
    });
    realinput::When("Naplata računa", [&shown] {
        shown = Naplata->eGotovina->Text();
        realinput::Key("Escape");
    });
    realinput::Key("F9");
    realinput::Settle();
    EXPECT_NE(message.find("Uplata ne može biti veća od 999.999,99 Kn !"), std::string::npos) << message;
    EXPECT_EQ(shown, "12,50 Kn");
    EXPECT_EQ(std::get<0>(Racun(1)), 0);  // not paid
}

TEST_F(SalePaymentTest, AnotherKindPayingMoreThanTheTotalIsRefusedAndEscLeavesTheReceiptOpen)
{
    Otvori();
    Skeniraj("10");
    realinput::When("Naplata računa", [] {
        realinput::Type("0");
        realinput::Key("Return");
        ASSERT_EQ(Naplata->Height(), 311);
        realinput::Key("Tab");  // from the kinds to their amount
        realinput::Key("End Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace");
        realinput::Type("20");
        realinput::Key("Return");
    });
    realinput::When("Pitanje", [] { realinput::Key("Return"); });
    realinput::When("Naplata računa", [] { realinput::Key("Escape"); });
    realinput::Key("F9");
    realinput::Settle();
    EXPECT_EQ(Racun(1), std::make_tuple(0, 12.5, 12.5, 12.5));
    EXPECT_EQ(Redovi().size(), 1u);
}

TEST_F(SalePaymentTest, AutomaticCashBooksTheCashKindOfTheList)
{
    {
        TTable p;
        p.SetDatabaseName(PutanjaGlobal);
        p.SetTableName("PLACANJE");
        p.Open();
        ASSERT_TRUE(p.Locate("Code", Variant(1)));
        p.Edit();
        p.FieldByName("Sifra")->SetAsString("09");
        p.FieldByName("Opis")->SetAsString("Virman");
        p.Post();
        ASSERT_TRUE(p.Locate("Code", Variant(3)));
        p.Edit();
        p.FieldByName("Sifra")->SetAsString("01");
        p.Post();
    }
    AutoNaplata = AutoPotvrda = true;
    Otvori();
    Skeniraj("11");
    realinput::When("Pitanje", [] { realinput::Click("Ne"); });  // no print
    realinput::Key("F9");
    realinput::Settle();
    EXPECT_EQ(Racun(1), std::make_tuple(3, 7.0, 7.0, 7.0));
    EXPECT_FALSE(Naplata);
}

TEST_F(SalePaymentTest, AHeadThatCannotBeWrittenKeepsThePaymentOpenWithAMessage)
{
    Otvori();
    Skeniraj("10");
    // Another till holds the receipt's record.
    TTable drugi;
    drugi.SetDatabaseName(PutanjaLokal);
    drugi.SetTableName("RN");
    drugi.Open();
    ASSERT_TRUE(drugi.FindKey({Variant(1)}));
    drugi.Edit();
    realinput::When("Naplata računa", [] { realinput::Key("Return"); });
    realinput::When("Pitanje", [] {
        auto texts = realinput::VisibleTexts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
            return t.find("Račun nije moguće zapisati") != t.npos;
        }));
        realinput::Key("Return");
    });
    realinput::When("Naplata računa", [&drugi] {
        drugi.Cancel();  // the other till lets go
        realinput::Key("Return");
    });
    PotvrdiBezIspisa();
    realinput::Key("F9");
    realinput::Settle();
    EXPECT_EQ(Racun(1), std::make_tuple(1, 12.5, 12.5, 12.5));
}

}  // namespace

}  // namespace brissa
