#pragma once
// The list of one kind's documents in one warehouse ("Popisi skladišnih
// dokumenata"): a line per document in year and number order with its
// counterpart, description and amount, by number or date range (both ends
// in), the count and the total. A reversed document is listed with "*" and
// its amount, counted, but kept out of the total. An empty selection prints
// nothing.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/stock/KriterijiRobe.h"
#include "kontaro/stock/OpisDokumentaRobe.h"
#include "platform/base/Currency.h"
#include "platform/report/QuickRep.h"

namespace kontaro {

class Tfm2401010RobRepPopisdok : public TObrazacIzvjestaja {
public:
    explicit Tfm2401010RobRepPopisdok(const KriterijiPopisaDokumenata& k);
    ~Tfm2401010RobRepPopisdok() override;

    int BrojDokumenata() const { return broj_; }
    Currency Ukupno() const { return ukupno_; }

private:
    void rbDetailBeforePrint(bool& ispisi);

    KriterijiPopisaDokumenata k_;
    TData podaci_;
    TTable *dnerob_, *stavrob_;
    report::TDataSetReportData redovi_;
    TOpisDokumentaRobe opis_;
    int broj_ = 0;
    Currency ukupno_;
    report::TQRLabel *broj, *datum, *partner, *opisknj, *iznos;
};

}  // namespace kontaro
