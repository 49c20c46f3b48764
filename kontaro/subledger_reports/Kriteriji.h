#pragma once
// The criteria a report of the ledgers reads, handed over as one record when
// the report is made: the dialog fills it from the controls of the tab after
// its checks, so a report never reads a value the checks did not pass, and
// never reads the dialog while it is laid out.

#include "platform/base/DateTime.h"

#include <string>

namespace kontaro {

// Which documents of a partner (or of the journal) are taken.
struct RasponStavaka {
    int redoslijed = 1;  // 0 by posting number, 1 by date
    bool svi = true;     // every posting
    int odKnjizenja = 0, doKnjizenja = 0;
    TDateTime odDatuma = 0, doDatuma = 0;
    std::string odTekst, doTekst;  // the bounds of the order in use, as the checks left them
};

// "U izvještaj uključi samo navedeni dokument".
struct JedanDokument {
    bool samo = false;
    int vrsta = 0;
    std::string naziv;  // the kind's name as the dialog shows it
    // A row of another kind is neither printed nor summed.
    bool Propusta(int dokument) const { return !samo || dokument == vrsta; }
};

// Which partners, in which order.
struct RasponPartnera {
    bool samoJedan = false;    // "Uključi samo partnera sljedećeg naziva"
    int sifraJednog = 0;       // the partner the name edit found (0 when none)
    std::string natpisJednog;  // the label beside the name edit: code + " " + name
    int redoslijed = 0;        // 0 by name, 1 by code
    bool svi = true;
    std::string od, doo;  // the bounds as typed (names or codes)
};

struct KriterijiDnevnika {
    std::string naslov;
    RasponStavaka stavke;
    JedanDokument dokument;
};

// Partner cards, and the turnovers (which have no page per card).
struct KriterijiKartica {
    std::string naslov;
    RasponPartnera partneri;
    RasponStavaka stavke;
    JedanDokument dokument;
    bool novaStrana = true;
};

// One voucher of invoices and notices (recapitulation and itemised list).
struct KriterijiTemeljnice {
    std::string naslov;  // the tab's title + " broj " + the number as typed
    int broj = 0;
};

struct KriterijiKontospec {
    std::string naslov;
    bool svaKonta = true;
    std::string konto;
    TDateTime odDatuma = 0, doDatuma = 0;
    std::string odTekst, doTekst;
    bool samoRekap = false;
};

// The open-item cards ("Kartice zatvaranja").
struct KriterijiZatvaranja {
    std::string naslov;
    RasponPartnera partneri;
    bool naDan = false;  // only documents dated up to `datum` ("Uključi dokumente na dan:")
    TDateTime datum = 0;
    std::string datumTekst;  // the date as the criteria line prints it
    bool zatvorene = false;  // settled invoices too
    bool novaStrana = true;
};

// The ageing ("Rokovi dospjeća plaćanja").
struct KriterijiRocnosti {
    std::string naslov;
    RasponPartnera partneri;
    TDateTime datum = 0;
    std::string datumTekst;  // the date as the criteria line prints it
    bool novaStrana = true;
};

// The statement letter ("Izvod otvorenih stavaka").
struct KriterijiIzvoda {
    std::string naslov;
    RasponPartnera partneri;
    TDateTime datum = 0;
    std::string datumTekst;
};

}  // namespace kontaro
