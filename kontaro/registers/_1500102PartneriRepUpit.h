#pragma once
// The request of the partner and contact-person lists ("Poslovni partneri i
// suradnici - izvještaji"): a tab of criteria for each list above the panel
// of where ("Ekran", "Pisač, fax"), how many copies, the printer, "Is&pis"
// and "I&zlaz". "Is&pis" checks the shown tab's criteria (a message, the
// focus back, a silent stop) and makes a new report of them; while one is
// prepared for the screen "I&zlaz" is disabled and the window stays; a
// report that cannot be made says so.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/registers/_1500101PartneriRep.h"
#include "kontaro/registers/_1500201SuradniciRep.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/PrinterDialogs.h"
#include "platform/vcl/StdCtrls.h"

class Tfm1500102PartneriRepUpit : public TForm, public IIzborIzvjestaja {
public:
    explicit Tfm1500102PartneriRepUpit(TComponent* AOwner);
    ~Tfm1500102PartneriRepUpit() override;

    // 0 the partner list, 1 the contact-person list; other numbers change nothing.
    void IzaberiIzvjestaj(int izvjestaj) override;

    TPageControl* PageControl;
    TRadioGroup* rgLokacija;  // 0 "Ekran", 1 "Pisač, fax"
    TEdit* edKopije;
    TUpDown* udKopije;
    TBitBtn *bbPromjenaPisaca, *bbIspis, *bbIzlaz;
    TPrinterSetupDialog* PrinterSetupDialog1;
    // The copies typed, kept within 1..1000.
    int BrojKopija() const;
    // Counts the screen runs being prepared; "I&zlaz" only while there are none.
    void PromijeniBrojPregleda(int promjena);
    void bbIspisClick(TObject* Sender);

    // "Popis poslovnih partnera"
    TTabSheet* tsPartneriPopis;
    TEdit* edPartneriPopisNaslov;
    TRadioGroup* rgRedoslijedPartneriPopis;  // 0 "abecedi", 1 "šifri partnera"
    TCheckBox* cbPartneriPopisSvi;
    TLabel* lbPartneriPopisOdDo;
    TEdit *edPartneriPopisOd, *edPartneriPopisDo;
    TCheckBox* cbPartneriPopisDjelatnost;
    TEdit* edPartneriPopisDjelatnost;
    TButton* btPartneriPopisDjelatnost;
    TEdit* edPartneriPopisDjelatnostNaziv;
    TCheckBox* cbPartneriPopisFilter;
    TEdit* edPartneriPopisFilter;
    TRadioGroup* rgPartneriPopisTipFiltera;  // 0 any keyword, 1 all of them
    TCheckBox* cbPartneriPopisSadrzi;
    TEdit* edPartneriPopisSadrzi;
    TCheckBox *cbPartneriPopisZaposleni, *cbPartneriPopisSifra, *cbPartneriPopisZabiljeske;
    TRadioGroup* rgPartneriFormatIspisa;  // 0 "A4", 1 "A5 za rokovnik"

    // "Popis poslovnih suradnika"
    TTabSheet* tsSuradniciPopis;
    TEdit* edSuradniciPopisNaslov;
    TRadioGroup* rgRedoslijedSuradniciPopis;  // 0 "abecedi", 1 "šifri suradnika"
    TCheckBox* cbSuradniciPopisSvi;
    TLabel* lbSuradniciPopisOdDo;
    TEdit *edSuradniciPopisOd, *edSuradniciPopisDo;
    TCheckBox* cbSuradniciPopisZabiljeske;
    TRadioGroup* rgSuradniciFormatIspisa;

    // What each list is asked for (the criteria as the controls stand).
    UpitPopisaPartnera UpitPartnera() const;
    UpitPopisaSuradnika UpitSuradnika() const;

private:
    void NapraviIzvjestaj(int izvjestaj);
    void Izvjesti(report::TQuickRep& izvjestaj);
    void NapraviDno();
    void NapraviPartnere();
    void NapraviSuradnike();
    TData podaci_;
    int brojPregleda_ = 0;
};
