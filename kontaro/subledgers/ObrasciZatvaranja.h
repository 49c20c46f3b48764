#pragma once
// The matching windows of the two ledgers: manual matching and automatic
// matching, customer and supplier side, each the one design with its side.
// They register themselves with the openers.

#include "kontaro/subledgers/AutoZatvaranje.h"
#include "kontaro/subledgers/RucnoZatvaranje.h"

namespace kontaro {

class Tfm2101000ZatvaranjeKup : public TfmRucnoZatvaranje {
public:
    explicit Tfm2101000ZatvaranjeKup(TComponent* o) : TfmRucnoZatvaranje(o, StranaKupci()) {}
};
class Tfm2201000ZatvaranjeDob : public TfmRucnoZatvaranje {
public:
    explicit Tfm2201000ZatvaranjeDob(TComponent* o) : TfmRucnoZatvaranje(o, StranaDobavljaci()) {}
};
class Tfm2101001AutoZatKup : public TfmAutoZatvaranje {
public:
    explicit Tfm2101001AutoZatKup(TComponent* o) : TfmAutoZatvaranje(o, StranaKupci()) {}
};
class Tfm2201001AutoZatDob : public TfmAutoZatvaranje {
public:
    explicit Tfm2201001AutoZatDob(TComponent* o) : TfmAutoZatvaranje(o, StranaDobavljaci()) {}
};

}  // namespace kontaro
