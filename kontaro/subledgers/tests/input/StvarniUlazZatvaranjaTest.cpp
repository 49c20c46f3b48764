// The matching windows with a person's mouse and keyboard: real Qt events to
// the widgets shown, message boxes answered in their own loops.
#include "kontaro/subledgers/ObrasciZatvaranja.h"
#include "kontaro/subledgers/tests/SaldakontiTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Views.h"

#include <functional>

namespace kontaro {

namespace {

// Works the manual and the automatic matching windows with real keys and clicks, and checks the
// outcome both in the captions shown and in the stored matching records. Each test writes its own
// documents first, opens the window through its Pozovi function, and then waits with WaitUntil
// wherever the next step depends on the effect of an input. Answers to message boxes are
// registered with When before the click that opens them, because the box runs its own loop until
// it is closed. The fixture holds one input session per test and closes the windows before that
// session ends.
class StvarniUlazZatvaranja : public SaldakontiTest {
protected:
    void SetUp() override
    {
        SaldakontiTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the windows go while the input session and the base fixture
        // still exist.
        ZatvoriProzore();
        sesija_.reset();
        SaldakontiTest::TearDown();
    }
    // Compares only the start of the title, so text after the name of the window does not matter.
    // It has to return void, since ASSERT_TRUE leaves the function with a plain return.
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle().find(naslov) == 0; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    // Counts through a table set of its own, so the number comes from the stored records and not
    // from what the window displays.
    static int Zatvaranja()
    {
        TData d;
        OtvoriTablicu(d.taZatKup, PutGodine);
        return d.taZatKup->RecordCount();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazZatvaranja, APartnerIsFoundAPaymentSetAgainstAnInvoiceAndTheMatchingDeletedAgain)
{
    Partner(200, "Beta d.d.", "Split");
    Dokument(StranaKupci(), {{"Knjizenje", Variant(1)}, {"Broj", Variant(1)}, {"Iznos", Variant(100.0)}});
    // Document kind 3 is the payment: 60 against the invoice of 100, so the payment alone can
    // never close the invoice.
    Dokument(StranaKupci(),
             {{"Knjizenje", Variant(2)}, {"Dokument", Variant(3)}, {"Broj", Variant(1)}, {"Iznos", Variant(60.0)}});
    Dokument(StranaKupci(),
             {{"Knjizenje", Variant(3)}, {"Broj", Variant(2)}, {"Iznos", Variant(500.0)}, {"Partner", Variant(200)}});
    Pozovi2101000ZatvaranjeKup();
    auto* f = dynamic_cast<TfmRucnoZatvaranje*>(FormaKlase("Tfm2101000ZatvaranjeKup"));
    ASSERT_NE(f, nullptr);
    Aktivan("Saldakonti kupaca - pregled zatvaranja");
    // The search narrows with the typed letters. "Be" reaches partner 200, who has an invoice of
    // 500 and no payment, hence the "-" on the payment side.
    realinput::Type("Be");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->lbIznosRn->Caption() == "500,00"; }));
    EXPECT_EQ(f->lbIznosPl->Caption(), "-");
    realinput::Key("Backspace Backspace");
    realinput::Type("Al");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->lbIznosRn->Caption() == "100,00"; }));
    EXPECT_EQ(realinput::FocusedText(), "Al");
    // The amount offered is the smaller of the two free amounts, here 60 of 100 and 60.
    EXPECT_EQ(f->edZatvoriIznos->Text(), "60,00");
    realinput::ClickNamed("edZatvoriIznos");
    // Five Backspaces from the end remove exactly the five characters of "60,00"; another offered
    // amount would need another count.
    realinput::Key("End Backspace Backspace Backspace Backspace Backspace");
    realinput::Type("25,5");
    realinput::Key("Return");  // the default button
    // 100 - 25,50 leaves 74,50 free on the invoice, and 60 - 25,50 leaves 34,50 of the payment,
    // which becomes the next offer.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->lbSlobodnoRn->Caption() == "74,50"; }));
    EXPECT_EQ(f->edZatvoriIznos->Text(), "34,50");
    realinput::Click("Zatvori");
    // Matching the offered 34,50 uses up the payment and leaves 74,50 - 34,50 = 40,00 on the
    // invoice, with two records stored.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->lbSlobodnoPl->Caption() == "-"; }));
    EXPECT_EQ(f->lbSlobodnoRn->Caption(), "40,00");
    EXPECT_EQ(Zatvaranja(), 2);

    realinput::Click("Pregled svih zatvaranja");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->PageControl->ActivePage() == f->pgZatvaranjePregled; }));
    // The confirmation is answered with its "Brisanje" button; the handler must be in place before
    // the delete click.
    realinput::When("Kontaro", [] { realinput::Click("Brisanje"); });
    realinput::Click("Obriši zatvaranje");
    ASSERT_TRUE(realinput::WaitUntil([] { return Zatvaranja() == 1; }));
    realinput::Click("Ručno zatvaranje");
    // Either record may be the one selected for deletion. Without the 34,50 the invoice has 74,50
    // free, without the 25,50 it has 65,50.
    ASSERT_TRUE(realinput::WaitUntil(
        [f] { return f->lbSlobodnoRn->Caption() == "74,50" || f->lbSlobodnoRn->Caption() == "65,50"; }));
    // Opening the invoice again removes the matching that is left, so the full 100,00 is free and
    // no record remains.
    realinput::Click("Otvori račun/OK");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->lbSlobodnoRn->Caption() == "100,00"; }));
    EXPECT_EQ(Zatvaranja(), 0);
    realinput::Click("Izlaz");
    ASSERT_TRUE(realinput::WaitUntil([] {
        Application->ProcessMessages();  // the released window goes
        return !FormaKlase("Tfm2101000ZatvaranjeKup");
    }));
}

