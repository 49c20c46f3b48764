#pragma once
// "Pregled blagajničkih dnevnika": every cash journal of the business year
// with its period, turnover and whether the ledger holds it ("PS" for the
// opening balance, "DA", "ne"). Read-only: the browsing half of a register,
// re-read whenever the window becomes active.

#include "kontaro/common/Registar.h"

namespace kontaro {

class Tfm2300400Blag : public TfmRegistar {
public:
    explicit Tfm2300400Blag(TComponent* AOwner);
    ~Tfm2300400Blag() override;

protected:
    void Trazi(const std::string& tekst) override;
    void Ispis() override;
    Variant IzabraniKljuc() override;
    void NakonAktiviranja() override;
    void NakonStanja(bool uredjuje) override;

private:
    void IzracunajDnevnik();
};

}  // namespace kontaro
