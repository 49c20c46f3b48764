#pragma once
// The list of pay periods: all of them or a range of period codes, two lines
// a period (dates, name, hours and pay date; the pay figures and rates).

#include "kontaro/payroll/KriterijiIspisa.h"
#include "kontaro/payroll/ObrazacPlace.h"

namespace kontaro {

class Tfm3101301OpRepRazdoblja : public TObrazacPlace {
public:
    explicit Tfm3101301OpRepRazdoblja(const KriterijiIspisa& k);
};

// Number texts of the lists: the locale's thousands and decimals, "%" after a rate.
std::string TekstBroja(double broj, int decimala, bool tisuce = true);
std::string TekstStope(double stopa);

}  // namespace kontaro
