#pragma once
// The window of the opening-balance carry-over ("Automatski početni saldo
// kupaca/dobavljača"): the firm's earlier year folders to choose from, the
// run with its status panel, progress and stop button. The run itself is
// TPrijenosPocetnogStanja.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledgers/Saldakonti.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class TfmPocetnoStanjeSaldakonti : public TForm {
public:
    TLabel* lbObavijest;
    TLabel* lbGodina;
    TComboBox* cbGodina;
    TPanel* ScrollBox1;
    TPanel *paTipke, *paStatus;
    TBitBtn *bbPoSaldo, *bbIzlaz, *bbPrekidKorisnika;
    TLabel *lbBrojPrijenosa, *lbStatusPrijenosa;
    TProgressBar* progr1;

    bool UToku() const { return uToku_; }
    void bbPoSaldoClick(TObject* Sender);

protected:
    TfmPocetnoStanjeSaldakonti(TComponent* AOwner, const StranaSaldakonti& strana);

private:
    void UcitajGodine();
    void Izgled(bool rad);
    // One row of the run: the progress steps (when `napredak`), messages every few rows, a stop throws.
    void Korak(bool napredak);

    const StranaSaldakonti& strana_;
    TTable dokumenti_, brava_, bravaIzvora_;
    bool uToku_ = false;
    bool prekid_ = false;
    int koraka_ = 0;
};

class Tfm2101100PoSaldoKup : public TfmPocetnoStanjeSaldakonti {
public:
    explicit Tfm2101100PoSaldoKup(TComponent* o) : TfmPocetnoStanjeSaldakonti(o, StranaKupci()) {}
};
class Tfm2201100PoSaldoDob : public TfmPocetnoStanjeSaldakonti {
public:
    explicit Tfm2201100PoSaldoDob(TComponent* o) : TfmPocetnoStanjeSaldakonti(o, StranaDobavljaci()) {}
};

}  // namespace kontaro
