#pragma once
// The list of municipalities as the request asks: by code or name, all or a
// range, each with its county and tax office as code and name.

#include "kontaro/common/IspisPopisa.h"
#include "kontaro/common/_0010000Func.h"

namespace kontaro {

class Tfm1501101OpcineRepUpit;

class Tfm1501102OpcineRep {
public:
    explicit Tfm1501102OpcineRep(const Tfm1501101OpcineRepUpit& upit);

private:
    TData podaci_;

public:
    TIspisPopisa ispis;
};

}  // namespace kontaro
