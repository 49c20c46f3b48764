// The print request of the chart of accounts ("Kontni plan - izvještaji", tab "Kontni plan").
#include "kontaro/registers/_1500302KontaRepUpit.h"

#include "kontaro/common/_0010000Func.h"
#include "kontaro/registers/_1500301KontaRep.h"

namespace kontaro {

namespace {
// Puts up the form for a chart printout and runs the report on request. Registration by name at
// program start lets the form be created without the caller knowing its class. The constructor
// fills in the defaults, both kinds of account ticked and the range 0 to 99999999, and the
// report's constructor later reads the controls straight from this form.
const bool registrirana = RegistrirajFormu(
    "Tfm1500302KontaRepUpit", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1500302KontaRepUpit(vlasnik); });
}  // namespace

Tfm1500302KontaRepUpit::Tfm1500302KontaRepUpit(TComponent* AOwner)
    : TfmZahtjevIzvjestaja(AOwner, "Kontni plan - izvještaji", 440, 180)
{
    tsKontniPlan = DodajStranicu("tsKontniPlan", "Kontni plan");
    TTabSheet* s = tsKontniPlan;
    lbNaslovKontniPlan = MakeControl<TLabel>(this, s, "lbNaslovKontniPlan", 8, 12, 100, 13);
    lbNaslovKontniPlan->SetCaption("Naslov izvještaja");
    edNaslovKontniPlan = MakeControl<TEdit>(this, s, "edNaslovKontniPlan", 112, 8, 290, 21);
    edNaslovKontniPlan->SetText("Kontni-računski plan");
    lbNaslovKontniPlan->FocusControl = edNaslovKontniPlan;
    lbKontaOdDo = MakeControl<TLabel>(this, s, "lbKontaOdDo", 8, 44, 170, 13);
    lbKontaOdDo->SetCaption("Konta kartica za ispis od do:");
    edKontoOd = MakeControl<TEdit>(this, s, "edKontoOd", 184, 40, 100, 21);
    edKontoOd->SetText("0");
    edKontoDo = MakeControl<TEdit>(this, s, "edKontoDo", 292, 40, 100, 21);
    edKontoDo->SetText("99999999");
    lbKontaOdDo->FocusControl = edKontoOd;
    cbIspisSintetike = MakeControl<TCheckBox>(this, s, "cbIspisSintetike", 8, 76, 200, 17);
    cbIspisSintetike->SetCaption("Ispis sintetičkih konta");
    cbIspisSintetike->SetChecked(true);
    cbIspisAnalitike = MakeControl<TCheckBox>(this, s, "cbIspisAnalitike", 8, 100, 200, 17);
    cbIspisAnalitike->SetCaption("Ispis analitičkih konta");
    cbIspisAnalitike->SetChecked(true);
    // Labels are left out: they hand the focus on through FocusControl.
    for (TWinControl* k : std::initializer_list<TWinControl*>{
             edNaslovKontniPlan, edKontoOd, edKontoDo, cbIspisSintetike, cbIspisAnalitike})
        k->TabStop = true;
}

void Tfm1500302KontaRepUpit::NapraviIzvjestaj(int)
{
    // Both bounds are checked before the report is built, because its constructor uses their text
    // as the range, changed by nothing but trimming.
    ProvjeriBroj(edKontoOd);
    ProvjeriBroj(edKontoDo);
    // The report is a local object, so the print must be finished with it when Izvjesti returns.
    Tfm1500301KontaRep izvjestaj(*this);
    Izvjesti(izvjestaj.ispis.qrIspis);
}

}  // namespace kontaro
