#pragma once
// The voucher-lines browse of a ledger ("pregled temeljnica računa"): every
// line of the invoice code (51 customers, 53 suppliers) of the year, by
// voucher or by posting; the search by posting or voucher number; the delete
// of all lines of the selected posting; the way to the transfer and the
// voucher report. Customer and supplier twins from one design.
//
// The delete keeps the documents' general-ledger rule (the transfer test and
// "analitike_brisanje"), runs under the ledger's lock and removes the
// posting's lines in one transaction: all of them or none. Heads and
// matchings are not touched.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledgers/Saldakonti.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class TfmPregledTemeljnica : public TForm {
public:
    ~TfmPregledTemeljnica() override;
    TTable* Pregled() const;

    TDBNavigator* DBNavigator1;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TBitBtn *bbIspis, *bbBrisanje, *bbIzlaz, *bbPrijenos;
    TRadioGroup* rgRedoslijed;
    TDBGrid* grdStavke;

    void rgRedoslijedClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void bbBrisanjeClick(TObject* Sender);

protected:
    TfmPregledTemeljnica(TComponent* AOwner, const StranaSaldakonti& strana);

private:
    TTable* Rad() const;

    const StranaSaldakonti& strana_;
    TData pregled_;  // the grid's lines with their account and unit names
    TData rad_;      // search and delete, the heads, the journal, the lock
};

class Tfm2100700TemKup : public TfmPregledTemeljnica {
public:
    explicit Tfm2100700TemKup(TComponent* o) : TfmPregledTemeljnica(o, StranaKupci()) {}
};
class Tfm2200700TemDob : public TfmPregledTemeljnica {
public:
    explicit Tfm2200700TemDob(TComponent* o) : TfmPregledTemeljnica(o, StranaDobavljaci()) {}
};

}  // namespace kontaro
