// The stock journal ("Dnevnik skladišta").
#include "kontaro/stock/_2401001RobRepDnevnik.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Prints a banded report that walks the chosen posting headers and, under each one, the items of
// that posting. The constructor picks index and range, lays out the bands and hooks up their
// handlers. At run time the detail handler fills the document line and narrows stavrob_ to its
// posting, the sub-detail handler then delivers the items one by one while summing them, and the
// group footer prints those sums and adds them to the totals shown in the summary. The flag
// stavke_ ties the handlers together: the detail handler sets it for each document, and the other
// two do nothing while it is false.
Tfm2401001RobRepDnevnik::Tfm2401001RobRepDnevnik(const KriterijiDnevnikaRobe& k)
    : TObrazacIzvjestaja(k.naslov, k.kopije),
      k_(k),
      dnerob_(podaci_.taDnerob),
      stavrob_(podaci_.taStavrob),
      redovi_(dnerob_)
{
    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    OtvoriTablice({dnerob_, stavrob_}, PutGodine);
    // Under this index the items of one posting lie together, which lets the detail handler cut
    // them out with a range on the posting number alone.
    stavrob_->SetIndexName("knjizenje_redbr");

    // The selection: an index and its range by order, warehouses and postings.
    const bool poKnjizenju = k.redoslijed == 0;
    // Gives the lower or upper limit as a posting number or as a date, so that its type fits the
    // key column of the index chosen below.
    const auto granica = [&](bool od) {
        return poKnjizenju ? Variant(od ? k.odKnjizenja : k.doKnjizenja)
                           : Variant::FromDateTime(od ? k.odDatuma : k.doDatuma);
    };
    if (k.svaSkladista) {
        dnerob_->SetIndexName(poKnjizenju ? "" : "datum");
        // Without a range the whole table is read, so asking for all postings needs nothing more
        // here.
        if (!k.svaKnjizenja) dnerob_->SetRange({granica(true)}, {granica(false)});
    } else {
        // Both indexes lead with the warehouse, so one range can fix it and bound the second
        // column: warehouse 3 with postings 10 to 20 gives {3, 10} to {3, 20}.
        dnerob_->SetIndexName(poKnjizenju ? "skladiste_knjizenje" : "skladiste_datum");
        const Variant skladiste(k.skladiste);
        // Naming only the warehouse at both ends keeps all its postings, in the order of the
        // second index column.
        if (k.svaKnjizenja)
            dnerob_->SetRange({skladiste}, {skladiste});
        else
            dnerob_->SetRange({skladiste, granica(true)}, {skladiste, granica(false)});
    }

    okvir.tekstNaslova->Font = TReportFont{"Arial CE", 12, true};
    okvir.kriterij->Name = "lbKriterijSkladiste";
    okvir.kriterij->Caption =
        k.svaSkladista ? std::string("SVA SKLADIŠTA") : "Skladište: " + k.skladisteTekst + " " + k.skladisteNaziv;
    RedKriterija("lbKriterijDokument", 16, k.samoDokument ? "SAMO DOKUMENT: " + k.nazivDokumenta : "");
    RedKriterija("lbKriterijOdDo",
                 21,
                 std::string(poKnjizenju ? "Kriterij ispisa prema knjiženju: " : "Kriterij ispisa prema datumu: ") +
                     (k.svaKnjizenja ? std::string("sva knjiženja") : "od " + k.odTekst + " do " + k.doTekst));
    RedKriterija("qrlLegenda", 26, "* = stornirani dokument");

    // Each entry holds caption, left edge, width and right alignment. The same edges and widths
    // recur in the TekstTrake calls below, so a column has to be moved in both places. The first
    // two rows head the document line, the third its items.
    Stupci({{{"Knjiž.", 0, 12, false},
             {"Datum", 12, 18, false},
             {"Dokument", 30, 32, false},
             {"Tem", 62, 10, false},
             {"Daje", 72, 59, false},
             {"Prima", 131, 59, false}},
            {{"Veza/opis knjiženja", 12, 178, false}},
            {{"Artikl", 12, 62, false},
             {"JedMj", 74, 12, false},
             {"Ulaz", 86, 18, true},
             {"Izlaz", 104, 18, true},
             {"Cijena", 122, 18, true},
             {"Iznos ulaz", 140, 25, true},
             {"Iznos izlaz", 165, 25, true}}});

    auto& detail = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "rbDetail", 10, 8, true);
    knjizenje_ = &TekstTrake(detail, "knjizenje", 0, 1, 12);
    datum_ = &TekstTrake(detail, "datum", 12, 1, 18);
    dokument_ = &TekstTrake(detail, "dokument", 30, 1, 32);
    temeljnica_ = &TekstTrake(detail, "temeljnica", 62, 1, 10);
    daje_ = &TekstTrake(detail, "daje", 72, 1, 59);
    prima_ = &TekstTrake(detail, "prima", 131, 1, 59);
    opisknj_ = &Prelomljen(TekstTrake(detail, "opisknj", 12, 5.5, 178));
    opisknj_->Font.Bold = false;
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };

    auto& sub = qrReport.AddSubDetail("rbSubDetail", 4.5);
    sub.Font = TReportFont{"Arial CE", 8};
    artikl_ = &TekstTrake(sub, "artikl", 12, 0, 62);
    jedmj_ = &TekstTrake(sub, "jedmj", 74, 0, 12);
    ulaz_ = &TekstTrake(sub, "ulaz", 86, 0, 18, "", true);
    izlaz_ = &TekstTrake(sub, "izlaz", 104, 0, 18, "", true);
    cijena_ = &TekstTrake(sub, "cijena", 122, 0, 18, "", true);
    iznosUlaz_ = &TekstTrake(sub, "iznosUlaz", 140, 0, 25, "", true);
    iznosIzlaz_ = &TekstTrake(sub, "iznosIzlaz", 165, 0, 25, "", true);
    // The sub-detail has no data set of its own: it goes on for as long as this handler leaves
    // vise true.
    sub.OnNeedData = [this](TQRSubDetail&, bool& vise) { rbSubDetailNeedData(vise); };

    // The document's values: the footer after its last item.
    auto& podnozje = TrakaIzvjestaja(qrReport, TQRBandType::rbGroupFooter, "rbGroupFooter", 6, 8, true);
    CrtaTrake(podnozje, 0.3, okvir.sirina);
    knjIznosUlaz_ = &TekstTrake(podnozje, "knjIznosUlaz", 140, 1, 25, "", true);
    knjIznosIzlaz_ = &TekstTrake(podnozje, "knjIznosIzlaz", 165, 1, 25, "", true);
    podnozje.KeepWithPrevious = true;
    // The report totals grow here, once per document, from the same sums the footer shows. For a
    // document left out it neither prints nor adds.
    podnozje.BeforePrint = [this](TQRCustomBand&, bool& ispisi) {
        ispisi = stavke_;
        if (!stavke_) return;
        knjIznosUlaz_->Caption = TekstIznosa(knjUlaz_);
        knjIznosIzlaz_->Caption = TekstIznosa(knjIzlaz_);
        dneUlaz_ += knjUlaz_;
        dneIzlaz_ += knjIzlaz_;
    };
    sub.FooterBand = &podnozje;
    // The footer's turn must not depend on an item having been printed, so the footer handler
    // consults stavke_ itself.
    sub.PrintIfEmpty = true;

    auto& summary = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 13, 8, true);
    CrtaTrake(summary, 0.5, okvir.sirina);
    TekstTrake(summary, "qrlUkupno", 86, 2, 50, "Ukupno za izvještaj");
    dneIznosUlaz_ = &TekstTrake(summary, "dneIznosUlaz", 140, 2, 25, "", true);
    dneIznosIzlaz_ = &TekstTrake(summary, "dneIznosIzlaz", 165, 2, 25, "", true);
    TekstTrake(summary, "qrlSaldo", 86, 7, 50, "Saldo");
    dneSaldo_ = &TekstTrake(summary, "dneSaldo", 165, 7, 25, "", true);
    summary.KeepWithPrevious = true;
    summary.BeforePrint = [this](TQRCustomBand&, bool&) {
        dneIznosUlaz_->Caption = TekstIznosa(dneUlaz_);
        dneIznosIzlaz_->Caption = TekstIznosa(dneIzlaz_);
        // The balance is value in less value out, for example 1500 - 1200 = 300, and goes below
        // zero when more went out.
        dneSaldo_->Caption = TekstIznosa(dneUlaz_ - dneIzlaz_, kFormatCijene);
    };

    // Clears what an earlier run of the same object left, or its totals would be counted again.
    // The document sums need no reset here, because the detail handler zeroes them for every
    // document it accepts.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        dneUlaz_ = dneIzlaz_ = Currency();
        stavke_ = false;
    };
}

