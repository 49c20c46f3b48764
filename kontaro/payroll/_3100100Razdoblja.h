#pragma once
// The firm's pay periods (`razdoblja` of the firm directory, "Obračunska
// razdoblja obračuna plaća"): code year-month-payment, dates, hours, the
// month's pay figures and rates, the lock flag and the last run's notes on a
// page of their own; register and the period picker. Saves hold `_lockOp`; a
// locked period is not deleted.

#include "kontaro/common/Registar.h"

class TDBRichEdit;
class TDBCheckBox;

namespace kontaro {

class Tfm3100100Razdoblja : public TfmRegistar {
public:
    explicit Tfm3100100Razdoblja(TComponent* AOwner);

    TTabSheet* pgZabiljeske;
    TLabel* lbZabiljeske;  // the fixed line above the notes
    TLabel* lbRazdoblje;   // the browsed period's code, start and end
    TDBRichEdit* deZabiljeska;
    TDBCheckBox *cbZakljucano, *cbKrediti;

protected:
    void Zadano() override;
    void Provjere() override;
    TWinControl* PoljeNaziva() const override;
    void NakonAktiviranja() override;
    bool MozeBrisati() override;
    void Ispis() override;

private:
    void NapraviEkran();
    void NapraviZabiljeske();
    void OsvjeziZabiljeske();
};

}  // namespace kontaro
