// The menu of the module button "Blagajna": every item calls its form's opener.
#include "kontaro/shell/_1115400mBlagajna.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// Builds the cash desk menu under two headings, one for daily work and one for reports. The menu
// must exist before the first Glavna call, which receives it as the parent, and g must hold a
// heading before the first Stavka call.
Tfm1115400mBlagajna::Tfm1115400mBlagajna(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1115400mBlagajna");
    mBlagajna = new TMainMenu(this);
    mBlagajna->SetName("mBlagajna");
    TMenuItem* g = nullptr;
    g = Glavna(mBlagajna, "Blagajničko poslovanje");
    Stavka(
        g, "Blagajnički dnevnik - uplatnice i isplatnice", "Tfm2300100DneBlag", [] { Pozovi2300100DneBlag("meni"); });
    Stavka(g, "Popis blagajni i dnevnika", "Tfm2300400Blag", [] { Pozovi2300400Blag("meni"); });
    Crta(g);
    Stavka(g, "Prijenos blagajničkog izvještaja u glavnu knjigu", "Tfm2300200PrijenosTemBlag", [] {
        Pozovi2300200PrijenosTemBlag();
    });
    g = Glavna(mBlagajna, "Izvještaji");
    // These items reach one query form and are told apart by the number alone: 0 is the cash
    // journal and 4 the listing by account. Reordering the lines is harmless as long as each
    // number moves with its caption.
    Stavka(g, "Blagajnički dnevnik", "Tfm2300300BlagRepUpit", [] { Pozovi2300300BlagRepUpit(0); });
    Stavka(g, "Uplatnice i isplatnice", "Tfm2300300BlagRepUpit", [] { Pozovi2300300BlagRepUpit(1); });
    Stavka(g, "Temeljnice za glavnu knjigu", "Tfm2300300BlagRepUpit", [] { Pozovi2300300BlagRepUpit(2); });
    Stavka(g, "Specifikacija temeljnica", "Tfm2300300BlagRepUpit", [] { Pozovi2300300BlagRepUpit(3); });
    Stavka(g, "Specifikacije dokumenata po kontima", "Tfm2300300BlagRepUpit", [] { Pozovi2300300BlagRepUpit(4); });
}

}  // namespace kontaro
