// The menu of the module button "PC blagajna": every item calls its form's opener.
#include "kontaro/shell/_1115800mPCBlagajna.h"

namespace kontaro {

Tfm1115800mPCBlagajna::Tfm1115800mPCBlagajna(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1115800mPCBlagajna");
    mPCBlagajna = new TMainMenu(this);
    mPCBlagajna->SetName("mPCBlagajna");
    Glavna(mPCBlagajna, "PC blagajna");
}

}  // namespace kontaro
