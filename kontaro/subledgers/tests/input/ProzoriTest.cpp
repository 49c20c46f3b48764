// The six entry windows as the menus and pickers open them: captions,
// columns, status texts, the three working states, search and order, and
// the picker's hand-back of a document number.
#include "kontaro/subledgers/tests/SaldakontiTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Adds no state or set-up of its own; it only gives the window tests a suite name. The helpers
// they call come with the shared test header.
class Prozori : public SaldakontiTest {};

// Takes the columns in index order and does not filter hidden ones, so comparing the result checks
// the order and the number of columns as well as their texts.
std::vector<std::string> Naslovi(TDBGrid* g)
{
    std::vector<std::string> n;
    for (int i = 0; i < g->Columns().Count(); ++i) n.push_back(g->Columns()[i]->Title.Caption());
    return n;
}

// Every label of the head panel shows its whole text: none runs under the
// field at its right (a field covers a label, so its end would be cut).
TEST_F(Prozori, NoHeadLabelRunsUnderTheFieldAtItsRight)
{
    // The sides are held by address, so the two accessor functions must return objects that
    // outlive the loop.
    const std::pair<const StranaSaldakonti*, int> prozori[] = {
        {&StranaKupci(), vdRacun},
        {&StranaKupci(), vdObavijest},
        {&StranaKupci(), vdUplata},
        {&StranaDobavljaci(), vdRacun},
        {&StranaDobavljaci(), vdObavijest},
        {&StranaDobavljaci(), vdUplata},
    };
    for (const auto& [strana, vrsta] : prozori) {
        TfmDokumentSaldakonti* f = Otvori(*strana, vrsta);
        ASSERT_NE(f, nullptr);
        SCOPED_TRACE(f->Caption());
        TWinControl* g = f->paGlava;
        for (int i = 0; i < g->ControlCount(); ++i) {
            auto* l = dynamic_cast<TLabel*>(g->Controls(i));
            // The cast gives null for a control that is no label. Hidden and empty labels are
            // skipped too, as they have no text to cut.
            if (!l || !l->Visible() || l->Caption().empty()) continue;
            // The end is measured from the text and not from the label's Width, so a caption
            // longer than its own box is caught. A label at 10 with a text 95 wide ends at 105: a
            // field at 105 passes, one at 100 fails.
            const int kraj = l->Left() + LabelTextExtent(*l).cx;
            for (int j = 0; j < g->ControlCount(); ++j) {
                TControl* c = g->Controls(j);
                // True when the two share at least one pixel row; edges that only touch do not
                // count. A label at Top 10 with Height 13 covers rows 10 to 22, so a field at Top
                // 22 is in its row and one at Top 23 is not.
                const bool redom = c->Top() < l->Top() + l->Height() && l->Top() < c->Top() + c->Height();
                // Only windowed controls can paint over a label. One that starts at or before the
                // label's left edge is not a field at its right and is left out.
                if (!c->IsWindowed() || !c->Visible() || !redom || c->Left() <= l->Left()) continue;
                EXPECT_LE(kraj, c->Left()) << '"' << l->Caption() << "\" runs under " << c->Name();
            }
        }
    }
}

