// The pro-forma window: its differences from the invoice window, the status
// colours, filter and change, the discount runs over a document's items, and
// the transfer of a pro-forma into an invoice.
#include "kontaro/invoicing/PrijenosPredracuna.h"
#include "kontaro/invoicing/RacunVP.h"
#include "kontaro/invoicing/_2500301RacuniVpRabat.h"
#include "kontaro/invoicing/_2500400Predracuni.h"
#include "kontaro/invoicing/tests/RacuniTest.h"
#include "platform/base/DateFormat.h"

namespace kontaro {

namespace {

// Drives the pro-forma window through its controls and checks what the clicks leave in the tables.
// A test seeds documents and items, opens the window and lines up in a DialogScript the answers to
// the message boxes and modal forms it expects, before the click that raises them. It then reads
// the result from the tables, from the captions, or from the two helpers here: one returns the
// discounts of a document in line order, the other the colours in which the rows were really
// painted. The invoice window and its discount dialog are exercised through the same fixture,
// because the pro-forma shares their types.
class Predracuni : public RacuniTest {
protected:
    void SetUp() override
    {
        RacuniTest::SetUp();
        PripremiPredracune();
    }
    // The discounts of a document's items in line order.
    std::vector<double> Rabati(const char* tablica, int godina, int broj)
    {
        TTable* t = Tablica(tablica);
        // The range gives values for the first two fields of this index, year and number, so it
        // holds one document, and the third field puts its items in line order. The expected
        // vectors in the tests rely on that order.
        t->SetIndexName("god_broj_redbr");
        t->SetRange({Variant(godina), Variant(broj)}, {Variant(godina), Variant(broj)});
        std::vector<double> r;
        for (t->First(); !t->Eof(); t->Next()) r.push_back(t->FieldByName("Rabat")->AsFloat());
        return r;
    }
    // The font colour each row of the list was drawn in, top to bottom.
    static std::vector<TColor> BojeRedova(Tfm2500400Predracuni* f)
    {
        // The colour of a row is set while the grid paints and is not kept per row, so the list
        // has to be painted to learn it. The grid's own handler is kept in crtaj, wrapped for a
        // single paint and put back afterwards.
        std::vector<TColor> boje;
        TDBGrid* g = f->grdGlava;
        const auto crtaj = g->OnDrawColumnCell;
        g->OnDrawColumnCell = [&](TObject* o, const TRect& r, int c, TColumn* col, TGridDrawState s) {
            // The window's handler must run first, since it is what sets the font colour read on
            // the next line. A row is drawn cell by cell, and taking column 0 alone gives one
            // colour for each row.
            crtaj(o, r, c, col, s);
            if (c == 0) boje.push_back(g->Canvas()->Font.Color);
        };
        // The grid paints into a bitmap in memory of its own size, so the test needs no visible
        // window and every row that fits into the grid is drawn.
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateBitmap(g->Width(), g->Height(), 1, 32, nullptr);
        HGDIOBJ staro = SelectObject(dc, bitmap);
        {
            // The canvas lives in its own block so that it is gone before the bitmap is taken out
            // of the device context and the context is deleted.
            TCanvas platno(dc);
            g->Paint(platno);
        }
        // GDI does not delete a bitmap that is still selected into a device context, so the old
        // object goes back in first.
        SelectObject(dc, staro);
        DeleteObject(bitmap);
        DeleteDC(dc);
        // The wrapper captures the local vector and handler by reference. Left in place, it would
        // write to dead variables at the next paint after this function returns.
        g->OnDrawColumnCell = crtaj;
        return boje;
    }
};

TEST_F(Predracuni, TheWindowIsTheInvoicesTwinWithItsOwnCaptionsChecksAndNoStockOrBook)
{
    // The switch for automatic delivery notes is on, so the absence of an offer when the items are
    // left later in this test comes from the window and not from the setting.
    Prekidac("automatska_otpremnica", 1);
    Artikl(1, "Čavao");
    Artikl(2, "Prijevoz", kUsluga);
    Zaliha(1, 1, 0);
    Tfm2500400Predracuni* f = OtvoriPredracune();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Predračuni");
    EXPECT_EQ(f->cbTrazi->Items()[0], "broj predračuna");
    EXPECT_EQ(f->dePredGod, nullptr) << "no advance block";
    EXPECT_EQ(f->edOtpremnica, nullptr) << "no delivery note";
    EXPECT_TRUE(f->bbPrijenosURacun->Enabled());
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // The transfer button is enabled while browsing, goes off once entry begins, and is checked to
    // be on again after the items are left.
    EXPECT_FALSE(f->bbPrijenosURacun->Enabled());
    EXPECT_EQ(Broj(f->Glava(), "Broj"), 1) << "the first pro-forma";
    f->Glava()->FieldByName("Partner")->SetAsInteger(100);
    f->Glava()->FieldByName("Skladiste")->SetAsInteger(1);
    f->Glava()->FieldByName("Cjenik")->SetAsInteger(0);
    ASSERT_TRUE(vcltest::Click(f->deModelPlac));
    // The reference ends in the year and the document number run together: for partner 100 and
    // pro-forma 1 it is "00 100-1-", the current year, then "1".
    EXPECT_EQ(f->Glava()->FieldByName("ModelPlac")->AsString(), "00 100-1-" + std::string(TekucaGodina) + "1");
    {
        DialogScript tiho;
        ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    }
    // Saving the head of a new document goes straight into the entry of its first item. The
    // discount test below saves the head of a document that has items and lands in the item list
    // instead.
    ASSERT_EQ(f->Mod(), Tfm2500300RacuniVP::kUnosStavke);
    EXPECT_EQ(f->lbStavke->Caption(), "Stavke predračuna 1 - Alfa d.o.o.");

    struct Slucaj {
        const char* sifra;
        const char* kolicina;
        const char* poruka;
    };
    // The quantity must be above zero for a service (article 2) as well as for goods (article 1).
    // Both the negative value and zero itself are refused with the same message.
    for (const Slucaj& c : {Slucaj{"2", "-1", "Obavezan unos VEĆI od nule!"},
                            Slucaj{"2", "0", "Obavezan unos VEĆI od nule!"},
                            Slucaj{"1", "0", "Obavezan unos VEĆI od nule!"}}) {
        SCOPED_TRACE(std::string(c.sifra) + " " + c.kolicina);
        // The first pass is already in item entry because saving the head led there. The later
        // passes come from a cancelled item and must open a new one.
        if (f->Mod() != Tfm2500300RacuniVP::kUnosStavke) {
            ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
        }
        Upisi(f->deSifra, c.sifra);
        Upisi(f->deKolicina, c.kolicina);
        Upisi(f->edPc2, "10");
        DialogScript script;
        OdgovoriPoruci(script, c.poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
        EXPECT_EQ(script.Pending(), 0u);
        // A refused save keeps the item open and puts the focus on the field at fault, so the user
        // can correct it at once.
        EXPECT_EQ(vcltest::FocusedControl(f), f->deKolicina);
        ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    }
    // five pieces where one is in stock: accepted, and the margin of a rate at a purchase price of 0 is 0
    ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
    ASSERT_TRUE(vcltest::Click(f->cbVidljivaMarza));
    Upisi(f->deSifra, "1");
    Upisi(f->deKolicina, "5");
    // A margin of 3 is planted first, so that the 0 expected below proves a recalculation and
    // cannot be a field that was merely left alone.
    f->Stavka()->FieldByName("Marza")->SetAsFloat(3);
    Upisi(f->edMarzaStopa, "25");
    // Clicking another field takes the focus off the rate, so the margin is read after the entry
    // of the rate is finished.
    ASSERT_TRUE(vcltest::Click(f->deKolicina));
    EXPECT_DOUBLE_EQ(f->Stavka()->FieldByName("Marza")->AsFloat(), 0) << "rate x Nc x 0.01 even at Nc 0";
    // With a purchase price of 8 the same rate gives 25 x 8 x 0.01 = 2, which shows that the 0
    // above came from the price and not from the rate.
    f->Stavka()->FieldByName("Nc")->SetAsFloat(8);
    Upisi(f->edMarzaStopa, "25");
    ASSERT_TRUE(vcltest::Click(f->deKolicina));
    EXPECT_DOUBLE_EQ(f->Stavka()->FieldByName("Marza")->AsFloat(), 2);
    {
        DialogScript tiho;
        ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
        EXPECT_EQ(tiho.Pending(), 0u);
    }
    ASSERT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregledStavaka) << "no stock check";
    // Article 1 is already on line one, so entering it again is refused. The item has to be
    // cancelled afterwards, because the refusal leaves the entry open.
    ASSERT_TRUE(vcltest::Click(f->bbUnosStavke));
    Upisi(f->deSifra, "1");
    Upisi(f->deKolicina, "1");
    Upisi(f->edPc2, "10");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Artikl/usluga je već upisan za ovaj predračun!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremiStavke));
        EXPECT_EQ(script.Pending(), 0u);
    }
    ASSERT_TRUE(vcltest::Click(f->bbOdustaniStavke));
    {
        DialogScript tiho;  // no delivery note is offered and no book row written
        ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
        EXPECT_EQ(tiho.Asked().size(), 0u);
    }
    EXPECT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregled);
    EXPECT_TRUE(f->bbPrijenosURacun->Enabled());
    // No delivery note head, no delivery note line and no VAT-book row may come from a pro-forma,
    // and the stock checked below stays at one piece although five were entered.
    for (const char* t : {"taDnerob", "taStavrob", "taIra"}) EXPECT_EQ(Tablica(t)->RecordCount(), 0) << t;
    TTable* zal = Tablica("taZalrob");
    EXPECT_DOUBLE_EQ(zal->FieldByName("Stanje")->AsFloat(), 1);
    TTable* p = Tablica("taPred");
    ASSERT_EQ(p->RecordCount(), 1);
    EXPECT_TRUE(p->FieldByName("Status_pred")->IsNull()) << "a new pro-forma leaves its status empty";
    // The item goes into the pro-forma's own table, and the invoice item table stays empty. A
    // window that wrote to the wrong one of the two would still look right on screen.
    EXPECT_EQ(Tablica("taPredSt")->RecordCount(), 1);
    EXPECT_EQ(Tablica("taIrnvSt")->RecordCount(), 0);
    EXPECT_EQ(f->Glave()->FieldByName("cfPartner")->AsString(), "100 Alfa d.o.o.");
}

