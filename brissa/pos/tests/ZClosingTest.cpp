// The Z closing over receipts left by the sale screen: the archive, the
// summaries of the closing and of its day, the dates, the checks before it
// starts and a receipt whose transfer fails.

#include "ClosingTestSupport.h"

#include "brissa/pos/Login.h"
#include "brissa/pos/MainWindow.h"
#include "brissa/pos/PieGauge.h"
#include "brissa/pos/ReceiptSums.h"
#include "brissa/pos/ZClosingForm.h"
#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brissa {

namespace {

// Books receipts, runs the closing on its form and checks where their amounts went: the archive
// RN2 with its lines in RN2S, the summaries keyed by the closing's number, and those keyed by the
// day. Dialogs are modal, so a DialogScript with the question and the notice must stand before
// ZakljuciClick is called. The number of the last closing is read from BrojZakljucka afterwards.
// Failure tests make one write or one lock refuse, check that the failing receipt is still whole,
// and then, in some, run the closing again on the same form.
class ZClosingTest : public ClosingTest {
protected:
    void TearDown() override
    {
        delete ZakljucakForm;
        ClosingTest::TearDown();
    }
    TZakljucakForm& Forma()
    {
        if (!ZakljucakForm) ZakljucakForm = CreateForm<TZakljucakForm>(Application);
        EXPECT_TRUE(OtvoriTabliceForme(ZakljucakForm));
        ZakljucakForm->FormShow(nullptr);
        return *ZakljucakForm;
    }
    // The closing run with the question answered yes and its closing notice.
    void Zakljuci()
    {
        DialogScript script;
        script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Jeste li sigurni"}).Answer(1);
        ExpectNotice(script, "Vora je zaključena.");
        Forma().ZakljuciClick(nullptr);
    }
};

const Variant I("I"), P("P"), N("N"), D("D");

TEST_F(ZClosingTest, AnEmptyTillSaysSoAndWritesNothing)
{
    DialogScript script;
    ExpectNotice(script, "Blagajna je prazna.");
    Forma().ZakljuciClick(nullptr);
    // With no receipts the question is never asked, and no closing row is started.
    EXPECT_EQ(Redaka("RN4"), 0);
}

TEST_F(ZClosingTest, TheCaptionShowsTheExpectedNumberAndTheClosingTakesTheTablesOwn)
{
    {
        TTable rn4;
        Otvorena(rn4, PutanjaLokal, "RN4", "Prijenos");
        // Closings 1 and 2 are written and 2 is deleted. The caption then expects 2, one past the
        // row that is left, while the table's own counter goes on to 3.
        rn4.AppendRecord({Variant()});
        rn4.AppendRecord({Variant()});
        rn4.Last();
        rn4.Delete();  // number 2 is burnt
    }
    UpisiRacune({{1, 10, 10}});
    EXPECT_EQ(Forma().Caption(), "Zaključak br. 2");
    Zakljuci();
    EXPECT_EQ(BrojZakljucka, 3);
    EXPECT_EQ(Polje(Red("RN4", "Prijenos", {Variant(3)}), "RN"), 1);
    // The archive must carry the number the table really gave, not the one in the caption, or it
    // would point to a closing that does not exist.
    EXPECT_EQ(Polje(Red("RN2", "Code", {Variant(1)}), "Prijenos"), 3);
    EXPECT_EQ(Redaka("RN"), 0);
}

TEST_F(ZClosingTest, AnsweringNoChangesNothing)
{
    UpisiRacune({{1, 10, 10, 1, "I", false, {{1, 1, 8, 10, 2}}}});
    DialogScript script;
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = "ne magu"}).Answer(0);
    Forma().ZakljuciClick(nullptr);
    EXPECT_EQ(Redaka("RN"), 1);
    EXPECT_EQ(Redaka("RNS"), 1);
    EXPECT_EQ(Redaka("RN4"), 0);
    EXPECT_EQ(Redaka("RN2"), 0);
}

