#pragma once
// The dialog that raises or lowers every price of a list by a coefficient
// ("Povećanje/smanjenje cijena"): a margin m becomes k x (100 + m) - 100, a
// price p becomes k x p; a row left with neither is deleted.

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm2500103CjeniciPovecanje : public TForm {
public:
    explicit Tfm2500103CjeniciPovecanje(TComponent* AOwner);

    // Shows the dialog modally; with no price list at all it says so and gives 1 at once.
    int Prikazi();

    void bbIzracunClick(TObject* Sender);

    TComboBox* cbCjenik;
    TEdit* edKoeficijent;
    TMemo* mmUputa;
    TBitBtn* bbIzracun;
    TBitBtn* bbIzlaz;

private:
    TData cjenici_, promjena_;
    bool imaCjenika_ = false;
};

}  // namespace kontaro
