#pragma once
// What the report request window hands to each general-ledger report when it
// makes it: the ranges as typed (for the criteria lines) and as values, the
// options, the title and the copies. A report never reads the window while it
// is laid out.

#include "platform/base/DateTime.h"

#include <cmath>
#include <string>

namespace kontaro {

struct RasponDatuma {
    TDateTime od, do_;
    std::string odTekst, doTekst;
    // Both ends belong to the range (days compared, the time of day aside).
    bool Sadrzi(TDateTime d) const
    {
        const double dan = std::floor(double(d));
        return dan >= std::floor(double(od)) && dan <= std::floor(double(do_));
    }
};

struct RasponKnjizenja {
    int od = 1, do_ = 999999;
    std::string odTekst, doTekst;
    bool Sadrzi(int k) const { return k >= od && k <= do_; }
};

// Account codes compared as text: "1" to "2" holds 1, 10, 1999 and 2, not 20.
struct RasponKonta {
    std::string od, do_;
};

// A report in a foreign currency: the rate list and currency with their names.
struct Devize {
    bool da = false;
    int lista = 0, valuta = 0;
    std::string nazivListe, nazivValute;
};

struct UvjetiIzvjestaja {
    std::string naslov;
    int kopije = 1;
};

struct UvjetiDnevnika : UvjetiIzvjestaja {
    int redoslijed = 0;  // 0 by posting, 1 by date
    RasponKnjizenja knjizenja;
    RasponDatuma datumi;
    bool samoDokument = false;
    int dokument = 0;
    std::string nazivDokumenta;
};

struct UvjetiKartica : UvjetiIzvjestaja {
    int redoslijed = 0;
    RasponKonta konta;
    RasponKnjizenja knjizenja;
    RasponDatuma datumi;
    bool novaStrana = false;  // each card on a page of its own
};

struct UvjetiIzvoda : UvjetiIzvjestaja {
    RasponKonta konta;
    RasponDatuma datumi;
};

struct UvjetiBilance : UvjetiIzvjestaja {
    RasponKonta konta;
    RasponDatuma datumi;
    bool sintetika = false, analitika = false, rekapitulacija = false;
    Devize devize;
};

struct UvjetiPrihtros : UvjetiIzvjestaja {
    RasponDatuma datumi;
    Devize devize;
    bool prazni = false;      // accounts without movement too
    bool sifraKonta = false;  // the account code before its name
    bool samoJedinica = false;
    int jedinica = 0;
    std::string nazivJedinice;
    bool grafovi = false;
};

struct UvjetiObrasca : UvjetiIzvjestaja {
    RasponDatuma datumi;
    int tipZavrac = 1;
};

}  // namespace kontaro
