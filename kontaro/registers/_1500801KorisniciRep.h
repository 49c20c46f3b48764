#pragma once
// The list of users: every user by name with his code and the name of his
// type (never a password), on the suite's list print.

#include "kontaro/common/IspisPopisa.h"
#include "kontaro/common/_0010000Func.h"

#include <string>

namespace kontaro {

class Tfm1500801KorisniciRep {
public:
    explicit Tfm1500801KorisniciRep(const std::string& naslov);

    TData podaci;
    TIspisPopisa ispis;
};

}  // namespace kontaro
