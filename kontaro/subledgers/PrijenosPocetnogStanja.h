#pragma once
// The opening-balance carry-over of a ledger: every document of an earlier
// business year that is not fully matched, with every document linked to it
// by a matching or a notice's invoice (repeatedly), copied into the current
// year as an opening-balance document (voucher number 0, its identity kept,
// a new posting number after the year's highest); storno and cancelled
// documents stay behind. Then the earlier year's matchings between documents
// now present are copied with the new posting numbers.
//
// What the run promises:
// - Identity look-ups in the earlier year take the live document where a
//   cancelled one shares its identity; a copy's matchings are those of the
//   very document it was copied from (by posting number), so the matchings
//   of a document left behind stay behind.
// - The run is one transaction of the current year's store: a stop, a
//   failure or an error leaves the current year as it was.
// - The caller holds both years' ledger locks.
// - Both years' documents and matchings are read once, each table in one
//   ordered pass; what the passes look up, and the cells a copy carries, come
//   from memory.
//
// The window Tfm2101100PoSaldoKup / Tfm2201100PoSaldoDob offers the firm's
// earlier year folders, refuses a year that has opening balances already
// (tested under the current year's lock, and again under both locks), and
// shows the run's progress with its stop button.

#include "kontaro/subledgers/Saldakonti.h"
#include "platform/base/Currency.h"
#include "platform/db/Table.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kontaro {

// What the run tells its window: a pass begins (1-3; pass 2 with its walk
// number) over `redova` rows; one row is done (a stop request throws from
// here); a row of the years is read before the passes (the same, without a
// step of the progress); a document was copied (the count so far).
struct TijekPrijenosa {
    std::function<void(int prolaz, int ponavljanje, std::int64_t redova)> pocetak;
    std::function<void()> korak;
    std::function<void()> citanje;
    std::function<void(int preneseno)> preneseno;
};

struct IshodPrijenosaStanja {
    int dokumenata = 0;
    int zatvaranja = 0;
    int prolazaDrugog = 0;  // walks of pass 2
};

// Whether the year's documents (`dokumenti` of the current year) hold an opening balance.
bool ImaPocetnoStanje(TTable* dokumenti);

class TPrijenosPocetnogStanja {
public:
    // The cursors of both years, opened on their directories.
    TPrijenosPocetnogStanja(const StranaSaldakonti& strana, const std::string& putTekuce, const std::string& putIzvora);
    ~TPrijenosPocetnogStanja();
    TPrijenosPocetnogStanja(const TPrijenosPocetnogStanja&) = delete;
    TPrijenosPocetnogStanja& operator=(const TPrijenosPocetnogStanja&) = delete;

    // The three passes in one transaction of the current year.
    IshodPrijenosaStanja Prenesi(const TijekPrijenosa& tijek);

private:
    // A number of a row; kNull stands for a null cell.
    using Broj = std::int64_t;
    static constexpr Broj kNull = INT64_MIN;
    struct Identitet {
        Broj dokument, godina, broj;
        auto operator<=>(const Identitet&) const = default;
    };
    // What the passes need of an earlier year's document, and the cells a copy carries, packed.
    struct Izvorni {
        Identitet id;
        Broj knjizenje, godinaRacuna, brojRacuna, dokumTem;
        Currency iznos;
        std::string kopija;
    };
    struct Zatvaranje {
        Broj knjizenjeRn, knjizenjePl;
        Identitet rn, pl;
        Currency iznos;      // as the matched sums count it
        Variant iznosPolja;  // as stored, for the copy
    };
    // A current year's document as pass 2 walks it.
    struct Tekuci {
        Identitet id;
        Broj godinaRacuna, brojRacuna, dokumTem, knjizenje;
    };

    // Both years read once, each table in one ordered pass.
    void Procitaj();
    void Prolaz1();
    bool Prolaz2();
    void Prolaz3();
    bool PrenesiDokument(const Identitet& id);
    Currency Zatvoreno(bool stranaRacuna, Broj knjizenje) const;
    void Korak() const
    {
        if (tijek_.korak) tijek_.korak();
    }
    void Citanje() const
    {
        if (tijek_.citanje) tijek_.citanje();
    }

    const StranaSaldakonti& strana_;
    TijekPrijenosa tijek_;
    IshodPrijenosaStanja ishod_;
    std::int64_t zadnjeKnjizenje_ = 0;
    // posting numbers of the copies: earlier year's -> current year's, and back
    std::unordered_map<std::int64_t, std::int64_t> novo_, izvorno_;
    // the earlier year: documents in row order, by identity, notices by their
    // invoice, the cancelled postings, the matchings in row order and by side
    std::vector<Izvorni> izvorni_;
    std::map<Identitet, std::vector<std::size_t>> poIdentitetu_;
    std::map<std::pair<Broj, Broj>, std::vector<std::size_t>> obavijestiRacuna_;
    std::unordered_set<Broj> stornirani_;
    std::vector<Zatvaranje> zatvaranja_;
    std::unordered_map<Broj, std::vector<std::size_t>> zatvaranjaRn_, zatvaranjaPl_;
    // the current year: the identities present, the opening-balance documents in row order
    std::set<Identitet> tekuci_;
    std::vector<Tekuci> pocetno_;
    // the fields a copy carries, with their places in the earlier year's rows
    struct Kopija {
        TField* polje;
        std::size_t izvor;
        TFieldType tip;
    };
    std::vector<Kopija> kopija_;
    // current year: documents and matchings; earlier year: documents and matchings
    TTable tekuciUpis_, tekuceZat_, izvor_, izvorZat_;
};

}  // namespace kontaro
