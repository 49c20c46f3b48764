// A year's stock document heads read once for the walks over the stock
// cards, and a card's turnover.
#include "kontaro/stock/KarticeRobe.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/data/VrsteDokumenataRobe.h"
#include "platform/db/TablePass.h"

namespace kontaro {

// Field positions are looked up once, before the pass. An exception from `korak` leaves the
// constructor, so no half-filled object remains.
GlaveRobe::GlaveRobe(TTable& dnerob, const std::function<void()>& korak)
{
    TTablePass p(dnerob);
    const int knjizenje = p.Field("Knjizenje"), dokument = p.Field("Dokument"), storno = p.Field("KnjStornirano");
    while (p.Next()) {
        if (korak) korak();
        vrste_[p.Int(knjizenje)] = int(p.Int(dokument));
        // An empty field marks an ordinary document, for which only the kind is kept.
        if (p.IsNull(storno)) continue;
        stornirani_.insert(p.Int(storno));
        storniraju_[p.Int(knjizenje)] = p.Int(storno);
    }
}

std::optional<int> GlaveRobe::Vrsta(std::int64_t knjizenje) const
{
    const auto it = vrste_.find(knjizenje);
    if (it == vrste_.end()) return std::nullopt;
    return it->second;
}

// Follows a single link, so the reversal of a reversal yields 21. An empty `vrsta` also differs
// from 21 and is returned as empty.
std::optional<int> GlaveRobe::StvarnaVrsta(std::int64_t knjizenje) const
{
    const auto vrsta = Vrsta(knjizenje);
    if (vrsta != 21) return vrsta;
    const auto it = storniraju_.find(knjizenje);
    if (it == storniraju_.end()) return 21;
    return Vrsta(it->second).value_or(21);
}

// Subtracts the old price for every kind, unlike PrometKarticeRobe. Revaluing 5 pieces from 10 to
// 12 adds 10 to `iznosUlaz` and leaves `ulaz` alone.
void PrometArtikla::Dodaj(int stvarnaVrsta, double kolicinaUlaz, double kolicinaIzlaz, double cijena,
                          double staraCijena)
{
    if (stvarnaVrsta != 6) ulaz = Dodano(ulaz, kolicinaUlaz);
    izlaz = Dodano(izlaz, kolicinaIzlaz);
    iznosUlaz = Dodano(iznosUlaz, kolicinaUlaz * (cijena - staraCijena));
    iznosIzlaz = Dodano(iznosIzlaz, kolicinaIzlaz * cijena);
}

void PrometKarticeRobe::Dodaj(int vrsta, bool storniran, double ulaz, double izlaz, double cijena, double staraCijena)
{
    if (!VrijediStavkaRobe(vrsta, storniran)) return;
    // Returns early so that a revaluation touches neither the quantities nor the value out.
    if (vrsta == kRevalorizacija) {
        vrijednostUlaza = Dodano(vrijednostUlaza, ulaz * (cijena - staraCijena));
        return;
    }
    vrijednostUlaza = Dodano(vrijednostUlaza, ulaz * cijena);
    vrijednostIzlaza = Dodano(vrijednostIzlaza, izlaz * cijena);
    kolicinaUlaza = Dodano(kolicinaUlaza, ulaz);
    kolicinaIzlaza = Dodano(kolicinaIzlaza, izlaz);
}

}  // namespace kontaro
