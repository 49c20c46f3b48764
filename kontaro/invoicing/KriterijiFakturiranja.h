#pragma once
// The criteria an invoicing print reads, handed over as one record when the
// print is made: the request window fills it from the tab's controls after
// its checks, so a print never reads a value the checks did not pass and
// never reads the window while the print is being prepared.

#include "platform/base/DateTime.h"

#include <string>

namespace kontaro {

// Which documents of a year a print takes.
struct RasponDokumenata {
    int kriterij = 0;  // 0 one document, 1 a range of numbers, 2 a range of dates
    bool svi = true;   // with 1 or 2: every document, the range aside
    int godina = 0, broj = 0;
    std::string godinaTekst, brojTekst;  // as typed, for the titles
    int brojOd = 0, brojDo = 0;
    std::string brojOdTekst, brojDoTekst;
    TDateTime datumOd = 0, datumDo = 0;
    std::string datumOdTekst, datumDoTekst;  // in the short date format the checks left
};

// The invoice and pro-forma prints.
struct KriterijiDokumenta {
    RasponDokumenata raspon;
    bool opis = false;  // the article's long description under each item
    int kopije = 1;
};

// A filter on the invoice head: every one, or only the one code.
struct FilterGlave {
    bool svi = true;
    int sifra = 0;
    std::string naziv;  // the name the window showed beside the code
    bool Propusta(int vrijednost) const { return svi || vrijednost == sifra; }
};

// The calculation prints of invoices and pro-formas.
struct KriterijiKalkulacije {
    std::string naslov;
    bool glave = true, stavke = true;
    RasponDokumenata raspon;
    // warehouse, customer, salesperson, revenue unit (invoices only)
    FilterGlave skladiste, kupac, komercijalista, jedinica;
    int kopije = 1;
};

}  // namespace kontaro
