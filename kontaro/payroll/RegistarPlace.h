#pragma once
// What the payroll's shared registers (surtax, contributions, work types) have
// alike: a numbered code kept in the shared tables under `_lockSkupne`, a code
// taken meanwhile becoming the next free one without a message, a unique name,
// and the checks of the code and the name before a save.

#include "kontaro/common/Registar.h"

#include <string>

namespace kontaro {

// The description of a shared payroll register of `tablica` with its caption
// and help context; searching and ordering are each register's own.
OpisRegistra OpisRegistraPlace(const std::string& tablica, const std::string& naslov, int helpContext);

class TfmRegistarPlace : public TfmRegistar {
protected:
    using TfmRegistar::TfmRegistar;

    // The code typed and still free, and the name typed and no other record's.
    void ProvjeriSifruINaziv();
    // The rate field "Stopa" (three decimals) at `vrh` with its "%" beside it.
    TDBEdit* DodajStopu(int vrh);
    // The rate above zero.
    void ProvjeriStopu();
};

}  // namespace kontaro
