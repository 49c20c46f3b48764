#pragma once
// The receipt laid out line by line and sent through the receipt-print link
// to the print server: 39 characters on the POS printer (Prn1), wider
// columns between 0x03 bytes on a page printer (Prn2) with narrow paper.
// Control bytes for the server: 0x03 receipt start and end (POS) and
// condensed lines (page), 0x17 double width, 0x02 the total, 0x0B the
// thank-you line, 0x07 the cash drawer.
//
// The layout is built by plain functions from a receipt's values, so the
// lines can be checked without a link; the sale screen's Ispis40 and
// Ispisi1 send them.

#include "platform/base/DateTime.h"

#include <string>
#include <vector>

namespace brissa {

// The port of the receipt printer: Prn1 when it is set, else Prn2.
std::string DajPisac();
// True when the receipt goes to the POS printer.
bool PosPisac();
// Start and end of a receipt on an open link (also used by the reviews).
bool PocniRacun();
bool IspisiZaglavlje();
bool ZavrsiRacun();
// Prints the lines, each with IspisiRed; false at the first that fails.
bool IspisiRedove(const std::vector<std::string>& lines);

struct StavkaIspisa {
    std::string Naziv, Opis;
    double Kolicina = 0, Cijena = 0, Vrijednost = 0;
};

struct RacunIspisa {
    int Broj = 0;
    std::string Vrsta = "I";
    bool Storno = false;
    double Vrijednost = 0, Gotovina = 0, Uplaceno = 0;
    TDateTime Datum = 0, Vrijeme = 0;
    std::string Blagajnik;     // UserName of the receipt's cashier
    std::string OpisPlacanja;  // Opis of its payment kind
    double Porez = 0;          // the tax of all its lines
};

// The header lines of the settings (Naziv1 .. Redova) and the rule under them.
std::vector<std::string> ZaglavljeRacuna();
// Title (returns and storno) and the column heading.
std::vector<std::string> NaslovRacuna(const RacunIspisa& r, bool pos);
std::string RedStavke(const StavkaIspisa& s, bool pos);
// From the rule under the lines to the complaints line.
std::vector<std::string> PodnozjeRacuna(const RacunIspisa& r);

}  // namespace brissa
