// The menu of the module button "MP kalkul.": every item calls its form's opener.
#include "kontaro/shell/_1115700mMPKalkulacije.h"

namespace kontaro {

Tfm1115700mMPKalkulacije::Tfm1115700mMPKalkulacije(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1115700mMPKalkulacije");
    mMPkalkulacije = new TMainMenu(this);
    mMPkalkulacije->SetName("mMPkalkulacije");
    Glavna(mMPkalkulacije, "Maloprodajne kalkulacije");
}

}  // namespace kontaro
