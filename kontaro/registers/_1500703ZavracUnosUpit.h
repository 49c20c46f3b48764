#pragma once
// The way into a user-designed statement's rows ("Izvještaji glavne knjige
// koje kreira korisnik"): the statement is chosen by its code of "tipzavrac"
// and OK opens a new row editor on it.

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm1500703ZavracUnosUpit : public TForm {
public:
    explicit Tfm1500703ZavracUnosUpit(TComponent* AOwner);
    ~Tfm1500703ZavracUnosUpit() override;

    TLabel* lbNapomena;
    TLabel* lbTipZavrac;
    TEdit* edTipZavrac;
    TButton* btTipZavrac;
    TEdit* edNazivZavrac;
    TBitBtn* bbOK;
    TBitBtn* bbIzlaz;

    void bbOKClick(TObject* Sender);

private:
    TData podaci_;
};

}  // namespace kontaro
