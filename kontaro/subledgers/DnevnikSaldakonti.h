#pragma once
// The journal of a ledger ("pregled dnevnika"): every document of the year,
// of every kind and partner, in posting or date order with the cards'
// calculated columns and the partner's name; found by posting number, by
// date or by kind and number ("naziv dokumenta ; broj"); the turnover of the
// whole journal. It opens on the newest posting and only reads. Customer and
// supplier twins from one design.

#include "kontaro/common/NazivIBroj.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledgers/IzracunDokumenta.h"
#include "kontaro/subledgers/PrometSaldakonti.h"
#include "kontaro/subledgers/Saldakonti.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace kontaro {

class TfmDnevnikSaldakonti : public TForm {
public:
    ~TfmDnevnikSaldakonti() override;
    TTable* Pregled() const;

    TBitBtn *bbIspis, *bbIzlaz;
    TRadioGroup* rgRedoslijed;
    TDBNavigator* DBNavigator1;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TDBGrid* grdStavke;
    PanelPrometa promet;

    void rgRedoslijedClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void bbPrometDnevnikaClick(TObject* Sender);

protected:
    TfmDnevnikSaldakonti(TComponent* AOwner, const StranaSaldakonti& strana);

private:
    const StranaSaldakonti& strana_;
    TData pregled_;  // the grid
    TData promet_;   // the cursor the turnover walks
    TData trazi_;    // the searches
    std::unique_ptr<TIzracunDokumenta> izracun_;
};

class Tfm2100600DnevnikKup : public TfmDnevnikSaldakonti {
public:
    explicit Tfm2100600DnevnikKup(TComponent* o) : TfmDnevnikSaldakonti(o, StranaKupci()) {}
};
class Tfm2200600DnevnikDob : public TfmDnevnikSaldakonti {
public:
    explicit Tfm2200600DnevnikDob(TComponent* o) : TfmDnevnikSaldakonti(o, StranaDobavljaci()) {}
};

}  // namespace kontaro
