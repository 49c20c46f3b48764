#pragma once
// What every report of the ledgers shares: the amount formats, the sums
// (fixed point, ten-thousandths, halves to even) with the balance rule, and
// the labels of a document as the journal and the cards print them, read
// through look-up cursors of their own so that the cursor driving a report
// never moves.

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledger_reports/StranaIzvjestaja.h"
#include "platform/base/Currency.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class TTable;

namespace kontaro {

// The journal's and the cards' credit balance: up to ten decimals, nothing for zero.
inline constexpr const char* kFormatSaldaPotrazuje = ",0.00########;;";

// The debit and credit sums of a card, a group or a report.
struct ZbrojStrana {
    Currency duguje, potrazuje;

    void Dodaj(StranaKnjizenja strana, double iznos);
    void Dodaj(double dug, double pot);
    ZbrojStrana& operator+=(const ZbrojStrana& z);
    // The balance rule: the larger side less the smaller on that side, zero on the other.
    Currency SaldoDuguje() const { return duguje > potrazuje ? duguje - potrazuje : Currency(); }
    Currency SaldoPotrazuje() const { return potrazuje > duguje ? potrazuje - duguje : Currency(); }
};

// One document row of the ledger's document table, as the labels read it.
struct RedDokumenta {
    int knjizenje, dokument, godina, broj, partner, dokumTem, brojTemeljnice;
    int nacinPlacanja, brojIzvoda, godinaRacuna, brojRacuna, brojStorniranog;
    TDateTime datum, datumDosp;
    double iznos;
    std::string opis;
    static RedDokumenta Procitaj(TTable* dokumenti);
};

// The labels of the conventions, with their look-ups on private cursors.
class TOznakeDokumenata {
public:
    explicit TOznakeDokumenata(const StranaIzvjestaja& strana);
    ~TOznakeDokumenata();

    // `Skr_naziv` of the kind in the ledger's code list; "Dok" + kind when missing.
    std::string Kratica(int dokument);
    // "*" when a document of the ledger reverses the posting, else empty.
    std::string OznakaStorna(int knjizenje);
    // mark + abbreviation + " " + number + "/" + year.
    std::string Dokument(const RedDokumenta& r);
    static std::string Temeljnica(int broj) { return broj == 0 ? "PS" : std::to_string(broj); }
    // Payments only: the method's abbreviation + " - " + statement number.
    std::string Izvod(const RedDokumenta& r);
    // Notices only: the invoice's number + "/" + year (with " od " + date), or "Nema računa".
    std::string RacunObavijesti(const RedDokumenta& r, bool sDatumom);
    // Storno only: the reversed document with its kind's prefix (none for a storno), or "Greška".
    std::string StorniraniDokument(const RedDokumenta& r);
    // The partner's name; nothing when the register has no such partner.
    std::optional<std::string> NazivPartnera(int sifra);
    // The voucher-line label of a posting: abbreviation (or kind) + " " + year + "/" +
    // number + " od " + date; the document's date and partner through the pointers.
    // Empty when no document has the posting number.
    std::string DokumentStavke(int knjizenje, TDateTime* datum = nullptr, int* partner = nullptr);
    // `Naziv` of an account; empty when the chart has none.
    std::string NazivKonta(const std::string& konto);
    // A unit: code + " " + name, nothing for 0, the bare code when unknown.
    std::string Jedinica(int sifra);

private:
    std::string SkrNaziv(const std::string& popis, int sifra, bool& postoji);
    TTable* Dokumenti(std::unique_ptr<TData>& podaci, const std::string& indeks);

    const StranaIzvjestaja& strana_;
    TData registri_;                                         // vri_sif, partneri, konta, jedinice
    std::unique_ptr<TData> storna_, poKnjizenju_, poBroju_;  // the document table on three orders
    std::map<std::pair<std::string, int>, std::optional<std::string>> kratice_;
    std::map<int, std::optional<std::string>> partneri_;
};

}  // namespace kontaro