TEST_F(StvarniUlazZatvaranja, ARunShowsItsProgressAndStopsAtPrekidKeepingWhatItMatched)
{
    {
        // The block ends the life of the table set before the window is opened.
        TData d;
        OtvoriTablice({d.taPartneri}, PutSkupne);
        OtvoriTablice({d.taDneKup}, PutGodine);
        int knjizenje = 1;
        for (int p = 1; p <= 400; ++p) {
            d.taPartneri->AppendRecord({Variant(1000 + p), Variant("Partner " + std::to_string(1000 + p))});
            // Each partner gets two invoices of 100 and two payments of 70. Matched in order they
            // give 70, 30 and 40, that is three matchings, so a complete run would store 400 * 3 =
            // 1200.
            for (int vrsta : {1, 1, 3, 3}) {
                d.taDneKup->Append();
                d.taDneKup->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
                d.taDneKup->FieldByName("Dokument")->SetAsInteger(vrsta);
                d.taDneKup->FieldByName("Godina")->SetAsInteger(2003);
                // The increment comes after both uses, so Knjizenje and Broj are equal within a
                // record and unique over all 1600.
                d.taDneKup->FieldByName("Broj")->SetAsInteger(knjizenje++);
                d.taDneKup->FieldByName("Partner")->SetAsInteger(1000 + p);
                d.taDneKup->FieldByName("Iznos")->SetAsFloat(vrsta == 1 ? 100 : 70);
                d.taDneKup->Post();
            }
        }
    }
    Pozovi2101001AutoZatKup();
    auto* f = dynamic_cast<TfmAutoZatvaranje*>(FormaKlase("Tfm2101001AutoZatKup"));
    ASSERT_NE(f, nullptr);
    Aktivan("Automatsko zatvaranje kupaca");
    realinput::Click("automatsko zatvaranje SVIH RAČUNA i plaćanja unutar jednog partnera");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Caption() == "Automatsko zatvaranje kupaca - sve po redu"; }));
    bool vidioNapredak = false;
    std::string poruka, naslov;
    // During the run, once a few partners are done: the close box (refused) and "Pre&kid",
    // from a timer that the run's message processing serves.
    auto* sat = new TTimer(f);
    sat->SetInterval(5);
    sat->OnTimer = [&, sat](TObject*) {
        // Waiting for the third partner makes sure something has been matched before the stop,
        // which the check for more than zero records relies on.
        if (!f->UToku() || f->progrPartneri->Position() < 3) return;
        // Switched off before any input is sent, because the clicks below let messages run and the
        // timer could otherwise enter this handler again.
        sat->SetEnabled(false);
        naslov = realinput::ActiveWindowTitle();
        vidioNapredak = f->paStatus->Showing() && !f->paTipke->Visible() && !f->ScrollBox1->Enabled();
        realinput::CloseActiveWindow();
        realinput::Click("Prekid");
    };
    // Confirms the warning raised by the start button; the closing notice is handled separately,
    // and its texts are collected before Return dismisses it.
    realinput::When("Upozorenje", [] { realinput::Click("Zatvaranje"); });
    realinput::When("Obavijest", [&] {
        for (const std::string& t : realinput::VisibleTexts()) poruka += t + "|";
        realinput::Key("Return");
    });
    realinput::Click("Zatvaranje");
    // Both conditions are needed: the run has ended and the buttons hidden during it are back.
    ASSERT_TRUE(realinput::WaitUntil([f] { return !f->UToku() && f->paTipke->Visible(); }));
    EXPECT_TRUE(vidioNapredak);
    EXPECT_EQ(naslov.rfind("Automatsko zatvaranje kupaca", 0), 0u) << naslov;
    EXPECT_NE(poruka.find("Prekikinuto zatvaranje od strane korisnika!"), std::string::npos) << poruka;
    EXPECT_EQ(FormaKlase("Tfm2101001AutoZatKup"), f) << "the window stayed open";
    const int zatvoreno = Zatvaranja();
    EXPECT_GT(zatvoreno, 0);
    // Fewer than the 1200 of a full run proves that the stop took effect before the last partner.
    EXPECT_LT(zatvoreno, 400 * 3);
    // The stored records, the result kept by the window and the total in the notice must all
    // agree, so the interrupted run neither loses nor miscounts a matching.
    EXPECT_EQ(zatvoreno, f->Rezultat().zatvaranja);
    EXPECT_NE(poruka.find("Ukupno zatvorenih stavaka: " + std::to_string(zatvoreno)), std::string::npos) << poruka;
}

}  // namespace

}  // namespace kontaro
