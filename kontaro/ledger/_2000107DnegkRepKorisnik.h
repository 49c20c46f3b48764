#pragma once
// "Izvještaji-obrasci koje korisnik kreira": one statement layout the users
// made, evaluated for the period against the ledger, each row with its
// position, its list of accounts or positions, its amount (none for
// headings) and description, and the signature lines at the end.

#include "kontaro/ledger/IzvjestajGlavneKnjige.h"
#include "kontaro/ledger/Obrazac.h"
#include "platform/report/ReportData.h"

namespace kontaro {

class Tfm2000107DnegkRepKorisnik : public TIzvjestajGlavneKnjige {
public:
    explicit Tfm2000107DnegkRepKorisnik(const UvjetiObrasca& u);

    const TObrazac& Obrazac() const { return obrazac_; }

private:
    TCekanjePripreme cekanje_;
    TObrazac obrazac_;
    report::TDataSetReportData redovi_;
};

}  // namespace kontaro
