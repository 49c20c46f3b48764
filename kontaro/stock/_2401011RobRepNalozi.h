#pragma once
// The work orders ("Radni nalozi"): a line per work order (number, date,
// partner, subject, link), its long description below when asked, the
// material issued for it (every item of the documents linked to it, a
// reversed document's none) with the work order's and the report's material
// value. One work order, by number within a year, or by date over every
// year. The walk over a work order's documents ends whether or not the
// material lines are printed; without them the material values still print.
// An empty selection prints nothing.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/stock/KriterijiRobe.h"
#include "kontaro/stock/OpisDokumentaRobe.h"
#include "platform/base/Currency.h"
#include "platform/report/QuickRep.h"

namespace kontaro {

class Tfm2401011RobRepNalozi : public TObrazacIzvjestaja {
public:
    explicit Tfm2401011RobRepNalozi(const KriterijiNalogaRobe& k);
    ~Tfm2401011RobRepNalozi() override;

    Currency UkupnoMaterijal() const { return izvjestaj_; }

private:
    void rbDetailBeforePrint();
    // The next material line of the work order's documents; false at their end.
    bool SljedecaStavka();

    KriterijiNalogaRobe k_;
    TData podaci_;
    TTable *radnal_, *dnerob_, *stavrob_;
    report::TDataSetReportData redovi_;
    TOpisDokumentaRobe opis_;
    bool stavke_ = false;  // `stavrob_` holds the current document's items
    Currency nalog_, izvjestaj_;
    std::string opisNaloga_;
    report::TQRLabel *nalog, *datum, *partner, *predmet, *veza;
    report::TQRLabel *dokument, *datumDok, *skladiste, *jedinica, *artikl, *jedmj, *izlaz, *cijena, *iznos;
};

}  // namespace kontaro
