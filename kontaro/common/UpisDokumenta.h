#pragma once
// A customer or supplier document written by program (the subledgers'
// storno, the bank statement's payments, invoicing's posting of invoices):
// the head in `dnekup`/`dnedob` and its voucher lines in `temkup`/`temdob`,
// which take the head's posting number and voucher.
//
// What UpisiDokument promises:
// - the head and every line are stored together or not at all: inside the
//   caller's transaction when one is open on the store (the caller commits),
//   else in one of its own;
// - a field the head leaves empty (std::nullopt) stays null; so do a line's
//   empty debit, credit and unit;
// - the caller holds the ledger's lock and has numbered the head
//   (SljedeceKnjizenje, SljedeciBroj of UpisKnjizenja.h read these tables too).

#include "platform/base/DateTime.h"
#include "platform/db/Table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kontaro {

struct GlavaDokumenta {
    std::int64_t knjizenje = 0;
    int dokument = 0, godina = 0;
    std::int64_t broj = 0;
    TDateTime datum = 0;
    std::optional<std::int64_t> partner;
    std::optional<std::string> opis;  // OpisKnj
    double iznos = 0;
    std::optional<TDateTime> datumDospijeca;          // DatumDosp
    std::optional<std::int64_t> tipPdv, tipUnosaPdv;  // Tip_ira/Tip_ura and their entry kind
    std::optional<double> porez;
    std::optional<std::string> zatvaranje;
    std::optional<std::int64_t> nacinPlacanja;
    std::optional<std::int64_t> brojIzvoda;
    std::optional<std::int64_t> brojStorniranog;  // BrojStorniranogKnjizenja
    std::optional<std::int64_t> dokumTem;
    std::int64_t brojTemeljnice = 0;
};

struct StavkaDokumenta {
    std::int64_t redbr = 0;
    std::string konto;
    std::optional<double> duguje, potrazuje;
    std::optional<std::int64_t> jedinica;
};

// Appends the head to `dokumenti` and each line to `stavke` (may be null
// when there are none). Throws when anything fails; nothing stays half made.
void UpisiDokument(TTable* dokumenti, TTable* stavke, const GlavaDokumenta& glava,
                   const std::vector<StavkaDokumenta>& stavkeDokumenta = {});

// Appends each line to `stavke` under the head's posting and voucher (DokumTem, BrojTemeljnice,
// Knjizenje): the line writer of UpisiDokument, for voucher lines of any document table
// (temkup, temdob, temrob). Throws when anything fails, the open line cancelled.
void UpisiStavkeDokumenta(TTable* stavke, const GlavaDokumenta& glava,
                          const std::vector<StavkaDokumenta>& stavkeDokumenta);

}  // namespace kontaro
