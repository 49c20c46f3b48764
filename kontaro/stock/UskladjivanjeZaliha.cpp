// The automatic stock levels rebuilt from the stock cards in one transaction.
#include "kontaro/stock/UskladjivanjeZaliha.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/VratiIndeks.h"
#include "kontaro/data/VrsteDokumenataRobe.h"
#include "kontaro/stock/KarticeRobe.h"
#include "platform/db/TablePass.h"

#include <cmath>

namespace kontaro {

namespace {

// Rebuilds the stock rows by replaying item lines. UskladiZalihe walks them by warehouse, article
// and date, and Primijeni folds each valid one into a running Zaliha; when the article changes,
// the finished state is kept as a Red. Lines without a head are gathered on the way and deleted
// afterwards, then zalRob is emptied and filled from memory. An exception, also one from a
// callback, skips the final commit.
struct Zaliha {
    bool postoji = false;
    double stanje = 0, cijena = 0;
    TDateTime datum = 0;
};

struct Red {
    int skladiste, sifra;
    Zaliha z;
};

// One line on the row of its article, as the row's stored floats move.
void Primijeni(Zaliha& z, int vrsta, double ulaz, double izlaz, double cijena, double staraCijena, TDateTime datum)
{
    if (!z.postoji) {
        const double promjena = ulaz - izlaz;
        if (vrsta == kRevalorizacija || promjena == 0) return;
        z = {true, promjena, cijena, datum};
        return;
    }
    Currency q;
    long double brojnik;
    if (vrsta == kRevalorizacija) {
        q = Currency::FromDouble(z.stanje);
        // A revaluation of 10 pieces from 5.00 to 6.00 gives 10 x 5 + 10 x (6 - 5) = 60, and 60 /
        // 10 = 6.00.
        brojnik = (long double)z.stanje * z.cijena + (long double)ulaz * (cijena - staraCijena);
    } else {
        q = Currency::FromDouble(z.stanje + ulaz - izlaz);
        // 10 pieces at 5.00 and a receipt of 10 at 7.00 give 120 / 20 = 6.00.
        brojnik = (long double)z.stanje * z.cijena + (long double)(ulaz - izlaz) * cijena;
    }
    // Tested after rounding, so a remainder of 0.00001 also clears the row; this keeps the
    // division below from a zero divisor.
    if (q.IsZero()) {
        z.postoji = false;
        return;
    }
    Currency p = Currency::FromScaled(brojnik / q.ToLongDouble() * Currency::Scale);
    // 2 pieces at 5.00 less 5 at 1.00 give 5 / -3, stored as 1.6667.
    if (p.IsNegative()) p = -p;
    z = {true, q.ToDouble(), p.ToDouble(), datum};
}

}  // namespace

IshodUskladjivanja UskladiZalihe(TData& podaci, const TijekUskladjivanja& tijek)
{
    TTable* zalihe = podaci.taZalrob;
    TTable* stavke = podaci.taStavrob;
    IshodUskladjivanja ishod;
    Transakcija transakcija(zalihe);
    const GlaveRobe glave(*podaci.taDnerob, tijek.citanje);

    std::vector<Red> redovi;
    std::vector<std::int64_t> bezGlave;  // Record of each line to delete
    {
        TTablePass p(*stavke, "skl_sifra_datum");
        const int record = p.Field("Record"), knjizenje = p.Field("Knjizenje"), redbr = p.Field("Redbr"),
                  skladiste = p.Field("Skladiste"), sifra = p.Field("Sifra"), datum = p.Field("Datum"),
                  ulaz = p.Field("Ulaz"), izlaz = p.Field("Izlaz"), cijena = p.Field("Cijena"),
                  staraCijena = p.Field("StaraCijena");
        // Needed because `tekuci` starts as warehouse 0, article 0, which is no real group yet.
        bool prvi = true;
        Red tekuci{0, 0, {}};
        while (p.Next()) {
            const int skl = int(p.Int(skladiste)), art = int(p.Int(sifra));
            if (tijek.stavka) tijek.stavka(skl, art);
            ++ishod.stavaka;
            if (prvi || skl != tekuci.skladiste || art != tekuci.sifra) {
                if (!prvi && tekuci.z.postoji) redovi.push_back(tekuci);
                tekuci = {skl, art, {}};
                prvi = false;
            }
            const std::int64_t knj = p.Int(knjizenje);
            const std::optional<int> vrsta = glave.Vrsta(knj);
            if (!vrsta) {
                // Only noted here, since the pass is still reading this table.
                bezGlave.push_back(p.Int(record));
                ishod.obrisane.push_back({int(knj), int(p.Int(redbr)), skl, art});
                continue;
            }
            if (!glave.Vrijedi(knj, *vrsta)) continue;
            Primijeni(tekuci.z,
                      *vrsta,
                      p.Float(ulaz),
                      p.Float(izlaz),
                      p.Float(cijena),
                      p.Float(staraCijena),
                      p.IsNull(datum) ? TDateTime(0) : p.Value(datum).AsDateTime());
        }
        // The last article has no following line to close its group.
        if (!prvi && tekuci.z.postoji) redovi.push_back(tekuci);
    }

    if (!bezGlave.empty()) {
        VratiIndeks vrati(stavke);
        // FindKey below searches by Record, so the primary index must be active; `vrati` puts the
        // former one back.
        if (!stavke->IndexName().empty()) stavke->SetIndexName("");
        for (std::int64_t r : bezGlave)
            if (stavke->FindKey({Variant(r)})) stavke->Delete();
    }
    zalihe->EmptyTable();
    TField* fSkladiste = zalihe->FieldByName("Skladiste");
    TField* fSifra = zalihe->FieldByName("Sifra");
    TField* fDatum = zalihe->FieldByName("Datum");
    TField* fCijena = zalihe->FieldByName("Cijena");
    TField* fStanje = zalihe->FieldByName("Stanje");
    for (const Red& r : redovi) {
        zalihe->Append();
        fSkladiste->SetAsInteger(r.skladiste);
        fSifra->SetAsInteger(r.sifra);
        // Zero stands for a line without a date, and the field then stays empty.
        if (r.z.datum != 0) fDatum->SetAsDateTime(r.z.datum);
        fCijena->SetAsFloat(r.z.cijena);
        fStanje->SetAsFloat(r.z.stanje);
        zalihe->Post();
        if (tijek.upis) tijek.upis();
    }
    ishod.redova = int(redovi.size());
    transakcija.Potvrdi();
    zalihe->Refresh();
    return ishod;
}

}  // namespace kontaro
