// The partner cards ("Kartice"): for every chosen partner that has documents within the item
// criteria, its documents one a row, then its turnover and balance.
#include "kontaro/subledger_reports/IzvjestajKartice.h"

namespace kontaro {

using namespace report;

TIzvjestajKartice::TIzvjestajKartice(const StranaIzvjestaja& strana, const KriterijiKartica& k)
    : TIzvjestajPartnera(strana, k, true)
{
    // The page number counts the pages of a card when every card has its own.
    VlastitiBrojStranica(stranica_);
    // The heading on every page of a card a page, else on the first only.
    naslovStranice_->AfterPrint = [this](TQRCustomBand& b, bool) { b.Enabled = k_.novaStrana; };

    Stupci({{{"Knjiž.", 0, 11, false},
             {"Tem", 12, 8, false},
             {"Datum", 20, 17, false},
             {"Dokument", 37, 29, false},
             {"Izvod", 66, 20, false},
             {"Iznos", 86, 24, true},
             {"Dospjeće", 112, 17, false},
             {"Rn za OK", 129, 20, false},
             {"Opis knjiženja", 150, 40, false}}});

    auto& detail = DodajPartnere(7, [this](int sifra, const std::string& naziv) {
        zbroj_ = {};
        Partner->Caption = std::to_string(sifra) + " " + naziv;
    });
    detail.ForceNewPage = k.novaStrana;
    Partner = &Prelomljen(TekstTrake(detail, "Partner", 0, 1.5, okvir.sirina));
    Partner->Font = TReportFont{"Arial CE", 10, true};

    auto& sub = DodajDokumente(4.5, [this](const RedDokumenta& r) {
        stupci_.Popuni(r, oznake_, false);
        opisKnj_->Caption = r.opis;
        zbroj_.Dodaj(StranaDokumenta(strana_, r.dokument, r.dokumTem), r.iznos);
    });
    sub.Font = TReportFont{"Arial CE", 8};
    stupci_ = StupciDokumenta::Dodaj(sub, 0, 20);
    opisKnj_ = &Prelomljen(TekstTrake(sub, "opisKnj", 150, 0, 40));

    // The card's end: after the last document of each partner's run.
    auto& kraj = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 17);
    kraj.KeepWithPrevious = true;  // a total never heads a page alone
    sub.FooterBand = &kraj;
    salda_ = BlokSalda::Dodaj(kraj, strana, "lb", okvir.sirina);
    kraj.BeforePrint = [this](TQRCustomBand&, bool&) {
        salda_.Popuni(zbroj_);
        if (k_.novaStrana) stranica_ = 0;
    };

    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        stranica_ = 0;
        zbroj_ = {};
    };
}

}  // namespace kontaro
