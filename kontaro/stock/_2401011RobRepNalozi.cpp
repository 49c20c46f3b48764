// The work orders with the material issued for them.
#include "kontaro/stock/_2401011RobRepNalozi.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"
#include "platform/report/RichText.h"

namespace kontaro {

using namespace report;

// Prints work orders, each followed by the material issued on its documents, a subtotal, and a
// grand total at the end. The constructor selects and orders the work orders in radnal_ and
// connects the bands. For each order rbDetailBeforePrint fills the heading line and points dnerob_
// at its documents; the subdetail then calls SljedecaStavka until it returns false, walking
// documents and their items in stavrob_. That method also builds the sums, so the heading must
// come before the material and the footer after it.
Tfm2401011RobRepNalozi::Tfm2401011RobRepNalozi(const KriterijiNalogaRobe& k)
    : TObrazacIzvjestaja(k.naslov, k.kopije),
      k_(k),
      radnal_(podaci_.taRadnal),
      dnerob_(podaci_.taDnerob),
      stavrob_(podaci_.taStavrob),
      redovi_(radnal_)
{
    OtvoriTablicu(radnal_, PutSkupnePar);
    OtvoriTablice({dnerob_, stavrob_}, PutGodine);
    // This index matches the year and number pair that rbDetailBeforePrint uses to find an order's
    // documents; the next one lets SljedecaStavka find items by Knjizenje.
    dnerob_->SetIndexName("godnal_brojnal");
    stavrob_->SetIndexName("knjizenje_redbr");
    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;

    // The work orders: one, by number within the year, or by date over every year.
    radnal_->CancelRange();
    const Variant godina(k.godina);
    std::string kriterij;
    // A single work order takes precedence: the chosen order, the limits and the "all" flag are
    // then ignored.
    if (k.samoNalog) {
        radnal_->SetIndexName("god_broj");
        radnal_->SetRange({godina, Variant(k.nalog)}, {godina, Variant(k.nalog)});
        kriterij = "SAMO RADNI NALOG: " + std::to_string(k.godina) + "/" + std::to_string(k.nalog);
    } else if (k.redoslijed == 0) {
        radnal_->SetIndexName("god_broj");
        if (k.svi) {
            // Giving only the first key part selects every number within that year.
            radnal_->SetRange({godina}, {godina});
            kriterij = "Svi radni nalozi godine " + std::to_string(k.godina);
        } else {
            // The year is the same in both bounds, so the range cannot run into another year. The
            // criteria text uses odTekst and doTekst, which the caller must keep in step with the
            // numeric limits.
            radnal_->SetRange({godina, Variant(k.odBroja)}, {godina, Variant(k.doBroja)});
            kriterij = "Kriterij ispisa prema broju: nalozi god. " + std::to_string(k.godina) + " od " + k.odTekst +
                       " do " + k.doTekst;
        }
    } else {
        // In date order the year criterion is not used; without limits no range is set and the
        // whole table is listed.
        radnal_->SetIndexName("datum");
        if (k.svi)
            kriterij = "Kriterij ispisa prema datumu: svi radni nalozi";
        else {
            radnal_->SetRange({Variant::FromDateTime(k.odDatuma)}, {Variant::FromDateTime(k.doDatuma)});
            kriterij = "Kriterij ispisa prema datumu: nalozi od " + k.odTekst + " do " + k.doTekst;
        }
    }
    okvir.kriterij->Name = "lbKriterijNalog";
    okvir.kriterij->Caption = kriterij;

    // Two heading rows: the first matches the labels of the work order line, the second the
    // indented labels of the material lines. A label moved in one place has to be moved in the
    // other.
    Stupci({{{"Radni nalog", 0, 22, false},
             {"Datum", 22, 18, false},
             {"Veza na dokument", 40, 35, false},
             {"Partner", 75, 55, false},
             {"Predmet", 130, 60, false}},
            {{"Izdatnica", 8, 22, false},
             {"Datum", 30, 18, false},
             {"Sklad.", 48, 10, false},
             {"RJ", 58, 8, false},
             {"Artikl", 66, 54, false},
             {"JedMj", 120, 10, false},
             {"Količina", 130, 18, true},
             {"Cijena", 148, 18, true},
             {"Iznos", 166, 24, true}}});

    auto& detail = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "rbDetail", 6, 8, true);
    nalog = &TekstTrake(detail, "nalog", 0, 1, 22);
    datum = &TekstTrake(detail, "datum", 22, 1, 18);
    veza = &TekstTrake(detail, "veza", 40, 1, 35);
    partner = &Prelomljen(TekstTrake(detail, "partner", 75, 1, 55));
    predmet = &Prelomljen(TekstTrake(detail, "predmet", 130, 1, 60));
    detail.BeforePrint = [this](TQRCustomBand&, bool&) { rbDetailBeforePrint(); };

