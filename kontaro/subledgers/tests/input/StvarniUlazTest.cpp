// The documents' main paths with a person's mouse and keyboard: real Qt
// events to the widgets shown, message boxes answered in their own loops.
#include "kontaro/subledgers/tests/SaldakontiTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Runs every test inside a real input session and adds the two accounts that the line entries
// type.
class StvarniUlaz : public SaldakontiTest {
protected:
    void SetUp() override
    {
        SaldakontiTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
        Konto("1200", "Kupci u zemlji");
        Konto("7500", "Prihodi od prodaje");
    }
    // The windows are closed before the session ends, and the base fixture is taken down last, as
    // it was set up first.
    void TearDown() override
    {
        ZatvoriProzore();
        sesija_.reset();
        SaldakontiTest::TearDown();
    }
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        // The list of visible texts is built only when the wait fails, and tells which window or
        // message stood in the way.
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle() << " / " << [] {
                   std::string t;
                   for (const std::string& s : realinput::VisibleTexts()) t += s + "|";
                   return t;
               }();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlaz, AnInvoiceIsEnteredSavedAndBalancedWithItsLines)
{
    Pozovi2100100RacunKup("meni");
    auto* f = dynamic_cast<TfmDokumentSaldakonti*>(FormaKlase("Tfm2100100RacunKup"));
    ASSERT_NE(f, nullptr);
    Aktivan("Saldakonti kupaca - izlazni računi");
    realinput::Click("Unos");
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos glave");
    realinput::ClickNamed("dePartner");
    realinput::Type("100");
    // The name appears only after the typed number has been looked up, so waiting for it proves
    // the partner was accepted.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edpartner->Text() == "Alfa d.o.o."; }));
    realinput::ClickNamed("deIznos");
    realinput::Type("1250,5x");
    EXPECT_EQ(f->deIznos->Text(), "1250,5") << "the amount filter drops the letter";
    realinput::ClickNamed("dePorez");
    realinput::Type("250");
    realinput::Click("Spremi");
    // Saving an invoice head leads straight to its voucher lines. The first line opens with the
    // head's whole amount as debit.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == rsStavke; }));
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos stavke");
    EXPECT_EQ(f->deDuguje->Text(), "1.250,50");
    // Typed without a click, so the account field must already have the focus. The dot is dropped
    // and "12.00" arrives as "1200".
    realinput::Type("12.00");
    EXPECT_EQ(f->deKonto->Text(), "1200") << "only digits reach the account";
    realinput::Key("Return");  // "Sljedeći": saved, the next line starts
    // Both conditions are needed: the insert state alone also holds for the line just left, and
    // the number 2 shows that the next one has begun.
    ASSERT_TRUE(
        realinput::WaitUntil([f] { return f->StavkeUredjivanja()->State() == dsInsert && f->deRedbr->Text() == "2"; }));
    // Only the debit of 1250.50 is saved so far, so the voucher does not balance and the lines
    // cannot be left. The equal credit on account 7500 opens the exit.
    EXPECT_FALSE(f->bbIzlazStavke->Enabled());
    realinput::Type("7500");
    realinput::ClickNamed("dePotrazuje");
    realinput::Type("1250,50");
    realinput::ClickNamed("bbSpremiStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->bbIzlazStavke->Enabled(); }));
    realinput::ClickNamed("bbIzlazStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == rsPregled; }));
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled") << "the lines left, the panel shows the head's state";
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
    TData d;
    OtvoriTablicu(d.taIra, PutGodine);
    EXPECT_EQ(d.taIra->RecordCount(), 1);
    // The tax base is the amount less the VAT: 1250.50 - 250 = 1000.50.
    EXPECT_EQ(d.taIra->FieldByName("OsnObvez")->AsFloat(), 1000.5);
}

// However a line's amount was selected, the digits typed replace it.
TEST_F(StvarniUlaz, ALinesAmountIsTypedOverItsTextHoweverTheTextWasSelected)
{
    Pozovi2100100RacunKup("meni");
    auto* f = dynamic_cast<TfmDokumentSaldakonti*>(FormaKlase("Tfm2100100RacunKup"));
    ASSERT_NE(f, nullptr);
    Aktivan("Saldakonti kupaca - izlazni računi");
    realinput::Click("Unos");
    realinput::ClickNamed("dePartner");
    realinput::Type("100");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edpartner->Text() == "Alfa d.o.o."; }));
    realinput::ClickNamed("deIznos");
    realinput::Type("5000");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == rsStavke; }));
    // Each case gives the way into the field, the keys that select its text, what is typed, what
    // must show and what must be stored. The amounts have exact binary values, so they can be
    // compared without a tolerance.
    const struct {
        bool dvaput;         // a double click into the field, else a click
        const char* oznaci;  // then these keys select
        const char* upis;
        const char* pokazuje;
        double spremljeno;
    } slucajevi[] = {
        {false, "Ctrl+A", "1250,00", "1250,00", 1250},
        {false, "End Shift+Home", "7,5", "7,5", 7.5},
        {false, "Home Shift+End", "30", "30", 30},
        {true, "Ctrl+A", "12", "12", 12},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(std::string(s.dvaput ? "double click, " : "click, ") + s.oznaci);
        // Each round is a new line and needs its account again; selecting first makes the typed
        // number replace whatever the field holds.
        realinput::ClickNamed("deKonto");
        realinput::Key("Ctrl+A");
        realinput::Type("1200");
        if (s.dvaput)
            realinput::DoubleClickNamed("deDuguje");
        else
            realinput::ClickNamed("deDuguje");
        realinput::Key(s.oznaci);
        realinput::Type(s.upis);
        // Checked before saving, as the next line would replace the text. Digits added to the old
        // amount instead of replacing it would show here.
        ASSERT_EQ(f->deDuguje->Text(), s.pokazuje);
        const std::string sljedeci = std::to_string(std::stoi(f->deRedbr->Text()) + 1);
        realinput::Key("Return");  // "Sljedeći": saved, the next line starts
        ASSERT_TRUE(realinput::WaitUntil([f, &sljedeci] {
            return f->StavkeUredjivanja()->State() == dsInsert && f->deRedbr->Text() == sljedeci;
        })) << f->deDuguje->Text();
    }
    // The last Return has started a fifth line; giving it up leaves just the four saved ones to
    // compare.
    realinput::ClickNamed("bbOdustaniStavke");
    std::vector<double> spremljeno;
    TData d;
    OtvoriTablicu(d.taTemKup, PutGodine);
    // Reads the lines by posting and line number, which is the order of the cases, so the two
    // lists can be compared as they are.
    d.taTemKup->SetIndexName("knjizenje_redbr");
    for (d.taTemKup->First(); !d.taTemKup->Eof(); d.taTemKup->Next())
        spremljeno.push_back(d.taTemKup->FieldByName("Duguje")->AsFloat());
    std::vector<double> ocekivano;
    for (const auto& s : slucajevi) ocekivano.push_back(s.spremljeno);
    EXPECT_EQ(spremljeno, ocekivano);
}

