#pragma once
// The storno list of a ledger: the documents of kind 4 of the year, each with
// the document it cancels ("Greška" when that one has been deleted); search,
// order, picker use, and the delete that makes the cancelled document live
// again. Customer and supplier twins from one design.
//
// A delete runs under the ledger's lock, keeps to the general-ledger rule of
// the documents and removes the storno's lines and head in one transaction.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/subledgers/Saldakonti.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class TfmStornoDokumenti : public TForm, public IUlazRegistra {
public:
    ~TfmStornoDokumenti() override;
    void Pokreni(const UlazForme& ulaz) override;
    TTable* Pregled() const;

    TDBNavigator* DBNavigator1;
    TLabel* lbTrazi;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TBitBtn *bbIzlaz, *bbKartice, *bbPrijenos, *bbBrisanje, *bbIspis;
    TRadioGroup* rgRedoslijed;
    TPageControl* PageControl;
    TTabSheet* pageTabela;
    TDBGrid* grdGlava;
    TStatusBar* sb;

    void edTraziChange(TObject* Sender);
    void rgRedoslijedClick(TObject* Sender);
    void bbBrisanjeClick(TObject* Sender);
    void bbPrijenosClick(TObject* Sender);

protected:
    TfmStornoDokumenti(TComponent* AOwner, const StranaSaldakonti& strana);

private:
    void IzracunajPoljaStorna(TDataSet& d);
    TTable* Rad() const;
    TTable* StavkeRada() const;

    const StranaSaldakonti& strana_;
    TData pregled_, rad_;
    TCustomForm* pozivatelj_ = nullptr;
};

class Tfm2100400StornoKup : public TfmStornoDokumenti {
public:
    explicit Tfm2100400StornoKup(TComponent* o) : TfmStornoDokumenti(o, StranaKupci()) {}
};
class Tfm2200400StornoDob : public TfmStornoDokumenti {
public:
    explicit Tfm2200400StornoDob(TComponent* o) : TfmStornoDokumenti(o, StranaDobavljaci()) {}
};

}  // namespace kontaro