TEST_F(ZClosingTest, AReceiptPaidPartlyInCashEntersTheCashAndTheCardRowsAndTheTotalsOnce)
{
    UpisiRacune({{7, 100, 30, 2, "I", false, {{1, 10, 8, 100, 20}}}});
    Zakljuci();
    const Variant n(1), d = Dan(2026, 12, 19), ana(1), cash(1), card(2);
    struct Tablica {
        const char* ime;
        const char* indeks;
        std::vector<Variant> kljuc;
    };
    // Placanje is the last field in each of these four keys, so the loop can append cash to the
    // shared part of the key and then swap that last value for card.
    for (const Tablica& t :
         std::vector<Tablica>{{"RN3", "Prijenos;Sys_Datum;Operater;Vrsta;Storno;Placanje", {n, d, ana, I, N}},
                              {"RN4S", "Prijenos;Sys_Datum;Vrsta;Storno;Placanje", {n, d, I, N}},
                              {"RN5", "Prijenos;Operater;Vrsta;Storno;Placanje", {n, ana, I, N}},
                              {"RN6", "Sys_Datum;Operater;Vrsta;Storno;Placanje", {d, ana, I, N}}}) {
        SCOPED_TRACE(t.ime);
        auto kljuc = t.kljuc;
        kljuc.push_back(cash);
        auto gotovina = Red(t.ime, t.indeks, kljuc);
        kljuc.back() = card;
        auto kartica = Red(t.ime, t.indeks, kljuc);
        EXPECT_EQ(Polje(gotovina, "Vrijednost"), 30);
        EXPECT_EQ(Polje(gotovina, "RN"), 1);
        // The card row gets the remainder, 100 - 30 = 70. The receipt counts once in each of the
        // two rows.
        EXPECT_EQ(Polje(kartica, "Vrijednost"), 70);
        EXPECT_EQ(Polje(kartica, "RN"), 1);
        EXPECT_EQ(Redaka(t.ime), 2);
    }
    // The totals of the closing and of its day see the receipt once, with its full value. Adding
    // up the payment rows' RN would give 2.
    for (auto r : {Red("RN4", "Prijenos", {n}), Red("RN5S", "Sys_Datum", {d})}) {
        EXPECT_EQ(Polje(r, "RN"), 1);
        EXPECT_EQ(Polje(r, "Vrijednost"), 100);
        EXPECT_EQ(Polje(r, "Gotovina"), 30);
        EXPECT_EQ(Polje(r, "Porez3"), 20);  // 25 % of 10 x 8
    }
    auto arhiva = Red("RN2", "Code", {Variant(1)});
    EXPECT_EQ(Polje(arhiva, "Broj"), 7);
    EXPECT_EQ(Polje(arhiva, "Placanje"), 2);
    // Archived lines refer to the archive's own Code, here 1, and not to the old receipt number 7,
    // which is kept in RN2's Broj. Receipt numbers can start again after a closing, so they could
    // not serve as a key.
    EXPECT_EQ(Polje(Red("RN2S", "Broj;Stavka", {Variant(1), Variant(1)}), "Kolicina"), 10);
    EXPECT_EQ(Redaka("RN"), 0);
    EXPECT_EQ(Redaka("RNS"), 0);
}

