#pragma once
// The calculated totals per employee and period ("Rezultati obračuna za
// sumarno za pojedinog djelatnika", `OpSuma` of the firm directory): gross,
// contributions, net, taxes, deductions and the amount paid out, corrected by
// hand; the grid asks before a row is deleted from the keyboard.

#include "kontaro/payroll/RezultatiObracuna.h"

namespace kontaro {

class Tfm3101000OpSuma : public TfmRezultatiObracuna {
public:
    explicit Tfm3101000OpSuma(TComponent* AOwner);
};

}  // namespace kontaro