Tfm2401001RobRepDnevnik::~Tfm2401001RobRepDnevnik() = default;

void Tfm2401001RobRepDnevnik::rbDetailBeforePrint(bool& ispisi)
{
    const GlavaRobe g = GlavaRobe::Procitaj(dnerob_);
    // The kind is compared as text, after trimming: " 12 " matches kind 12, and an empty entry
    // matches none.
    if (k_.samoDokument && Trim(k_.dokumentTekst) != std::to_string(g.dokument)) {
        ispisi = false;
        // The flag still holds the previous document's state and has to be cleared, or the items
        // and footer handlers would go on with that document's range and sums.
        stavke_ = false;
        return;
    }
    const RedDokumentaRobe r = opis_.Red(g);
    knjizenje_->Caption = std::to_string(g.knjizenje);
    datum_->Caption = DateToStr(g.datum);
    dokument_->Caption = r.dokument;
    temeljnica_->Caption = r.temeljnica;
    daje_->Caption = r.daje;
    prima_->Caption = r.prima;
    opisknj_->Caption = r.veza;
    // The item handler reads from wherever the cursor stands, so the range is set and the cursor
    // put on its first row before any item is asked for.
    stavrob_->SetRange({Variant(g.knjizenje)}, {Variant(g.knjizenje)});
    stavrob_->First();
    stavke_ = true;
    knjUlaz_ = knjIzlaz_ = Currency();
}