// Each window is checked as it stands right after opening, before any click: browse state, head
// locked, head buttons hidden and the exit enabled.
TEST_F(Prozori, EveryWindowFromTheMenusHasItsCaptionColumnsAndNoTransfer)
{
    struct Slucaj {
        const StranaSaldakonti& strana;
        int vrsta;
        const char* naslov;
        std::vector<std::string> stupci;
        const char* temeljnice;
    };
    // The other lists are copies of this one changed by position, so a caption added or moved here
    // shifts the indexes used below: 4 is the number, 6 the due date, 7 the partner and 10 the
    // description.
    const std::vector<std::string> racuni = {"Storniran",
                                             "Temeljnica",
                                             "Knjiženje",
                                             "Godina",
                                             "Broj",
                                             "Datum",
                                             "Dospjeće",
                                             "Kupac",
                                             "Iznos",
                                             "Zatvoren sa",
                                             "Opis računa",
                                             "Oznaka zatvaranja"};
    std::vector<std::string> racuniDob = racuni;
    racuniDob[7] = "Dobavljač";
    racuniDob.push_back("Broj računa od dobavljača");
    std::vector<std::string> obavijesti = racuni;
    // Inserting at 10 pushes "Opis računa" to 11, which is why the next line writes index 11.
    // Notices end up with 13 columns against 12 for customer invoices.
    obavijesti.insert(obavijesti.begin() + 10, "Račun");
    obavijesti[11] = "Opis";
    std::vector<std::string> uplate = racuni;
    uplate[4] = "Br uplate";
    uplate[6] = "Izvod";
    uplate[10] = "Opis uplate";
    // Copied after the payment captions were set, so only the partner column is left to change.
    // The supplier notices below rely on the same order.
    std::vector<std::string> isplate = uplate;
    isplate[7] = "Dobavljač";
    std::vector<std::string> obavijestiDob = obavijesti;
    obavijestiDob[7] = "Dobavljač";
    const Slucaj slucajevi[] = {
        {StranaKupci(), vdRacun, "Saldakonti kupaca - izlazni računi", racuni, "Temeljnice: Uključene"},
        {StranaKupci(), vdObavijest, "Saldakonti kupaca - knjižne obavijesti", obavijesti, "Temeljnice: Uključene"},
        {StranaKupci(), vdUplata, "Saldakonti kupaca - uplate kupaca", uplate, "Temeljnice: Isključene"},
        {StranaDobavljaci(), vdRacun, "Saldakonti dobavljača - ulazni računi", racuniDob, "Temeljnice: Uključene"},
        {StranaDobavljaci(),
         vdObavijest,
         "Saldakonti dobavljača - knjižne obavijesti",
         obavijestiDob,
         "Temeljnice: Uključene"},
        {StranaDobavljaci(),
         vdUplata,
         "Saldakonti dobavljača - isplate dobavljačima",
         isplate,
         "Temeljnice: Isključene"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.naslov);
        TfmDokumentSaldakonti* f = Otvori(s.strana, s.vrsta);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Caption(), s.naslov);
        EXPECT_EQ(Naslovi(f->grdGlava), s.stupci);
        // The font colour belongs to the first column's text, while Color is its background; both
        // are checked so that a red cell with plain text would fail.
        EXPECT_EQ(f->grdGlava->Columns()[0]->ShownFont().Color, clRed) << "a red \"DA\" on the grid's background";
        EXPECT_EQ(f->grdGlava->Columns()[0]->Color, clWindow);
        EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled");
        EXPECT_EQ(f->sb->Panels()[1].Text, s.temeljnice);
        EXPECT_FALSE(f->bbPrijenos->Visible());
        EXPECT_EQ(f->Stanje(), rsPregled);
        EXPECT_FALSE(f->paGlava->Enabled());
        EXPECT_FALSE(f->paTipkeGlava->Visible());
        // Payments have no voucher lines here, which agrees with the "Isključene" expected in
        // their status panel.
        EXPECT_EQ(f->paDonji->Visible(), s.vrsta != vdUplata);
        EXPECT_TRUE(f->bbIzlaz->Enabled());
        // These members are null in the windows that lack the field: deTip exists for invoices
        // only, deBrojOdDob for supplier invoices only. Code shared by the six windows has to test
        // them before use.
        EXPECT_EQ(f->deTip != nullptr, s.vrsta == vdRacun);
        EXPECT_EQ(f->deBrojOdDob != nullptr, s.vrsta == vdRacun && s.strana.dobavljaci);
        // The component's name depends on the side, yet the lookup must give the very object the
        // common member points to.
        EXPECT_EQ(f->FindComponent(s.strana.dobavljaci ? "deBrojTemeljniceDnedob" : "deBrojTemeljniceDnekup"),
                  f->deBrojTemeljniceGlave);
        // The first window is still alive at this point, and it has to be: after a delete, a new
        // window could get the same address and the comparison would prove nothing. Both are
        // deleted afterwards, so the next case starts without them.
        TfmDokumentSaldakonti* drugi = Otvori(s.strana, s.vrsta);
        EXPECT_NE(drugi, f) << "every menu call opens a new window";
        delete drugi;
        delete f;
    }
}

