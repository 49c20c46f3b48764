#pragma once
// The documents by account ("Specifikacije dokumenata po kontima"): the
// voucher lines of every voucher type account by account, of one account
// (exactly that code) or of all, those whose document is dated within the
// range (both ends in), with document and partner, the account's sums and
// the report's; or only the accounts' sums.

#include "kontaro/subledger_reports/IzvjestajSaldakonti.h"
#include "kontaro/subledger_reports/Kriteriji.h"
#include "kontaro/subledger_reports/TrakeIzvjestaja.h"

namespace kontaro {

class TIzvjestajKontospec : public TIzvjestajSaldakonti {
public:
    TIzvjestajKontospec(const StranaIzvjestaja& strana, const KriterijiKontospec& k);

    const ZbrojStrana& Ukupno() const { return ukupno_; }

private:
    void rbDetailBeforePrint(bool& ispisi);

    KriterijiKontospec k_;
    TTable* stavke_;
    report::TDataSetReportData redovi_;
    ZbrojStrana konto_, ukupno_;
    GrupaKonta grupa_;
};

class Tfm2100806KupciRepKontospec : public TIzvjestajKontospec {
public:
    explicit Tfm2100806KupciRepKontospec(const KriterijiKontospec& k) : TIzvjestajKontospec(IzvjestajiKupci(), k) {}
};
class Tfm2200806DobavRepKontospec : public TIzvjestajKontospec {
public:
    explicit Tfm2200806DobavRepKontospec(const KriterijiKontospec& k) : TIzvjestajKontospec(IzvjestajiDobavljaci(), k)
    {}
};

}  // namespace kontaro
