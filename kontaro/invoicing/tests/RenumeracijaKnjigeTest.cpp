// The renumbering of a VAT book: both modes over tables of cases (gaps,
// shared and negative numbers, dates out of order, other books untouched), the
// cursor following a posted row, a failed run leaving the old numbers, and the
// dialog from the book window with its question, messages and refresh.
#include "kontaro/invoicing/RenumeracijaKnjige.h"
#include "kontaro/invoicing/_3200100Ira.h"
#include "kontaro/invoicing/_3200101IraRenum.h"
#include "kontaro/invoicing/tests/RacuniTest.h"

#include <map>

namespace kontaro {

namespace {

using Brojevi = std::vector<std::pair<std::string, int>>;  // (Brojrn, Redbr) in entry order

// Fixture for the renumbering tests: its helpers write book rows, read them back as (Brojrn,
// Redbr) pairs, and run the renumbering either directly on a table or through the dialog of a book
// window.
class Renumeracija : public RacuniTest {
protected:
    void TearDown() override
    {
        // Runs before the base TearDown. The callback picks out the book windows by dynamic_cast
        // and passes the table each one edits to Prekini; other forms get nothing extra.
        ZatvoriProzore([](TCustomForm* f) {
            if (auto* k = dynamic_cast<TfmKnjigaPdv*>(f)) Prekini({k->Uredjivanje()});
        });
        RacuniTest::TearDown();
    }
    // A row of book `tip` named `broj`, numbered `redbr`, dated day `dan` of March.
    static void RedKnjige(const char* tablica, int tip, const std::string& broj, int redbr, int dan = 1)
    {
        Red(tablica,
            PutGodine,
            {{"Tip", Variant(tip)},
             {"Redbr", Variant(redbr)},
             {"Brojrn", Variant(broj)},
             {"Datum", Variant(EncodeDate(2003, 3, dan))},
             {"Naziv", Variant("Kupac")},
             {"IznosRn", Variant(10.0)},
             {"Nepodl", Variant(10.0)}});
    }
    // The rows of book `tip`, in the order they were entered.
    Brojevi Knjiga(const char* tablica, int tip)
    {
        TTable* t = Tablica(tablica);
        // Tip is checked by hand and Redbr plays no part in the walk, so a row keeps its place in
        // the list when its number changes. That lets the tests compare whole books by position
        // before and after a run.
        Brojevi b;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("Tip")->AsInteger() == tip)
                b.emplace_back(t->FieldByName("Brojrn")->AsString(), int(t->FieldByName("Redbr")->AsInteger()));
        return b;
    }
    int Renumeriraj(int tip, NacinRenumeracije nacin)
    {
        // Each call opens its own TData, so the run works through a cursor separate from those the
        // test holds, and nothing of that cursor outlives the call, even when the run throws.
        TData d;
        OtvoriTablicu(d.taIra, PutGodine);
        return RenumerirajKnjigu(d.taIra, tip, nacin);
    }
    static TfmKnjigaPdv* Otvori(bool ulazna, int tip)
    {
        ulazna ? Pozovi3200200Ura(tip, "meni") : Pozovi3200100Ira(tip, "meni");
        // The form is looked up by class name, and the cast gives null if none of that kind is
        // found, so callers assert on the result before using it.
        return dynamic_cast<TfmKnjigaPdv*>(FormaKlase(ulazna ? "Tfm3200200Ura" : "Tfm3200100Ira"));
    }
    // The dialog shown from the book window's button; `radnja` works it.
    static void UDijalogu(DialogScript& script, std::function<void(TfmRenumeracijaKnjige&)> radnja)
    {
        // The expectation has to be registered before the button is clicked, because the dialog is
        // modal and `radnja` runs inside that click. `radnja` is copied into the handler, but
        // whatever it captures by reference must live until the click returns.
        script.Expect({.kind = "form", .titleContains = "Renumeracija redova"}).Do([radnja](const ModalQuestion& q) {
            auto* d = dynamic_cast<TfmRenumeracijaKnjige*>(static_cast<TCustomForm*>(q.window));
            // A different form with the same title fails the test here and is cancelled, so the
            // modal call still ends.
            if (!d) {
                ADD_FAILURE() << "not the renumbering dialog";
                return ModalAnswer{.result = 2, .text = {}, .cancelled = true};
            }
            radnja(*d);
            return ModalAnswer{.result = mrOk, .text = {}, .cancelled = false};
        });
    }
    // One run in the dialog in mode `nacin` (0 dates, 1 row numbers), ending with `kraj`.
    static void Pokreni(TfmRenumeracijaKnjige& d, int nacin, const std::string& kraj)
    {
        d.rgTipRenum->SetItemIndex(nacin);
        // Both message boxes open inside the click below, so their answers are queued first.
        // Nothing pending afterwards proves that the question and the closing message both
        // appeared.
        DialogScript script;
        OdgovoriPoruci(script, "Početak renumeracija stavaka knjige!", 1);
        OdgovoriPoruci(script, kraj, 1);
        EXPECT_TRUE(vcltest::Click(d.bbRenumeracija));
        EXPECT_EQ(script.Pending(), 0u);
    }
    const std::string uspjeh_ = "Raspoređivanje stavaka je uspješno završena!";
    const std::string neuspjeh_ = "Renumeracija stavaka NIJE USPJEŠNO završena!";
};

TEST_F(Renumeracija, EveryRowOfTheBookGetsANumberFromOneInItsMode)
{
    struct Slucaj {
        const char* opis;
        NacinRenumeracije nacin;
        std::vector<std::tuple<std::string, int, int>> redovi;  // Brojrn, Redbr, day of March
        Brojevi poslije;
    };
    const auto brojevi = NacinRenumeracije::poRednimBrojevima;
    const auto datumi = NacinRenumeracije::poDatumima;
    // In the first case the numbers sort as a=1, b=2, c=5, e=5, d=9; c was entered before e, so
    // they become 3 and 4 and d gets 5. In the last case b and d share 1 March and b comes first
    // although its old number 4 is higher than d's 3: by dates, the old numbers do not settle a
    // tie.
    const std::vector<Slucaj> slucajevi = {
        {"gaps and a shared number keep their order",
         brojevi,
         {{"a", 1, 5}, {"b", 2, 4}, {"c", 5, 3}, {"d", 9, 2}, {"e", 5, 1}},
         {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 5}, {"e", 4}}},
        {"numbers made negative keep their order too",
         brojevi,
         {{"a", -3, 1}, {"b", -7, 1}, {"c", -1, 1}},
         {{"a", 2}, {"b", 1}, {"c", 3}}},
        {"a negative and a positive number", brojevi, {{"a", 2, 1}, {"b", -2, 1}}, {{"a", 2}, {"b", 1}}},
        {"a single row", brojevi, {{"a", 7, 1}}, {{"a", 1}}},
        {"a single row by dates", datumi, {{"a", 7, 1}}, {{"a", 1}}},
        {"dates out of order", datumi, {{"a", 1, 3}, {"b", 2, 1}, {"c", 3, 2}}, {{"a", 3}, {"b", 1}, {"c", 2}}},
        {"rows of one date keep the index order",
         datumi,
         {{"a", 9, 2}, {"b", 4, 1}, {"c", 1, 2}, {"d", 3, 1}},
         {{"a", 3}, {"b", 1}, {"c", 4}, {"d", 2}}},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        TData d;
        OtvoriTablicu(d.taIra, PutGodine);
        // The cases share one table, so it is emptied first. Delete moves the cursor on to a
        // remaining row, which is why the loop has no Next.
        for (d.taIra->First(); !d.taIra->IsEmpty();) d.taIra->Delete();
        // Book 2 is entered before the tested rows and book 3 after them, with a negative number,
        // so a run that strays over either edge of its book or alters negative numbers elsewhere
        // shows up.
        RedKnjige("taIra", 2, "drugi", 4);
        for (const auto& [broj, redbr, dan] : s.redovi) RedKnjige("taIra", 1, broj, redbr, dan);
        RedKnjige("taIra", 3, "treci", -2);
        EXPECT_EQ(Renumeriraj(1, s.nacin), int(s.redovi.size()));
        EXPECT_EQ(Knjiga("taIra", 1), s.poslije);
        EXPECT_EQ(Knjiga("taIra", 2), (Brojevi{{"drugi", 4}})) << "other books keep their numbers";
        EXPECT_EQ(Knjiga("taIra", 3), (Brojevi{{"treci", -2}}));
    }
    EXPECT_EQ(Renumeriraj(5, brojevi), 0) << "an empty book";
    EXPECT_EQ(Renumeriraj(5, datumi), 0);
}

