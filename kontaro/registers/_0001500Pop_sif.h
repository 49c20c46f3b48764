#pragma once
// The catalogue of the code lists (`pop_sif`, "Popis šifrarnika"): one row a
// list with its title, the columns its values use, its protections and the
// first code for users; checks in the platform's plain message box; and its print.

#include "kontaro/common/Registar.h"

namespace kontaro {

class Tfm0001500Pop_sif : public TfmRegistar {
public:
    explicit Tfm0001500Pop_sif(TComponent* AOwner);

protected:
    void Provjere() override;
    void Trazi(const std::string& tekst) override;
    void Ispis() override;
    TWinControl* PoljeNaziva() const override { return Polje("Sifrarnik"); }

private:
    [[noreturn]] void Odbij(const std::string& tekst, TWinControl* kontrola);
};

// "Popis šifrarnika": every list by its key.
void Ispisi0001501Pop_sif();

}  // namespace kontaro