// The three panels are stacked, so a head field lower than its panel would be cut off by the
// buttons. Hidden controls are measured as well, since a switch may show them.
TEST_F(Prozori, EveryHeadFieldLiesInsideItsPanelAboveTheButtonsAndTheLines)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()})
        for (int vrsta : {vdRacun, vdObavijest, vdUplata}) {
            SCOPED_TRACE(KlasaDokumenta(*s, vrsta));
            TfmDokumentSaldakonti* f = Otvori(*s, vrsta);
            ASSERT_NE(f, nullptr);
            for (int i = 0; i < f->paGlava->ControlCount(); ++i) {
                TControl* c = f->paGlava->Controls(i);
                EXPECT_LE(c->Top() + c->Height(), f->paGlava->Height()) << c->Name() << " is cut off";
            }
            // The button panel must touch the head panel exactly, while the lines panel may leave
            // a gap below the buttons.
            EXPECT_EQ(f->paTipkeGlava->Top(), f->paGlava->Top() + f->paGlava->Height());
            EXPECT_GE(f->paDonji->Top(), f->paTipkeGlava->Top() + f->paTipkeGlava->Height());
            // Closes the window before the next one opens; f must not be used after this.
            ZatvoriProzore();
        }
}

// At its opening size the screen page shows the head, its buttons and the
// voucher lines' grid with its navigator, with nothing to scroll to.
TEST_F(Prozori, TheOpeningSizeShowsTheLinesGridWithoutScrolling)
{
    realinput::Session sesija;
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()})
        for (int vrsta : {vdRacun, vdObavijest}) {
            SCOPED_TRACE(KlasaDokumenta(*s, vrsta));
            TfmDokumentSaldakonti* f = Otvori(*s, vrsta);
            ASSERT_NE(f, nullptr);
            ASSERT_TRUE(f->paDonji->Visible());
            f->PageControl->SetActivePage(f->pageEkran);
            vcl::views::RefreshAll();
            // A window becomes active some time after it is shown. Real clicks sent before that
            // could land elsewhere, so the test waits for the title and stops if it does not come.
            ASSERT_TRUE(realinput::WaitUntil([f] { return realinput::ActiveWindowTitle() == f->Caption(); }))
                << realinput::ActiveWindowTitle();
            realinput::Click("Ekranski prikaz");
            ASSERT_TRUE(realinput::WaitUntil([f] { return f->PageControl->ActivePage() == f->pageEkran; }));
            EXPECT_TRUE(realinput::SeenWhole("grdStavkeEkran")) << "the window is " << f->Height() << " high";
            EXPECT_TRUE(realinput::SeenWhole("DBNavigator2"));
            ZatvoriProzore();
        }
}

TEST_F(Prozori, SwitchesOffHideTheLinesTheVatFieldsAndTheUnits)
{
    // The switches are written before the window is opened, because the test reads its state
    // straight after opening.
    Prekidac("temeljnice_kup", 0);
    Prekidac("auto_porev_kup", 0);
    TfmDokumentSaldakonti* f = Otvori(StranaKupci(), vdRacun);
    EXPECT_FALSE(f->paDonji->Visible());
    EXPECT_EQ(f->sb->Panels()[1].Text, "Temeljnice: Isključene");
    EXPECT_FALSE(f->deTip->Visible());
    EXPECT_FALSE(f->dePorez->Visible());
    EXPECT_FALSE(f->deJedinica->Visible()) << "gk_jedinice is off";
    // Opened under the same switches, the supplier window keeps its lines and VAT field: the two
    // settings ending in "_kup" act on the customer side only.
    TfmDokumentSaldakonti* dob = Otvori(StranaDobavljaci(), vdRacun);
    EXPECT_TRUE(dob->paDonji->Visible());
    EXPECT_TRUE(dob->deTip->Visible());
    // The member is deTip on both sides, but the component has its own name in this window, so a
    // lookup by name has to use "deTip_ura".
    EXPECT_EQ(dob->deTip->Name(), "deTip_ura");
}