// Redbr is part of the index the cursor moves by, so posting it moves the row. Code that renumbers
// while walking this index depends on where the cursor stands afterwards.
TEST_F(Renumeracija, TheCursorFollowsARowWhoseKeyItJustPosted)
{
    for (int i = 1; i <= 4; ++i) RedKnjige("taIra", 1, "r" + std::to_string(i), i);
    TData d;
    TTable* t = d.taIra;
    t->SetIndexName("tip_redbr");
    OtvoriTablicu(t, PutGodine);
    // The range fixes only Tip, so the row stays inside it whatever Redbr it is given, 10 and 0
    // included.
    t->SetRange({Variant(1)}, {Variant(1)});
    t->FindKey({Variant(1), Variant(2)});
    t->Edit();
    // The order becomes r1, r3, r4, r2, so Prior from r2 lands on r4.
    t->FieldByName("Redbr")->SetAsInteger(10);
    t->Post();
    EXPECT_EQ(t->FieldByName("Brojrn")->AsString(), "r2") << "on the row it posted";
    t->Prior();
    EXPECT_EQ(t->FieldByName("Brojrn")->AsString(), "r4") << "before it in the new order";
    t->Edit();
    // r4 moves to the front, giving r4, r1, r3, r2, so Next lands on r1.
    t->FieldByName("Redbr")->SetAsInteger(0);
    t->Post();
    EXPECT_EQ(t->FieldByName("Brojrn")->AsString(), "r4");
    t->Next();
    EXPECT_EQ(t->FieldByName("Brojrn")->AsString(), "r1") << "after it in the new order";
}

