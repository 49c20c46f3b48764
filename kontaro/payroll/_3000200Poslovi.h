#pragma once
// The firm's jobs (`poslovi` of the firm directory, "Popis poslova
// djelatnika"): points, holders needed and qualification; register and the
// picker of an employee's jobs. A code taken meanwhile is replaced by the next
// free one and that save fails, so the next "Spremi" stores the job.

#include "kontaro/common/Registar.h"

namespace kontaro {

class Tfm3000200Poslovi : public TfmRegistar {
public:
    explicit Tfm3000200Poslovi(TComponent* AOwner);

    PoljeSifre kvalifikacija;

protected:
    void Provjere() override;
    void Ispis() override;
};

}  // namespace kontaro
