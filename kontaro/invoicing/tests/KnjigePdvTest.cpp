// The VAT-book windows: one window per menu call captioned by the book's name,
// row numbers, the row checks of both books, a proposed number taken meanwhile,
// the partner's name and tax number, and deletion.
#include "kontaro/invoicing/_3200100Ira.h"
#include "kontaro/invoicing/tests/RacuniTest.h"

namespace kontaro {

namespace {

// Tests press the real buttons of the book windows and then read the tables. Rows come in two
// ways: through a window with Postavi and Upisi, or straight into the table with RedKnjige, as if
// saved elsewhere.
class KnjigePdv : public RacuniTest {
protected:
    void TearDown() override
    {
        // Some tests end with a row still being entered. Each book window's editing dataset goes
        // to Prekini as the windows are closed, and this happens before the base fixture is taken
        // down.
        ZatvoriProzore([](TCustomForm* f) {
            if (auto* k = dynamic_cast<TfmKnjigaPdv*>(f)) Prekini({k->Uredjivanje()});
        });
        RacuniTest::TearDown();
    }
    // With several windows of one class open, the tests need the one just opened; the first test
    // checks that a second call gives a different window.
    static TfmKnjigaPdv* Otvori(bool ulazna, int tip, const std::string& nacin = "meni")
    {
        ulazna ? Pozovi3200200Ura(tip, nacin) : Pozovi3200100Ira(tip, nacin);
        return dynamic_cast<TfmKnjigaPdv*>(FormaKlase(ulazna ? "Tfm3200200Ura" : "Tfm3200100Ira"));
    }
    static void Postavi(TfmKnjigaPdv* f, Polja polja)
    {
        // Values go straight into the editing dataset, not through the edit boxes as with Upisi,
        // so the window must already be entering or changing a row.
        for (const auto& [polje, vrijednost] : polja) f->Uredjivanje()->FieldByName(polje)->SetValue(vrijednost);
    }
    static void RedKnjige(const char* tablica, int tip, int redbr)
    {
        // The two amounts are equal, so the row passes the book's own sum check. The invoice
        // number follows the row number: row 2 gets "R2".
        Red(tablica,
            PutGodine,
            {{"Tip", Variant(tip)},
             {"Redbr", Variant(redbr)},
             {"Brojrn", Variant("R" + std::to_string(redbr))},
             {"Naziv", Variant("Kupac")},
             {"IznosRn", Variant(10.0)},
             {"Nepodl", Variant(10.0)}});
    }
};

TEST_F(KnjigePdv, EachMenuCallOpensAWindowOfItsBookCaptionedByItsName)
{
    RedKnjige("taIra", 1, 1);
    RedKnjige("taIra", 1, 2);
    // A lone row numbered 7 tells the two ways of numbering apart: the last number + 1 gives 8,
    // the count of rows + 1 would give 2.
    RedKnjige("taIra", 2, 7);
    TfmKnjigaPdv* a = Otvori(false, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Caption(), "Za isporučena dobra i usluge");
    EXPECT_EQ(a->Pregled()->RecordCount(), 2) << "only its own book";
    TfmKnjigaPdv* b = Otvori(false, 1);
    EXPECT_NE(a, b) << "a second call, a second window";
    TfmKnjigaPdv* c = Otvori(false, 2);
    EXPECT_EQ(c->Caption(), "Za primljene predujmove");
    EXPECT_EQ(c->Pregled()->RecordCount(), 1);
    // Counts a, b and c; the input book opened next has a window class of its own.
    EXPECT_EQ(ProzoriKlase("Tfm3200100Ira").size(), 3u);
    TfmKnjigaPdv* u = Otvori(true, 1);
    EXPECT_EQ(u->Caption(), "Za primljena dobra i usluge");
    // The button is pressed in c although u was opened later, so the number has to come from the
    // book of the window pressed.
    ASSERT_TRUE(vcltest::Click(c->bbUnos));
    EXPECT_EQ(Broj(c->Uredjivanje(), "Redbr"), 8) << "the book's last + 1";
    EXPECT_EQ(c->Uredjivanje()->FieldByName("Datum")->AsDateTime(), Date());
    EXPECT_EQ(c->sb->Panels()[0].Text, "Unos");
}

TEST_F(KnjigePdv, AnOutputRowsColumnsMustAddUpToItsAmount)
{
    TfmKnjigaPdv* f = Otvori(false, 1);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(Broj(f->Uredjivanje(), "Redbr"), 1);
    Upisi(f->Polje("Brojrn"), "45");
    Upisi(f->Polje("Partner"), "100");
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Naziv")->AsString(), "Alfa d.o.o. Zagreb");
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Matbroj")->AsString(), "12345678901");
    // With 100 as the amount and no column filled, the columns add up to 0 and the row must be
    // refused.
    Postavi(f, {{"IznosRn", Variant(100.0)}});
    {
        DialogScript script;
        OdgovoriPoruci(script, "Neispravan unos, ukupni iznos računa se ne slaže sa zbrojem ostalih polja!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        // Nothing left pending shows that the message really came up and took its answer.
        EXPECT_EQ(script.Pending(), 0u);
    }
    // A refused row stays in entry with what was typed, so adding 80 and 20 below is enough to
    // make up the 100.
    EXPECT_EQ(f->Stanje(), dsInsert);
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("IznosRn"));
    Postavi(f, {{"OsnObvez", Variant(80.0)}, {"PorObvez", Variant(20.0)}});
    DialogScript tiho;
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(tiho.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), dsBrowse);
    TTable* k = Tablica("taIra");
    ASSERT_EQ(k->RecordCount(), 1);
    EXPECT_EQ(Broj(k, "Tip"), 1);
    EXPECT_DOUBLE_EQ(k->FieldByName("PorObvez")->AsFloat(), 20);

