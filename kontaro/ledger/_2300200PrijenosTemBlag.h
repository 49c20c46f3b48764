#pragma once
// "Automatski prijenos blagajničkih dnevnika": one cash journal of one cash
// desk posted into the general ledger (PrijenosBlagajne.h).
//
// What the window promises:
// - The desks offered are those with a journal; the journals offered are those
//   of the chosen desk other than 0 that the ledger does not hold, the highest
//   chosen, its end date and period proposed as the posting's date and text.
// - The transfer holds _lockBlag and _lockFink together for its whole run and
//   writes the posting whole or not at all; the journal then leaves the list.

#include "kontaro/common/AutomatskoKnjizenje.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm2300200PrijenosTemBlag : public TfmAutomatskoKnjizenje {
public:
    explicit Tfm2300200PrijenosTemBlag(TComponent* AOwner);

    TComboBox* cbSifblag;
    TComboBox* cbBrdnev;
    TLabel* lbUpozorenje;
    TBitBtn* bbIspis;

    void cbSifblagChange(TObject* Sender);
    void cbBrdnevChange(TObject* Sender);
    void bbPrijenosClick(TObject* Sender);

private:
    TComboBox* Popis(const std::string& ime, const std::string& natpis, int vrh);
    int OdabranaBlagajna() const;

    TData dnevnici_;  // the journals of the chosen desk, their transferred test and period
};

}  // namespace kontaro
