#pragma once
// The customer and the supplier reports are twins: one design each, and this
// description of everything in which the two sides differ (tables, code
// list, voucher type, the side each document kind is summed on, captions
// and the dialog's initial titles, typos kept as the ledgers print them).

#include <string>

namespace kontaro {

struct StranaIzvjestaja {
    bool dobavljaci;
    std::string dokumenti;        // document table component: "taDneKup"
    std::string stavke;           // voucher lines: "taTemKup"
    std::string zatvaranja;       // matchings of invoices and payments: "taZatKup"
    std::string nenaplaceno;      // an open invoice's balance: "Nenaplaćeno"
    std::string naplaceno;        // the ageing's heading of the part paid: "Naplaćeno"
    int tekstPrije;               // the letter's opening text in "tekst_izvod_saldakonti" (1); the closing one follows
    std::string vrsteDokumenata;  // code list of the kinds: "dokum_kup"
    int temeljnicaRacuna;         // voucher type of invoices and notices: 51
    std::string prefiksi[3];      // storno column, reversed kinds 1 to 3: "IRN ", "OKI ", "UPL "
    std::string partnerOpis;      // second column line of the journal: "Kupac/opis knjiženja"
    std::string natpisDuguje;     // over the debit sums: "Računi (duguje)"
    std::string natpisPotrazuje;  // over the credit sums: "Uplate (potražuje)"
    std::string saldoDuguje, saldoPotrazuje;  // turnover columns: "Saldo računi", "Saldo uplate"
    std::string naslovUpita;                  // "Saldakonti kupaca - izvještaji"
    // Initial titles of the nine tabs (without the year), and tab 6's two.
    std::string naslovi[9];
    std::string naslovZatotvOtvorene, naslovZatotvSve;
    std::string klasaUpita;  // "Tfm2100800KupciRepUpit"
};

const StranaIzvjestaja& IzvjestajiKupci();
const StranaIzvjestaja& IzvjestajiDobavljaci();

// Where a document's amount is summed: the debit side, the credit side or neither.
enum class StranaKnjizenja { duguje, potrazuje, nijedna };
// Customers: kinds 1 and 2 debit, 3 credit, 4 debit with voucher type 51 and
// credit otherwise. Suppliers: 1 and 2 credit, 3 debit, 4 credit with 53 and
// debit otherwise. Other kinds are not summed.
StranaKnjizenja StranaDokumenta(const StranaIzvjestaja& s, int dokument, int dokumTem);

}  // namespace kontaro
