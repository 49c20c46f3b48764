// The automatic stock view: no warehouse, the warehouse combo and columns,
// the on-stock filter re-applied on a warehouse change, the search, the
// order, and "Brisanje evidencije" (asked, every warehouse emptied, a lock
// held by a rebuild on another workstation).
#include "kontaro/common/testing/Proces.h"
#include "kontaro/stock/_2400400ZaliheRob.h"
#include "kontaro/stock/tests/RobaProzorTest.h"
#include "platform/base/Paths.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

using namespace robatest;

// Checks the stock view against stock rows written by hand, in part by calling the form's controls
// and handlers and in part through real input. Otvori opens the window, Prikazani reads the grid's
// articles in their current order and Tekuci the article under the cursor. The form's own dataset,
// Roba(), is shared by the window and these helpers, so Prikazani puts the cursor back after
// walking it. The chosen warehouse decides which stock the calculated columns and the filter use,
// while the articles stay the same. Deletions are checked with Procitaj, which reads the stock
// from the table.
class ZaliheRob : public RobaProzor {
protected:
    static Tfm2400400ZaliheRob* Otvori()
    {
        Pozovi2400400ZaliheRob();
        return dynamic_cast<Tfm2400400ZaliheRob*>(FormaKlase("Tfm2400400ZaliheRob"));
    }
    // The codes of the articles the grid shows, in its order.
    static std::vector<int> Prikazani(Tfm2400400ZaliheRob* f)
    {
        std::vector<int> s;
        TTable* r = f->Roba();
        // An empty set has no current code to remember; Null marks that, and the return below is
        // skipped.
        const Variant bio = r->IsEmpty() ? Variant::Null() : r->FieldByName("Sifra")->Value();
        for (r->First(); !r->Eof(); r->Next()) s.push_back(int(r->FieldByName("Sifra")->AsInteger()));
        if (!bio.IsNull()) r->Locate("Sifra", {bio});
        return s;
    }
    static int Tekuci(Tfm2400400ZaliheRob* f) { return int(f->Roba()->FieldByName("Sifra")->AsInteger()); }
};

// The one unit entered is not a warehouse, so the call must end with the message and leave no
// window behind.
TEST_F(ZaliheRob, WithoutAWarehouseTheMessageShowsAndNoWindowStays)
{
    Jedinica(2, 1, "Uprava");
    {
        DialogScript script;
        OdgovoriPoruci(script,
                       "Nema otvorenih poslovnih jedinica tipa skladište.\r\nOtvorite nova skladišta u šifrarnicima "
                       "-> poslovne jedinice.",
                       1);
        Pozovi2400400ZaliheRob();
    }
    // Pending events are run first, so a window waiting to be released is not mistaken for one
    // that stayed.
    ProcessPendingEvents();
    Application->ProcessMessages();
    EXPECT_EQ(FormaKlase("Tfm2400400ZaliheRob"), nullptr);
}

