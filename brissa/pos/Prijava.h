#pragma once
// The cashier logged in for the sale screen and whether the last one who
// logged in is an authorised person, as the login leaves them.

// The Code of the cashier whose receipts the sale screen writes.
extern int TrenutniKorisnik;
// The last user who logged in may correct and reprint any receipt.
extern bool Ovlasten;
// Asks for a login: the user's Code, -1 when it was left with Esc, 0 otherwise.
int PrijaviKorisnika();
