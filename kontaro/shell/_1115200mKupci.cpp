// The menu of the module button "Kupci": every item calls its form's opener.
#include "kontaro/shell/_1115200mKupci.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// Fills the customer ledger menu in its constructor, after which Izbornik() can hand it out. The
// menu is created with this object as owner, so it is freed together with the holder. Each heading
// returned by Glavna stays in g and receives the items below it until g is assigned again. The
// supplier menu has the same layout with openers of its own, so a change of structure here usually
// has a counterpart there.
Tfm1115200mKupci::Tfm1115200mKupci(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1115200mKupci");
    mKupci = new TMainMenu(this);
    mKupci->SetName("mKupci");
    TMenuItem* g = nullptr;
    g = Glavna(mKupci, "Saldakonti kupaca");
    Stavka(g, "Kartice kupaca", "Tfm2100500KarticeKup", [] { Pozovi2100500KarticeKup(); });
    Stavka(g, "Dnevnik kupaca", "Tfm2100600DnevnikKup", [] { Pozovi2100600DnevnikKup(); });
    Crta(g);
    Stavka(g, "Pregled zatvaranja", "Tfm2101000ZatvaranjeKup", [] { Pozovi2101000ZatvaranjeKup(); });
    // This form's number differs from the one above only in its last digit, 2101001 against
    // 2101000, so check both the class name and the opener when copying either line.
    Stavka(g, "Automatska zatvaranja", "Tfm2101001AutoZatKup", [] { Pozovi2101001AutoZatKup(); });
    g = Glavna(mKupci, "Dokumenti");
    Stavka(g, "Izlazni računi", "Tfm2100100RacunKup", [] { Pozovi2100100RacunKup("meni"); });
    Stavka(g, "Uplate kupaca", "Tfm2100300UplataKup", [] { Pozovi2100300UplataKup("meni"); });
    Stavka(g, "Knjižne obavijesti", "Tfm2100200ObavijestKup", [] { Pozovi2100200ObavijestKup("meni"); });
    Stavka(g, "Storno dokumenti", "Tfm2100400StornoKup", [] { Pozovi2100400StornoKup("meni"); });
    Crta(g);
    Stavka(g, "Automatsko početno stanje", "Tfm2101100PoSaldoKup", [] { Pozovi2101100PoSaldoKup(); });
    g = Glavna(mKupci, "Izvještaji");
    // One query form serves this whole heading, and the number passed is the only difference
    // between the calls. They run from 0 to 8 in menu order, so "Rokovi dospjeća plaćanja" passes
    // 7. An item inserted in the middle must not renumber the others unless the form changes too.
    Stavka(g, "Dnevnik kupaca", "Tfm2100800KupciRepUpit", [] { Pozovi2100800KupciRepUpit(0); });
    Stavka(g, "Kartice kupaca", "Tfm2100800KupciRepUpit", [] { Pozovi2100800KupciRepUpit(1); });
    Stavka(g, "Prometi i salda kartica", "Tfm2100800KupciRepUpit", [] { Pozovi2100800KupciRepUpit(2); });
    Stavka(g, "Temeljnice računa", "Tfm2100800KupciRepUpit", [] { Pozovi2100800KupciRepUpit(3); });
    Stavka(g, "Specifikacija temeljnice računa", "Tfm2100800KupciRepUpit", [] { Pozovi2100800KupciRepUpit(4); });
    Stavka(g, "Specifikacije dokumenata po kontima", "Tfm2100800KupciRepUpit", [] { Pozovi2100800KupciRepUpit(5); });
    Stavka(g, "Kartice zatvaranja", "Tfm2100800KupciRepUpit", [] { Pozovi2100800KupciRepUpit(6); });
    Stavka(g, "Rokovi dospjeća plaćanja", "Tfm2100800KupciRepUpit", [] { Pozovi2100800KupciRepUpit(7); });
    Stavka(g, "Izvod otvorenih stavaka", "Tfm2100800KupciRepUpit", [] { Pozovi2100800KupciRepUpit(8); });
    g = Glavna(mKupci, "Temeljnice");
    Stavka(g, "Temeljnice izlaznih računa", "Tfm2100700TemKup", [] { Pozovi2100700TemKup(); });
    Stavka(g, "Prijenos temeljnice izlaznih računa u glavnu knjigu", "Tfm2100900PrijenosTemKup", [] {
        Pozovi2100900PrijenosTemKup();
    });
}

}  // namespace kontaro
