#pragma once
// The request of the list of users ("Popis korisnika za rad sa programom"):
// the report's title, screen or printer. Every "Ispis" makes a new report.

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/PrinterDialogs.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm1500802KorisniciRepUpit : public TForm {
public:
    explicit Tfm1500802KorisniciRepUpit(TComponent* AOwner);

    TLabel* lbNaslovKorisnici;
    TEdit* edNaslovKorisnici;
    TRadioGroup* rgLokacija;  // 0 "Ekran", 1 "Pisač, fax"
    TBitBtn* bbIspis;
    TBitBtn* bbIzlaz;
    TBitBtn* bbPromjenaPisaca;
    TPrinterSetupDialog* PrinterSetupDialog1;

private:
    void bbIspisClick(TObject* Sender);
};

}  // namespace kontaro
