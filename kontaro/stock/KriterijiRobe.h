#pragma once
// The criteria a stock report reads, handed over as one record when the
// report is made: the dialog fills it from its tab after the checks, so a
// report never reads the dialog while it is laid out, and a print from the
// preview repeats the request as it was asked.

#include "platform/base/DateTime.h"

#include <string>

namespace kontaro {

// The stock journal ("Dnevnik skladišta").
struct KriterijiDnevnikaRobe {
    std::string naslov;
    bool svaSkladista = false;
    int skladiste = 0;
    std::string skladisteTekst, skladisteNaziv;  // as the dialog shows them
    int redoslijed = 0;                          // 0 by posting number, 1 by date
    bool svaKnjizenja = true;
    int odKnjizenja = 0, doKnjizenja = 0;
    TDateTime odDatuma = 0, doDatuma = 0;
    std::string odTekst, doTekst;  // the bounds of the order in use, as typed
    bool samoDokument = false;     // "U izvještaj uključi samo navedeni dokument"
    std::string dokumentTekst;     // the kind as typed (compared as text)
    std::string nazivDokumenta;
    int kopije = 1;
};

// One document (or calculation) of a year, or a range of numbers or dates.
struct RasponDokumenata {
    int kriterij = 0;  // 0 one of the year, 1 from-to number, 2 from-to date
    int godina = 0, broj = 0;
    int odBroja = 0, doBroja = 0;
    TDateTime odDatuma = 0, doDatuma = 0;
    std::string odTekst, doTekst;  // the bounds of the criterion in use, as typed
    int kopije = 1;
};

// The stock documents printed as paper ("Ispis skladišnih dokumenata").
struct KriterijiIspisaDokumenata : RasponDokumenata {
    int skladiste = 0;
    int vrsta = 0;
    bool svi = true;
    bool vidljivaCijena = false;
};

// The purchase calculations ("Ulazne kalkulacije").
struct KriterijiKalkulacija : RasponDokumenata {
    std::string naslov;
    bool sve = true;
    bool bezStavaka = false;
};

// The article cards and the turnovers ("Kartice artikala", "Prometi i salda kartica").
struct KriterijiKarticaRobe {
    std::string naslov;
    bool svaSkladista = false;
    int skladiste = 0;
    std::string skladisteTekst, skladisteNaziv;
    bool samoArtikl = false;  // "Uključi samo artikl sljedećeg naziva"
    int sifraArtikla = 0;     // the article the name found (0: none)
    std::string artiklTekst;  // its code and name as the dialog shows them
    int redoslijedRoba = 0;   // 0 by name, 1 by code
    bool svaRoba = true;
    std::string robaOd, robaDo;  // the bounds of the article order, as typed
    int redoslijedKnj = 0;       // 0 by posting number, 1 by date
    bool svaKnjizenja = true;
    int odKnjizenja = 0, doKnjizenja = 0;
    TDateTime odDatuma = 0, doDatuma = 0;
    std::string odTekst, doTekst;  // the bounds of the item order, as typed
    bool samoDokument = false;
    std::string dokumentTekst;  // the kind as typed (compared as text)
    std::string nazivDokumenta;
    bool novaStrana = true;   // cards: "Svaka kartica na novoj strani"
    bool stanjeNula = false;  // turnovers: "Uključi artikle kojima je stanje nula, ali su imali promet"
    int kopije = 1;
};

// One stock voucher, its recapitulation or itemised list: 55 input, 56 output.
struct KriterijiTemeljniceRobe {
    std::string naslov;
    int tip = 55, broj = 0;
    int kopije = 1;
};

// The voucher lines of one account or all by their documents' dates ("Specifikacije dokumenata po kontima").
struct KriterijiKontospecRobe {
    std::string naslov;
    bool svaKonta = true;
    std::string konto;
    TDateTime odDatuma = 0, doDatuma = 0;
    std::string odTekst, doTekst;
    bool samoRekap = false;  // "U izvještaj uključi samo ukupni iznos za konto bez dokumenata"
    int kopije = 1;
};

// The articles list and the automatic stock levels: by name, code or classification.
struct KriterijiArtikalaRobe {
    std::string naslov;
    int redoslijed = 0;  // 0 by name, 1 by code, 2 by classification then name
    bool svi = true;
    std::string od, doo;  // the bounds of the order in use, as typed
    // The stock levels only.
    bool svaSkladista = true;
    int skladiste = 0;
    std::string skladisteTekst, skladisteNaziv;
    std::string metoda;  // the dialog's line on the stock method
    int kopije = 1;
};

// The documents of one kind in one warehouse ("Popisi skladišnih dokumenata").
struct KriterijiPopisaDokumenata {
    std::string naslov;
    int skladiste = 0, vrsta = 0;
    std::string skladisteTekst, skladisteNaziv;
    bool svi = true;
    int kriterij = 0;  // 0 by number, 1 by date
    int odBroja = 0, doBroja = 0;
    TDateTime odDatuma = 0, doDatuma = 0;
    std::string odTekst, doTekst;
    int kopije = 1;
};

// The work orders with their material ("Radni nalozi").
struct KriterijiNalogaRobe {
    std::string naslov;
    int godina = 0;
    bool samoNalog = false;
    int nalog = 0;
    int redoslijed = 0;  // 0 by number (of the year), 1 by date (every year)
    bool svi = true;
    int odBroja = 0, doBroja = 0;
    TDateTime odDatuma = 0, doDatuma = 0;
    std::string odTekst, doTekst;
    bool popisMaterijala = true, dugiOpis = true;
    int kopije = 1;
};

}  // namespace kontaro
