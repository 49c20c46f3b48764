// kontaro [ŠIFRA LOZINKA [PRIVATNI_DIREKTORIJ]] | kontaro POPRAVAK: the
// bookkeeping program, started in the folder that holds its data tree.
#include "kontaro/shell/Pokretanje.h"
#include "platform/win/Windows.h"

using namespace kontaro;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return PokreniKontaro();
}
