#pragma once
// The address blocks of a printed letter or document (invoices, pro-formas,
// orders, price lists, statements): the issuing firm's block and the
// recipient's box with the place and date beside it, chained after a band of
// the caller's.
//
// The issuer's block follows the program switch "prog_tip_adrese_posiljaoca":
// 0 (or missing) the firm's record of the partner register (name, street,
// post code and place, country, "Matični broj: ", "Žiro-račun: ", "Tel. ",
// and, when asked, the firm's taxpayer mark top right); 1 and 2 the rich text
// of that entry of "tekst_adresa_posiljaoca" (empty when missing), the band
// as high as the text; any other value an empty block of the design's height.
// "prog_polozaj_adrese_primaoca" 1 moves the recipient right by half the band
// and the place and date to the left edge.

#include "platform/report/QuickRep.h"

#include <string>

class TTable;

namespace kontaro {

// A field of an entry of a code list of vri_sif ("Naziv", "Skr_naziv", "Tekst"); empty when missing.
std::string PoljeSifrarnika(TTable* sifre, const std::string& popis, int sifra, const char* polje);

// A partner's lines: name, street, place, country, registration number.
struct AdresaPartnera {
    report::TQRLabel *naziv = nullptr, *ulica = nullptr, *mjesto = nullptr, *zemlja = nullptr, *maticniBroj = nullptr;
    // From the partner register's current row, the country from "zemlja".
    void Popuni(TTable* partneri, TTable* sifre);
    void Isprazni();
};

struct AdreseDokumenta {
    report::TQRChildBand* rbAdresa1 = nullptr;  // the issuer
    report::TQRChildBand* rbAdresa2 = nullptr;  // the recipient
    AdresaPartnera primalac;
    report::TQRLabel* lbMjestoDatum = nullptr;
    report::TQRLabel* lbPorezni_obveznik = nullptr;  // with the taxpayer mark only
    std::string mjestoFirme;                         // the firm's place, for the place and date
};

// Both blocks after `roditelj`. `partneri` and `sifre` are open cursors on the
// partner register (primary index) and on vri_sif; the firm is TekuciPartner.
AdreseDokumenta DodajAdrese(report::TQuickRep& izvjestaj, report::TQRCustomBand& roditelj, TTable* partneri,
                            TTable* sifre, bool oznakaObveznika);

}  // namespace kontaro
