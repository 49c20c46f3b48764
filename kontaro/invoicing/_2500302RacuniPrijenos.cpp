// The posting dialog of wholesale invoices: building it, the account checks
// at opening, the criteria and one run with its question, wait window and
// closing message.
#include "kontaro/invoicing/_2500302RacuniPrijenos.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/invoicing/PrijenosRacuna.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// Lets the user choose invoices by number, by date or all together and posts them in one run.
// Initialising this constant registers the form class under its name. The constructor opens the
// tables, reads the `temeljnice_kup` switch and, when it is on, checks the accounts; a problem
// found there disables posting. bbPrijenosClick turns the criteria into an OdabirRacuna, asks,
// hands the work to PrenesiRacune and reports the returned outcome, closing the form only after a
// completed run that posted something.
const bool registrirana = RegistrirajKlasu<Tfm2500302RacuniPrijenos>("Tfm2500302RacuniPrijenos");

// An empty `natpis` skips SetCaption, which is how the edits are made. The test happens at run
// time, so every T used here must still have a SetCaption.
template <class T>
T* Kontrola(TComponent* vlasnik, TWinControl* roditelj, const char* ime, int l, int t, int w, int h,
            const std::string& natpis = {})
{
    T* k = MakeControl<T>(vlasnik, roditelj, ime, l, t, w, h);
    if (!natpis.empty()) k->SetCaption(natpis);
    return k;
}

}  // namespace

