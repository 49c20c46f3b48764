// A cash journal carried into the ledger: the posting's items, the journals
// offered, the refusals, a write that fails leaving nothing; the list of
// journals with their transfer state.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/ledger/PrijenosBlagajne.h"
#include "kontaro/ledger/_2300200PrijenosTemBlag.h"
#include "kontaro/ledger/_2300400Blag.h"
#include "kontaro/ledger/tests/BlagajnaTest.h"

#include "platform/base/Errors.h"

#include <chrono>
#include <map>
#include <set>
#include <thread>

namespace kontaro {

namespace {

using Redovi_t = std::vector<std::vector<std::string>>;

// Carries cash journals into the ledger and reads the tables back, by two routes: through the
// form, with its dialogs answered by a script, and by calling PrenesiDnevnik on tables the test
// opened itself. Items are written first with StavkaBlagajne, and Glava writes a ledger head where
// one has to exist already. A head whose document is the desk and whose number is the journal
// marks that journal as transferred, and several tests rest on this. The tests about simultaneous
// work and killed programs run a second program that reports by lines of text and, for transfers,
// waits for a start word.
class PrijenosBlagajne : public BlagajnaTest {
protected:
    static Tfm2300200PrijenosTemBlag* OtvoriPrijenos()
    {
        Pozovi2300200PrijenosTemBlag();
        auto* f = dynamic_cast<Tfm2300200PrijenosTemBlag*>(FormaKlase("Tfm2300200PrijenosTemBlag"));
        // ASSERT_NE needs a function returning void, and this one returns the form; a form not
        // found is therefore recorded as a failure and null goes back to the caller.
        EXPECT_NE(f, nullptr);
        return f;
    }
    static std::vector<std::string> Stavke(TComboBox* c)
    {
        std::vector<std::string> v;
        for (int i = 0; i < c->Items().Count(); ++i) v.push_back(c->Items()[i]);
        return v;
    }
    // Gives the posted items as text in posting and item order, so a test can compare the whole
    // ledger with one list. An item without a unit reads as an empty string. Debit is column 3 and
    // credit column 4, counted from zero, which the kill test below relies on.
    static Redovi_t Knjizeno()
    {
        return Redovi(
            "taStavGk", {"Knjizenje", "Redbr", "Konto", "Duguje", "Potrazuje", "Jedinica", "Opis"}, "knjizenje_redbr");
    }
    // Journal 4 of desk 3: a receipt of 500 on 2200 (unit 1), payments of 120 and 30 on 4100 (units 1, 2).
    static void Dnevnik4()
    {
        // The arguments are desk, journal, item, kind (1 a receipt, 2 a payment), number within
        // the kind, account, amount and unit. Receipt 1 and payment 1 can stand in one journal
        // because each kind has its own numbers.
        StavkaBlagajne(3, 4, 1, 1, 1, "2200", 500, 1);
        StavkaBlagajne(3, 4, 2, 2, 1, "4100", 120, 1);
        StavkaBlagajne(3, 4, 3, 2, 2, "4100", 30, 2, EncodeDate(2003, 3, 31));
    }
};

// Items are grouped by account, unit and kind: 500 goes to the credit of 2200, while 120 and 30
// stay two debits on 4100 because their units differ. The cash account 1020 then takes the
// receipts, 500, as a debit and the payments, 120 + 30 = 150, as a credit, without a unit. Both
// sides come to 650.
TEST_F(PrijenosBlagajne, AJournalBecomesOnePostingWithItsGroupsAndTheCashAccountsTotals)
{
    // The opening 1000 must not leak into the transfer: the debit on 1020 is expected to be 500,
    // not 1500.
    StavkaBlagajne(3, 0, 1, 1, 0, "2200", 1000);
    Dnevnik4();
    // Takes posting number 1, so the transferred journal has to become posting 2.
    Glava(1, 51, 1);
    Tfm2300200PrijenosTemBlag* f = OtvoriPrijenos();
    EXPECT_EQ(Stavke(f->cbSifblag), (std::vector<std::string>{"3 Glavna blagajna"}));
    EXPECT_EQ(Stavke(f->cbBrdnev), (std::vector<std::string>{"4"}));  // journal 0 is never offered
    EXPECT_EQ(f->edDatum->Text(), "31.03.2003");
    EXPECT_EQ(f->edOpis->Text(), "Za razdoblje od 01.03.2003 do 31.03.2003");
    DialogScript script;
    // Both answers are prepared before the click, because the dialogs come up while the click is
    // still running.
    OdgovoriPoruci(script, "Početak prijenosa blagajničkog dnevnika u glavnu knjigu!", 2);
    OdgovoriPoruci(script, "Prijenos je uspješno završen, provjerite glavnu knjigu!", 1);
    f->bbPrijenosClick(nullptr);
    // The new head has the desk, 3, as its document and the journal, 4, as its number.
    EXPECT_EQ(Redovi("taDneGk", {"Knjizenje", "Dokument", "Godina", "Broj", "Datum"}),
              (Redovi_t{{"1", "51", "2003", "1", "12.03.2003"}, {"2", "3", "2003", "4", "31.03.2003"}}));
    const std::string opis = "Za razdoblje od 01.03.2003 do 31.03.2003";
    EXPECT_EQ(Knjizeno(),
              (Redovi_t{{"2", "1", "2200", "0", "500", "1", opis},
                        {"2", "2", "4100", "120", "0", "1", opis},
                        {"2", "3", "4100", "30", "0", "2", opis},
                        {"2", "4", "1020", "500", "0", "", opis},
                        {"2", "5", "1020", "0", "150", "", opis}}));
    EXPECT_TRUE(Stavke(f->cbBrdnev).empty()) << "the transferred journal leaves the list";
    f->bbPrijenosClick(nullptr);  // nothing chosen: nothing happens, nothing asked
}

// Both items share account, unit and amount and differ in kind alone. Netting them would give 75 -
// 75 = 0 and lose the turnover, so a credit and a debit of 75 are expected on 2200, followed by
// the two sides of the cash account.
TEST_F(PrijenosBlagajne, AReceiptAndAPaymentOfOneAmountAreNeverNetted)
{
    StavkaBlagajne(3, 1, 1, 1, 1, "2200", 75, 1);
    StavkaBlagajne(3, 1, 2, 2, 1, "2200", 75, 1);
    TData d;
    // The items are worked out from the journal's table alone, with the cash account passed in, so
    // no ledger table has to be open.
    OtvoriTablicu(d.taDneblag, PutGodine);
    const auto stavke = StavkePrijenosa(d.taDneblag, 3, 1, "1020");
    // Stops the test on a wrong count, since the lines below index up to the fourth item.
    ASSERT_EQ(stavke.size(), 4u);
    EXPECT_EQ(stavke[0].potrazuje, Currency(75));
    EXPECT_EQ(stavke[1].duguje, Currency(75));
    EXPECT_EQ(stavke[2].konto, "1020");
    EXPECT_EQ(stavke[3].potrazuje, Currency(75));
}

// A receipt and its reversal on each account: every group nets to zero on
// both sides, so no posting is left and the journal stays on offer.
TEST_F(PrijenosBlagajne, AJournalWhoseGroupsAllNetToZeroIsSaidAndStaysTransferable)
{
    // A reversal has the kind of the document it cancels and a negative amount, so it falls into
    // the same group: 100 - 100 on 2200 and 40 - 40 on 4100. The cash account's two totals are
    // zero as well.
    StavkaBlagajne(3, 5, 1, 1, 1, "2200", 100, 1);
    StavkaBlagajne(3, 5, 2, 1, 2, "2200", -100, 1);
    StavkaBlagajne(3, 5, 3, 2, 1, "4100", 40, 2);
    StavkaBlagajne(3, 5, 4, 2, 2, "4100", -40, 2);
    Tfm2300200PrijenosTemBlag* f = OtvoriPrijenos();
    // The journal must be on offer and chosen here, because a click with nothing chosen does
    // nothing and would leave the ledger just as empty.
    ASSERT_EQ(Stavke(f->cbBrdnev), (std::vector<std::string>{"5"}));
    {
        DialogScript script;
        OdgovoriPoruci(script, "Početak prijenosa blagajničkog dnevnika u glavnu knjigu!", 2);
        OdgovoriPoruci(script, "tekuća temeljnica NIJE PRENESENA u glavnu gknjigu!", 1);
        f->bbPrijenosClick(nullptr);
        // Shows that both messages really came up, so the empty ledger below is the result of a
        // transfer that was tried.
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Broj("taDneGk"), 0) << "the head is removed again";
    EXPECT_EQ(Broj("taStavGk"), 0);
    EXPECT_EQ(Stavke(f->cbBrdnev), (std::vector<std::string>{"5"}));
}

// Brings about four different outcomes in turn on the same open tables, then counts the ledger's
// rows once for all of them.
TEST_F(PrijenosBlagajne, RefusalsWriteNothing)
{
    // Desk 7 gets an item of its own, so the refusal comes from the desk and not from an empty
    // journal. Journal 9 of desk 3, by contrast, has no items at all.
    StavkaBlagajne(7, 1, 1, 1, 1, "2200", 5);
    StavkaBlagajne(3, 2, 1, 1, 1, "2200", 5);
    StavkaBlagajne(3, 3, 1, 1, 2, "2200", 0);  // an item of zero (written elsewhere)
    TData d;
    OtvoriTablice({d.taDneblag, d.taDneGk, d.taStavGk}, PutGodine);
    OtvoriTablice({d.taVri_sif, d.taKonta}, PutSkupne);
    const TDateTime datum = EncodeDate(2003, 3, 31);
    EXPECT_EQ(PrenesiDnevnik(d, 7, 1, datum, ""), IshodPrijenosa::losaBlagajna);
    EXPECT_EQ(PrenesiDnevnik(d, 3, 9, datum, ""), IshodPrijenosa::bezStavaka);
    EXPECT_EQ(PrenesiDnevnik(d, 3, 3, datum, ""), IshodPrijenosa::saldoNula);
    // Written after d's tables were opened, so the check has to see a head that did not come
    // through them. It is also the one head counted below; a second would mean that a refused
    // transfer had written.
    Glava(1, 3, 2);
    EXPECT_EQ(PrenesiDnevnik(d, 3, 2, datum, ""), IshodPrijenosa::vecPrenesen);
    EXPECT_EQ(Broj("taDneGk"), 1);
    EXPECT_EQ(Broj("taStavGk"), 0);
}

// Breaks the write in the middle of the items, then repeats the transfer on the same tables, so
// the failed call must leave them fit for use as well as free of its rows.
TEST_F(PrijenosBlagajne, AWriteThatFailsLeavesNoHalfPostingAndTheJournalTransferable)
{
    Dnevnik4();
    TData d;
    OtvoriTablice({d.taDneblag, d.taDneGk, d.taStavGk}, PutGodine);
    OtvoriTablice({d.taVri_sif, d.taKonta}, PutSkupne);
    int upisano = 0;
    // Throws before the third of five items is stored, when two have already passed and there is
    // something to take back.
    d.taStavGk->BeforePost = [&upisano](TDataSet&) {
        if (++upisano == 3) throw Exception("disk je pun");
    };
    EXPECT_THROW(PrenesiDnevnik(d, 3, 4, EncodeDate(2003, 3, 31), ""), Exception);
    EXPECT_EQ(Broj("taDneGk"), 0);
    EXPECT_EQ(Broj("taStavGk"), 0);
    // The handler holds a reference to the local counter; it is taken off so that the second
    // attempt runs without it.
    d.taStavGk->BeforePost = nullptr;
    EXPECT_EQ(PrenesiDnevnik(d, 3, 4, EncodeDate(2003, 3, 31), ""), IshodPrijenosa::prenesen);
    // Three groups and the two sides of the cash account.
    EXPECT_EQ(Broj("taStavGk"), 5);
}

TEST_F(PrijenosBlagajne, AJournalTransferredMeanwhileIsRefused)
{
    Dnevnik4();
    Tfm2300200PrijenosTemBlag* f = OtvoriPrijenos();
    // The form was filled before this head existed and still offers journal 4, so the transfer has
    // to look again at the moment of the click.
    Glava(1, 3, 4);  // another workstation was quicker
    DialogScript script;
    OdgovoriPoruci(script, "Početak prijenosa", 2);
    OdgovoriPoruci(script, "Blagajnički dnevnik je već knjižen u glavnoj knjizi!", 1);
    f->bbPrijenosClick(nullptr);
    // Glava wrote a head without items, so any item found here would come from the refused
    // transfer.
    EXPECT_EQ(Broj("taStavGk"), 0);
}

TEST_F(PrijenosBlagajne, TwoWorkstationsTransferringOneJournalWriteOnePosting)
{
    Dnevnik4();
    const auto druga = [] {
        return std::vector<std::string>{KONTARO_DRUGA, PutSkupne, PutSkupnePar, PutGodine, "prenesi", "3", "4"};
    };
    Proces prva(druga());
    Proces treca(druga());
    // Both programs must be up before either is told to start; otherwise the time one needs to
    // load could let the other finish first.
    ASSERT_EQ(prva.Red(), "spreman");
    ASSERT_EQ(treca.Red(), "spreman");
    prva.Send("kreni");
    treca.Send("kreni");
    // Which of the two wins is left open, so the answers are compared without regard to order: one
    // success and one refusal.
    std::multiset<std::string> poruke = {prva.Red(), treca.Red()};
    EXPECT_EQ(poruke,
              (std::multiset<std::string>{"poruka: Blagajnički dnevnik je već knjižen u glavnoj knjizi!",
                                          "poruka: Prijenos je uspješno završen, provjerite glavnu knjigu!"}));
    EXPECT_EQ(prva.Zavrsi(), 0);
    EXPECT_EQ(treca.Zavrsi(), 0);
    // Two transfers would have left 2 heads and 10 items.
    EXPECT_EQ(Broj("taDneGk"), 1);
    EXPECT_EQ(Broj("taStavGk"), 5);
}

// A transfer ended at any moment, as by a power cut (the other workstation
// killed with SIGKILL): the ledger holds the whole balanced posting or nothing
// of it, and a journal not carried is offered again.
TEST_F(PrijenosBlagajne, ATransferKilledAtAnyMomentLeavesTheWholePostingOrNone)
{
    Dnevnik4();
    int cijelih = 0, nijednih = 0;
    // The delays lie close together in the first milliseconds, to strike at different points of
    // the write, and end at 400 ms, by which time a transfer is expected to be complete.
    for (int odgoda : {0, 1, 2, 3, 5, 8, 12, 20, 40, 80, 400}) {
        SCOPED_TRACE("killed after " + std::to_string(odgoda) + " ms");
        {
            Proces druga({KONTARO_DRUGA, PutSkupne, PutSkupnePar, PutGodine, "prenesi", "3", "4"});
            ASSERT_EQ(druga.Red(), "spreman");
            // The delay runs from the start word, so the program's loading time is not part of it.
            druga.Send("kreni");
            std::this_thread::sleep_for(std::chrono::milliseconds(odgoda));
            druga.Kill();
        }
        const Redovi_t stavke = Knjizeno();
        const int glava = Broj("taDneGk");
        if (glava == 0) {
            EXPECT_TRUE(stavke.empty()) << "items without their head";
            ++nijednih;
            // Nothing was written, so the journal is still to be carried and the next round needs
            // no clearing.
            continue;
        }
        ASSERT_EQ(glava, 1);
        ASSERT_EQ(stavke.size(), 5u) << "a half-written posting";
        double duguje = 0, potrazuje = 0;
        // For a whole posting the debits are 120 + 30 + 500 and the credits 500 + 150, 650 on each
        // side.
        for (const auto& r : stavke) duguje += std::stod(r[3]), potrazuje += std::stod(r[4]);
        EXPECT_DOUBLE_EQ(duguje, potrazuje);
        ++cijelih;
        // The next round starts from the journal not yet carried.
        TData d;
        OtvoriTablice({d.taDneGk, d.taStavGk}, PutGodine);
        // Items go before their head, so that no item is left without one while the posting is
        // being removed.
        for (TTable* t : {d.taStavGk, d.taDneGk})
            while (!t->IsEmpty()) {
                t->First();
                t->Delete();
            }
    }
    // Without this the test could pass with each kill coming too early. Kills that left nothing
    // are not demanded, because their number depends on the machine's speed; it is only reported
    // below.
    EXPECT_GT(cijelih, 0) << "the late kills come after the transfer";
    Tfm2300200PrijenosTemBlag* f = OtvoriPrijenos();
    EXPECT_EQ(Stavke(f->cbBrdnev), (std::vector<std::string>{"4"})) << nijednih << " kills left nothing";
}

// Cash saves ended at any moment (the other workstation killed): every
// journal's turnover is the sum of the items it holds, and its items run
// 1 … n without a gap or a double.
TEST_F(PrijenosBlagajne, CashSavesKilledAtAnyMomentLeaveEveryJournalWhole)
{
    // An item that is there before the first kill; it is the 1 in the count at the end.
    StavkaBlagajne(3, 1, 1, 1, 1, "2200", 500);
    int spremljeno = 0;
    for (int odgoda : {0, 1, 3, 7, 15, 30}) {
        SCOPED_TRACE("killed " + std::to_string(odgoda) + " ms after a save");
        Proces druga({KONTARO_DRUGA, PutSkupne, PutSkupnePar, PutGodine, "blagajna", "1000"});
        // Waits for one reported save. The program may be in the middle of a later one when it is
        // killed, which is the case of interest.
        ASSERT_EQ(druga.Red(), "spremljeno");
        ++spremljeno;
        std::this_thread::sleep_for(std::chrono::milliseconds(odgoda));
        druga.Kill();
    }
    TData d;
    OtvoriTablice({d.taDneblag, d.taBlag}, PutGodine);
    // The numbering check below counts rows as they come, so items must arrive by desk, journal
    // and item number.
    d.taDneblag->SetIndexName("sifblag_brdnev_redbr");
    std::map<std::pair<int, int>, std::pair<Currency, int>> dnevnici;  // the items' sum and count
    for (d.taDneblag->First(); !d.taDneblag->Eof(); d.taDneblag->Next()) {
        // The references point into the map, so a journal met for the first time starts with a
        // count of 0 and both values build up from row to row.
        auto& [zbroj, redova] = dnevnici[{int(d.taDneblag->FieldByName("Sifblag")->AsInteger()),
                                          int(d.taDneblag->FieldByName("Brdnev")->AsInteger())}];
        ++redova;
        // Items 1, 3 fail at the second row, where 2 is expected, and items 1, 2, 2 at the third.
        EXPECT_EQ(d.taDneblag->FieldByName("Redbr")->AsInteger(), redova) << "items numbered without a gap";
        zbroj += Currency::FromDouble(d.taDneblag->FieldByName("Primitak")->AsFloat());
    }
    ASSERT_FALSE(dnevnici.empty());
    int stavki = 0;
    for (const auto& [kljuc, zbroj] : dnevnici) {
        ASSERT_TRUE(d.taBlag->Locate("Sifblag;Brdnev", {Variant(kljuc.first), Variant(kljuc.second)}));
        EXPECT_EQ(Currency::FromDouble(d.taBlag->FieldByName("PrometUlaza")->AsFloat()), zbroj.first)
            << "journal " << kljuc.second << ": its turnover is its items' sum";
        stavki += zbroj.second;
    }
    // Six rounds with a reported save each and the first item make at least 7. There may be more,
    // since a program can save again before it is killed.
    EXPECT_GE(stavki, 1 + spremljeno) << "every save reported was kept";
}

TEST_F(PrijenosBlagajne, TheListShowsEachJournalsTransferStateAfreshOnActivation)
{
    StavkaBlagajne(3, 0, 1, 1, 0, "2200", 1000);
    Dnevnik4();
    StavkaBlagajne(3, 5, 1, 1, 2, "2200", 10);
    // A head for desk 3 and journal 5 is enough for the list to show that journal as transferred;
    // journal 4 has none yet.
    Glava(1, 3, 5);
    Pozovi2300400Blag("meni");
    auto* f = dynamic_cast<Tfm2300400Blag*>(FormaKlase("Tfm2300400Blag"));
    ASSERT_NE(f, nullptr);
    const auto popis = [f] {
        std::vector<std::string> v;
        TTable* t = f->Pregled();
        for (t->First(); !t->Eof(); t->Next())
            v.push_back(t->FieldByName("cfsifblagnaziv")->AsString() + "/" + t->FieldByName("Brdnev")->AsString() +
                        " " + t->FieldByName("cfPrenesen")->AsString() + " " +
                        t->FieldByName("PrometIzlaza")->DisplayText());
        return v;
    };
    // Journal 0 is the opening state and shows PS whatever the ledger holds. The 150,00 of journal
    // 4 is its payments, 120 + 30; the journals without payments show a dash.
    EXPECT_EQ(popis(),
              (std::vector<std::string>{
                  "3 Glavna blagajna/0 PS -", "3 Glavna blagajna/4 ne 150,00", "3 Glavna blagajna/5 DA -"}));
    Glava(2, 3, 4);
    // The handler is called by hand after a head was written behind the open list; journal 4 must
    // then turn from ne to DA without the form being opened again.
    f->OnActivate(f);
    EXPECT_EQ(popis()[1], "3 Glavna blagajna/4 DA 150,00");
    // Opened from the menu, the form is in its viewing state: the entry button is hidden and the
    // status bar says so.
    EXPECT_FALSE(f->bbUnos->Visible());
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled");
}

}  // namespace

}  // namespace kontaro
