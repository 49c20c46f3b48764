// The print request of the municipalities ("Općine - izvještaji", tab "Popis općina"): title, order
// by code or name, all municipalities or a range of the chosen order.
#include "kontaro/registers/_1501101OpcineRepUpit.h"

#include "kontaro/common/_0010000Func.h"
#include "kontaro/registers/_1501102OpcineRep.h"

namespace kontaro {

namespace {
// Collects the settings for the printed list of municipalities and starts the report. The
// constructor sets up the controls so that an untouched form prints everything by name;
// NapraviIzvjestaj checks the limits in use and passes the form to Tfm1501102OpcineRep, which
// reads the controls directly. PoSifri() decides the order on both sides, so the pair that is
// checked is also the pair that bounds the list. The registration runs during static
// initialisation and lets the form be created from its class name.
const bool registrirana = RegistrirajFormu("Tfm1501101OpcineRepUpit", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm1501101OpcineRepUpit(vlasnik);
});
}  // namespace

Tfm1501101OpcineRepUpit::Tfm1501101OpcineRepUpit(TComponent* AOwner)
    : TfmZahtjevIzvjestaja(AOwner, "Općine - izvještaji", 440, 230)
{
    tsPopisOpcina = DodajStranicu("tsPopisOpcina", "Popis općina");
    TTabSheet* s = tsPopisOpcina;
    lbOpcineNaslov = MakeControl<TLabel>(this, s, "lbOpcineNaslov", 8, 12, 100, 13);
    lbOpcineNaslov->SetCaption("Naslov izvještaja");
    edOpcineNaslov = MakeControl<TEdit>(this, s, "edOpcineNaslov", 112, 8, 290, 21);
    // Only a starting text: whatever the field holds when the report is built becomes its title.
    edOpcineNaslov->SetText("Popis općina");
    lbOpcineNaslov->FocusControl = edOpcineNaslov;
    rgOpcineRedoslijed = MakeControl<TRadioGroup>(this, s, "rgOpcineRedoslijed", 8, 36, 394, 40);
    rgOpcineRedoslijed->SetCaption("Redoslijed ispisa po");
    rgOpcineRedoslijed->Columns = 2;
    // The code order must stay first, because PoSifri() tests for index 0. The captions are added
    // before the selection is set, so that index 1 refers to an existing entry.
    rgOpcineRedoslijed->Items().Add("šifri");
    rgOpcineRedoslijed->Items().Add("nazivu");
    rgOpcineRedoslijed->SetItemIndex(1);
    cbOpcineSve = MakeControl<TCheckBox>(this, s, "cbOpcineSve", 8, 84, 200, 17);
    cbOpcineSve->SetCaption("Ispis svih općina");
    cbOpcineSve->SetChecked(true);
    lbOpcineSifra = MakeControl<TLabel>(this, s, "lbOpcineSifra", 8, 114, 100, 13);
    lbOpcineSifra->SetCaption("od do šifre");
    edOpcineSifraOd = MakeControl<TEdit>(this, s, "edOpcineSifraOd", 112, 110, 80, 21);
    // The second limit begins 8 after the first ends: 112 + 80 + 8 = 200. The name pair below
    // follows the same rule with wider fields, 112 + 140 + 8 = 260.
    edOpcineSifraDo = MakeControl<TEdit>(this, s, "edOpcineSifraDo", 200, 110, 80, 21);
    lbOpcineSifra->FocusControl = edOpcineSifraOd;
    lbOpcineNaziv = MakeControl<TLabel>(this, s, "lbOpcineNaziv", 8, 142, 100, 13);
    lbOpcineNaziv->SetCaption("od do naziva");
    edOpcineNazivOd = MakeControl<TEdit>(this, s, "edOpcineNazivOd", 112, 138, 140, 21);
    edOpcineNazivDo = MakeControl<TEdit>(this, s, "edOpcineNazivDo", 260, 138, 140, 21);
    lbOpcineNaziv->FocusControl = edOpcineNazivOd;
    for (TWinControl* k : std::initializer_list<TWinControl*>{edOpcineNaslov,
                                                              rgOpcineRedoslijed,
                                                              cbOpcineSve,
                                                              edOpcineSifraOd,
                                                              edOpcineSifraDo,
                                                              edOpcineNazivOd,
                                                              edOpcineNazivDo})
        k->TabStop = true;
}

void Tfm1501101OpcineRepUpit::NapraviIzvjestaj(int)
{
    // With the box ticked the limits are left unchecked, as the report then applies no range, so
    // leftover text in them does no harm.
    if (!cbOpcineSve->Checked()) {
        if (PoSifri()) {
            // Code limits are checked as numbers because the report passes them on as a numeric
            // range; name limits go through the check for text entries.
            ProvjeriBroj(edOpcineSifraOd);
            ProvjeriBroj(edOpcineSifraDo);
        } else {
            ProvjeriUnos(edOpcineNazivOd);
            ProvjeriUnos(edOpcineNazivDo);
        }
    }
    // The report reads the form while it is being constructed, so the checks have to come first.
    // It stays a local object until Izvjesti returns, which keeps its tables alive for the
    // handlers that look up county and tax office names.
    Tfm1501102OpcineRep izvjestaj(*this);
    Izvjesti(izvjestaj.ispis.qrIspis);
}

}  // namespace kontaro