TEST_F(Renumeracija, ARunThatFailsLeavesEveryOldNumber)
{
    for (auto [broj, redbr] : {std::pair{"a", 3}, {"b", 8}, {"c", 5}, {"d", 1}}) RedKnjige("taIra", 1, broj, redbr);
    const Brojevi prije = Knjiga("taIra", 1);
    TData drugi;  // another cursor holds row "c"
    OtvoriTablicu(drugi.taIra, PutGodine);
    ASSERT_TRUE(drugi.taIra->Locate("Brojrn", {Variant("c")}));
    // The open edit keeps the row from being changed through another cursor. "c" is third in both
    // modes: by number the order is d, a, c, b, and by date all rows tie and keep entry order.
    // Rows ahead of it may already have been written when the run fails, and those changes must be
    // undone too.
    drugi.taIra->Edit();
    for (auto nacin : {NacinRenumeracije::poDatumima, NacinRenumeracije::poRednimBrojevima}) {
        EXPECT_ANY_THROW(Renumeriraj(1, nacin));
        EXPECT_EQ(Knjiga("taIra", 1), prije) << "nothing of the run stays";
    }
    // With the row released the same call succeeds: d=1, a=3, c=5, b=8 become 1 to 4.
    drugi.taIra->Cancel();
    EXPECT_EQ(Renumeriraj(1, NacinRenumeracije::poRednimBrojevima), 4);
    EXPECT_EQ(Knjiga("taIra", 1), (Brojevi{{"a", 2}, {"b", 4}, {"c", 3}, {"d", 1}}));
}

TEST_F(Renumeracija, TheDialogRenumbersItsBookAndTheWindowCreatedLastShowsIt)
{
    // The dates run opposite to the numbers, so the two modes give reversed results and cannot be
    // mistaken for each other. c and d share number 5.
    for (auto [broj, redbr, dan] : {std::tuple{"a", 1, 9}, {"b", 2, 8}, {"c", 5, 7}, {"d", 5, 6}, {"e", 9, 5}})
        RedKnjige("taIra", 1, broj, redbr, dan);
    RedKnjige("taIra", 2, "drugi", 4);
    TfmKnjigaPdv* stari = Otvori(false, 1);
    TfmKnjigaPdv* prozor = Otvori(false, 1);
    ASSERT_NE(prozor, nullptr);
    ASSERT_NE(stari, prozor);
    ASSERT_TRUE(prozor->bbRenumeracija->Visible());
    // The last row shows 9 now and must show 5 after the dialog closes, which proves that this
    // window was refreshed.
    prozor->Pregled()->Last();
    EXPECT_EQ(prozor->Pregled()->FieldByName("Redbr")->AsInteger(), 9);
    DialogScript script;
    UDijalogu(script, [this](TfmRenumeracijaKnjige& d) {
        EXPECT_EQ(d.Caption(), "Renumeracija redova");
        EXPECT_EQ(d.lbTipKnjige->Caption(), "Za isporučena dobra i usluge");
        EXPECT_EQ(d.HelpContext, 320010100);
        EXPECT_EQ(d.rgTipRenum->ItemIndex(), 0) << "by dates when it opens";
        EXPECT_EQ(d.Memo1->Lines().Count(), 12);
        {
            // Answer 2 declines the question. No closing message is expected, and the numbers are
            // read back to show that no run took place.
            DialogScript prekid;
            OdgovoriPoruci(prekid, "Početak renumeracija stavaka knjige!", 2);
            EXPECT_TRUE(vcltest::Click(d.bbRenumeracija));
            EXPECT_EQ(prekid.Pending(), 0u);
        }
        EXPECT_EQ(Knjiga("taIra", 1), (Brojevi{{"a", 1}, {"b", 2}, {"c", 5}, {"d", 5}, {"e", 9}}))
            << "\"&Prekid\" changes nothing";
        Pokreni(d, 1, uspjeh_);
        EXPECT_EQ(Knjiga("taIra", 1), (Brojevi{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}));
        // The second run starts from the numbers 1 to 5 left by the first; by dates e, on 5 March,
        // comes first and a, on 9 March, last.
        Pokreni(d, 0, uspjeh_);
        EXPECT_EQ(Knjiga("taIra", 1), (Brojevi{{"a", 5}, {"b", 4}, {"c", 3}, {"d", 2}, {"e", 1}}));
        EXPECT_TRUE(vcltest::Click(d.bbIzlaz));
    });
    ASSERT_TRUE(vcltest::Click(prozor->bbRenumeracija));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(Knjiga("taIra", 2), (Brojevi{{"drugi", 4}})) << "only the dialog's book";
    prozor->Pregled()->Last();
    EXPECT_EQ(prozor->Pregled()->FieldByName("Redbr")->AsInteger(), 5) << "the window created last shows it";
    EXPECT_EQ(prozor->Pregled()->FieldByName("Brojrn")->AsString(), "a");

    // With that window closed, a run from the other still ends with its message.
    delete prozor;
    // Lets events still queued after the window's deletion run before the other window opens the
    // dialog.
    ProcessPendingEvents();
    DialogScript opet;
    // The numbers already run from 1 to 5, so this run leaves them as they are; what counts is
    // that it reaches the success message without the newer window.
    UDijalogu(opet, [this](TfmRenumeracijaKnjige& d) { Pokreni(d, 1, uspjeh_); });
    ASSERT_TRUE(vcltest::Click(stari->bbRenumeracija));
    EXPECT_EQ(opet.Pending(), 0u);
}

