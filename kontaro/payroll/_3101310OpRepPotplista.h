#pragma once
// The signature list of a period for one kind of payment ("Potpisna lista
// djelatnika - GOTOVINA", ...): a numbered line per employee whose part of
// that kind is not 0, its amount (when asked for) and room to sign, and the
// total; the whole firm or one unit, by surname; the lines doubled in height
// when asked for.

#include "kontaro/payroll/IspisIsplate.h"

namespace kontaro {

class Tfm3101310OpRepPotplista : public TListaIsplate {
public:
    explicit Tfm3101310OpRepPotplista(const KriterijiIsplate& k);

    // The total of the last run.
    Currency Ukupno() const { return ukupno_; }

private:
    Currency ukupno_;
};

// The heading of a kind of payment: "GOTOVINA", "TEKUĆI RAČUN", "ŠTEDNA KNJIŽICA", "BONOVI".
const char* NaslovVrsteIsplate(VrstaIsplate vrsta);

}  // namespace kontaro
