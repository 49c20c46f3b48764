// The form every report of the subledgers stands on.
#include "kontaro/subledger_reports/IzvjestajSaldakonti.h"

#include "kontaro/subledger_reports/TrakeIzvjestaja.h"

namespace kontaro {

// strana is kept as a reference, so the object passed in must outlive the form; the derived
// reports read it again while printing.
TIzvjestajSaldakonti::TIzvjestajSaldakonti(const StranaIzvjestaja& strana, const std::string& naslov)
    : TObrazacIzvjestaja(naslov),
      strana_(strana),
      oznake_(strana)
{
    NaslovOd12();
}

TIzvjestajSaldakonti::~TIzvjestajSaldakonti() = default;

void TIzvjestajSaldakonti::NaslovOd12()
{
    okvir.tekstNaslova->Font = report::TReportFont{"Arial CE", 12, true};
}

report::TQRChildBand& TIzvjestajSaldakonti::NaslovStranice(const std::string& naslov,
                                                           const std::string& kriterijPartnera,
                                                           const std::string& kriterijStavaka, bool legenda)
{
    using namespace report;
    // The frame's own title is switched off because the child band below carries the title;
    // otherwise both would print.
    okvir.naslov->Enabled = false;
    // The legend stands at 20, one step of 5 under the item criteria at 15, and needs the 6 extra
    // units of height.
    auto& traka = qrReport.AddChildBand(*okvir.zaglavlje, "rbPageHeaderChild1", legenda ? 27 : 21);
    auto& tekst = TekstTrake(traka, "qrlNaslovStranice", 0, 1, okvir.sirina, naslov);
    tekst.Font = TReportFont{"Arial CE", 12, true};
    tekst.Alignment = report::TAlignment::taCenter;
    tekst.Height = 7;
    TekstTrake(traka, "lbKriterijIspisaPar", 0, 10, okvir.sirina, kriterijPartnera);
    TekstTrake(traka, "lbKriterijIspisaStav", 0, 15, okvir.sirina, kriterijStavaka);
    if (legenda) TekstTrake(traka, "qrlLegenda", 0, 20, okvir.sirina, "* = stornirani dokument");
    // Returned so that the caller can attach handlers, such as one that turns the heading off
    // after its first printing.
    return traka;
}

}  // namespace kontaro
