// The articles' and payment kinds' registers: prices worked out from the
// VAT rate and back, new records numbered, and two tills on one folder.

#include "NoticeRecorder.h"
#include "PosTestSupport.h"

#include "../demo/DataEditsForm.h"
#include "brissa/components/FormRegistry.h"
#include "brissa/components/KeyEdits.h"
#include "brissa/components/ValueEdits.h"
#include "brissa/pos/ArticlesForm.h"
#include "brissa/pos/PaymentKindsForm.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DBCtrls.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brissa {

namespace {

// Drives the registers of articles and payment kinds through simulated keys and clicks, then
// checks the record behind the form. A test first fills the tables in the data folders, then shows
// the form and works on the global form pointer, which TearDown deletes. Results are read from the
// form's own table, from a separately opened one, or by asking a second process. The price table
// test skips the typing and calls the form's exit handlers directly.
class ArticlesTest : public PosFormsTest {
protected:
    void TearDown() override
    {
        // A test shows only one of the two forms; deleting the other pointer does nothing while it
        // is null.
        delete UN_Artikala;
        delete UN_Placanje;
        PosFormsTest::TearDown();
    }
    void Open()
    {
        PrikaziArtikle(nullptr);
        ASSERT_TRUE(UN_Artikala);
        // Keys go to the active window, so nothing may be typed before the form has become it.
        ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Unos artikala"; }));
        realinput::Settle();
    }
    static void Replace(const char* edit, const char* text)
    {
        realinput::ClickNamed(edit);
        // Eight Backspaces from the end clear at most eight characters. A longer old text would
        // keep its beginning, and the new one would be added to it.
        realinput::Key("End Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace");
        realinput::Type(text);
        realinput::Key("Return");
        realinput::Settle();
    }
    static double Value(const char* field) { return UN_Artikala->tArtUn->FieldByName(field)->AsFloat(); }
};

TEST_F(ArticlesTest, WithVat22AWholesalePriceOf100Gives22TaxAndARetailPriceOf122AndBack)
{
    NapuniArtikleITarife(PutanjaLokal, PutanjaGlobal);
    Open();
    // Focus starts in the list, so the typed digits look up an article by Sifra instead of
    // changing a field. The assert on Sifra then makes sure the price goes to the right record.
    EXPECT_EQ(UN_Artikala->ActiveControl(), UN_Artikala->gArtUn);
    realinput::Type("10");  // Mlijeko, tariff "22"
    ASSERT_EQ(UN_Artikala->tArtUn->FieldByName("Sifra")->AsString(), "10");
    Replace("eCijena1", "100");
    EXPECT_DOUBLE_EQ(Value("Porez"), 22);
    EXPECT_DOUBLE_EQ(Value("Cijena2"), 122);
    EXPECT_EQ(UN_Artikala->tArtUn->State(), dsBrowse);  // posted
    realinput::ClickNamed("gArtUn");
    realinput::Type("30");  // Sol, tariff "22" too
    ASSERT_EQ(UN_Artikala->tArtUn->FieldByName("Sifra")->AsString(), "30");
    Replace("eCijena2", "122");
    // The way back divides: 122 / 1.22 = 100, and the tax is the remaining 22.
    EXPECT_DOUBLE_EQ(Value("Cijena1"), 100);
    EXPECT_DOUBLE_EQ(Value("Porez"), 22);
    // A separate table object shows what was really posted, not what the form's table holds in
    // memory.
    TTable t;
    t.SetDatabaseName(PutanjaLokal);
    t.SetTableName("ART_RN");
    t.Open();
    ASSERT_TRUE(t.FindKey({Variant("10")}));
    EXPECT_DOUBLE_EQ(t.FieldByName("Cijena2")->AsFloat(), 122);
}

// A price the receipt's columns cannot show whole is refused as it is typed.
TEST_F(ArticlesTest, APriceTheReceiptCannotShowIsRefusedAndTheOldOneStays)
{
    NapuniArtikleITarife(PutanjaLokal, PutanjaGlobal);
    Open();
    realinput::Type("10");
    ASSERT_EQ(UN_Artikala->tArtUn->FieldByName("Sifra")->AsString(), "10");
    // Kept to prove that the refused price leaves the old one in place.
    const double mpc = Value("Cijena2");
    {
        Notices notices;
        Replace("eCijena2", "100000");
        EXPECT_TRUE(notices.Said("Cijena ne može biti veća od 99.999,99 Kn !"))
            << (notices.texts.empty() ? "no notice" : notices.texts.front());
    }
    // The refusal must not leave the record in edit state, or the rejected value could still be
    // posted later.
    EXPECT_EQ(UN_Artikala->tArtUn->State(), dsBrowse);
    EXPECT_DOUBLE_EQ(Value("Cijena2"), mpc);
    // 99999 lies just under the limit of 99.999,99, so the same field takes it.
    Replace("eCijena2", "99999");
    EXPECT_DOUBLE_EQ(Value("Cijena2"), 99999);
}

// Each case: the tariff's Code (0: none), the price typed and which, what comes out.
struct PriceCase {
    int tariff;
    bool wholesale;
    // After the typed price come the values expected in Cijena1, Porez and Cijena2. In each case
    // the first two add up to the third.
    double typed, vpc, porez, mpc;
};

TEST_F(ArticlesTest, PricesFollowTheVatRateAndTheirPartsAddUpToTheCent)
{
    NapuniArtikleITarife(PutanjaLokal, PutanjaGlobal);
    Open();
    // From a retail price the wholesale price is rounded first and the tax is what is left. At 22
    // %, 10 / 1.22 = 8.1967 gives 8.20 and 1.80, and 0.99 / 1.22 = 0.8115 gives 0.81 and 0.18.
    const PriceCase cases[] = {
        {1, true, 100, 100, 22, 122},
        {1, false, 122, 100, 22, 122},
        {2, false, 10, 9.09, 0.91, 10},  // 10 %: 9.0909 rounded, the tax the rest
        {1, false, 10, 8.20, 1.80, 10},
        {1, false, 0.99, 0.81, 0.18, 0.99},
        {3, true, 50, 50, 0, 50},  // a tariff without VAT
        {0, true, 7, 7, 0, 7},     // no tariff
        {0, false, 7, 7, 0, 7},
    };
    TMyTable& art = *UN_Artikala->tArtUn;
    for (const PriceCase& c : cases) {
        // The cases reuse the first article one after another, so each sets both the tariff and
        // the typed price before calling the handler.
        art.First();
        art.Edit();
        art.FieldByName("Tarifa")->SetAsInteger(c.tariff);
        art.FieldByName(c.wholesale ? "Cijena1" : "Cijena2")->SetAsFloat(c.typed);
        // The first handler works from Cijena1 and fills in the retail price; the second keeps
        // Cijena2 and works back to the wholesale price.
        if (c.wholesale)
            UN_Artikala->eCijena1ExitChanged(nullptr);
        else
            UN_Artikala->cTarifaExitChanged(nullptr);
        // The tolerance is far below a cent, so an unrounded 9.0909 would fail against 9.09.
        EXPECT_NEAR(art.FieldByName("Cijena1")->AsFloat(), c.vpc, 1e-9) << c.tariff << " " << c.typed;
        EXPECT_NEAR(art.FieldByName("Porez")->AsFloat(), c.porez, 1e-9) << c.tariff << " " << c.typed;
        EXPECT_NEAR(art.FieldByName("Cijena2")->AsFloat(), c.mpc, 1e-9) << c.tariff << " " << c.typed;
        // The handler has posted the record, so the next case can start with a new Edit.
        EXPECT_EQ(art.State(), dsBrowse);
    }
}

TEST_F(ArticlesTest, ANewArticleTakesTheTariffAndUnitOfTheCurrentOneAndTheNextCode)
{
    NapuniArtikleITarife(PutanjaLokal, PutanjaGlobal);
    {
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("ART_RN");
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            t.Edit();
            // Sifra 10, 20 and 30 become Code 1, 2 and 3, which makes 4 the next free one.
            t.FieldByName("Code")->SetAsInteger(t.FieldByName("Sifra")->AsInteger() / 10);
            t.FieldByName("JedMjere")->SetAsString("kg");
            t.Post();
        }
    }
    Open();
    EXPECT_EQ(UN_Artikala->NajveciCode, 3);
    realinput::Type("20");  // Kruh: tariff 2, kg
    realinput::Click("Novi artikl");
    EXPECT_EQ(UN_Artikala->ActiveControl(), UN_Artikala->eSifra);
    TMyTable& art = *UN_Artikala->tArtUn;
    EXPECT_EQ(art.State(), dsInsert);
    EXPECT_EQ(art.FieldByName("Code")->AsInteger(), 4);
    EXPECT_EQ(art.FieldByName("Tarifa")->AsInteger(), 2);
    EXPECT_EQ(art.FieldByName("JedMjere")->AsString(), "kg");
    // Code2 shows the record's own code and the highest posted one. It reads 4/3 while the new
    // article is unposted and 4/4 afterwards.
    EXPECT_EQ(art.FieldByName("Code2")->AsString(), "4/3");
    realinput::Type("40");
    // The answer is set up before the Return that brings up the question, because the test cannot
    // go on to the next line while a modal dialog is open.
    realinput::When("Šifra artikla", [] { realinput::Key("Return"); });  // "Kreiranje nove šifre ?"
    realinput::Key("Return");
    realinput::Settle();
    realinput::Type("Šećer");
    realinput::Key("Return");
    realinput::ClickNamed("gArtUn");
    realinput::Settle();
    // Posts a changed record that is still being edited, so that FindKey below can find it.
    art.CheckBrowseMode();
    EXPECT_EQ(UN_Artikala->NajveciCode, 4);
    ASSERT_TRUE(art.FindKey({Variant("40")}));
    EXPECT_EQ(art.FieldByName("Naziv")->AsString(), "Šećer");
    EXPECT_EQ(art.FieldByName("Code2")->AsString(), "4/4");
}