    // cents compare at four decimals; zero amount and empty fields in their order
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // On paper 123.45 + 27.16 is 150.61, but binary floating point holds none of the three
    // exactly. Comparing the raw sum for equality could refuse a correct row.
    Postavi(f,
            {{"Brojrn", Variant("46")},
             {"Naziv", Variant("Beta")},
             {"IznosRn", Variant(150.61)},
             {"OsnObvez", Variant(123.45)},
             {"PorObvez", Variant(27.16)}});
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(tiho.Pending(), 0u);
    EXPECT_EQ(Tablica("taIra")->RecordCount(), 2);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // Every round refills all three fields and then empties one. The amount is 0 in both rounds,
    // yet the focus goes to the empty text field, which shows that the texts are checked before
    // the amount.
    for (auto [polje, prazno] : {std::pair{"Brojrn", "Brojrn"}, std::pair{"Naziv", "Naziv"}}) {
        (void)prazno;
        Postavi(f, {{"Brojrn", Variant("47")}, {"Naziv", Variant("Gama")}, {"IznosRn", Variant(0.0)}});
        f->Uredjivanje()->FieldByName(polje)->SetAsString("");
        DialogScript script;
        OdgovoriPoruci(script, "Neispravan unos, niste upisali podatak", 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(vcltest::FocusedControl(f), f->Polje(polje));
    }
    // Both texts are filled now and the amount is still 0 from the last round, so the same message
    // must lead to IznosRn.
    Postavi(f, {{"Brojrn", Variant("47")}, {"Naziv", Variant("Gama")}});
    DialogScript nula;
    OdgovoriPoruci(nula, "Neispravan unos, niste upisali podatak", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("IznosRn"));
}

TEST_F(KnjigePdv, AnInputRowsTaxMustSplitAsItsAmountsSay)
{
    TfmKnjigaPdv* f = Otvori(true, 1);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Postavi(f,
            {{"Brojrn", Variant("U1")},
             {"Naziv", Variant("Dobavljač")},
             {"IznosRn", Variant(122.0)},
             {"Osnovica", Variant(100.0)}});
    // The click stands for entering the field, which fills it with 22, the difference between the
    // 122 and the 100 set above.
    ASSERT_TRUE(vcltest::Click(f->Polje("PorUku")));
    EXPECT_DOUBLE_EQ(f->Uredjivanje()->FieldByName("PorUku")->AsFloat(), 22) << "filled on entry";
    // 20 is 2 short of the 22 in PorUku, so the save is refused; the 22 set further down makes it
    // pass.
    Postavi(f, {{"PorOdbi", Variant(20.0)}});
    {
        DialogScript script;
        OdgovoriPoruci(script, "Ukupni iznos s porezom ne odgovara ostalim poljima!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("IznosRn"));
    Postavi(f, {{"PorOdbi", Variant(22.0)}});
    DialogScript tiho;
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(tiho.Pending(), 0u);
    EXPECT_EQ(Tablica("taUra")->RecordCount(), 1);
}

TEST_F(KnjigePdv, AProposedNumberTakenMeanwhileBecomesTheLastPlusOneAndATypedOneStays)
{
    TfmKnjigaPdv* f = Otvori(false, 1);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(Broj(f->Uredjivanje(), "Redbr"), 1);
    RedKnjige("taIra", 1, 1);  // another workstation saves its row 1 first
    // The amount and its one column are both 5, so the sum check passes and only the row number is
    // in question.
    Postavi(
        f,
        {{"Brojrn", Variant("9")}, {"Naziv", Variant("Kupac")}, {"IznosRn", Variant(5.0)}, {"OslIzvoz", Variant(5.0)}});
    DialogScript tiho;
    // The window still holds the proposed 1, now taken. The save moves the row to 2 without a
    // message.
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(tiho.Pending(), 0u);
    TTable* k = Tablica("taIra");
    // This index orders rows by book and number, so the last row is the one with the highest
    // number.
    k->SetIndexName("tip_redbr");
    k->Last();
    EXPECT_EQ(Broj(k, "Redbr"), 2);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // Writing Redbr stands for a number typed by the user. It replaces the proposed one, and the
    // save must not move it although 1 is taken.
    Postavi(f,
            {{"Redbr", Variant(1)},
             {"Brojrn", Variant("10")},
             {"Naziv", Variant("Kupac")},
             {"IznosRn", Variant(5.0)},
             {"OslIzvoz", Variant(5.0)}});
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(tiho.Pending(), 0u);
    k = Tablica("taIra");
    k->SetIndexName("tip_redbr");
    // The range covers book 1 with number 1 on both ends: the row from the other workstation and
    // the one just typed.
    k->SetRange({Variant(1), Variant(1)}, {Variant(1), Variant(1)});
    EXPECT_EQ(k->RecordCount(), 2) << "a number the user typed may repeat";
}

TEST_F(KnjigePdv, DeletingARowAsksFirst)
{
    RedKnjige("taIra", 1, 1);
    RedKnjige("taIra", 1, 2);
    TfmKnjigaPdv* f = Otvori(false, 1);
    EXPECT_EQ(Tablica("taIra")->RecordCount(), 2);
    {
        DialogScript script;
        // Answer 1 declines and answer 2 deletes; the row counts after each click tell them apart.
        OdgovoriPoruci(script, "Brisanje tekućeg zapisa?!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Tablica("taIra")->RecordCount(), 2);
    DialogScript script;
    OdgovoriPoruci(script, "Brisanje tekućeg zapisa?!", 2);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(Tablica("taIra")->RecordCount(), 1);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // One row is left, and 2 is proposed. Had the window stood on row 1 when deleting, row 2 would
    // remain and the proposal would be 3.
    EXPECT_EQ(Broj(f->Uredjivanje(), "Redbr"), 2) << "the highest deleted: its number comes again";
}

}  // namespace

}  // namespace kontaro
