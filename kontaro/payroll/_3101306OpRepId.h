#pragma once
// The official form ID of one calendar month (landscape): the employer's
// data, per municipality of residence one row per pay period paid in the
// month and the municipality's total, the grand total with the signature
// lines, and the fixed list of wage kinds.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/payroll/KriterijiIspisa.h"
#include "platform/base/Currency.h"
#include "platform/report/ReportData.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace kontaro {

// The nine sums of a row in column order: gross pay, contributions, personal
// allowances, tax base, tax, surtax, then contributions, tax and surtax again
// as withheld and paid.
using IznosiObrascaId = std::array<Currency, 9>;

struct RedObrascaId {
    int opcina = 0;
    int razdoblje = -1;  // the index of the period in the month's list; -1: the municipality's total
    int redni = 0;       // the row's number within its municipality
    std::string naziv;   // the municipality's name in its total row ("code ???" when not in the register)
    std::string datum;   // the period's pay date
    int broj = 0;        // employees paid in the period, the period rows in a total
    IznosiObrascaId iznosi{};
};

struct ObrazacId {
    std::vector<std::string> razdoblja;  // the period codes paid in the month, by code
    std::vector<RedObrascaId> redovi;    // municipalities by code, those not in the register last
    IznosiObrascaId ukupno{};
    std::vector<int> nepoznateOpcine;  // municipality codes of paid employees the register lacks
};

// A wage kind of section III: its code and its description.
struct VrstaPlaceId {
    const char* sifra;
    const char* opis;
};

// The fixed list of wage kinds section III prints, in its order.
std::span<const VrstaPlaceId> VrstePlacaObrascaId();

// The form of `mjesec`/`godina` from the tables of `d` (opened here); no
// periods when none was paid in the month.
ObrazacId IzracunajObrazacId(TData& d, int mjesec, int godina);

// The print: `k.od` the month and `k.doo` the year as typed.
class Tfm3101306OpRepId : public TObrazacIzvjestaja {
public:
    explicit Tfm3101306OpRepId(const KriterijiIspisa& k);
    const ObrazacId& Podaci() const { return id_; }
    // The warning before the form is shown: empty when every employee's municipality is known.
    std::string Upozorenje() const;

private:
    void Zaglavlje();
    void Naslov(const std::string& mjesec, const std::string& godina);
    void Redak();
    void Sveukupno();
    void VrstePlaca(report::TQRCustomBand& iza);

    TData podaci_;
    ObrazacId id_;
    report::TRowsReportData redovi_;
};

}  // namespace kontaro
