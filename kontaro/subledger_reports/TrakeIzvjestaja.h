#pragma once
// Pieces of bands the reports of the ledgers share: the document columns of
// the journal and the cards, the turnover and balance block under a card or
// a journal, a line across the body, and the account group of the voucher
// itemised list and the documents by account.

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/subledger_reports/Konvencije.h"
#include "platform/report/QuickRep.h"

#include <functional>
#include <string>

namespace kontaro {

// Posting, voucher, date, document, statement, amount, due date and a notice's invoice.
struct StupciDokumenta {
    report::TQRLabel *knjizenje, *temeljnica, *datum, *dokument, *izvod, *iznos, *dospjece, *rnZaOk;
    static StupciDokumenta Dodaj(report::TQRCustomBand& traka, double vrh, double sirinaRacuna);
    // The labels of a row (Part of the conventions); the invoice with its date when asked.
    void Popuni(const RedDokumenta& r, TOznakeDokumenata& oznake, bool datumRacuna);
};

// "Promet" and "Saldo" under the side captions: the sums, and the balance on
// its side (the credit balance with its ten decimals).
struct BlokSalda {
    report::TQRLabel *duguje, *potrazuje, *saldoDuguje, *saldoPotrazuje;
    // `prefiks` names the labels: "lbIzvjestaj" gives lbIzvjestajDuguje, ...
    static BlokSalda Dodaj(report::TQRCustomBand& traka, const StranaIzvjestaja& strana, const std::string& prefiks,
                           double sirina);
    void Popuni(const ZbrojStrana& z);
};

// The voucher lines account by account: a group per account printing its
// code and name, the line band (posting, document, debit, credit and a last
// column) and the "Ukupno konto" footer that adds the account's sums to the
// report's.
struct GrupaKonta {
    report::TQRBand* detail;
    report::TQRLabel *knjizenje, *dokument, *duguje, *potrazuje, *zadnji;
    static GrupaKonta Dodaj(report::TQuickRep& r, TTable* stavke, TOznakeDokumenata& oznake, ZbrojStrana& konto,
                            ZbrojStrana& ukupno, double sirina);
};

// The summary: a caption with the report's sums.
void DodajUkupno(report::TQuickRep& r, const std::string& natpis, const ZbrojStrana& ukupno, double sirina);

}  // namespace kontaro
