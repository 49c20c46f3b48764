#pragma once
// The dialog that posts wholesale invoices into the customer subledger
// ("Prijenos veleprodajnih računa u saldakonti kupaca"): the invoices chosen
// by number, by date or all of them; those already in the subledger are
// skipped. With customer vouchers kept, the accounts the posting needs are
// checked when it opens, and a missing one keeps "Prijenos" disabled.

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm2500302RacuniPrijenos : public TForm {
public:
    explicit Tfm2500302RacuniPrijenos(TComponent* AOwner);

    void bbPrijenosClick(TObject* Sender);
    void bbIzlazClick(TObject* Sender);
    void FormActivate(TObject* Sender);

    TRadioGroup* rgKriterij;
    TLabel* lbBroj;
    TEdit* edBrojOd;
    TEdit* edBrojDo;
    TLabel* lbDatum;
    TEdit* edDatumOd;
    TEdit* edDatumDo;
    TLabel* Label5;
    TBitBtn* bbPrijenos;
    TBitBtn* bbIzlaz;

private:
    TData rad_, drugi_;
    bool temeljnice_ = false;  // firm switch "temeljnice_kup"
};

}  // namespace kontaro