Tfm2500302RacuniPrijenos::Tfm2500302RacuniPrijenos(TComponent* AOwner) : TForm(AOwner)
{
    (void)registrirana;
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    HelpContext = 250030200;
    SetBounds(0, 0, 456, 268);
    SetCaption("Prijenos veleprodajnih računa u saldakonti kupaca");

    rgKriterij = Kontrola<TRadioGroup>(this, this, "rgKriterij", 8, 8, 160, 96, "Selekcija računa prema");
    // The order of these entries matters: bbPrijenosClick casts the selected index straight to
    // KriterijRacuna, so index 0 has to mean the number and 1 the date.
    for (const char* stavka : {"broju", "datumu", "svi računi"}) rgKriterij->Items().Add(stavka);
    rgKriterij->SetItemIndex(0);
    lbBroj = Kontrola<TLabel>(this, this, "lbBroj", 184, 12, 200, 13, "Od do broja");
    edBrojOd = Kontrola<TEdit>(this, this, "edBrojOd", 184, 28, 120, 21);
    edBrojDo = Kontrola<TEdit>(this, this, "edBrojDo", 316, 28, 120, 21);
    lbBroj->FocusControl = edBrojOd;
    lbDatum = Kontrola<TLabel>(this, this, "lbDatum", 184, 60, 200, 13, "Od do datuma");
    edDatumOd = Kontrola<TEdit>(this, this, "edDatumOd", 184, 76, 120, 21);
    edDatumDo = Kontrola<TEdit>(this, this, "edDatumDo", 316, 76, 120, 21);
    lbDatum->FocusControl = edDatumOd;
    Label5 = Kontrola<TLabel>(this,
                              this,
                              "Label5",
                              8,
                              116,
                              428,
                              60,
                              "Napomena: računi koji postoje u saldakonti kupaca se preskaču, nakon završenog "
                              "automatskog prijenosa provjerite u kupcima da li je prijenos uspješno proveden.");
    Label5->WordWrap = true;
    bbPrijenos = Kontrola<TBitBtn>(this, this, "bbPrijenos", 236, 196, 96, 25, "Prijenos");
    bbPrijenos->Default = true;
    bbPrijenos->SetHint("Prijenos temeljnice u glavnu knjigu");
    bbPrijenos->ShowHint = true;
    bbIzlaz = Kontrola<TBitBtn>(this, this, "bbIzlaz", 340, 196, 96, 25, "I&zlaz");
    bbPrijenos->OnClick = [this](TObject* s) { bbPrijenosClick(s); };
    bbIzlaz->OnClick = [this](TObject* s) { bbIzlazClick(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    // The form frees itself on closing, so a pointer to it must not be used afterwards.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };

    // The tables must be open before the next steps, which read the switch from rad_.taPrekidPar
    // and check the accounts through rad_.
    OtvoriTablicePrijenosa(rad_, drugi_);
    // Read once and kept, so the account checks below and the later runs work with the same
    // setting.
    temeljnice_ = CitajPrekidacParIzTablice("temeljnice_kup", "", rad_.taPrekidPar).AsBoolean();
    for (TEdit* e : {edBrojOd, edBrojDo, edDatumOd, edDatumDo}) e->SetText("");
    // Each problem gets its own message, and a single one is enough to disable posting. The window
    // still opens, but nothing here enables the button again.
    if (temeljnice_)
        for (const std::string& poruka : ProvjeriKontaPrijenosa(rad_)) {
            PorukaDlg({"Obavijest"}, {"OK"}, poruka);
            bbPrijenos->SetEnabled(false);
        }
}

// OnActivate fires whenever the form becomes active again, not just at opening, so this has to
// tolerate repeated calls.
void Tfm2500302RacuniPrijenos::FormActivate(TObject*)
{
    PreuzmiIzabranuVrijednost(this);
}

void Tfm2500302RacuniPrijenos::bbIzlazClick(TObject*)
{
    Close();  // freed once the click has been handled
}

void Tfm2500302RacuniPrijenos::bbPrijenosClick(TObject*)
{
    // Keeps the result of the account checks in force even if the handler is called directly
    // rather than by a click.
    if (!bbPrijenos->Enabled()) return;
    OdabirRacuna odabir;
    odabir.kriterij = static_cast<KriterijRacuna>(rgKriterij->ItemIndex());
    // The year is set for every criterion, so "svi računi" also carries the current year.
    odabir.godina = TekstUBroj(TekucaGodina);
    try {
        if (odabir.kriterij == KriterijRacuna::Broj) {
            // Both fields are checked before either is converted. An EAbort returns quietly to the
            // dialog with nothing started; other exceptions pass through.
            ProvjeriBroj(edBrojOd);
            ProvjeriBroj(edBrojDo);
            odabir.brojOd = StrToInt(Trim(edBrojOd->Text()));
            odabir.brojDo = StrToInt(Trim(edBrojDo->Text()));
        } else if (odabir.kriterij == KriterijRacuna::Datum) {
            ProvjeriDatum(edDatumOd);
            ProvjeriDatum(edDatumDo);
            odabir.datumOd = StrToDate(edDatumOd->Text());
            odabir.datumDo = StrToDate(edDatumDo->Text());
        }
    } catch (const EAbort&) {
        return;
    }
    PostavkePrijenosa postavke;
    postavke.temeljnice = temeljnice_;
    // Unlike temeljnice_, this setting is read anew for each run.
    postavke.knjigaPdv = KnjigaPdvPrijenosa(rad_.taPrekidPar);
    // Only the second button starts the run; any other result leaves the dialog and its criteria
    // as they were.
    if (PorukaDlg({"Prijenos računa"}, {"Prekid", "Prijenos"}, "Početak prijenosa računa u saldakonti!?") != 2) return;
    CekajProzor("otvori", {"", "Prijenos računa u saldakonti u toku..."});
    const IshodPrijenosaRacuna ishod = PrenesiRacune(rad_, drugi_, odabir, postavke);
    // The wait window may already be closed when the run returns, so the flag is tested first.
    if (CekajOtvoren) CekajProzor("zatvori", {});
    PorukaDlg({"Obavijest", "kraj"}, {"OK"}, PorukaPrijenosa(ishod));
    // The error arrives stored in the outcome. It is rethrown so that HandleException has a
    // current exception to report, after the summary has been shown, and the dialog then stays
    // open.
    if (ishod.greska) {
        try {
            std::rethrow_exception(ishod.greska);
        } catch (const std::exception&) {
            Application->HandleException(this);
        }
        return;
    }
    // A run that ends with `proknjizeno` at 0 keeps the dialog open, so the criteria can be
    // changed and tried again.
    if (ishod.dovrseno && ishod.proknjizeno > 0) Close();
}

}  // namespace kontaro
