#pragma once
// The payroll run ("Obračun plaća djelatnika"): a pay period calculated for the
// whole firm, one business unit or one employee under the firm's `_lockOp`,
// with progress, stop between employees and the run's notes, which stay with
// the period. Each employee is calculated by `ObracunDjelatnika`, whole or not
// at all. The same window runs the firm's contributions on pay.

#include "kontaro/data/_1010000Data.h"
#include "kontaro/payroll/OkvirObracuna.h"

#include <memory>
#include <string>

namespace kontaro {

class ObracunDjelatnika;

class Tfm3101100ObracunPlace : public TfmOkvirObracuna {
public:
    explicit Tfm3101100ObracunPlace(TComponent* AOwner);
    ~Tfm3101100ObracunPlace() override;

    TRadioGroup* rgKriterij1;
    TLabel *lbRazdoblje, *capJedinice, *capRadnik, *lbZabiljeske;
    TEdit *edRazdoblje, *edRazdobljeNaziv, *edJedinice, *edJediniceNaziv, *edRadnik, *edRadnikNaziv;
    TButton *btRazdoblje, *btJedinice, *btRadnik;
    TBitBtn *bbObracun, *bbObracunDoprinosa, *bbIspis, *bbIzlaz;
    TLabel *lbDjelatnik, *lbVrstaRada;

    TData PodaciObracun, PodaciPomocni;
    int BrojObracunatih = 0;

    void rgKriterij1Click(TObject* Sender);
    void bbObracunClick(TObject* Sender);
    // The firm's contributions on pay of the period: one row per contribution of type 2.
    void bbObracunDoprinosaClick(TObject* Sender);
    // The contributions on pay of the period on the main cursor, replacing the earlier ones
    // whole (one transaction); notes through the frame, a stop or an error leaves them as they were.
    void ObracunDoprinosaNaPlace();

private:
    // Checks 1 to 5 of a run, each with its message; the period and the employee are found.
    bool Provjere();
    // The contributions run's checks: the period known and not locked.
    bool ProvjereDoprinosa();
    void PrikaziRazdoblje();
    // One employee on the main cursor; a failure names him in the notes.
    void ObracunajDjelatnika();
    // The period's stored notes replaced by `tekst`, or followed by it (`dodaj`); errors ignored.
    void SpremiZabiljeske(const std::string& tekst, bool dodaj);

    std::unique_ptr<ObracunDjelatnika> obracun_;
    std::string neuspjeli_;  // the employee whose calculation failed
};

}  // namespace kontaro
