#pragma once
// The list of employees ("Popis djelatnika - skraćeni podaci"): by code, by
// surname or by unit (a heading per unit), those at work and/or those who
// left, one line an employee with job, qualification, unit and dates.

#include "kontaro/payroll/KriterijiIspisa.h"
#include "kontaro/payroll/ObrazacPlace.h"

namespace kontaro {

class Tfm3000401KadRepRadnicipop : public TObrazacPlace {
public:
    explicit Tfm3000401KadRepRadnicipop(const KriterijiIspisa& k);
};

// Code + " " + the name found under it in `tablica`, or code + `nema` when it is not there.
std::string SifraINaziv(TTable* tablica, const TField* sifra, const std::string& nema);
// Code + " " + name when found, else `inace`.
std::string NazivIliInace(TTable* tablica, const TField* sifra, const std::string& inace);
// Titula + " " + surname (+ " " + first name): the words that are there.
std::string ImeDjelatnika(TTable* radnici, bool sImenom);

}  // namespace kontaro
