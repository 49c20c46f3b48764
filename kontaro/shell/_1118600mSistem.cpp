// The menu of the module button "Sistem": every item calls its form's opener.
#include "kontaro/shell/_1118600mSistem.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// Builds the system menu from two kinds of items. Those added with Stavka open a form and carry
// its class name; those added with Radnja call a method of this object and carry none. The switch
// items share two openers, one for program switches and one for the current partner's, and the key
// passed first tells them which group to show. Keys are program values and captions are display
// text, so a caption can change without its key.
Tfm1118600mSistem::Tfm1118600mSistem(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1118600mSistem");
    mSistem = new TMainMenu(this);
    mSistem->SetName("mSistem");
    TMenuItem* g = nullptr;
    g = Glavna(mSistem, "Prekidači");
    Stavka(g, "Sistemski prekidači", "Tfm0004300Prekid", [] { Pozovi0004300Prekid("sist", "Sistemski prekidači"); });
    Stavka(g, "Programski prekidači", "Tfm0004300Prekid", [] { Pozovi0004300Prekid("prog", "Programski prekidači"); });
    Stavka(
        g, "Prekidači glavne knjige", "Tfm0004300Prekid", [] { Pozovi0004300Prekid("gk", "Prekidači glavne knjige"); });
    Stavka(g, "Prekidači obračuna plaća", "Tfm0004300Prekid", [] {
        Pozovi0004300Prekid("op", "Prekidači obračuna plaća");
    });
    Stavka(g, "Prekidači za temeljnice - za tekućeg partnera", "Tfm0004800PrekidPar", [] {
        Pozovi0004800PrekidPar("tem", "Prekidači za temeljnice - za tekućeg partnera");
    });
    Stavka(g, "Prekidači robnog knjigovodstva - za tekućeg partnera", "Tfm0004800PrekidPar", [] {
        Pozovi0004800PrekidPar("robno", "Prekidači robnog knjigovodstva - za tekućeg partnera");
    });
    Crta(g);
    Stavka(g, "Prekidači fakturiranja u veleprodaji - za tekućeg partnera", "Tfm0004800PrekidPar", [] {
        Pozovi0004800PrekidPar("fakt", "Prekidači fakturiranja u veleprodaji - za tekućeg partnera");
    });
    // The key "fakt" is used here and in the partner item above. The opener decides which set is
    // shown, so the two calls must not be merged because of the equal key.
    Stavka(g, "Prekidači fakturiranja u veleprodaji - nivo programa", "Tfm0004300Prekid", [] {
        Pozovi0004300Prekid("fakt", "Prekidači fakturiranja - nivo programa");
    });
    Crta(g);
    // The same class, key and title as in the tax records menu; a change of key has to be made in
    // both places.
    Stavka(g, "Prekidači poreznih evidencija - za tekućeg partnera", "Tfm0004800PrekidPar", [] {
        Pozovi0004800PrekidPar("porev", "Prekidači poreznih evidencija - za tekućeg partnera");
    });
    Crta(g);
    Stavka(g, "Prekidači kod virmana", "Tfm0004300Prekid", [] { Pozovi0004300Prekid("virm", "Prekidači virmana"); });
    g = Glavna(mSistem, "Nadzornik");
    Stavka(g, "Indeksiranje - popravak indeksnih datoteka", "Tfm0002500Indeksi", [] { Pozovi0002500Indeksi(false); });
    Stavka(g, "Korisnici programa", "Tfm1500800Korisnici", [] { Pozovi1500800Korisnici("meni"); });
    g = Glavna(mSistem, "Mreža");
    // These lambdas capture this, unlike the opener items. That holds because the menu is created
    // with this object as its owner and does not outlive it.
    Radnja(g, "Broj korisnika na mreži", [this] { BrojKorisnikaNaMrezi(); });
    Radnja(g, "Uključivanje/isključivanje mrežnog rada", [this] { PromjenaMreznogRada(); });
}

}  // namespace kontaro
