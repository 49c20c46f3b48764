// The menu of the module button "Plaće": every item calls its form's opener.
#include "kontaro/shell/_1115900mPlace.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// Builds the payroll menu, from periods and input through results and code lists to reports. Each
// Glavna call moves g to a new heading, and the statements up to the next one work on it. The
// calculation steps stand in the menu in the order period, input, run, but nothing here enforces
// that order, since each item only calls its opener.
Tfm1115900mPlace::Tfm1115900mPlace(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1115900mPlace");
    mPlace = new TMainMenu(this);
    mPlace->SetName("mPlace");
    TMenuItem* g = nullptr;
    g = Glavna(mPlace, "Obračun plaća");
    Stavka(g, "Obračunska razdoblja", "Tfm3100100Razdoblja", [] { Pozovi3100100Razdoblja("meni"); });
    Crta(g);
    Stavka(g, "Unos podataka za obračun", "Tfm3100700UnosZaObracun", [] { Pozovi3100700UnosZaObracun("meni"); });
    Stavka(g, "Pokretanje obračuna plaća djelatnika", "Tfm3101100ObracunPlace", [] { Pozovi3101100ObracunPlace(); });
    g = Glavna(mPlace, "Rezultati obračuna");
    Stavka(g, "Tabela obračunatih vrsta rada", "Tfm3100800OpVrsteRada", [] { Pozovi3100800OpVrsteRada("meni"); });
    Stavka(
        g, "Tabela obračunatih sumarnih rezultata djelatnika", "Tfm3101000OpSuma", [] { Pozovi3101000OpSuma("meni"); });
    Stavka(g, "Tabela obračunatih doprinosa", "Tfm3100900OpDoprinosi", [] { Pozovi3100900OpDoprinosi("meni"); });
    Crta(g);
    // The key "op" selects the payroll switches in the form that the general ledger menu opens
    // with "gk". The second argument is a text of its own and differs from the menu caption, so
    // changing one doesn't change the other.
    Stavka(
        g, "Prekidači za obračun", "Tfm0004300Prekid", [] { Pozovi0004300Prekid("op", "Prekidači obračuna plaća"); });
    Stavka(
        g, "Brisanje starih podataka obračuna", "Tfm3101200BrisanjePodataka", [] { Pozovi3101200BrisanjePodataka(); });
    g = Glavna(mPlace, "Šifrarnici");
    Stavka(g, "Porez na dohodak", "Tfm3100200PorDohodak", [] { Pozovi3100200PorDohodak("meni"); });
    Stavka(g, "Prirez", "Tfm3100300Prirez", [] { Pozovi3100300Prirez("meni"); });
    Stavka(g, "Doprinosi", "Tfm3100400Doprinosi", [] { Pozovi3100400Doprinosi("meni"); });
    Stavka(g, "Vrste rada", "Tfm3100500VrsteRada", [] { Pozovi3100500VrsteRada("meni"); });
    Stavka(g, "Zavisnosti vrsta rada", "Tfm3100600Zavisnosti", [] { Pozovi3100600Zavisnosti("meni"); });
    Crta(g);
    // Passes the current heading on, so that further items join the code lists above. It has to
    // run before g moves to "Izvještaji", or it would be given the reports heading instead.
    PopisiPlaca(g);
    g = Glavna(mPlace, "Izvještaji");
    // The reports are ordered for the user and not by number: the menu passes 4, 3, 8, 9, then 5,
    // 6, 7, then 0, 1, 2. The number must therefore be taken from the line itself. Counting
    // positions would give this first item 0, which is "Popis razdoblja" further down.
    Stavka(g, "Rekapitulacija poduzeća", "Tfm3101300OpRepUpit", [] { Pozovi3101300OpRepUpit(4); });
    Stavka(g, "Platni listići", "Tfm3101300OpRepUpit", [] { Pozovi3101300OpRepUpit(3); });
    Stavka(
        g, "Platne liste - rekapitulacija po djelatnicima", "Tfm3101300OpRepUpit", [] { Pozovi3101300OpRepUpit(8); });
    Stavka(g, "Potpisne (popisne) liste", "Tfm3101300OpRepUpit", [] { Pozovi3101300OpRepUpit(9); });
    Crta(g);
    Stavka(g, "Obrazac ID", "Tfm3101300OpRepUpit", [] { Pozovi3101300OpRepUpit(5); });
    Stavka(g, "Obrazac PK-1 (2)", "Tfm3101300OpRepUpit", [] { Pozovi3101300OpRepUpit(6); });
    Stavka(g, "Kartica knjiženja djelatnika", "Tfm3101300OpRepUpit", [] { Pozovi3101300OpRepUpit(7); });
    Crta(g);
    Stavka(g, "Popis razdoblja", "Tfm3101300OpRepUpit", [] { Pozovi3101300OpRepUpit(0); });
    Stavka(g, "Šifrarnik doprinosa", "Tfm3101300OpRepUpit", [] { Pozovi3101300OpRepUpit(1); });
    Stavka(g, "Šifrarnik vrsta rada", "Tfm3101300OpRepUpit", [] { Pozovi3101300OpRepUpit(2); });
}

}  // namespace kontaro
