// The print request of the classifications ("Klasifikacije - izvještaji", tab "Klasifikacije"):
// title, all classifications or a range of codes.
#include "kontaro/registers/_1500901KlasRepUpit.h"

#include "kontaro/registers/_1500902KlasRep.h"

namespace kontaro {

namespace {
// Collects the title and the range of codes for the printed classifications. The constructor adds
// one page to the request window of the base, and NapraviIzvjestaj hands the form itself to the
// report, which reads the controls directly.
const bool registrirana = RegistrirajFormu(
    "Tfm1500901KlasRepUpit", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1500901KlasRepUpit(vlasnik); });
}  // namespace

Tfm1500901KlasRepUpit::Tfm1500901KlasRepUpit(TComponent* AOwner)
    : TfmZahtjevIzvjestaja(AOwner, "Klasifikacije - izvještaji", 440, 160)
{
    tsKlas = DodajStranicu("tsKlas", "Klasifikacije");
    TTabSheet* s = tsKlas;
    lbKlasNaslov = MakeControl<TLabel>(this, s, "lbKlasNaslov", 8, 12, 100, 13);
    lbKlasNaslov->SetCaption("Naslov izvještaja");
    edKlasNaslov = MakeControl<TEdit>(this, s, "edKlasNaslov", 124, 8, 280, 21);
    edKlasNaslov->SetText("Popis klasifikacija");
    lbKlasNaslov->FocusControl = edKlasNaslov;
    cbKlasSve = MakeControl<TCheckBox>(this, s, "cbKlasSve", 8, 40, 220, 17);
    cbKlasSve->SetCaption("Uključi sve klasifikacije");
    // While ticked, the two bounds are ignored. Once cleared, they limit the table and are printed
    // as a criterion; an upper bound of "12" still lets in "125".
    cbKlasSve->SetChecked(true);
    lbKlas = MakeControl<TLabel>(this, s, "lbKlas", 8, 72, 110, 13);
    lbKlas->SetCaption("Klasifikacije od - do");
    edKlasOd = MakeControl<TEdit>(this, s, "edKlasOd", 124, 68, 136, 21);
    edKlasDo = MakeControl<TEdit>(this, s, "edKlasDo", 268, 68, 136, 21);
    lbKlas->FocusControl = edKlasOd;
    for (TWinControl* k : std::initializer_list<TWinControl*>{edKlasNaslov, cbKlasSve, edKlasOd, edKlasDo})
        k->TabStop = true;
}

// The window has a single page, so the report's number is not needed. The report is local and owns
// its tables, so Izvjesti must be done with it on return.
void Tfm1500901KlasRepUpit::NapraviIzvjestaj(int)
{
    Tfm1500902KlasRep izvjestaj(*this);
    Izvjesti(izvjestaj.ispis.qrIspis);
}

}  // namespace kontaro
