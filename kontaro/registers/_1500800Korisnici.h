#pragma once
// The users of the program (`korisnici`, "Korisnici programa"): register and
// picker in the direct style, on the primary index.
//
// Passwords are kept as salted digests (kontaro/data/Lozinke.h) and never
// shown: the grid's column reads "**********" for everyone, and the password
// field is a plain edit, empty whenever editing starts. A password typed there
// is stored as its digest on saving; left empty, an edit keeps the stored one,
// while a new user needs one.
//
// Rights: only the designer (user 0) edits user 0, stores a code below 1 and
// changes how another user logs in (his password, name and code); every other
// user changes only his own (and sets those of a user he adds). Only the
// designer deletes another user. User 0 is never deleted.

#include "kontaro/common/Registar.h"

namespace kontaro {

// Whether the logged-in user may edit the user with code `sifra`.
bool SmijeMijenjatiKorisnika(int tekuciKorisnik, int sifra);
// Whether the logged-in user may set the password, the name and the code of
// the record being edited: `sifra` is the record's code when editing began; a
// new record has none.
bool SmijePostavitiLozinku(int tekuciKorisnik, const Variant& sifra);
// Whether the logged-in user may delete the user with this code: the designer
// anyone but user 0, others only themselves.
bool SmijeBrisatiKorisnika(int tekuciKorisnik, int sifra);

class Tfm1500800Korisnici : public TfmRegistar {
public:
    explicit Tfm1500800Korisnici(TComponent* AOwner);

    void bbIzmjenaClick(TObject* Sender) override;

    PoljeSifre tipKorisnika;
    TLabel* lbLozinka;
    TEdit* edLozinka;

protected:
    Variant NoviKljuc() override;
    void Provjere() override;
    void NakonStanja(bool uredjuje) override;
    bool MozeBrisati() override;
    void Ispis() override;
    TWinControl* PoljeNaziva() const override { return tipKorisnika.sifra; }

private:
    std::string NazivTipa(const Variant& tip);
    Variant stariTip_;
};

}  // namespace kontaro
