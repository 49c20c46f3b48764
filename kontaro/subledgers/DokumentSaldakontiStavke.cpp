// The voucher lines of a document: the line panel's check, numbering, save,
// delete, renumbering, totals and the gate of its exit.
#include "kontaro/subledgers/DokumentSaldakonti.h"

#include "kontaro/common/PanelStavaka.h"
#include "kontaro/common/StavkaTemeljnice.h"
#include "kontaro/common/_0003000Poruka.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

#include <algorithm>

namespace kontaro {

// --- panel -------------------------------------------------------------------------

void TfmDokumentSaldakonti::NapraviStavke()
{
    // The panel hangs 36 units below the top of the header's button row, so paTipkeGlava must
    // exist before this runs.
    paDonji = MakeControl<TPanel>(this, sbEkran, "paDonji", 0, paTipkeGlava->Top() + 36, 780, 300);
    paStavke = MakeControl<TPanel>(this, paDonji, "paStavke", 0, 0, 780, 84);
    TWinControl* s = paStavke;
    deBrojTemeljnice = Polje(s, "BrojTemeljnice", "Temeljnica", 80, 6, 40);
    // The voucher number is copied from the header when a line is added, so its box stays
    // disabled. PrikaziStanjeStavaka skips it when it switches the other boxes on.
    deBrojTemeljnice->SetEnabled(false);
    deRedbr = Polje(s, "Redbr", "Red br.", 200, 6, 40, 130);
    // The lookup table pointers are held in locals and captured by value because the lambdas
    // outlive this function.
    TTable* konta = pregled_.taKonta;
    Sifra konto = PoljeSifre(
        s,
        "Konto",
        "Konto",
        80,
        32,
        [](const std::string&) { Pozovi1500300Konta(""); },
        [konta](const std::string& sifra) { return SifraINazivKonta(konta, sifra); },
        260);
    deKonto = konto.polje;
    btKonto = konto.gumb;
    edKonto = konto.naziv;
    deKonto->OnKeyPress = [](TObject*, TChar& tipka) { FiltarKonta(tipka); };
    deDuguje = Polje(s, "Duguje", "&Duguje", 80, 58, 100);
    dePotrazuje = Polje(s, "Potrazuje", "&Potražuje", 270, 58, 100, 200);
    deDuguje->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(deDuguje, k, 2); };
    dePotrazuje->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(dePotrazuje, k, 2); };
    TTable* jedinice = pregled_.taJedinice;
    Sifra jedinica = PoljeSifre(
        s,
        "Jedinica",
        "Poslovna jedinica",
        500,
        6,
        [](const std::string& nacin) { Pozovi1500500Jedinice(nacin); },
        [jedinice](const std::string& sifra) -> std::string {
            // The empty test must come first, since std::stoi throws on an empty string. A code
            // with no matching unit gives an empty name.
            if (sifra.empty() || !jedinice->FindKey({Variant(std::stoi(sifra))})) return "";
            return jedinice->FieldByName("Naziv")->AsString();
        },
        160);
    deJedinica = jedinica.polje;
    btJedinica = jedinica.gumb;
    edJedinica = jedinica.naziv;
    lbJedinica = dynamic_cast<TLabel*>(FindComponent("lbJedinica"));
    lbJedinica->SetBounds(390, 9, 106, 13);

    paTipkeStavke = MakeControl<TPanel>(this, paDonji, "paTipkeStavke", 0, 84, 780, 34);
    int x = 8;
    // Each call places one button and moves x on by 90, so buttons 86 wide start at 8, 98, 188 and
    // so on with a gap of 4. x is captured by reference, so the helper must not be kept after this
    // function returns.
    const auto tipka = [this, &x](const char* ime, const char* natpis, const char* savjet) {
        auto* t = MakeControl<TBitBtn>(this, paTipkeStavke, ime, x, 4, 86, 25);
        t->SetCaption(natpis);
        t->SetHint(savjet);
        t->ShowHint = true;
        x += 90;
        return t;
    };
    DodajTipkeStavaka(this, tipka);

    // The strips are stacked by hand: lines at 0, buttons at 84, totals at 118 (84 + 34), grid at
    // 162 (118 + 44). Changing one height means moving everything below it.
    auto* paUkupno = MakeControl<TPanel>(this, paDonji, "paUkupno", 0, 118, 780, 44);
    const UkupnoStavaka u = DodajUkupnoStavaka(this, paUkupno, 110);
    lbUkupnoDuguje = u.duguje;
    lbUkupnoPotrazuje = u.potrazuje;
    lbUkupnoSaldoD = u.saldoD;
    lbUkupnoSaldoP = u.saldoP;

    grdStavkeEkran = DodajGridStavaka(this,
                                      paDonji,
                                      162,
                                      110,
                                      {{"Redbr", "Rbr", 30},
                                       {"cfKontaNaziv", "Konto", 260},
                                       {"Duguje", "Duguje", 90},
                                       {"Potrazuje", "Potražuje", 90},
                                       {"cfJediniceNaziv", "Poslovna jedinica", 180}});
    DBNavigator2 = MakeControl<TDBNavigator>(this, paDonji, "DBNavigator2", 8, 274, 125, 22);
    DBNavigator2->SetVisibleButtons(NavButton(nbFirst) | NavButton(nbPrior) | NavButton(nbNext) | NavButton(nbLast) |
                                    NavButton(nbRefresh));

    PoveziTipkeStavaka(this);
}

