#pragma once
// The settings editor ("Sistemska evidencija", `sistem.DB`) and its print.

#include "kontaro/registers/SistemskiPopis.h"

namespace kontaro {

class Tfm0000100Sistem : public TfmSistemskiPopis {
public:
    explicit Tfm0000100Sistem(TComponent* AOwner);

protected:
    void Ispis() override;
};

// "Sistem.db": every setting in name order.
void Ispisi0000101Sistem();

}  // namespace kontaro
