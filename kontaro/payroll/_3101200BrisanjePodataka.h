#pragma once
// Deletion of old payroll data ("Brisanje starih podataka obračuna"): every
// period of a year, of one month or one single period, each with all its pay
// rows, contributions (the firm's own included) and totals, under the firm's
// `_lockOp`. A period goes whole or not at all; a locked period is kept and
// noted.

#include "kontaro/data/_1010000Data.h"
#include "kontaro/payroll/OkvirObracuna.h"

namespace kontaro {

class Tfm3101200BrisanjePodataka : public TfmOkvirObracuna {
public:
    explicit Tfm3101200BrisanjePodataka(TComponent* AOwner);

    TRadioGroup* rgKriterij1;
    TLabel *lbGodina, *lbMjesec, *lbRazdoblje, *lbZabiljeske;
    TEdit *edGodina, *edMjesec, *edRazdoblje, *edRazdobljeNaziv;
    TButton* btRazdoblje;
    TBitBtn *bbBrisanje, *bbIzlaz;

    void rgKriterij1Click(TObject* Sender);
    void bbBrisanjeClick(TObject* Sender);

private:
    // Step 1: the criterion is sound (else its message); the month is rewritten with two digits.
    bool ProvjeriKriterij();
    TData podaci_;
};

}  // namespace kontaro
