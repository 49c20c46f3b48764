// One voucher of invoices and notices from its voucher lines.
#include "kontaro/subledger_reports/IzvjestajiTemeljnice.h"

#include "kontaro/subledger_reports/TrakeIzvjestaja.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// redovi_ is built from stavke_, so stavke_ has to be initialised first; podaci_ is ready by then
// because it belongs to the base class.
TIzvjestajTemeljnice::TIzvjestajTemeljnice(const StranaIzvjestaja& strana, const KriterijiTemeljnice& k,
                                           const char* indeks)
    : TIzvjestajSaldakonti(strana, k.naslov),
      stavke_(podaci_.Tablica(strana.stavke)),
      redovi_(stavke_)
{
    OtvoriTablicu(stavke_, PutGodine);
    // The index serves two ends: its leading fields carry the range below, and the rest sets the
    // order of the lines, on which the grouping in the derived reports depends.
    stavke_->SetIndexName(indeks);
    const Variant tip(strana.temeljnicaRacuna), broj(k.broj);
    // Both bounds are the same pair of voucher type and number, which narrows the table to the
    // lines of one voucher.
    stavke_->SetRange({tip, broj}, {tip, broj});
    okvir.naslov->Height = 11;
    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    // The sums are cleared per run, so a second printing does not add to the first.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { grupa_ = ukupno_ = {}; };
}

TIzvjestajTemrek::TIzvjestajTemrek(const StranaIzvjestaja& strana, const KriterijiTemeljnice& k)
    : TIzvjestajTemeljnice(strana, k, "dokumTem_brojT_konto_oj")
{
    Stupci({{{"Konto", 0, 90, false},
             {"Duguje", 90, 30, true},
             {"Potražuje", 120, 30, true},
             {"Jedinica", 152, 38, false}}});
    // A detail of height 0 prints nothing; its handler only gathers the sums and the key of the
    // current group for the footer.
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 0);
    detail.BeforePrint = [this](TQRCustomBand&, bool&) {
        konto_ = stavke_->FieldByName("Konto")->AsString();
        jedinica_ = int(stavke_->FieldByName("Jedinica")->AsInteger());
        grupa_.Dodaj(stavke_->FieldByName("Duguje")->AsFloat(), stavke_->FieldByName("Potrazuje")->AsFloat());
    };
    // One group per pair of account and unit: the pair itself is the key, so
    // account "100" with unit 12 and "1001" with unit 2 stay two groups. An
    // empty unit and 0 both mean none (an invoice's line and its storno's).
    auto& grupa = qrReport.AddGroup("rbGroup", 0, "");
    // The separator keeps the two parts of the key apart: without it, "100" with 12 and "1001"
    // with 2 would both read "10012". A group ends when the key changes, so equal pairs must
    // arrive next to each other, which the chosen index has to ensure.
    grupa.KeyOf = [this] {
        return stavke_->FieldByName("Konto")->AsString() + '\x1f' +
               std::to_string(stavke_->FieldByName("Jedinica")->AsInteger());
    };
    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 5);
    grupa.FooterBand = &podnozje;
    podnozje.Font = TReportFont{"Arial CE", 8};
    konto = &TekstTrake(podnozje, "konto", 0, 0.5, 90);
    duguje = &TekstTrake(podnozje, "duguje", 90, 0.5, 30, "", true);
    potrazuje = &TekstTrake(podnozje, "potrazuje", 120, 0.5, 30, "", true);
    jedinica = &TekstTrake(podnozje, "jedinica", 152, 0.5, 38);
    // The footer prints when the data already stands on the next group: it
    // shows what the lines of its own group left.
    podnozje.BeforePrint = [this](TQRCustomBand&, bool&) {
        konto->Caption = konto_ + " " + oznake_.NazivKonta(konto_);
        duguje->Caption = TekstIznosa(grupa_.duguje);
        potrazuje->Caption = TekstIznosa(grupa_.potrazuje);
        jedinica->Caption = oznake_.Jedinica(jedinica_);
        // The group is added to the voucher total only after its captions are set, and then
        // cleared; the next group's lines would otherwise be added on top of it.
        ukupno_ += grupa_;
        grupa_ = {};
    };
    DodajUkupno(qrReport, "Ukupno", ukupno_, okvir.sirina);
}

TIzvjestajTemspec::TIzvjestajTemspec(const StranaIzvjestaja& strana, const KriterijiTemeljnice& k)
    : TIzvjestajTemeljnice(strana, k, "dok_broj_kto_knj_rb")
{
    Stupci({{{"Konto", 0, 90, false}},
            {{"Knjiženje", 0, 18, false},
             {"Dokument", 20, 68, false},
             {"Duguje", 90, 30, true},
             {"Potražuje", 120, 30, true},
             {"Jedinica", 152, 38, false}}});
    GrupaKonta g = GrupaKonta::Dodaj(qrReport, stavke_, oznake_, grupa_, ukupno_, okvir.sirina);
    // This label must be set before the handler below is made: the lambda captures g by value, and
    // a pointer assigned later would not reach its copy.
    g.zadnji = &TekstTrake(*g.detail, "jedinica", 152, 0, 38);
    g.detail->BeforePrint = [this, g](TQRCustomBand&, bool&) {
        const double dug = stavke_->FieldByName("Duguje")->AsFloat(),
                     pot = stavke_->FieldByName("Potrazuje")->AsFloat();
        // The group sum is fed here, line by line, with the same two values that are printed, so
        // the handler has to run once per line.
        grupa_.Dodaj(dug, pot);
        g.duguje->Caption = TekstIznosa(Currency::FromDouble(dug));
        g.potrazuje->Caption = TekstIznosa(Currency::FromDouble(pot));
        const int knj = int(stavke_->FieldByName("Knjizenje")->AsInteger());
        g.knjizenje->Caption = std::to_string(knj);
        g.dokument->Caption = oznake_.DokumentStavke(knj);
        g.zadnji->Caption = oznake_.Jedinica(int(stavke_->FieldByName("Jedinica")->AsInteger()));
    };
    // The total band takes ukupno_ by name here, while the constructor runs and the sum is still
    // empty; the amounts come in only during printing.
    DodajUkupno(qrReport, "Ukupno temeljnica", ukupno_, okvir.sirina);
}

}  // namespace kontaro
