#pragma once
// The chart report: the accounts of a range, synthetic ones bold and larger
// the higher their level, each indented by level, a line above each new class.

#include "kontaro/common/IspisPopisa.h"
#include "kontaro/common/_0010000Func.h"

namespace kontaro {

class Tfm1500302KontaRepUpit;

class Tfm1500301KontaRep {
public:
    explicit Tfm1500301KontaRep(const Tfm1500302KontaRepUpit& upit);

private:
    TData podaci_;

public:
    TIspisPopisa ispis;
    report::TQRShape* qrsRazred;  // the line above a new class

private:
    void rbDetailBeforePrint(bool& ispisi);
    report::TQRDBText* konto_ = nullptr;
    double osnovnaVelicina_ = 9;
    char razred_ = 0;
    bool sintetika_ = true, analitika_ = true;
};

}  // namespace kontaro
