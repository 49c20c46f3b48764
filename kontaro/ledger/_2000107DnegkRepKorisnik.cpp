// "Izvještaji-obrasci koje korisnik kreira".
#include "kontaro/ledger/_2000107DnegkRepKorisnik.h"

#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Prints one user-defined statement, a row for each position of the layout held in obrazac_. The
// constructor opens the ledger tables, builds the columns, the row band and the signature lines,
// and then has obrazac_ compute the amounts from the ledger. redovi_ feeds the table of obrazac_
// to the report, so obrazac_ must stay declared before it. The row handler reads just the current
// record and keeps no sums.
Tfm2000107DnegkRepKorisnik::Tfm2000107DnegkRepKorisnik(const UvjetiObrasca& u)
    : TIzvjestajGlavneKnjige(u),
      obrazac_(u.tipZavrac),
      redovi_(obrazac_.Tablica())
{
    OtvoriTablice({podaci_.taDneGk, podaci_.taStavGk}, PutGodine);
    okvir.kriterij->Caption = KriterijDatuma(u.datumi);
    okvir.kriterij->Name = "lbKriterijDatum";

    Stupci({{{"Pozicija", 0, 18, false},
             {"Popis konta-pozicija", 20, 55, false},
             {"Iznos", 76, 30, true},
             {"Opis pozicije", 110, 80, false}}});

    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    qrReport.Zoom = 120;
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 5);
    detail.Font = TReportFont{"Arial CE", 8};
    auto* pozicija = &TekstTrake(detail, "lbPozicija", 0, 0.5, 18);
    auto* popis = &TekstTrake(detail, "lbPopisKtaPoz", 20, 0.5, 55);
    auto* iznos = &TekstTrake(detail, "lbIznos", 76, 0.5, 30, "", true);
    auto* opis = &TekstTrake(detail, "lbOpis", 110, 0.5, 80);
    // The label pointers are captured by value because these locals are gone when the report
    // prints.
    detail.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        TTable* t = obrazac_.Tablica();
        const int tip = int(t->FieldByName("TipPoz")->AsInteger());
        pozicija->Caption = t->FieldByName("Pozicija")->AsString();
        opis->Caption = t->FieldByName("Opis")->AsString();
        // Type 2 rows get "poz" before the list and type 3 rows "kta", so a list "10,12" of type 2
        // prints as "poz 10,12".
        popis->Caption = std::string(tip == 2   ? "poz"
                                     : tip == 3 ? "kta"
                                                : "") +
                         " " + t->FieldByName("PopisKtaPoz")->AsString();
        // Type 1 rows leave the amount blank; for other types a zero is still formatted as an
        // amount.
        iznos->Caption =
            tip == 1 ? std::string() : TekstIznosa(Currency::FromDouble(t->FieldByName("Iznos")->AsFloat()));
    };

    auto& summary = qrReport.AddBand(TQRBandType::rbSummary, "rbSummary", 52);
    summary.Font = TReportFont{"Arial CE", 9};
    TekstTrake(summary, "qrlMjesto", 0, 10, 120, "U ............................ dana ..................... ");
    TekstTrake(summary,
               "qrlSastavio",
               0,
               22,
               180,
               "Izvještaj sastavila-o ....................................................................." +
                   std::string(10, ' '));
    TekstTrake(summary,
               "qrlPredstavnik",
               0,
               34,
               180,
               "Zakonski predstavnik poduzetnika .........................................................");
    TekstTrake(summary, "qrlMP", 90, 44, 20, "M.P.");

    // Needs the ledger tables opened above, and must finish before the report runs, since the
    // handler prints the stored Iznos.
    obrazac_.Izracunaj(podaci_.taDneGk, podaci_.taStavGk, u.datumi);
    cekanje_.Zatvori();
}

}  // namespace kontaro
