// The stock cards: no warehouse, the columns (the red "DA"), a card's lines
// and turnover (a reversed receipt and its reversal left out, a revaluation in
// the value only, a transfer's sides), the automatic stock or "-", the totals
// off, the filter re-applied on a warehouse change, the first search from the
// switch, the orders, the searches and the documents' windows.
#include "kontaro/stock/_2400200KarticeRob.h"
#include "kontaro/stock/tests/PregledRobeTest.h"

#include <vector>

namespace kontaro {

namespace {

using namespace robatest;

// Reads the window back as plain values, so a test can compare a whole card, list or set of labels
// in one expectation. Several readers move the cursor of the window's own tables, which makes the
// order of calls in a test matter.
class KarticeRob : public PregledRobe {
protected:
    static Tfm2400200KarticeRob* Otvori()
    {
        Pozovi2400200KarticeRob();
        // The form is looked up by its class name after the opening call. The result can be null,
        // so the tests assert on it before use.
        return dynamic_cast<Tfm2400200KarticeRob*>(FormaKlase("Tfm2400200KarticeRob"));
    }
    static std::vector<int> Artikli(Tfm2400200KarticeRob* f)
    {
        std::vector<int> s;
        TTable* r = f->Roba();
        // Walks the list in its current order and filter and leaves the cursor at the end. A test
        // that goes on to read a card must first choose an article again with NaArtikl.
        for (r->First(); !r->Eof(); r->Next()) s.push_back(int(r->FieldByName("Sifra")->AsInteger()));
        return s;
    }
    static void NaArtikl(Tfm2400200KarticeRob* f, int sifra)
    {
        ASSERT_TRUE(f->Roba()->Locate("Sifra", {Variant(sifra)}));
    }
    // Holds the text the columns show, not the stored values, so the expectations also cover the
    // number format and the composed names.
    struct Red {
        std::string storniran, dokument, partner, iznos;
        bool operator==(const Red&) const = default;
    };
    static std::vector<Red> Redovi(Tfm2400200KarticeRob* f)
    {
        std::vector<Red> r;
        TTable* k = f->Kartica();
        // Leaves the card past its last line; a check of the line in hand must come before this
        // call or move the cursor afterwards.
        for (k->First(); !k->Eof(); k->Next())
            r.push_back({k->FieldByName("cfStorniran")->AsString(),
                         k->FieldByName("cfDokument")->AsString(),
                         k->FieldByName("cfPartner")->AsString(),
                         k->FieldByName("cfIznos")->AsString()});
        return r;
    }
    static std::vector<std::string> Promet(Tfm2400200KarticeRob* f)
    {
        // The order is value in, out and balance, then quantity in, out and balance. The expected
        // lists below follow it, and Promet(f)[0] is the value received.
        return {f->lbIznosUlaz->Caption(),
                f->lbIznosIzlaz->Caption(),
                f->lbIznosSaldo->Caption(),
                f->lbKolicinaUlaz->Caption(),
                f->lbKolicinaIzlaz->Caption(),
                f->lbKolicinaSaldo->Caption()};
    }
    static std::vector<std::string> Zaliha(Tfm2400200KarticeRob* f)
    {
        // The order is quantity in stock, price, and stock value.
        return {f->lbStanje->Caption(), f->lbCijena->Caption(), f->lbSaldoZalihe->Caption()};
    }
};

TEST_F(KarticeRob, WithoutAWarehouseTheMessageShowsAndNoWindowStays)
{
    // The opening function is passed on uncalled, and no Registri call comes before it, so it runs
    // without the records the other tests set up.
    BezSkladista(Pozovi2400200KarticeRob, "Tfm2400200KarticeRob");
}

TEST_F(KarticeRob, TheWindowShowsItsColumnsWarehousesAndArticles)
{
    Registri();
    Tfm2400200KarticeRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Robno knjigovodstvo - pregled kartica");
    EXPECT_EQ(f->HelpContext, 240020000);
    ASSERT_EQ(f->cbSkladiste->Items().Count(), 2);
    EXPECT_EQ(f->cbSkladiste->Text(), "1 Glavno skladište");
    // Index 1 orders the articles by name and index 0 by code, as the test of the orders shows.
    EXPECT_EQ(f->rgRedoslijedGlava->ItemIndex(), 1);
    EXPECT_EQ(f->rgRedoslijedStavke->ItemIndex(), 0);
    EXPECT_TRUE(f->cbAutoPrometKartice->Checked());
    EXPECT_FALSE(f->cbSamoKarticePromet->Checked());
    EXPECT_EQ(Artikli(f), (std::vector<int>{9, 8, 10, 7}));  // by name, Croatian order
    // Collects the titles in column order, so a missing, renamed or moved column fails the
    // comparison.
    const auto naslovi = [](TDBGrid* g) {
        std::vector<std::string> n;
        for (int i = 0; i < g->Columns().Count(); ++i) n.push_back(g->Columns()[i]->Title.Caption());
        return n;
    };
    EXPECT_EQ(naslovi(f->grdRoba),
              (std::vector<std::string>{"Šifra",
                                        "Kataloški broj",
                                        "Naziv",
                                        "JedMj",
                                        "Tip",
                                        "Klasifikacija",
                                        "Šifra poreza",
                                        "Min zalihe",
                                        "Max zalihe"}));
    EXPECT_EQ(naslovi(f->grdStavke),
              (std::vector<std::string>{"Storniran",
                                        "Knjiženje",
                                        "Godina",
                                        "Datum",
                                        "Dokument",
                                        "Broj",
                                        "Kupac/dobavljač/jedinica",
                                        "Ulaz",
                                        "Izlaz",
                                        "Cijena",
                                        "Iznos",
                                        "Opis"}));
    // The reversed documents' "DA" is red, the other columns keep the grid's colour.
    EXPECT_EQ(f->grdStavke->Columns()[0]->ShownFont().Color, clRed);
    EXPECT_NE(f->grdStavke->Columns()[1]->ShownFont().Color, clRed);
    // A service and an article are both visited because cfTip turns the stored kind into a word.
    // cfPorez joins the code of the tax group and its name.
    NaArtikl(f, 10);
    EXPECT_EQ(f->Roba()->FieldByName("cfTip")->AsString(), "Usluga");
    EXPECT_EQ(f->Roba()->FieldByName("cfPorez")->AsString(), "1 25%");
    NaArtikl(f, 7);
    EXPECT_EQ(f->Roba()->FieldByName("cfTip")->AsString(), "Artikl");
}

TEST_F(KarticeRob, ACardShowsItsLinesTurnoverAndAutomaticStock)
{
    Registri();
    Kartica();
    // The automatic stock is a record of its own beside the card's lines: warehouse 1, article 7,
    // quantity 6 at 2,50.
    Zalihu(PutGodine, 1, 7, 6, 2.5);
    Tfm2400200KarticeRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    NaArtikl(f, 7);
    // Must be read before Redovi moves the cursor; a card opens on its last line, here posting 6.
    EXPECT_EQ(f->Kartica()->FieldByName("Knjizenje")->AsInteger(), 6);  // on the last line
    EXPECT_EQ(Redovi(f),
              (std::vector<Red>{{"", "Skladišna primka", "5 Dobavljač d.o.o.", "20,00"},
                                {"DA", "Skladišna primka", "", "12,00"},
                                {"", "Storno dokumenta", "", "-12,00"},
                                {"", "Revalorizacija", "", "3,00"},
                                {"", "Otpremnica kupcu", "5 Dobavljač d.o.o.", "7,50"},
                                {"", "Međuskladišnica izlaza", "Prima 3 Veleprodaja", "2,50"}}));
    // Redovi has run past the end, so the card goes back to its first line before the fields are
    // read.
    f->Kartica()->First();
    EXPECT_EQ(f->Kartica()->FieldByName("cfGodina")->AsString(), "2024");
    EXPECT_EQ(f->Kartica()->FieldByName("cfBroj")->AsString(), "1");
    EXPECT_EQ(f->Kartica()->FieldByName("cfOpisknj")->AsString(), "prva primka");
    // The reversed receipt and its reversal leave the totals; the revaluation adds 3,00 to the value only.
    EXPECT_EQ(Promet(f), (std::vector<std::string>{"23,00", "10,00", "13,00", "10,000", "4,000", "6,000"}));
    // The stock value is 6 x 2,50 = 15,00 from the stock record, not the 13,00 balance of the
    // lines, so the two sets of labels can differ on the same article.
    EXPECT_EQ(Zaliha(f), (std::vector<std::string>{"6,000", "2,50", "15,00"}));

    // Article 8 has no line here and no automatic stock: "-" everywhere.
    NaArtikl(f, 8);
    // Nothing to add up shows as "-" and not as 0,00. In the transfer's card further down, the
    // sides without an issue do the same.
    EXPECT_TRUE(f->Kartica()->IsEmpty());
    EXPECT_EQ(Promet(f), (std::vector<std::string>(6, "-")));
    EXPECT_EQ(Zaliha(f), (std::vector<std::string>(3, "-")));

    // The receiving side of the transfer in warehouse 3, the same article kept.
    NaArtikl(f, 7);
    // Index 1 in the list is warehouse 3. The change has to reload the card for that warehouse
    // while the article in hand stays.
    Izaberi(f->cbSkladiste, 1);
    EXPECT_EQ(f->Skladiste(), 3);
    EXPECT_EQ(f->Roba()->FieldByName("Sifra")->AsInteger(), 7);
    EXPECT_EQ(Redovi(f), (std::vector<Red>{{"", "Međuskladišnica ulaza", "Daje 1 Glavno skladište", "2,50"}}));
    EXPECT_EQ(Promet(f), (std::vector<std::string>{"2,50", "-", "2,50", "1,000", "-", "1,000"}));
}

TEST_F(KarticeRob, WithoutAutomaticTotalsTheyWaitForTheButton)
{
    Registri();
    Kartica();
    Tfm2400200KarticeRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    // Moving to article 8 and back to 7 afterwards makes the window change cards with the switch
    // off, so totals shown at opening cannot remain.
    f->cbAutoPrometKartice->SetChecked(false);
    NaArtikl(f, 8);
    NaArtikl(f, 7);
    // Empty text means that the totals were not calculated, unlike "-", which stands for a card
    // without amounts.
    EXPECT_EQ(Promet(f), (std::vector<std::string>(6, "")));
    ASSERT_TRUE(vcltest::Click(f->bbPrometKartice));
    EXPECT_EQ(Promet(f)[0], "23,00");
}

TEST_F(KarticeRob, TheFilterKeepsArticlesWithLinesAndFollowsTheWarehouse)
{
    Registri();
    Kartica();
    Tfm2400200KarticeRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(vcltest::Click(f->cbSamoKarticePromet));
    // In warehouse 1 only article 7 has lines; in warehouse 3 articles 8 and 7 have them. The list
    // must follow the change without another click on the filter, and the second click brings all
    // four back.
    EXPECT_EQ(Artikli(f), (std::vector<int>{7}));
    Izaberi(f->cbSkladiste, 1);
    EXPECT_EQ(Artikli(f), (std::vector<int>{8, 7}));
    ASSERT_TRUE(vcltest::Click(f->cbSamoKarticePromet));
    EXPECT_EQ(Artikli(f), (std::vector<int>{9, 8, 10, 7}));
}

TEST_F(KarticeRob, TheFirstSearchComesFromTheSwitch)
{
    Registri();
    // The pairs are the value of the switch and the expected index in the search list: 0 gives 0,
    // 1 gives 2, and 2 gives -1, nothing chosen.
    for (const auto& [vrijednost, izbor] : std::initializer_list<std::pair<int, int>>{{0, 0}, {1, 2}, {2, -1}}) {
        SCOPED_TRACE(vrijednost);
        // The switch is written before the window opens, since the test looks for its effect on
        // the first choice shown.
        Prekidac("inicijalno_trazenje_artikala", vrijednost);
        Tfm2400200KarticeRob* f = Otvori();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->cbTrazi->ItemIndex(), izbor);
        // The old window has to go before the next round; otherwise Otvori could find it by its
        // class name and return it with the earlier choice.
        delete f;
    }
}

TEST_F(KarticeRob, OrdersAndSearchesKeepTheirPlace)
{
    Registri();
    Kartica();
    {
        // Gives article 9 a catalogue number for the search by "K-9" below. The block ends the
        // life of this TData before the window opens.
        TData d;
        OtvoriTablicu(d.taRoba, PutSkupnePar);
        ASSERT_TRUE(d.taRoba->FindKey({Variant(9)}));
        d.taRoba->Edit();
        d.taRoba->FieldByName("Katbroj")->SetAsString("K-900");
        d.taRoba->Post();
    }
    Tfm2400200KarticeRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    NaArtikl(f, 7);
    f->rgRedoslijedGlava->SetItemIndex(0);
    // The handler is called directly and without a sender, so it has to work from the chosen index
    // alone.
    f->rgRedoslijedGlavaClick(nullptr);
    EXPECT_EQ(Artikli(f), (std::vector<int>{7, 8, 9, 10}));
    // Artikli has left the list at its end, so the article is chosen again before its card is
    // checked.
    NaArtikl(f, 7);
    // By date the line in hand stays: the transfer (posting 6) of 6 March.
    f->rgRedoslijedStavke->SetItemIndex(1);
    f->rgRedoslijedStavkeClick(nullptr);
    EXPECT_EQ(f->Kartica()->FieldByName("Knjizenje")->AsInteger(), 6);
    f->Kartica()->First();
    EXPECT_EQ(f->Kartica()->FieldByName("Knjizenje")->AsInteger(), 1);

    // Only the way of searching and the text are set, so the change of text itself must start the
    // search. The way is set first so that the text is looked up in the right field.
    const auto trazi = [f](int nacin, const std::string& tekst) {
        f->cbTrazi->SetItemIndex(nacin);
        f->edTrazi->SetText(tekst);
        return int(f->Roba()->FieldByName("Sifra")->AsInteger());
    };
    // The ways are 0 by name, 1 by code and 2 by catalogue number. The beginning of a name is
    // enough, and in small letters.
    EXPECT_EQ(trazi(0, "mat"), 8);
    EXPECT_EQ(trazi(1, "10"), 10);
    EXPECT_EQ(trazi(2, "K-9"), 9);
    // A text that is not a number cannot be a code, so the list stays on article 9, where the
    // search before it ended. This check depends on that order.
    EXPECT_EQ(trazi(1, "nije broj"), 9);  // the list stays
}

TEST_F(KarticeRob, TheButtonsOpenTheDocumentsOfTheirKindsAndTheCardsReport)
{
    Registri();
    Tfm2400200KarticeRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    // Pairs a button with the kind of document its window must open for, so swapped buttons would
    // fail here.
    OtvaraVrste({{f->bbPrimke, 2}, {f->bbOtpremnice, 11}, {f->bbIzdatnice, 12}, {f->bbMedjuskladisnice, 5}});
    OtvaraIzvjestaj(f->bbIspis, &Tfm2401000RobRepUpit::pgKartice);
}

}  // namespace

}  // namespace kontaro
