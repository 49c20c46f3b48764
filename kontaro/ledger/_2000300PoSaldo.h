#pragma once
// The opening balance ("Automatski početni saldo glavne knjige"): the GL
// balances of another business year of the firm carried into the current
// year as one posting of the opening-balance document.
//
// What the window promises:
// - The years offered are the firm's year folders but the current one, in
//   text order, the earliest chosen.
// - The transfer holds `_lockFink` of both years; the posting and document
//   numbers are read again under that lock (the number shown in the question
//   may have been taken meanwhile), and the posting is written whole or not
//   at all in one transaction.
// - With no account in balance nothing is written and the window stays open;
//   after a posting it closes.

#include "kontaro/common/AutomatskoKnjizenje.h"

namespace kontaro {

class Tfm2000300PoSaldo : public TfmAutomatskoKnjizenje {
public:
    explicit Tfm2000300PoSaldo(TComponent* AOwner);

    TComboBox* cbGodina;
    TLabel* lbObavijest;

    void bbPoSaldoClick(TObject* Sender);

private:
    void UcitajGodine();
};

}  // namespace kontaro
