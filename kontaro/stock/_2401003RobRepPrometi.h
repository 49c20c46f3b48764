#pragma once
// The turnovers and balances of the article cards ("Prometi i salda
// kartica"): one line per chosen article with items in the range asked, its
// quantities and values in and out with the stock and the value balance, and
// the report's value totals. An article whose stock comes out at zero is left
// out unless asked for.

#include "kontaro/stock/IzvjestajKarticaRobe.h"
#include "platform/report/QuickRep.h"

#include <memory>

namespace kontaro {

class Tfm2401003RobRepPrometi : public TIzvjestajKarticaRobe {
public:
    explicit Tfm2401003RobRepPrometi(const KriterijiKarticaRobe& k);
    ~Tfm2401003RobRepPrometi() override;

    // The report's totals and printed lines of the last run.
    const PrometArtikla& Ukupno() const { return ukupno_; }
    int BrojArtikala() const { return artikala_; }

private:
    void rbDetailBeforePrint(bool& ispisi);

    PrometArtikla ukupno_;
    int artikala_ = 0;
    report::TQRLabel *artikl_, *jedmj_, *ulaz_, *izlaz_, *stanje_, *iznosUlaz_, *iznosIzlaz_, *iznosSaldo_;
    report::TQRLabel *ukuIznosUlaz_, *ukuIznosIzlaz_, *ukuSaldo_;
};

}  // namespace kontaro
