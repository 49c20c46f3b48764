#pragma once
// The list of orders (tab 7 "Popis narudžbi"): the order heads of the year by
// number or by date, every one or a range, for one supplier or all; a line an
// order with its number ("5/2003"), date, partner code and name, and reference.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/invoicing/KriterijiFakturiranja.h"
#include "platform/report/ReportData.h"

namespace kontaro {

class Tfm2500508FakRepNarupop : public TObrazacIzvjestaja {
public:
    explicit Tfm2500508FakRepNarupop(const KriterijiPopisaNarudzbi& k);
    ~Tfm2500508FakRepNarupop() override;

private:
    TData podaci_;
    report::TDataSetReportData redovi_;
};

}  // namespace kontaro