TEST_F(ZClosingTest, AStornoOrAReturnSubtractsItsLinesAndTotalsButAddsToItsOwnPaymentRows)
{
    struct Slucaj {
        const char* vrsta;
        bool storno;
        double predznak;
    };
    // The sign is the product of type and storno: a storno of an "I" receipt and a plain "P"
    // receipt are negative, and a storno of a "P" receipt is positive again. Receipt number 1 can
    // be reused because each closing empties the till.
    for (const Slucaj& s : std::vector<Slucaj>{{"I", false, 1}, {"I", true, -1}, {"P", false, -1}, {"P", true, 1}}) {
        SCOPED_TRACE(std::string(s.vrsta) + (s.storno ? " storno" : ""));
        UpisiRacune({{1, 10, 10, 1, s.vrsta, s.storno, {{1, 1, 8, 10, 2}}}});
        Zakljuci();
        const Variant n(BrojZakljucka), d = Dan(2026, 12, 19), vrsta(s.vrsta), oznaka(s.storno ? "D" : "N");
        // Payment rows stay at +10 in all four cases, since type and storno are in their key. The
        // article, tariff and total rows below have no storno in theirs and so take the sign.
        EXPECT_EQ(Polje(Red("RN3",
                            "Prijenos;Sys_Datum;Operater;Vrsta;Storno;Placanje",
                            {n, d, Variant(1), vrsta, oznaka, Variant(1)}),
                        "Vrijednost"),
                  10);
        EXPECT_EQ(
            Polje(Red("RN5", "Prijenos;Operater;Vrsta;Storno;Placanje", {n, Variant(1), vrsta, oznaka, Variant(1)}),
                  "Vrijednost"),
            10);
        auto artikl = Red("RN3S", "Prijenos;Vrsta;Artikl", {n, Variant(1), Variant(1)});
        EXPECT_EQ(Polje(artikl, "Kolicina"), s.predznak);
        EXPECT_EQ(Polje(artikl, "Vrijednost"), 10 * s.predznak);
        EXPECT_EQ(Polje(artikl, "Porez"), 2 * s.predznak);
        EXPECT_EQ(Polje(Red("RN7", "Prijenos;Tarifa", {n, Variant(1)}), "Porez3"), 2 * s.predznak);
        EXPECT_EQ(Polje(Red("RN4", "Prijenos", {n}), "Vrijednost"), 10 * s.predznak);
        EXPECT_EQ(Polje(Red("RN4", "Prijenos", {n}), "Gotovina"), 10 * s.predznak);
    }
    // The day's rows add up all four: two positive, two negative.
    auto dan = Red("RN5S", "Sys_Datum", {Dan(2026, 12, 19)});
    // Counts go up for each receipt whatever its sign, while the values cancel: 10 - 10 - 10 + 10
    // = 0.
    EXPECT_EQ(Polje(dan, "RN"), 4);
    EXPECT_EQ(Polje(dan, "Vrijednost"), 0);
    EXPECT_EQ(Polje(Red("RN6S", "Sys_Datum;Vrsta;Artikl", {Dan(2026, 12, 19), Variant(1), Variant(1)}), "RN"), 4);
}

TEST_F(ZClosingTest, ReceiptsAreDatedByTheClockWithSevenInTheMorningAsTheDaysEndOrByTheirOwnDate)
{
    struct Slucaj {
        bool imaDatum;
        TDateTime sat;
        Variant dan;
    };
    const TDateTime danas = EncodeDate(2026, 12, 19);
    // At 6:59 the receipt still belongs to the day before, at 7:01 to the new one. In the third
    // case ImaDatum is set, so the receipt's own date, the 10th, wins and the clock does not
    // matter.
    for (const Slucaj& s : std::vector<Slucaj>{{false, EncodeTime(6, 59, 0, 0), Dan(2026, 12, 18)},
                                               {false, EncodeTime(7, 1, 0, 0), Dan(2026, 12, 19)},
                                               {true, EncodeTime(7, 1, 0, 0), Dan(2026, 12, 10)}}) {
        ImaDatum = s.imaDatum;
        SetFixedNow(danas + s.sat);
        UpisiRacune({{1, 10, 10, 1, "I", false, {}, 1, EncodeDate(2026, 12, 10)}});
        Zakljuci();
        auto arhiva = Red("RN2", "Prijenos", {Variant(BrojZakljucka)});
        // Polje gives the date as a plain number, so it is turned back into a date Variant before
        // the comparison.
        EXPECT_EQ(Variant::FromDateTime(Polje(arhiva, "Sys_Datum")), s.dan);
        EXPECT_TRUE(Red("RN5S", "Sys_Datum", {s.dan}).has_value());
    }
}

