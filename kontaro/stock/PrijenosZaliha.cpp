// The opening stock carried over from an earlier year in one transaction.
#include "kontaro/stock/PrijenosZaliha.h"

#include "kontaro/common/BrojeviRobe.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/VratiIndeks.h"
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/data/VrsteDokumenataRobe.h"
#include "kontaro/stock/KarticeRobe.h"
#include "platform/db/TablePass.h"

#include <map>

namespace kontaro {

namespace {

// Turns the stock lines of an earlier year into opening documents of the current one.
// PrenesiZalihe reads the lines sorted by warehouse and article, gathers each article's quantities
// and values in a Saldo, and hands it to the lambda `upisi` when the key changes. That writes one
// line, with a new head first when the warehouse changes. The sort order is essential: unsorted
// lines would split an article's balance and a warehouse's document. ImaPocetnuInventuru is a
// separate check that PrenesiZalihe does not make itself.
struct Saldo {
    Currency ulaz, izlaz, vrijednostUlaza, vrijednostIzlaza;
};

}  // namespace

bool ImaPocetnuInventuru(TTable* dnerob)
{
    VratiIndeks vrati(dnerob);
    if (dnerob->IndexName() != "dok_god_broj") dnerob->SetIndexName("dok_god_broj");
    dnerob->Refresh();
    // Ranges work on the active index, so it must be set before this. Both bounds name the kind
    // alone, so a document of any year and number counts.
    dnerob->SetRange({Variant(kPocetnaInventura)}, {Variant(kPocetnaInventura)});
    dnerob->First();
    return !dnerob->IsEmpty();
}

IshodPrijenosaZaliha PrenesiZalihe(TData& tekuca, TData& stara, int godina, const TijekPrijenosaZaliha& tijek)
{
    IshodPrijenosaZaliha ishod;
    TTable* glave = tekuca.taDnerob;
    TTable* stavke = tekuca.taStavrob;
    Transakcija transakcija(glave);
    const GlaveRobe stareGlave(*stara.taDnerob, tijek.glava);
    const TDateTime prviSijecnja = EncodeDate(godina, 1, 1);

    // Read once and then counted on in memory: after a highest posting of 120 the heads get 121,
    // 122 and so on.
    int knjizenje = SljedeceKnjizenjeRobe(glave);
    int skladisteGlave = 0, knjizenjeGlave = 0, redbr = 0;
    bool imaGlavu = false;
    // One article's balance written as a line of its warehouse's opening inventory.
    const auto upisi = [&](int skladiste, int sifra, const Saldo& s) {
        const Currency kolicina = s.ulaz - s.izlaz;
        // Guards the division below. Since it also comes before the head is written, a warehouse
        // whose articles all net to 0 gets no document.
        if (kolicina.IsZero()) return;
        // In 10 and out 4, worth 100 and 40, leave 6 worth 60, so the price is 10. A quantity of
        // -2 worth 10 gives -5, turned into 5 below, while the quantity keeps its sign.
        Currency cijena = (s.vrijednostUlaza - s.vrijednostIzlaza) / kolicina;
        if (cijena.IsNegative()) cijena = -cijena;
        if (!imaGlavu || skladiste != skladisteGlave) {
            const int broj = SljedeciBrojRobe(glave, skladiste, kPocetnaInventura, godina);
            glave->Append();
            glave->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
            glave->FieldByName("Dokument")->SetAsInteger(kPocetnaInventura);
            glave->FieldByName("Godina")->SetAsInteger(godina);
            glave->FieldByName("Broj")->SetAsInteger(broj);
            glave->FieldByName("Datum")->SetAsDateTime(prviSijecnja);
            glave->FieldByName("Skladiste")->SetAsInteger(skladiste);
            glave->FieldByName("Opisknj")->SetAsString("PS");
            glave->FieldByName("DokumTem")->SetAsInteger(55);
            glave->FieldByName("BrojTemeljnice")->SetAsInteger(0);
            glave->Post();
            imaGlavu = true;
            skladisteGlave = skladiste;
            knjizenjeGlave = knjizenje++;
            redbr = 0;
            ++ishod.glava;
        }
        stavke->Append();
        stavke->FieldByName("Knjizenje")->SetAsInteger(knjizenjeGlave);
        stavke->FieldByName("Redbr")->SetAsInteger(++redbr);
        stavke->FieldByName("Sifra")->SetAsInteger(sifra);
        stavke->FieldByName("Ulaz")->SetAsFloat(kolicina.ToDouble());
        stavke->FieldByName("Izlaz")->SetAsFloat(0);
        stavke->FieldByName("Cijena")->SetAsFloat(cijena.ToDouble());
        stavke->FieldByName("Skladiste")->SetAsInteger(skladiste);
        stavke->FieldByName("Datum")->SetAsDateTime(prviSijecnja);
        stavke->Post();
        ++ishod.stavaka;
        // A refusal does not undo the line just posted; the article is only noted and the run goes
        // on.
        if (!AzurirajZalihu(tekuca, kPocetnaInventura, skladiste, sifra, prviSijecnja, cijena, kolicina, false))
            ishod.odbijene.push_back({skladiste, sifra});
        if (tijek.upisano) tijek.upisano(ishod.stavaka);
    };

    TTablePass p(*stara.taStavrob, "skl_sifra_knjizenje");
    const int fKnjizenje = p.Field("Knjizenje"), fSkladiste = p.Field("Skladiste"), fSifra = p.Field("Sifra"),
              fUlaz = p.Field("Ulaz"), fIzlaz = p.Field("Izlaz"), fCijena = p.Field("Cijena"),
              fStaraCijena = p.Field("StaraCijena");
    bool prvi = true;
    int skladiste = 0, sifra = 0;
    Saldo saldo;
    while (p.Next()) {
        if (tijek.citanje) tijek.citanje();
        const int skl = int(p.Int(fSkladiste)), art = int(p.Int(fSifra));
        // `prvi` is needed because 0 could be a real code: the starting values alone cannot tell
        // that no article has been read yet.
        if (prvi || skl != skladiste || art != sifra) {
            if (!prvi) upisi(skladiste, sifra, saldo);
            skladiste = skl;
            sifra = art;
            saldo = {};
            prvi = false;
        }
        const std::int64_t knj = p.Int(fKnjizenje);
        const std::optional<int> vrsta = stareGlave.Vrsta(knj);
        // Skipped only after the key change was handled, so an article with no counting lines ends
        // with an empty balance, which `upisi` drops.
        if (!vrsta || !stareGlave.Vrijedi(knj, *vrsta)) continue;
        const double ulaz = p.Float(fUlaz), izlaz = p.Float(fIzlaz), cijena = p.Float(fCijena);
        if (*vrsta != kRevalorizacija) {
            saldo.ulaz += ulaz;
            saldo.izlaz += izlaz;
        }
        saldo.vrijednostUlaza += ulaz * (cijena - p.Float(fStaraCijena));
        saldo.vrijednostIzlaza += izlaz * cijena;
    }
    // No further line follows the last article to trigger its writing, so it is written here. With
    // no lines read, `prvi` is still true and nothing is written.
    if (!prvi) upisi(skladiste, sifra, saldo);
    transakcija.Potvrdi();
    return ishod;
}

}  // namespace kontaro