TEST_F(Prozori, AsAPickerTheCaptionGetsItsPrefixOnceAndTheTransferHandsBackTheNumber)
{
    // Posting number 1 and document number 15 differ, so the "15" expected below can only be the
    // document number.
    Dokument(StranaKupci(), {{"Knjizenje", Variant(1)}, {"Broj", Variant(15)}, {"Iznos", Variant(250.0)}});
    TfmDokumentSaldakonti* obavijest = Otvori(StranaKupci(), vdObavijest);
    // The notice must be in entry first, as the picked invoice is written into the record being
    // edited.
    ASSERT_TRUE(vcltest::Click(obavijest->bbUnos));
    ASSERT_TRUE(vcltest::Click(obavijest->btBrojRacuna));
    auto* f = dynamic_cast<TfmDokumentSaldakonti*>(FormaKlase("Tfm2100100RacunKup"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Izbornik - Saldakonti kupaca - izlazni računi");
    EXPECT_TRUE(f->bbPrijenos->Visible());
    EXPECT_EQ(f->Pozivatelj(), obavijest);
    // Unlike the menu calls, which open a new window each time, this call meets the picker already
    // open and returns it. The caption must not get a second "Izbornik - ", and the notice must
    // remain the caller, or the transfer would have nowhere to go.
    EXPECT_EQ(Otvori(StranaKupci(), vdRacun, ""), f) << "the open window is re-entered";
    EXPECT_EQ(f->Caption(), "Izbornik - Saldakonti kupaca - izlazni računi");
    EXPECT_EQ(f->Pozivatelj(), obavijest);
    ASSERT_TRUE(vcltest::Click(f->bbPrijenos));
    // Runs the events still queued by the transfer before the notice's fields are read.
    ProcessPendingEvents();
    EXPECT_EQ(obavijest->deBrojRacuna->Text(), "15") << "the document number, not the posting number";
    EXPECT_EQ(obavijest->edIznosRacuna->Text(), "250,00");
    // The number is not the only thing handed over: the notice also takes the partner of the
    // picked invoice.
    EXPECT_EQ(Broj(obavijest->Uredjivanje(), "Partner"), 100);
    // Drops the unsaved notice. A window left in head entry refuses to close, as
    // TheWindowClosesOnlyInTheBrowseState shows.
    obavijest->Uredjivanje()->Cancel();
}

TEST_F(Prozori, SearchFindsByYearAndNumberAndIgnoresWhatIsNoNumber)
{
    // Postings are numbered in the order added: 1 is 1998/3, 2 is 1998/15, 3 is 1998/20, 4 is
    // 2003/1 and 5 is 2003/2. The expected results below are these posting numbers.
    int k = 1;
    for (auto [godina, broj] :
         {std::pair{1998, 3}, std::pair{1998, 15}, std::pair{1998, 20}, std::pair{2003, 1}, std::pair{2003, 2}})
        Dokument(StranaKupci(), {{"Knjizenje", Variant(k++)}, {"Godina", Variant(godina)}, {"Broj", Variant(broj)}});
    // Posting 6 is a payment with the same year and number as invoice 2. It must neither be
    // counted nor found in the invoice window.
    Dokument(StranaKupci(),
             {{"Knjizenje", Variant(k++)}, {"Dokument", Variant(3)}, {"Godina", Variant(1998)}, {"Broj", Variant(15)}});
    TfmDokumentSaldakonti* f = Otvori(StranaKupci(), vdRacun);
    EXPECT_EQ(f->Pregled()->RecordCount(), 5) << "only invoices";
    EXPECT_EQ(Broj(f->Pregled(), "Knjizenje"), 5) << "on the last document";
    f->cbTrazi->SetItemIndex(2);
    struct Slucaj {
        const char* tekst;
        int knjizenje;
    };
    // The order of the cases matters. "1998" alone goes to the first document of that year,
    // posting 1, and the two entries after it, which hold no number, are expected to leave the
    // cursor there. "2003;2" then shows that the search still works.
    for (const Slucaj& s :
         {Slucaj{"1998;15", 2}, Slucaj{"1998", 1}, Slucaj{"", 1}, Slucaj{"x;y", 1}, Slucaj{"2003;2", 5}}) {
        SCOPED_TRACE(s.tekst);
        f->edTrazi->SetText(s.tekst);
        EXPECT_EQ(Broj(f->Pregled(), "Knjizenje"), s.knjizenje);
    }
    f->cbTrazi->SetItemIndex(0);
    f->edTrazi->SetText("1");
    EXPECT_EQ(Broj(f->Pregled(), "Knjizenje"), 4) << "number 1 of the business year";
    // This choice searches by date; a text that is no date leaves the cursor on posting 4 from the
    // search before.
    f->cbTrazi->SetItemIndex(1);
    f->edTrazi->SetText("nije datum");
    EXPECT_EQ(Broj(f->Pregled(), "Knjizenje"), 4);
    // This choice searches by posting number. The 3 finds posting 3, which is document 1998/20,
    // and not document number 3, which is posting 1.
    f->cbTrazi->SetItemIndex(3);
    f->edTrazi->SetText("3");
    EXPECT_EQ(Broj(f->Pregled(), "Knjizenje"), 3);
}

TEST_F(Prozori, CalculatedColumnsSumMatchingsInFixedPointAndNameMissingPartners)
{
    const StranaSaldakonti& s = StranaKupci();
    Dokument(s, {{"Knjizenje", Variant(1)}, {"Broj", Variant(1)}, {"Iznos", Variant(100.0)}});
    Dokument(s, {{"Knjizenje", Variant(2)}, {"Broj", Variant(2)}, {"Iznos", Variant(100.0)}});
    // Partner 1234 is not in the register, and voucher number 0 is the case shown as "PS".
    Dokument(s,
             {{"Knjizenje", Variant(3)},
              {"Broj", Variant(3)},
              {"Iznos", Variant(0.3)},
              {"Partner", Variant(1234)},
              {"BrojTemeljnice", Variant(0)}});
    Dokument(s, {{"Knjizenje", Variant(4)}, {"Broj", Variant(4)}, {"BrojTemeljnice", Variant(7)}});
    // Invoice 1 is matched by 60 + 40 = 100, its full amount. Invoice 2 gets 60 + 39.99 = 99.99,
    // one cent short. Invoice 3 gets 0.1 + 0.2, which in binary floating point is slightly more
    // than 0.3 and would not equal the amount without fixed-point sums.
    Zatvaranje(s, 1, 10, 60.0);
    Zatvaranje(s, 1, 11, 40.0);
    Zatvaranje(s, 2, 10, 60.0);
    Zatvaranje(s, 2, 11, 39.99);
    Zatvaranje(s, 3, 10, 0.1);
    Zatvaranje(s, 3, 11, 0.2);
    TfmDokumentSaldakonti* f = Otvori(s, vdRacun);
    TTable* p = f->Pregled();
    struct Slucaj {
        int knjizenje;
        const char* zatvoren;
        const char* partner;
        const char* temeljnica;
    };
    // A fully matched invoice shows "+", any other the sum matched so far, which is "0,00" for
    // invoice 4 without matchings. Postings 1 and 2 set no partner or voucher, so theirs are the
    // helper's defaults.
    for (const Slucaj& c : {Slucaj{1, "+", "100 Alfa d.o.o.", "1"},
                            Slucaj{2, "99,99", "100 Alfa d.o.o.", "1"},
                            Slucaj{3, "+", "1234 partnera nema u evidenciji!!!", "PS"},
                            Slucaj{4, "0,00", "100 Alfa d.o.o.", "7"}}) {
        SCOPED_TRACE(c.knjizenje);
        // The calculated fields belong to the current record, so a failed Locate must stop the
        // test; the checks would otherwise read another row.
        ASSERT_TRUE(p->Locate("Knjizenje", {Variant(c.knjizenje)}));
        EXPECT_EQ(p->FieldByName("cfZatvoren")->AsString(), c.zatvoren);
        EXPECT_EQ(p->FieldByName("cfPartneriNaziv")->AsString(), c.partner);
        EXPECT_EQ(p->FieldByName("cfBrojTemeljnice")->AsString(), c.temeljnica);
    }
}

TEST_F(Prozori, NoticesAndPaymentsShowTheirInvoiceAndStatementTakingTheLiveIdentity)
{
    const StranaSaldakonti& s = StranaKupci();
    Dokument(s,
             {{"Knjizenje", Variant(1)},
              {"Godina", Variant(1998)},
              {"Broj", Variant(15)},
              {"Datum", Variant(EncodeDate(1998, 1, 2))}});
    // Marks posting 1 as cancelled through BrojStorniranogKnjizenja. Posting 3 below then reuses
    // the identity 1998/15 with a later date, so year and number alone match two invoices.
    Dokument(s, {{"Knjizenje", Variant(2)}, {"Dokument", Variant(4)}, {"BrojStorniranogKnjizenja", Variant(1)}});
    Dokument(s,
             {{"Knjizenje", Variant(3)},
              {"Godina", Variant(1998)},
              {"Broj", Variant(15)},
              {"Datum", Variant(EncodeDate(1998, 3, 12))}});
    Dokument(s,
             {{"Knjizenje", Variant(4)},
              {"Dokument", Variant(2)},
              {"GodinaRacuna", Variant(1998)},
              {"BrojRacuna", Variant(15)}});
    // No invoice has the number 1998/16, which gives the "Nema računa" case.
    Dokument(s,
             {{"Knjizenje", Variant(5)},
              {"Dokument", Variant(2)},
              {"GodinaRacuna", Variant(1998)},
              {"BrojRacuna", Variant(16)}});
    // Payment kind 7 is not added to the code list here, so the window falls back to the number
    // itself: "7 - 12". Kind 2 is added below with the short name "GOT" and shows that instead.
    Dokument(s,
             {{"Knjizenje", Variant(6)},
              {"Dokument", Variant(3)},
              {"NacinPlacanja", Variant(7)},
              {"BrojIzvoda", Variant(12)}});
    Vrijednost("nacini_placanja", 2, "Gotovina", "GOT");
    Dokument(s,
             {{"Knjizenje", Variant(7)},
              {"Dokument", Variant(3)},
              {"NacinPlacanja", Variant(2)},
              {"BrojIzvoda", Variant(3)}});
    TfmDokumentSaldakonti* o = Otvori(s, vdObavijest);
    // The date tells which invoice was chosen: posting 3 is of 12.03.1998, the cancelled posting 1
    // of 02.01.1998.
    ASSERT_TRUE(o->Pregled()->Locate("Knjizenje", {Variant(4)}));
    EXPECT_EQ(o->Pregled()->FieldByName("cfStorniraniDokument")->AsString(), "1998/15 od 12.03.1998")
        << "the reissue, not the cancelled invoice of the same number";
    ASSERT_TRUE(o->Pregled()->Locate("Knjizenje", {Variant(5)}));
    EXPECT_EQ(o->Pregled()->FieldByName("cfStorniraniDokument")->AsString(), "Nema računa");
    TfmDokumentSaldakonti* u = Otvori(s, vdUplata);
    ASSERT_TRUE(u->Pregled()->Locate("Knjizenje", {Variant(6)}));
    EXPECT_EQ(u->Pregled()->FieldByName("cfBrojIzvoda")->AsString(), "7 - 12");
    ASSERT_TRUE(u->Pregled()->Locate("Knjizenje", {Variant(7)}));
    EXPECT_EQ(u->Pregled()->FieldByName("cfBrojIzvoda")->AsString(), "GOT - 3");
    TfmDokumentSaldakonti* r = Otvori(s, vdRacun);
    // The label follows the cursor: it shows on cancelled posting 1 and must vanish again on
    // posting 3, although both carry the same document number.
    ASSERT_TRUE(r->Pregled()->Locate("Knjizenje", {Variant(1)}));
    EXPECT_EQ(r->Pregled()->FieldByName("cfStorniran")->AsString(), "DA");
    EXPECT_TRUE(r->lbStorniran->Visible());
    ASSERT_TRUE(r->Pregled()->Locate("Knjizenje", {Variant(3)}));
    EXPECT_EQ(r->Pregled()->FieldByName("cfStorniran")->AsString(), "");
    EXPECT_FALSE(r->lbStorniran->Visible());
}

TEST_F(Prozori, TheWindowClosesOnlyInTheBrowseState)
{
    TfmDokumentSaldakonti* f = Otvori(StranaKupci(), vdUplata);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Stanje(), rsGlava);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos glave");
    EXPECT_TRUE(f->paGlava->Enabled());
    EXPECT_TRUE(f->paTipkeGlava->Visible());
    EXPECT_FALSE(f->bbIzlaz->Enabled());
    EXPECT_FALSE(f->bbPrijenos->Enabled());
    EXPECT_EQ(f->PageControl->ActivePage(), f->pageEkran);
    // While a head is being entered the window may not close, whether through the exit button,
    // disabled above, or by a direct close query.
    EXPECT_FALSE(f->CloseQuery());
    // Giving up returns to browsing and leaves no trace: the record count stays 0 and closing is
    // allowed again.
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    EXPECT_EQ(f->Stanje(), rsPregled);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled");
    EXPECT_EQ(f->Pregled()->RecordCount(), 0);
    EXPECT_TRUE(f->CloseQuery());
}

}  // namespace

}  // namespace kontaro
