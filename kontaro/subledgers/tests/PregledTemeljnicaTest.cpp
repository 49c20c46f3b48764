// The voucher-lines browse: its lines and orders, the search, and the delete
// of a posting's lines under the general-ledger rule, the lock and one
// transaction.
#include "kontaro/common/testing/Proces.h"
#include "kontaro/subledgers/PregledTemeljnica.h"
#include "kontaro/subledgers/tests/SaldakontiTest.h"

namespace kontaro {

namespace {

// Fixture for the browse and its delete. The lines are written straight to the table, without a
// document head unless a test adds one, and the results are read back either through the form's
// grid or directly from the table.
class PregledTemeljnica : public SaldakontiTest {
protected:
    void SetUp() override
    {
        SaldakontiTest::SetUp();
        // An empty function stands in for the waiting between lock attempts, so a test with a held
        // lock does not really wait. It is a shared hook, which is why TearDown sets it back to
        // null for the tests that follow.
        CekanjeZakljucavanja = [](int) {};
        Konto("1200", "Kupci u zemlji");
    }
    void TearDown() override
    {
        CekanjeZakljucavanja = nullptr;
        SaldakontiTest::TearDown();
    }
    // Three overloads share this name: this one stores a line, the one taking the form gives the
    // posting under the cursor, and the one taking a side and a posting counts that posting's
    // lines.
    void Linija(int kod, int temeljnica, int knjizenje, int redbr, const StranaSaldakonti& s = StranaKupci())
    {
        TData d;
        Red(d.Tablica("ta" + s.stavke),
            PutGodine,
            {{"DokumTem", Variant(kod)},
             {"BrojTemeljnice", Variant(temeljnica)},
             {"Knjizenje", Variant(knjizenje)},
             {"Redbr", Variant(redbr)},
             {"Konto", Variant("1200")},
             {"Duguje", Variant(10.0)}});
    }
    static TfmPregledTemeljnica* Otvori(const StranaSaldakonti& s = StranaKupci())
    {
        s.dobavljaci ? Pozovi2200700TemDob() : Pozovi2100700TemKup();
        return dynamic_cast<TfmPregledTemeljnica*>(FormaKlase(s.dobavljaci ? "Tfm2200700TemDob" : "Tfm2100700TemKup"));
    }
    // (posting, line) of every row the grid shows, in its order.
    static std::vector<std::pair<int, int>> Redovi(TfmPregledTemeljnica* f)
    {
        std::vector<std::pair<int, int>> r;
        TTable* p = f->Pregled();
        // The walk moves the form's own cursor and leaves it past the last row, so a test that
        // then reads a field has to position the table again.
        for (p->First(); !p->Eof(); p->Next()) r.emplace_back(Broj(p, "Knjizenje"), Broj(p, "Redbr"));
        return r;
    }
    static int Linija(TfmPregledTemeljnica* f) { return Broj(f->Pregled(), "Knjizenje"); }
    static int Linija(const StranaSaldakonti& s, int knjizenje)
    {
        // A table of its own is opened for the count, so the result shows what is stored and does
        // not depend on the form's cursor or its limits.
        TData d;
        TTable* t = d.Tablica("ta" + s.stavke);
        OtvoriTablicu(t, PutGodine);
        int n = 0;
        for (t->First(); !t->Eof(); t->Next()) n += Broj(t, "Knjizenje") == knjizenje;
        return n;
    }
    static void Obrisi(TfmPregledTemeljnica* f, const std::string& pitanje, int tipka, const std::string& poruka = "")
    {
        // The answers must be queued before the click, in the order in which the dialogs appear:
        // first the question, then, if one is given, the message that follows it.
        DialogScript script;
        OdgovoriPoruci(script, pitanje, tipka);
        if (!poruka.empty()) OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    }
};

TEST_F(PregledTemeljnica, ListsOnlyTheInvoiceCodeByVoucherThenByPostingOnBothSides)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        SCOPED_TRACE(s->stavke);
        const int kod = s->temeljnicaRacuna;
        // The lines are stored out of order, so the expected lists can only come from the chosen
        // index. By voucher, posting 9 (voucher 1) comes before posting 5 (voucher 2); by posting
        // it is the other way round.
        Linija(kod, 2, 5, 1, *s);
        Linija(kod, 1, 9, 2, *s);
        Linija(kod, 1, 9, 1, *s);
        Linija(kod + 1, 1, 3, 1, *s);                  // a payment voucher
        Linija(s->dobavljaci ? 51 : 53, 1, 4, 1, *s);  // the other side's code
        TfmPregledTemeljnica* f = Otvori(*s);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Caption(), s->naslov + " - pregled temeljnica računa");
        EXPECT_EQ(f->rgRedoslijed->ItemIndex(), 1) << "\"temeljnici\"";
        EXPECT_EQ(f->cbTrazi->Text(), "knjiženje");
        using V = std::vector<std::pair<int, int>>;
        EXPECT_EQ(Redovi(f), (V{{9, 1}, {9, 2}, {5, 1}}));
        f->rgRedoslijed->SetItemIndex(0);
        f->rgRedoslijedClick(nullptr);
        EXPECT_EQ(Redovi(f), (V{{5, 1}, {9, 1}, {9, 2}}));
        f->Pregled()->First();
        EXPECT_EQ(f->Pregled()->FieldByName("cfKontaNaziv")->AsString(), "1200 Kupci u zemlji");
        ZatvoriProzore();
    }
}

