// The opening balance carried from another business year of the firm.
#include "kontaro/ledger/_2000300PoSaldo.h"
#include "kontaro/ledger/tests/GlavnaKnjigaTest.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

namespace {

// Checks the transfer of one year's account balances into the current year as a single new
// posting. Izvor fills 2023 as the source, Otvori opens the window, and a click on bbPokreni runs
// the whole transfer, dialogs included. The answers must therefore be scripted before the click,
// in the order the messages come. Glave and Stavke then read back what was written, for the
// current year unless a path is given.
constexpr const char* kPitanje = "Početak operacije prijenosa početnog stanja iz 2023 god. tekuću godinu 2024!";
constexpr const char* kVecKnjizeno =
    "Upozorenje u tekućoj godini je već bilo knjiženja na dokumentu početnog stanja!!!";
constexpr const char* kUspjeh = "Prijenos početnog stanja je uspješno završen!";

class PoSaldo : public GlavnaKnjigaTest {
protected:
    // Year 2023 with 1000 (5.000,00 / 1.200,00), 2200 (300,00 / 800,00) and 3000 (40,00 / 40,00).
    void Izvor()
    {
        NovaGodina(2023);
        // Passed to each write below, so that the rows land in 2023 and not in the current year.
        const std::string put = PutGodineFirme(2023);
        NovaGlava(1, 2, 1, put, 2023);
        NovaStavka(1, "1000", 5000, 0, put);
        NovaStavka(1, "2200", 300, 0, put);
        NovaStavka(1, "1000", 0, 1200, put);
        NovaStavka(1, "2200", 0, 800, put);
        NovaStavka(1, "3000", 40, 0, put);
        NovaStavka(1, "3000", 0, 40, put);
    }
    static Tfm2000300PoSaldo* Otvori()
    {
        Pozovi2000300PoSaldo();
        auto* f = dynamic_cast<Tfm2000300PoSaldo*>(FormaKlase("Tfm2000300PoSaldo"));
        EXPECT_NE(f, nullptr);
        return f;
    }
};

TEST_F(PoSaldo, OffersTheFirmsOtherYearsEarliestFirstWithTheOpeningDocument)
{
    // Added in falling order to show that the list is sorted; the current year 2024 is not
    // offered.
    NovaGodina(2025);
    NovaGodina(2021);
    auto* f = Otvori();
    EXPECT_EQ(f->Caption(), "Automatski početni saldo glavne knjige");
    ASSERT_EQ(f->cbGodina->Items().Count(), 2);
    EXPECT_EQ(f->cbGodina->Items()[0], "2021");
    EXPECT_EQ(f->cbGodina->Items()[1], "2025");
    EXPECT_EQ(f->cbGodina->ItemIndex(), 0);
    EXPECT_EQ(f->lbObavijest->Caption(), "");
    EXPECT_EQ(f->edDokum->Text(), "1");
    EXPECT_EQ(f->edDokumNaziv->Text(), "Početno stanje");
    EXPECT_EQ(f->edDatum->Text(), "01.01.2024");
    EXPECT_EQ(f->edOpis->Text(), "Početno stanje");
}

TEST_F(PoSaldo, AFirmWithOnlyTheCurrentYearIsWarnedAndCannotTransfer)
{
    auto* f = Otvori();
    EXPECT_EQ(f->lbObavijest->Caption(),
              "Upozorenje: za tekućeg partnera nema godina iz kojih bi se moglo prenijeti početno stanje!");
    DialogScript script;
    // With no year in the list the click ends at this message, before the question about the
    // transfer.
    OdgovoriPoruci(script, "Niste odabrali nijednu godinu!", 1);
    vcltest::Click(f->bbPokreni);
    EXPECT_TRUE(Glave().empty());
}

TEST_F(PoSaldo, BalancesComeOverOnTheirOwnSideInOnePostingOfTheFirstOfJanuary)
{
    Izvor();
    NovaGlava(1, 2, 1);  // the current year's journal goes on from its last posting
    auto* f = Otvori();
    DialogScript script;
    // The callback runs while the question is open, the moment at which its text can be checked
    // for the absence of the warning.
    OdgovoriPoruci(script, kPitanje, 1, [](Tfm0003000Poruka& p) {
        EXPECT_EQ(p.lbPoruka->Caption().find(kVecKnjizeno), std::string::npos);
    });
    OdgovoriPoruci(script, kUspjeh, 1);
    vcltest::Click(f->bbPokreni);
    const auto glave = Glave();
    ASSERT_EQ(glave.size(), 2u);
    EXPECT_EQ(glave[1].knjizenje, 2);
    EXPECT_EQ(glave[1].dokument, 1);
    EXPECT_EQ(glave[1].godina, 2024);
    // Numbers run separately for each document code: the head already there has code 2, so code 1
    // starts at 1 although the posting is number 2.
    EXPECT_EQ(glave[1].broj, 1);
    EXPECT_EQ(glave[1].datum, EncodeDate(2024, 1, 1));
    const auto stavke = Stavke(2);
    ASSERT_EQ(stavke.size(), 2u) << "3000 has no balance";
    EXPECT_EQ(stavke[0].konto, "1000");
    // 1000 has 5000 - 1200 = 3800 left in debit. 2200 has 300 - 800, so its 500 goes to the credit
    // side as a positive amount.
    EXPECT_EQ(stavke[0].duguje, 3800);
    EXPECT_EQ(stavke[0].potrazuje, 0);
    EXPECT_EQ(stavke[1].konto, "2200");
    EXPECT_EQ(stavke[1].duguje, 0);
    EXPECT_EQ(stavke[1].potrazuje, 500);
    EXPECT_EQ(stavke[1].opis, "Početno stanje");
    Application->ProcessMessages();  // the released window goes
    EXPECT_FALSE(FormaKlase("Tfm2000300PoSaldo"));
    EXPECT_EQ(Glave(PutGodineFirme(2023)).size(), 1u) << "the source year is only read";
}

TEST_F(PoSaldo, ASecondTransferIsWarnedWithPrekidFirstAndTakesTheNextNumber)
{
    Izvor();
    // Document code 1 is the opening balance itself, which brings the warning; code 2 in the test
    // above did not.
    NovaGlava(1, 1, 1);
    auto* f = Otvori();
    DialogScript script;
    // The buttons are turned round here: Prekid comes first, so going ahead is answer 2 and not 1.
    OdgovoriPoruci(script, kVecKnjizeno, 2, [](Tfm0003000Poruka& p) {
        EXPECT_EQ(p.bb[0]->Caption(), "Prekid");
        EXPECT_NE(p.lbPoruka->Caption().find(kPitanje), std::string::npos);
    });
    OdgovoriPoruci(script, kUspjeh, 1);
    vcltest::Click(f->bbPokreni);
    const auto glave = Glave();
    ASSERT_EQ(glave.size(), 2u);
    EXPECT_EQ(glave[1].broj, 2);
}

TEST_F(PoSaldo, TheNumberIsReadAgainUnderTheLockItIsWrittenWith)
{
    Izvor();
    auto* f = Otvori();
    DialogScript script;
    // While the question is open another workstation posts opening balance number 1.
    OdgovoriPoruci(script, kPitanje, 1, [](Tfm0003000Poruka&) { NovaGlava(1, 1, 1); });
    OdgovoriPoruci(script, kUspjeh, 1);
    vcltest::Click(f->bbPokreni);
    const auto glave = Glave();
    ASSERT_EQ(glave.size(), 2u);
    // Values read before the question would give posting 1 and number 1 a second time.
    EXPECT_EQ(glave[1].knjizenje, 2);
    EXPECT_EQ(glave[1].broj, 2);
}

TEST_F(PoSaldo, AHeldLockOfEitherYearStopsTheTransferWithNothingWritten)
{
    Izvor();
    // The current year's lock is tried before the question and the source year's after it, so the
    // two rounds expect different messages.
    for (const std::string& put : {PutGodine, PutGodineFirme(2023)}) {
        // A separate set of tables plays the other workstation; it holds the lock until the end of
        // the round.
        TData druga;
        OtvoriTablicu(druga.taLockFink, put);
        druga.taLockFink->LockTable(ltWriteLock);
        auto* f = Otvori();
        DialogScript script;
        if (put == PutGodine) {
            OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke", 1);
        } else {
            OdgovoriPoruci(script, kPitanje, 1);
            OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke", 1);
        }
        vcltest::Click(f->bbPokreni);
        EXPECT_TRUE(Glave().empty()) << put;
        druga.taLockFink->UnlockTable(ltWriteLock);
        // A stopped transfer leaves the window open, so it is deleted here and the next round
        // starts with a new one.
        delete f;
    }
    // Both locks were given back: a transfer now goes through.
    auto* f = Otvori();
    DialogScript script;
    OdgovoriPoruci(script, kPitanje, 1);
    OdgovoriPoruci(script, kUspjeh, 1);
    vcltest::Click(f->bbPokreni);
    // Exactly one head: the two stopped attempts left nothing behind.
    EXPECT_EQ(Glave().size(), 1u);
}

TEST_F(PoSaldo, ASourceYearWithoutBalancesSaysSoAndWritesNothing)
{
    NovaGodina(2023);
    // One item with 40 on both sides has turnover but no balance, so there is nothing to carry
    // over.
    NovaStavka(1, "3000", 40, 40, PutGodineFirme(2023));
    auto* f = Otvori();
    DialogScript script;
    OdgovoriPoruci(script, kPitanje, 1);
    OdgovoriPoruci(script, "U 2023 godini nije bilo konta sa saldom!", 1);
    vcltest::Click(f->bbPokreni);
    EXPECT_TRUE(Glave().empty());
    // The window stays open, unlike after a successful transfer, so another year can be chosen.
    EXPECT_EQ(FormaKlase("Tfm2000300PoSaldo"), f);
}

}  // namespace

}  // namespace kontaro
