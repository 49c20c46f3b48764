// The calculated totals per employee and period, with the employee's name.
#include "kontaro/payroll/_3101000OpSuma.h"

#include "kontaro/payroll/SifrePlace.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Describes a grid over OpSuma, one column per pay total, and registers a per-row calculation that
// adds the employee's name from his code. The totals are shown as stored and nothing here
// recomputes one from another, so a corrected Porez does not by itself change IznosZaIsplatu.
const bool registrirana = RegistrirajKlasu<Tfm3101000OpSuma>("Tfm3101000OpSuma");

OpisRezultata OpisSuma()
{
    OpisRezultata o;
    o.tablica = "OpSuma";
    o.naslov = "Rezultati obračuna za sumarno za pojedinog djelatnika";
    o.helpContext = 310000011;
    o.stupci = {{"Razdoblje", "Razdoblje"},
                {"Radnik", "Šifra"},
                {"cfRadnik", "Djelatnik"},
                {"Brutto1", "Brutto1"},
                {"DoprinosiIz", "Doprinosi iz plaće"},
                {"Netto1", "Netto1"},
                {"BolPod", "Bolovanje poduzeća"},
                {"BolFond", "Bolovanje fond"},
                {"Netto2", "Netto2"},
                {"MaterTros", "Materijalni troškovi"},
                {"Regres", "Regres"},
                {"Dohodak", "Dohodak"},
                {"Faktor_odbitaka", "Faktor odbitaka"},
                {"Iznos_odbitaka", "Iznos odbitaka"},
                {"OsnovicaZaPorez", "Osnovica za porez"},
                {"Porez", "Porez na dohodak"},
                {"Prirez", "Prirez"},
                {"Krediti", "Krediti"},
                {"Sindikat", "Član. sindikata"},
                {"Akontacije", "Akontacije"},
                {"IznosZaIsplatu", "Iznos za isplatu"}};
    // Period and employee identify the row and the name is computed from the code, so these three
    // are closed to typing while the amounts stay open.
    o.samoCitanje = {"Razdoblje", "Radnik", "cfRadnik"};
    o.pitaBrisanje = true;
    return o;
}
}  // namespace

Tfm3101000OpSuma::Tfm3101000OpSuma(TComponent* AOwner) : TfmRezultatiObracuna(AOwner, OpisSuma())
{
    Izracunaj([this](TDataSet& d) {
        // The name is looked up from the row's own Radnik code, so it follows the row and is not
        // taken from OpSuma.
        d.FieldByName("cfRadnik")->SetAsString(ImeRadnika(SifraPolja(d.FieldByName("Radnik"))));
    });
}

}  // namespace kontaro
