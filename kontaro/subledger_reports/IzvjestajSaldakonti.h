#pragma once
// The form every report of the subledgers stands on: the shared report form
// (A4 portrait, the frame, the preview) with the title in 12 pt, the first
// data copy that drives the bands, and the labels' look-ups on cursors of
// their own.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledger_reports/Konvencije.h"
#include "platform/report/QuickRep.h"

#include <string>

namespace kontaro {

class TIzvjestajSaldakonti : public TObrazacIzvjestaja {
public:
    ~TIzvjestajSaldakonti() override;

protected:
    TIzvjestajSaldakonti(const StranaIzvjestaja& strana, const std::string& naslov);

    // The title of the heading 12 pt and bold.
    void NaslovOd12();
    // The heading as a child of the page header: the title, the partner line,
    // the item line and, when asked, the storno legend.
    report::TQRChildBand& NaslovStranice(const std::string& naslov, const std::string& kriterijPartnera,
                                         const std::string& kriterijStavaka, bool legenda);
    const StranaIzvjestaja& strana_;
    TData podaci_;
    TOznakeDokumenata oznake_;
};

}  // namespace kontaro
