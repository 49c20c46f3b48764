#pragma once
// The list of classifications in code order, all or from one code to
// another (every code beginning with the upper bound included).

#include "kontaro/common/IspisPopisa.h"
#include "kontaro/common/_0010000Func.h"

namespace kontaro {

class Tfm1500901KlasRepUpit;

class Tfm1500902KlasRep {
public:
    explicit Tfm1500902KlasRep(const Tfm1500901KlasRepUpit& upit);

private:
    TData podaci_;

public:
    TIspisPopisa ispis;
};

}  // namespace kontaro
