// The chart report: the accounts of a range, synthetic ones bold and larger the higher their level,
// each indented by level, a line above each new class.
#include "kontaro/registers/_1500301KontaRep.h"

#include "kontaro/registers/KontniPlan.h"
#include "kontaro/registers/_1500302KontaRepUpit.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

// Builds the whole printout in the constructor and leaves the printing to callbacks. The range and
// the two print options are read from the request form, and the columns get their text
// conversions. Two handlers share razred_: one seeds it before a run, the other compares each
// account with it as its band comes up. The handlers keep pointers to this object and its table,
// so the object has to outlive the print.
Tfm1500301KontaRep::Tfm1500301KontaRep(const Tfm1500302KontaRepUpit& upit)
    : ispis(upit.edNaslovKontniPlan->Text(), podaci_.taKonta)
{
    TTable* konta = podaci_.taKonta;
    OtvoriTablicu(konta, PutSkupne);
    konta->SetIndexName("");
    const std::string od = Trim(upit.edKontoOd->Text()), do_ = Trim(upit.edKontoDo->Text());
    konta->SetRange({Variant(od)}, {Variant(do_)});
    ispis.DodajKriterij("Konto: od " + od + " do " + do_);
    sintetika_ = upit.cbIspisSintetike->Checked();
    analitika_ = upit.cbIspisAnalitike->Checked();

    ispis.qrbDetalj->Height = 6;
    qrsRazred = &ispis.qrbDetalj->Add<report::TQRShape>("qrsRazred", 0, 0, 190, 0);
    qrsRazred->Shape = report::TShapeType::qrsHorLine;
    konto_ = ispis.DodajStupac("Konto", "Konto", 130).tekst;
    konto_->Top = 0.8;
    konto_->OnPrint = [konta](report::TQRCustomText&, std::string& tekst) {
        tekst = IspisKonta(tekst,
                           konta->FieldByName("Naziv")->AsString(),
                           konta->FieldByName("Sintetika_analitika")->AsString() == "S" ? 'S' : 'A');
    };
    auto sa = ispis.DodajStupac("Sintetika_analitika", "Sintetika analitika", 28);
    sa.tekst->Top = 0.8;
    sa.tekst->OnPrint = [](report::TQRCustomText&, std::string& tekst) {
        tekst = tekst == "S" ? "Sintetika" : "Analitika";
    };
    auto pt = ispis.DodajStupac("Prihod_trosak", "Prihod trošak", 26);
    pt.tekst->Top = 0.8;
    pt.tekst->OnPrint = [](report::TQRCustomText&, std::string& tekst) {
        tekst = tekst == "1" ? "Prihod" : tekst == "2" ? "Trošak" : "";
    };

    // The column's own size is kept because the band handler changes the same font for each row
    // and needs a fixed base.
    osnovnaVelicina_ = konto_->Font.Size;
    ispis.qrIspis.BeforePrint = [this, konta](report::TQuickRep&, bool&) {
        // Seeding with the first account's class keeps the line off when that account prints; an
        // empty range gives 0.
        konta->First();
        const std::string prvi = konta->Eof() ? std::string() : konta->FieldByName("Konto")->AsString();
        razred_ = prvi.empty() ? 0 : prvi[0];
    };
    ispis.qrbDetalj->BeforePrint = [this](report::TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };
}

void Tfm1500301KontaRep::rbDetailBeforePrint(bool& ispisi)
{
    TTable* konta = podaci_.taKonta;
    const bool sinteticki = konta->FieldByName("Sintetika_analitika")->AsString() == "S";
    // A hidden account returns before razred_ changes, so the first printed account of its class
    // still gets the line.
    if ((sinteticki && !sintetika_) || (!sinteticki && !analitika_)) {
        ispisi = false;
        return;
    }
    const std::string konto = konta->FieldByName("Konto")->AsString();
    const std::size_t n = konto.size();
    konto_->Font.Bold = sinteticki;
    // With a base of 9, the synthetic account 1 prints at 12, 12 at 11, 120 at 10, and longer or
    // analytic ones at 9.
    konto_->Font.Size = osnovnaVelicina_ + (!sinteticki || n > 3 ? 0 : n == 1 ? 3 : n == 2 ? 2 : 1);
    const char razred = konto.empty() ? 0 : konto[0];
    qrsRazred->Enabled = razred != razred_;
    razred_ = razred;
}

}  // namespace kontaro
