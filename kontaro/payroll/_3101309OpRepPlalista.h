#pragma once
// The pay list of a period ("Platna lista djelatnika", landscape): a numbered
// line per employee with a result for the period, eleven amounts of his result
// row, and the totals under them; the whole firm or one unit, by surname.

#include "kontaro/payroll/IspisIsplate.h"

#include <array>

namespace kontaro {

class Tfm3101309OpRepPlalista : public TListaIsplate {
public:
    explicit Tfm3101309OpRepPlalista(const KriterijiIsplate& k);

    static constexpr int kIznosa = 11;
    // The totals of the last run, in the columns' order.
    const std::array<Currency, kIznosa>& Ukupno() const { return ukupno_; }

private:
    std::array<Currency, kIznosa> ukupno_{};
};

}  // namespace kontaro
