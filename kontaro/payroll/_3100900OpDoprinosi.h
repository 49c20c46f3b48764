#pragma once
// The calculated contributions ("Rezultati obračuna doprinosa", `opDoprinosi`
// of the firm directory): those from pay per employee and those on pay of the
// whole firm (employee 0, "Za poduzeće"); amounts corrected by hand.

#include "kontaro/payroll/RezultatiObracuna.h"

namespace kontaro {

class Tfm3100900OpDoprinosi : public TfmRezultatiObracuna {
public:
    explicit Tfm3100900OpDoprinosi(TComponent* AOwner);
};

}  // namespace kontaro
