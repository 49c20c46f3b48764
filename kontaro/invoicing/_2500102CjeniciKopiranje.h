#pragma once
// The dialog that copies every price of one list into another ("Kopiranje
// cjenika"): prices of the same article in the target are overwritten, the
// target's other prices stay.

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm2500102CjeniciKopiranje : public TForm {
public:
    explicit Tfm2500102CjeniciKopiranje(TComponent* AOwner);

    // Shows the dialog modally; with no price list at all it says so and gives 1 at once.
    int Prikazi();

    void bbIzracunClick(TObject* Sender);

    TComboBox* cbIzCjenika;
    TComboBox* cbUCjenik;
    TMemo* mmUputa;
    TBitBtn* bbIzracun;
    TBitBtn* bbIzlaz;

private:
    TData izvor_, cilj_;
    bool imaCjenika_ = false;
};

// "Nema otvorenih cjenika za partnera." with its advice, in a box titled "Obavijest".
void PorukaNemaCjenika();

}  // namespace kontaro
