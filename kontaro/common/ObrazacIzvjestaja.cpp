// The form a Kontaro report stands on.
#include "kontaro/common/ObrazacIzvjestaja.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/_0002000Preview.h"
#include "platform/vcl/Application.h"

#include <algorithm>

namespace kontaro {

// Sets up a report on the shared frame and remembers the preview window it opens, so that a failed
// run can close it. The frame is built into qrReport, which is declared before okvir and therefore
// exists first. Derived reports then add captions, criteria lines or their own page counter before
// printing.
TObrazacIzvjestaja::TObrazacIzvjestaja(const std::string& naslov, int kopije)
    : okvir(DodajOkvirIzvjestaja(qrReport, naslov, false, kopije))
{
    // Replaces the frame's own preview handler, which does not keep the window.
    qrReport.OnPreview = [this](report::TQuickRep& r, std::shared_ptr<report::TPreparedPages> stranice) {
        pregled_ = Pozovi0002000Preview(std::move(stranice), r.ReportTitle);
    };
}

TObrazacIzvjestaja::~TObrazacIzvjestaja() = default;

Tfm0002000Preview* TObrazacIzvjestaja::OtvoreniPregled() const
{
    // The user may have closed the window, leaving the pointer stale, so it is only compared with
    // the open forms and never followed before a match.
    if (pregled_)
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (Screen->Forms(i) == pregled_) return pregled_;
    return nullptr;
}

void TObrazacIzvjestaja::ZatvoriNedovrseniPregled()
{
    if (auto* pregled = OtvoreniPregled()) pregled->Close();
    pregled_ = nullptr;
}

report::TQRBand& TObrazacIzvjestaja::Stupci(std::initializer_list<std::initializer_list<Stupac>> redovi)
{
    // Each line takes 5 mm and 2 are left over: two lines give a height of 12, texts at 1 and 6,
    // and the rule at 11.5.
    auto& traka = TrakaIzvjestaja(
        qrReport, report::TQRBandType::rbColumnHeader, "ColumnHeaderBand1", 5.0 * redovi.size() + 2, 8, true);
    int red = 0, n = 0;
    for (const auto& stupci : redovi) {
        for (const Stupac& s : stupci)
            TekstTrake(traka, "qrlStupac" + std::to_string(++n), s.lijevo, 1 + 5.0 * red, s.sirina, s.natpis, s.desno);
        ++red;
    }
    CrtaTrake(traka, traka.Height - 0.5, okvir.sirina);
    return traka;
}

report::TQRLabel& TObrazacIzvjestaja::VlastitiBrojStranica(int& brojac)
{
    // The built-in page number is switched off, as the new label takes the same place.
    if (auto* broj = okvir.zaglavlje->FindControl("qrsStranica")) broj->Enabled = false;
    auto* lbStranica = &TekstTrake(*okvir.zaglavlje, "lbStranica", okvir.sirina - 40, 0, 40, "", true);
    // The counter is held by reference and raised at each page start, so it must outlive the
    // report's runs.
    qrReport.OnStartPage = [lbStranica, &brojac](report::TQuickRep&) {
        lbStranica->Caption = "Stranica " + std::to_string(++brojac);
    };
    return *lbStranica;
}

void TObrazacIzvjestaja::ZaglavljeUJednomRedu()
{
    using namespace report;
    TQRBand& z = *okvir.zaglavlje;
    const double sirina = okvir.sirina;
    if (auto* firma = dynamic_cast<TQRLabel*>(z.FindControl("qrlFirma"))) {
        firma->Top = 0;
        firma->Left = 60;
        // On a body of 190 the firm line covers 60 to 110, clear of the page number, which ends at
        // 40, and the date, which starts at 120.
        firma->Width = sirina - 140;
        firma->Alignment = report::TAlignment::taCenter;
    }
    if (auto* stranica = dynamic_cast<TQRSysData*>(z.FindControl("qrsStranica"))) {
        stranica->Left = 0;
        stranica->Alignment = report::TAlignment::taLeftJustify;
    }
    if (auto* ispisano = dynamic_cast<TQRSysData*>(z.FindControl("qrsIspisano"))) {
        ispisano->Left = sirina - 70;
        ispisano->Alignment = report::TAlignment::taRightJustify;
    }
    z.Height = 7;
}

report::TQRLabel& TObrazacIzvjestaja::RedKriterija(const std::string& ime, double vrh, const std::string& tekst)
{
    // The band only grows: a line at 17 needs 23, while one at 11 leaves the height of 17 alone.
    okvir.naslov->Height = std::max(okvir.naslov->Height, vrh + 6);
    return TekstTrake(*okvir.naslov, ime, 0, vrh, okvir.sirina, tekst);
}

}  // namespace kontaro
