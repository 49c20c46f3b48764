// The calculated contributions with the employee (or the firm), the contribution, its type and tax office.
#include "kontaro/payroll/_3100900OpDoprinosi.h"

#include "kontaro/payroll/SifrePlace.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Describes a grid over OpDoprinosi and registers a per-row calculation that fills its four text
// columns. Codes for the employee, the contribution, its type and the tax office are resolved
// through ImeRadnika, the contributions table and the lists in taVri_sif. In the grid the amount
// is the one column left open to editing.
const bool registrirana = RegistrirajKlasu<Tfm3100900OpDoprinosi>("Tfm3100900OpDoprinosi");

OpisRezultata OpisDoprinosa()
{
    OpisRezultata o;
    o.tablica = "OpDoprinosi";
    o.naslov = "Rezultati obračuna doprinosa";
    o.helpContext = 310000012;
    o.indeks = "razd_radnik_tipDopr";
    o.stupci = {{"Razdoblje", "Razdoblje"},
                {"Radnik", "Šifra"},
                {"cfRadnik", "Djelatnik"},
                {"cfSifraDoprinosa", "Doprinos"},
                {"cfTip_doprinosa", "Tip"},
                {"Iznos", "Iznos"},
                {"cfPorezna_ispostava", "Porezna ispostava"}};
    o.samoCitanje = {"Razdoblje", "Radnik", "cfRadnik", "cfSifraDoprinosa", "cfTip_doprinosa", "cfPorezna_ispostava"};
    return o;
}
}  // namespace

Tfm3100900OpDoprinosi::Tfm3100900OpDoprinosi(TComponent* AOwner) : TfmRezultatiObracuna(AOwner, OpisDoprinosa())
{
    TTable* doprinosi = pregled_.taDoprinosi;
    TTable* vri = pregled_.taVri_sif;
    Izracunaj([this, doprinosi, vri](TDataSet& d) {
        const std::int64_t radnik = SifraPolja(d.FieldByName("Radnik"));
        // Code 0 is no employee but the firm itself, so it gets a fixed text and never reaches
        // ImeRadnika.
        d.FieldByName("cfRadnik")->SetAsString(radnik == 0 ? std::string("Za poduzeće") : ImeRadnika(radnik));
        std::string doprinos;
        const std::int64_t sifra = SifraPolja(d.FieldByName("SifraDoprinosa"));
        // An unknown contribution leaves the text empty instead of showing a bare code.
        if (NadjiPoIndeksu(doprinosi, "", {Variant(sifra)}))
            doprinos = std::to_string(sifra) + " " + doprinosi->FieldByName("Naziv")->AsString();
        d.FieldByName("cfSifraDoprinosa")->SetAsString(Copy(doprinos, 1, 50));
        d.FieldByName("cfTip_doprinosa")
            ->SetAsString(NazivPopisa(vri, "tip_doprinosa", d.FieldByName("Tip_doprinosa")));
        TField* ispostava = d.FieldByName("Porezna_ispostava");
        const std::string naziv = NazivPopisa(vri, "porezne_ispostave", ispostava);
        // The office's code is put before its name only when the list knows it, so a row without
        // an office shows a blank, not a lone number. The joined text is cut to 50 characters.
        d.FieldByName("cfPorezna_ispostava")
            ->SetAsString(naziv.empty() ? std::string()
                                        : Copy(std::to_string(SifraPolja(ispostava)) + " " + naziv, 1, 50));
    });
}

}  // namespace kontaro
