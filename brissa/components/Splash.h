#pragma once
// The progress window: "Otvaranje baza", "Zapisivanje baza" and "Kreiranje
// forme ..." while the user waits, with a gauge for a counted job (a form's
// tables being opened). One window, made on first use, owned by the
// application; it swallows every key.

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <string>

namespace brissa {

class TSplash : public TForm {
public:
    explicit TSplash(TComponent* AOwner);
    TLabel* Posao;
    TPanel* Panel;
    TGauge* Broj;
    TBitBtn* PrekidBtn;
    TImage* MyImage;
    TLabel* Label1;

protected:
    void KeyDown(WORD& key, TShiftState) override { key = 0; }
    void KeyPress(TChar& key) override { key = 0; }
};

extern TSplash* Splash;

void KreirajSplash();
void PrikaziSplash(const std::string& title);
void NajaviKreiranjeForme();
void ZavrsiNajavu();
void SakrijSplash();
void DodajNapredak(int steps, const std::string& title);
void NajaviOtvaranje(int steps);
void KorakNapretka();
void OtvoriSplash(const std::string& title);
void NajaviZapisivanje();
void ZatvoriSplash();
void PrekiniNapredak();
// Whether a title is announced, a counted job runs, and the steps left (tests).
bool NajavaTraje();
bool NapredakTraje();
int PreostaloKoraka();

}  // namespace brissa
