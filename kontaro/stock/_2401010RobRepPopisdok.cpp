// The list of one kind's stock documents in one warehouse.
#include "kontaro/stock/_2401010RobRepPopisdok.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "platform/base/DateFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Prints one line per stock document of a chosen kind and warehouse, with a count and a total at
// the end. The constructor limits dnerob_ to that warehouse and kind, lays out the bands and
// connects the handlers. For each document rbDetailBeforePrint applies the number or date limits,
// fills the labels, and adds up the document's items from stavrob_. It also advances broj_ and
// ukupno_, which are reset when a run starts and printed by the summary.
Tfm2401010RobRepPopisdok::Tfm2401010RobRepPopisdok(const KriterijiPopisaDokumenata& k)
    : TObrazacIzvjestaja(k.naslov, k.kopije),
      k_(k),
      dnerob_(podaci_.taDnerob),
      stavrob_(podaci_.taStavrob),
      redovi_(dnerob_)
{
    OtvoriTablice({dnerob_, stavrob_}, PutGodine);
    dnerob_->SetIndexName("skl_dok_god_broj");
    // Both bounds fix the first two parts of the index key, leaving the documents in the order of
    // the remaining parts. The number and date limits are not part of this range; they are tested
    // row by row in rbDetailBeforePrint.
    dnerob_->SetRange({Variant(k.skladiste), Variant(k.vrsta)}, {Variant(k.skladiste), Variant(k.vrsta)});
    stavrob_->SetIndexName("knjizenje_redbr");
    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;

    // A kind without a name is shown by its number.
    const std::string vrsta = opis_.NazivVrste(k.vrsta).value_or(std::to_string(k.vrsta));
    okvir.kriterij->Name = "lbKriterijDokument";
    // With all documents asked for, only the kind is named; otherwise criterion 0 shows the number
    // limits and any other value the date limits, the same choice rbDetailBeforePrint makes.
    okvir.kriterij->Caption =
        "Dokument: " + vrsta +
        (k.svi ? std::string()
               : (k.kriterij == 0 ? " od broja " + std::to_string(k.odBroja) + " do " + std::to_string(k.doBroja)
                                  : " od datuma " + DateToStr(k.odDatuma) + " do " + DateToStr(k.doDatuma)));
    RedKriterija("lbKriterijSkladiste", 16, "Skladište: " + k.skladisteTekst + " " + k.skladisteNaziv);

    Stupci({{{"Broj/godina", 0, 22, false},
             {"Datum", 22, 18, false},
             {"Partner/jedinica", 40, 55, false},
             {"Opis", 95, 70, false},
             {"Iznos dokumenta", 160, 30, true}}});
    auto& detail = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "rbDetail", 4.5, 8);
    broj = &TekstTrake(detail, "broj", 0, 0, 22);
    datum = &TekstTrake(detail, "datum", 22, 0, 18);
    partner = &Prelomljen(TekstTrake(detail, "partner", 40, 0, 55));
    opisknj = &Prelomljen(TekstTrake(detail, "opisknj", 95, 0, 65));
    iznos = &TekstTrake(detail, "iznos", 160, 0, 30, "", true);
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };

    auto& summary = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 8, 9, true);
    summary.KeepWithPrevious = true;
    CrtaTrake(summary, 0.5, okvir.sirina);
    TekstTrake(summary, "qrlUkupno", 0, 2, 40, "Ukupno za izvještaj");
    auto* ukupnoDokumenata = &TekstTrake(summary, "lbUkupnoDokumenata", 40, 2, 90);
    auto* ukuIznos = &TekstTrake(summary, "ukuIznos", 140, 2, 50, "", true);
    summary.BeforePrint = [this, ukupnoDokumenata, ukuIznos](TQRCustomBand&, bool&) {
        ukupnoDokumenata->Caption = "Ukupno dokumenata u izvještaju: " + std::to_string(broj_);
        ukuIznos->Caption = TekstIznosa(ukupno_, kFormatCijene);
    };
    // A repeated run must not carry over the count and total of the one before.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        broj_ = 0;
        ukupno_ = Currency();
    };
}

Tfm2401010RobRepPopisdok::~Tfm2401010RobRepPopisdok() = default;

void Tfm2401010RobRepPopisdok::rbDetailBeforePrint(bool& ispisi)
{
    const GlavaRobe g = GlavaRobe::Procitaj(dnerob_);
    // Both limits are included: 5 to 10 lists documents 5 and 10. The year plays no part in the
    // number test. A rejected document leaves before anything is counted or summed.
    if (!k_.svi && (k_.kriterij == 0 ? g.broj < k_.odBroja || g.broj > k_.doBroja
                                     : g.datum < k_.odDatuma || g.datum > k_.doDatuma)) {
        ispisi = false;
        return;
    }
    const RedDokumentaRobe r = opis_.Red(g);
    const bool storniran = opis_.Storniran(g.knjizenje);
    // The counterpart: whichever side of the line is not the document's warehouse.
    switch (r.vrsta) {
        case 2:
        case 3: partner->Caption = r.daje; break;
        case 5: partner->Caption = g.mskl01 != 0 ? r.daje : r.prima; break;
        case 11:
        case 12:
        case 13:
        case 14: partner->Caption = r.prima; break;
        default: partner->Caption.clear(); break;
    }
    opisknj->Caption = r.veza;
    // Document 12 of 2024 prints as "12/2024", or "*12/2024" once reversed.
    broj->Caption = std::string(storniran ? "*" : "") + std::to_string(g.broj) + "/" + std::to_string(g.godina);
    datum->Caption = DateToStr(g.datum);
    Currency iznosDokumenta;
    // The items are found by the document's Knjizenje, the leading part of the index set in the
    // constructor.
    stavrob_->SetRange({Variant(g.knjizenje)}, {Variant(g.knjizenje)});
    TField *ulaz = stavrob_->FieldByName("Ulaz"), *izlaz = stavrob_->FieldByName("Izlaz"),
           *cijena = stavrob_->FieldByName("Cijena"), *stara = stavrob_->FieldByName("StaraCijena");
    for (stavrob_->First(); !stavrob_->Eof(); stavrob_->Next())
        iznosDokumenta = Dodano(iznosDokumenta,
                                g.dokumTem == 55 ? ulaz->AsFloat() * (cijena->AsFloat() - stara->AsFloat())
                                                 : izlaz->AsFloat() * cijena->AsFloat());
    iznos->Caption = TekstIznosa(iznosDokumenta, kFormatCijene);
    // A reversed document shows its amount and raises the count, but the total leaves it out, so
    // the total can differ from the sum of the printed column.
    if (!storniran) ukupno_ += iznosDokumenta;
    ++broj_;
}

}  // namespace kontaro
