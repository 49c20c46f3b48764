// The ledger's windows with a person's mouse and keyboard: real Qt events to
// the widgets shown, message boxes answered in their own loops.
#include "kontaro/ledger/_2000102DnegkRepUpit.h"
#include "kontaro/ledger/_2000200Zatvaranja.h"
#include "kontaro/ledger/_2000300PoSaldo.h"
#include "kontaro/ledger/_2000400Kartice.h"
#include "kontaro/ledger/tests/GlavnaKnjigaTest.h"

#include "kontaro/common/_0002000Preview.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Each test fills ledger tables, opens one ledger window through its Pozovi function and works it
// by typing and clicking, then checks both the captions shown and the rows written. The fixture
// puts a realinput session on top of the ledger setup, and the session has to exist before input
// is sent and go before the ledger is torn down. Boxes that will pop up are given an answer with
// When before the key or click that raises them. Results are awaited with WaitUntil rather than
// read at once, because input takes effect through the event loop.
class StvarniUlazProzori : public GlavnaKnjigaTest {
protected:
    void SetUp() override
    {
        GlavnaKnjigaTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        sesija_.reset();
        GlavnaKnjigaTest::TearDown();
    }
    // The title is matched as a prefix, so text after naslov is accepted. ASSERT macros need a
    // function returning void, which is why Zatvoren, whose result the caller asserts, returns
    // bool instead.
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle().find(naslov) == 0; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    static bool Zatvoren(const char* klasa)
    {
        return realinput::WaitUntil([klasa] {
            // Pending messages are run on each poll, so a close still in the queue can finish
            // while the test waits.
            Application->ProcessMessages();
            return !FormaKlase(klasa);
        });
    }
    static std::string Tekstovi()
    {
        std::string t;
        for (const std::string& s : realinput::VisibleTexts()) t += s + "|";
        return t;
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazProzori, AClosingIsTypedConfirmedAndWritten)
{
    NovaGlava(1, 2, 1);
    // 4000 has a debit surplus of 1000 - 200 = 800, while 4010 is even at 50 against 50 and should
    // yield no closing item.
    NovaStavka(1, "4000", 1000, 200);
    NovaStavka(1, "4010", 50, 50);
    Pozovi2000200Zatvaranja();
    Aktivan("Automatska zatvaranja konta glavne knjige");
    realinput::ClickNamed("edDokum");
    realinput::Type("2");
    realinput::ClickNamed("edKonto");
    realinput::Type("4-0");  // what is no digit is dropped
    realinput::ClickNamed("edOpis");
    realinput::Type("Zatvaranje troškova");
    // Filled inside the handlers below. If a box never appears its text stays empty and the find
    // checks fail, so they also prove that the box was shown.
    std::string pitanje, obavijest;
    // Registered before Return is pressed: the box runs its own loop, so statements after the key
    // press could not answer it.
    realinput::When("Zatvaranje", [&] {
        pitanje = Tekstovi();
        realinput::Click("Zatvaranje");
    });
    realinput::When("Obavijest", [&] {
        obavijest = Tekstovi();
        realinput::Key("Return");
    });
    realinput::Key("Return");  // the default button
    ASSERT_TRUE(Zatvoren("Tfm2000200Zatvaranja"));
    EXPECT_NE(pitanje.find("Zatvaranje konta 40!"), std::string::npos) << pitanje;
    EXPECT_NE(obavijest.find("nedovršeno u smislu duguje=potražuje"), std::string::npos) << obavijest;
    const auto stavke = Stavke(2);
    ASSERT_EQ(stavke.size(), 1u);
    // The typed 40 selects by prefix, yet the item is written on the full account 4000, with 800
    // on the credit side to even it out.
    EXPECT_EQ(stavke[0].konto, "4000");
    EXPECT_EQ(stavke[0].potrazuje, 800);
    EXPECT_EQ(stavke[0].opis, "Zatvaranje troškova");
}

TEST_F(StvarniUlazProzori, AnOpeningBalanceIsCarriedFromTheChosenYear)
{
    NovaGodina(2022);
    NovaGodina(2023);
    // The items go into the 2023 folder, while the carried balance is looked for in the current
    // year's tables.
    NovaStavka(1, "1000", 5000, 1200, PutGodineFirme(2023));
    NovaStavka(1, "2200", 300, 800, PutGodineFirme(2023));
    Pozovi2000300PoSaldo();
    Aktivan("Automatski početni saldo glavne knjige");
    realinput::Key("Alt+O Down");  // the label's access key, then the next year
    auto* f = dynamic_cast<Tfm2000300PoSaldo*>(FormaKlase("Tfm2000300PoSaldo"));
    ASSERT_NE(f, nullptr);
    // One step down from 2022 is index 1, the year 2023. Waiting for it keeps the transfer from
    // starting on the earlier year.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->cbGodina->ItemIndex() == 1; }));
    std::string pitanje;
    realinput::When("Prijenos početnog stanja", [&] {
        pitanje = Tekstovi();
        realinput::Click("Prijenos");
    });
    realinput::When("Obavijest", [] { realinput::Key("Return"); });
    realinput::Click("Prijenos");
    ASSERT_TRUE(Zatvoren("Tfm2000300PoSaldo"));
    EXPECT_NE(pitanje.find("iz 2023 god. tekuću godinu 2024!"), std::string::npos) << pitanje;
    const auto glave = Glave();
    ASSERT_EQ(glave.size(), 1u);
    EXPECT_EQ(glave[0].dokument, 1);
    const auto stavke = Stavke(1);
    ASSERT_EQ(stavke.size(), 2u);
    // 5000 - 1200 leaves 3800 in debit for the first account; 300 - 800 leaves 500 in credit for
    // the second.
    EXPECT_EQ(stavke[0].duguje, 3800);
    EXPECT_EQ(stavke[1].potrazuje, 500);
}

TEST_F(StvarniUlazProzori, ACardIsFoundByTypingAndTheJournalsTurnoverComputed)
{
    Konto("1000", "Žiro račun");
    Konto("1200", "Kupci");
    Konto("2200", "Dobavljači");
    NovaGlava(1, 2, 1);
    NovaStavka(1, "1000", 1000, 0);
    NovaStavka(1, "1000", 0, 250.5);
    NovaStavka(1, "2200", 0, 10);
    Pozovi2000400Kartice();
    Aktivan("Glavna knjiga - pregled kartica");
    auto* f = dynamic_cast<Tfm2000400Kartice*>(FormaKlase("Tfm2000400Kartice"));
    ASSERT_NE(f, nullptr);
    // Typed without a click first, so this also relies on the window opening with the focus where
    // typing searches.
    realinput::Type("22");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->lbSaldoPot->Caption() == "10,00"; }));
    realinput::Key("Backspace Backspace");
    realinput::Type("10");
    // 1000 - 250,50 = 749,50 in debit. The credit caption must then be empty, or the 10,00 of
    // account 2200 would still be showing.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->lbSaldoDug->Caption() == "749,50"; }));
    EXPECT_EQ(f->lbSaldoPot->Caption(), "");
    realinput::Click("Prikaz samo onih kartica koje imaju promet");
    // Three records means that 1200, which has no items, is listed too, so the filter is off after
    // this click.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Konta()->RecordCount() == 3; }));
    realinput::When("Kontaro", [] { realinput::Click("Izračun"); });
    realinput::Click("Promet dnevnika");
    // The journal's credit side is 250,50 + 10 = 260,50 over both accounts, not just over the card
    // selected.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->lbDnevnikPotrazuje->Caption() == "260,50"; }));
    EXPECT_EQ(f->lbDnevnikDuguje->Caption(), "1.000,00");
    realinput::Click("Izlaz");
    EXPECT_TRUE(Zatvoren("Tfm2000400Kartice"));
}

