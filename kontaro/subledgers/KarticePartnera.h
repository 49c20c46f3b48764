#pragma once
// The partner cards of a ledger ("pregled kartica"): the partner register on
// the left (every partner, or only those with a document in the year) and the
// card of the partner in hand on the right, every document of the year with
// its calculated columns; the card's turnover on every move (while
// "Automatski izračun prometa kartice" is ticked) and the whole journal's on
// request; the four document windows and the reports. It only reads.
// Customer and supplier twins from one design.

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

class TfmKarticePartnera : public TForm {
public:
    ~TfmKarticePartnera() override;
    TTable* Partneri() const { return pregled_.taPartneri; }
    TTable* Kartica() const;

    TBitBtn *bbIspis, *bbIzlaz, *bbRacuni, *bbUplate, *bbObavijesti, *bbStorna;
    TRadioGroup* rgRedoslijed;
    TCheckBox *cbAutoPrometKartice, *cbSamoKarticePromet;
    TDBNavigator* DBNavigator1;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TDBGrid *grdGlava, *grdStavke;
    PanelPrometa promet;

    void rgRedoslijedClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void cbSamoKarticePrometClick(TObject* Sender);
    void bbPrometKarticeClick(TObject* Sender);
    void bbPrometDnevnikaClick(TObject* Sender);

protected:
    TfmKarticePartnera(TComponent* AOwner, const StranaSaldakonti& strana);

private:
    void NapraviVrh();
    void NapraviGridove();

    const StranaSaldakonti& strana_;
    TData pregled_;  // the partners, the card as their detail
    TData promet_;   // the cursor the two turnovers walk
    TData trazi_;    // the partner filter and the search
    std::unique_ptr<TIzracunDokumenta> izracun_;
};

class Tfm2100500KarticeKup : public TfmKarticePartnera {
public:
    explicit Tfm2100500KarticeKup(TComponent* o) : TfmKarticePartnera(o, StranaKupci()) {}
};
class Tfm2200500KarticeDob : public TfmKarticePartnera {
public:
    explicit Tfm2200500KarticeDob(TComponent* o) : TfmKarticePartnera(o, StranaDobavljaci()) {}
};

}  // namespace kontaro
