// The transfer, the browses and the carry-over with a person's mouse and
// keyboard: real Qt events to the widgets shown, message boxes answered in
// their own loops.
#include "kontaro/subledgers/DnevnikSaldakonti.h"
#include "kontaro/subledgers/KarticePartnera.h"
#include "kontaro/subledgers/tests/SaldakontiTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Adds a real input session around every test, and helpers that read the screen or reach the
// tables directly.
class StvarniUlazPregledi : public SaldakontiTest {
protected:
    void SetUp() override
    {
        SaldakontiTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        // Takes things down in the reverse order of SetUp: the windows go while the input session
        // still exists, then the session, and the base fixture last.
        ZatvoriProzore();
        sesija_.reset();
        SaldakontiTest::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // and fails again at its next step.
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    // The separator keeps neighbouring texts apart, so a search for a message cannot match across
    // two of them.
    static std::string Tekstovi()
    {
        std::string t;
        for (const std::string& s : realinput::VisibleTexts()) t += s + "|";
        return t;
    }
    // Writes one voucher line straight into the side's table, without any window. The side
    // supplies both the table name and the voucher kind, so lines made here are invoice voucher
    // lines.
    void Linija(const StranaSaldakonti& s, int temeljnica, int knjizenje, int redbr, const std::string& konto,
                double duguje, double potrazuje)
    {
        TData d;
        Red(d.Tablica("ta" + s.stavke),
            PutGodine,
            {{"DokumTem", Variant(s.temeljnicaRacuna)},
             {"BrojTemeljnice", Variant(temeljnica)},
             {"Knjizenje", Variant(knjizenje)},
             {"Redbr", Variant(redbr)},
             {"Konto", Variant(konto)},
             {"Duguje", Variant(duguje)},
             {"Potrazuje", Variant(potrazuje)}});
    }
    // Closes and reopens the table so that rows written through other table objects are counted,
    // which makes it fit for polling. The table stays open, and callers go on to read from it.
    static int Redova(TTable* t)
    {
        if (t->Active()) t->Close();
        OtvoriTablicu(t, PutGodine);
        return t->RecordCount();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

// The voucher proposed, a description typed, the question and the closing
// message answered with the mouse: the journal holds the posting.
TEST_F(StvarniUlazPregledi, AVoucherIsTransferredToTheGeneralLedger)
{
    // The two lines balance, 250 debit against 250 credit, under one voucher and posting.
    Linija(StranaKupci(), 3, 1, 1, "1200", 250, 0);
    Linija(StranaKupci(), 3, 1, 2, "7500", 0, 250);
    Pozovi2100900PrijenosTemKup();
    Aktivan("Automatski prijenos temeljnice izlaznih računa");
    realinput::ClickNamed("edOpis");
    realinput::Type("Računi kupaca");
    std::string poruka;
    // Both answers are set up before the click that starts the transfer, because a message box
    // runs its own loop and the test cannot act until it is closed. The second handler reads the
    // texts before "OK" takes them away.
    realinput::When("Prijenos temeljnice računa", [] { realinput::Click("Prijenos"); });
    realinput::When("Obavijest", [&] {
        poruka = Tekstovi();
        realinput::Click("OK");
    });
    realinput::Click("Prijenos");
    TData d;
    ASSERT_TRUE(realinput::WaitUntil([&] { return Redova(d.taStavGk) == 2; }));
    EXPECT_NE(poruka.find("Prijenos je uspješno završen, provjerite glavnu knjigu!"), std::string::npos) << poruka;
    EXPECT_EQ(Redova(d.taDneGk), 1);
    d.taStavGk->First();
    EXPECT_EQ(d.taStavGk->FieldByName("Opis")->AsString(), "Računi kupaca");
}

// The voucher lines: posting 12 found by typing, its lines deleted after the question.
TEST_F(StvarniUlazPregledi, APostingsLinesAreFoundAndDeleted)
{
    // Posting 5 is there to survive: of three lines, deleting posting 12 must take two and leave
    // this one.
    Linija(StranaKupci(), 1, 5, 1, "1200", 10, 0);
    Linija(StranaKupci(), 1, 12, 1, "1200", 20, 0);
    Linija(StranaKupci(), 1, 12, 2, "7500", 0, 20);
    Pozovi2100700TemKup();
    Aktivan("Saldakonti kupaca - pregled temeljnica računa");
    // No field is clicked first; the digits must reach the search as the window opens.
    realinput::Type("12");
    realinput::When("Kontaro", [] { realinput::Click("Briši"); });
    realinput::Click("Brisanje");
    TData d;
    ASSERT_TRUE(realinput::WaitUntil([&] { return Redova(d.taTemKup) == 1; }));
    d.taTemKup->First();
    EXPECT_EQ(d.taTemKup->FieldByName("Knjizenje")->AsInteger(), 5);
}

// The cards: a partner found by typing its name, its card and turnover follow.
TEST_F(StvarniUlazPregledi, APartnersCardIsFoundByTypingItsName)
{
    Partner(200, "Beta obrt", "Split");
    // The invoice counts as 1000 debit and the payment as 1200 credit, so the balance is 200 on
    // the credit side and the debit balance stays blank.
    Dokument(StranaKupci(), {{"Knjizenje", Variant(1)}, {"Partner", Variant(200)}, {"Iznos", Variant(1000.0)}});
    Dokument(StranaKupci(),
             {{"Knjizenje", Variant(2)},
              {"Partner", Variant(200)},
              {"Dokument", Variant(3)},
              {"Iznos", Variant(1200.0)},
              {"DokumTem", Variant(52)}});
    Pozovi2100500KarticeKup();
    auto* f = dynamic_cast<TfmKarticePartnera*>(FormaKlase("Tfm2100500KarticeKup"));
    ASSERT_NE(f, nullptr);
    Aktivan("Saldakonti kupaca - pregled kartica");
    // Three letters in lower case are enough to find "Beta obrt".
    realinput::Type("bet");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Partneri()->FieldByName("Sifra")->AsInteger() == 200; }));
    EXPECT_EQ(f->Kartica()->RecordCount(), 2);
    EXPECT_EQ(f->promet.lbUkupnoDugujePregled->Caption(), "1.000,00");
    EXPECT_EQ(f->promet.lbUkupnoPotrazujePregled->Caption(), "1.200,00");
    EXPECT_EQ(f->promet.lbSaldoDug->Caption(), "");
    EXPECT_EQ(f->promet.lbSaldoPot->Caption(), "200,00");
}

// The journal: its turnover asked for with the mouse and the question answered "Izračun".
TEST_F(StvarniUlazPregledi, TheJournalsTurnoverIsComputedOnRequest)
{
    // A supplier's invoice stands on the credit side, so both the credit turnover and the credit
    // balance must show 500.
    Dokument(StranaDobavljaci(), {{"Knjizenje", Variant(1)}, {"Iznos", Variant(500.0)}});
    Pozovi2200600DnevnikDob();
    auto* f = dynamic_cast<TfmDnevnikSaldakonti*>(FormaKlase("Tfm2200600DnevnikDob"));
    ASSERT_NE(f, nullptr);
    Aktivan("Saldakonti dobavljača - pregled dnevnika");
    // The answer is prepared before the button is clicked, since the question holds up the click
    // until it is answered.
    realinput::When("Kontaro", [] { realinput::Click("Izračun"); });
    realinput::Click("Promet dnevnika");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->promet.lbDnevnikSaldoPot->Caption() == "500,00"; }));
    EXPECT_EQ(f->promet.lbDnevnikPotrazuje->Caption(), "500,00");
}

}  // namespace

}  // namespace kontaro
