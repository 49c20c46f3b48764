#pragma once
// One voucher of invoices and notices from its voucher lines: the
// recapitulation (one line per account and business unit, as the general
// ledger will take it) and the itemised list (every line under its account,
// with the document it comes from, and the account's sums).

#include "kontaro/subledger_reports/IzvjestajSaldakonti.h"
#include "kontaro/subledger_reports/Kriteriji.h"

namespace kontaro {

class TIzvjestajTemeljnice : public TIzvjestajSaldakonti {
public:
    const ZbrojStrana& Ukupno() const { return ukupno_; }

protected:
    TIzvjestajTemeljnice(const StranaIzvjestaja& strana, const KriterijiTemeljnice& k, const char* indeks);
    TTable* stavke_;
    report::TDataSetReportData redovi_;
    ZbrojStrana grupa_, ukupno_;
};

class TIzvjestajTemrek : public TIzvjestajTemeljnice {
public:
    TIzvjestajTemrek(const StranaIzvjestaja& strana, const KriterijiTemeljnice& k);

private:
    std::string konto_;
    int jedinica_ = 0;
    report::TQRLabel *konto, *duguje, *potrazuje, *jedinica;
};

class TIzvjestajTemspec : public TIzvjestajTemeljnice {
public:
    TIzvjestajTemspec(const StranaIzvjestaja& strana, const KriterijiTemeljnice& k);
};

class Tfm2100804KupciRepTemrek : public TIzvjestajTemrek {
public:
    explicit Tfm2100804KupciRepTemrek(const KriterijiTemeljnice& k) : TIzvjestajTemrek(IzvjestajiKupci(), k) {}
};
class Tfm2200804DobavRepTemrek : public TIzvjestajTemrek {
public:
    explicit Tfm2200804DobavRepTemrek(const KriterijiTemeljnice& k) : TIzvjestajTemrek(IzvjestajiDobavljaci(), k) {}
};
class Tfm2100805KupciRepTemspec : public TIzvjestajTemspec {
public:
    explicit Tfm2100805KupciRepTemspec(const KriterijiTemeljnice& k) : TIzvjestajTemspec(IzvjestajiKupci(), k) {}
};
class Tfm2200805DobavRepTemspec : public TIzvjestajTemspec {
public:
    explicit Tfm2200805DobavRepTemspec(const KriterijiTemeljnice& k) : TIzvjestajTemspec(IzvjestajiDobavljaci(), k) {}
};

}  // namespace kontaro