TEST_F(PregledTemeljnica, TheSearchFindsThePostingOrTheNextAndIgnoresWhatIsNoNumber)
{
    // Postings 3 and 12 belong to voucher 1 and posting 15 to voucher 2, so the same data serve
    // both ways of searching.
    for (int k : {3, 12, 15}) Linija(51, k == 15 ? 2 : 1, k, 1);
    TfmPregledTemeljnica* f = Otvori();
    struct Slucaj {
        int nacin;
        const char* tekst;
        int knjizenje;
    };
    // A missing number goes to the next higher posting: "1" finds 3 and "13" finds 15. "1x" and
    // "99" leave the cursor on 15, where the case before them put it. By voucher, "1" finds the
    // first posting of that voucher.
    for (const Slucaj& c : {Slucaj{0, "1", 3},
                            Slucaj{0, "12", 12},
                            Slucaj{0, "13", 15},
                            Slucaj{0, "1x", 15},
                            Slucaj{0, "99", 15},
                            Slucaj{1, "2", 15},
                            Slucaj{1, "1", 3}}) {
        SCOPED_TRACE(c.tekst);
        f->cbTrazi->SetItemIndex(c.nacin);
        f->edTrazi->SetText(c.tekst);
        EXPECT_EQ(Linija(f), c.knjizenje);
    }
}

TEST_F(PregledTemeljnica, DeletingRemovesEveryLineOfThePostingAndLeavesItsHead)
{
    const StranaSaldakonti& s = StranaKupci();
    Dokument(s, {{"Knjizenje", Variant(7)}});
    // The line numbers have a gap, and the cursor is put on the last line below. The delete must
    // therefore go by the posting and neither count from 1 upwards nor start at the selected row.
    for (int rb : {1, 2, 4}) Linija(51, 1, 7, rb);
    Linija(51, 1, 8, 1);
    TfmPregledTemeljnica* f = Otvori();
    ASSERT_TRUE(f->Pregled()->Locate("Redbr", {Variant(4)}));
    // In this dialog button 1 cancels and button 2 deletes, the reverse of the journal turnover
    // question.
    Obrisi(f, "Brisanje svih stavaka temeljnice za selektirano knjiženje?!", 1);
    EXPECT_EQ(Linija(s, 7), 3) << "\"&Odustani\" keeps them";
    Obrisi(f, "Brisanje svih stavaka temeljnice za selektirano knjiženje?!", 2);
    EXPECT_EQ(Linija(s, 7), 0);
    EXPECT_EQ(Linija(s, 8), 1);
    // The open form must show the delete at once: the line of posting 8 is all that is left.
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
    TData d;
    OtvoriTablicu(d.taDneKup, PutGodine);
    EXPECT_EQ(d.taDneKup->RecordCount(), 1) << "the head stays";
}

