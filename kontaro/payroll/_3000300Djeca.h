#pragma once
// The children of the firm's employees (`djeca` of the firm directory, "Djeca
// djelatnika"), each employee's together by name; opened from the menu or
// from one employee, whose first child it then selects.

#include "kontaro/common/Registar.h"

namespace kontaro {

class Tfm3000300Djeca : public TfmRegistar {
public:
    explicit Tfm3000300Djeca(TComponent* AOwner);

    // The entry with the employee as its extra value: his first child is selected.
    void Pokreni(const UlazForme& ulaz) override;
    void bbIzmjenaClick(TObject* Sender) override;

    PoljeSifre radnik, spol;
    TDBCheckBox* cbOsiguran;

protected:
    void Zadano() override;
    void Provjere() override;
    void Trazi(const std::string& tekst) override;
    void Ispis() override;
    TWinControl* PoljeNaziva() const override;

private:
    Variant StaroIme;
};

}  // namespace kontaro
