// Who is logged in: the program-wide results of the cashier login, which the sale screen, the
// closings and the registers read.
#include "brissa/pos/CurrentUser.h"

namespace brissa {

int TrenutniKorisnik = 0;
bool Ovlasten = false;
int PrijavljeniKorisnik = 0;
std::string ImeKorisnika;

}  // namespace brissa
