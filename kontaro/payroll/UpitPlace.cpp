// What the payroll and the staff report request windows share.
#include "kontaro/payroll/UpitPlace.h"

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0003000Poruka.h"
#include "platform/base/Text.h"

namespace kontaro {

// Gives the payroll and staff request windows help numbers that follow the active tab, heading
// fields, and one structure filled from a list tab's controls. A tab changed by the user and a
// report chosen from code both end in PromjenaStranice, so either way sets the same help number.
TfmUpitPlace::TfmUpitPlace(TComponent* AOwner, const std::string& naslov, int sirina, int visina, int pomoc)
    : TfmZahtjevIzvjestaja(AOwner, naslov, sirina, visina),
      pomoc_(pomoc)
{
    pregledDrziProzor = true;
    DonjiPanelKaoKodIzvjestaja();
    PageControl->MultiLine = true;
    PageControl->OnChange = [this](TObject*) { PromjenaStranice(); };
}

void TfmUpitPlace::IzaberiIzvjestaj(int izvjestaj)
{
    TfmZahtjevIzvjestaja::IzaberiIzvjestaj(izvjestaj);
    PromjenaStranice();
}

void TfmUpitPlace::PromjenaStranice()
{
    // With pomoc 300 the third tab (index 2) gets 303; with no active page the index -1 counts as
    // 0.
    HelpContext = pomoc_ + std::max(0, PageControl->ActivePageIndex()) + 1;
    if (TTabSheet* s = PageControl->ActivePage()) s->HelpContext = HelpContext;
}

TEdit* TfmUpitPlace::Naslov(TWinControl* s, const std::string& ime, int y, const std::string& naslov,
                            const std::string& natpis)
{
    // The edit's two-letter prefix is replaced, so edNaslov gets the label lbNaslov.
    TLabel* l = Natpis(s, "lb" + ime.substr(2), 8, y, 190, natpis);
    TEdit* e = Polje(s, ime, 200, y, 380);
    e->SetText(naslov);
    l->FocusControl = e;
    return e;
}

KriterijiIspisa TfmUpitPlace::Kriteriji(TEdit* naslov, TCheckBox* svi, int redoslijed, TEdit* od, TEdit* doo) const
{
    KriterijiIspisa k;
    k.naslov = naslov->Text();
    k.kopije = BrojKopija();
    k.redoslijed = redoslijed;
    k.svi = svi->Checked();
    k.od = Trim(od->Text());
    k.doo = Trim(doo->Text());
    return k;
}

}  // namespace kontaro
