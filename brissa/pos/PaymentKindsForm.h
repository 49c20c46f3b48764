#pragma once
// The payment kinds' register (PLACANJE.DB): a kind's number as the cashier
// sees it ("01" is cash) and its name.

#include "brissa/pos/CodeListForm.h"

namespace brissa {

class TDBKeyField;
class TDBVar;

class TUN_Placanje : public TSifarnikForma {
public:
    explicit TUN_Placanje(TComponent* owner);
    TMyTable* tPlacanje;
    TMyDBGrid* gArtUn;
    TDBKeyField* eSifra;
    TDBVar* eNaziv;

    void FormShow(TObject* Sender);
    void bNoviClick(TObject* Sender);
};

extern TUN_Placanje* UN_Placanje;

// Opens the payment kinds' register beside the caller.
void PrikaziPlacanja(TForm* caller);
// A PLACANJE.DB without rows gets the cash kind: Code 1, "01", "Gotovina".
void UpisiGotovinu();

}  // namespace brissa
