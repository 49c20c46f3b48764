// The twin table of the two ledgers' reports.
#include "kontaro/subledger_reports/StranaIzvjestaja.h"

namespace kontaro {

// Keeps one constant description for the customer ledger and one for the supplier ledger, and
// decides on which side a document's amount is summed. Both descriptions fill the same struct, so
// shared code can take table names, captions and voucher types from whichever it is given.
// StranaDokumenta works from the same object: its voucher type separates invoices from other
// documents, and its ledger flag then turns the result to debit or credit.
const StranaIzvjestaja& IzvjestajiKupci()
{
    // The static is built on the first call and lives until the program ends, so callers may keep
    // the returned reference.
    static const StranaIzvjestaja s{
        .dobavljaci = false,
        .dokumenti = "taDneKup",
        .stavke = "taTemKup",
        .zatvaranja = "taZatKup",
        .nenaplaceno = "Nenaplaćeno",
        .naplaceno = "Naplaćeno",
        .tekstPrije = 1,
        .vrsteDokumenata = "dokum_kup",
        .temeljnicaRacuna = 51,
        .prefiksi = {"IRN ", "OKI ", "UPL "},
        .partnerOpis = "Kupac/opis knjiženja",
        .natpisDuguje = "Računi (duguje)",
        .natpisPotrazuje = "Uplate (potražuje)",
        .saldoDuguje = "Saldo računi",
        .saldoPotrazuje = "Saldo uplate",
        .naslovUpita = "Saldakonti kupaca - izvještaji",
        .naslovi = {"Dnevnik kupaca god. ",
                    "Kartice kupaca god. ",
                    "Prometi i salda kartica kupaca god. ",
                    "Kupci - temeljnica izlaznih računa god. ",
                    "Kupci - specifikacija temeljnice izlaznih računa god. ",
                    "Specifikacija dokumenata po kontima god. ",
                    "Kartice zatvaranja - otvorene stavke kupaca god. ",
                    "Rokovi dospjeća plaćanja kupaca god. ",
                    "Izvod otvorenih stavaka kupaca god. "},
        .naslovZatotvOtvorene = "Kartice zatvaranja - otvorene stavke kupaca god. ",
        .naslovZatotvSve = "Kartice zatvaranja - zatvorene i otvorene stavke kupaca god. ",
        .klasaUpita = "Tfm2100800KupciRepUpit",
    };
    return s;
}

const StranaIzvjestaja& IzvjestajiDobavljaci()
{
    // Designated initialisers must follow the field order of the struct. A field left out silently
    // becomes false, 0 or empty, so a new field needs a value in both descriptions.
    static const StranaIzvjestaja s{
        .dobavljaci = true,
        .dokumenti = "taDneDob",
        .stavke = "taTemDob",
        .zatvaranja = "taZatDob",
        .nenaplaceno = "Neplaćeno",
        .naplaceno = "Plaćeno",
        .tekstPrije = 3,
        .vrsteDokumenata = "dokum_dob",
        .temeljnicaRacuna = 53,
        .prefiksi = {"URN ", "OKu ", "ISP "},
        .partnerOpis = "Dobavljač/opis knjiženja",
        .natpisDuguje = "Isplate (duguje)",
        .natpisPotrazuje = "Računi (potražuje)",
        .saldoDuguje = "Saldo isplate",
        .saldoPotrazuje = "Saldo računi",
        .naslovUpita = "Saldakonti dobavljača - izvještaji",
        .naslovi = {"Dnevnik dobavljača god. ",
                    "Kartice dobavljača god. ",
                    "Prometi i salda kartica dobavljača god. ",
                    "Dobavljači - temeljnica računa god. ",
                    "Dobavljači - specifikacija temeljnice računa god. ",
                    "Specifikacija dokumenata po kontima god. ",
                    "Kartice zatvaranja - otvorene stavke dobavljača god. ",
                    "Rokovi dospjeća plaćanja dobavljačima god. ",
                    "Izvod otvorenih stavaka dobavljača god. "},
        // The ledger has always printed it so.
        .naslovZatotvOtvorene = "Kartice zatvaranja - otvorene stavke dobaljača god. ",
        .naslovZatotvSve = "Kartice zatvaranja - zatvorene i otvorene stavke dobavljača god. ",
        .klasaUpita = "Tfm2200800DobavRepUpit",
    };
    return s;
}

StranaKnjizenja StranaDokumenta(const StranaIzvjestaja& s, int dokument, int dokumTem)
{
    // Kind 4 counts as an invoice only with the ledger's own voucher type. For customers, kind 4
    // with type 51 lands on the debit side, while kind 4 with 53 falls through to the credit side.
    const bool racuni = dokument == 1 || dokument == 2 || (dokument == 4 && dokumTem == s.temeljnicaRacuna);
    // Without this exit a kind such as 0 or 5 would be taken for a payment below.
    if (dokument < 1 || dokument > 4) return StranaKnjizenja::nijedna;
    // The customer's invoice side is the debit, the supplier's the credit.
    if (racuni) return s.dobavljaci ? StranaKnjizenja::potrazuje : StranaKnjizenja::duguje;
    return s.dobavljaci ? StranaKnjizenja::duguje : StranaKnjizenja::potrazuje;
}

}  // namespace kontaro
