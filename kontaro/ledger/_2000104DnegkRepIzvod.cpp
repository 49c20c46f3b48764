// The extract from the books ("Izvod iz knjigovodstva glavne knjige").
#include "kontaro/ledger/_2000104DnegkRepIzvod.h"

#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Sums the items of the chosen accounts into one line per account and a closing total. The detail
// band prints nothing: its handler adds the items within the dates to racun_, which the group band
// has cleared. The group footer works out the balances, prints the line and adds it to ukupno_,
// which the summary band prints last. The result therefore depends on the bands running in the
// order group, details, footer, summary.
Tfm2000104DnegkRepIzvod::Tfm2000104DnegkRepIzvod(const UvjetiIzvoda& u)
    : TIzvjestajGlavneKnjige(u),
      u_(u),
      stavke_(podaci_.taStavGk),
      redovi_(stavke_)
{
    OtvoriTablice({podaci_.taDneGk, stavke_}, PutGodine);
    // Grouping compares neighbouring items, so the items of an account must follow one another.
    stavke_->SetIndexName("konto_datum");
    stavke_->SetRange({Variant(u.konta.od)}, {Variant(u.konta.do_)});
    okvir.kriterij->Caption = "Konto: od " + u.konta.od + " do " + u.konta.do_;
    okvir.kriterij->Name = "lbKriterijKonto";
    RedKriterija("lbKriterijDatum", 16, KriterijDatuma(u.datumi));

    Stupci({{{"Konto", 0, 70, false},
             {"Promet duguje", 70, 30, true},
             {"Promet potražuje", 100, 30, true},
             {"Saldo duguje", 130, 30, true},
             {"Saldo potražuje", 160, 30, true}}});

    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    qrReport.Zoom = 120;
    auto& grupa = qrReport.AddGroup("rbGroup", 0, "");
    grupa.KeyOf = [this] { return stavke_->FieldByName("Konto")->AsString(); };
    grupa.BeforePrint = [this](TQRCustomBand&, bool&) {
        // The account is kept here so that the footer does not depend on where stavke_ stands when
        // it prints.
        konto_ = stavke_->FieldByName("Konto")->AsString();
        racun_ = {};
    };
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 0);
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) {
        ispisi = false;
        // Items outside the dates are skipped altogether; those before the from-date are not
        // carried in as an opening balance.
        if (!u_.datumi.Sadrzi(stavke_->FieldByName("Datum")->AsDateTime())) return;
        racun_.prometDuguje = Dodano(racun_.prometDuguje, stavke_->FieldByName("Duguje")->AsFloat());
        racun_.prometPotrazuje = Dodano(racun_.prometPotrazuje, stavke_->FieldByName("Potrazuje")->AsFloat());
    };

    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 5);
    grupa.FooterBand = &podnozje;
    podnozje.Font = TReportFont{"Arial CE", 8};
    // Positions and widths repeat those given to Stupci above (70, 100, 130, 160); change both
    // together or the amounts leave their headings.
    auto* konto = &Prelomljen(TekstTrake(podnozje, "lbkonto", 0, 0.5, 70));
    auto* pd = &TekstTrake(podnozje, "lbPrometDuguje", 70, 0.5, 30, "", true);
    auto* pp = &TekstTrake(podnozje, "lbPrometPotrazuje", 100, 0.5, 30, "", true);
    auto* sd = &TekstTrake(podnozje, "lbSaldoDuguje", 130, 0.5, 30, "", true);
    auto* sp = &TekstTrake(podnozje, "lbSaldoPotrazuje", 160, 0.5, 30, "", true);
    podnozje.BeforePrint = [=, this](TQRCustomBand&, bool& ispisi) {
        Cetiri& r = racun_;
        // The test is on turnover, not on balance: an account with 100 debit and 100 credit still
        // prints, with both balances zero. Items that cancel out within each column, such as 50
        // and -50, leave no line.
        if (r.prometDuguje == Currency() && r.prometPotrazuje == Currency()) {
            ispisi = false;
            return;
        }
        konto->Caption = KontoINaziv(konto_);
        // One of the two balances is zero at the least: turnover of 500 debit and 300 credit gives
        // a debit balance of 200 and a credit balance of 0.
        r.saldoDuguje = r.prometDuguje > r.prometPotrazuje ? r.prometDuguje - r.prometPotrazuje : Currency();
        r.saldoPotrazuje = r.prometPotrazuje > r.prometDuguje ? r.prometPotrazuje - r.prometDuguje : Currency();
        pd->Caption = TekstIznosa(r.prometDuguje);
        pp->Caption = TekstIznosa(r.prometPotrazuje);
        sd->Caption = TekstIznosa(r.saldoDuguje);
        sp->Caption = TekstIznosa(r.saldoPotrazuje);
        ukupno_.prometDuguje = ukupno_.prometDuguje + r.prometDuguje;
        ukupno_.prometPotrazuje = ukupno_.prometPotrazuje + r.prometPotrazuje;
        // The total balances add up the accounts' balances and are not netted again. Accounts with
        // 500/300 and 100/400 give turnover 600/700 and balances 200/300, not 0/100.
        ukupno_.saldoDuguje = ukupno_.saldoDuguje + r.saldoDuguje;
        ukupno_.saldoPotrazuje = ukupno_.saldoPotrazuje + r.saldoPotrazuje;
        r = {};
    };

    auto& summary = qrReport.AddBand(TQRBandType::rbSummary, "rbSummary", 8);
    summary.KeepWithPrevious = true;  // a total never heads a page alone
    summary.Font = TReportFont{"Arial CE", 8, true};
    CrtaTrake(summary, 0.5, okvir.sirina);
    TekstTrake(summary, "qrlUkupno", 0, 2, 60, "Ukupno za izvještaj");
    auto* ud = &TekstTrake(summary, "lbIzvPrometDuguje", 70, 2, 30, "", true);
    auto* up = &TekstTrake(summary, "lbIzvPrometPotrazuje", 100, 2, 30, "", true);
    auto* usd = &TekstTrake(summary, "lbIzvSaldoDuguje", 130, 2, 30, "", true);
    auto* usp = &TekstTrake(summary, "lbIzvSaldoPotrazuje", 160, 2, 30, "", true);
    summary.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        ud->Caption = TekstIznosa(ukupno_.prometDuguje);
        up->Caption = TekstIznosa(ukupno_.prometPotrazuje);
        usd->Caption = TekstIznosa(ukupno_.saldoDuguje);
        usp->Caption = TekstIznosa(ukupno_.saldoPotrazuje);
    };
    // Both sums start from zero on each run, so running the same report again does not double the
    // totals.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        racun_ = {};
        ukupno_ = {};
    };
}

}  // namespace kontaro
