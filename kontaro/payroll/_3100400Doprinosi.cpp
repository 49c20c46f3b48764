// The contributions on and from pay: their register and the picker of a contribution's code.
#include "kontaro/payroll/_3100400Doprinosi.h"

#include "kontaro/payroll/SifrePlace.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Keeps the list of contributions with their rate, type and work group. The type and the group are
// stored as codes, and one shared code table supplies their names to the grid and the permitted
// values to the checks. Zadano proposes an order number from an existing record, and Provjere
// refuses codes missing from their lists before the rate is checked.
const bool registrirana = RegistrirajKlasu<Tfm3100400Doprinosi>("Tfm3100400Doprinosi");

OpisRegistra OpisDoprinosa()
{
    OpisRegistra o = OpisRegistraPlace("Doprinosi", "Popis doprinosa plaća", 310000008);
    o.indeks = "redbr";
    o.trazenje = {{"šifru", ""}, {"naziv", "naziv"}};
    o.redoslijed = {{"šifri", ""}, {"nazivu", "naziv"}, {"red.br.", "redbr"}};
    o.velicina = 1;
    return o;
}
}  // namespace

Tfm3100400Doprinosi::Tfm3100400Doprinosi(TComponent* AOwner) : TfmRegistarPlace(AOwner, OpisDoprinosa())
{
    // Listed by order number; the edited record is found by its code.
    Uredjivanje()->SetIndexName("");
    OtvoriTablicu(pregled_.taVri_sif, PutSkupne);
    // Both names come from the same table; the list's name passed to NazivPopisa tells the two
    // sets of codes apart.
    TTable* vri = pregled_.taVri_sif;
    Pregled()->OnCalcFields = [vri](TDataSet& d) {
        d.FieldByName("cftip_doprinosa")
            ->SetAsString(NazivPopisa(vri, "tip_doprinosa", d.FieldByName("Tip_doprinosa")));
        d.FieldByName("cfSkupina_rada")->SetAsString(NazivPopisa(vri, "skupina_rada", d.FieldByName("Skupina_rada")));
    };
    Pregled()->Refresh();
    cbTrazi->SetItemIndex(1);

    DodajStupac("RedBr", "Red.br.");
    DodajStupac("Sifra", "Šifra");
    DodajStupac("Naziv", "Naziv");
    DodajStupac("Stopa", "Stopa");
    DodajStupac("cftip_doprinosa", "Tip doprinosa");
    DodajStupac("cfSkupina_rada", "Primjenjuje se na skupinu rada");

    TDBEdit* redBr = DodajPolje("RedBr", "Redni broj", 140, 12, 60);
    redBr->MaxLength = 9;
    // Zero decimals restrict typing to whole order numbers.
    redBr->OnKeyPress = [redBr](TObject*, TChar& tipka) { FiltarIznosa(redBr, tipka, 0); };
    DodajPolje("Sifra", "Šifra", 140, 40, 60)->MaxLength = 9;
    DodajPolje("Naziv", "Naziv", 140, 68, 320)->MaxLength = 50;
    tipDoprinosa = DodajSifruPopisa("Tip_doprinosa", "Tip doprinosa", 140, 96, "tip_doprinosa");
    skupinaRada = DodajSifruPopisa("Skupina_rada", "Skupina rada", 140, 124, "skupina_rada");
    DodajStopu(152);
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

TWinControl* Tfm3100400Doprinosi::PoljeNaziva() const
{
    // A new contribution starts at its order number, a changed one at its name.
    return Polje(Stanje() == dsInsert ? "RedBr" : "Naziv");
}

void Tfm3100400Doprinosi::Zadano()
{
    StaraSifra = Variant::Null();
    // The order number follows the contribution with the highest code.
    TTable* t = Trazenje();
    // The index must be chosen before Last, which goes to the end of whichever order is active.
    t->SetIndexName("");
    int redBr = 1;
    if (!t->IsEmpty()) {
        t->Last();
        // If the highest code is 12 and its order number is 7, the proposal is 8, even when
        // another contribution already has order number 20. An empty table gives 1.
        redBr = int(SifraPolja(t->FieldByName("RedBr"))) + 1;
    }
    Uredjivanje()->FieldByName("RedBr")->SetAsInteger(redBr);
}

void Tfm3100400Doprinosi::Provjere()
{
    TTable* u = Uredjivanje();
    ProvjeriSifruINaziv();
    TTable* vri = uredjivanje_.taVri_sif;
    // Each refusal is given the code field it concerns. The type is tested before the work group,
    // so with both wrong the message is about the type.
    if (!UnosPopisa(vri, "tip_doprinosa", SifraPolja(u->FieldByName("Tip_doprinosa"))))
        Odbij("Tip doprinosa nije evidentiran", tipDoprinosa.sifra);
    if (!UnosPopisa(vri, "skupina_rada", SifraPolja(u->FieldByName("Skupina_rada"))))
        Odbij("Skupina rada nije evidentiran", skupinaRada.sifra);
    ProvjeriStopu();
}

void Tfm3100400Doprinosi::Ispis()
{
    // The argument tells the shared print window which register asks: 1 here, 2 from the work
    // types.
    Pozovi3101300OpRepUpit(1);
}

}  // namespace kontaro