TEST_F(Renumeracija, TheInputBooksDialogRenumbersUraAndAFailureSaysSoWithItsCause)
{
    for (auto [broj, redbr] : {std::pair{"a", 4}, {"b", 2}}) {
        // Written through Red directly, since these rows leave out IznosRn and Nepodl, which
        // RedKnjige fills in.
        Red("taUra",
            PutGodine,
            {{"Tip", Variant(1)},
             {"Redbr", Variant(redbr)},
             {"Brojrn", Variant(std::string(broj))},
             {"Datum", Variant(EncodeDate(2003, 3, 1))},
             {"Naziv", Variant("Dobavljač")}});
    }
    TfmKnjigaPdv* prozor = Otvori(true, 1);
    ASSERT_NE(prozor, nullptr);
    TData drugi;
    OtvoriTablicu(drugi.taUra, PutGodine);
    ASSERT_TRUE(drugi.taUra->Locate("Brojrn", {Variant("b")}));
    // Holds row "b", the first in number order, so the run from the dialog fails until this edit
    // is cancelled.
    drugi.taUra->Edit();
    DialogScript script;
    UDijalogu(script, [this, &drugi](TfmRenumeracijaKnjige& d) {
        EXPECT_EQ(d.lbTipKnjige->Caption(), "Za primljena dobra i usluge");
        EXPECT_EQ(d.HelpContext, 320020100);
        d.rgTipRenum->SetItemIndex(1);
        {
            DialogScript s;
            // A failed run shows three windows: the question, the failure message, then the error
            // form with the cause.
            OdgovoriPoruci(s, "Početak renumeracija stavaka knjige!", 1);
            OdgovoriPoruci(s, neuspjeh_, 1);
            s.Expect({.kind = "form", .name = "fm0003000Poruka", .titleContains = "Greška"}).Answer(1);
            EXPECT_TRUE(vcltest::Click(d.bbRenumeracija));
            EXPECT_EQ(s.Pending(), 0u);
        }
        EXPECT_EQ(Knjiga("taUra", 1), (Brojevi{{"a", 4}, {"b", 2}})) << "the old numbers stay";
        // Releasing the row while the dialog is still open shows that it can run again after a
        // failure: b=2 becomes 1 and a=4 becomes 2.
        drugi.taUra->Cancel();
        Pokreni(d, 1, uspjeh_);
        EXPECT_EQ(Knjiga("taUra", 1), (Brojevi{{"a", 2}, {"b", 1}}));
    });
    ASSERT_TRUE(vcltest::Click(prozor->bbRenumeracija));
    EXPECT_EQ(script.Pending(), 0u);
}

}  // namespace

}  // namespace kontaro