TEST_F(ZClosingTest, LinesAreTaxedByTheirTariffAndOtherLinesBringTheirStoredTax)
{
    // A line is article, quantity, price, value, tax, tariff and kind. The first two are taxed
    // under tariff 2, the third names tariff 9, which is not known, and the last is of kind 2 with
    // no article. The values add up to the head: 113 + 11.3 + 1 + 0.7 = 126.
    UpisiRacune({{1,
                  126,
                  126,
                  1,
                  "I",
                  false,
                  {{2, 10, 10, 113, 13, 2}, {2, 1, 10, 11.3, 1.3, 2}, {1, 1, 1, 1, 0, 9}, {0, 0, 0, 0.7, 0.7, 0, 2}}}});
    Zakljuci();
    auto pp = Red("RN7", "Prijenos;Tarifa", {Variant(1), Variant(2)});
    EXPECT_NEAR(Polje(pp, "Vrijednost"), 124.3, 1e-9);
    EXPECT_NEAR(Polje(pp, "Porez2"), 3.3, 1e-9);  // 3 % of 100 and of 10
    EXPECT_NEAR(Polje(pp, "Porez3"), 11, 1e-9);   // 10 % of the same
    // An unknown tariff still gets its row, so the value is not lost, but no tax is worked out for
    // it.
    auto nepoznata = Red("RN7", "Prijenos;Tarifa", {Variant(1), Variant(9)});
    EXPECT_EQ(Polje(nepoznata, "Vrijednost"), 1);
    EXPECT_EQ(Polje(nepoznata, "Porez3"), 0);
    // RN in the article rows counts lines, not receipts: one receipt with two lines of the article
    // gives 2.
    EXPECT_EQ(Polje(Red("RN3S", "Prijenos;Vrsta;Artikl", {Variant(1), Variant(1), Variant(2)}), "RN"), 2);
    auto ukupno = Red("RN4", "Prijenos", {Variant(1)});
    EXPECT_NEAR(Polje(ukupno, "Porez2"), 3.3, 1e-9);
    // 11 worked out from the tariff plus the stored 0.7.
    EXPECT_NEAR(Polje(ukupno, "Porez3"), 11.7, 1e-9);  // with the stored tax of the kind-2 line
    // The kind-2 line brings its tax to the totals but makes no tariff row, not even one for
    // tariff 0.
    EXPECT_FALSE(Red("RN7", "Prijenos;Tarifa", {Variant(1), Variant(0)}).has_value());
}

TEST_F(ZClosingTest, UnpaidReceiptsWithLinesAreNamedAndStopTheClosingAnEmptyHeadIsNotBooked)
{
    UpisiRacune({{1, 10, 10, 1, "I", false, {{1, 1, 8, 10, 2}}},
                 {2, 10, 0, 0, "I", false, {{1, 1, 8, 10, 2}}},
                 {3, 0, 0, 0},
                 {4, 5, 0, 0, "I", false, {{2, 1, 5, 5, 0.5}}}});
    {
        DialogScript script;
        // Receipt 3 is unpaid too but has no lines, so it is not named. No question is scripted
        // because this check comes before it.
        ExpectNotice(script, "Računi 2, 4 nisu naplaćeni.");
        Forma().ZakljuciClick(nullptr);
    }
    EXPECT_EQ(Redaka("RN"), 4);
    EXPECT_EQ(Redaka("RN2"), 0);
    EXPECT_EQ(Redaka("RN4"), 0);
    // Paid, or gone: the empty head 3 leaves with the closing and is booked nowhere.
    {
        TTable rn;
        Otvorena(rn, PutanjaLokal, "RN", "Broj");
        for (int broj : {2, 4}) {
            ASSERT_TRUE(rn.FindKey({Variant(broj)}));
            rn.Delete();
        }
    }
    Zakljuci();
    EXPECT_EQ(Redaka("RN"), 0);
    EXPECT_EQ(Redaka("RN2"), 1);
    EXPECT_EQ(Polje(Red("RN4", "Prijenos", {Variant(1)}), "RN"), 1);
    EXPECT_EQ(Polje(Red("RN5S", "Sys_Datum", {Dan(2026, 12, 19)}), "RN"), 1);
}