void TfmDokumentSaldakonti::IzracunajPoljaStavke(TDataSet& st)
{
    // The namespace prefix is needed, because inside the class the bare name finds this method and
    // hides the free function.
    kontaro::IzracunajPoljaStavke(st, pregled_.taKonta, pregled_.taJedinice);
}

void TfmDokumentSaldakonti::PrikaziStanjeStavaka()
{
    // Outside line entry the status bar and the buttons are left to the form's other states.
    if (stanje_ != rsStavke) return;
    const TDataSetState s = StavkeUredjivanja()->State();
    if (s == dsInactive) {
        sb->Panels()[0].Text = "Neaktivno";
        return;
    }
    // Passing states of the dataset change nothing on the screen; only browse, edit and insert do.
    if (s != dsBrowse && s != dsEdit && s != dsInsert) return;
    const bool unos = s != dsBrowse;
    sb->Panels()[0].Text = s == dsBrowse ? "Pregled stavaka" : s == dsEdit ? "Izmjena stavke" : "Unos stavke";
    sb->Invalidate();
    for (int i = 0; i < paStavke->ControlCount(); ++i)
        if (auto* e = dynamic_cast<TDBEdit*>(paStavke->Controls(i)); e && e != deBrojTemeljnice) e->SetEnabled(unos);
    btKonto->SetEnabled(unos);
    btJedinica->SetEnabled(unos);
    // The grid and navigator are locked while a line is open, since moving the cursor of a
    // TDataSet would post the pending line.
    grdStavkeEkran->SetEnabled(!unos);
    DBNavigator2->SetEnabled(!unos);
    for (TControl* c :
         std::initializer_list<TControl*>{bbUnosStavke, bbIzmjenaStavke, bbBrisanjeStavke, bbRenumStavaka})
        c->SetEnabled(!unos);
    for (TControl* c : std::initializer_list<TControl*>{bbSpremiStavke, bbSljedeciStavke, bbOdustaniStavke})
        c->SetEnabled(unos);
}

// --- check -------------------------------------------------------------------------

void TfmDokumentSaldakonti::OdbijStavku(const std::string& tekst, TWinControl* kontrola)
{
    PorukaDlg({""}, {"OK"}, tekst);
    // Focus has to be set before Abort, which throws EAbort and so never returns. When that
    // exception comes out of Post, SpremiStavku turns it into false.
    FokusNa(kontrola);
    Abort();
}

void TfmDokumentSaldakonti::ProvjeriStavku()
{
    PageControl->SetActivePage(pageEkran);
    TTable* s = StavkeUredjivanja();
    // A unit counts as entered only when the field is neither null nor zero. The typed text is
    // passed along as well.
    const TField* j = s->FieldByName("Jedinica");
    const std::optional<Odbijanje> o = ProvjeriStavkuTemeljnice(pregled_.taKonta,
                                                                pregled_.taJedinice,
                                                                deKonto->Text(),
                                                                IznosPolja(s->FieldByName("Duguje")),
                                                                IznosPolja(s->FieldByName("Potrazuje")),
                                                                !j->IsNull() && j->AsInteger() != 0,
                                                                deJedinica->Text());
    // Refusals on Konto and Duguje go to their own boxes; whatever other field is named, focus
    // goes to the unit.
    if (o) OdbijStavku(o->poruka, o->polje == "Konto" ? deKonto : o->polje == "Duguje" ? deDuguje : deJedinica);
}

// --- lines -------------------------------------------------------------------------