    // The long description below the line, over as many lines as it takes.
    auto& dugiOpis = qrReport.AddChildBand(detail, "rbOpis", 5);
    dugiOpis.Enabled = k.dugiOpis;
    auto* opis = &dugiOpis.Add<TQRRichText>("opis", 8, 0, okvir.sirina - 8, 5);
    opis->Font = TReportFont{"Arial CE", 8};
    // The text was stored by rbDetailBeforePrint for the order just printed, as the child band
    // follows its detail. An order without a description takes no space.
    dugiOpis.BeforePrint = [this, opis](TQRCustomBand&, bool& ispisi) {
        opis->Lines = opisNaloga_;
        ispisi = !opisNaloga_.empty();
    };

    // The material: every item of the work order's documents that no reversal cancelled.
    auto& sub = qrReport.AddSubDetail("rbMaterijal", 4.5);
    sub.Font = TReportFont{"Arial CE", 8};
    dokument = &TekstTrake(sub, "dokument", 8, 0, 22);
    datumDok = &TekstTrake(sub, "datumDok", 30, 0, 18);
    skladiste = &TekstTrake(sub, "skladiste", 48, 0, 10);
    jedinica = &TekstTrake(sub, "jedinica", 58, 0, 8);
    artikl = &Prelomljen(TekstTrake(sub, "artikl", 66, 0, 54));
    jedmj = &TekstTrake(sub, "jedmj", 120, 0, 10);
    izlaz = &TekstTrake(sub, "izlaz", 130, 0, 18, "", true);
    cijena = &TekstTrake(sub, "cijena", 148, 0, 18, "", true);
    iznos = &TekstTrake(sub, "iznos", 166, 0, 24, "", true);
    // Fetching does the real work: it fills the labels, adds the amount to the sums and moves on,
    // and its result tells the band whether there is a line.
    sub.OnNeedData = [this](TQRSubDetail&, bool& vise) { vise = SljedecaStavka(); };
    // Hiding the material suppresses the lines only. SljedecaStavka has already run by then, so
    // the subtotals and the grand total are the same with or without the list.
    sub.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { ispisi = k_.popisMaterijala; };

    auto& podnozje = TrakaIzvjestaja(qrReport, TQRBandType::rbGroupFooter, "rbNalogFooter", 6, 8, true);
    podnozje.KeepWithPrevious = true;
    TekstTrake(podnozje, "qrlUtroseno", 66, 1, 80, "Utrošeno materijala za radni nalog");
    auto* nalogIznos = &TekstTrake(podnozje, "nalogIznos", 156, 1, 34, "", true);
    // The subtotal is read when the footer prints, after the last item and before the next order
    // sets it back to zero.
    podnozje.BeforePrint = [this, nalogIznos](TQRCustomBand&, bool&) { nalogIznos->Caption = TekstIznosa(nalog_); };
    sub.FooterBand = &podnozje;
    // An order with no material still gets its footer, with a subtotal of zero.
    sub.PrintIfEmpty = true;

    auto& summary = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 8, 9, true);
    summary.KeepWithPrevious = true;
    CrtaTrake(summary, 0.5, okvir.sirina);
    TekstTrake(summary, "qrlUkupno", 66, 2, 60, "Ukupno za izvještaj");
    auto* izvjestajIznos = &TekstTrake(summary, "izvjestajIznos", 146, 2, 44, "", true);
    summary.BeforePrint = [this, izvjestajIznos](TQRCustomBand&, bool&) {
        izvjestajIznos->Caption = TekstIznosa(izvjestaj_);
    };
    // Clears the sums of an earlier run; the grand total is reset nowhere else.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        nalog_ = izvjestaj_ = Currency();
        stavke_ = false;
    };
}

