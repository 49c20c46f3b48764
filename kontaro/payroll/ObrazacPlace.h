#pragma once
// The form the staff and payroll prints stand on: the shared report form
// with the page furniture of these prints ("Stranica:" at the left, the firm
// line in italics of 8 points, "Ispisano: " at the right, the title bold in
// 12 points with the criterion line under it in 8, the "cright_report"
// footer in 6), a detail band over one table that counts the rows it prints,
// and the summary line with that count.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/report/QuickRep.h"

#include <functional>
#include <memory>
#include <string>

class TField;
class TTable;

namespace kontaro {

class TObrazacPlace : public TObrazacIzvjestaja {
public:
    ~TObrazacPlace() override;
    // Rows printed by the last run.
    int BrojStavaka = 0;

protected:
    TObrazacPlace(const std::string& naslov, int kopije);

    // The detail band over `tablica` (the report's data).
    report::TQRBand& Detalj(TTable* tablica, double visina);
    // Before each row: `popuni` fills the detail band from the current record
    // and says whether it prints; a printed record is counted.
    void PrijeRetka(std::function<bool()> popuni);
    // The summary band: `tekst` followed by the count.
    report::TQRBand& Zbroj(const std::string& tekst);
    // The criterion line under the title.
    void Kriterij(const std::string& tekst);

    TData podaci_;
    report::TQRBand* detalj_ = nullptr;
    report::TQRLabel* lbUkupnoStavaka = nullptr;

private:
    std::unique_ptr<report::TDataSetReportData> redovi_;
};

// A date field in the short date format, empty when it holds none.
std::string TekstDatuma(const TField* polje);
// The code list's entry name of the field's code, empty when the list has no such entry.
std::string NazivSifre(TTable* vriSif, const std::string& sifrarnik, const TField* polje);

}  // namespace kontaro
