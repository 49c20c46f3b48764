#pragma once
// The automatic matching run over the partners of a selection, by one of
// three rules:
//
// - pzOznake (reference): a document with a reference takes, in order, the
//   open payments whose reference equals it (both lower-cased);
// - pzIstiIznosi (equal amounts): a document without matchings takes the first
//   payment without matchings of exactly its amount, whole;
// - pzRedom (in order): every open document takes the open payments in order.
//
// Per partner the notices are walked first, then the invoices, each by year
// and number; the payments by year and number. A document is split over
// payments and a payment over documents, one matching per pair; payments
// with nothing open (or less) are never used; cancelled documents and
// payments are skipped but the documents still count.
//
// What the run promises beyond the walk it stands for: the result is the
// literal walk's (each document starting again at the partner's first
// payment), but the partner's payments are read once per partner with their
// open amounts, and a document reaches its first usable payment directly, so
// the cost grows with the documents and payments, not with their product.
// Matchings are posted one by one; those written before an abort or an error
// stay. Window messages are processed at the start of every pass and
// document, where an abort is noticed.

#include "kontaro/subledgers/Zatvaranja.h"
#include "platform/base/Currency.h"
#include "platform/db/Table.h"

#include <string>

namespace kontaro {

enum PraviloZatvaranja { pzOznake = 0, pzIstiIznosi = 1, pzRedom = 2 };

struct RezultatZatvaranja {
    int partnera = 0;    // partners visited
    int dokumenata = 0;  // notices and invoices visited
    int zatvaranja = 0;  // matchings written
    Currency iznos;      // their sum
};

// What the run tells its window, and asks it.
class TTijekZatvaranja {
public:
    virtual ~TTijekZatvaranja() = default;
    virtual void Partner(const std::string& naziv) { (void)naziv; }
    virtual void Partneri(int pozicija, int ukupno) { (void)pozicija, (void)ukupno; }
    virtual void Dokumenti(int pozicija, int ukupno) { (void)pozicija, (void)ukupno; }
    virtual void Uplate(int pozicija, int ukupno) { (void)pozicija, (void)ukupno; }
    virtual void Zatvoreno(Currency ukupno) { (void)ukupno; }
    virtual void ObradiPoruke() {}
    virtual bool Prekinuto() { return false; }
};

// The cursors of a run: the partners of the selection (index and range set by
// the caller), and three cursors on the year's document table and two on the
// matching table, of the ledger's side.
struct TabliceZatvaranja {
    TTable* partneri;
    TTable* racuni;    // the invoice-side walk
    TTable* uplate;    // the payment walk
    TTable* storno;    // cancellation look-ups
    TTable* zbrojevi;  // matched sums
    TTable* upis;      // new matchings
};

// Runs the rule over the selection. An abort asked for through the window
// ends the run with EAbort; a table error ends it with that error. The
// counts stand in `rezultat` in every case.
void ZatvoriAutomatski(const TabliceZatvaranja& tablice, PraviloZatvaranja pravilo, TTijekZatvaranja& tijek,
                       RezultatZatvaranja& rezultat);

// The end-of-run message: the lead for a completed, aborted or failed run,
// then the counts and the sum.
enum KrajZatvaranja { kzZavrseno, kzPrekinuto, kzNeuspjelo };
std::string PorukaZatvaranja(KrajZatvaranja kraj, const RezultatZatvaranja& rezultat);

}  // namespace kontaro
