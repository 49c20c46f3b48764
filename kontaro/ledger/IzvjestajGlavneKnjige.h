#pragma once
// The form the six general-ledger reports stand on: the shared report form
// (frame, copies, preview), the report's own data copy (the year's journal
// and the shared registers), the names of document codes and accounts as
// the reports print them, read on cursors of their own.
//
// What every ledger report promises:
// - Sums are fixed point with four decimals, each amount added rounded
//   (Dodano); amounts print ",0.00;;-".
// - Every run starts from zeroed sums, so printing from the preview repeats
//   the same figures.
// - A report that works on a temporary copy (trial balance, income and
//   costs, user statements) owns it: the copy is made under a name nobody
//   else uses and is deleted with the report, however it was printed.

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/ledger/UvjetiIzvjestaja.h"

#include <map>
#include <optional>
#include <string>

namespace kontaro {

// The wait window of a report's preparation: "Priprema izvještaja..." from
// its making until Zatvori() or its end, also when the preparation fails.
class TCekanjePripreme {
public:
    TCekanjePripreme();
    ~TCekanjePripreme();
    TCekanjePripreme(const TCekanjePripreme&) = delete;
    TCekanjePripreme& operator=(const TCekanjePripreme&) = delete;
    void Zatvori();
};

class TIzvjestajGlavneKnjige : public TObrazacIzvjestaja {
public:
    ~TIzvjestajGlavneKnjige() override;

protected:
    explicit TIzvjestajGlavneKnjige(const UvjetiIzvjestaja& u);

    // `naziv` of a code of "dokum_gk"; "Šifra dokumenta " + code when the list has none.
    std::string NazivDokumenta(int dokument);
    // `Naziv` of an account; nothing when the chart has none.
    std::optional<std::string> NazivKonta(const std::string& konto);
    // Code + " " + name, or the code alone when the chart has none.
    std::string KontoINaziv(const std::string& konto);
    // "Datum: od " + from + " do " + to.
    static std::string KriterijDatuma(const RasponDatuma& d);

    TData podaci_;  // the journal (dnegk, stavgk) and the registers the report prints from
    TData oznake_;  // vri_sif and konta for the names, never moved by the bands

private:
    std::map<int, std::string> dokumenti_;
};

}  // namespace kontaro
