#pragma once
// The stock cards as the rebuild, the carry-over, the card reports and the
// cards window walk them: which item lines count, a year's document heads
// read once (each posting's kind, and the postings a reversal names), what an
// item adds to an article's turnover, and a card's turnover in the window.

#include "platform/base/Currency.h"
#include "platform/db/Table.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace kontaro {

// A line counts unless its document is a reversal (kind 21) or has been reversed.
inline bool VrijediStavkaRobe(int vrsta, bool storniran)
{
    return vrsta != 21 && !storniran;
}

class GlaveRobe {
public:
    // One ordered pass over `dnerob` (open); `korak` after each head (it may throw to stop).
    explicit GlaveRobe(TTable& dnerob, const std::function<void()>& korak = {});

    // The kind of the head of `knjizenje`; none when the head is missing.
    std::optional<int> Vrsta(std::int64_t knjizenje) const;
    // Whether some document reverses `knjizenje`.
    bool Storniran(std::int64_t knjizenje) const { return stornirani_.count(knjizenje) != 0; }
    // Whether a line with a head counts (VrijediStavkaRobe).
    bool Vrijedi(std::int64_t knjizenje, int vrsta) const { return VrijediStavkaRobe(vrsta, Storniran(knjizenje)); }
    // The kind the lines of `knjizenje` stand for: a reversal's is the reversed
    // document's (21 when that is gone); none when the head is missing.
    std::optional<int> StvarnaVrsta(std::int64_t knjizenje) const;

private:
    std::unordered_map<std::int64_t, int> vrste_;
    std::unordered_set<std::int64_t> stornirani_;
    std::unordered_map<std::int64_t, std::int64_t> storniraju_;  // a reversal's posting -> the reversed one
};

// An article's turnover on its card, each item added as its document's lines
// count: the quantity in leaves out the items whose lines stand for a
// revaluation (kind 6, its reversal too), which move the value only.
struct PrometArtikla {
    Currency ulaz, izlaz, iznosUlaz, iznosIzlaz;

    void Dodaj(int stvarnaVrsta, double kolicinaUlaz, double kolicinaIzlaz, double cijena, double staraCijena);
    Currency Stanje() const { return ulaz - izlaz; }
    Currency Saldo() const { return iznosUlaz - iznosIzlaz; }
};

// A card's turnover: values and quantities in and out, each addition rounded
// to four decimals. A revaluation (kind 6) adds Ulaz x (Cijena - StaraCijena)
// to the value in only; other lines add Ulaz x Cijena, Izlaz x Cijena and
// their quantities; lines that do not count add nothing.
struct PrometKarticeRobe {
    Currency vrijednostUlaza, vrijednostIzlaza, kolicinaUlaza, kolicinaIzlaza;

    void Dodaj(int vrsta, bool storniran, double ulaz, double izlaz, double cijena, double staraCijena);
};

}  // namespace kontaro
