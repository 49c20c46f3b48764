#include "kontaro/subledger_reports/IzvjestajiTemeljnice.h"

#include "platform/db/Table.h"

using namespace report;

TIzvjestajTemeljnice::TIzvjestajTemeljnice(const StranaIzvjestaja& strana, const KriterijiTemeljnice& k,
                                           const char* indeks)
    : TIzvjestajSaldakonti(strana, k.naslov), stavke_(podaci_.Tablica(strana.stavke)), redovi_(stavke_)
{
    OtvoriTablicu(stavke_, PutGodine);
    stavke_->SetIndexName(indeks);
    const Variant tip(strana.temeljnicaRacuna), broj(k.broj);
    stavke_->SetRange({tip, broj}, {tip, broj});
    okvir.naslov->Height = 11;
    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { grupa_ = ukupno_ = {}; };
}

void TIzvjestajTemeljnice::DodajUkupno(const std::string& natpis)
{
    auto& summary = qrReport.AddBand(TQRBandType::rbSummary, "rbSummary", 8);
    summary.Font = TReportFont{"Arial CE", 9, true};
    auto& crta = summary.Add<TQRShape>("qrsCrtaUkupno", 0, 0.5, okvir.sirina, 0.3);
    crta.Shape = TShapeType::qrsHorLine;
    Tekst(summary, "qrlUkupno", 0, 2, 60, natpis);
    auto& dug = Tekst(summary, "UkupnoDuguje", 90, 2, 30, "", true);
    auto& pot = Tekst(summary, "UkupnoPotrazuje", 120, 2, 30, "", true);
    summary.BeforePrint = [this, &dug, &pot](TQRCustomBand&, bool&) {
        dug.Caption = TekstIznosa(ukupno_.duguje);
        pot.Caption = TekstIznosa(ukupno_.potrazuje);
    };
}

TIzvjestajTemrek::TIzvjestajTemrek(const StranaIzvjestaja& strana, const KriterijiTemeljnice& k)
    : TIzvjestajTemeljnice(strana, k, "dokumTem_brojT_konto_oj")
{
    Stupci({{{"Konto", 0, 90, false}, {"Duguje", 90, 30, true}, {"Potražuje", 120, 30, true},
             {"Jedinica", 152, 38, false}}});
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 0);
    detail.BeforePrint = [this](TQRCustomBand&, bool&) {
        konto_ = stavke_->FieldByName("Konto")->AsString();
        jedinica_ = int(stavke_->FieldByName("Jedinica")->AsInteger());
        grupa_.Dodaj(stavke_->FieldByName("Duguje")->AsFloat(), stavke_->FieldByName("Potrazuje")->AsFloat());
    };
    // One group per pair of account and unit: the pair itself is the key, so
    // account "100" with unit 12 and "1001" with unit 2 stay two groups.
    auto& grupa = qrReport.AddGroup("rbGroup", 0, "");
    grupa.KeyOf = [this] {
        return stavke_->FieldByName("Konto")->AsString() + '\x1f' + stavke_->FieldByName("Jedinica")->AsString();
    };
    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 5);
    grupa.FooterBand = &podnozje;
    podnozje.Font = TReportFont{"Arial CE", 8};
    konto = &Tekst(podnozje, "konto", 0, 0.5, 90);
    duguje = &Tekst(podnozje, "duguje", 90, 0.5, 30, "", true);
    potrazuje = &Tekst(podnozje, "potrazuje", 120, 0.5, 30, "", true);
    jedinica = &Tekst(podnozje, "jedinica", 152, 0.5, 38);
    // The footer prints when the data already stands on the next group: it
    // shows what the lines of its own group left.
    podnozje.BeforePrint = [this](TQRCustomBand&, bool&) {
        konto->Caption = konto_ + " " + oznake_.NazivKonta(konto_);
        duguje->Caption = TekstIznosa(grupa_.duguje);
        potrazuje->Caption = TekstIznosa(grupa_.potrazuje);
        jedinica->Caption = oznake_.Jedinica(jedinica_);
        ukupno_ += grupa_;
        grupa_ = {};
    };
    DodajUkupno("Ukupno");
}

TIzvjestajTemspec::TIzvjestajTemspec(const StranaIzvjestaja& strana, const KriterijiTemeljnice& k)
    : TIzvjestajTemeljnice(strana, k, "dok_broj_kto_knj_rb")
{
    Stupci({{{"Konto", 0, 90, false}},
            {{"Knjiženje", 0, 18, false}, {"Dokument", 20, 68, false}, {"Duguje", 90, 30, true},
             {"Potražuje", 120, 30, true}, {"Jedinica", 152, 38, false}}});
    auto& grupa = qrReport.AddGroup("rbGroup", 6, "");
    grupa.KeyOf = [this] { return stavke_->FieldByName("Konto")->AsString(); };
    grupa.Font = TReportFont{"Arial CE", 9, true};
    konto = &Tekst(grupa, "konto", 0, 1, okvir.sirina);
    grupa.BeforePrint = [this](TQRCustomBand&, bool&) {
        const std::string k = stavke_->FieldByName("Konto")->AsString();
        konto->Caption = k + " " + oznake_.NazivKonta(k);
        grupa_ = {};
    };
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 4.5);
    detail.Font = TReportFont{"Arial CE", 8};
    knjizenje = &Tekst(detail, "knjizenje", 0, 0, 18);
    dokument = &Tekst(detail, "dokument", 20, 0, 68);
    duguje = &Tekst(detail, "duguje", 90, 0, 30, "", true);
    potrazuje = &Tekst(detail, "potrazuje", 120, 0, 30, "", true);
    jedinica = &Tekst(detail, "jedinica", 152, 0, 38);
    detail.BeforePrint = [this](TQRCustomBand&, bool&) {
        const double dug = stavke_->FieldByName("Duguje")->AsFloat(), pot = stavke_->FieldByName("Potrazuje")->AsFloat();
        grupa_.Dodaj(dug, pot);
        duguje->Caption = TekstIznosa(Currency::FromDouble(dug));
        potrazuje->Caption = TekstIznosa(Currency::FromDouble(pot));
        const int knj = int(stavke_->FieldByName("Knjizenje")->AsInteger());
        knjizenje->Caption = std::to_string(knj);
        dokument->Caption = oznake_.DokumentStavke(knj);
        jedinica->Caption = oznake_.Jedinica(int(stavke_->FieldByName("Jedinica")->AsInteger()));
    };
    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 6);
    grupa.FooterBand = &podnozje;
    podnozje.Font = TReportFont{"Arial CE", 8, true};
    Tekst(podnozje, "qrlUkupnoKonto", 20, 0.5, 60, "Ukupno konto");
    ktoDuguje = &Tekst(podnozje, "ktoDuguje", 90, 0.5, 30, "", true);
    ktoPotrazuje = &Tekst(podnozje, "ktoPotrazuje", 120, 0.5, 30, "", true);
    podnozje.BeforePrint = [this](TQRCustomBand&, bool&) {
        ktoDuguje->Caption = TekstIznosa(grupa_.duguje);
        ktoPotrazuje->Caption = TekstIznosa(grupa_.potrazuje);
        ukupno_ += grupa_;
    };
    DodajUkupno("Ukupno temeljnica");
}
