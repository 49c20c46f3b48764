// The form the staff and payroll prints stand on: their page furniture, the
// counted detail band and the summary line.
#include "kontaro/payroll/ObrazacPlace.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/payroll/SifrePlace.h"
#include "platform/base/DateFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Adapts the shared report form to the staff and payroll prints and counts the rows they print.
// The constructor restyles the controls it finds in the header and footer; a derived form then
// adds its bands. `Detalj` has to come before `PrijeRetka`, which hangs its handler on the band
// `Detalj` stored. `BrojStavaka` links the steps: cleared as a run begins, raised for each printed
// row, read by the summary.
TObrazacPlace::TObrazacPlace(const std::string& naslov, int kopije) : TObrazacIzvjestaja(naslov, kopije)
{
    qrReport.PrintIfEmpty = false;
    // "Stranica:" at the left, "Ispisano: " at the right, the firm line between them.
    if (auto* s = dynamic_cast<TQRSysData*>(okvir.zaglavlje->FindControl("qrsStranica"))) {
        s->Name = "QRSysData1";
        s->Left = 0;
        s->Alignment = TAlignment::taLeftJustify;
        s->Text = "Stranica: ";
    }
    if (auto* s = dynamic_cast<TQRSysData*>(okvir.zaglavlje->FindControl("qrsIspisano"))) {
        s->Name = "QRSysData2";
        s->Left = okvir.sirina - 70;
        s->AutoSize = false;
        s->Alignment = TAlignment::taRightJustify;
    }
    if (auto* f = dynamic_cast<TQRLabel*>(okvir.zaglavlje->FindControl("qrlFirma"))) {
        f->Name = "lbPartner";
        f->Font.Size = 8;
    }
    okvir.tekstNaslova->Name = "QRSysData3";
    okvir.tekstNaslova->Font = TReportFont{"Arial CE", 12, true};
    okvir.kriterij->Name = "lbKriterij";
    okvir.kriterij->Font.Size = 8;
    okvir.kriterij->Top = 10;
    okvir.naslov->Height = 16;
    if (auto* c = dynamic_cast<TQRLabel*>(okvir.podnozje->FindControl("qrlCright"))) {
        c->Name = "lbCRight";
        c->Font.Size = 6;
    }
    // Clearing the count here, not in the constructor, keeps a second run of the same form from
    // adding to the first. `redovi_` is empty until `Detalj` has been called, hence the test.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        BrojStavaka = 0;
        if (redovi_) redovi_->First();
    };
}

TObrazacPlace::~TObrazacPlace() = default;

TQRBand& TObrazacPlace::Detalj(TTable* tablica, double visina)
{
    // The form owns this adapter and the report gets only a plain pointer, so it is kept in a
    // member and not in a local.
    redovi_ = std::make_unique<TDataSetReportData>(tablica);
    qrReport.DataSet = redovi_.get();
    detalj_ = &TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "DetailBand1", visina);
    return *detalj_;
}

void TObrazacPlace::PrijeRetka(std::function<bool()> popuni)
{
    detalj_->BeforePrint = [this, popuni = std::move(popuni)](TQRCustomBand&, bool& ispisi) {
        // The answer of `popuni` decides both printing and counting: of 10 records with 3 refused,
        // 7 are printed and the count is 7.
        ispisi = popuni();
        if (ispisi) ++BrojStavaka;
    };
}

TQRBand& TObrazacPlace::Zbroj(const std::string& tekst)
{
    auto& traka = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "SummaryBand1", 8, 8, true);
    traka.KeepWithPrevious = true;
    CrtaTrake(traka, 0.5, okvir.sirina);
    lbUkupnoStavaka = &TekstTrake(traka, "lbUkupnoStavaka", 0, 2, okvir.sirina);
    // The caption is made just before the band prints, because the count is not complete until the
    // detail rows are done. `tekst` is captured by copy, as the handler runs after this method has
    // returned.
    traka.BeforePrint = [this, tekst](TQRCustomBand&, bool&) {
        lbUkupnoStavaka->Caption = tekst + std::to_string(BrojStavaka);
    };
    return traka;
}

void TObrazacPlace::Kriterij(const std::string& tekst)
{
    okvir.kriterij->Caption = tekst;
}

std::string TekstDatuma(const TField* polje)
{
    // The pointer is tested first, so an absent field gives the same empty text as a null one.
    return !polje || polje->IsNull() ? std::string() : DateToStr(polje->AsDateTime());
}

std::string NazivSifre(TTable* vriSif, const std::string& sifrarnik, const TField* polje)
{
    if (!polje || polje->IsNull()) return {};
    return NazivPopisa(vriSif, sifrarnik, polje);
}

}  // namespace kontaro
