// The turnovers and balances ("Prometi i salda kartica").
#include "kontaro/subledger_reports/IzvjestajPrometi.h"

#include "kontaro/subledger_reports/TrakeIzvjestaja.h"

namespace kontaro {

using namespace report;

namespace {
// An amount, or nothing where the balance is on the other side.
std::string SaldoIliNista(Currency saldo)
{
    // A zero gives an empty cell, so a partner line shows an amount in one of the two balance
    // columns at most.
    return saldo.IsZero() ? std::string() : TekstIznosa(saldo);
}
}  // namespace

TIzvjestajPrometi::TIzvjestajPrometi(const StranaIzvjestaja& strana, const KriterijiKartica& k)
    : TIzvjestajPartnera(strana, k, false)
{
    Stupci({{{"Partner", 0, 70, false},
             {strana.natpisDuguje.c_str(), 70, 30, true},
             {strana.natpisPotrazuje.c_str(), 100, 30, true},
             {strana.saldoDuguje.c_str(), 130, 30, true},
             {strana.saldoPotrazuje.c_str(), 160, 30, true}}});
    // Runs ahead of the partner's documents: the sum starts from nothing, and the number and name
    // are kept for the footer, which prints last. Without the reset a partner would carry the
    // amounts of the one before.
    DodajPartnere(0, [this](int sifra, const std::string& naziv) {
        zbroj_ = {};
        partner_ = std::to_string(sifra) + " " + naziv;
    });
    // Nothing of a document is printed; it is summed.
    auto& sub = DodajDokumente(
        0, [this](const RedDokumenta& r) { zbroj_.Dodaj(StranaDokumenta(strana_, r.dokument, r.dokumTem), r.iznos); });
    auto& red = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 5);
    // Tying the footer to the sub-detail makes it print after the partner's last document, when
    // zbroj_ is complete.
    sub.FooterBand = &red;
    red.Font = TReportFont{"Arial CE", 8};
    Partner = &TekstTrake(red, "Partner", 0, 0.5, 70);
    lbDuguje = &TekstTrake(red, "lbDuguje", 70, 0.5, 30, "", true);
    lbPotrazuje = &TekstTrake(red, "lbPotrazuje", 100, 0.5, 30, "", true);
    lbSaldoDuguje = &TekstTrake(red, "lbSaldoDuguje", 130, 0.5, 30, "", true);
    lbSaldoPotrazuje = &TekstTrake(red, "lbSaldoPotrazuje", 160, 0.5, 30, "", true);
    red.BeforePrint = [this](TQRCustomBand&, bool&) { rbGroupFooterBeforePrint(); };

    auto& summary = qrReport.AddBand(TQRBandType::rbSummary, "SummaryBand1", 8);
    summary.KeepWithPrevious = true;  // a total never heads a page alone
    summary.Font = TReportFont{"Arial CE", 8, true};
    CrtaTrake(summary, 0.5, okvir.sirina);
    TekstTrake(summary, "qrlUkupno", 0, 2, 70, "Ukupno za izvještaj");
    lbDug2 = &TekstTrake(summary, "lbDug2", 70, 2, 30, "", true);
    lbPot2 = &TekstTrake(summary, "lbPot2", 100, 2, 30, "", true);
    lbSalDug2 = &TekstTrake(summary, "lbSalDug2", 130, 2, 30, "", true);
    lbSalPot2 = &TekstTrake(summary, "lbSalPot2", 160, 2, 30, "", true);
    summary.BeforePrint = [this](TQRCustomBand&, bool&) { SummaryBand1BeforePrint(); };

    // The totals are cleared at the start of a run, not at its end: a second run does not double
    // them, and UkupnoIzvjestaja can still read them after printing.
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
    // The balance is taken per partner before it is summed. Partners with 100 debit, 40 credit and
    // 20 debit, 50 credit give turnovers of 120 and 90 and balances of 60 and 30; netting the
    // turnovers instead would leave a single 30 on the debit side.
    ukupno_.saldoDuguje = ukupno_.saldoDuguje + zbroj_.SaldoDuguje();
    ukupno_.saldoPotrazuje = ukupno_.saldoPotrazuje + zbroj_.SaldoPotrazuje();
}

void TIzvjestajPrometi::SummaryBand1BeforePrint()
{
    // The totals go straight through TekstIznosa, without the blank for zero that the partner
    // lines use.
    lbDug2->Caption = TekstIznosa(ukupno_.duguje);
    lbPot2->Caption = TekstIznosa(ukupno_.potrazuje);
    lbSalDug2->Caption = TekstIznosa(ukupno_.saldoDuguje);
    lbSalPot2->Caption = TekstIznosa(ukupno_.saldoPotrazuje);
}

}  // namespace kontaro
