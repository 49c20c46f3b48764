// The documents by account ("Specifikacije dokumenata po kontima").
#include "kontaro/subledger_reports/IzvjestajKontospec.h"

#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Prints straight from the voucher lines, with no work table: index, range and filter choose the
// account, and rbDetailBeforePrint checks the dates line by line. The sums konto_ and ukupno_ are
// shared with the group bands made by GrupaKonta and with the closing total.
TIzvjestajKontospec::TIzvjestajKontospec(const StranaIzvjestaja& strana, const KriterijiKontospec& k)
    : TIzvjestajSaldakonti(strana, k.naslov),
      k_(k),
      stavke_(podaci_.Tablica(strana.stavke)),
      redovi_(stavke_)
{
    OtvoriTablicu(stavke_, PutGodine);
    // The order must begin with the account: the range below is set on that first key field, and
    // the group needs the lines of one account next to each other.
    stavke_->SetIndexName("kto_knj");
    if (!k.svaKonta) {
        stavke_->SetRange({Variant(k.konto)}, {Variant(k.konto)});
        // The range holds every code that begins with the account; only the account itself is wanted.
        stavke_->OnFilterRecord = [this](TDataSet& t, bool& prihvati) {
            // With account 120 chosen, a line on 1201 falls within the range but is refused here.
            // The comparison reads the copy k_, because the filter still runs after the
            // constructor's argument may be gone.
            prihvati = t.FieldByName("Konto")->AsString() == k_.konto;
        };
        stavke_->SetFiltered(true);
    }
    okvir.kriterij->Name = "lbKriterijIspisakonto";
    okvir.kriterij->Caption =
        k.svaKonta ? std::string("Specifikacija za sva konta") : "Specifikacija za konto " + k.konto;
    // Leaves room for the second criteria line, which stands at 16.
    okvir.naslov->Height = 22;
    TekstTrake(*okvir.naslov,
               "lbKriterijispisaDatum",
               0,
               16,
               okvir.sirina,
               "Datumi dokumenata od " + k.odTekst + " do " + k.doTekst);

    Stupci({{{"Konto", 0, 90, false}},
            {{"Knjiženje", 0, 18, false},
             {"Dokument", 20, 68, false},
             {"Duguje", 90, 30, true},
             {"Potražuje", 120, 30, true},
             {"Partner", 152, 38, false}}});
    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;

    grupa_ = GrupaKonta::Dodaj(qrReport, stavke_, oznake_, konto_, ukupno_, okvir.sirina);
    // The last column is this report's own: the label is added to the group's detail band and
    // filled in rbDetailBeforePrint.
    grupa_.zadnji = &TekstTrake(*grupa_.detail, "partner", 152, 0, 38);
    grupa_.detail->BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };
    DodajUkupno(qrReport, "Ukupno izvještaj", ukupno_, okvir.sirina);
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { konto_ = ukupno_ = {}; };
}

// The line itself is not asked for a date or partner; both come from the document found by its
// posting number. A line refused by date leaves before the sums, so the totals cover exactly the
// lines within the range.
void TIzvjestajKontospec::rbDetailBeforePrint(bool& ispisi)
{
    const int knj = int(stavke_->FieldByName("Knjizenje")->AsInteger());
    TDateTime datum = 0;
    int sifraPartnera = 0;
    const std::string tekst = oznake_.DokumentStavke(knj, &datum, &sifraPartnera);
    // A line without its document has no date and stays out, as one dated outside the range.
    if (tekst.empty() || datum < k_.odDatuma || datum > k_.doDatuma) {
        ispisi = false;
        return;
    }
    const double dug = stavke_->FieldByName("Duguje")->AsFloat(), pot = stavke_->FieldByName("Potrazuje")->AsFloat();
    // Added before the test for a recapitulation, so the accounts' sums are the same whether or
    // not the lines themselves are printed.
    konto_.Dodaj(dug, pot);
    ispisi = !k_.samoRekap;
    if (!ispisi) return;
    grupa_.knjizenje->Caption = std::to_string(knj);
    grupa_.dokument->Caption = tekst;
    grupa_.duguje->Caption = TekstIznosa(Currency::FromDouble(dug));
    grupa_.potrazuje->Caption = TekstIznosa(Currency::FromDouble(pot));
    const auto naziv = oznake_.NazivPartnera(sifraPartnera);
    // A partner without a name in the register is shown by code alone.
    grupa_.zadnji->Caption = std::to_string(sifraPartnera) + (naziv ? " " + *naziv : std::string());
}

}  // namespace kontaro
