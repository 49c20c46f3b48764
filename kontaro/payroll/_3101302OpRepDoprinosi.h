#pragma once
// The list of contributions: all of them or a range of order numbers, in
// order-number order, with their type, work group and rate.

#include "kontaro/payroll/KriterijiIspisa.h"
#include "kontaro/payroll/ObrazacPlace.h"

namespace kontaro {

class Tfm3101302OpRepDoprinosi : public TObrazacPlace {
public:
    explicit Tfm3101302OpRepDoprinosi(const KriterijiIspisa& k);
};

}  // namespace kontaro
