// The print request of payment orders ("Virmani - ispis").
#include "kontaro/payment_orders/_5000101VirmaniRepUpit.h"

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/payment_orders/_5000102VirmaniRep.h"

namespace kontaro {

namespace {

// Registers the request window under its class name while the program starts, so that it can be
// made from that name. Its constructor lays out the choices on one page; a report is made from
// them when `NapraviIzvjestaj` runs. The report object reads the window itself, so the controls
// are the single store of the choices.
const bool registrirana = RegistrirajFormu("Tfm5000101VirmaniRepUpit", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm5000101VirmaniRepUpit(vlasnik);
});

}  // namespace

Tfm5000101VirmaniRepUpit::Tfm5000101VirmaniRepUpit(TComponent* AOwner)
    : TfmZahtjevIzvjestaja(AOwner, "Virmani - ispis", 420, 200)
{
    tsVirmani = DodajStranicu("tsVirmani", "Virmani");
    TTabSheet* s = tsVirmani;
    rgTipIspisa = MakeControl<TRadioGroup>(this, s, "rgTipIspisa", 8, 6, 384, 56);
    rgTipIspisa->SetCaption("Tip ispisa");
    rgTipIspisa->Items().Add("samo tekući");
    rgTipIspisa->Items().Add("svi označeni virmani");
    // The index follows the order of the `Add` calls, and `SamoTekuci` tests for 1: a new text
    // must not be put before these two.
    rgTipIspisa->SetItemIndex(0);
    lbVirmaniSifra = MakeControl<TLabel>(this, s, "lbVirmaniSifra", 8, 72, 80, 13);
    lbVirmaniSifra->SetCaption("Šifra virmana");
    edVirmaniSifra = MakeControl<TEdit>(this, s, "edVirmaniSifra", 96, 68, 200, 21);
    edVirmaniSifra->SetHint("Šifra tj. naziv virmana");
    btVirmaniSifra = MakeControl<TButton>(this, s, "btVirmaniSifra", 298, 68, 21, 21);
    btVirmaniSifra->SetCaption("...");
    rgTipObrasca = MakeControl<TRadioGroup>(this, s, "rgTipObrasca", 8, 98, 384, 56);
    rgTipObrasca->SetCaption("Tip obrasca za ispis");
    rgTipObrasca->Items().Add("pojedinačni (neperforirani) virmani");
    rgTipObrasca->Items().Add("perforirani virmani u traci");
    rgTipObrasca->SetItemIndex(0);
    for (TWinControl* k : std::initializer_list<TWinControl*>{rgTipIspisa, edVirmaniSifra, rgTipObrasca})
        k->TabStop = true;
    rgLokacija->SetItemIndex(1);  // orders go to the printer unless asked otherwise

    // The code box takes the focus before the orders window opens.
    btVirmaniSifra->OnClick = [this](TObject*) {
        edVirmaniSifra->SetFocus();
        Pozovi5000100Virmani("");
    };
}

// The report takes this text as both ends of its key range.
void Tfm5000101VirmaniRepUpit::PostaviSifruVirmana(const std::string& sifra)
{
    edVirmaniSifra->SetText(sifra);
}

// The report number is ignored, as there is one kind of report here. The report is a local whose
// print handlers point back into it, so it has to outlive the `Izvjesti` call.
void Tfm5000101VirmaniRepUpit::NapraviIzvjestaj(int)
{
    Tfm5000102VirmaniRep izvjestaj(*this);
    Izvjesti(izvjestaj.qrVirmani);
}

}  // namespace kontaro