TEST_F(ZaliheRob, TheWarehousesColumnsAndMethodShow)
{
    Registri();
    Zalihu(PutGodine, 1, 7, 12.5, 3.25);
    Tfm2400400ZaliheRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Robno knjigovodstvo - pregled automatskog stanja zaliha artikala");
    ASSERT_EQ(f->cbSkladiste->Items().Count(), 2);
    // The position in the list is not the warehouse number: position 0 is warehouse 1, position 1
    // is warehouse 3.
    EXPECT_EQ(f->cbSkladiste->Items()[0], "1 Glavno skladište");
    EXPECT_EQ(f->cbSkladiste->Items()[1], "3 Veleprodaja");
    EXPECT_EQ(f->Skladiste(), 1);
    // Position 1 is the order by name, which is why the codes below do not run upwards; position 0
    // orders by code.
    EXPECT_EQ(f->rgRedoslijedGlava->ItemIndex(), 1);
    EXPECT_EQ(Prikazani(f), (std::vector<int>{9, 8, 10, 7}));  // by name, Croatian order
    std::vector<std::string> naslovi;
    for (int i = 0; i < f->grdRoba->Columns().Count(); ++i)
        naslovi.push_back(f->grdRoba->Columns()[i]->Title.Caption());
    EXPECT_EQ(naslovi,
              (std::vector<std::string>{"Šifra",
                                        "Naziv",
                                        "JedMj",
                                        "Stanje",
                                        "Nabavna cijena",
                                        "Tip",
                                        "Klasifikacija",
                                        "Kataloški broj",
                                        "Šifra poreza",
                                        "Min zalihe",
                                        "Max zalihe"}));
    // The calculated fields belong to the current record, so the cursor is placed on the article
    // before they are read.
    ASSERT_TRUE(f->Roba()->Locate("Sifra", {Variant(7)}));
    // Quantities show three decimals and prices two, with a decimal comma: 12.5 reads 12,500 and
    // 3.25 reads 3,25.
    EXPECT_EQ(f->Roba()->FieldByName("cfStanje")->DisplayText(), "12,500");
    EXPECT_EQ(f->Roba()->FieldByName("cfCijena")->DisplayText(), "3,25");
    EXPECT_EQ(f->Roba()->FieldByName("cfJedmj")->AsString(), "kom");
    EXPECT_EQ(f->Roba()->FieldByName("cfPorez")->AsString(), "1 25%");
    EXPECT_EQ(f->Roba()->FieldByName("cfTip")->AsString(), "Artikl");
    ASSERT_TRUE(f->Roba()->Locate("Sifra", {Variant(10)}));
    EXPECT_EQ(f->Roba()->FieldByName("cfTip")->AsString(), "Usluga");
    // No stock row was written for article 10; the column then gives 0.
    EXPECT_EQ(f->Roba()->FieldByName("cfStanje")->AsFloat(), 0);
    EXPECT_EQ(f->sb->Panel(1).Text, "Aktivna metoda prosječnih cijena");
    // The window is deleted before the switch changes, so that the next Otvori builds one that
    // shows the manual method.
    delete f;

    Prekidac("metoda_zaliha", 0);
    f = Otvori();
    EXPECT_EQ(f->sb->Panel(1).Text, "Aktivna ručna metoda");
    EXPECT_EQ(MetodaZaliha, 0);
}

// The filter passes any stock other than zero: article 8 at 0 is left out in warehouse 1, while
// article 9 at -1 is shown in warehouse 3.
TEST_F(ZaliheRob, TheOnStockFilterFollowsTheWarehouse)
{
    Registri();
    Zalihu(PutGodine, 1, 7, 5, 1);
    Zalihu(PutGodine, 1, 8, 0, 1);  // a row at 0 does not pass
    Zalihu(PutGodine, 3, 8, 2, 1);
    Zalihu(PutGodine, 3, 9, -1, 1);
    Tfm2400400ZaliheRob* f = Otvori();
    ASSERT_TRUE(vcltest::Click(f->cbSamoKarticePromet));
    EXPECT_EQ(Prikazani(f), (std::vector<int>{7}));
    f->cbSkladiste->SetItemIndex(1);
    // The index is set from code and the change handler is then called directly, standing in for a
    // person's choice in the list.
    f->cbSkladisteChange(f->cbSkladiste);
    EXPECT_EQ(f->Skladiste(), 3);
    // Same filter, new warehouse: articles 9 and 8 in order of name, and 7 is gone because its
    // stock is in warehouse 1.
    EXPECT_EQ(Prikazani(f), (std::vector<int>{9, 8}));
    // The second click unticks the box, and the four articles are back whether they have stock or
    // not.
    ASSERT_TRUE(vcltest::Click(f->cbSamoKarticePromet));
    EXPECT_EQ(Prikazani(f).size(), 4u);
    // Without the filter the cursor stays on its article, the columns of the other warehouse.
    ASSERT_TRUE(f->Roba()->Locate("Sifra", {Variant(8)}));
    f->cbSkladiste->SetItemIndex(0);
    f->cbSkladisteChange(f->cbSkladiste);
    EXPECT_EQ(Tekuci(f), 8);
    // The cursor kept article 8 but the column changed with the warehouse, from 2 in warehouse 3
    // to 0 in warehouse 1.
    EXPECT_EQ(f->Roba()->FieldByName("cfStanje")->AsFloat(), 0);
}

