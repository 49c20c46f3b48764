#pragma once
// The event sounds editor ("Popis zvukova u programu", `sound`) and its
// print; "Testiranje" and a double-click play the row's event as the
// program plays it.

#include "kontaro/registers/SistemskiPopis.h"

namespace kontaro {

class Tfm0000500Sound : public TfmSistemskiPopis {
public:
    explicit Tfm0000500Sound(TComponent* AOwner);

    TBitBtn* bbTestiranje = nullptr;
    void bbTestiranjeClick(TObject* Sender);

protected:
    void NakonStanja(bool uredjuje) override;
    void Ispis() override;
};

// "Sound.db": every event in name order.
void Ispisi0000501Sound();

}  // namespace kontaro
