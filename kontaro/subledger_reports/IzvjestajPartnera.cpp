// The form of the partner reports (cards, turnovers).
#include "kontaro/subledger_reports/IzvjestajPartnera.h"

#include "kontaro/subledger_reports/OdabirPartnera.h"
#include "kontaro/subledger_reports/TrakeIzvjestaja.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Sets up what the partner reports share: partners as the master, documents as the data for the
// rows, both already put on the criteria. The derived report then adds its bands through
// DodajPartnere and DodajDokumente and gets its values through their callbacks.
TIzvjestajPartnera::TIzvjestajPartnera(const StranaIzvjestaja& strana, const KriterijiKartica& k, bool legenda)
    : TIzvjestajSaldakonti(strana, k.naslov),
      k_(k),
      partneri_(podaci_.taPartneri),
      dokumenti_(podaci_.Tablica(strana.dokumenti)),
      redoviPartnera_(partneri_),
      redoviDokumenata_(dokumenti_)
{
    OtvoriTablicu(dokumenti_, PutGodine);
    OtvoriTablicu(partneri_, PutSkupne);
    const std::string kriterijPartnera = OdaberiPartnere(partneri_, k.partneri);
    const std::string kriterijStavaka = PostaviRedoslijedStavaka(dokumenti_, k.stavke, k.dokument);

    naslovStranice_ = &NaslovStranice(k.naslov, kriterijPartnera, kriterijStavaka, legenda);
    qrReport.DataSet = &redoviPartnera_;
    qrReport.PrintIfEmpty = true;
}

// StavkePartnera is called for each partner before its band prints, and its result decides whether
// the band appears. For a partner left out naPartnera is not called, so a report can use it to
// start new sums, as the cards do.
TQRBand& TIzvjestajPartnera::DodajPartnere(double visina, std::function<void(int, const std::string&)> naPartnera)
{
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", visina);
    detail.BeforePrint = [this, naPartnera](TQRCustomBand&, bool& ispisi) {
        const int sifra = int(partneri_->FieldByName("Sifra")->AsInteger());
        ispisi = StavkePartnera(dokumenti_, sifra, k_.stavke);
        if (ispisi) naPartnera(sifra, partneri_->FieldByName("Naziv")->AsString());
    };
    return detail;
}

// A document of a kind the criteria refuse is neither printed nor handed to naDokument, so it
// stays out of the sums kept there. The callback is copied into the handler because it is used
// long after this call returns.
TQRSubDetail& TIzvjestajPartnera::DodajDokumente(double visina, std::function<void(const RedDokumenta&)> naDokument)
{
    auto& sub = qrReport.AddSubDetail("rbSubDetail", visina);
    sub.DataSet = &redoviDokumenata_;
    sub.BeforePrint = [this, naDokument](TQRCustomBand&, bool& ispisi) {
        const RedDokumenta r = RedDokumenta::Procitaj(dokumenti_);
        ispisi = k_.dokument.Propusta(r.dokument);
        if (ispisi) naDokument(r);
    };
    return sub;
}

}  // namespace kontaro
