#include "kontaro/subledger_reports/IzvjestajPrometi.h"

#include "kontaro/subledger_reports/OdabirPartnera.h"
#include "platform/db/Table.h"

using namespace report;

namespace {
// An amount, or nothing where the balance is on the other side.
std::string SaldoIliNista(Currency saldo)
{
    return saldo.IsZero() ? std::string() : TekstIznosa(saldo);
}
}  // namespace

TIzvjestajPrometi::TIzvjestajPrometi(const StranaIzvjestaja& strana, const KriterijiKartica& k)
    : TIzvjestajSaldakonti(strana, k.naslov), k_(k), partneri_(podaci_.taPartneri),
      dokumenti_(podaci_.Tablica(strana.dokumenti)), redoviPartnera_(partneri_), redoviDokumenata_(dokumenti_)
{
    OtvoriTablicu(dokumenti_, PutGodine);
    OtvoriTablicu(partneri_, PutSkupne);
    const std::string kriterijPartnera = OdaberiPartnere(partneri_, k.partneri);
    const std::string kriterijStavaka = PostaviRedoslijedStavaka(dokumenti_, k.stavke, k.dokument);

    // The heading on every page.
    okvir.naslov->Enabled = false;
    auto& glava = qrReport.AddChildBand(*okvir.zaglavlje, "rbPageHeaderChild1", 21);
    auto& naslov = Tekst(glava, "qrlNaslovPrometa", 0, 1, okvir.sirina, k.naslov);
    naslov.Font = TReportFont{"Arial CE", 12, true};
    naslov.Alignment = TAlignment::taCenter;
    naslov.Height = 7;
    Tekst(glava, "lbKriterijIspisaPar", 0, 10, okvir.sirina, kriterijPartnera);
    Tekst(glava, "lbKriterijIspisaStav", 0, 15, okvir.sirina, kriterijStavaka);

    Stupci({{{"Partner", 0, 70, false}, {strana.natpisDuguje.c_str(), 70, 30, true},
             {strana.natpisPotrazuje.c_str(), 100, 30, true}, {strana.saldoDuguje.c_str(), 130, 30, true},
             {strana.saldoPotrazuje.c_str(), 160, 30, true}}});

    qrReport.DataSet = &redoviPartnera_;
    qrReport.PrintIfEmpty = true;
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 0);
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) {
        zbroj_ = {};
        const int sifra = int(partneri_->FieldByName("Sifra")->AsInteger());
        partner_ = std::to_string(sifra) + " " + partneri_->FieldByName("Naziv")->AsString();
        ispisi = StavkePartnera(dokumenti_, sifra, k_.stavke);
    };
    auto& sub = qrReport.AddSubDetail("rbSubDetail", 0);
    sub.DataSet = &redoviDokumenata_;
    sub.BeforePrint = [this](TQRCustomBand&, bool& ispisi) {
        ispisi = false;
        const int dokument = int(dokumenti_->FieldByName("Dokument")->AsInteger());
        if (!k_.dokument.Propusta(dokument)) return;
        zbroj_.Dodaj(StranaDokumenta(strana_, dokument, int(dokumenti_->FieldByName("DokumTem")->AsInteger())),
                     dokumenti_->FieldByName("Iznos")->AsFloat());
    };

    auto& red = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 5);
    sub.FooterBand = &red;
    red.Font = TReportFont{"Arial CE", 8};
    Partner = &Tekst(red, "Partner", 0, 0.5, 70);
    lbDuguje = &Tekst(red, "lbDuguje", 70, 0.5, 30, "", true);
    lbPotrazuje = &Tekst(red, "lbPotrazuje", 100, 0.5, 30, "", true);
    lbSaldoDuguje = &Tekst(red, "lbSaldoDuguje", 130, 0.5, 30, "", true);
    lbSaldoPotrazuje = &Tekst(red, "lbSaldoPotrazuje", 160, 0.5, 30, "", true);
    red.BeforePrint = [this](TQRCustomBand&, bool&) { rbGroupFooterBeforePrint(); };

    auto& summary = qrReport.AddBand(TQRBandType::rbSummary, "SummaryBand1", 8);
    summary.Font = TReportFont{"Arial CE", 8, true};
    auto& crta = summary.Add<TQRShape>("qrsCrtaUkupno", 0, 0.5, okvir.sirina, 0.3);
    crta.Shape = TShapeType::qrsHorLine;
    Tekst(summary, "qrlUkupno", 0, 2, 70, "Ukupno za izvještaj");
    lbDug2 = &Tekst(summary, "lbDug2", 70, 2, 30, "", true);
    lbPot2 = &Tekst(summary, "lbPot2", 100, 2, 30, "", true);
    lbSalDug2 = &Tekst(summary, "lbSalDug2", 130, 2, 30, "", true);
    lbSalPot2 = &Tekst(summary, "lbSalPot2", 160, 2, 30, "", true);
    summary.BeforePrint = [this](TQRCustomBand&, bool&) { SummaryBand1BeforePrint(); };

    qrReport.BeforePrint = [this](TQuickRep&, bool&) { ukupno_ = {}; };
}

void TIzvjestajPrometi::rbGroupFooterBeforePrint()
{
    Partner->Caption = partner_;
    lbDuguje->Caption = TekstIznosa(zbroj_.duguje);
    lbPotrazuje->Caption = TekstIznosa(zbroj_.potrazuje);
    lbSaldoDuguje->Caption = SaldoIliNista(zbroj_.SaldoDuguje());
    lbSaldoPotrazuje->Caption = SaldoIliNista(zbroj_.SaldoPotrazuje());
    ukupno_.duguje = ukupno_.duguje + zbroj_.duguje;
    ukupno_.potrazuje = ukupno_.potrazuje + zbroj_.potrazuje;
    ukupno_.saldoDuguje = ukupno_.saldoDuguje + zbroj_.SaldoDuguje();
    ukupno_.saldoPotrazuje = ukupno_.saldoPotrazuje + zbroj_.SaldoPotrazuje();
}

void TIzvjestajPrometi::SummaryBand1BeforePrint()
{
    lbDug2->Caption = TekstIznosa(ukupno_.duguje);
    lbPot2->Caption = TekstIznosa(ukupno_.potrazuje);
    lbSalDug2->Caption = TekstIznosa(ukupno_.saldoDuguje);
    lbSalPot2->Caption = TekstIznosa(ukupno_.saldoPotrazuje);
}
