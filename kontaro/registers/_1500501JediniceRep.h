#pragma once
// The list of the current firm's business units by code or name. The report
// has no data set: it asks for each line itself (CitajRedom), the first
// request of a run taking the first unit, each later one the next.

#include "kontaro/common/IspisPopisa.h"
#include "kontaro/common/_0010000Func.h"

namespace kontaro {

class Tfm1500502JediniceRepUpit;

class Tfm1500501JediniceRep {
public:
    explicit Tfm1500501JediniceRep(const Tfm1500502JediniceRepUpit& upit);

private:
    TData podaci_;

public:
    TIspisPopisa ispis;
};

}  // namespace kontaro
