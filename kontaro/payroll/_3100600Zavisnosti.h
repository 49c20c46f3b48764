#pragma once
// The dependencies of the calculation, shared by all firms (`zavisnosti`,
// "Zavisnosti kod pojedinih obračuna"): rows of up to five work-type codes,
// each column naming the work types whose amounts make one base (the
// averages of earlier and of the current period, the bonus, the five per cent
// for years, seniority). Edited directly in the grid with the full navigator;
// the names beside the codes are read-only, a code that is no work type shows
// none. Every post holds `_lockSkupne`.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/data/_1010000Data.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

namespace kontaro {

class Tfm3100600Zavisnosti : public TForm, public IUlazRegistra {
public:
    explicit Tfm3100600Zavisnosti(TComponent* AOwner);
    ~Tfm3100600Zavisnosti() override;

    void Pokreni(const UlazForme& ulaz) override;

    TPanel* paVrh;
    TDBNavigator* DBNavigator1;
    TDBGrid* DBGrid1;
    TPanel* paTipke;
    TBitBtn* bbIzlaz;
    TStatusBar* sb;

    TTable* Zavisnosti() const { return podaci_.taZavisnosti; }
    TCustomForm* Pozivatelj() const { return pozivatelj_; }

private:
    void PostaviStanje();
    void Otkljucaj();
    TData podaci_;
    TCustomForm* pozivatelj_ = nullptr;
    bool zakljucano_ = false;
};

}  // namespace kontaro