TEST_F(ArticlesTest, AnEmptyListNumbersItsFirstArticleOne)
{
    // The last argument leaves the article list empty, so the highest code is 0 and the first new
    // article gets 1.
    NapuniArtikleITarife(PutanjaLokal, PutanjaGlobal, false);
    Open();
    EXPECT_EQ(UN_Artikala->NajveciCode, 0);
    realinput::Click("Novi artikl");
    TMyTable& art = *UN_Artikala->tArtUn;
    EXPECT_EQ(art.FieldByName("Code2")->AsString(), "1/0");
    art.FieldByName("Sifra")->SetAsString("1");
    art.Post();
    EXPECT_EQ(art.FieldByName("Code2")->AsString(), "1/1");
    realinput::Settle();
    // Reads the text on the screen, since a right field value does not prove that the label was
    // refreshed.
    auto texts = realinput::VisibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1/1"), texts.end());  // beside "Code:"
}

TEST_F(ArticlesTest, TheOptionalFieldsAreEnteredOnlyWhileTheirBoxIsTicked)
{
    NapuniArtikleITarife(PutanjaLokal, PutanjaGlobal);
    Open();
    EXPECT_FALSE(UN_Artikala->xStope->Checked());  // unticked when the form shows
    // The box starts ticked, so the first click disables the field and the second enables it
    // again.
    realinput::ClickNamed("xBarCode");
    EXPECT_FALSE(UN_Artikala->eBarCode->Enabled());
    EXPECT_FALSE(UN_Artikala->eBarCode->TabStop);
    realinput::ClickNamed("xBarCode");
    EXPECT_TRUE(UN_Artikala->eBarCode->Enabled());
    realinput::ClickNamed("xStope");
    EXPECT_TRUE(UN_Artikala->eStopaPDV->Enabled());
    EXPECT_TRUE(UN_Artikala->eStopaPDV->TabStop);
}