Tfm2401011RobRepNalozi::~Tfm2401011RobRepNalozi() = default;

void Tfm2401011RobRepNalozi::rbDetailBeforePrint()
{
    const int godina = int(radnal_->FieldByName("Godina")->AsInteger()),
              broj = int(radnal_->FieldByName("Broj")->AsInteger());
    nalog->Caption = std::to_string(godina) + "/" + std::to_string(broj);
    datum->Caption = DateToStr(radnal_->FieldByName("Datum")->AsDateTime());
    predmet->Caption = radnal_->FieldByName("Predmet")->AsString();
    veza->Caption = radnal_->FieldByName("Veza")->AsString();
    const int sifra = int(radnal_->FieldByName("Partner")->AsInteger());
    const auto naziv = opis_.NazivPartnera(sifra);
    // A known partner prints as code and name; an unknown one, say 12, as "Partner 12".
    partner->Caption = naziv ? std::to_string(sifra) + " " + *naziv : "Partner " + std::to_string(sifra);
    opisNaloga_ = radnal_->FieldByName("Opis")->AsString();
    // Selects the documents that carry this order's year and number, and starts at the first.
    dnerob_->SetRange({Variant(godina), Variant(broj)}, {Variant(godina), Variant(broj)});
    dnerob_->First();
    // No document's items are open yet, so the first call of SljedecaStavka has to look for one.
    // Left true, it would go on reading items of the previous order.
    stavke_ = false;
    nalog_ = Currency();
}

// Delivers one item per call and keeps its place between calls in the two table cursors and
// stavke_, which says that stavrob_ holds the items of the current document. With document A of
// two items, B reversed and C empty, the calls give A's two items and then false.
bool Tfm2401011RobRepNalozi::SljedecaStavka()
{
    for (;;) {
        if (!stavke_) {
            // The next document that no reversal cancelled; at the last, the work order's material ends.
            while (!dnerob_->Eof() && opis_.Storniran(int(dnerob_->FieldByName("Knjizenje")->AsInteger())))
                dnerob_->Next();
            if (dnerob_->Eof()) return false;
            // Narrows the items to the document found, which stays current in dnerob_ while they
            // are delivered.
            stavrob_->SetRange({dnerob_->FieldByName("Knjizenje")->AsVariant()},
                               {dnerob_->FieldByName("Knjizenje")->AsVariant()});
            stavrob_->First();
            stavke_ = true;
        }
        // An item is at hand, so the search ends. Otherwise the document is used up or had no
        // items, and the loop goes on to the next one.
        if (!stavrob_->Eof()) break;
        stavke_ = false;
        dnerob_->Next();
    }
    // Values are taken from the current item here because the cursor moves on before the method
    // returns.
    const double kolicina = stavrob_->FieldByName("Izlaz")->AsFloat(), c = stavrob_->FieldByName("Cijena")->AsFloat();
    dokument->Caption =
        "Izda " + dnerob_->FieldByName("Godina")->AsString() + "/" + dnerob_->FieldByName("Broj")->AsString();
    datumDok->Caption = DateToStr(dnerob_->FieldByName("Datum")->AsDateTime());
    skladiste->Caption = dnerob_->FieldByName("Skladiste")->AsString();
    jedinica->Caption = dnerob_->FieldByName("Partner")->AsString();
    const int sifra = int(stavrob_->FieldByName("Sifra")->AsInteger());
    // The article's text and unit are looked up by its code, as the item row supplies only the
    // code.
    artikl->Caption = opis_.TekstArtikla(sifra);
    jedmj->Caption = opis_.JedmjArtikla(sifra);
    izlaz->Caption = FormatFloat(kFormatKolicine, kolicina);
    cijena->Caption = FormatFloat(kFormatCijene, c);
    iznos->Caption = FormatFloat(kFormatIznosa, kolicina * c);
    // The same amount goes into both sums: 2.5 at 4.00 adds 10.00 to the order and to the report.
    nalog_ = Dodano(nalog_, kolicina * c);
    izvjestaj_ = Dodano(izvjestaj_, kolicina * c);
    // Moving on only after all fields are read leaves the cursor at the next item, or at the end,
    // for the following call. Without this step the same item would be delivered forever.
    stavrob_->Next();
    return true;
}

}  // namespace kontaro
