#pragma once
// The list of tax groups by tariff or description: tariff, rate, description, account.

#include "kontaro/common/IspisPopisa.h"
#include "kontaro/common/_0010000Func.h"

namespace kontaro {

class Tfm1500402PorPrometRepUpit;

class Tfm1500401porPrometRep {
public:
    explicit Tfm1500401porPrometRep(const Tfm1500402PorPrometRepUpit& upit);

private:
    TData podaci_;

public:
    TIspisPopisa ispis;
};

}  // namespace kontaro
