#pragma once
// The calculated pay rows per work type ("Rezultati obračuna za pojedinu
// vrstu rada", `opVrsteRada` of the firm directory): browsed by period and
// employee, values corrected by hand.

#include "kontaro/payroll/RezultatiObracuna.h"

namespace kontaro {

class Tfm3100800OpVrsteRada : public TfmRezultatiObracuna {
public:
    explicit Tfm3100800OpVrsteRada(TComponent* AOwner);
};

}  // namespace kontaro