// Delivers one item per call: it fills the labels from the current row, adds the values to the
// document's sums and steps on, so that the next call finds the next row.
void Tfm2401001RobRepDnevnik::rbSubDetailNeedData(bool& vise)
{
    vise = stavke_ && !stavrob_->Eof();
    if (!vise) return;
    const int sifra = int(stavrob_->FieldByName("Sifra")->AsInteger());
    const double ulaz = stavrob_->FieldByName("Ulaz")->AsFloat(), izlaz = stavrob_->FieldByName("Izlaz")->AsFloat();
    const double cijena = stavrob_->FieldByName("Cijena")->AsFloat();
    const double stara = stavrob_->FieldByName("StaraCijena")->AsFloat();
    artikl_->Caption = opis_.TekstArtikla(sifra);
    jedmj_->Caption = opis_.JedmjArtikla(sifra);
    ulaz_->Caption = FormatFloat(kFormatKolicine, ulaz);
    izlaz_->Caption = FormatFloat(kFormatKolicine, izlaz);
    cijena_->Caption = FormatFloat(kFormatCijene, cijena);
    // Value in counts only the rise over the old price, value out the full price. With 10 in,
    // price 12 and old price 5, value in is 10 * (12 - 5) = 70; with old price 0 it is 120. With 4
    // out at 12, value out is 48.
    const double iznosUlaz = ulaz * (cijena - stara), iznosIzlaz = izlaz * cijena;
    iznosUlaz_->Caption = FormatFloat(kFormatIznosa, iznosUlaz);
    iznosIzlaz_->Caption = FormatFloat(kFormatIznosa, iznosIzlaz);
    knjUlaz_ = Dodano(knjUlaz_, iznosUlaz);
    knjIzlaz_ = Dodano(knjIzlaz_, iznosIzlaz);
    // Moving on comes last, since the fields above are read from the current row.
    stavrob_->Next();
}

}  // namespace kontaro