TEST_F(ZaliheRob, TheSearchFindsByNameOrCodeAndTheOrderSwitches)
{
    Registri();
    Tfm2400400ZaliheRob* f = Otvori();
    // Setting the text is enough to move the cursor; no handler is called here, unlike for the
    // combo and the order.
    f->edTrazi->SetText("mat");
    EXPECT_EQ(Tekuci(f), 8);
    f->edTrazi->SetText("č");
    EXPECT_EQ(Tekuci(f), 9);
    // Position 1 of the combo searches by code, so "10" finds article 10 instead of a name.
    f->cbTrazi->SetItemIndex(1);
    f->edTrazi->SetText("10");
    EXPECT_EQ(Tekuci(f), 10);
    f->rgRedoslijedGlava->SetItemIndex(0);
    f->rgRedoslijedGlavaClick(nullptr);
    EXPECT_EQ(Prikazani(f), (std::vector<int>{7, 8, 9, 10}));
    // Changing the order keeps the current article. The check holds after Prikazani because that
    // puts the cursor back.
    EXPECT_EQ(Tekuci(f), 10);
}

// Run twice on the same window: answer 1 leaves both rows, answer 2 removes those of warehouse 1
// and of warehouse 3, although one warehouse is chosen in the window.
TEST_F(ZaliheRob, BrisanjeEvidencijeAsksAndEmptiesEveryWarehouse)
{
    Registri();
    Zalihu(PutGodine, 1, 7, 5, 1);
    Zalihu(PutGodine, 3, 8, 2, 1);
    Tfm2400400ZaliheRob* f = Otvori();
    const std::string pitanje =
        "Brisanje podataka o automatskim tekućim cijenama i stanju!\r\nAko imate aktivnu neku automatsku metodu nakon "
        "brisanja obavezno pokrenite usklađivanje stanja!";
    {
        DialogScript script;
        OdgovoriPoruci(script, pitanje, 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    }
    EXPECT_EQ(Procitaj(PutGodine).size(), 2u);
    {
        DialogScript script;
        OdgovoriPoruci(script, pitanje, 2);
        OdgovoriPoruci(script, "Brisanje podataka o automatskim tekućim cijenama i stanju je uspješno završeno", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    }
    EXPECT_TRUE(Procitaj(PutGodine).empty());
    EXPECT_FALSE(CekajOtvoren);
}

// Another workstation rebuilding holds the goods lock: the emptying waits out
// the retries, says so and changes nothing; the rebuild then ends as it would.
TEST_F(ZaliheRob, WhileAnotherWorkstationRebuildsTheEmptyingWaitsAndChangesNothing)
{
    Registri();
    // Stock that the rebuild should produce: article 7 with 10 at 5 and article 8 with 4 at 2. The
    // hand-written row of article 9 has no document behind it, which tells the old stock from the
    // rebuilt one.
    Dokument(PutGodine, 1, 2, 1, EncodeDate(kGodina, 2, 1), {{7, 10, 0, 5}, {8, 4, 0, 2}});
    Zalihu(PutGodine, 1, 9, 3, 3);
    int cekano = 0, pokusaja = 0;
    // Stands in for the real wait between attempts, so the retries pass at once and their length
    // can be summed.
    CekanjeZakljucavanja = [&](int ms) {
        cekano += ms;
        ++pokusaja;
    };
    Tfm2400400ZaliheRob* f = Otvori();
    Proces druga({KONTARO_DRUGA, MapPath(PutGodine), "uskladi"});
    // Reading this line first makes sure the other process is already rebuilding when the button
    // is clicked.
    ASSERT_EQ(druga.Red(), "u toku");
    {
        DialogScript script;
        OdgovoriPoruci(script,
                       "Brisanje podataka o automatskim tekućim cijenama i stanju!\r\nAko imate aktivnu neku "
                       "automatsku metodu nakon brisanja obavezno pokrenite usklađivanje stanja!",
                       2);
        OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
        // Two messages follow the question: first that the lock failed, then that the deletion as
        // a whole did.
        OdgovoriPoruci(script, "Neuspjelo brisanje podataka o automatskim tekućim cijenama i stanju", 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    }
    EXPECT_EQ(cekano, 9 * 500);
    // The old row is still there: neither the refused deletion nor the unfinished rebuild has
    // changed what can be read.
    EXPECT_EQ(Procitaj(PutGodine), (Zalihe{{{1, 9}, {3, 3}}}));
    druga.Send("dalje");
    EXPECT_EQ(druga.Red(), "uskladjeno");
    EXPECT_EQ(druga.Zavrsi(), 0);
    // Once released, the other process completes its rebuild: article 9 is gone, and 7 and 8 have
    // the stock of their document.
    EXPECT_EQ(Procitaj(PutGodine), (Zalihe{{{1, 7}, {10, 5}}, {{1, 8}, {4, 2}}}));
}

// Adds a real input session to the same helpers; it starts after the base set-up and ends before
// the base tear-down.
class StvarniUlazZaliha : public ZaliheRob {
protected:
    void SetUp() override
    {
        ZaliheRob::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        sesija_.reset();
        ZaliheRob::TearDown();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

// A person ticks the filter, picks the other warehouse, searches and empties the stock.
TEST_F(StvarniUlazZaliha, APersonFiltersSearchesAndEmptiesTheStock)
{
    Registri();
    Zalihu(PutGodine, 1, 7, 5, 1);
    Zalihu(PutGodine, 3, 8, 2, 1);
    Zalihu(PutGodine, 3, 9, 2, 1);
    Tfm2400400ZaliheRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    vcl::views::RefreshAll();
    // Input goes to the active window, so the test waits until this one is active before the first
    // click.
    ASSERT_TRUE(realinput::WaitUntil([] {
        return realinput::ActiveWindowTitle() == "Robno knjigovodstvo - pregled automatskog stanja zaliha artikala";
    }));
    realinput::Click("Prikaz samo artikala koji imaju stanje");
    // The window reacts in its own time, so the grid is polled; Prikazani can be called repeatedly
    // because it restores the cursor.
    ASSERT_TRUE(realinput::WaitUntil([&] { return Prikazani(f) == std::vector<int>{7}; }));
    realinput::ClickNamed("cbSkladiste");  // the list opens; the arrow and Enter take the next warehouse
    realinput::Key("Down Return");
    ASSERT_TRUE(realinput::WaitUntil([&] { return Prikazani(f) == std::vector<int>{9, 8}; }));
    realinput::ClickNamed("edTrazi");
    realinput::Type("mat");
    // The filter is still on, so "mat" is looked for among articles 9 and 8 and stops at 8.
    ASSERT_TRUE(realinput::WaitUntil([&] { return Tekuci(f) == 8; }));
    // The question's title equals the caption of the button that raises it, while the button to
    // press in it is "Brisanje".
    realinput::When("Brisanje evidencije", [] { realinput::Click("Brisanje"); });
    realinput::When("Obavijest", [] { realinput::Key("Return"); });
    realinput::Click("Brisanje evidencije");
    ASSERT_TRUE(realinput::WaitUntil([&] { return Procitaj(PutGodine).empty(); }));
    // A second wait, for the window: with the filter still on, an emptied stock must leave the
    // grid without articles.
    ASSERT_TRUE(realinput::WaitUntil([&] { return Prikazani(f).empty(); }));
}

}  // namespace

}  // namespace kontaro
