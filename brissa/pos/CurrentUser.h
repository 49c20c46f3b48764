#pragma once
// Who is logged in: the program-wide results of the cashier login, which the
// sale screen, the closings and the registers read.
//
// PrijaviKorisnika shows the login dialog: it returns the user's Code on a
// good login, -1 when the cashier left with Esc, 0 when the dialog closed
// any other way. Ovlasten is false while the dialog is open and becomes the
// Vlasnik of the user who logged in; ImeKorisnika his UserName. The sale
// screen keeps TrenutniKorisnik (the Code written into its receipts) from
// the code returned.

#include <string>

namespace brissa {

extern int TrenutniKorisnik;
extern bool Ovlasten;
extern int PrijavljeniKorisnik;   // Code of the last good login, 0 before any
extern std::string ImeKorisnika;  // UserName of the last good login

int PrijaviKorisnika();
// Asks for a password again ("Ponovite šifru:"): true when the text typed equals it.
bool PotvrdiLozinku(const std::string& prompt, const std::string& password);

}  // namespace brissa
