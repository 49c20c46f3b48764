#pragma once
// What the payroll and the staff report request windows share: the bottom
// panel named and hinted as theirs, a window whose report previews keep
// "I&zlaz" disabled (and closing minimising) while any is open, help contexts
// that follow the tab, and the builders of their criteria controls.

#include "kontaro/common/ZahtjevIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/payroll/KriterijiIspisa.h"

#include <initializer_list>
#include <string>

namespace kontaro {

class TObrazacIzvjestaja;

class TfmUpitPlace : public TfmZahtjevIzvjestaja {
public:
    void IzaberiIzvjestaj(int izvjestaj) override;

protected:
    // A window with tabs in rows over the bottom panel; `pomoc` + the tab's
    // index + 1 is the help context of each tab.
    TfmUpitPlace(TComponent* AOwner, const std::string& naslov, int sirina, int visina, int pomoc);

    TLabel* Natpis(TWinControl* s, const std::string& ime, int x, int y, int w, const std::string& tekst)
    {
        return DodajNatpis(s, ime, x, y, w, tekst);
    }
    TEdit* Polje(TWinControl* s, const std::string& ime, int x, int y, int w) { return DodajPolje(s, ime, x, y, w); }
    TCheckBox* Kvacica(TWinControl* s, const std::string& ime, int x, int y, int w, const std::string& tekst,
                       bool kvacica)
    {
        return DodajKvacicu(s, ime, x, y, w, tekst, kvacica);
    }
    TRadioGroup* Izbor(TWinControl* s, const std::string& ime, int x, int y, int w, int h, const std::string& tekst,
                       std::initializer_list<const char*> stavke, int stupaca)
    {
        return DodajIzbor(s, ime, x, y, w, h, tekst, stavke, stupaca);
    }
    // "Naslov izvještaja" (or `natpis`) with its edit holding `naslov`.
    TEdit* Naslov(TWinControl* s, const std::string& ime, int y, const std::string& naslov,
                  const std::string& natpis = "Naslov izvještaja");
    // The criteria of a list tab as a report takes them.
    KriterijiIspisa Kriteriji(TEdit* naslov, TCheckBox* svi, int redoslijed, TEdit* od, TEdit* doo) const;
    // The report to the screen or the printer; a report form lives until it has gone there.
    template <class Izvjestaj, class Kriteriji = KriterijiIspisa>
    void Posalji(const Kriteriji& k)
    {
        Izvjestaj izvjestaj(k);
        Izvjesti(static_cast<TObrazacIzvjestaja&>(izvjestaj));
    }

private:
    void PromjenaStranice();
    int pomoc_;
};

}  // namespace kontaro
