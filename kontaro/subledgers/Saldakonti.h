#pragma once
// The customer and the supplier ledger are twins: one design, and this
// description of everything in which the two sides and the three kinds of
// document of the entry windows differ (tables, codes, switches, texts).

#include <string>

namespace kontaro {

enum VrstaDokumenta { vdRacun = 1, vdObavijest = 2, vdUplata = 3, vdStorno = 4 };

struct StranaSaldakonti {
    bool dobavljaci;                    // the supplier side
    std::string dokumenti;              // component stem of the document table: "DneKup"
    std::string stavke;                 // "TemKup"
    std::string zatvaranja;             // "ZatKup"
    std::string brava;                  // "LockKup"
    std::string knjiga;                 // VAT book written by invoice saves: "Ira"
    std::string vrsteDokumenata;        // code list of the kinds: "dokum_kup"
    std::string prekidacTemeljnica;     // firm switch: voucher lines in use
    std::string prekidacPdv;            // firm switch: automatic VAT-book row
    std::string tipPdv, tipUnosaPdv;    // head fields "Tip_ira", "Tip_ira_unos"
    int temeljnicaRacuna;               // voucher code of invoices and notices (51)
    int temeljnicaUplata;               // voucher code of payments (52)
    std::string partner;                // "Kupac"
    std::string naslov;                 // "Saldakonti kupaca"
    std::string oznakaKnjige;           // "IRA"
    std::string oznakaKnjigeCrtica;     // "I-RA"
    std::string bezPartneraObavijesti;  // a notice's head without partner
    std::string racuni, uplate;         // caption ends of the invoice and payment windows
    // Matching: "kupaca"; "Uplata", "Uplate", "uplatu", "uplatama"; the payments list heading.
    std::string partnera, uplata, uplateMn, uplatu, uplatama, uplatePartnera;
    // The transfer to the general ledger: "izlaznih računa", "kupcima".
    std::string racunaTemeljnice, uPartnerima;
    // Over the turnover sums: "Računi (duguje)", "Uplate (potražuje)".
    std::string natpisDuguje, natpisPotrazuje;

    // The voucher code of a kind's new documents.
    int Temeljnica(int vrsta) const { return vrsta == vdUplata ? temeljnicaUplata : temeljnicaRacuna; }
    // The code list of a VAT field ("tip_ira" for "Tip_ira").
    static std::string Sifrarnik(const std::string& polje);
};

const StranaSaldakonti& StranaKupci();
const StranaSaldakonti& StranaDobavljaci();

// The form class of a kind on a side: "Tfm2100100RacunKup", ...
std::string KlasaDokumenta(const StranaSaldakonti& strana, int vrsta);

}  // namespace kontaro
