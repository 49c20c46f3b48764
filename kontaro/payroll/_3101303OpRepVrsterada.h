#pragma once
// The list of work types: by code or by name, all of them or a range of the
// chosen order, with kind, work group, coefficient, calculation type,
// periods back and the income-tax flag.

#include "kontaro/payroll/KriterijiIspisa.h"
#include "kontaro/payroll/ObrazacPlace.h"

namespace kontaro {

class Tfm3101303OpRepVrsterada : public TObrazacPlace {
public:
    explicit Tfm3101303OpRepVrsterada(const KriterijiIspisa& k);
};

}  // namespace kontaro
