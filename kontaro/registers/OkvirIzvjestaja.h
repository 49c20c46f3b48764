#pragma once
// The frame the registers' list reports share: the page header (the firm line
// in italics, "Ispisano: " date and time, "Stranica:" and the page number), a
// title band with the report title and the line of the criteria, and the page
// footer with the setting "cright_report"; the preview as the way out.

#include "platform/report/QuickRep.h"

#include <string>

struct OkvirIzvjestaja {
    report::TQRBand* zaglavlje;
    report::TQRBand* naslov;
    report::TQRLabel* tekstNaslova;
    report::TQRLabel* kriterij;
    report::TQRBand* podnozje;
};

// Adds the frame to `izvjestaj` for a page body `sirina` mm wide.
OkvirIzvjestaja DodajOkvirIzvjestaja(report::TQuickRep& izvjestaj, const std::string& naslov, double sirina);
