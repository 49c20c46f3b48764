#pragma once
// The partner cards ("Kartice"): for every chosen partner that has documents
// within the item criteria, its documents one a row, then its turnover and
// balance. With one card per page each card starts a page, its pages are
// numbered from 1 and every page repeats the heading.

#include "kontaro/subledger_reports/IzvjestajSaldakonti.h"
#include "kontaro/subledger_reports/Kriteriji.h"

class TIzvjestajKartice : public TIzvjestajSaldakonti {
public:
    TIzvjestajKartice(const StranaIzvjestaja& strana, const KriterijiKartica& k);

private:
    void rbDetailBeforePrint(bool& ispisi);
    void rbSubDetailBeforePrint(bool& ispisi);
    void rbGroupFooterBeforePrint();

    KriterijiKartica k_;
    TTable *partneri_, *dokumenti_;
    report::TDataSetReportData redoviPartnera_, redoviDokumenata_;
    ZbrojStrana zbroj_;
    int stranica_ = 0;
    report::TQRLabel *lbStranica, *Partner;
    report::TQRLabel *knjizenje_, *temeljnica_, *datum_, *dokument_, *izvod_, *iznos_, *dospjece_, *rnZaOk_, *opisKnj_;
    report::TQRLabel *lbDuguje, *lbPotrazuje, *lbSaldoDuguje, *lbSaldoPotrazuje;
};

class Tfm2100802KupciRepKartice : public TIzvjestajKartice {
public:
    explicit Tfm2100802KupciRepKartice(const KriterijiKartica& k) : TIzvjestajKartice(IzvjestajiKupci(), k) {}
};
class Tfm2200802DobavRepKartice : public TIzvjestajKartice {
public:
    explicit Tfm2200802DobavRepKartice(const KriterijiKartica& k) : TIzvjestajKartice(IzvjestajiDobavljaci(), k) {}
};
