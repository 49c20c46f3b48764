#include "brissa/pos/Prijava.h"

int TrenutniKorisnik = 0;
bool Ovlasten = false;

// Until the login dialog exists the register has one cashier: the one logged in keeps working.
int PrijaviKorisnika() { return TrenutniKorisnik > 0 ? TrenutniKorisnik : -1; }
