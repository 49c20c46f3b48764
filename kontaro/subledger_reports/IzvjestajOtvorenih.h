#pragma once
// What the three open-item reports (the cards, the ageing and the statement
// letter) share: the chosen partners walked under the wait window while the
// report is made, each partner's open items written into the run's own pair
// of work tables, and the bands printing from the pair (the partners the
// master, their rows a sub-detail in invoice order); the rows' documents
// looked up by posting number, and the balance line under a group.

#include "kontaro/subledger_reports/IzvjestajSaldakonti.h"
#include "kontaro/subledger_reports/Kriteriji.h"
#include "kontaro/subledger_reports/RadneTablice.h"
#include "platform/report/ReportData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kontaro {

class TIzvjestajOtvorenih : public TIzvjestajSaldakonti {
public:
    // The pair this run prints from.
    const RadneTabliceZatvaranja& RadneTablice() const { return *radne_; }

protected:
    // Creates the pair under `prefiks`; the partner register on the criteria's order and range.
    TIzvjestajOtvorenih(const StranaIzvjestaja& strana, const std::string& naslov, const RasponPartnera& partneri,
                        const std::string& prefiks);
    // The build: each chosen partner through `partner` under the wait window
    // (showing `cekanje`), then the pair on the order the report prints in.
    void Pripremi(const std::vector<std::string>& cekanje,
                  const std::function<void(int sifra, const std::string& naziv)>& partner,
                  const std::function<void()>& kraj);
    // The detail band, one per partner: its code and name in bold (on a new
    // page when asked), the partner's rows restricted to it.
    report::TQRBand& DodajPartnera(bool novaStrana);
    // The sub-detail of the partner's rows, 8 pt.
    report::TQRSubDetail& DodajStavke(double visina);
    // The group of one invoice's rows within the sub-detail (the unmatched
    // payments' rows, year 9999, are the partner's last group).
    report::TQRGroup& DodajGrupuRacuna(report::TQRSubDetail& stavke, const std::string& ime);
    // The master row's partner code, and its rows restricted to it.
    int PartnerReda() const;
    void OgraniciNaPartnera();
    // The document of the current row, looked up by posting number; false
    // when it is gone since the build (the row then neither prints nor sums).
    bool DokumentReda(RedDokumenta& r);
    double IznosRn() const;
    double IznosPl() const;

    // The cells of a card's or a letter's line: document, date, due date or
    // statement, description, invoice-side and payment-side amounts.
    struct StupciStavke {
        report::TQRLabel *dokument, *datum, *dospIzvod, *opisKnj, *iznosRn, *iznosPl;
    };
    // Fills them from the current row; adds the row's amounts to the two sums.
    // False when the row's document is gone.
    bool PopuniStavku(StupciStavke& s, Currency& racuni, Currency& uplate);

    // A balance line: the text, and the balance in the column of the larger side.
    struct Saldo {
        report::TQRLabel *tekst, *racuni, *uplate;
        void Popuni(const std::string& nenaplaceno, Currency racuniZbroj, Currency uplateZbroj);
    };

    RasponPartnera partneri_;
    std::string kriterijPartnera_;  // the partner criteria line
    std::unique_ptr<RadneTabliceZatvaranja> radne_;
    TTable *redoviPar_ = nullptr, *redovi_ = nullptr;
    std::unique_ptr<report::TDataSetReportData> redoviPartnera_, redoviStavaka_;

private:
    TData dokumenti_;  // the rows' documents by posting number
};

}  // namespace kontaro
