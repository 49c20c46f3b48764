#pragma once
// The login ("Identifikacija korisnika"): shown at start-up over the disabled
// main window, it identifies the user and leaves the code in TekuciKorisnik.
//
// - The list holds every user's name but the designer's (code 0), sorted.
// - Command-line parameters 1 and 2 (code and password) log in as the dialog
//   shows, without input; anything wrong there leaves the dialog waiting.
// - The designer is reached by Ctrl+P in the password field or a double-click
//   on the hot spot in the top right corner, then his password. With no user
//   but the designer the dialog asks for his password at once.
// - Passwords are compared with their stored digests; the third wrong one
//   ends the program after its message, as "Prekid" and any other close do.
// A successful login frees the dialog, enables the main window and calls
// NakonPrijave with the code.

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <cstdint>
#include <memory>

namespace kontaro {

class Tfm1500803KorisniciUpit : public TForm {
public:
    explicit Tfm1500803KorisniciUpit(TComponent* AOwner);
    ~Tfm1500803KorisniciUpit() override;

    TLabel* lbNaziv;
    TListBox* lsbNaziv;
    TLabel* lbLozinka;
    TEdit* edLozinka;
    TPanel* paProjektant;
    TBitBtn* bbOK;
    TBitBtn* bbIzlaz;
    TBitBtn* bbPomoc;

    bool Projektant() const { return projektant_; }
    std::uint16_t BrojPokusaja() const { return pokusaji_; }

private:
    void FormShow(TObject* Sender);
    void edLozinkaEnter(TObject* Sender);
    void edLozinkaKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void paProjektantDblClick(TObject* Sender);
    void bbOKClick(TObject* Sender);
    void bbIzlazClick(TObject* Sender);
    void bbPomocClick(TObject* Sender);

    void UkljuciProjektanta();
    // The user found and his password right: the dialog goes, the program opens for him.
    void Prijavi(int sifra);
    // The dialog goes and the program ends.
    void Prekini();

    std::unique_ptr<TData> poNazivu_, poSifri_;
    std::uint16_t pokusaji_ = 0;
    bool projektant_ = false;
    bool zavrsen_ = false;
};

}  // namespace kontaro
