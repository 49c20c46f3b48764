#pragma once
// The frame the list reports share: the page header (the firm line
// in italics, "Ispisano: " date and time, "Stranica:" and the page number), a
// title band with the report title and the line of the criteria, and the page
// footer with the setting "cright_report"; the preview as the way out.

#include "platform/report/QuickRep.h"

class TTable;

#include <string>

namespace kontaro {

struct OkvirIzvjestaja {
    double sirina;  // of the page body, mm
    report::TQRBand* zaglavlje;
    report::TQRBand* naslov;
    report::TQRLabel* tekstNaslova;
    report::TQRLabel* kriterij;
    report::TQRBand* podnozje;
};

// Gives `izvjestaj` its paper (A4, or A5 "za rokovnik"), font, copies and frame.
OkvirIzvjestaja DodajOkvirIzvjestaja(report::TQuickRep& izvjestaj, const std::string& naslov, bool a5, int kopije);

// A range of a list's rows on the table's current order: from code to code
// when `brojevi` (the texts read as whole numbers), else from the first text up
// to the second followed by "ž", so that every key beginning with the upper
// bound is in.
void OgraniciRaspon(TTable* t, bool brojevi, const std::string& od, const std::string& doo);

// The order and range of a list: by name under `indeksNaziva`, from the first
// text up to the second followed by "ž" (every name that begins with the upper
// bound is in), or by code from code to code; all rows when `svi`. Gives the
// criteria line ("Kriterij ispisa prema abecedi: od A do B", or `sviTekst`).
std::string PostaviRaspon(TTable* t, const std::string& indeksNaziva, bool poSifri, bool svi, const std::string& od,
                          const std::string& doo, const std::string& sviTekst);

}  // namespace kontaro
