// What the ledger benches share beside their data tree of 2003
// (kontaro/data/testing/MjernoStablo.h): the partners and the customers'
// documents written into it.
#pragma once

#include "kontaro/data/testing/MjernoStablo.h"
#include "platform/base/DateTime.h"

#include <string>
#include <vector>

class TTable;

namespace kontaro {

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

}  // namespace kontaro
