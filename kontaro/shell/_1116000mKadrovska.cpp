// The menu of the module button "Kadrovska": every item calls its form's opener.
#include "kontaro/shell/_1116000mKadrovska.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// Builds the personnel menu, with the employee forms first, then the code lists and the reports.
// The code lists heading gets its content from one call that receives g, while the other headings
// are filled item by item.
Tfm1116000mKadrovska::Tfm1116000mKadrovska(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1116000mKadrovska");
    mKadrovska = new TMainMenu(this);
    mKadrovska->SetName("mKadrovska");
    TMenuItem* g = nullptr;
    g = Glavna(mKadrovska, "Kadrovska evidencija");
    Stavka(g, "Djelatnici", "Tfm3000100Radnici", [] { Pozovi3000100Radnici("meni"); });
    Crta(g);
    Stavka(g, "Popis poslova", "Tfm3000200Poslovi", [] { Pozovi3000200Poslovi("meni"); });
    Stavka(g, "Djeca djelatnika", "Tfm3000300Djeca", [] { Pozovi3000300Djeca("meni", 0); });
    g = Glavna(mKadrovska, "Šifrarnici");
    // Needs g to be the heading created just above; called any later, it would be handed the
    // reports heading.
    PopisiKadrovske(g);
    g = Glavna(mKadrovska, "Izvještaji");
    // The number 0 to 3 picks the report in the shared query form, so 2 belongs to "Popis
    // poslova".
    Stavka(g, "Popis djelatnika - osnovni podaci", "Tfm3000400KadRepUpit", [] { Pozovi3000400KadRepUpit(0); });
    Stavka(g, "Matični kartoni djelatnika", "Tfm3000400KadRepUpit", [] { Pozovi3000400KadRepUpit(1); });
    Stavka(g, "Popis poslova", "Tfm3000400KadRepUpit", [] { Pozovi3000400KadRepUpit(2); });
    Stavka(g, "Djeca djelatnika", "Tfm3000400KadRepUpit", [] { Pozovi3000400KadRepUpit(3); });
}

}  // namespace kontaro
