#pragma once
// The stock journal ("Dnevnik skladišta"): every stock document of the year
// in posting or date order, of one warehouse or all, each with its items
// (quantities, price, values in and out), the document's values and the
// report's totals with the balance. An empty selection prints nothing; with
// one kind asked, documents of other kinds leave neither line nor total.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/stock/KriterijiRobe.h"
#include "kontaro/stock/OpisDokumentaRobe.h"
#include "platform/base/Currency.h"
#include "platform/report/QuickRep.h"

namespace kontaro {

class Tfm2401001RobRepDnevnik : public TObrazacIzvjestaja {
public:
    explicit Tfm2401001RobRepDnevnik(const KriterijiDnevnikaRobe& k);
    ~Tfm2401001RobRepDnevnik() override;

    Currency UkupnoUlaz() const { return dneUlaz_; }
    Currency UkupnoIzlaz() const { return dneIzlaz_; }

private:
    void rbDetailBeforePrint(bool& ispisi);
    void rbSubDetailNeedData(bool& vise);

    KriterijiDnevnikaRobe k_;
    TData podaci_;
    TTable *dnerob_, *stavrob_;
    report::TDataSetReportData redovi_;
    TOpisDokumentaRobe opis_;
    bool stavke_ = false;  // the current document's items are printed
    Currency knjUlaz_, knjIzlaz_, dneUlaz_, dneIzlaz_;
    report::TQRLabel *knjizenje_, *datum_, *dokument_, *temeljnica_, *daje_, *prima_, *opisknj_;
    report::TQRLabel *artikl_, *jedmj_, *ulaz_, *izlaz_, *cijena_, *iznosUlaz_, *iznosIzlaz_;
    report::TQRLabel *knjIznosUlaz_, *knjIznosIzlaz_, *dneIznosUlaz_, *dneIznosIzlaz_, *dneSaldo_;
};

}  // namespace kontaro