TEST_F(Predracuni, TheStatusColoursTheRowsFiltersTheListAndChangesUnderTheLock)
{
    Predracun(2003, 1);  // status empty
    Predracun(2003, 2, {{"Status_pred", Variant(1)}});
    Predracun(2003, 3, {{"Status_pred", Variant(0)}});
    Tfm2500400Predracuni* f = OtvoriPredracune();
    ASSERT_NE(f, nullptr);
    // An empty status counts as active just like 0, so both are green, and only status 1 is red.
    EXPECT_EQ(BojeRedova(f), (std::vector<TColor>{clGreen, clRed, clGreen}));
    EXPECT_EQ(f->cbPromjenaStatus_pred->ItemIndex(), 0) << "the last pro-forma is active";

    const auto brojevi = [f] {
        std::vector<int> b;
        for (f->Glave()->First(); !f->Glave()->Eof(); f->Glave()->Next()) b.push_back(Broj(f->Glave(), "Broj"));
        return b;
    };
    // Choice 1 lists the active documents, including the one with an empty status, choice 2 the
    // inactive ones and choice 0 all of them. Choice 0 comes last on purpose: the steps below need
    // the unfiltered list.
    const std::pair<int, std::vector<int>> filtri[] = {{1, {1, 3}}, {2, {2}}, {0, {1, 2, 3}}};
    for (const auto& [stavka, ocekivano] : filtri) {
        f->cbStatus_pred->SelectItem(stavka);
        EXPECT_EQ(brojevi(), ocekivano) << f->cbStatus_pred->Text();
    }

    // Reading the numbers ran the list to its end, so the row to be changed has to be found again
    // before the status is chosen.
    ASSERT_TRUE(f->Glave()->Locate("Broj", {Variant(1)}));
    EXPECT_EQ(f->cbPromjenaStatus_pred->ItemIndex(), 0);
    f->cbPromjenaStatus_pred->SelectItem(1);
    TTable* p = Tablica("taPred");
    ASSERT_TRUE(p->Locate("Broj", {Variant(1)}));
    EXPECT_EQ(Broj(p, "Status_pred"), 1);
    EXPECT_EQ(f->cbPromjenaStatus_pred->ItemIndex(), 1);
    EXPECT_EQ(BojeRedova(f), (std::vector<TColor>{clRed, clRed, clGreen}));
    f->cbPromjenaStatus_pred->SelectItem(0);
    // This table was read before the second change, which the window makes through its own table,
    // so it is refreshed before the status is checked.
    p->Refresh();
    ASSERT_TRUE(p->Locate("Broj", {Variant(1)}));
    // Making the document active again stores 0 and does not bring back the empty value it started
    // with. The two are shown alike.
    EXPECT_EQ(Broj(p, "Status_pred"), 0);
    EXPECT_EQ(BojeRedova(f).front(), clGreen);
}

