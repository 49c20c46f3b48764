#pragma once
// The partner cards ("Kartice"): for every chosen partner that has documents
// within the item criteria, its documents one a row, then its turnover and
// balance. With one card per page each card starts a page, its pages are
// numbered from 1 and every page repeats the heading.

#include "kontaro/subledger_reports/IzvjestajPartnera.h"
#include "kontaro/subledger_reports/TrakeIzvjestaja.h"

namespace kontaro {

class TIzvjestajKartice : public TIzvjestajPartnera {
public:
    TIzvjestajKartice(const StranaIzvjestaja& strana, const KriterijiKartica& k);

private:
    ZbrojStrana zbroj_;
    int stranica_ = 0;
    report::TQRLabel *Partner, *opisKnj_;
    StupciDokumenta stupci_;
    BlokSalda salda_;
};

class Tfm2100802KupciRepKartice : public TIzvjestajKartice {
public:
    explicit Tfm2100802KupciRepKartice(const KriterijiKartica& k) : TIzvjestajKartice(IzvjestajiKupci(), k) {}
};
class Tfm2200802DobavRepKartice : public TIzvjestajKartice {
public:
    explicit Tfm2200802DobavRepKartice(const KriterijiKartica& k) : TIzvjestajKartice(IzvjestajiDobavljaci(), k) {}
};

}  // namespace kontaro