TEST_F(ArticlesTest, AnArticleAddedAtOneTillIsFoundAtTheOther)
{
    NapuniArtikleITarife(PutanjaLokal, PutanjaGlobal);
    ChildProcess till({POS_COPY_HELPER, PutanjaLokal, PutanjaGlobal});
    // Shows that 50 is absent beforehand. This also leaves the table open in the helper, whose
    // next find refreshes it before looking.
    ASSERT_EQ(till.Ask("find ART_RN.DB 50"), "ok 0");
    Open();
    realinput::Click("Novi artikl");
    realinput::Type("50");
    realinput::When("Šifra artikla", [] { realinput::Key("Return"); });
    realinput::Key("Return");
    realinput::Settle();
    realinput::Type("Ulje");
    realinput::Key("Return");
    realinput::ClickNamed("gArtUn");
    realinput::Settle();
    UN_Artikala->tArtUn->CheckBrowseMode();
    EXPECT_EQ(till.Ask("find ART_RN.DB 50"), "ok 1");
    // And back: what the other till adds is in the list when it is opened again.
    ASSERT_EQ(till.Ask("append ART_RN.DB 777"), "ok");
    realinput::Key("Escape");
    // The form is only hidden, not deleted, so the next Open shows the same object and has to pick
    // up the row added meanwhile.
    ASSERT_TRUE(realinput::WaitUntil([] { return !UN_Artikala->Visible(); }));
    Open();
    realinput::Type("777");
    EXPECT_EQ(UN_Artikala->tArtUn->FieldByName("Sifra")->AsString(), "777");
}

TEST_F(ArticlesTest, AFreshPaymentTableGetsCashAndTheRegisterNumbersNewKinds)
{
    OdrzavanjeGlobal(PutanjaGlobal, "PLACANJE.DB", 0);
    UpisiGotovinu();
    UpisiGotovinu();  // once only
    PrikaziPlacanja(nullptr);
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Unos načina plaćanja"; }));
    realinput::Settle();
    TMyTable& kinds = *UN_Placanje->tPlacanje;
    // Two calls of UpisiGotovinu must leave a single cash row.
    ASSERT_EQ(kinds.RecordCount(), 1);
    EXPECT_EQ(kinds.FieldByName("Sifra")->AsString(), "01");
    EXPECT_EQ(kinds.FieldByName("Opis")->AsString(), "Gotovina");
    EXPECT_EQ(UN_Placanje->NajveciCode, 1);
    realinput::Click("Plaćanje");
    EXPECT_EQ(UN_Placanje->ActiveControl(), UN_Placanje->eSifra);
    realinput::Type("02");
    realinput::When("Šifra načina plaćanja (broj)", [] { realinput::Key("Return"); });
    realinput::Key("Return");
    realinput::Settle();
    realinput::Type("Kartica");
    realinput::Key("Return");
    realinput::ClickNamed("gArtUn");
    realinput::Settle();
    kinds.CheckBrowseMode();
    ASSERT_EQ(kinds.RecordCount(), 2);
    ASSERT_TRUE(kinds.Locate("Sifra", Variant("02")));
    // The new kind gets the code after the highest one, 1 + 1 = 2, independent of the typed Sifra.
    EXPECT_EQ(kinds.FieldByName("Code")->AsInteger(), 2);
    EXPECT_EQ(kinds.FieldByName("Opis")->AsString(), "Kartica");
}

}  // namespace

}  // namespace brissa
