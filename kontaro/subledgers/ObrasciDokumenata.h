#pragma once
// The six document entry windows: invoices, notices and payments of the
// customer ledger and their supplier twins, each the one design with its side
// and kind. They register themselves with the openers.

#include "kontaro/subledgers/DokumentSaldakonti.h"

namespace kontaro {

class Tfm2100100RacunKup : public TfmDokumentSaldakonti {
public:
    explicit Tfm2100100RacunKup(TComponent* o) : TfmDokumentSaldakonti(o, StranaKupci(), vdRacun) {}
};
class Tfm2100200ObavijestKup : public TfmDokumentSaldakonti {
public:
    explicit Tfm2100200ObavijestKup(TComponent* o) : TfmDokumentSaldakonti(o, StranaKupci(), vdObavijest) {}
};
class Tfm2100300UplataKup : public TfmDokumentSaldakonti {
public:
    explicit Tfm2100300UplataKup(TComponent* o) : TfmDokumentSaldakonti(o, StranaKupci(), vdUplata) {}
};
class Tfm2200100RacunDob : public TfmDokumentSaldakonti {
public:
    explicit Tfm2200100RacunDob(TComponent* o) : TfmDokumentSaldakonti(o, StranaDobavljaci(), vdRacun) {}
};
class Tfm2200200ObavijestDob : public TfmDokumentSaldakonti {
public:
    explicit Tfm2200200ObavijestDob(TComponent* o) : TfmDokumentSaldakonti(o, StranaDobavljaci(), vdObavijest) {}
};
class Tfm2200300UplataDob : public TfmDokumentSaldakonti {
public:
    explicit Tfm2200300UplataDob(TComponent* o) : TfmDokumentSaldakonti(o, StranaDobavljaci(), vdUplata) {}
};

}  // namespace kontaro
