#pragma once
// The switches of one group, program level (`prekid`) or firm level
// (`prekidPar`, " za partnera"): a switch row shows its current value; a
// click or Enter on one of its allowed values saves it at once under the
// level's lock table. At program level the switches the running program
// keeps in globals (picker exit, next field after a pick, sounds) take
// effect at once.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

namespace kontaro {

// What a level of switches works on.
struct RazinaPrekidaca {
    std::string prekid;       // component name: "Prekid" / "PrekidPar"
    std::string vrijednosti;  // "Vri_prekid" / "Vri_prekidPar"
    std::string brava;        // "LockSkupne" / "LockSkupnePar"
    const std::string* put;   // &PutSkupne / &PutSkupnePar
    std::string dodatak;      // "" / " za partnera"
    bool globalne;            // program level: keeps the program's globals in step
};
const RazinaPrekidaca& RazinaPrograma();
const RazinaPrekidaca& RazinaPartnera();

class Tfm0004300Prekid : public TForm, public IGrupaPrekidaca {
public:
    explicit Tfm0004300Prekid(TComponent* AOwner, const RazinaPrekidaca& razina = RazinaPrograma());

    void PokreniGrupu(const std::string& Grupa, const std::string& Naslov) override;

    TDBNavigator* DBNavigator1;
    TDBGrid* DBGrid1;  // the switches
    TDBGrid* DBGrid2;  // the allowed values of the current one
    TPanel* paTipke;
    TBitBtn* bbIzlaz;

    TTable* Prekidi() const { return Tablica(prikaz_, razina_.prekid); }
    TTable* Vrijednosti() const { return Tablica(prikaz_, razina_.vrijednosti); }
    // Sets the shown switch to the chosen value (a click or Enter in DBGrid2).
    void PostaviPrekidac();

private:
    static TTable* Tablica(const TData& d, const std::string& ime) { return d.Tablica("ta" + ime); }
    void PokaziVrijednost();
    void IzracunajVrijednost();

    const RazinaPrekidaca& razina_;
    TData prikaz_, rad_;
};

class Tfm0004800PrekidPar : public Tfm0004300Prekid {
public:
    explicit Tfm0004800PrekidPar(TComponent* AOwner) : Tfm0004300Prekid(AOwner, RazinaPartnera()) {}
};

// All switches of a level in an editable grid (the designer's), no checks and no lock.
class Tfm0004200PrekidPopis : public TForm {
public:
    explicit Tfm0004200PrekidPopis(TComponent* AOwner, const RazinaPrekidaca& razina = RazinaPrograma());
    TDBNavigator* DBNavigator1;
    TDBGrid* DBGrid1;
    TEdit* edTraziNaziv;

private:
    const RazinaPrekidaca& razina_;
    TData podaci_;
};

class Tfm0004700PrekidParPopis : public Tfm0004200PrekidPopis {
public:
    explicit Tfm0004700PrekidParPopis(TComponent* AOwner) : Tfm0004200PrekidPopis(AOwner, RazinaPartnera()) {}
};

}  // namespace kontaro
