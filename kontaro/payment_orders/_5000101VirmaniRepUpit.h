#pragma once
// The print request of payment orders: which orders (the current one or all
// marked), which paper (single forms or strip), where (screen or printer)
// and how many copies. Every "Ispis" makes a new report from these choices.

#include <string>

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/PrinterDialogs.h"
#include "platform/vcl/StdCtrls.h"

class Tfm5000101VirmaniRepUpit : public TForm {
public:
    explicit Tfm5000101VirmaniRepUpit(TComponent* AOwner);
    ~Tfm5000101VirmaniRepUpit() override;

    TPageControl* PageControl1;
    TTabSheet* tsVirmani;
    TRadioGroup* rgTipIspisa;        // 0 "samo tekući", 1 "svi označeni virmani"
    TLabel* lbVirmaniSifra;
    TEdit* edVirmaniSifra;
    TButton* btVirmaniSifra;
    TRadioGroup* rgTipObrasca;       // 0 single forms, 1 strip
    TBitBtn* bbIspis;
    TBitBtn* bbIzlaz;
    TRadioGroup* rgLokacija;         // 0 "Ekran", 1 "Pisač, fax"
    TLabel* lbKopije;
    TEdit* edKopije;
    TUpDown* udKopije;
    TBitBtn* bbPromjenaPisaca;
    TPrinterSetupDialog* PrinterSetupDialog1;

    // The order to print with "samo tekući".
    void PostaviSifruVirmana(const std::string& sifra);
    // Counts the screen runs being prepared; "I&zlaz" only while there are none.
    void PromijeniBrojPregleda(int promjena);

    // What the report reads from the request.
    int BrojKopija() const;
    bool SamoTekuci() const { return rgTipIspisa->ItemIndex() != 1; }
    bool UTraci() const { return rgTipObrasca->ItemIndex() == 1; }

private:
    void bbIspisClick(TObject* Sender);
    void btVirmaniSifraClick(TObject* Sender);
    void FormActivate(TObject* Sender);
};

// The number of screen runs of payment orders in preparation.
inline int BrojPregledaVirmana = 0;
