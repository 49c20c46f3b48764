#pragma once
// The turnovers and balances ("Prometi i salda kartica"): one line per chosen
// partner with documents in the item criteria (debit, credit and the balance
// on its side), and the report's totals, whose two balance sums are kept
// apart: some partners owe, others are owed.

#include "kontaro/subledger_reports/IzvjestajPartnera.h"

namespace kontaro {

class TIzvjestajPrometi : public TIzvjestajPartnera {
public:
    TIzvjestajPrometi(const StranaIzvjestaja& strana, const KriterijiKartica& k);

    struct Ukupno {
        Currency duguje, potrazuje, saldoDuguje, saldoPotrazuje;
    };
    const Ukupno& UkupnoIzvjestaja() const { return ukupno_; }

private:
    void rbGroupFooterBeforePrint();
    void SummaryBand1BeforePrint();

    ZbrojStrana zbroj_;
    Ukupno ukupno_;
    std::string partner_;
    report::TQRLabel *Partner, *lbDuguje, *lbPotrazuje, *lbSaldoDuguje, *lbSaldoPotrazuje;
    report::TQRLabel *lbDug2, *lbPot2, *lbSalDug2, *lbSalPot2;
};

class Tfm2100803KupciRepPrometi : public TIzvjestajPrometi {
public:
    explicit Tfm2100803KupciRepPrometi(const KriterijiKartica& k) : TIzvjestajPrometi(IzvjestajiKupci(), k) {}
};
class Tfm2200803DobavRepPrometi : public TIzvjestajPrometi {
public:
    explicit Tfm2200803DobavRepPrometi(const KriterijiKartica& k) : TIzvjestajPrometi(IzvjestajiDobavljaci(), k) {}
};

}  // namespace kontaro
