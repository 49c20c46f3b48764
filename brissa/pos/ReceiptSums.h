#pragma once
// What the Z closing and the X report share when they add a receipt into
// their summary tables: the date a receipt is booked under, its storno mark
// and sign, and the row of a summary table found by its key or made.

#include "platform/base/DateTime.h"
#include "platform/db/DbTypes.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TDataSet;
class TField;
class TTable;

namespace brissa {

// The date a receipt is booked under: its own date with ImaDatum on; else
// today, or yesterday while the clock stands at 07:00 or earlier.
TDateTime DatumObracuna(TDateTime datumRacuna);
// "D" for a storno, "N" otherwise: the mark the summary tables key by.
std::string OznakaStorna(bool storno);
// -1 for a return or a cancelled sale, +1 for a sale or a cancelled return.
int PredznakRacuna(const std::string& vrsta, bool storno);

// Receipts added in one transaction of the local database: one write to the
// disk per hundred receipts, not one per receipt or per row.
constexpr int RacunaPoTransakciji = 100;

struct Pribrojnik {
    const char* polje;
    double iznos;
};
// Finds the row of `kljuc` on the table's index (its fields in index order)
// or inserts it with the key fields set, adds each amount to its field,
// counts RN up by one when `brojac`, and posts.
void Pribroji(TTable& tablica, const std::vector<Variant>& kljuc, std::initializer_list<Pribrojnik> iznosi,
              bool brojac);

// The summary rows of batches of receipts: each row is read at its first
// touch, its amounts are added up in memory step by step as its fields store
// them (so the sums are exactly those of a Pribroji per receipt), and Upisi
// writes each row changed since the last Upisi once, in the order first
// touched. The rows stay known with the values written, so a later batch
// reads none of them again; Odbaci forgets them all (after a rollback, and
// before a run, whatever else may have changed the tables meanwhile).
class TZbrojeviSkupine {
public:
    void Pribroji(TTable& tablica, const std::vector<Variant>& kljuc, std::initializer_list<Pribrojnik> iznosi,
                  bool brojac);
    void Upisi();
    void Odbaci();

private:
    struct Iznos {
        const char* ime;  // as the caller named it
        TField* polje;
        double vrijednost;
    };
    struct Red {
        TTable* tablica;
        std::vector<Variant> kljuc;
        std::vector<Iznos> iznosi;
        bool brojac = false;
        std::int64_t rn = 0;
        bool izmijenjen = false;  // since the last Upisi
    };
    Iznos& IznosReda(Red& red, const char* polje);
    std::vector<Red> redovi_;
    std::map<std::pair<TTable*, std::string>, std::size_t> poKljucu_;
};

// The receipts with lines that were never paid (Placanje 0), by number.
std::vector<int> NenaplaceniRacuni(TTable& glave, TTable& stavke);
// "Računi 5, 7 nisu naplaćeni." with the first few numbers.
std::string PorukaNenaplacenih(const std::vector<int>& brojevi);

}  // namespace brissa
