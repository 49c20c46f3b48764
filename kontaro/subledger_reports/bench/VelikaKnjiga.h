// What the ledger benches share: a data tree of the year 2003 in the
// temporary folder, the report globals pointed at it while a bench runs, and
// the partners and customers' documents written into it.
#pragma once

#include "platform/base/DateTime.h"

#include <string>
#include <vector>

class TTable;

// A new data tree of the year 2003 (a folder named after `ime`).
std::string NovoStablo(const std::string& ime);

// The report globals on the tree while it lives, as they were afterwards.
class NaStablu {
public:
    explicit NaStablu(const std::string& mapa);
    ~NaStablu();
    NaStablu(const NaStablu&) = delete;
    NaStablu& operator=(const NaStablu&) = delete;

private:
    std::string sistem, skupne, temp, firma, godina, partner, tekucaGodina;
};

// `broj` partners, codes from 1000, named "Partner 100000 d.o.o." on.
void UpisiPartnere(int broj);

// A document of the customers' ledger.
struct Dokument {
    int knjizenje = 0, dokument = 0, broj = 0, partner = 0;
    double iznos = 0;
    TDateTime datum = 0, dospijece = 0;
    int temeljnica = 51, brojTemeljnice = 1;
    int brojRacuna = 0;  // of a notice: the invoice's number (none: 0)
    int storno = 0;      // of a storno: the document it cancels
};

// The documents appended to the customers' journal of the year (the
// transaction is the caller's).
void UpisiDokumente(TTable& dnevnik, const std::vector<Dokument>& dokumenti);