TTable* TfmDokumentSaldakonti::StavkeKnjizenja(std::int64_t knjizenje)
{
    // Narrows the shared work cursor to one posting, leaving the cursor that is being edited in
    // place. The range stays on until CancelRange, so callers lift it when they are done.
    TTable* rad = Stavke(rad_);
    rad->CancelRange();
    rad->SetIndexName("knjizenje_redbr");
    rad->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
    return rad;
}

void TfmDokumentSaldakonti::bbUnosStavkeClick(TObject*)
{
    TTable* u = Uredjivanje();
    const std::int64_t knjizenje = u->FieldByName("Knjizenje")->AsInteger();
    TTable* rad = StavkeKnjizenja(knjizenje);
    std::int64_t redbr = 1;
    if (!rad->IsEmpty()) {
        rad->Last();
        redbr = rad->FieldByName("Redbr")->AsInteger() + 1;
    }
    rad->CancelRange();
    TTable* s = StavkeUredjivanja();
    s->Last();  // the new line shows under the posting's last one
    s->Append();
    s->FieldByName("DokumTem")->SetValue(u->FieldByName("DokumTem")->Value());
    s->FieldByName("BrojTemeljnice")->SetValue(u->FieldByName("BrojTemeljnice")->Value());
    s->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
    s->FieldByName("Redbr")->SetAsInteger(redbr);
    // The first line is offered the whole header amount. For a supplier invoice of 100.00 it goes
    // to Potrazuje; in the other cases it goes to Duguje.
    if (redbr == 1) {
        const bool potrazuje = strana_.dobavljaci && vrsta_ == vdRacun;
        s->FieldByName(potrazuje ? "Potrazuje" : "Duguje")->SetValue(u->FieldByName("Iznos")->Value());
    }
    PageControl->SetActivePage(pageEkran);
    FokusNa(deKonto);
}

void TfmDokumentSaldakonti::bbIzmjenaStavkeClick(TObject*)
{
    TTable* u = Uredjivanje();
    TTable* rad = StavkeKnjizenja(u->FieldByName("Knjizenje")->AsInteger());
    const bool prazno = rad->IsEmpty();
    rad->CancelRange();
    // Without this exit, Edit on an empty dataset would start an insert, and the new line would
    // lack its posting keys and number.
    if (prazno) return;
    StavkeUredjivanja()->Edit();
    FokusNa(deKonto);
}

bool TfmDokumentSaldakonti::SpremiStavku()
{
    TTable* s = StavkeUredjivanja();
    // With nothing open there is nothing to save, and that counts as success. False means that
    // Post was aborted; other exceptions pass on to the caller.
    if (s->State() != dsInsert && s->State() != dsEdit) return true;
    try {
        s->Post();
    } catch (const EAbort&) {
        return false;
    }
    StavkePregleda()->Refresh();
    PrikaziSaldoStavaka();
    return true;
}

void TfmDokumentSaldakonti::bbSpremiStavkeClick(TObject*)
{
    if (SpremiStavku()) FokusNa(bbUnosStavke);
}

void TfmDokumentSaldakonti::bbSljedeciStavkeClick(TObject* o)
{
    TTable* s = StavkeUredjivanja();
    // The state and the focused control are read before saving, because Post puts the dataset back
    // into browse.
    const bool izmjena = s->State() == dsEdit;
    TWinControl* aktivna = ActiveControl();
    if (!SpremiStavku()) return;
    if (!izmjena) {
        bbUnosStavkeClick(o);
        return;
    }
    s->Next();
    // Next on the last line sets Eof, so the walk through the lines ends there with nothing
    // opened.
    if (s->Eof()) return;
    bbIzmjenaStavkeClick(o);
    // bbIzmjenaStavkeClick puts focus on the account, so it is moved back here. The user can thus
    // correct the same column line after line.
    FokusNa(aktivna);
}

void TfmDokumentSaldakonti::bbOdustaniStavkeClick(TObject*)
{
    StavkeUredjivanja()->Cancel();
    FokusNa(bbUnosStavke);
}

void TfmDokumentSaldakonti::bbBrisanjeStavkeClick(TObject*)
{
    // The result 2 is the second button, Prekid, and leaves the line alone.
    if (PorukaDlg({"Obavijest"}, {"&Brisanje", "&Prekid"}, "Brisanje tekuće stavke!") == 2) return;
    TTable* rad = StavkeKnjizenja(Uredjivanje()->FieldByName("Knjizenje")->AsInteger());
    const bool prazno = rad->IsEmpty();
    rad->CancelRange();
    if (prazno) return;
    TTable* s = StavkeUredjivanja();
    try {
        s->Delete();
    } catch (const std::exception&) {
        // The dataset must be back in browse before the refreshes below, which run after a failed
        // delete too.
        if (s->State() != dsBrowse) s->Cancel();
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
    }
    StavkePregleda()->Refresh();
    s->Refresh();
    PrikaziSaldoStavaka();
}