TEST_F(Predracuni, TheDiscountRunsAddARateSpreadAnAmountAndClearAndTheWindowShowsItsNewTotals)
{
    Artikl(1, "Čavao");
    Artikl(2, "Vijak");
    Racun(2003, 1);
    Stavka(2003, 1, 1, 1, 1, 40, 10, 2);    // P 50, Rabat 2
    // Its purpose is the upper limit: at a rate of 100 the discount must come to exactly 99.99,
    // without a rounding remainder.
    Stavka(2003, 1, 2, 2, 1, 99.99, 0, 0);  // a rate of 100 gives its price
    Tfm2500300RacuniVP* f = Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    {
        DialogScript tiho;
        ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
    }
    ASSERT_EQ(f->Mod(), Tfm2500300RacuniVP::kPregledStavaka);
    EXPECT_EQ(f->bbRabat->Hint(), "Izračun rabata za cijeli račun");

    // Runs the dialog with `korak` and the answers that follow.
    const auto rabat = [&](const std::function<void(Tfm2500301RacuniVpRabat*)>& korak) {
        DialogScript script;
        // The form is modal, so everything done in it has to happen inside this callback, while
        // the click on the button is still waiting. The message boxes raised within the form are
        // answered by a second script nested in izracun.
        script.Expect({.kind = "form", .name = "fm2500301RacuniVpRabat"}).Do([&](const ModalQuestion& q) {
            auto* d = dynamic_cast<Tfm2500301RacuniVpRabat*>(static_cast<TCustomForm*>(q.window));
            EXPECT_NE(d, nullptr);
            if (d) {
                EXPECT_EQ(d->Caption(), "Raspored/brisanje rabata");
                EXPECT_EQ(d->Memo1->Lines().Count(), 12);
                korak(d);
                vcltest::Click(d->bbIzlaz);
            }
            return ModalAnswer{.result = 1};
        });
        ASSERT_TRUE(vcltest::Click(f->bbRabat));
        EXPECT_EQ(script.Pending(), 0u);
    };
    const auto izracun = [](Tfm2500301RacuniVpRabat* d,
                            TEdit* e,
                            const std::string& tekst,
                            std::vector<std::pair<std::string, int>>
                                poruke) {
        DialogScript script;
        for (const auto& [p, t] : poruke) OdgovoriPoruci(script, p, t);
        Upisi(e, tekst);
        // Typing into one of the two fields also selects the kind of discount, 0 for the rate and
        // 1 for the amount, so the calculation uses the field filled last.
        EXPECT_EQ(d->rgTipRabata->ItemIndex(), e == d->edRabatStopa ? 0 : 1);
        vcltest::Click(d->bbIzracun);
        EXPECT_EQ(script.Pending(), 0u) << tekst;
    };
    rabat([&](Tfm2500301RacuniVpRabat* d) {
        // A rate has to be above 0 and at most 100. The second value lies just over the limit, and
        // 100 itself is accepted further down.
        for (const char* krivo : {"0", "100,0001", "x"})
            izracun(d, d->edRabatStopa, krivo, {{"Neispravna stopa rabata!", 1}});
        izracun(d, d->edRabatStopa, "10", {{"Početak izračuna rabata prema stopi za cijeli račun!", 2}});
        // Answer 2 is the cancel button here, and the discounts of 2 and 0 are still those of the
        // seeded items.
        EXPECT_EQ(Rabati("taIrnvSt", 2003, 1), (std::vector<double>{2, 0})) << "\"&Prekid\" changes nothing";
        izracun(d,
                d->edRabatStopa,
                "10",
                {{"Početak izračuna rabata prema stopi za cijeli račun!", 1},
                 {"Raspoređivanje rabata je uspješno završeno!", 1}});
        const auto r = Rabati("taIrnvSt", 2003, 1);
        // A rate adds to the discount already there: 2 + 10 % of 50 = 7, and 0 + 10 % of 99.99 =
        // 9.999. The total becomes 43 + 89.991 = 132.991, shown as 132,99.
        EXPECT_DOUBLE_EQ(r[0], 7);
        EXPECT_NEAR(r[1], 9.999, 1e-9);
        EXPECT_EQ(f->lbIznosGlaveEkr1->Caption(), "132,99") << "the window shows its new totals";
        izracun(
            d, d->edRabatStopa, "100", {{"Početak izračuna", 1}, {"Raspoređivanje rabata je uspješno završeno!", 1}});
        // Adding 100 % would give 57 and 109.989, so both discounts are cut to the price of their
        // item and the document total falls to 0.
        EXPECT_EQ(Rabati("taIrnvSt", 2003, 1), (std::vector<double>{50, 99.99})) << "never above the price";
        EXPECT_EQ(f->lbIznosGlaveEkr1->Caption(), "0,00");

        izracun(d,
                d->edRabatIznos,
                "149,9901",
                {{"Početak izračuna rabata prema iznosu za cijeli račun!", 1},
                 {"Iznos rabata ne mže biti veći od prodajne vrijednosti računa!", 1}});
        EXPECT_EQ(Rabati("taIrnvSt", 2003, 1), (std::vector<double>{50, 99.99})) << "no item changed";
        DialogScript script;
        // Here answer 2 is the one that goes ahead, whereas in the calculation above 2 cancelled
        // and 1 went ahead.
        OdgovoriPoruci(script, "Početak brisanja svih rabata za cijeli račun!", 2);
        OdgovoriPoruci(script, "Brisanje je uspješno završeno!", 1);
        vcltest::Click(d->bbBrisanje);
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(Rabati("taIrnvSt", 2003, 1), (std::vector<double>{0, 0}));
        EXPECT_EQ(f->lbIznosGlaveEkr1->Caption(), "149,99");
    });
}

