#include "kontaro/subledger_reports/IzvjestajDnevnik.h"

#include "platform/base/DateFormat.h"
#include "platform/db/Table.h"

using namespace report;

TIzvjestajDnevnik::TIzvjestajDnevnik(const StranaIzvjestaja& strana, const KriterijiDnevnika& k)
    : TIzvjestajSaldakonti(strana, k.naslov), k_(k), dokumenti_(podaci_.Tablica(strana.dokumenti)),
      redovi_(dokumenti_)
{
    OtvoriTablicu(dokumenti_, PutGodine);
    const bool poKnjizenju = k.stavke.redoslijed == 0;
    dokumenti_->SetIndexName(poKnjizenju ? "" : "datum");
    if (!k.stavke.svi) {
        if (poKnjizenju) dokumenti_->SetRange({Variant(k.stavke.odKnjizenja)}, {Variant(k.stavke.doKnjizenja)});
        else
            dokumenti_->SetRange({Variant::FromDateTime(k.stavke.odDatuma)}, {Variant::FromDateTime(k.stavke.doDatuma)});
    }
    std::string kriterij = poKnjizenju ? "Kriterij ispisa prema knjiženju: " : "Kriterij ispisa prema datumu: ";
    kriterij += k.stavke.svi ? std::string("sva knjiženja") : "od " + k.stavke.odTekst + " do " + k.stavke.doTekst;
    okvir.kriterij->Caption = kriterij;
    okvir.kriterij->Name = "lbKriterijIspisa";
    okvir.naslov->Height = 27;
    Tekst(*okvir.naslov, "lbKriterijDokument", 0, 16, okvir.sirina, k.dokument.samo ? "Dokument: " + k.dokument.naziv : "");
    Tekst(*okvir.naslov, "qrlLegenda", 0, 21, okvir.sirina, "* = stornirani dokument");

    Stupci({{{"Knjiž.", 0, 11, false}, {"Tem", 12, 8, false}, {"Datum", 20, 17, false}, {"Dokument", 37, 29, false},
             {"Izvod", 66, 20, false}, {"Iznos", 86, 24, true}, {"Dospjeće", 112, 17, false},
             {"Rn za OK", 129, 27, false}, {"Stornirani dokument", 156, 34, false}},
            {{strana.partnerOpis.c_str(), 66, 100, false}}});

    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 9.5);
    detail.Font = TReportFont{"Arial CE", 8};
    knjizenje_ = &Tekst(detail, "knjizenje", 0, 0.5, 11);
    temeljnica_ = &Tekst(detail, "temeljnica", 12, 0.5, 8);
    datum_ = &Tekst(detail, "datum", 20, 0.5, 17);
    dokument_ = &Tekst(detail, "dokument", 37, 0.5, 29);
    izvod_ = &Tekst(detail, "izvod", 66, 0.5, 20);
    iznos_ = &Tekst(detail, "iznos", 86, 0.5, 24, "", true);
    dospjece_ = &Tekst(detail, "dospjece", 112, 0.5, 17);
    rnZaOk_ = &Tekst(detail, "rnZaOk", 129, 0.5, 27);
    stordok_ = &Tekst(detail, "stordok", 156, 0.5, 34);
    partner_ = &Tekst(detail, "partner", 66, 4.8, 124);
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };

    auto& summary = qrReport.AddBand(TQRBandType::rbSummary, "rbSummary", 18);
    auto& crta = summary.Add<TQRShape>("qrsCrtaUkupno", 0, 0.5, okvir.sirina, 0.3);
    crta.Shape = TShapeType::qrsHorLine;
    Tekst(summary, "qrlNatpisDuguje", 60, 2, 40, strana.natpisDuguje, true);
    Tekst(summary, "qrlNatpisPotrazuje", 110, 2, 40, strana.natpisPotrazuje, true);
    Tekst(summary, "qrlPromet", 0, 7, 40, "Promet");
    lbIzvjestajDuguje = &Tekst(summary, "lbIzvjestajDuguje", 60, 7, 40, "", true);
    lbIzvjestajPotrazuje = &Tekst(summary, "lbIzvjestajPotrazuje", 110, 7, 40, "", true);
    Tekst(summary, "qrlSaldo", 0, 12, 40, "Saldo");
    lbIzvjestajSaldoDuguje = &Tekst(summary, "lbIzvjestajSaldoDuguje", 60, 12, 40, "", true);
    lbIzvjestajSaldoPotrazuje = &Tekst(summary, "lbIzvjestajSaldoPotrazuje", 110, 12, 40, "", true);
    summary.BeforePrint = [this](TQRCustomBand&, bool&) { rbSummaryBeforePrint(); };

    qrReport.BeforePrint = [this](TQuickRep&, bool&) { zbroj_ = {}; };
}

void TIzvjestajDnevnik::rbDetailBeforePrint(bool& ispisi)
{
    const RedDokumenta r = RedDokumenta::Procitaj(dokumenti_);
    if (!k_.dokument.Propusta(r.dokument)) {
        ispisi = false;
        return;
    }
    dokument_->Caption = oznake_.Dokument(r);
    temeljnica_->Caption = TOznakeDokumenata::Temeljnica(r.brojTemeljnice);
    knjizenje_->Caption = std::to_string(r.knjizenje);
    datum_->Caption = DateToStr(r.datum);
    izvod_->Caption = oznake_.Izvod(r);
    const auto naziv = oznake_.NazivPartnera(r.partner);
    partner_->Caption = std::to_string(r.partner) + (naziv ? " " + *naziv : std::string(" partnera nema u evidenciji!!!")) +
                        ", " + r.opis;
    zbroj_.Dodaj(StranaDokumenta(strana_, r.dokument, r.dokumTem), r.iznos);
    iznos_->Caption = TekstIznosa(Currency::FromDouble(r.iznos));
    dospjece_->Caption = r.datumDosp == 0 ? std::string() : DateToStr(r.datumDosp);
    rnZaOk_->Caption = oznake_.RacunObavijesti(r, true);
    stordok_->Caption = oznake_.StorniraniDokument(r);
}

void TIzvjestajDnevnik::rbSummaryBeforePrint()
{
    lbIzvjestajDuguje->Caption = TekstIznosa(zbroj_.duguje);
    lbIzvjestajPotrazuje->Caption = TekstIznosa(zbroj_.potrazuje);
    lbIzvjestajSaldoDuguje->Caption = zbroj_.duguje > zbroj_.potrazuje ? TekstIznosa(zbroj_.SaldoDuguje()) : "";
    lbIzvjestajSaldoPotrazuje->Caption =
        zbroj_.potrazuje > zbroj_.duguje ? TekstIznosa(zbroj_.SaldoPotrazuje(), kFormatSaldaPotrazuje) : "";
}
