// The menu of the module button "Dobavljači": every item calls its form's opener.
#include "kontaro/shell/_1115300mDobavljaci.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// Fills the supplier ledger menu, which mirrors the customer one heading by heading but calls
// openers whose numbers begin with 22 instead of 21. The variable g carries the current heading
// from one Glavna call to the next, so the order of the statements decides where an item lands.
// The class name given to Stavka and the opener in its lambda name the same form and have to be
// changed together.
Tfm1115300mDobavljaci::Tfm1115300mDobavljaci(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1115300mDobavljaci");
    mDobavljaci = new TMainMenu(this);
    mDobavljaci->SetName("mDobavljaci");
    TMenuItem* g = nullptr;
    g = Glavna(mDobavljaci, "Saldakonti dobavljača");
    Stavka(g, "Kartice dobavljača", "Tfm2200500KarticeDob", [] { Pozovi2200500KarticeDob(); });
    Stavka(g, "Dnevnik dobavljača", "Tfm2200600DnevnikDob", [] { Pozovi2200600DnevnikDob(); });
    Crta(g);
    Stavka(g, "Pregled zatvaranja", "Tfm2201000ZatvaranjeDob", [] { Pozovi2201000ZatvaranjeDob(); });
    Stavka(g, "Automatska zatvaranja", "Tfm2201001AutoZatDob", [] { Pozovi2201001AutoZatDob(); });
    g = Glavna(mDobavljaci, "Dokumenti");
    // The document openers under this heading take "meni" as their argument, while the opening
    // balance item below the separator takes none, so the calls can't be swapped by changing the
    // name alone.
    Stavka(g, "Ulazni računi", "Tfm2200100RacunDob", [] { Pozovi2200100RacunDob("meni"); });
    Stavka(g, "Isplate dobavljačima", "Tfm2200300UplataDob", [] { Pozovi2200300UplataDob("meni"); });
    Stavka(g, "Knjižne obavijesti", "Tfm2200200ObavijestDob", [] { Pozovi2200200ObavijestDob("meni"); });
    Stavka(g, "Storno dokumenti", "Tfm2200400StornoDob", [] { Pozovi2200400StornoDob("meni"); });
    Crta(g);
    Stavka(g, "Automatsko početno stanje", "Tfm2201100PoSaldoDob", [] { Pozovi2201100PoSaldoDob(); });
    g = Glavna(mDobavljaci, "Izvještaji");
    // The numbers 0 to 8 follow the same order of reports as in the customer menu, but go to the
    // supplier query form. For example, 6 goes with "Kartice zatvaranja" in both menus, though
    // each opens a different form.
    Stavka(g, "Dnevnik dobavljača", "Tfm2200800DobavRepUpit", [] { Pozovi2200800DobavRepUpit(0); });
    Stavka(g, "Kartice dobavljača", "Tfm2200800DobavRepUpit", [] { Pozovi2200800DobavRepUpit(1); });
    Stavka(g, "Prometi i salda kartica", "Tfm2200800DobavRepUpit", [] { Pozovi2200800DobavRepUpit(2); });
    Stavka(g, "Temeljnice računa", "Tfm2200800DobavRepUpit", [] { Pozovi2200800DobavRepUpit(3); });
    Stavka(g, "Specifikacija temeljnica računa", "Tfm2200800DobavRepUpit", [] { Pozovi2200800DobavRepUpit(4); });
    Stavka(g, "Specifikacije dokumenata po kontima", "Tfm2200800DobavRepUpit", [] { Pozovi2200800DobavRepUpit(5); });
    Stavka(g, "Kartice zatvaranja", "Tfm2200800DobavRepUpit", [] { Pozovi2200800DobavRepUpit(6); });
    Stavka(g, "Rokovi dospjeća plaćanja", "Tfm2200800DobavRepUpit", [] { Pozovi2200800DobavRepUpit(7); });
    Stavka(g, "Izvod otvorenih stavaka", "Tfm2200800DobavRepUpit", [] { Pozovi2200800DobavRepUpit(8); });
    g = Glavna(mDobavljaci, "Temeljnice");
    Stavka(g, "Temeljnice ulaznih računa", "Tfm2200700TemDob", [] { Pozovi2200700TemDob(); });
    // This opener takes no argument, so the menu passes on nothing about which journal voucher was
    // last used in the item above.
    Stavka(g, "Prijenos temeljnice ulaznih u glavnu knjigu", "Tfm2200900PrijenosTemDob", [] {
        Pozovi2200900PrijenosTemDob();
    });
}

}  // namespace kontaro
