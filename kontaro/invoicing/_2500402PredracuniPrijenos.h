#pragma once
// The small dialog of a pro-forma's transfer ("Prijenos predračuna u račun"):
// it names the pro-forma and asks for the invoice's date. Its modal result is
// 1 to go on (the date's text then in IzabranaVrijednost) or 2 to stop.

#include "platform/base/DateTime.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm2500402PredracuniPrijenos : public TForm {
public:
    explicit Tfm2500402PredracuniPrijenos(TComponent* AOwner);

    // The pro-forma's year, number and date; today's date proposed for the invoice.
    void Pokreni(int Godina, int Broj, TDateTime Datum);

    void bbPrijenosClick(TObject* Sender);
    void bbIzlazClick(TObject* Sender);
    void btDatumClick(TObject* Sender);

    TLabel *lbOpis, *Label1, *Label2;
    TEdit* edDatumRn;
    TButton* btDatum;
    TBitBtn *bbPrijenos, *bbIzlaz;

private:
    int godina_ = 0, broj_ = 0;
    TDateTime datum_;
    int rezultat_ = 2;
};

}  // namespace kontaro
