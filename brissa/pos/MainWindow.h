#pragma once
// The main window of the cash register: the buttons that open the sale
// screen, the code lists, the settings and the closings, and the two
// switches of the settings kept on it (several cashiers, a new paper roll).
// Buttons whose windows the program does not have yet stay disabled.

#include "brissa/components/FormBase.h"

#include <string>

namespace brissa {

class TMain_Dude : public TMyFormX {
public:
    explicit TMain_Dude(TComponent* owner);

    TMyBitBtn* bArtikli;
    TMyBitBtn* bPrometZakljucaka;
    TMyBitBtn* bDnevniPromet;
    TCheckBox* xUsers;
    TCheckBox* xTraka;
    TMyBitBtn* bDude;
    TMyBitBtn* Zakljucak;
    TMyBitBtn* bUNKorisnika;
    TMyBitBtn* bKonfiguracija;
    TMyBitBtn* bPrijem;
    TMyBitBtn* VelikiX;
    TMyBitBtn* bPlacanje;
    TMyBitBtn* bUpute;

    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void xUsersClick(TObject* Sender);
    void xTrakaClick(TObject* Sender);

private:
    bool prikazuje_ = false;  // the switches are being set from the settings
};

// Start-up before any window: the data folders beside the program (false,
// after "Nemamo pristup disku !", when one cannot be made), the databases
// pointed at them, every table checked or made, amounts rounded to 2
// decimals, working forms opened beside the main window, the cash payment
// kind in a fresh PLACANJE.DB.
bool PripremiBlagajnu();

}  // namespace brissa
