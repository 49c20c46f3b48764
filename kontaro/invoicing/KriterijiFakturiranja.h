#pragma once
// The criteria an invoicing print reads, handed over as one record when the
// print is made: the request window fills it from the tab's controls after
// its checks, so a print never reads a value the checks did not pass and
// never reads the window while the print is being prepared.

#include "platform/base/DateTime.h"

#include <string>

class TTable;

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

// The list of price lists: every list, or the codes from `od` to `doo`.
struct KriterijiPopisaCjenika {
    std::string naslov;
    bool svi = true;
    int od = 0, doo = 0;
    std::string odTekst, doTekst;
    int kopije = 1;
};

// The list of orders: by number (0) or date (1), every order or a range, one supplier or all.
struct KriterijiPopisaNarudzbi {
    std::string naslov;
    int kriterij = 0;
    bool svi = true;
    int brojOd = 0, brojDo = 0;
    TDateTime datumOd = 0, datumDo = 0;
    std::string odTekst, doTekst;  // the bounds of the chosen criterion as the checks left them
    bool sviDobavljaci = true;
    int dobavljac = 0;
    int kopije = 1;
};

// A filter on the invoice head: every one, or only the one code.
struct FilterGlave {
    bool svi = true;
    int sifra = 0;
    std::string naziv;  // the name the window showed beside the code
    bool Propusta(int vrijednost) const { return svi || vrijednost == sifra; }
};

// The four filters on an invoice head: warehouse, customer, salesperson, revenue unit.
struct FiltriRacuna {
    FilterGlave skladiste, kupac, komercijalista, jedinica;
    // The head `irnv`'s current row passes every filter.
    bool Propusta(TTable* irnv) const;
    // The criteria line: " Skladište: " + code + " " + name, and so on for each filter that narrows.
    std::string Tekst() const;
};

// The calculation prints of invoices and pro-formas (the filters on invoices only).
struct KriterijiKalkulacije : FiltriRacuna {
    std::string naslov;
    bool glave = true, stavke = true;
    RasponDokumenata raspon;
    int kopije = 1;
};

// Which articles of the register a print takes, in which order.
struct RasponArtikala {
    int redoslijed = 0;   // 0 by name, 1 by code, 2 by classification and name
    bool svi = true;      // every article, the bounds aside
    std::string od, doo;  // the bounds of the chosen order as typed
};

// Puts `roba` in the chosen order ("naziv", the code, "klas_naziv") and range
// (the upper bound of names and classifications followed by "ž") and gives the
// criteria line ("Kriterij ispisa po nazivu: od A do B", "...: svi artikli i usluge").
std::string OgraniciArtikle(TTable* roba, const RasponArtikala& r);

// The sales recapitulation by article.
struct KriterijiRekapitulacije : FiltriRacuna {
    std::string naslov;
    bool sviDatumi = true;  // the invoices of the whole year
    TDateTime datumOd = 0, datumDo = 0;
    std::string datumOdTekst, datumDoTekst;
    RasponArtikala artikli;
    int kopije = 1;
};

// The printed price list of articles and services.
struct KriterijiCjenika {
    std::string naslov;
    int cjenik = 0;
    std::string cjenikTekst, cjenikNaziv;
    bool interni = false;  // for the firm, else for customers
    bool svaSkladista = true;
    int skladiste = 0;
    std::string skladisteTekst, skladisteNaziv;
    bool adresaKupca = false;  // the customer's block, of `kupac`
    int kupac = 0;
    RasponArtikala artikli;
    // the columns and parts included
    bool stanje = false, nc = false, marza = false, pc = true, opis = false;
    // the articles left out: zero stock (services stay), no selling price
    bool bezZalihe = false, bezCijene = true;
    bool tekstPrije = true, tekstIza = true;
    std::string tekstPrijeRtf, tekstIzaRtf;
    std::string datum;  // of the external list, as the checks left it
    int kopije = 1;
};

}  // namespace kontaro
