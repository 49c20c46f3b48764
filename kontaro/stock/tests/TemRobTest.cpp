// The stock vouchers' lines: per code its caption and lines, the orders each
// choice names, the searches, the delete of a posting's lines (the general-
// ledger rule, `_lockRob` held elsewhere), and the way to the transfer.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/stock/_2400800TemRob.h"
#include "kontaro/stock/_2400900PrijenosTemRob.h"
#include "kontaro/stock/tests/RobaProzorTest.h"
#include "platform/base/Paths.h"

#include <utility>
#include <vector>

namespace kontaro {

namespace {

using namespace robatest;

// Writes voucher lines straight into `temrob`, opens the window for code 55 or 56 and checks what
// it lists, finds, deletes and passes on. Linija() is two functions: with four or five arguments
// it appends a line, with one it counts the lines of a posting under either code. Redovi() reads
// through the window's own cursor, so it follows the chosen order and moves the current record,
// while the counts use a separate TData and see what is stored. Obrisi() deletes the posting of
// the current line, so the cursor's position matters before it is called.
class TemRob : public RobaProzor {
protected:
    static void Linija(int kod, int temeljnica, int knjizenje, int redbr, const std::string& konto = "6600")
    {
        TData d;
        OtvoriTablicu(d.taTemrob, PutGodine);
        d.taTemrob->Append();
        d.taTemrob->FieldByName("DokumTem")->SetAsInteger(kod);
        d.taTemrob->FieldByName("BrojTemeljnice")->SetAsInteger(temeljnica);
        d.taTemrob->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        d.taTemrob->FieldByName("Redbr")->SetAsInteger(redbr);
        d.taTemrob->FieldByName("Konto")->SetAsString(konto);
        d.taTemrob->FieldByName("Duguje")->SetAsFloat(10);
        d.taTemrob->FieldByName("Jedinica")->SetAsInteger(1);
        d.taTemrob->Post();
    }
    static Tfm2400800TemRob* Otvori(int kod)
    {
        Pozovi2400800TemRob(kod);
        return dynamic_cast<Tfm2400800TemRob*>(FormaKlase("Tfm2400800TemRob"));
    }
    static std::vector<std::pair<int, int>> Redovi(TfmPregledTemeljnica* f)
    {
        std::vector<std::pair<int, int>> r;
        TTable* p = f->Pregled();
        // Leaves the cursor past the last row; a test that reads a field afterwards has to call
        // First() again.
        for (p->First(); !p->Eof(); p->Next())
            r.emplace_back(int(p->FieldByName("Knjizenje")->AsInteger()), int(p->FieldByName("Redbr")->AsInteger()));
        return r;
    }
    static int Linija(int knjizenje)
    {
        TData d;
        OtvoriTablicu(d.taTemrob, PutGodine);
        int n = 0;
        for (d.taTemrob->First(); !d.taTemrob->Eof(); d.taTemrob->Next())
            n += d.taTemrob->FieldByName("Knjizenje")->AsInteger() == knjizenje;
        return n;
    }
    // With an empty `poruka` one message is expected, otherwise a second follows the question.
    // Button 1 gives up or closes a message, button 2 deletes.
    static void Obrisi(TfmPregledTemeljnica* f, const std::string& pitanje, int tipka, const std::string& poruka = "")
    {
        DialogScript script;
        OdgovoriPoruci(script, pitanje, tipka);
        if (!poruka.empty()) OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    static constexpr const char* kPitanje = "Brisanje svih stavaka temeljnice za selektirano knjiženje?!";
    using V = std::vector<std::pair<int, int>>;
};

TEST_F(TemRob, EachCodeListsItsLinesByPostingFirstAndByVoucherOnTheOtherChoice)
{
    Registri();
    for (int kod : {55, 56}) {
        SCOPED_TRACE(kod);
        // Written out of order on purpose. Posting 5 is in voucher 2 and posting 9 in voucher 1,
        // so the two orders give different lists.
        Linija(kod, 2, 5, 1);
        Linija(kod, 1, 9, 2);
        Linija(kod, 1, 9, 1);
        // Posting 4 would be the first row by posting if the window did not keep to its own code.
        Linija(kod == 55 ? 56 : 55, 1, 4, 1);  // the other code
        Tfm2400800TemRob* f = Otvori(kod);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Caption(),
                  kod == 55 ? "Robno knjigovodstvo - temeljnice ulaza" : "Robno knjigovodstvo - temeljnice izlaza");
        ASSERT_EQ(f->rgRedoslijed->Items().Count(), 2);
        EXPECT_EQ(f->rgRedoslijed->Items()[0], "temeljnici");
        EXPECT_EQ(f->rgRedoslijed->Items()[1], "knjiženju");
        EXPECT_EQ(f->rgRedoslijed->ItemIndex(), 1);
        EXPECT_EQ(f->cbTrazi->Text(), "knjiženje");
        EXPECT_EQ(Redovi(f), (V{{5, 1}, {9, 1}, {9, 2}})) << "by posting and line";
        f->rgRedoslijed->SetItemIndex(0);
        f->rgRedoslijedClick(nullptr);
        EXPECT_EQ(Redovi(f), (V{{9, 1}, {9, 2}, {5, 1}})) << "by voucher, posting and line";
        // Redovi() left the cursor at the end, so it returns to a row before the calculated field
        // is read.
        f->Pregled()->First();
        EXPECT_EQ(f->Pregled()->FieldByName("cfJediniceNaziv")->AsString(), "1 Glavno skladište");
        delete f;
        TData d;
        OtvoriTablicu(d.taTemrob, PutGodine);
        // The second pass needs an empty table: the first one wrote posting 4 under code 56, which
        // the window for 56 would otherwise list. The window is freed before its table is emptied.
        d.taTemrob->EmptyTable();
    }
}

TEST_F(TemRob, TheSearchFindsAPostingOrAVoucherAndIgnoresWhatIsNoNumber)
{
    Registri();
    // Postings 3 and 12 are in voucher 1 and posting 15 in voucher 2.
    for (int k : {3, 12, 15}) Linija(56, k == 15 ? 2 : 1, k, 1);
    Tfm2400800TemRob* f = Otvori(56);
    struct Slucaj {
        int nacin;
        const char* tekst;
        int knjizenje;
    };
    // The order of the cases matters. A posting number that does not exist goes to the next higher
    // one, 1 to 3 and 13 to 15, and "1x" has to leave the cursor on the 15 found just before. By
    // voucher, "2" gives posting 15, where a search by posting would give 3.
    for (const Slucaj& c : {Slucaj{0, "1", 3},
                            Slucaj{0, "12", 12},
                            Slucaj{0, "13", 15},
                            Slucaj{0, "1x", 15},
                            Slucaj{1, "2", 15},
                            Slucaj{1, "1", 3}}) {
        SCOPED_TRACE(c.tekst);
        f->cbTrazi->SetItemIndex(c.nacin);
        // Setting the text starts the search, so the choice of what to search by has to be set
        // first.
        f->edTrazi->SetText(c.tekst);
        EXPECT_EQ(f->Pregled()->FieldByName("Knjizenje")->AsInteger(), c.knjizenje);
    }
}

// The delete takes every line of the posting, of either code, and no head or
// journal line; a transferred voucher only while "analitike_brisanje" allows it.
TEST_F(TemRob, DeletingAPostingsLinesKeepsTheGeneralLedgerRule)
{
    Registri();
    Dokument(PutGodine, 7, 2, 1, EncodeDate(kGodina, 2, 1), {});
    for (int rb : {1, 2, 4}) Linija(55, 3, 7, rb);
    // Same voucher but another posting: it has to survive, since the delete goes by posting and
    // not by voucher.
    Linija(55, 3, 8, 1);
    TData d;
    OtvoriTablice({d.taDneGk}, PutGodine);
    d.taDneGk->Append();
    d.taDneGk->FieldByName("Knjizenje")->SetAsInteger(1);
    d.taDneGk->FieldByName("Dokument")->SetAsInteger(55);
    d.taDneGk->FieldByName("Godina")->SetAsInteger(kGodina);
    // Voucher 55 number 3 is now in the journal. This row's own posting number, 1, is not that of
    // the lines, so only the voucher's code, year and number connect them.
    d.taDneGk->FieldByName("Broj")->SetAsInteger(3);
    d.taDneGk->Post();
    Prekidac("analitike_brisanje", 0);
    Tfm2400800TemRob* f = Otvori(55);
    ASSERT_TRUE(f->Pregled()->Locate("Redbr", {Variant(4)}));
    // With the switch off the refusal comes in place of the question, so it is the only message
    // scripted.
    Obrisi(f,
           "Dokument je prenesen u glavnu knjigu, a brisanje/izmjena takvih dokumenata je isključeno u prekidačima!",
           1);
    EXPECT_EQ(Linija(7), 3);
    // Changed while the window is open: the switch is read at each delete, not once at opening.
    Prekidac("analitike_brisanje", 1);
    Obrisi(f, std::string("Dokument je već prenesen u glavnu knjigu\n") + kPitanje, 1);
    EXPECT_EQ(Linija(7), 3) << "\"&Odustani\" keeps them";
    Obrisi(f, std::string("Dokument je već prenesen u glavnu knjigu\n") + kPitanje, 2);
    EXPECT_EQ(Linija(7), 0);
    EXPECT_EQ(Linija(8), 1);
    // The window's list is up to date after the delete and shows just the line of posting 8.
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
    EXPECT_EQ(Redova(PutGodine, "Dnerob"), 1) << "the head stays";
    EXPECT_EQ(Redova(PutGodine, "DneGk"), 1) << "the journal is untouched";
}

// Another workstation holds `_lockRob`: the lock message, nothing deleted.
TEST_F(TemRob, WhileAnotherWorkstationHoldsTheStockLockNothingIsDeleted)
{
    for (int rb : {1, 2}) Linija(56, 1, 7, rb);
    Tfm2400800TemRob* f = Otvori(56);
    {
        Proces druga({KONTARO_DRUGA, MapPath(PutGodine), "bravarob"});
        ASSERT_EQ(druga.Red(), "drzim");
        // The question comes first and the lock is tried after "yes", so both messages are
        // expected in that order.
        Obrisi(f, kPitanje, 2, "Neuspjelo zaključavanje datoteke, probajte ponovo!");
        druga.Send("");
        EXPECT_EQ(druga.Red(), "pusteno");
        EXPECT_EQ(druga.Zavrsi(), 0);
    }
    EXPECT_EQ(Linija(7), 2);
    // The same window deletes once the lock is free; the failed attempt left it usable.
    Obrisi(f, kPitanje, 2);
    EXPECT_EQ(Linija(7), 0);
}

TEST_F(TemRob, PrijenosTemeljnicaOpensTheTransferOfTheSameCode)
{
    Linija(56, 4, 7, 1);
    Tfm2400800TemRob* f = Otvori(56);
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    auto* p = dynamic_cast<Tfm2400900PrijenosTemRob*>(FormaKlase("Tfm2400900PrijenosTemRob"));
    ASSERT_NE(p, nullptr);
    // Code and voucher number come from the current line, here the only one, so the user does not
    // enter them again.
    EXPECT_EQ(p->edDokum->Text(), "56");
    EXPECT_EQ(p->edBrojTemeljnice->Text(), "4");
}

}  // namespace

}  // namespace kontaro
