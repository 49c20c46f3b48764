#pragma once
// The window of the opening stock ("Automatsko početno stanje robno-materijalnih
// skladišta"): the firm's earlier year folders to choose from, the refusal
// when the year has an opening inventory, the run under both years' goods
// locks with its status panel (lines written, status, progress, "Pre&kid")
// and the final message. The run itself is PrenesiZalihe.

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace kontaro {

class Tfm2400600PoSaldoRob : public TForm {
public:
    explicit Tfm2400600PoSaldoRob(TComponent* AOwner);

    TLabel *lbObavijest, *lbGodina;
    TComboBox* cbGodina;
    TPanel *ScrollBox1, *paTipke, *paStatus;
    TBitBtn *bbPoSaldo, *bbIzlaz, *bbPrekidKorisnika;
    TLabel *lbBrojPrijenosa, *lbStatusPrijenosa;
    TProgressBar* progr1;

    bool UToku() const { return uToku_; }
    void bbPoSaldoClick(TObject* Sender);

private:
    void UcitajGodine();
    void Izgled(bool rad);
    void Korak();
    void Status(const char* tekst);

    TData tekuca_;  // the current year's heads, lines, stock rows and lock
    bool uToku_ = false;
    bool prekid_ = false;
    int koraka_ = 0;
};

}  // namespace kontaro
