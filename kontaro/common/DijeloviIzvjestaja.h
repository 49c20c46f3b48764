#pragma once
// Small pieces every Kontaro report builds its bands from: a text of a band,
// a line across the body, the amount format ",0.00;;-" and the sums in
// fixed point (ten-thousandths) to which every amount is added rounded.

#include "platform/base/Currency.h"
#include "platform/report/QuickRep.h"

#include <string>

namespace kontaro {

inline constexpr const char* kFormatIznosa = ",0.00;;-";

std::string TekstIznosa(Currency iznos, const char* format = kFormatIznosa);

// `iznos` added as the reports add amounts: x 10000 onto the count, to the nearest.
Currency Dodano(Currency zbroj, long double iznos);

// A band whose texts are Arial CE of `velicina` points.
report::TQRBand& TrakaIzvjestaja(report::TQuickRep& izvjestaj, report::TQRBandType vrsta, const std::string& ime,
                                 double visina, double velicina = 8, bool podebljano = false);
// A text of a band: left-aligned, or right-aligned for amounts.
report::TQRLabel& TekstTrake(report::TQRCustomBand& traka, const std::string& ime, double lijevo, double vrh,
                             double sirina, const std::string& natpis = "", bool desno = false);
// A text that goes on over as many lines as it needs (its band grows), for
// names and descriptions, which are never cut.
report::TQRLabel& Prelomljen(report::TQRLabel& tekst);
// A thin line across the body at `vrh`.
void CrtaTrake(report::TQRCustomBand& traka, double vrh, double sirina);

}  // namespace kontaro
