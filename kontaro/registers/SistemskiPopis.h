#pragma once
// The plain register of a system-directory table keyed by its name
// (`naziv`): the settings and the event sounds. No numbering, no lock, no
// picker; closing drops an unsaved edit; the search finds the nearest name.

#include "kontaro/common/Registar.h"

namespace kontaro {

class TfmSistemskiPopis : public TfmRegistar {
protected:
    // `vrstaPoruke`: the kind the check messages show ("" none).
    TfmSistemskiPopis(TComponent* AOwner, const std::string& tablica, const std::string& naslov,
                      const std::string& indeks, int velicina, std::string vrstaPoruke);
    void Provjere() override;
    void Trazi(const std::string& tekst) override;

private:
    std::string vrstaPoruke_;
};

}  // namespace kontaro
