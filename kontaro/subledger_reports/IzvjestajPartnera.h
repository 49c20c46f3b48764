#pragma once
// The form of the partner reports (cards, turnovers): the partner register
// drives the detail band, each partner's documents within the item criteria
// a sub-detail; a partner without such documents prints nothing. The heading
// (title and the two criteria lines) is a child of the page header.

#include "kontaro/subledger_reports/IzvjestajSaldakonti.h"
#include "kontaro/subledger_reports/Kriteriji.h"

#include <functional>

namespace kontaro {

class TIzvjestajPartnera : public TIzvjestajSaldakonti {
protected:
    TIzvjestajPartnera(const StranaIzvjestaja& strana, const KriterijiKartica& k, bool legenda);

    // The detail band over the partners; `naPartnera` gets each one with documents.
    report::TQRBand& DodajPartnere(double visina, std::function<void(int sifra, const std::string& naziv)> naPartnera);
    // The documents of the partner, with the single-kind filter applied before `naDokument`.
    report::TQRSubDetail& DodajDokumente(double visina, std::function<void(const RedDokumenta&)> naDokument);

    KriterijiKartica k_;
    TTable *partneri_, *dokumenti_;
    report::TDataSetReportData redoviPartnera_, redoviDokumenata_;
    report::TQRChildBand* naslovStranice_;
};

}  // namespace kontaro