TEST_F(ZClosingTest, AReceiptWhoseTransferFailsStaysWholeAndTheClosingStops)
{
    UpisiRacune({{1, 10, 10, 1, "I", false, {{1, 1, 8, 10, 2}}},
                 {2, 11, 11, 1, "I", false, {{2, 2, 5, 11, 1, 2}}},
                 {3, 10, 10, 1, "I", false, {{1, 1, 8, 10, 2}}}});
    // The reference is kept because the handler sits on this form's table, and the second run must
    // go through the same open form.
    TZakljucakForm& f = Forma();
    // The tariff summary refuses receipt 2, the one with a line of tariff 2. By then other writes
    // for that receipt may have been made, and they have to be undone with it.
    f.tRN7->BeforePost = [](TDataSet& t) {
        if (t.FieldByName("Tarifa")->AsInteger() == 2) throw Exception("Tarifa 2 nije zapisana.");
    };
    DialogScript script;
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Jeste li sigurni"}).Answer(1);
    ExpectNotice(script, "Tarifa 2 nije zapisana.");
    f.ZakljuciClick(nullptr);
    // Receipt 1 is closed; receipt 2 is where it was, with its line, and nowhere else.
    EXPECT_EQ(Redaka("RN"), 2);
    EXPECT_TRUE(Red("RN", "Broj", {Variant(2)}).has_value());
    EXPECT_TRUE(Red("RNS", "Broj;Stavka", {Variant(2), Variant(1)}).has_value());
    EXPECT_EQ(Redaka("RN2"), 1);
    EXPECT_EQ(Redaka("RN2S"), 1);
    // Article 2 occurs on receipt 2 alone, so a row here would be a leftover of the failed
    // transfer.
    EXPECT_FALSE(Red("RN3S", "Prijenos;Vrsta;Artikl", {Variant(1), Variant(1), Variant(2)}).has_value());
    auto ukupno = Red("RN4", "Prijenos", {Variant(1)});
    EXPECT_EQ(Polje(ukupno, "RN"), 1);
    EXPECT_EQ(Polje(ukupno, "Vrijednost"), 10);
    EXPECT_TRUE(f.Zakljuci->Enabled());
    // Started again on the open form, the rest goes into the same closing.
    f.tRN7->BeforePost = nullptr;
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Jeste li sigurni"}).Answer(1);
    ExpectNotice(script, "Vora je zaključena.");
    f.ZakljuciClick(nullptr);
    // All three receipts end up under closing 1: the second run continues the RN4 row instead of
    // adding another.
    EXPECT_EQ(Polje(Red("RN4", "Prijenos", {Variant(1)}), "RN"), 3);
    EXPECT_EQ(Redaka("RN4"), 1);
    EXPECT_EQ(Redaka("RNS"), 0);
}

TEST_F(ZClosingTest, AReceiptFailingInTheSecondHundredLeavesTheOnesBeforeItClosed)
{
    // A hundred receipts go in one transaction; the second hundred fails at
    // receipt 150 and goes again one by one, up to it.
    std::vector<TestRacun> racuni;
    // Two full transactions and a short third, 220 receipts, so the failure falls inside the
    // second and leaves work after it.
    for (int b = 1; b <= 2 * RacunaPoTransakciji + 20; ++b)
        racuni.push_back({b, 10, 10, 1, "I", false, {{1, 1, 8, 10, 2}}});
    UpisiRacune(racuni);
    TZakljucakForm& f = Forma();
    // Receipt 150 is refused both in the joint transaction and when it is tried alone, yet the
    // notice is expected once.
    f.tRN2->BeforePost = [](TDataSet& t) {
        if (t.FieldByName("Broj")->AsInteger() == 150) throw Exception("Račun 150 nije zapisan.");
    };
    DialogScript script;
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Jeste li sigurni"}).Answer(1);
    ExpectNotice(script, "Račun 150 nije zapisan.");
    f.ZakljuciClick(nullptr);
    // The first hundred stand, and 101 to 149 are closed singly after their joint transaction was
    // undone: 100 + 49. The other 71 remain in the till.
    EXPECT_EQ(Redaka("RN2"), 149);
    EXPECT_EQ(Redaka("RN2S"), 149);
    EXPECT_EQ(Redaka("RN"), 2 * RacunaPoTransakciji + 20 - 149);
    EXPECT_EQ(Redaka("RNS"), 2 * RacunaPoTransakciji + 20 - 149);
    EXPECT_TRUE(Red("RN", "Broj", {Variant(150)}).has_value());
    EXPECT_EQ(Polje(Red("RN4", "Prijenos", {Variant(1)}), "RN"), 149);
    // The summaries agree with the archive, so the undone attempt at the second hundred left
    // nothing counted twice.
    EXPECT_EQ(Polje(Red("RN3S", "Prijenos;Vrsta;Artikl", {Variant(1), Variant(1), Variant(1)}), "RN"), 149);
    // The gauge shows receipts really closed, not those tried in the undone transaction.
    EXPECT_EQ(f.Progres->Progress(), 149);
}

