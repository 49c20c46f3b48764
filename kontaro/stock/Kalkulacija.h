#pragma once
// The arithmetic of a purchase-price calculation: an item's prices in the
// order the screen derives them (each result read back as a four-decimal
// amount before the next step uses it), what each input changes, the totals of
// a calculation, the item check, and the spreading and removal of dependent
// costs over the items. Nothing here touches a table.

#include "kontaro/common/Odbijanje.h"
#include "platform/base/Currency.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kontaro {

// The stored values of one item (`kalkst`), per unit of the article.
struct StavkaKalkulacije {
    double kolicina = 0;
    double devFc = 0;  // invoice price in the calculation's currency
    double fc = 0;     // invoice price in kuna
    double rabat = 0;
    std::array<double, 4> tros{};
    double marza = 0;
    double porezStopa = 0;
};

// A value as the screen reads it back from its display: four decimals, ties to even.
Currency Procitano(long double vrijednost);

// What the item panel shows, step by step. A step that would divide by zero
// stops the run: what came before it is new, what follows keeps its old value.
struct PrikazStavke {
    Currency kolicina;
    Currency nc, ncIznos;
    long double marzaStopa = 0;
    Currency marzaIznos;
    Currency bezPoreza, bezPorezaIznos;
    Currency porez, porezIznos;
    Currency prodajna, prodajnaIznos;
    // The rates beside the discount and the costs (empty when their base is 0).
    std::optional<long double> rabatStopa;
    std::array<std::optional<long double>, 4> trosStopa;
};
// The common recomputation of the item screen over `s`, into `p`.
void IzracunajStavku(const StavkaKalkulacije& s, PrikazStavke& p);

// The inputs and what they write into the item (values written are not rounded;
// rates and amounts read from the screen are four-decimal amounts). `jt` is the
// unit exchange rate (0 for a kuna calculation), `nc` the purchase price shown.
// A change whose base is 0 leaves the item as it was.
void UnesenDevFc(StavkaKalkulacije& s, Currency jt);
void UnesenFc(StavkaKalkulacije& s, Currency jt);
void UnesenaStopaRabata(StavkaKalkulacije& s, Currency stopa);
void UnesenaStopaTroska(StavkaKalkulacije& s, int n, Currency stopa);
void UnesenaStopaMarze(StavkaKalkulacije& s, Currency stopa, Currency nc);
void UnesenaCijenaBezPoreza(StavkaKalkulacije& s, Currency cijena, Currency nc);
void UnesenaProdajnaCijena(StavkaKalkulacije& s, Currency cijena, Currency nc);

// The totals of a calculation, each addition rounded to four decimals.
struct ZbrojKalkulacije {
    Currency nabava, marza, porez;
    std::array<Currency, 4> tros{};
    Currency BezPoreza() const { return nabava + marza; }
    Currency Prodaja() const { return nabava + marza + porez; }
    void Dodaj(const StavkaKalkulacije& s);
};

// The item check in its order; `artiklPostoji` says whether the code is in the register.
std::optional<Odbijanje> ProvjeraStavkeKalkulacije(const StavkaKalkulacije& s, bool artiklPostoji);

// --- dependent costs ---
enum class MetodaTroskova { FiksnaCijena, FiksnaMarza };
enum class SlucajTroskova { NegativnaMarza, SmanjivanjeTroskova, PovecanjeProdajne };

struct RasporedTroskova {
    std::array<Currency, 4> trazeno{}, osnovica{}, faktor{}, upisano{};
    std::vector<bool> promijenjena;  // per item: it received a cost
};
// Spreads the requested totals over `stavke` in proportion to their invoice
// value less discount, among the items without that cost yet.
RasporedTroskova RasporediTroskove(std::vector<StavkaKalkulacije>& stavke, const std::array<Currency, 4>& trazeno,
                                   MetodaTroskova metoda, SlucajTroskova slucaj);
// Removes every dependent cost; with a fixed price the margin takes them back.
void ObrisiTroskove(std::vector<StavkaKalkulacije>& stavke, MetodaTroskova metoda);
// The closing message of a distribution that succeeded.
std::string PorukaRasporeda(const RasporedTroskova& r);

}  // namespace kontaro
