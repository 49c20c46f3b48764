#pragma once
// The account cards of the general ledger ("Kartice glavne knjige"): the
// items of the accounts within a range (compared as text), account by
// account in posting or date order, each card closed by "Ukupno kartica:".
// The report numbers its pages itself; with a card per page each card starts
// a page of its own counted from 1, with the title lines on its first page.

#include "kontaro/ledger/IzvjestajGlavneKnjige.h"
#include "platform/report/ReportData.h"

namespace kontaro {

class Tfm2000103DnegkRepKartice : public TIzvjestajGlavneKnjige {
public:
    explicit Tfm2000103DnegkRepKartice(const UvjetiKartica& u);

private:
    void rbDetailBeforePrint(bool& ispisi);

    UvjetiKartica u_;
    TTable *glave_, *stavke_;
    report::TDataSetReportData redovi_;
    int stranica_ = 0;
    Currency karticaDuguje_, karticaPotrazuje_;
    report::TQRLabel *lbNaslov_, *lbNaslov2_;
    report::TQRLabel *knjizenje_, *dokument_, *datum_, *opis_, *duguje_, *potrazuje_;
};

}  // namespace kontaro