TEST_F(PregledTemeljnica, AnEmptyListDeletesWithoutAsking)
{
    // A payment voucher's line is not listed here, so the form is empty although the table is not.
    // The click must leave this line alone.
    Linija(52, 1, 1, 1);
    TfmPregledTemeljnica* f = Otvori();
    DialogScript script;  // no question expected
    EXPECT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(Linija(StranaKupci(), 1), 1);
}

TEST_F(PregledTemeljnica, ATransferredVoucherIsDeletedOnlyWhenTheSwitchAllows)
{
    const StranaSaldakonti& s = StranaKupci();
    Dokument(s, {{"Knjizenje", Variant(7)}, {"BrojTemeljnice", Variant(3)}});
    Linija(51, 3, 7, 1);
    TData d;
    // The ledger entry matches the voucher by code 51, year 2003 and number 3. Its own posting
    // number is 1, not 7, so the posting cannot be what links the two.
    Red(d.taDneGk,
        PutGodine,
        {{"Knjizenje", Variant(1)}, {"Dokument", Variant(51)}, {"Godina", Variant(2003)}, {"Broj", Variant(3)}});
    TfmPregledTemeljnica* f = Otvori();
    Obrisi(f,
           "Dokument je prenesen u glavnu knjigu, a brisanje/izmjena takvih dokumenata je isključeno u prekidačima!",
           1);
    EXPECT_EQ(Linija(s, 7), 1);
    // The switch is changed while the form stays open, so it has to be read at each delete and not
    // once at opening. The question then also warns that the document has been transferred.
    Prekidac("analitike_brisanje", 1);
    Obrisi(
        f, "Dokument je već prenesen u glavnu knjigu\nBrisanje svih stavaka temeljnice za selektirano knjiženje?!", 2);
    EXPECT_EQ(Linija(s, 7), 0);
}

// A second workstation holds the ledger's lock, or one of the lines in edit:
// nothing is deleted either way.
TEST_F(PregledTemeljnica, AHeldLockOrLineDeletesNothing)
{
    const StranaSaldakonti& s = StranaKupci();
    for (int rb : {3, 1, 2}) Linija(51, 1, 7, rb);  // line 3 stored first
    TfmPregledTemeljnica* f = Otvori();
    {
        Proces druga({KONTARO_DRUGA, PutGodine, "zakljucaj", "_lockKup"});
        // Waiting for the other process to report makes sure that the lock is really held before
        // the button is clicked.
        ASSERT_EQ(druga.Red(), "zakljucano");
        Obrisi(f, "Brisanje svih stavaka", 2, "Neuspjelo zaključavanje datoteke, probajte ponovo!");
        // The other process must have ended before the next part, otherwise its lock would hide
        // the result of the held line.
        EXPECT_EQ(druga.Zavrsi(), 0);
    }
    EXPECT_EQ(Linija(s, 7), 3);
    {
        // The posting's first stored line (its third) held: lines 1 and 2 would go before it.
        Proces druga({KONTARO_DRUGA, PutGodine, "uredi", "temkup", "7"});
        ASSERT_EQ(druga.Red(), "uredjuje");
        f->Pregled()->Last();
        Obrisi(f, "Brisanje svih stavaka", 2, "Ne može se obrisati zapis!");
        EXPECT_EQ(druga.Zavrsi(), 0);
    }
    EXPECT_EQ(Linija(s, 7), 3) << "all lines or none";
    // The same form now deletes all three lines, which also shows that the two failed attempts
    // left no lock or open transaction of their own behind.
    Obrisi(f, "Brisanje svih stavaka", 2);
    EXPECT_EQ(Linija(s, 7), 0);
}

}  // namespace

}  // namespace kontaro
