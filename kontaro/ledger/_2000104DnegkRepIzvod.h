#pragma once
// The extract from the books ("Izvod iz knjigovodstva glavne knjige"): per
// account of a range (compared as text) its debit and credit turnover within
// the dates and its balance on the larger side; accounts without turnover are
// left out; "Ukupno za izvještaj" adds the four columns.

#include "kontaro/ledger/IzvjestajGlavneKnjige.h"
#include "platform/report/ReportData.h"

namespace kontaro {

class Tfm2000104DnegkRepIzvod : public TIzvjestajGlavneKnjige {
public:
    explicit Tfm2000104DnegkRepIzvod(const UvjetiIzvoda& u);

private:
    struct Cetiri {
        Currency prometDuguje, prometPotrazuje, saldoDuguje, saldoPotrazuje;
    };

    UvjetiIzvoda u_;
    TTable* stavke_;
    report::TDataSetReportData redovi_;
    std::string konto_;
    Cetiri racun_, ukupno_;
};

}  // namespace kontaro
