#pragma once
// The print of a statement's layout ("Izvještaji glavne knjige koje kreira
// korisnik", tab "Obrasci"): the rows of one statement without amounts.

#include "kontaro/common/ZahtjevIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"

namespace kontaro {

class Tfm1500701ZavracRepUpit : public TfmZahtjevIzvjestaja {
public:
    explicit Tfm1500701ZavracRepUpit(TComponent* AOwner);

    TTabSheet* tsObrasci;
    TLabel* lbNapomena;
    TLabel* lbTipZavrac;
    TEdit* edTipZavrac;
    TButton* btTipZavrac;
    TEdit* edNazivZavrac;
    TLabel* lbNaslovZavrac;
    TEdit* edNaslovZavrac;

    // The statement typed (checked by "Is&pis" before its report is made).
    int TipZavrac() const { return TekstUBroj(edTipZavrac->Text()); }

protected:
    void NapraviIzvjestaj(int izvjestaj) override;

private:
    TData podaci_;
};

}  // namespace kontaro
