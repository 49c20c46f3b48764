// The menu of the module button "OSredstva": every item calls its form's opener.
#include "kontaro/shell/_1116200mOSredstva.h"

namespace kontaro {

Tfm1116200mOSredstva::Tfm1116200mOSredstva(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1116200mOSredstva");
    mOSredstva = new TMainMenu(this);
    mOSredstva->SetName("mOSredstva");
    Glavna(mOSredstva, "Osnovna sredstva");
}

}  // namespace kontaro
