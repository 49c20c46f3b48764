#pragma once
// A statement's layout: its rows in row-number order with label, kind, rule,
// text, the list they sum and "DA" where a negative amount prints as zero.

#include "kontaro/common/IspisPopisa.h"
#include "kontaro/common/_0010000Func.h"

namespace kontaro {

class Tfm1500701ZavracRepUpit;

class Tfm1500702ZavracRep {
public:
    explicit Tfm1500702ZavracRep(const Tfm1500701ZavracRepUpit& upit);

private:
    TData podaci_;

public:
    TIspisPopisa ispis;
};

}  // namespace kontaro
