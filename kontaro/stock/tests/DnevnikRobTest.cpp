// The stock journal: no warehouse, the documents of a warehouse with their
// columns and lines, "Promet dnevnika" (reversed documents and reversals
// counted, "Prekid", an empty journal, cleared on a warehouse change), the
// three searches as a table, the order and the windows it opens.
#include "kontaro/stock/_2400200KarticeRob.h"
#include "kontaro/stock/_2400300DnevnikRob.h"
#include "kontaro/stock/tests/PregledRobeTest.h"

#include <vector>

namespace kontaro {

namespace {

// Drives the journal window as a user would, through its combo boxes, search field and buttons,
// and reads the results from its tables and captions. Registri supplies the registers and Kartica
// the six postings of warehouse 1; both must run before Otvori, since the window is expected to
// stand on the newest posting as soon as it opens. Redovi and Promet turn the grid and the totals
// into plain strings that can be compared whole, and Izracunaj answers the question that comes
// before the totals. Moving through Glave moves the window's own cursor, so a test that reads the
// rows must locate its document again.
class DnevnikRob : public PregledRobe {
protected:
    // Goes through the same entry function that opens the window, then looks the form up by class
    // name. The result is null when no such window is open, so each caller asserts it before use.
    static Tfm2400300DnevnikRob* Otvori()
    {
        Pozovi2400300DnevnikRob();
        return dynamic_cast<Tfm2400300DnevnikRob*>(FormaKlase("Tfm2400300DnevnikRob"));
    }
    static int Tekuci(Tfm2400300DnevnikRob* f) { return int(f->Glave()->FieldByName("Knjizenje")->AsInteger()); }
    // The calculated fields are compared as displayed text, so the expected amounts carry decimal
    // commas.
    struct Red {
        int knjizenje;
        std::string storniran, dokument, iznos, partner;
        bool operator==(const Red&) const = default;
    };
    // Walks from the first row to the end and leaves the cursor there; the rows come in the order
    // the window currently has.
    static std::vector<Red> Redovi(Tfm2400300DnevnikRob* f)
    {
        std::vector<Red> r;
        TTable* g = f->Glave();
        for (g->First(); !g->Eof(); g->Next())
            r.push_back({int(g->FieldByName("Knjizenje")->AsInteger()),
                         g->FieldByName("cfStorniran")->AsString(),
                         g->FieldByName("cfDokument")->AsString(),
                         g->FieldByName("cfIznos")->AsString(),
                         g->FieldByName("cfPartner")->AsString()});
        return r;
    }
    // Debit, credit and balance, in that order. Empty strings mean not calculated, and dashes mean
    // calculated with nothing to total.
    static std::vector<std::string> Promet(Tfm2400300DnevnikRob* f)
    {
        return {f->promet.lbDnevnikDuguje->Caption(),
                f->promet.lbDnevnikPotrazuje->Caption(),
                f->promet.lbDnevnikSaldoDug->Caption()};
    }
    // The answer is queued before the click because the question appears while the click is being
    // handled. Key 1 goes ahead and key 2 is "Prekid"; nothing left pending proves that the
    // question was really asked.
    static void Izracunaj(Tfm2400300DnevnikRob* f, int tipka)
    {
        DialogScript script;
        OdgovoriPoruci(script, "Postupak izračunavanja prometa cijelog dnevnika za tekuće skladište...?", tipka);
        ASSERT_TRUE(vcltest::Click(f->promet.bbPrometDnevnika));
        EXPECT_EQ(script.Pending(), 0u);
    }
};

TEST_F(DnevnikRob, WithoutAWarehouseTheMessageShowsAndNoWindowStays)
{
    BezSkladista(Pozovi2400300DnevnikRob, "Tfm2400300DnevnikRob");
}

TEST_F(DnevnikRob, TheDocumentsOfTheWarehouseShowWithTheirLines)
{
    Registri();
    Kartica();
    Tfm2400300DnevnikRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Robno knjigovodstvo - pregled dnevnika");
    EXPECT_EQ(f->HelpContext, 240030000);
    EXPECT_EQ(f->cbTrazi->ItemIndex(), 0);
    EXPECT_EQ(f->rgRedoslijed->ItemIndex(), 0);
    EXPECT_EQ(Tekuci(f), 6);  // the newest posting
    std::vector<std::string> naslovi;
    for (int i = 0; i < f->grdGlave->Columns().Count(); ++i)
        naslovi.push_back(f->grdGlave->Columns()[i]->Title.Caption());
    EXPECT_EQ(naslovi,
              (std::vector<std::string>{"Storniran",
                                        "Temeljnica",
                                        "Knjiženje",
                                        "Godina",
                                        "Datum",
                                        "Dokument",
                                        "Broj",
                                        "Iznos",
                                        "Dobavljač/kupac/jedinica",
                                        "Opis"}));
    EXPECT_EQ(f->grdGlave->Columns()[0]->ShownFont().Color, clRed);
    // Only the reversed receipt 2 is marked "DA", not its reversal 3, which shows the same amount
    // with a minus sign.
    EXPECT_EQ(Redovi(f),
              (std::vector<Red>{{1, "", "Skladišna primka", "20,00", "5 Dobavljač d.o.o."},
                                {2, "DA", "Skladišna primka", "12,00", ""},
                                {3, "", "Storno dokumenta", "-12,00", ""},
                                {4, "", "Revalorizacija", "3,00", ""},
                                {5, "", "Otpremnica kupcu", "7,50", "5 Dobavljač d.o.o."},
                                {6, "", "Međuskladišnica izlaza", "2,50", "3 Veleprodaja"}}));
    // Redovi has left the cursor at the end, and the lines shown are those of the current
    // document, so each check locates its own first.
    ASSERT_TRUE(f->Glave()->Locate("Knjizenje", {Variant(4)}));
    ASSERT_EQ(f->Stavke()->RecordCount(), 1);
    EXPECT_EQ(f->Stavke()->FieldByName("cfSifra")->AsString(), "7 Vijak");
    // For a revaluation the line carries the change in value, equal to the 3,00 of its head, not
    // the value of the stock.
    EXPECT_EQ(f->Stavke()->FieldByName("cfIznos")->AsString(), "3,00");
    ASSERT_TRUE(f->Glave()->Locate("Knjizenje", {Variant(5)}));
    EXPECT_EQ(f->Stavke()->FieldByName("cfIznos")->AsString(), "7,50");
}

TEST_F(DnevnikRob, PrometDnevnikaCountsEveryDocumentAndAWarehouseChangeClearsIt)
{
    Registri();
    Kartica();
    // A reversed delivery without its reversal in this year's journal still counts.
    robatest::Dokument(PutGodine, 9, 11, 1, EncodeDate(2024, 3, 9), {{8, 0, 2, 1.25}});
    // The reversal of posting 9 is filed in warehouse 3, worth -2 x 1,25 = -2,50. The journal of
    // warehouse 1 thus holds the reversed delivery but not what undoes it.
    robatest::Dokument(PutGodine, 10, 21, 3, EncodeDate(2024, 3, 9), {{8, 0, -2, 1.25}}, 9);
    Tfm2400300DnevnikRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Promet(f), (std::vector<std::string>(3, "")));
    // Refusing the question must leave the totals empty rather than zero.
    Izracunaj(f, 2);  // "Prekid"
    EXPECT_EQ(Promet(f), (std::vector<std::string>(3, "")));
    Izracunaj(f, 1);
    // Debit: 20 + 12 - 12 + 3; credit: 7,50 + 2,50 + 2,50 of the reversed delivery.
    EXPECT_EQ(Promet(f), (std::vector<std::string>{"23,00", "12,50", "10,50"}));
    // Postings 1 to 6 and 9; posting 10 belongs to warehouse 3. Totalling must not leave the
    // journal narrowed.
    EXPECT_EQ(f->Glave()->RecordCount(), 7);

