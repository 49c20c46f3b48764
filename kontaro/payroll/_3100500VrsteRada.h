#pragma once
// The work types of the pay rows, shared by all firms (`VrsteRada`, "Vrste
// rada kod obračuna plaća"): kind of pay, work group, coefficient, calculation
// type, periods of the average and the income-tax base. Codes below 501 come
// with the program: only user 0 types codes, takes codes below 501 for new
// work types and deletes them; everyone else gets 501 or more and cannot
// delete those. Saves hold `_lockSkupne`.

#include "kontaro/payroll/RegistarPlace.h"

class TDBCheckBox;

namespace kontaro {

class Tfm3100500VrsteRada : public TfmRegistarPlace {
public:
    explicit Tfm3100500VrsteRada(TComponent* AOwner);

    // The first code of the work types users add themselves.
    static constexpr int kPrvaKorisnicka = 501;

    PoljeSifre tipRada, skupinaRada, tipObracuna;
    TDBCheckBox* cbOsnovicaZaDohodak;

protected:
    Variant NoviKljuc() override;
    void Zadano() override;
    void Provjere() override;
    bool MozeBrisati() override;
    void Ispis() override;
};

}  // namespace kontaro
