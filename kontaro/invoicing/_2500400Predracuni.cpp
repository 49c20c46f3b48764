// The pro-forma window: its status colours, filter and change, and the
// transfer of a pro-forma into an invoice with its dialog and messages.
#include "kontaro/invoicing/_2500400Predracuni.h"

#include "kontaro/common/Registar.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/invoicing/PrijenosPredracuna.h"
#include "kontaro/invoicing/_2500402PredracuniPrijenos.h"
#include "platform/base/DateFormat.h"
#include "platform/vcl/Application.h"

#include <memory>
#include <optional>

namespace kontaro {

namespace {

// Extends the wholesale invoice window into one for pro-formas. The constructor adds a status
// filter, a status change box and a transfer button to the inherited top panel, then hangs
// handlers on the inherited grid, table and data source; the destructor takes them off again. The
// handlers work on the current record of Glave(), and PrikaziStatus brings the status box back in
// line with it after a move, a filter or a transfer. Writing a status and making an invoice both
// happen only between ZakljucajTablice and OtkljucajTablice.
const bool registrirana = RegistrirajKlasu<Tfm2500400Predracuni>("Tfm2500400Predracuni");

// An empty status counts as active.
bool Aktivan(TDataSet& pred)
{
    return pred.FieldByName("Status_pred")->AsInteger() == 0;
}

}  // namespace

Tfm2500400Predracuni::Tfm2500400Predracuni(TComponent* AOwner) : Tfm2500300RacuniVP(AOwner, true)
{
    (void)registrirana;
    HelpContext = 250040000;
    // The panel belongs to the base window and is found by its component name. It grows by 28
    // pixels to hold the new row, whose controls start at y 64.
    auto* paVrh = dynamic_cast<TPanel*>(FindComponent("paVrh"));
    paVrh->SetHeight(paVrh->Height() + 28);
    bbPrijenosURacun = MakeControl<TBitBtn>(this, paVrh, "bbPrijenosURacun", 520, 64, 110, 25);
    bbPrijenosURacun->SetCaption("Prijenos u &Rn");
    bbPrijenosURacun->SetHint("Iz tekućeg predračuna napravi račun");
    bbPrijenosURacun->ShowHint = true;
    // The label stands at x and the list 100 pixels further on. The first pair therefore takes 8
    // to 288 (list at 108, 180 wide) and the second 296 to 496, which leaves room for the button
    // at 520.
    const auto popis = [this, paVrh](const char* ime,
                                     const char* natpis,
                                     int x,
                                     int sirina,
                                     const char* savjet,
                                     std::initializer_list<const char*>
                                         stavke) {
        auto* l = MakeControl<TLabel>(this, paVrh, std::string("lb") + ime, x, 69, 96, 13);
        l->SetCaption(natpis);
        auto* c = MakeControl<TComboBox>(this, paVrh, ime, x + 100, 65, sirina, 21);
        c->Style = csDropDownList;
        c->SetHint(savjet);
        c->ShowHint = true;
        for (const char* s : stavke) c->Items().Add(s);
        l->FocusControl = c;
        return c;
    };
    cbStatus_pred = popis("cbStatus_pred",
                          "U&ključi u prikaz",
                          8,
                          180,
                          "Filtriranje prikaza predračuna",
                          {"sve predračune", "samo aktivne predračune", "samo neaktivne predračune"});
    cbPromjenaStatus_pred = popis(
        "cbPromjenaStatus_pred", "Promjena statusa", 296, 100, "Promjena statusa predračuna", {"aktivan", "neaktivan"});
    // Chosen before OnChange is assigned, so the starting value cannot set off a filter run while
    // the window is still being built.
    cbStatus_pred->SetItemIndex(0);
    cbStatus_pred->OnChange = [this](TObject* s) { cbStatus_predChange(s); };
    cbPromjenaStatus_pred->OnClick = [this](TObject* s) { cbPromjenaStatus_predClick(s); };
    bbPrijenosURacun->OnClick = [this](TObject* s) { bbPrijenosURacunClick(s); };

    // The font colour has to be set before DefaultDrawColumnCell, which draws the cell's text with
    // it.
    grdGlava->OnDrawColumnCell = [this](TObject*, const TRect& r, int stupac, TColumn* c, TGridDrawState s) {
        if (TCanvas* platno = grdGlava->Canvas()) platno->Font.Color = Aktivan(*Glave()) ? clGreen : clRed;
        grdGlava->DefaultDrawColumnCell(r, stupac, c, s);
    };
    // Index 1 keeps the active records and index 2 the inactive ones. Index 0 would also compare
    // as "inactive", so "all" works only because cbStatus_predChange switches filtering off for
    // it.
    Glave()->OnFilterRecord = [this](TDataSet& pred, bool& prihvati) {
        prihvati = (cbStatus_pred->ItemIndex() == 1) == Aktivan(pred);
    };
    TDataSource* izvor = pregled_.Izvor(IzvorGlava());
    // The handler already on the source is kept and runs first. A null field means that the record
    // as a whole changed, not one of its fields, and only then is the status box redrawn.
    izvor->OnDataChange = [this, prije = izvor->OnDataChange](TDataSource& ds, TField* polje) {
        if (prije) prije(ds, polje);
        if (!polje) PrikaziStatus();
    };
    // Repeated here because a virtual call made during the base constructor cannot reach this
    // class's override, so the transfer button would miss its state.
    PostaviStanje(Mod());
    PrikaziStatus();
}

Tfm2500400Predracuni::~Tfm2500400Predracuni()
{
    // These handlers capture this, while the grid, table and source are still in use by the base
    // destructor, which runs later. Without the clearing they could call into a part of the object
    // already destroyed.
    grdGlava->OnDrawColumnCell = nullptr;
    Glave()->OnFilterRecord = nullptr;
    pregled_.Izvor(IzvorGlava())->OnDataChange = nullptr;
}

void Tfm2500400Predracuni::PostaviStanje(int stanje)
{
    Tfm2500300RacuniVP::PostaviStanje(stanje);
    if (bbPrijenosURacun) bbPrijenosURacun->SetEnabled(stanje == kPregled);
}

void Tfm2500400Predracuni::PrikaziStatus()
{
    if (!cbPromjenaStatus_pred) return;
    try {
        // An empty list shows no choice (-1). Any status other than 0 is shown as index 1,
        // "neaktivan".
        cbPromjenaStatus_pred->SetItemIndex(Glave()->IsEmpty() ? -1 : Aktivan(*Glave()) ? 0 : 1);
    } catch (const std::exception&) {}
}

void Tfm2500400Predracuni::cbStatus_predChange(TObject*)
{
    CekajProzor("otvori", {"", "Filtriranje predračuna..."});
    try {
        Glave()->SetFiltered(cbStatus_pred->ItemIndex() > 0);
        Glave()->Refresh();
    } catch (const std::exception&) {}
    CekajProzor("zatvori", {});
    PrikaziStatus();
}

void Tfm2500400Predracuni::cbPromjenaStatus_predClick(TObject*)
{
    TTable* p = Glave();
    if (p->IsEmpty() || cbPromjenaStatus_pred->ItemIndex() < 0) return;
    // The list index is the stored value: 0 active, 1 inactive. It is kept in a local because a
    // data change during the edit can run PrikaziStatus, which rewrites the box.
    const int status = cbPromjenaStatus_pred->ItemIndex();
    if (!ZakljucajTablice({pregled_.taLockFakt})) {
        PrikaziStatus();
        return;
    }
    try {
        p->Edit();
        p->FieldByName("Status_pred")->SetAsInteger(status);
        p->Post();
    } catch (const std::exception&) {
        // The record leaves edit mode before the lock is released, so no half-made change stays
        // open on it.
        if (p->State() == dsEdit) p->Cancel();
        OtkljucajTablice({pregled_.taLockFakt});
        PorukaDlg({"Obavijest"},
                  {"OK"},
                  "Neuspjela promjena statusa predračuna!\nVjerovatno je zauzet od strane drugog korisnika!");
        PrikaziStatus();
        return;
    }
    OtkljucajTablice({pregled_.taLockFakt});
    grdGlava->Invalidate();
    cbPromjenaStatus_pred->SetItemIndex(status);
}

void Tfm2500400Predracuni::bbPrijenosURacunClick(TObject*)
{
    TTable* pred = Glave();
    if (pred->IsEmpty()) return;
    if (!Aktivan(*pred)) {
        PorukaDlg({"Obabvijest"}, {"&Prekid"}, "Predračun je označen kao neaktivan!");
        return;
    }
    int odgovor = 2;
    {
        auto dijalog = std::make_unique<Tfm2500402PredracuniPrijenos>(Application);
        dijalog->Pokreni(int(pred->FieldByName("Godina")->AsInteger()),
                         int(pred->FieldByName("Broj")->AsInteger()),
                         pred->FieldByName("Datum")->AsDateTime());
        odgovor = dijalog->ShowModal();
    }
    if (odgovor != 1) {
        IzabranaVrijednost = Variant::Null();
        return;
    }
    TDateTime datum;
    // The date comes back as text through the shared IzabranaVrijednost. It is emptied straight
    // after reading, so the next user of that variable does not find an old date there.
    const bool imaDatum = TryStrToDate(IzabranaVrijednost.AsString(), datum);
    IzabranaVrijednost = Variant::Null();
    if (!imaDatum) return;

    CekajProzor("otvori", {"", "Prijenos predračuna u toku..."});
    // Stays empty both when the locks are not obtained and when the transfer throws; either way
    // the user gets the message of a failed or partial transfer at the end.
    std::optional<IshodPrijenosa> ishod;
    if (ZakljucajTablice({pregled_.taLockFakt, pregled_.taLockPorev})) {
        try {
            const bool uKnjigu = CitajPrekidacParIzTablice("auto_porev_fakt", "", pregled_.taPrekidPar).AsBoolean();
            ishod = PrenesiPredracun({.irnv = pregled_.taIrnv,
                                      .irnvSt = pregled_.taIrnvSt,
                                      .predSt = trazenje_.taPredSt,
                                      .ira = pregled_.taIra,
                                      .partneri = trazenje_.taPartneri},
                                     pred,
                                     datum,
                                     uKnjigu);
        } catch (const std::exception&) {
            ishod.reset();
        }
        // Reached after success and after a caught exception alike, since the switch is also read
        // inside the try. Both locks are thus given back in each case.
        OtkljucajTablice({pregled_.taLockFakt, pregled_.taLockPorev});
    }
    CekajProzor("zatvori", {});
    // The book's notice waits for its answer: the user must see that the book needs a hand.
    if (ishod && !ishod->greskaKnjige.empty()) PorukaDlg({"Obavijest"}, {"OK"}, ishod->greskaKnjige);
    if (ishod)
        PorukaDlg({"Obavijest", "kraj"},
                  {"OK"},
                  "Prijenos je uspješno završen!\nKreiran je račun " + std::to_string(ishod->godina) + "/" +
                      std::to_string(ishod->broj) + (ishod->uKnjizi ? "\nRačun je uspješno upisan u knjigu I-RA" : ""));
    else
        PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Neuspješan ili djelomičan prijenos!");
    try {
        pred->Refresh();
    } catch (const std::exception&) {}
    grdGlava->Invalidate();
    PrikaziStatus();
}

}  // namespace kontaro
