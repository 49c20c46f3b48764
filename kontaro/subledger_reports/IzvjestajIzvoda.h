#pragma once
// The statement of open items ("Izvod otvorenih stavaka"): a letter to each
// chosen partner with something open on the date. Its first page carries the
// firm's sender block, the partner's address block, the title (the tab's
// title + " na dan " + the date) and the firm's opening text; later pages of
// the partner only "Stranica n" over the column header. The lines come
// invoice by invoice with a balance line under each, then the payments not
// fully matched, the partner's sums and balance and the closing text; a
// recapitulation page ends a run of several partners. The lines come from the
// run's own pair of work tables ("TMPZatizv"/"TMPZatizv2" + n).
//
// The sender and addressee blocks are those of every printed document
// (kontaro/common/AdreseDokumenta.h).

#include "kontaro/common/AdreseDokumenta.h"
#include "kontaro/subledger_reports/IzvjestajOtvorenih.h"

#include "platform/report/RichText.h"

namespace kontaro {

class TIzvjestajIzvoda : public TIzvjestajOtvorenih {
public:
    TIzvjestajIzvoda(const StranaIzvjestaja& strana, const KriterijiIzvoda& k);

    report::TQRChildBand *rbAdresa1, *rbAdresa2, *rbNaslov, *rbTekstPrije, *rbTekstIza;

private:
    // The issuer and the recipient, their blocks of every document.
    void DodajAdreseIzvoda();
    void DodajStupce();
    Saldo DodajSaldo(report::TQRCustomBand& traka, const std::string& sufiks, double vrh, double lijevoTeksta,
                     double sirinaTeksta);
    // "Sveukupno" (or "Sveukupno za izvještaj") with both sums at `vrh`, the bold balance line below.
    Saldo DodajUkupno(report::TQRCustomBand& traka, const std::string& natpis, const std::string& sufiks, double vrh,
                      report::TQRLabel*& racuni, report::TQRLabel*& uplate);
    // The rich text of an entry of a code list; empty when missing.
    std::string Tekst(const std::string& popis, int sifra);
    void PocetakStranice();

    KriterijiIzvoda k_;
    double xRacuna_, xUplata_;
    TData registar_;  // the partner register by code and the code lists
    TTable *partneri_, *sifre_;
    AdresaPartnera primalac_;
    report::TQRLabel *lbStranica, *lbMjestoDatum;
    StupciStavke stupci_;
    report::TQRLabel *lbPromRnPar, *lbPromPlPar, *lbPromRnIzv, *lbPromPlIzv;
    Saldo saldoRn_, saldoPar_, saldoIzv_;
    Currency rnGrupe_, plGrupe_, rnPartnera_, plPartnera_, rnIzvjestaja_, plIzvjestaja_;
    int stranica_ = 0, partnerStranice_ = -1000;
    bool rekapitulacija_ = false;
};

class Tfm2100809KupciRepZatizv : public TIzvjestajIzvoda {
public:
    explicit Tfm2100809KupciRepZatizv(const KriterijiIzvoda& k) : TIzvjestajIzvoda(IzvjestajiKupci(), k) {}
};
class Tfm2200809DobavRepZatizv : public TIzvjestajIzvoda {
public:
    explicit Tfm2200809DobavRepZatizv(const KriterijiIzvoda& k) : TIzvjestajIzvoda(IzvjestajiDobavljaci(), k) {}
};

}  // namespace kontaro
