// The menu of the module button "Porezne evid.": every item calls its form's opener.
#include "kontaro/shell/_1116300mPorev.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// Builds the menu bar for the tax records in the constructor, so it is complete once the object
// exists. The variable g holds the current heading, and items go under it until the next heading
// replaces it. An item carries a form's class name beside the lambda that calls the opener. The
// two must name the same form, because the menu test ties the item's Enabled to that class name.
Tfm1116300mPorev::Tfm1116300mPorev(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1116300mPorev");
    mPorev = new TMainMenu(this);
    mPorev->SetName("mPorev");
    TMenuItem* g = nullptr;
    g = Glavna(mPorev, "Knjige ulaznih računa");
    Stavka(g, "Za primljena dobra i usluge", "Tfm3200200Ura", [] { Pozovi3200200Ura(1, "meni"); });
    Stavka(g, "Za dane predujmove", "Tfm3200200Ura", [] { Pozovi3200200Ura(2, "meni"); });
    // The number passed is not the item's position: own consumption is 4 and imported goods 3
    // here, while own consumption in the outgoing books is 3.
    Stavka(g, "Za vlastitu potrošnju", "Tfm3200200Ura", [] { Pozovi3200200Ura(4, "meni"); });
    Stavka(g, "Za uvezena dobra", "Tfm3200200Ura", [] { Pozovi3200200Ura(3, "meni"); });
    g = Glavna(mPorev, "Knjige izlaznih računa");
    Stavka(g, "Za isporučena dobra i usluge", "Tfm3200100Ira", [] { Pozovi3200100Ira(1, "meni"); });
    Stavka(g, "Za primljene predujmove", "Tfm3200100Ira", [] { Pozovi3200100Ira(2, "meni"); });
    Stavka(g, "Za vlastitu potrošnju", "Tfm3200100Ira", [] { Pozovi3200100Ira(3, "meni"); });
    g = Glavna(mPorev, "Izvještaji");
    Stavka(g, "Knjige I-RA", "Tfm3200300PorevRepUpit", [] { Pozovi3200300PorevRepUpit(0); });
    Stavka(g, "Knjige U-RA", "Tfm3200300PorevRepUpit", [] { Pozovi3200300PorevRepUpit(1); });
    g = Glavna(mPorev, "Šifrarnici");
    PopisiPorev(g);
    g = Glavna(mPorev, "Prekidači");
    Stavka(g, "Prekidači poreznih evidencija - za tekućeg partnera", "Tfm0004800PrekidPar", [] {
        Pozovi0004800PrekidPar("porev", "Prekidači poreznih evidencija - za tekućeg partnera");
    });
}

}  // namespace kontaro