void TfmDokumentSaldakonti::bbRenumStavakaClick(TObject*)
{
    TTable* rad = StavkeKnjizenja(Uredjivanje()->FieldByName("Knjizenje")->AsInteger());
    std::vector<Variant> redovi;
    // The record keys are gathered first, because writing Redbr moves rows within the index that
    // is being walked.
    for (rad->First(); !rad->Eof(); rad->Next()) redovi.push_back(rad->FieldByName("Record")->Value());
    try {
        for (std::size_t i = redovi.size(); i-- > 0;) {
            if (!rad->Locate("Record", {redovi[i]})) break;
            rad->Edit();
            rad->FieldByName("Redbr")->SetAsInteger(std::int64_t(i) + 1);
            rad->Post();
        }
    } catch (const std::exception&) {
        // After an error the open row is cancelled, while rows already posted keep their new
        // numbers.
        if (rad->State() != dsBrowse) rad->Cancel();
    }
    rad->CancelRange();
    StavkePregleda()->Refresh();
    StavkeUredjivanja()->Refresh();
}

void TfmDokumentSaldakonti::bbIzlazStavkeClick(TObject*)
{
    TTable* s = StavkeUredjivanja();
    if (s->State() == dsInsert || s->State() == dsEdit) s->Cancel();
    TTable* u = Uredjivanje();
    // The key is read before the header is cancelled, since cancelling an insert drops that
    // record. It then serves to find the posting in the overview.
    const std::int64_t knjizenje = u->FieldByName("Knjizenje")->AsInteger();
    if (u->State() == dsEdit || u->State() == dsInsert) u->Cancel();
    PostaviStanje(rsPregled);
    Pregled()->Locate("Knjizenje", {Variant(knjizenje)});
}

// --- totals ------------------------------------------------------------------------

void TfmDokumentSaldakonti::Saldo(std::int64_t knjizenje, bool izlaz)
{
    TTable* rad = Stavke(rad_);
    rad->CancelRange();
    rad->SetIndexName("knjizenje_redbr");
    // Lands on the first line whose key is not below the posting's. If the posting has no lines,
    // this is a later posting or the end, the loop does not run and the totals are zero.
    rad->FindNearest({Variant(knjizenje)});
    Currency d, p;
    TField* kn = rad->FieldByName("Knjizenje");
    TField* duguje = rad->FieldByName("Duguje");
    TField* potrazuje = rad->FieldByName("Potrazuje");
    for (; !rad->IsEmpty() && !rad->Eof() && kn->AsInteger() == knjizenje; rad->Next()) {
        d = d + IznosPolja(duguje);
        p = p + IznosPolja(potrazuje);
    }
    lbUkupnoDuguje->SetCaption(FormatIznosa(d));
    lbUkupnoPotrazuje->SetCaption(FormatIznosa(p));
    // At most one balance label is filled: debit 150 and credit 100 show 50 on the debit side and
    // nothing on the other. Equal sums leave both empty.
    lbUkupnoSaldoD->SetCaption(d > p ? FormatIznosa(d - p) : "");
    lbUkupnoSaldoP->SetCaption(p > d ? FormatIznosa(p - d) : "");
    // Exit opens only when both sides agree and match the header amount. With a header of 100,
    // lines of 60 and 60 balance but keep it shut. When izlaz is false the button is not touched.
    if (izlaz) bbIzlazStavke->SetEnabled(d == p && d == IznosPolja(Uredjivanje()->FieldByName("Iznos")));
}

void TfmDokumentSaldakonti::PrikaziSaldoStavaka()
{
    Saldo(Uredjivanje()->FieldByName("Knjizenje")->AsInteger(), true);
}

void TfmDokumentSaldakonti::PrikaziSaldoPregleda()
{
    try {
        TTable* p = Pregled();
        if (p->IsEmpty()) {
            // An empty overview has no key to read, so -1 stands in as a posting number without
            // lines and the labels show zero totals.
            Saldo(-1, false);
            return;
        }
        Saldo(p->FieldByName("Knjizenje")->AsInteger(), false);
    } catch (const std::exception&) {
        // the labels keep what they showed
    }
}

}  // namespace kontaro
