// The print request of a plain register list (tax groups, business units).
#include "kontaro/registers/ZahtjevPopisa.h"

namespace kontaro {

// The base builds the common request window first; this constructor adds its own page and then
// adapts the base's controls. With `redoslijed` false the order group is never made, its pointer
// stays null and PoNazivu answers false.
TfmZahtjevPopisa::TfmZahtjevPopisa(TComponent* AOwner, const std::string& naslov, bool redoslijed)
    : TfmZahtjevIzvjestaja(AOwner, naslov, 440, 130)
{
    tsPopis = DodajStranicu("tsPopis", "Popis");
    lbNaslov = MakeControl<TLabel>(this, tsPopis, "lbNaslov", 8, 12, 100, 13);
    lbNaslov->SetCaption("Naslov izvještaja");
    edNaslov = MakeControl<TEdit>(this, tsPopis, "edNaslov", 112, 8, 290, 21);
    edNaslov->SetText(naslov);
    lbNaslov->FocusControl = edNaslov;
    edNaslov->TabStop = true;
    if (redoslijed) {
        rgRedoslijed = MakeControl<TRadioGroup>(this, tsPopis, "rgRedoslijed", 8, 38, 394, 40);
        rgRedoslijed->SetCaption("Redoslijed ispisa po");
        rgRedoslijed->Columns = 2;
        rgRedoslijed->Items().Add("Šifri");
        rgRedoslijed->Items().Add("Nazivu");
        rgRedoslijed->SetItemIndex(0);
        rgRedoslijed->TabStop = true;
    }
    rgLokacija->SetCaption("Ispis na ");
    // The base's choices are cleared before the new ones go in, and the index is set last because
    // it refers to the new list.
    rgLokacija->Items().Clear();
    rgLokacija->Items().Add("Ekranu");
    rgLokacija->Items().Add("Pisaču");
    rgLokacija->SetItemIndex(0);
    bbIspis->SetCaption("Ispis");
    bbPromjenaPisaca->SetVisible(false);
}

}  // namespace kontaro
