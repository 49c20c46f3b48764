#include "kontaro/subledger_reports/IzvjestajSaldakonti.h"

#include "kontaro/common/_0002000Preview.h"
#include "kontaro/subledger_reports/TrakeIzvjestaja.h"
#include "platform/vcl/Application.h"

TIzvjestajSaldakonti::TIzvjestajSaldakonti(const StranaIzvjestaja& strana, const std::string& naslov)
    : okvir(DodajOkvirIzvjestaja(qrReport, naslov, false, 1)), strana_(strana), oznake_(strana)
{
    NaslovOd12();
    qrReport.OnPreview = [this](report::TQuickRep& r, std::shared_ptr<report::TPreparedPages> stranice) {
        pregled_ = Pozovi0002000Preview(std::move(stranice), r.ReportTitle);
    };
}

TIzvjestajSaldakonti::~TIzvjestajSaldakonti() = default;

void TIzvjestajSaldakonti::NaslovOd12()
{
    okvir.tekstNaslova->Font = report::TReportFont{"Arial CE", 12, true};
}

void TIzvjestajSaldakonti::ZatvoriNedovrseniPregled()
{
    if (!pregled_) return;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i) == pregled_) {
            pregled_->Close();
            break;
        }
    pregled_ = nullptr;
}

report::TQRBand& TIzvjestajSaldakonti::Stupci(std::initializer_list<std::initializer_list<Stupac>> redovi)
{
    auto& traka = qrReport.AddBand(report::TQRBandType::rbColumnHeader, "ColumnHeaderBand1", 5.0 * redovi.size() + 2);
    traka.Font = report::TReportFont{"Arial CE", 8, true};
    int red = 0, n = 0;
    for (const auto& stupci : redovi) {
        for (const Stupac& s : stupci)
            TekstTrake(traka, "qrlStupac" + std::to_string(++n), s.lijevo, 1 + 5.0 * red, s.sirina, s.natpis, s.desno);
        ++red;
    }
    CrtaTrake(traka, traka.Height - 0.5, okvir.sirina);
    return traka;
}

report::TQRChildBand& TIzvjestajSaldakonti::NaslovStranice(const std::string& naslov,
                                                           const std::string& kriterijPartnera,
                                                           const std::string& kriterijStavaka, bool legenda)
{
    using namespace report;
    okvir.naslov->Enabled = false;
    auto& traka = qrReport.AddChildBand(*okvir.zaglavlje, "rbPageHeaderChild1", legenda ? 27 : 21);
    auto& tekst = TekstTrake(traka, "qrlNaslovStranice", 0, 1, okvir.sirina, naslov);
    tekst.Font = TReportFont{"Arial CE", 12, true};
    tekst.Alignment = report::TAlignment::taCenter;
    tekst.Height = 7;
    TekstTrake(traka, "lbKriterijIspisaPar", 0, 10, okvir.sirina, kriterijPartnera);
    TekstTrake(traka, "lbKriterijIspisaStav", 0, 15, okvir.sirina, kriterijStavaka);
    if (legenda) TekstTrake(traka, "qrlLegenda", 0, 20, okvir.sirina, "* = stornirani dokument");
    return traka;
}

void TIzvjestajSaldakonti::VlastitiBrojStranica(int& brojac)
{
    if (auto* broj = okvir.zaglavlje->FindControl("qrsStranica")) broj->Enabled = false;
    auto* lbStranica = &TekstTrake(*okvir.zaglavlje, "lbStranica", okvir.sirina - 40, 0, 40, "", true);
    qrReport.OnStartPage = [lbStranica, &brojac](report::TQuickRep&) {
        lbStranica->Caption = "Stranica " + std::to_string(++brojac);
    };
}
