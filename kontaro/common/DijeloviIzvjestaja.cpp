// Small pieces every Kontaro report builds its bands from.
#include "kontaro/common/DijeloviIzvjestaja.h"

#include "platform/base/NumberFormat.h"

namespace kontaro {

using namespace report;

// Formats and sums amounts, and places bands, labels and lines for the reports. The label and line
// helpers add a control to the band they are given and set its look, and Prelomljen adjusts a
// label made earlier.
std::string TekstIznosa(Currency iznos, const char* format)
{
    return FormatCurr(format, iznos);
}

// Adds in ten-thousandths and rounds the sum once: 1.00 plus 1.25 is 10000 + 12500 = 22500.
Currency Dodano(Currency zbroj, long double iznos)
{
    return Currency::FromScaled(static_cast<long double>(zbroj.Raw()) + iznos * 10000.0L);
}

TQRBand& TrakaIzvjestaja(TQuickRep& izvjestaj, TQRBandType vrsta, const std::string& ime, double visina,
                         double velicina, bool podebljano)
{
    auto& t = izvjestaj.AddBand(vrsta, ime, visina);
    t.Font = TReportFont{"Arial CE", velicina, podebljano};
    return t;
}

TQRLabel& TekstTrake(TQRCustomBand& traka, const std::string& ime, double lijevo, double vrh, double sirina,
                     const std::string& natpis, bool desno)
{
    auto& t = traka.Add<TQRLabel>(ime, lijevo, vrh, sirina, 4.5);
    t.Caption = natpis;
    // A fixed width gives right alignment an edge to align to.
    t.AutoSize = false;
    if (desno) t.Alignment = TAlignment::taRightJustify;
    return t;
}

TQRLabel& Prelomljen(TQRLabel& tekst)
{
    tekst.WordWrap = true;
    tekst.AutoStretch = true;
    return tekst;
}

void CrtaTrake(TQRCustomBand& traka, double vrh, double sirina)
{
    // The count of controls already on the band makes each line's name differ from the previous
    // one's.
    auto& crta = traka.Add<TQRShape>("qrsCrta" + std::to_string(traka.Controls().size()), 0, vrh, sirina, 0.3);
    crta.Shape = TShapeType::qrsHorLine;
}

}  // namespace kontaro
