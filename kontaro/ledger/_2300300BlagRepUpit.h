#pragma once
// "Blagajničko poslovanje - izvještaji": the request window of the cash
// desk's five reports (IzvjestajiBlagajne.h). The first four tabs print the
// journal chosen in their list (one cursor of blag for all four grids), the
// fifth every cash document of the year by account.
//
// What the window promises:
// - The list is re-read on every activation and stands on the last journal
//   when the window is made.
// - Tab 1 with only some documents needs two whole item numbers; tab 4 needs
//   an account of digits unless every account is wanted, and two dates
//   ("Neispravan broj!", "Neispravan datum!": the focus back, nothing printed).
// - The report gets the titles and criteria as they stand when it is made,
//   and the copies of "Broj &kopija".

#include "kontaro/common/ZahtjevIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/ledger/IzvjestajiBlagajne.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"

namespace kontaro {

class Tfm2300300BlagRepUpit : public TfmZahtjevIzvjestaja {
public:
    explicit Tfm2300300BlagRepUpit(TComponent* AOwner);
    ~Tfm2300300BlagRepUpit() override;

    TTabSheet *tsDnevnik, *tsDokumenti, *tsTemrek, *tsTemspec, *tsKontospec;
    TEdit *edNaslovDnevnik, *edNaslovTemrek, *edNaslovTemspec, *edNaslovKontospec;
    TCheckBox* cbSviDokumenti;
    TEdit *edOd, *edDo;
    TCheckBox *cbSvaKonta, *cbSamoUkupno;
    TEdit *edKontospecKonto, *edKontospecKontoNaziv, *edOdDatuma, *edDoDatuma;
    TButton* btKontospecKonto;

    TTable* Dnevnici() const { return podaci_.taBlag; }
    // The criteria of tab `izvjestaj` as a report reads them (the checks already passed).
    UvjetiBlagajne Uvjeti(int izvjestaj) const;

protected:
    void NapraviIzvjestaj(int izvjestaj) override;

private:
    TDBGrid* PopisDnevnika(TTabSheet* s, int vrh);
    TEdit* Naslov(TTabSheet* s, const std::string& ime, const std::string& tekst);
    // A field at x with its caption right-aligned before it, in `sirinaNatpisa` pixels.
    TEdit* Polje(TTabSheet* s, const std::string& ime, const std::string& natpis, int x, int y, int sirina,
                 int sirinaNatpisa = 106);

    TData podaci_;
};

}  // namespace kontaro
