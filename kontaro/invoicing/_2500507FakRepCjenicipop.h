#pragma once
// The list of price lists (tab 6 "Popis cjenika"): code and name of every
// price list of the firm, or of the codes in a range, in code order.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/invoicing/KriterijiFakturiranja.h"
#include "platform/report/ReportData.h"

namespace kontaro {

class Tfm2500507FakRepCjenicipop : public TObrazacIzvjestaja {
public:
    explicit Tfm2500507FakRepCjenicipop(const KriterijiPopisaCjenika& k);
    ~Tfm2500507FakRepCjenicipop() override;

private:
    TData podaci_;
    report::TDataSetReportData redovi_;
};

}  // namespace kontaro
