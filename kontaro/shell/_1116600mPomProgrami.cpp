// The menu of the module button "Pom. progra.": every item calls its form's opener.
#include "kontaro/shell/_1116600mPomProgrami.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

Tfm1116600mPomProgrami::Tfm1116600mPomProgrami(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1116600mPomProgrami");
    mPomProgrami = new TMainMenu(this);
    mPomProgrami->SetName("mPomProgrami");
    TMenuItem* g = nullptr;
    g = Glavna(mPomProgrami, "Virmani");
    Stavka(g, "Virmani", "Tfm5000100Virmani", [] { Pozovi5000100Virmani("meni"); });
    Stavka(g, "Koordinate polja kod ispisa", "Tfm5000200VirmaniKoord", [] { Pozovi5000200VirmaniKoord(); });
    Stavka(g, "Prekidači virmana", "Tfm0004300Prekid", [] { Pozovi0004300Prekid("virm", "Prekidači virmana"); });
}

}  // namespace kontaro
