#pragma once
// The cashier login (PrijaviKorisnika, CurrentUser.h) and the password
// confirmation of the users' register.
//
// TPrijavaKorisnika asks the password first, then the user code. Leaving
// either edit checks what is typed against USERS.DB: every user whose
// password fits is tried, and the first whose code equals the typed one (or
// whose code begins with "-", which needs no code) logs in. A wrong login
// says nothing while the code is still to be typed (the password edit was
// just left); leaving the code edit says "Pogrešna prijava korisnika!!!" and
// empties both edits. A password still stored in the clear is replaced by its
// digest at its first good login. Esc gives -1.

#include "brissa/components/FormBase.h"
#include "brissa/components/MyTable.h"

#include <memory>

namespace brissa {

class TPrijavaKorisnika : public TMyFormX {
public:
    explicit TPrijavaKorisnika(TComponent* owner);
    TLabel* lSifra;
    TLabel* lKorisnik;
    TEdit* eSifra;     // the password
    TEdit* eKorisnik;  // the user code
    std::unique_ptr<TMyTable> tUsers;
    int Rezultat = 0;
    bool PrijavaAktivna = false;

    void FormShow(TObject* Sender);
    // The exit handler of both edits.
    void bOKClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

private:
    // The Code of the user the typed password and code log in, 0 for none.
    int NadjiKorisnika(const std::string& lozinka, const std::string& sifra);
    void ZamijeniCistuLozinku(const std::string& lozinka);
};

class TUser_Password : public TForm {
public:
    explicit TUser_Password(TComponent* owner);
    TLabel* lSifra;
    TLabel* lSifra2;
    TEdit* eSifra;
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
};

extern TPrijavaKorisnika* PrijavaKorisnika;

// True when the owner's windows may open: no authorised user exists yet (the
// first users are made freely), or an authorised user has just logged in.
bool PrijavaOvlastenog();
// Whether USERS.DB holds an authorised user.
bool PostojiOvlasteniKorisnik();

}  // namespace brissa