TEST_F(ZClosingTest, ALineAnotherTillHoldsInEditStopsTheClosingAtItsReceipt)
{
    // The lines leave with their head at once, yet each still takes its
    // record lock: a line of receipt 150 held in edit elsewhere keeps that
    // receipt whole, the ones before it are closed, the rest wait.
    std::vector<TestRacun> racuni;
    for (int b = 1; b <= 2 * RacunaPoTransakciji + 20; ++b)
        racuni.push_back({b, 20, 20, 1, "I", false, {{1, 1, 8, 10, 2}, {2, 1, 8, 10, 2}}});
    UpisiRacune(racuni);
    TTable drugaKasa;
    Otvorena(drugaKasa, PutanjaLokal, "RNS", "Broj;Stavka");
    ASSERT_TRUE(drugaKasa.FindKey({Variant(150), Variant(2)}));
    drugaKasa.Edit();
    TZakljucakForm& f = Forma();
    DialogScript script;
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Jeste li sigurni"}).Answer(1);
    ExpectNotice(script, "Zapis upravo mijenja druga kasa");
    f.ZakljuciClick(nullptr);
    EXPECT_EQ(Redaka("RN2"), 149);
    EXPECT_EQ(Redaka("RN2S"), 2 * 149);
    EXPECT_EQ(Redaka("RN"), 2 * RacunaPoTransakciji + 20 - 149);
    EXPECT_EQ(Redaka("RNS"), 2 * (2 * RacunaPoTransakciji + 20 - 149));
    // The free line of the held receipt must still be there: the lock on its neighbour keeps both.
    EXPECT_TRUE(Red("RNS", "Broj;Stavka", {Variant(150), Variant(1)}).has_value());
    EXPECT_EQ(Polje(Red("RN4", "Prijenos", {Variant(1)}), "RN"), 149);
    // The other till lets go: the rest goes into the same closing.
    drugaKasa.Cancel();
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Jeste li sigurni"}).Answer(1);
    ExpectNotice(script, "Vora je zaključena.");
    f.ZakljuciClick(nullptr);
    EXPECT_EQ(Redaka("RN2"), 2 * RacunaPoTransakciji + 20);
    EXPECT_EQ(Redaka("RNS"), 0);
    EXPECT_EQ(Polje(Red("RN4", "Prijenos", {Variant(1)}), "RN"), 2 * RacunaPoTransakciji + 20);
}

// Looks for the text anywhere inside a visible one, so a test can name a part of a longer message.
bool Vidi(const std::string& text)
{
    auto texts = realinput::VisibleTexts();
    return std::any_of(
        texts.begin(), texts.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

TEST_F(ZClosingTest, TheOwnerClosesTheTillFromTheMainWindowAndACashierCannot)
{
    UpisiRacune(
        {{1, 10, 10, 1, "I", false, {{1, 1, 8, 10, 2}}}, {2, 5.5, 5.5, 1, "I", false, {{2, 1, 5, 5.5, 0.5, 2}}}});
    data->dir.UseAsRunFolder();
    std::unique_ptr<TMain_Dude> glavni(new TMain_Dude(Application));
    glavni->Show();
    ASSERT_TRUE(realinput::WaitUntil([&] { return glavni->Visible(); }));
    realinput::Settle();
    realinput::When("Prijava korisnika", [] {
        realinput::Type("ana");
        realinput::Key("Return");
    });
    realinput::ClickNamed("Zakljucak");
    // A refused cashier may leave the form never created, so the pointer is tested before its
    // visibility.
    EXPECT_TRUE(!ZakljucakForm || !ZakljucakForm->Visible());
    EXPECT_EQ(Redaka("RN"), 2);

    realinput::When("Prijava korisnika", [] {
        realinput::Type("gazda");
        realinput::Key("Return");
    });
    realinput::When("Zaključak br. 1", [] {
        EXPECT_EQ(realinput::FocusedText(), "Zaključi blagajnu");
        realinput::Key("Return");
    });
    // Two handlers wait for the same window title and are taken in the order they were set: first
    // the question, then the closing notice.
    realinput::When("Pitanje", [] {
        EXPECT_TRUE(Vidi("želite zaključiti kasu ?"));
        realinput::Click("Da");
    });
    realinput::When("Pitanje", [] {
        EXPECT_TRUE(Vidi("Vora je zaključena."));
        realinput::Key("Return");
    });
    realinput::ClickNamed("Zakljucak");
    EXPECT_TRUE(realinput::WaitUntil([] { return !ZakljucakForm->Visible(); }));
    EXPECT_EQ(Redaka("RN"), 0);
    EXPECT_EQ(Redaka("RN2"), 2);
    // The two receipts together, 10 + 5.5.
    EXPECT_EQ(Polje(Red("RN4", "Prijenos", {Variant(1)}), "Vrijednost"), 15.5);
    // The logins made this form, and the fixture's TearDown deletes only the closing form.
    delete PrijavaKorisnika;
}

}  // namespace

}  // namespace brissa
