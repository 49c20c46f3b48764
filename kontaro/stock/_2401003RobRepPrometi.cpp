// The turnovers and balances of the article cards ("Prometi i salda kartica").
#include "kontaro/stock/_2401003RobRepPrometi.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Prints one line per article with its turnover and balance, and the value totals at the end.
// There is no sub-detail: the detail handler itself runs through all items of the article, sums
// them and only then decides whether the line appears. Printed lines feed ukupno_, which the
// summary reads, and the report's BeforePrint clears it and restarts izbor_ for each run.
Tfm2401003RobRepPrometi::Tfm2401003RobRepPrometi(const KriterijiKarticaRobe& k) : TIzvjestajKarticaRobe(k)
{
    okvir.tekstNaslova->Font = TReportFont{"Arial CE", 12, true};
    const KriterijiIspisaKartica& kr = izbor_.Kriteriji();
    // The frame's single criterion line carries the legend, and the criteria proper follow in rows
    // of their own below it.
    okvir.kriterij->Name = "qrlLegenda";
    okvir.kriterij->Caption = "* = stornirani dokument";
    RedKriterija("lbKriterijRoba", 16, kr.roba);
    RedKriterija("lbKriterijDokument", 21, kr.dokument);
    RedKriterija("lbKriterijSkladiste", 26, kr.skladiste);
    RedKriterija("lbKriterijStavke", 31, kr.stavke);

    // Edges and widths repeat those of the detail labels below, and the last three columns also
    // those of the summary, so they must be changed together.
    Stupci({{{"Artikl", 0, 60, false},
             {"J.mj.", 60, 10, false},
             {"Ulaz", 70, 18, true},
             {"Izlaz", 88, 18, true},
             {"Stanje", 106, 18, true},
             {"Iznos ulaz", 124, 22, true},
             {"Iznos izlaz", 146, 22, true},
             {"Saldo", 168, 22, true}}});

    auto& detail = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "rbDetail", 4.5, 8);
    artikl_ = &Prelomljen(TekstTrake(detail, "artikl", 0, 0, 60));
    jedmj_ = &TekstTrake(detail, "jedmj", 60, 0, 10);
    ulaz_ = &TekstTrake(detail, "ulaz", 70, 0, 18, "", true);
    izlaz_ = &TekstTrake(detail, "izlaz", 88, 0, 18, "", true);
    stanje_ = &TekstTrake(detail, "stanje", 106, 0, 18, "", true);
    iznosUlaz_ = &TekstTrake(detail, "iznosUlaz", 124, 0, 22, "", true);
    iznosIzlaz_ = &TekstTrake(detail, "iznosIzlaz", 146, 0, 22, "", true);
    iznosSaldo_ = &TekstTrake(detail, "iznosSaldo", 168, 0, 22, "", true);
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };

    auto& summary = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 8, 8, true);
    CrtaTrake(summary, 0.5, okvir.sirina);
    TekstTrake(summary, "qrlUkupno", 0, 2, 60, "Ukupno za izvještaj");
    ukuIznosUlaz_ = &TekstTrake(summary, "ukuIznosUlaz", 124, 2, 22, "", true);
    ukuIznosIzlaz_ = &TekstTrake(summary, "ukuIznosIzlaz", 146, 2, 22, "", true);
    ukuSaldo_ = &TekstTrake(summary, "ukuSaldo", 168, 2, 22, "", true);
    summary.KeepWithPrevious = true;
    // Only values are totalled, since quantities of different articles may be in different units.
    summary.BeforePrint = [this](TQRCustomBand&, bool&) {
        ukuIznosUlaz_->Caption = TekstIznosa(ukupno_.iznosUlaz);
        ukuIznosIzlaz_->Caption = TekstIznosa(ukupno_.iznosIzlaz);
        ukuSaldo_->Caption = TekstIznosa(ukupno_.Saldo());
    };

    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        ukupno_ = PrometArtikla();
        artikala_ = 0;
        izbor_.Pocni();
    };
}

Tfm2401003RobRepPrometi::~Tfm2401003RobRepPrometi() = default;

void Tfm2401003RobRepPrometi::rbDetailBeforePrint(bool& ispisi)
{
    const int sifra = int(roba_->FieldByName("Sifra")->AsInteger());
    ispisi = izbor_.OgraniciStavke(sifra);
    if (!ispisi) return;
    PrometArtikla p;
    // The fields are looked up once, before the loop; each read inside it gives the value of the
    // row the cursor is then on.
    TField *knjizenje = stavrob_->FieldByName("Knjizenje"), *ulaz = stavrob_->FieldByName("Ulaz"),
           *izlaz = stavrob_->FieldByName("Izlaz"), *cijena = stavrob_->FieldByName("Cijena"),
           *stara = stavrob_->FieldByName("StaraCijena");
    for (; !stavrob_->Eof(); stavrob_->Next()) {
        const std::int64_t knj = knjizenje->AsInteger();
        const auto vrsta = izbor_.VrstaStavke(knj);
        // A refused item is left out of the sums, and continue still runs the loop's step to the
        // next row.
        if (!vrsta) continue;
        p.Dodaj(*vrsta, ulaz->AsFloat(), izlaz->AsFloat(), cijena->AsFloat(), stara->AsFloat());
    }
    // The test needs the finished sum, so it follows the loop, and it comes before the totals are
    // touched. An article with 10 in and 10 out is dropped unless zero stock was asked for, and
    // its values, say 120 in and 150 out, then stay out of the report totals too.
    if (p.Stanje() == Currency() && !k_.stanjeNula) {
        ispisi = false;
        return;
    }
    artikl_->Caption = std::to_string(sifra) + " " + roba_->FieldByName("Naziv")->AsString();
    jedmj_->Caption = opis_.JedmjArtikla(sifra);
    NatpisiPrometa{ulaz_, izlaz_, stanje_, iznosUlaz_, iznosIzlaz_, iznosSaldo_}.Prikazi(p);
    // Totals and line count grow only for printed articles, so the summary agrees with the lines
    // above it.
    ukupno_.iznosUlaz += p.iznosUlaz;
    ukupno_.iznosIzlaz += p.iznosIzlaz;
    ++artikala_;
}

}  // namespace kontaro
