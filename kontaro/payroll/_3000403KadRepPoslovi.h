#pragma once
// The list of jobs: by code or by name, all of them or a range, with points,
// holders and the qualification they need.

#include "kontaro/payroll/KriterijiIspisa.h"
#include "kontaro/payroll/ObrazacPlace.h"

namespace kontaro {

class Tfm3000403KadRepPoslovi : public TObrazacPlace {
public:
    explicit Tfm3000403KadRepPoslovi(const KriterijiIspisa& k);
};

}  // namespace kontaro