TEST_F(StvarniUlaz, APaymentIsEnteredWithItsKindStatementAndAmount)
{
    Pozovi2100300UplataKup("meni");
    auto* f = dynamic_cast<TfmDokumentSaldakonti*>(FormaKlase("Tfm2100300UplataKup"));
    ASSERT_NE(f, nullptr);
    Aktivan("Saldakonti kupaca - uplate kupaca");
    realinput::Click("Unos");
    realinput::ClickNamed("deNacinPlacanja");
    // Clears the character already in the field, so that the typed 1 stands alone and is looked up
    // as "Virman".
    realinput::Key("Backspace");
    realinput::Type("1");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edNacinPlacanja->Text() == "Virman"; }));
    realinput::ClickNamed("deBrojIzvoda");
    realinput::Type("12");
    realinput::ClickNamed("dePartner");
    realinput::Type("100");
    realinput::ClickNamed("deIznos");
    realinput::Type("300");
    realinput::Click("Spremi");
    // A payment has no lines to enter, so saving its head returns directly to browsing, unlike an
    // invoice or a notice.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == rsPregled; }));
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
    EXPECT_EQ(f->Pregled()->FieldByName("Iznos")->AsFloat(), 300.0);
    EXPECT_EQ(Broj(f->Pregled(), "DokumTem"), 52);
}

