#pragma once
// The catalogue of articles and services as the request asks: by code, name
// or classification, all or a range, copies as requested. Each row: code,
// name, unit, "artikl" or "usluga", catalogue number, tariff ("TB1 25%") and
// minimum and maximum stock; the extended print adds a band under each with
// the producer, bar code, classification and long description ("." when none).

#include "kontaro/common/IspisPopisa.h"
#include "kontaro/common/_0010000Func.h"

namespace kontaro {

class Tfm1501001RobaRepUpit;

class Tfm1501002RobaRep {
public:
    explicit Tfm1501002RobaRep(const Tfm1501001RobaRepUpit& upit);

private:
    TData podaci_;

public:
    TIspisPopisa ispis;
    report::TQRChildBand* qrbProsireni = nullptr;

private:
    std::string Jedinica() const;
    std::string Tarifa() const;
    std::string Proizvodjac() const;
};

}  // namespace kontaro
