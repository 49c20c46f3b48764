#pragma once
// The list of every exchange rate by rate list, currency and date: the list's
// name, the units with the currency's short name ("100 HUF"), the rate in
// kuna and the day. Like the units' list it has no data set and asks for
// each rate itself, a run starting again at the first.

#include "kontaro/common/IspisPopisa.h"
#include "kontaro/common/_0010000Func.h"

#include <string>

namespace kontaro {

class Tfm1500602TecajRepUpit;

class Tfm1500601TecajRep {
public:
    explicit Tfm1500601TecajRep(const Tfm1500602TecajRepUpit& upit);

    // A rate's amount as the list prints it (",0.0000 kn").
    static std::string TekstTecaja(double iznos);

private:
    TData podaci_;

public:
    TIspisPopisa ispis;

private:
    // The name (or short name) of code `sifra` of code list `popis`; empty when unknown.
    std::string NazivSifre(const char* popis, int sifra, const char* polje) const;
};

}  // namespace kontaro
