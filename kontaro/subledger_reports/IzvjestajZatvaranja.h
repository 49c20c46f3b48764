#pragma once
// The open-item cards ("Kartice zatvaranja"): for every chosen partner with
// something open on the date, each open invoice with its notices and the
// payments matched to them and a balance line under it, then the parts of
// its payments no matching takes ("Avansirano"), the partner's total and the
// report's. The rows come from the run's own pair of work tables, made while
// the report is made and deleted with it.

#include "kontaro/subledger_reports/IzvjestajOtvorenih.h"

namespace kontaro {

class TIzvjestajZatvaranja : public TIzvjestajOtvorenih {
public:
    TIzvjestajZatvaranja(const StranaIzvjestaja& strana, const KriterijiZatvaranja& k);

private:
    Saldo DodajSaldo(report::TQRCustomBand& traka, const std::string& ime, double vrh);
    // "Ukupno za partnera" or "Sveukupno za izvještaj" with both sums and the bold balance line.
    report::TQRBand& DodajUkupno(report::TQRBandType vrsta, const std::string& ime, const std::string& natpis,
                                 const std::string& sufiks, Saldo& saldo, report::TQRLabel*& racuni,
                                 report::TQRLabel*& uplate);

    KriterijiZatvaranja k_;
    double xRacuna_, xUplata_;
    int stranica_ = 0;
    Currency rnGrupe_, plGrupe_, rnPartnera_, plPartnera_, rnIzvjestaja_, plIzvjestaja_;
    StupciStavke stupci_;
    report::TQRLabel *lbPromRnPar, *lbPromPlPar, *lbPromRnIzv, *lbPromPlIzv;
    Saldo saldoRn_, saldoPar_, saldoIzv_;
};

class Tfm2100807KupciRepZatotv : public TIzvjestajZatvaranja {
public:
    explicit Tfm2100807KupciRepZatotv(const KriterijiZatvaranja& k) : TIzvjestajZatvaranja(IzvjestajiKupci(), k) {}
};
class Tfm2200807DobavRepZatotv : public TIzvjestajZatvaranja {
public:
    explicit Tfm2200807DobavRepZatotv(const KriterijiZatvaranja& k) : TIzvjestajZatvaranja(IzvjestajiDobavljaci(), k) {}
};

}  // namespace kontaro