TEST_F(StvarniUlazProzori, AReportTabIsChosenCheckedAndItsReportPreviewed)
{
    Konto("1000", "Žiro račun");
    NovaGlava(1, 2, 5);
    NovaStavka(1, "1000", 1234.5, 0);
    Pozovi2000102DnegkRepUpit(0);
    Aktivan("Glavna knjiga - izvještaji");
    auto* f = dynamic_cast<Tfm2000102DnegkRepUpit*>(FormaKlase("Tfm2000102DnegkRepUpit"));
    ASSERT_NE(f, nullptr);
    realinput::Click("Kartice glavne knjige");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->PageControl->ActivePage() == f->pgKartice; }));
    EXPECT_EQ(f->HelpContext, 200010101);
    realinput::ClickNamed("edDoKarticeKonto");
    realinput::Key("End");
    // A letter makes the upper account bound invalid, so the first print attempt must end in a
    // message instead of a preview.
    realinput::Type("x");
    realinput::When("Kontaro", [] { realinput::Key("Return"); });
    realinput::Click("Ispis");
    // After the message the focus is back in the faulty field with its text kept, so one Backspace
    // is enough to correct it.
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::FocusedText() == "99999999x"; }));
    realinput::Key("End Backspace");
    realinput::Key("Return");  // "Is&pis", the default button
    const std::string pregled = "Pregled izvještaja - Glavna knjiga god. 2024 kartica: ";
    ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == pregled; }))
        << realinput::ActiveWindowTitle();
    Tfm0002000Preview* p = nullptr;
    // The preview is not handed back to the caller, so it is looked up among the open forms; the
    // last match wins.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* q = dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i))) p = q;
    ASSERT_NE(p, nullptr);
    const auto stranice = p->QRPreview->QRPrinter();
    // Text is searched only once the report has finished, since a page still being built might not
    // hold it yet.
    ASSERT_TRUE(realinput::WaitUntil([&] { return stranice->Finished(); }));
    EXPECT_NE(stranice->FindText(0, "1000 Žiro račun"), nullptr);
    EXPECT_NE(stranice->FindText(0, "1.234,50"), nullptr);
    EXPECT_TRUE(f->bbIzlaz->Enabled()) << "the preview is ready";
    realinput::CloseActiveWindow();
    Aktivan("Glavna knjiga - izvještaji");
    realinput::Click("Izlaz");
    EXPECT_TRUE(Zatvoren("Tfm2000102DnegkRepUpit"));
}

}  // namespace

}  // namespace kontaro