TEST_F(Predracuni, AnAmountIsSpreadThroughOneRoundedCoefficientAndTheMessageSaysWhatWasGiven)
{
    Artikl(1, "Čavao");
    Artikl(2, "Vijak");
    Predracun(2003, 1);
    // The item starts with a discount of 5, and the expected result is 0.999 and not 5.999:
    // spreading an amount replaces the old discounts, unlike a rate, which adds to them.
    StavkaPred(2003, 1, 1, 1, 100, 20, 10, 5);  // 30 x 100 = V 3000
    Predracun(2003, 2);
    StavkaPred(2003, 2, 1, 1, 3, 100, 0);  // 300
    StavkaPred(2003, 2, 2, 2, 7, 100, 0);  // 700
    Tfm2500400Predracuni* f = OtvoriPredracune();
    struct Slucaj {
        int broj;
        std::string poruka;
        std::vector<double> rabati;
    };
    const Slucaj slucajevi[] = {
        {1,
         "Raspoređivanje rabata je uspješno završeno!\nUkupno dani rabat iznosi 99,90 umjesto traženih 100,00.",
         {0.999}},
        {2, "Raspoređivanje rabata je uspješno završeno!", {10, 10}},
    };
    for (const Slucaj& c : slucajevi) {
        SCOPED_TRACE(c.broj);
        ASSERT_TRUE(f->Glave()->Locate("Broj", {Variant(c.broj)}));
        ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
        {
            DialogScript tiho;
            ASSERT_TRUE(vcltest::Click(f->bbSpremiGlavu));
        }
        EXPECT_EQ(f->bbRabat->Hint(), "Izračun rabata za cijeli predračun");
        DialogScript script;
        script.Expect({.kind = "form", .name = "fm2500401PredracuniRabat"}).Do([&](const ModalQuestion& q) {
            // The form has a name of its own but is used through the class of the invoice discount
            // dialog, which is why the same fields and buttons serve both.
            auto* d = dynamic_cast<Tfm2500301RacuniVpRabat*>(static_cast<TCustomForm*>(q.window));
            EXPECT_NE(d, nullptr);
            if (d) {
                EXPECT_EQ(d->Memo1->Lines()[2], "Rabat prema stopi:");
                DialogScript unutra;
                OdgovoriPoruci(unutra, "Početak izračuna rabata prema iznosu za cijeli predračun!", 1);
                // A script answer matches on part of a message, so the whole caption is compared
                // as well. Otherwise a stray sentence about a difference would pass unnoticed in
                // the second case.
                OdgovoriPoruci(
                    unutra, c.poruka, 1, [&](Tfm0003000Poruka& p) { EXPECT_EQ(p.lbPoruka->Caption(), c.poruka); });
                Upisi(d->edRabatIznos, "100");
                vcltest::Click(d->bbIzracun);
                EXPECT_EQ(unutra.Pending(), 0u);
                vcltest::Click(d->bbIzlaz);
            }
            return ModalAnswer{.result = 1};
        });
        ASSERT_TRUE(vcltest::Click(f->bbRabat));
        EXPECT_EQ(script.Pending(), 0u);
        const auto r = Rabati("taPredSt", 2003, c.broj);
        ASSERT_EQ(r.size(), c.rabati.size());
        for (std::size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(r[i], c.rabati[i], 1e-9) << i;
        DialogScript tiho;
        ASSERT_TRUE(vcltest::Click(f->bbIzlazStavke));
    }
}

TEST_F(Predracuni, TheTransferMakesOneInvoiceNumberedAsAHeadSaveWithItsBookRowAndRefusesASecond)
{
    Artikl(1, "Čavao");
    Racun(2003, 1);
    Racun(2003, 2);
    Racun(2003, 3);
    Racun(2003, 4);
    Racun(2004, 3);  // the table's last: 2004/3, so 4 is proposed and 2003/4 is taken
    Predracun(2003, 9, {{"NacinPlac", Variant(1)}, {"TekstIza", Variant("Hvala")}});
    StavkaPred(2003, 9, 1, 1, 1000, 1, 0.23456);
    Tfm2500400Predracuni* f = OtvoriPredracune();
    ASSERT_NE(f, nullptr);
    // The proposal is 4, one above the table's last number, and the transfer moves on to 5 because
    // 2003/4 exists. The sixth head in the table is the new invoice.
    Prenesi(f,
            "20.03.2003",
            {"Prijenos je uspješno završen!\nKreiran je račun 2003/5\nRačun je uspješno upisan u knjigu I-RA"});
    EXPECT_TRUE(IzabranaVrijednost.IsNull());
    TTable* irnv = Tablica("taIrnv");
    ASSERT_TRUE(irnv->Locate("Godina;Broj", {Variant(2003), Variant(5)}));
    EXPECT_EQ(irnv->RecordCount(), 6);
    EXPECT_EQ(irnv->FieldByName("Datum")->AsDateTime(), EncodeDate(2003, 3, 20));
    // The due date is 30 days after the pro-forma's date of 12.3. and 22 days after the invoice
    // date typed into the dialog, so it does not move with the latter.
    EXPECT_EQ(irnv->FieldByName("Dospjece")->AsDateTime(), EncodeDate(2003, 4, 11));
    // The payment reference is not rebuilt for the new document: it ends in 20031 although the
    // invoice is 2003/5.
    EXPECT_EQ(irnv->FieldByName("ModelPlac")->AsString(), "00 100-1-20031");
    EXPECT_EQ(irnv->FieldByName("TekstPrije")->AsString(), "Nudimo vam");
    EXPECT_EQ(irnv->FieldByName("TekstIza")->AsString(), "Hvala");
    EXPECT_EQ(Broj(irnv, "NacinPlac"), 1);
    EXPECT_EQ(Broj(irnv, "PredGod"), 2003);
    EXPECT_EQ(Broj(irnv, "PredBroj"), 9);
    EXPECT_EQ(irnv->FieldByName("PredDat")->AsDateTime(), EncodeDate(2003, 3, 12));
    // The net amount is 1000 x (1 + 0.23456) = 1234.56 and the tax at 22 % is 271.6032, together
    // 1506.1632. The book row below must carry the same three amounts, unrounded.
    EXPECT_DOUBLE_EQ(irnv->FieldByName("PredIznos")->AsFloat(), 1506.1632);
    TTable* st = Tablica("taIrnvSt");
    ASSERT_EQ(st->RecordCount(), 1);
    EXPECT_EQ(Broj(st, "Broj"), 5);
    EXPECT_DOUBLE_EQ(st->FieldByName("Marza")->AsFloat(), 0.23456);
    TTable* ira = Tablica("taIra");
    ASSERT_EQ(ira->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(ira->FieldByName("IznosRn")->AsFloat(), 1506.1632);
    EXPECT_DOUBLE_EQ(ira->FieldByName("OsnObvez")->AsFloat(), 1234.56);
    EXPECT_DOUBLE_EQ(ira->FieldByName("PorObvez")->AsFloat(), 271.6032);
    EXPECT_EQ(ira->FieldByName("Datum")->AsDateTime(), EncodeDate(2003, 3, 20));
    // The transfer marks the pro-forma inactive, and this mark is what makes the second attempt
    // below stop.
    EXPECT_EQ(Broj(Tablica("taPred"), "Status_pred"), 1);
    EXPECT_EQ(BojeRedova(f), std::vector<TColor>{clRed});

    DialogScript script;
    OdgovoriPoruci(script, "Predračun je označen kao neaktivan!", 1, [](Tfm0003000Poruka& p) {
        EXPECT_EQ(p.Caption(), "Obabvijest");
        EXPECT_EQ(p.bb[0]->Caption(), "&Prekid");
    });
    ASSERT_TRUE(vcltest::Click(f->bbPrijenosURacun));
    EXPECT_EQ(script.Pending(), 0u) << "no dialog: a second transfer is refused";
    EXPECT_EQ(Tablica("taIrnv")->RecordCount(), 6);
}

TEST_F(Predracuni, ATransferWithoutItemsOrCancelledOrOfABadDateWritesWhatItShould)
{
    Prekidac("auto_porev_fakt", 1);
    Predracun(2003, 1);
    Tfm2500400Predracuni* f = OtvoriPredracune();
    {
        DialogScript script;
        script.Expect({.kind = "form", .name = "fm2500402PredracuniPrijenos"}).Do([](const ModalQuestion& q) {
            auto* d = static_cast<Tfm2500402PredracuniPrijenos*>(static_cast<TCustomForm*>(q.window));
            EXPECT_EQ(d->lbOpis->Caption(), "Početak prijenosa predračuna 2003/1 od 12.03.2003 u račun!");
            EXPECT_EQ(d->edDatumRn->Text(), DateToStr(Date()));
            DialogScript unutra;
            OdgovoriPoruci(unutra, "Neispravan datum!", 1);
            // The text has the right form but names a day that does not exist, so the date itself
            // has to be checked and not just its pattern.
            d->edDatumRn->SetText("31.02.2003");
            vcltest::Click(d->bbPrijenos);
            EXPECT_EQ(unutra.Pending(), 0u);
            EXPECT_EQ(d->ModalResult(), mrNone) << "the dialog stays open";
            vcltest::Click(d->bbIzlaz);
            // The result is handed on from the dialog's own exit button, so the window sees a real
            // cancellation and not one made up by the script.
            return ModalAnswer{.result = d->ModalResult()};
        });
        ASSERT_TRUE(vcltest::Click(f->bbPrijenosURacun));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_TRUE(IzabranaVrijednost.IsNull());
    EXPECT_EQ(Tablica("taIrnv")->RecordCount(), 0) << "cancelled: nothing written";
    // the book's notice waits for "OK"
    Prenesi(f, "20.03.2003", {"Račun nema iznosa!", "Prijenos je uspješno završen!\nKreiran je račun 2003/1"});
    TTable* irnv = Tablica("taIrnv");
    ASSERT_EQ(irnv->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(irnv->FieldByName("PredIznos")->AsFloat(), 0);
    EXPECT_EQ(Tablica("taIra")->RecordCount(), 0);
    // The pro-forma becomes inactive even though no book row was written.
    EXPECT_EQ(Broj(Tablica("taPred"), "Status_pred"), 1);
}

}  // namespace

}  // namespace kontaro
