#pragma once
// The journal ("Dnevnik"): one row per document of the ledger in posting or
// date order within a range, optionally of one kind only, then the turnover
// of the rows listed and its balance. Nothing is printed for an empty selection.

#include "kontaro/subledger_reports/IzvjestajSaldakonti.h"
#include "kontaro/subledger_reports/Kriteriji.h"
#include "kontaro/subledger_reports/TrakeIzvjestaja.h"

namespace kontaro {

class TIzvjestajDnevnik : public TIzvjestajSaldakonti {
public:
    TIzvjestajDnevnik(const StranaIzvjestaja& strana, const KriterijiDnevnika& k);

    const ZbrojStrana& Zbroj() const { return zbroj_; }

private:
    void rbDetailBeforePrint(bool& ispisi);

    KriterijiDnevnika k_;
    TTable* dokumenti_;
    report::TDataSetReportData redovi_;
    ZbrojStrana zbroj_;
    StupciDokumenta stupci_;
    report::TQRLabel *stordok_, *partner_;
    BlokSalda salda_;
};

class Tfm2100801KupciRepDnevnik : public TIzvjestajDnevnik {
public:
    explicit Tfm2100801KupciRepDnevnik(const KriterijiDnevnika& k) : TIzvjestajDnevnik(IzvjestajiKupci(), k) {}
};
class Tfm2200801DobavRepDnevnik : public TIzvjestajDnevnik {
public:
    explicit Tfm2200801DobavRepDnevnik(const KriterijiDnevnika& k) : TIzvjestajDnevnik(IzvjestajiDobavljaci(), k) {}
};

}  // namespace kontaro
