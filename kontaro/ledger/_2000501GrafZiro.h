#pragma once
// "Grafikon kretanja sredstava": for one ledger account (the giro account
// 1000 unless typed) and the business year, the inflow, outflow and balance
// period by period (days, weeks or months) as bars with their fitted curves
// (polynomials of degree 5 recomputed from the bars); the series, percentage
// marks, 3D view and background switched by check boxes; horizontal panning
// with the mouse; an animation that moves the visible periods on at one of
// three speeds; the chart printed in landscape. It only reads the ledger.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/ledger/KretanjeSredstava.h"
#include "platform/chart/ChartControl.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm2000501GrafZiro : public TForm {
public:
    explicit Tfm2000501GrafZiro(TComponent* AOwner);
    ~Tfm2000501GrafZiro() override;

    TEdit *edKonto, *edKontoNaziv;
    TButton* btKonto;
    TRadioGroup *rgPrikaz, *rgBrzina;
    TCheckBox *cbPriliv, *cbOdliv, *cbStanje, *cbLinPriliv, *cbLinOdliv, *cbLinStanje;
    TCheckBox *cbStopaPriliv, *cbStopaOdliv, *cbStopaStanje, *cb3d, *cbPodloga, *cbAnimacija;
    TBitBtn *bbIzracun, *bbIspis, *bbPromjenaPisaca, *bbIzlaz;
    chart::TChartControl* Chart1;
    TTimer* Timer1;
    chart::TBarSeries *serPriliv, *serOdliv, *serStanje;
    chart::TLineSeries *serLinPriliv, *serLinOdliv, *serLinStanje;

    void FormActivate(TObject* Sender);
    void bbIzracunClick(TObject* Sender);
    void bbIspisClick(TObject* Sender);
    void bbPromjenaPisacaClick(TObject* Sender);
    void rgBrzinaClick(TObject* Sender);
    void Timer1Timer(TObject* Sender);

    // The periods of the last calculation (0 before the first).
    int Perioda() const { return perioda_; }
    PrikazPo Prikaz() const;

private:
    void NapraviProzor();
    void NapraviPrekidace(TWinControl* roditelj);
    void NapraviGraf();
    // The display switches: series, marks, 3D and background follow their boxes.
    void PrimijeniPrekidace();

    TData podaci_;  // stavgk under "konto_datum", dnegk, konta, partneri
    int perioda_ = 0;
    PrikazPo izracunato_ = PrikazPo::mjesecima;
};

}  // namespace kontaro
