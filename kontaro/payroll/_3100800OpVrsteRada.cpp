// The calculated pay rows per work type, with the employee's and the work type's names.
#include "kontaro/payroll/_3100800OpVrsteRada.h"

#include "kontaro/payroll/SifrePlace.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Describes an editable grid over OpVrsteRada, hands the description to the base class and
// registers a per-row calculation. That calculation turns the row's two codes into text: the
// employee through ImeRadnika, the work type through a lookup in pregled_.taVrsteRada.
const bool registrirana = RegistrirajKlasu<Tfm3100800OpVrsteRada>("Tfm3100800OpVrsteRada");

OpisRezultata OpisVrstaRada()
{
    OpisRezultata o;
    o.tablica = "OpVrsteRada";
    o.naslov = "Rezultati obračuna za pojedinu vrstu rada";
    o.helpContext = 310000010;
    o.indeks = "razd_radnik";
    o.stupci = {{"Razdoblje", "Razdoblje"},
                {"Radnik", "Šifra"},
                {"cfRadnik", "Djelatnik"},
                {"cfVrstaRada", "Vrsta rada"},
                {"SatiRada", "Broj sati"},
                {"Iznos", "Iznos"},
                {"StopaNaIznos", "Stopa"},
                {"BodovaPoSatu", "Bodova po satu"},
                {"BodovaZaRad", "Bodova za rad"},
                {"ProsjekPoSatu", "Prosjek po satu"}};
    // The row's keys and the texts computed from codes cannot be typed over; hours, amounts, rates
    // and points stay open to correction.
    o.samoCitanje = {"Razdoblje", "Radnik", "cfRadnik", "cfVrstaRada"};
    return o;
}
}  // namespace

Tfm3100800OpVrsteRada::Tfm3100800OpVrsteRada(TComponent* AOwner) : TfmRezultatiObracuna(AOwner, OpisVrstaRada())
{
    TTable* vrste = pregled_.taVrsteRada;
    Izracunaj([this, vrste](TDataSet& d) {
        d.FieldByName("cfRadnik")->SetAsString(ImeRadnika(SifraPolja(d.FieldByName("Radnik"))));
        std::string vrsta;
        const std::int64_t sifra = SifraPolja(d.FieldByName("VrstaRada"));
        // The name is read from the row the lookup has just found, so it must follow a hit; an
        // unknown code leaves the column blank.
        if (NadjiPoIndeksu(vrste, "", {Variant(sifra)}))
            vrsta = std::to_string(sifra) + " " + vrste->FieldByName("Naziv")->AsString();
        d.FieldByName("cfVrstaRada")->SetAsString(Copy(vrsta, 1, 50));
    });
}

}  // namespace kontaro
