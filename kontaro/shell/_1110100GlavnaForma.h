#pragma once
// The main window: the MDI frame with the module buttons down the left edge,
// the menu bar of the chosen module followed by "Prozori" and "Pomoć", the top
// bar with the current firm, and the status bar.

#include "kontaro/shell/IzbornikModula.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Notebook.h"
#include "platform/db/Table.h"

#include <string>
#include <vector>

namespace kontaro {

class Tfm1110100GlavnaForma : public TForm {
public:
    explicit Tfm1110100GlavnaForma(TComponent* AOwner);
    ~Tfm1110100GlavnaForma() override;

    TPanel* paVrh;
    TSpeedButton* sbGlavniIzbornik;
    TSpeedButton* sbTekucaFirma;
    TSpeedButton* sbZatvoriSveOsimTekuceg;
    TSpeedButton* sbZatvoriSveProzore;
    TSpeedButton* sbVirmani;
    TSpeedButton* sbPartneri;
    TSpeedButton* sbPomoc;
    TSpeedButton* sbKrajRada;
    TScrollBox* paGlavniIzbornik;
    TSpeedButton* sbFinancijsko;
    TSpeedButton* sbKupci;
    TSpeedButton* sbDobavljaci;
    TSpeedButton* sbBlagajna;
    TSpeedButton* sbFakturiranje;
    TSpeedButton* sbRobno;
    TSpeedButton* sbMPKalkulacije;
    TSpeedButton* sbPCBlagajna;
    TSpeedButton* sbOSredstva;
    TSpeedButton* sbPlace;
    TSpeedButton* sbKadrovska;
    TSpeedButton* sbSifrarnici;
    TSpeedButton* sbProjektant;
    TSpeedButton* sbSistem;
    TSpeedButton* sbPomProgrami;
    TSpeedButton* sbPorev;
    TStatusBar* statusZadnji;
    TMainMenu* mProzori;
    TMenuItem* miProzori;
    TMenuItem* miPomoc;

    // The sixteen module menu holders, in the order they are created, and their menu bars.
    std::vector<TIzbornikModula*> IzborniciModula;
    TMainMenu* IzbornikModula(const std::string& klasa) const;

    std::string TekstVerzije;
    bool IdleDone = true;

    // The three workstation tables (netUser twice, _LockNet), kept for the whole run.
    TTable* taNetUser;
    TTable* ta2NetUser;
    TTable* taLockNet;

    // Swaps in a module's menu bar, with "Prozori" and "Pomoć" at its end.
    void PrikaziIzbornik(TMainMenu* izbornik);
    // Shows the designer's module button (user 0 is logged in) or hides it.
    void PrikaziProjektanta(bool prikazi);
    // Places the bars and buttons for the window's size; module buttons close up over hidden ones.
    void Rasporedi();
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    // The exit gave up because this window would not close.
    void NedovrsenProzor(TCustomForm& prozor);
    void HintHandler(TObject* Sender);
    void KontekstnaPomoc();
    void ZatvoriSve(bool osimTekuceg);
    void MinimizirajSve();
    void VratiSve();
};

inline Tfm1110100GlavnaForma* fm1110100GlavnaForma = nullptr;

}  // namespace kontaro