    // The second entry of the list is warehouse 3, so position and warehouse number differ. The
    // old totals would describe another warehouse and must vanish with the change.
    Izaberi(f->cbSkladiste, 1);
    EXPECT_EQ(f->Skladiste(), 3);
    EXPECT_EQ(Promet(f), (std::vector<std::string>(3, "")));
    EXPECT_EQ(Tekuci(f), 10);
    // The balance is debit less credit, so the negative credit raises it: 4,50 - (-2,50) = 7,00.
    Izracunaj(f, 1);
    // 2,50 in by the transfer, 2,00 by the receipt; the reversal's -2,50 out.
    EXPECT_EQ(Promet(f), (std::vector<std::string>{"4,50", "-2,50", "7,00"}));
}

TEST_F(DnevnikRob, AnEmptyJournalTotalsToNothingAndItsSearchDoesNothing)
{
    Registri();
    Tfm2400300DnevnikRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    // Typing alone starts the search, here on a journal without a single document.
    f->edTrazi->SetText("5");
    EXPECT_TRUE(f->Glave()->IsEmpty());
    Izracunaj(f, 1);
    // The question is still asked for an empty journal, and the dashes tell this result from
    // totals that were never calculated.
    EXPECT_EQ(Promet(f), (std::vector<std::string>(3, "-")));
}

TEST_F(DnevnikRob, TheSearchesFindByPostingDateOrKindAndNumber)
{
    Registri();
    Kartica();
    Tfm2400300DnevnikRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    struct Slucaj {
        int nacin;
        const char* tekst;
        int knjizenje;
    };
    // The rows share one window and depend on their order: "nije broj" expects 2 because the row
    // before it left the grid there. In the last mode the text is the beginning of a kind's name,
    // in either case, then the document's number after a semicolon; "Međ;1" finds document 1 of
    // that kind, which is posting 6.
    for (const Slucaj& s : std::initializer_list<Slucaj>{{0, "4", 4},
                                                         {0, "2", 2},
                                                         {0, "nije broj", 2},  // the grid stays
                                                         {1, "5.3.2024", 5},
                                                         {1, "04.03.2024", 4},
                                                         {2, "otp;5", 5},
                                                         {2, "Skl;2", 2},
                                                         {2, "skladišna", 1},  // a name alone: its document 1
                                                         {2, "Rev", 4},
                                                         {2, "Međ;1", 6}}) {
        SCOPED_TRACE(s.tekst);
        // The mode is set before the text, because the text change runs the search in whatever
        // mode is chosen at that moment.
        f->cbTrazi->SetItemIndex(s.nacin);
        f->edTrazi->SetText(s.tekst);
        EXPECT_EQ(Tekuci(f), s.knjizenje);
    }
}

TEST_F(DnevnikRob, TheDateOrderKeepsTheDocumentAndTheButtonsOpenTheirWindows)
{
    Registri();
    Kartica();
    Tfm2400300DnevnikRob* f = Otvori();
    ASSERT_NE(f, nullptr);
    // Posting 3 is neither first nor last, so a cursor thrown to either end by the new order would
    // show.
    ASSERT_TRUE(f->Glave()->Locate("Knjizenje", {Variant(3)}));
    f->rgRedoslijed->SetItemIndex(1);
    f->rgRedoslijedClick(nullptr);
    EXPECT_EQ(Tekuci(f), 3);
    // Reaching the end and still counting six shows that the date order drops no document.
    f->Glave()->Last();
    EXPECT_EQ(f->Glave()->RecordCount(), 6);

    ASSERT_TRUE(vcltest::Click(f->bbKartice));
    EXPECT_NE(FormaKlase("Tfm2400200KarticeRob"), nullptr);
    // Each button is paired with the document kind its window must open for: 2 receipts, 11
    // delivery notes, 12 issue slips, 5 transfers between warehouses.
    OtvaraVrste({{f->bbPrimke, 2}, {f->bbOtpremnice, 11}, {f->bbIzdatnice, 12}, {f->bbMedjuskladisnice, 5}});
    OtvaraIzvjestaj(f->bbIspis, &Tfm2401000RobRepUpit::pgDnevnik);
}

}  // namespace

}  // namespace kontaro
