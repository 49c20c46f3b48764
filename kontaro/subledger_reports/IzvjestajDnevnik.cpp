// The journal ("Dnevnik").
#include "kontaro/subledger_reports/IzvjestajDnevnik.h"

#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Builds the journal report: it opens the documents table, narrows it by posting or date, and lays
// out the bands that the report engine fills. The constructor only prepares; rows are read when
// the report runs, one detail band per document. rbDetailBeforePrint then drops unwanted
// documents, fills the captions and adds the amount to zbroj_, which the summary band prints at
// the end.
TIzvjestajDnevnik::TIzvjestajDnevnik(const StranaIzvjestaja& strana, const KriterijiDnevnika& k)
    : TIzvjestajSaldakonti(strana, k.naslov),
      k_(k),
      dokumenti_(podaci_.Tablica(strana.dokumenti)),
      redovi_(dokumenti_)
{
    OtvoriTablicu(dokumenti_, PutGodine);
    const bool poKnjizenju = k.stavke.redoslijed == 0;
    // Set before the range, since a range applies to the fields of the current index: the empty
    // name gives the order by posting, "datum" the order by date.
    dokumenti_->SetIndexName(poKnjizenju ? "" : "datum");
    if (!k.stavke.svi) {
        if (poKnjizenju)
            dokumenti_->SetRange({Variant(k.stavke.odKnjizenja)}, {Variant(k.stavke.doKnjizenja)});
        else
            dokumenti_->SetRange({Variant::FromDateTime(k.stavke.odDatuma)},
                                 {Variant::FromDateTime(k.stavke.doDatuma)});
    }
    std::string kriterij = poKnjizenju ? "Kriterij ispisa prema knjiženju: " : "Kriterij ispisa prema datumu: ";
    kriterij += k.stavke.svi ? std::string("sva knjiženja") : "od " + k.stavke.odTekst + " do " + k.stavke.doTekst;
    okvir.kriterij->Caption = kriterij;
    okvir.kriterij->Name = "lbKriterijIspisa";
    okvir.naslov->Height = 27;
    // The line stays empty unless the journal is limited to one document; that limit is applied
    // row by row, not by the range.
    TekstTrake(*okvir.naslov,
               "lbKriterijDokument",
               0,
               16,
               okvir.sirina,
               k.dokument.samo ? "Dokument: " + k.dokument.naziv : "");
    TekstTrake(*okvir.naslov, "qrlLegenda", 0, 21, okvir.sirina, "* = stornirani dokument");

    Stupci({{{"Knjiž.", 0, 11, false},
             {"Tem", 12, 8, false},
             {"Datum", 20, 17, false},
             {"Dokument", 37, 29, false},
             {"Izvod", 66, 20, false},
             {"Iznos", 86, 24, true},
             {"Dospjeće", 112, 17, false},
             {"Rn za OK", 129, 27, false},
             {"Stornirani dokument", 156, 34, false}},
            {{strana.partnerOpis.c_str(), 66, 100, false}}});

    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 9.5);
    detail.Font = TReportFont{"Arial CE", 8};
    stupci_ = StupciDokumenta::Dodaj(detail, 0.5, 27);
    stordok_ = &TekstTrake(detail, "stordok", 156, 0.5, 34);
    partner_ = &Prelomljen(TekstTrake(detail, "partner", 66, 4.8, 124));
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };

    auto& summary = qrReport.AddBand(TQRBandType::rbSummary, "rbSummary", 17);
    summary.KeepWithPrevious = true;  // a total never heads a page alone
    salda_ = BlokSalda::Dodaj(summary, strana, "lbIzvjestaj", okvir.sirina);
    // Filled just before the band prints, when the documents have already been added up.
    summary.BeforePrint = [this](TQRCustomBand&, bool&) { salda_.Popuni(zbroj_); };

    // Starts each run from zero; without it a second run of the same report would add to the
    // totals of the first.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { zbroj_ = {}; };
}

void TIzvjestajDnevnik::rbDetailBeforePrint(bool& ispisi)
{
    const RedDokumenta r = RedDokumenta::Procitaj(dokumenti_);
    if (!k_.dokument.Propusta(r.dokument)) {
        // Leaves before the amount is added, so a document that is not printed does not count in
        // the totals either.
        ispisi = false;
        return;
    }
    stupci_.Popuni(r, oznake_, true);
    // The name may be missing; the row is still printed and counted, with the partner's code and a
    // notice in place of the name.
    const auto naziv = oznake_.NazivPartnera(r.partner);
    partner_->Caption = std::to_string(r.partner) +
                        (naziv ? " " + *naziv : std::string(" partnera nema u evidenciji!!!")) + ", " + r.opis;
    zbroj_.Dodaj(StranaDokumenta(strana_, r.dokument, r.dokumTem), r.iznos);
    stordok_->Caption = oznake_.StorniraniDokument(r);
}

}  // namespace kontaro
