#pragma once
// The dialog that sets the discount of every item of the document on screen
// ("Raspored/brisanje rabata"): a rate added to each item's discount, a total
// amount spread over the items, or every discount cleared, each under
// `_lockFakt`; after each run the calling window rereads the document and
// shows its new totals. Tfm2500401PredracuniRabat is the same dialog over a
// pro-forma's `pred` and `PredSt`.

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm2500300RacuniVP;

class Tfm2500301RacuniVpRabat : public TForm {
public:
    // `pozivatelj` is the window whose document the runs change; it rereads it after each.
    Tfm2500301RacuniVpRabat(TComponent* AOwner, Tfm2500300RacuniVP* pozivatelj);

    // The document the runs work on.
    void Pokreni(int Godina, int Broj);

    void bbIzracunClick(TObject* Sender);
    void bbBrisanjeClick(TObject* Sender);
    void bbIzlazClick(TObject* Sender);

    TMemo* Memo1;
    TRadioGroup* rgTipRabata;
    TEdit *edRabatStopa, *edRabatIznos;
    TBitBtn *bbIzracun, *bbBrisanje, *bbIzlaz;

protected:
    Tfm2500301RacuniVpRabat(TComponent* AOwner, Tfm2500300RacuniVP* pozivatelj, bool predracun);

private:
    void Napravi();
    TTable* Stavke() const { return predracun_ ? podaci_.taPredSt : podaci_.taIrnvSt; }
    // "račun" or "predračun" in the texts.
    std::string Dokument() const { return predracun_ ? "predračun" : "račun"; }
    void Zavrsi(const std::string& poruka);

    const bool predracun_;
    Tfm2500300RacuniVP* pozivatelj_;
    TData podaci_;
    Variant godina_, broj_;
};

class Tfm2500401PredracuniRabat : public Tfm2500301RacuniVpRabat {
public:
    Tfm2500401PredracuniRabat(TComponent* AOwner, Tfm2500300RacuniVP* pozivatelj)
        : Tfm2500301RacuniVpRabat(AOwner, pozivatelj, true)
    {}
};

}  // namespace kontaro
