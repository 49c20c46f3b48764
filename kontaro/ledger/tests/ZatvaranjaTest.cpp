// The closing of accounts: one posting, whole or not at all, with the balances on the other side.
#include "kontaro/ledger/_2000200Zatvaranja.h"
#include "kontaro/ledger/tests/GlavnaKnjigaTest.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"

namespace kontaro {

namespace {

// The notice expected after a closing has been written. Tests that expect a posting queue it after
// the question, in the order the window shows them.
constexpr const char* kUpisano = "Program je u dnevnik glavne knjige upisao knjiženje sa saldima konta";

// Opens the closing window through its usual call and prepares a small ledger whose balances cover
// the cases: a debit balance, an even account and an account with one side only.
class Zatvaranja : public GlavnaKnjigaTest {
protected:
    // The date is not filled in, so the tests work with the day the window proposes unless they
    // set another.
    Tfm2000200Zatvaranja* Otvori(const std::string& konto, const std::string& dokument = "2")
    {
        Pozovi2000200Zatvaranja();
        auto* f = dynamic_cast<Tfm2000200Zatvaranja*>(FormaKlase("Tfm2000200Zatvaranja"));
        EXPECT_NE(f, nullptr);
        f->edDokum->SetText(dokument);
        f->edKonto->SetText(konto);
        f->edOpis->SetText("Zatvaranje");
        return f;
    }
    // Cards 4000 (1.000,00 / 200,00), 4010 (50,00 / 50,00) and 4100 (10,00 / 0) in posting 1.
    void Promet()
    {
        NovaGlava(1, 2, 1);
        NovaStavka(1, "4000", 1000, 0);
        NovaStavka(1, "4000", 0, 200);
        NovaStavka(1, "4010", 50, 0);
        NovaStavka(1, "4010", 0, 50);
        NovaStavka(1, "4100", 10, 0);
    }
};

TEST_F(Zatvaranja, OpensWithTheLastDayOfTheYearAndTheDocumentsName)
{
    auto* f = Otvori("");
    EXPECT_EQ(f->Caption(), "Automatska zatvaranja konta glavne knjige");
    EXPECT_EQ(f->edDatum->Text(), "31.12.2024");
    EXPECT_EQ(f->edDokumNaziv->Text(), "Temeljnica");
    // An unknown document empties the name, so the name of the one before cannot linger.
    f->edDokum->SetText("77");
    EXPECT_EQ(f->edDokumNaziv->Text(), "");
    // The account is added while the window is already open; its name is looked up when the text
    // changes.
    Konto("4000", "Troškovi materijala");
    f->edKonto->SetText("4000");
    EXPECT_EQ(f->edKontoNaziv->Text(), "A Troškovi materijala");
}

TEST_F(Zatvaranja, APrefixClosesEachAccountInOnePostingLeftUnbalanced)
{
    // Prefix 40 meets two accounts. 4000 has 1000 - 200 = 800 left in debit and gets 800 in
    // credit; 4010 is even at 50 and gets no item. No counter item is added, so the posting stays
    // one-sided.
    Promet();
    auto* f = Otvori("40");
    DialogScript script;
    OdgovoriPoruci(script, "Zatvaranje konta 40!", 1);
    OdgovoriPoruci(script, kUpisano, 1);
    vcltest::Click(f->bbPokreni);
    const auto glave = Glave();
    ASSERT_EQ(glave.size(), 2u);
    EXPECT_EQ(glave[1].knjizenje, 2);
    EXPECT_EQ(glave[1].dokument, 2);
    // The head made by Promet is posting 1 with number 1 of document 2, so the closing gets 2 for
    // both.
    EXPECT_EQ(glave[1].broj, 2);
    EXPECT_EQ(glave[1].datum, EncodeDate(2024, 12, 31));
    const auto stavke = Stavke(2);
    ASSERT_EQ(stavke.size(), 1u);
    EXPECT_EQ(stavke[0].konto, "4000");
    EXPECT_EQ(stavke[0].duguje, 0);
    EXPECT_EQ(stavke[0].potrazuje, 800);
    EXPECT_EQ(stavke[0].redbr, 1);
    EXPECT_EQ(stavke[0].opis, "Zatvaranje");
    EXPECT_EQ(stavke[0].datum, EncodeDate(2024, 12, 31));
    Application->ProcessMessages();  // the released window goes
    EXPECT_FALSE(FormaKlase("Tfm2000200Zatvaranja")) << "the window closes after a posting";
}

TEST_F(Zatvaranja, TheShorterPrefixTakesEveryAccountBelowItAndACreditBalanceGoesToDebit)
{
    Promet();
    // 100 - 300 leaves 200 in credit, so the closing item carries 200 in debit and zero in credit.
    NovaStavka(1, "4200", 100, 300);
    auto* f = Otvori("4");
    DialogScript script;
    OdgovoriPoruci(script, "Zatvaranje konta 4!", 1);
    OdgovoriPoruci(script, kUpisano, 1);
    vcltest::Click(f->bbPokreni);
    const auto stavke = Stavke(2);
    ASSERT_EQ(stavke.size(), 3u);
    EXPECT_EQ(stavke[0].konto, "4000");
    EXPECT_EQ(stavke[1].konto, "4100");
    EXPECT_EQ(stavke[1].potrazuje, 10);
    EXPECT_EQ(stavke[2].konto, "4200");
    EXPECT_EQ(stavke[2].duguje, 200);
    EXPECT_EQ(stavke[2].potrazuje, 0);
    // The even 4010 is passed over without leaving a gap: 4000, 4100 and 4200 are numbered 1 to 3.
    EXPECT_EQ(stavke[2].redbr, 3);
}

TEST_F(Zatvaranja, NoAccountInBalanceWritesNothingAndKeepsTheWindow)
{
    Promet();
    // Prefix 401 covers only 4010, whose balance is zero, so the question is asked but there is
    // nothing to write.
    auto* f = Otvori("401");
    DialogScript script;
    OdgovoriPoruci(script, "Zatvaranje konta 401!", 1);
    OdgovoriPoruci(script, "Nije bilo konta sa saldom prema kriteriju koji ste zadali!", 1);
    vcltest::Click(f->bbPokreni);
    EXPECT_EQ(Glave().size(), 1u);
    // These five are the items Promet entered.
    EXPECT_EQ(BrojStavki(), 5);
    EXPECT_EQ(FormaKlase("Tfm2000200Zatvaranja"), f);
}

TEST_F(Zatvaranja, WrongInputIsRefusedBeforeTheQuestion)
{
    Promet();
    struct Slucaj {
        const char *konto, *dokument, *datum, *poruka;
    };
    // Each case spoils one field and keeps the others valid, so the message shows which check
    // refused it. Only that message is queued: the question about closing must not come up.
    for (const Slucaj& s : {Slucaj{"4a", "2", "31.12.2024", "Neispravan broj!"},
                            Slucaj{"40", "x", "31.12.2024", "Neispravan broj!"},
                            Slucaj{"40", "77", "31.12.2024", "Navedeni dokument ne postoji u popisu!"},
                            Slucaj{"40", "2", "31.13.2024", "Neispravan datum!"}}) {
        auto* f = Otvori(s.konto, s.dokument);
        f->edDatum->SetText(s.datum);
        DialogScript script;
        OdgovoriPoruci(script, s.poruka, 1);
        // The refusal leaves the click as EAbort, after the message has been answered.
        EXPECT_THROW(vcltest::Click(f->bbPokreni), EAbort) << s.poruka;
        EXPECT_EQ(Glave().size(), 1u) << s.poruka;
        // A refused window stays open. It is deleted here so that Otvori, which looks the window
        // up by class, starts the next case with a new one.
        delete f;
    }
}

TEST_F(Zatvaranja, AHeldLedgerLockStopsTheClosingWithNothingWritten)
{
    Promet();
    // Another set of tables holds the write lock, as a second workstation would.
    TData druga;
    OtvoriTablicu(druga.taLockFink, PutGodine);
    druga.taLockFink->LockTable(ltWriteLock);
    auto* f = Otvori("40");
    DialogScript script;
    OdgovoriPoruci(script, "Zatvaranje konta 40!", 1);
    // The question comes before the lock is tried, so both answers are needed, in this order.
    OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke", 1);
    vcltest::Click(f->bbPokreni);
    EXPECT_EQ(Glave().size(), 1u);
    druga.taLockFink->UnlockTable(ltWriteLock);
}

TEST_F(Zatvaranja, PrekidAtTheQuestionWritesNothing)
{
    Promet();
    auto* f = Otvori("40");
    DialogScript script;
    // Button 2 declines. No second answer is queued, since no message should follow.
    OdgovoriPoruci(script, "Zatvaranje konta 40!", 2);
    vcltest::Click(f->bbPokreni);
    EXPECT_EQ(Glave().size(), 1u);
}

}  // namespace

}  // namespace kontaro
