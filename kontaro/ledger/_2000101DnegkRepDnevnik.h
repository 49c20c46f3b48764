#pragma once
// The journal of the general ledger ("Dnevnik glavne knjige"): the heads in
// posting or date order within a range, optionally of one document code only,
// each with its items, "Ukupno knjiženje" under each posting and "Ukupno za
// izvještaj" at the end. Nothing is printed when the range holds no heads.

#include "kontaro/ledger/IzvjestajGlavneKnjige.h"
#include "platform/report/ReportData.h"

namespace kontaro {

class Tfm2000101DnegkRepDnevnik : public TIzvjestajGlavneKnjige {
public:
    explicit Tfm2000101DnegkRepDnevnik(const UvjetiDnevnika& u);

private:
    void rbDetailBeforePrint(bool& ispisi);
    void rbSubDetailNeedData(bool& jos);

    UvjetiDnevnika u_;
    TTable *glave_, *stavke_;
    report::TDataSetReportData redovi_;
    bool ispisanaGlava_ = false;
    Currency knjizenjeDuguje_, knjizenjePotrazuje_, izvjestajDuguje_, izvjestajPotrazuje_;
    report::TQRLabel *knjizenje_, *dokument_, *datum_;
    report::TQRLabel *redbr_, *konto_, *opis_, *duguje_, *potrazuje_;
};

}  // namespace kontaro
