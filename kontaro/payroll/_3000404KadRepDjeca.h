#pragma once
// The list of the employees' children: by parent and name, all of them or
// the children of a range of employee codes.

#include "kontaro/payroll/KriterijiIspisa.h"
#include "kontaro/payroll/ObrazacPlace.h"

namespace kontaro {

class Tfm3000404KadRepDjeca : public TObrazacPlace {
public:
    explicit Tfm3000404KadRepDjeca(const KriterijiIspisa& k);
};

}  // namespace kontaro