// A notice for an invoice: the invoice's number typed, the notice takes the
// invoice's amount, date and partner; a negative amount is saved and its
// line starts on the debit side.
TEST_F(StvarniUlaz, ANoticeTakesItsInvoiceByNumberAndANegativeAmount)
{
    // Sets neither date nor partner, so the date and partner 100 expected below are the helper's
    // defaults, copied from the invoice to the notice.
    Dokument(StranaKupci(), {{"Knjizenje", Variant(1)}, {"Broj", Variant(7)}, {"Iznos", Variant(500.0)}});
    Pozovi2100200ObavijestKup("meni");
    auto* f = dynamic_cast<TfmDokumentSaldakonti*>(FormaKlase("Tfm2100200ObavijestKup"));
    ASSERT_NE(f, nullptr);
    Aktivan("Saldakonti kupaca - knjižne obavijesti");
    realinput::Click("Unos");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == rsGlava; }));
    realinput::ClickNamed("deBrojRacuna");
    realinput::Type("7");
    // The invoice is looked up while its number is typed; its amount appearing shows that it was
    // found, and only then are the other copied values read.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edIznosRacuna->Text() == "500,00"; }));
    EXPECT_EQ(f->edDatumRacuna->Text(), "12.03.2003");
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Partner")->AsInteger(), 100) << "the invoice's partner";
    realinput::ClickNamed("deIznos");
    realinput::Type("-100");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == rsStavke; }));
    // The minus sign is kept and the amount stays in debit; it is not turned into a positive
    // credit.
    EXPECT_EQ(f->deDuguje->Text(), "-100,00");
    // Only the proposed line is given up. The head was saved before it, so the notice remains in
    // the browse.
    realinput::ClickNamed("bbOdustaniStavke");
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
    EXPECT_EQ(f->Pregled()->FieldByName("Iznos")->AsFloat(), -100.0);
}

// A payment cancelled with the mouse: the question answered "Storniraj", the
// closing message "OK"; the window says at once that the payment is cancelled.
TEST_F(StvarniUlaz, APaymentIsCancelledWithItsQuestionAndMessage)
{
    Dokument(
        StranaKupci(),
        {{"Knjizenje", Variant(1)}, {"Dokument", Variant(3)}, {"Iznos", Variant(60.0)}, {"DokumTem", Variant(52)}});
    Pozovi2100300UplataKup("meni");
    auto* f = dynamic_cast<TfmDokumentSaldakonti*>(FormaKlase("Tfm2100300UplataKup"));
    ASSERT_NE(f, nullptr);
    Aktivan("Saldakonti kupaca - uplate kupaca");
    std::string poruka;
    // The question's button has the same caption as the one in the window, so this click is tied
    // to the title of the question box. Both handlers must exist before the window's button is
    // clicked.
    realinput::When("Kontaro", [] { realinput::Click("Storniraj"); });
    realinput::When("Obavijest", [&] {
        for (const std::string& tekst : realinput::VisibleTexts()) poruka += tekst + "|";
        realinput::Click("OK");
    });
    realinput::Click("Storniraj");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->lbStorniran->Visible(); }));
    EXPECT_NE(poruka.find("Dokument je uspješno storniran?!"), std::string::npos) << poruka;
    TData d;
    OtvoriTablicu(d.taDneKup, PutGodine);
    // Cancelling does not delete the payment: the storno is added as a second document beside it.
    EXPECT_EQ(d.taDneKup->RecordCount(), 2);
}

// The storno list with the mouse: a storno deleted after its question.
TEST_F(StvarniUlaz, AStornoIsDeletedFromTheStornoList)
{
    Dokument(StranaKupci(), {{"Knjizenje", Variant(1)}});
    // The storno points to posting 1 by number; deleting it must leave that invoice in place.
    Dokument(StranaKupci(),
             {{"Knjizenje", Variant(2)}, {"Dokument", Variant(4)}, {"BrojStorniranogKnjizenja", Variant(1)}});
    Pozovi2100400StornoKup("meni");
    Aktivan("Saldakonti kupaca - storno dokumenti");
    realinput::When("Upozorenje", [] { realinput::Click("Briši"); });
    realinput::Click("Brisanje");
    TData d;
    OtvoriTablicu(d.taDneKup, PutGodine);
    // The table is already open, so each try has to refresh it to see the deletion. One row left
    // out of two means that only the storno went.
    ASSERT_TRUE(realinput::WaitUntil([&] {
        d.taDneKup->Refresh();
        return d.taDneKup->RecordCount() == 1;
    }));
}

}  // namespace

}  // namespace kontaro
