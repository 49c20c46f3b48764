#pragma once
// The renumbering dialogs of the VAT books ("Renumeracija redova"): the
// output books' Tfm3200101IraRenum and the input books' Tfm3200201UraRenum,
// opened modally from a book window for its book kind.
//
// What a dialog promises:
// - "Renumeracija" asks first ("&Renumeracija", "&Prekid"); "&Prekid" changes
//   nothing. Then, under `_lockPorev` with the wait window, every row of the
//   dialog's book gets a new number from 1 on, by date ("datumima") or keeping
//   the order of the numbers ("rednim brojevima"), in one store transaction:
//   a run that fails leaves every row with its old number.
// - Every run ends with its message ("Raspoređivanje stavaka je uspješno
//   završena!" or "Renumeracija stavaka NIJE USPJEŠNO završena!") after the
//   book window created last, while it is open, shows the new numbers.
// - The dialog stays open for another run until "I&zlaz".

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <cstdint>

namespace kontaro {

class TfmRenumeracijaKnjige : public TForm {
public:
    // Remembers the book kind and shows its name.
    void Pokreni(std::uint16_t tip);
    std::uint16_t Tip() const { return tip_; }

    void bbRenumeracijaClick(TObject* Sender);

    TLabel* lbTipKnjige;
    TMemo* Memo1;
    TRadioGroup* rgTipRenum;  // 0 by dates, 1 by row numbers
    TBitBtn* bbRenumeracija;
    TBitBtn* bbIzlaz;

protected:
    TfmRenumeracijaKnjige(TComponent* AOwner, bool ulazna);

private:
    TTable* Knjiga();
    void OsvjeziProzorKnjige();

    const bool ulazna_;
    TData podaci_;
    std::uint16_t tip_ = 0;
};

class Tfm3200101IraRenum : public TfmRenumeracijaKnjige {
public:
    explicit Tfm3200101IraRenum(TComponent* AOwner) : TfmRenumeracijaKnjige(AOwner, false) {}
};

class Tfm3200201UraRenum : public TfmRenumeracijaKnjige {
public:
    explicit Tfm3200201UraRenum(TComponent* AOwner) : TfmRenumeracijaKnjige(AOwner, true) {}
};

}  // namespace kontaro
