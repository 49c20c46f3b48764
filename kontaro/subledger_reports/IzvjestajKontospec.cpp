#include "kontaro/subledger_reports/IzvjestajKontospec.h"

#include "platform/db/Table.h"

using namespace report;

TIzvjestajKontospec::TIzvjestajKontospec(const StranaIzvjestaja& strana, const KriterijiKontospec& k)
    : TIzvjestajSaldakonti(strana, k.naslov), k_(k), stavke_(podaci_.Tablica(strana.stavke)), redovi_(stavke_)
{
    OtvoriTablicu(stavke_, PutGodine);
    stavke_->SetIndexName("kto_knj");
    if (!k.svaKonta) {
        stavke_->SetRange({Variant(k.konto)}, {Variant(k.konto)});
        // The range holds every code that begins with the account; only the account itself is wanted.
        stavke_->OnFilterRecord = [this](TDataSet& t, bool& prihvati) {
            prihvati = t.FieldByName("Konto")->AsString() == k_.konto;
        };
        stavke_->SetFiltered(true);
    }
    okvir.kriterij->Name = "lbKriterijIspisakonto";
    okvir.kriterij->Caption = k.svaKonta ? std::string("Specifikacija za sva konta") : "Specifikacija za konto " + k.konto;
    okvir.naslov->Height = 22;
    Tekst(*okvir.naslov, "lbKriterijispisaDatum", 0, 16, okvir.sirina,
          "Datumi dokumenata od " + k.odTekst + " do " + k.doTekst);

    Stupci({{{"Konto", 0, 90, false}},
            {{"Knjiženje", 0, 18, false}, {"Dokument", 20, 68, false}, {"Duguje", 90, 30, true},
             {"Potražuje", 120, 30, true}, {"Partner", 152, 38, false}}});
    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;

    auto& grupa = qrReport.AddGroup("rbGroup", 6, "");
    grupa.KeyOf = [this] { return stavke_->FieldByName("Konto")->AsString(); };
    grupa.Font = TReportFont{"Arial CE", 9, true};
    konto = &Tekst(grupa, "konto", 0, 1, okvir.sirina);
    grupa.BeforePrint = [this](TQRCustomBand&, bool&) {
        const std::string k = stavke_->FieldByName("Konto")->AsString();
        konto->Caption = k + " " + oznake_.NazivKonta(k);
        konto_ = {};
    };
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 4.5);
    detail.Font = TReportFont{"Arial CE", 8};
    knjizenje = &Tekst(detail, "knjizenje", 0, 0, 18);
    dokument = &Tekst(detail, "dokument", 20, 0, 68);
    duguje = &Tekst(detail, "duguje", 90, 0, 30, "", true);
    potrazuje = &Tekst(detail, "potrazuje", 120, 0, 30, "", true);
    partner = &Tekst(detail, "partner", 152, 0, 38);
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };

    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 6);
    grupa.FooterBand = &podnozje;
    podnozje.Font = TReportFont{"Arial CE", 8, true};
    Tekst(podnozje, "qrlUkupnoKonto", 20, 0.5, 60, "Ukupno konto");
    ktoDuguje = &Tekst(podnozje, "ktoDuguje", 90, 0.5, 30, "", true);
    ktoPotrazuje = &Tekst(podnozje, "ktoPotrazuje", 120, 0.5, 30, "", true);
    podnozje.BeforePrint = [this](TQRCustomBand&, bool&) {
        ktoDuguje->Caption = TekstIznosa(konto_.duguje);
        ktoPotrazuje->Caption = TekstIznosa(konto_.potrazuje);
        ukupno_ += konto_;
    };

    auto& summary = qrReport.AddBand(TQRBandType::rbSummary, "rbSummary", 8);
    summary.Font = TReportFont{"Arial CE", 9, true};
    auto& crta = summary.Add<TQRShape>("qrsCrtaUkupno", 0, 0.5, okvir.sirina, 0.3);
    crta.Shape = TShapeType::qrsHorLine;
    Tekst(summary, "qrlUkupno", 0, 2, 60, "Ukupno izvještaj");
    auto& dug = Tekst(summary, "UkupnoDuguje", 90, 2, 30, "", true);
    auto& pot = Tekst(summary, "UkupnoPotrazuje", 120, 2, 30, "", true);
    summary.BeforePrint = [this, &dug, &pot](TQRCustomBand&, bool&) {
        dug.Caption = TekstIznosa(ukupno_.duguje);
        pot.Caption = TekstIznosa(ukupno_.potrazuje);
    };
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { konto_ = ukupno_ = {}; };
}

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
    konto_.Dodaj(dug, pot);
    ispisi = !k_.samoRekap;
    if (!ispisi) return;
    knjizenje->Caption = std::to_string(knj);
    dokument->Caption = tekst;
    duguje->Caption = TekstIznosa(Currency::FromDouble(dug));
    potrazuje->Caption = TekstIznosa(Currency::FromDouble(pot));
    const auto naziv = oznake_.NazivPartnera(sifraPartnera);
    partner->Caption = std::to_string(sifraPartnera) + (naziv ? " " + *naziv : std::string());
}
