#pragma once
// The official tax card of each employee for a year, "OBRAZAC PK-1"
// (landscape, a page an employee): the employer's and the employee's data,
// a row per calendar month of pay with the eight sums, and the year's totals.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/payroll/KriterijiIspisa.h"
#include "platform/base/Currency.h"
#include "platform/report/ReportData.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TTable;

namespace kontaro {

// The eight sums of a month in column order: gross pay, contributions,
// personal deductions, tax base, then withheld contributions, tax, surtax,
// and tax + surtax.
using IznosiPK = std::array<Currency, 8>;

struct KarticaPK {
    std::array<IznosiPK, 12> mjeseci{};  // January to December
    IznosiPK ukupno{};
};

// The periods paid in a year: a period counts in the month of its pay date,
// whatever month its code was earned for.
struct IsplateGodine {
    struct Isplata {
        std::string razdoblje;
        int mjesec;  // 1 to 12
    };
    std::vector<Isplata> isplate;  // by code
};
IsplateGodine IsplateUGodini(TTable* razdoblja, int godina);
// One employee's card from the totals rows (`OpSuma`, primary order) of those periods.
KarticaPK ZbrojiPK(TTable* opSuma, const IsplateGodine& godina, int radnik);

// The print: `k.od` the year as typed, `k.svi` all employees by surname, else
// the one whose code `k.doo` holds.
class Tfm3101307OpRepPK : public TObrazacIzvjestaja {
public:
    explicit Tfm3101307OpRepPK(const KriterijiIspisa& k);
    ~Tfm3101307OpRepPK() override;
    // The card of the employee printed last.
    const KarticaPK& Kartica() const { return kartica_; }

private:
    void Djelatnik();
    void Mjeseci();
    void Ukupno();

    TData podaci_;
    int godina_ = 0;
    IsplateGodine isplate_;
    KarticaPK kartica_;
    std::unique_ptr<report::TDataSetReportData> radnici_;
    report::TRowsReportData mjeseci_;
    report::TQRBand* detalj_ = nullptr;
};

}  // namespace kontaro
