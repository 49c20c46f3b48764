#include "brissa/pos/CurrentUser.h"

int TrenutniKorisnik = 0;
bool Ovlasten = false;
int PrijavljeniKorisnik = 0;
std::string ImeKorisnika;
