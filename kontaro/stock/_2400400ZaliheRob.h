#pragma once
// The automatic stock view ("pregled automatskog stanja zaliha artikala"):
// the firm's articles with their quantity and average price in the chosen
// warehouse, the on-stock filter, the search by name or code, the rebuild and
// the reports opened from it, and "Brisanje evidencije", which empties the
// automatic stock of every warehouse under the goods lock.

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm2400400ZaliheRob : public TForm {
public:
    explicit Tfm2400400ZaliheRob(TComponent* AOwner);
    ~Tfm2400400ZaliheRob() override;

    TComboBox *cbSkladiste, *cbTrazi;
    TBitBtn* btSkladiste;
    TRadioGroup* rgRedoslijedGlava;
    TCheckBox* cbSamoKarticePromet;
    TEdit* edTrazi;
    TDBNavigator* DBNavigator1;
    TDBGrid* grdRoba;
    TStatusBar* sb;
    TBitBtn *bbUskladjivanje, *bbBrisanje, *bbIspis, *bbIzlaz;

    TTable* Roba() const { return pregled_.taRoba; }
    int Skladiste() const { return skladiste_; }

    void cbSkladisteChange(TObject* Sender);
    void rgRedoslijedGlavaClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void cbSamoKarticePrometClick(TObject* Sender);
    void bbBrisanjeClick(TObject* Sender);
    void bbIspisClick(TObject* Sender);

private:
    void NapraviVrh();
    void NapraviGrid();
    void IzracunajPolja(TDataSet& roba);
    // The article's row of the current warehouse, or none.
    bool NadjiZalihu(const Variant& sifra) const;
    void PonovoFiltriraj();

    TData pregled_;  // the grid's articles, their stock rows, the registers, the lock
    TData trazi_;    // a second cursor on the articles for the search
    int skladiste_ = 0;
    bool imaSkladiste_ = false;
};

}  // namespace kontaro
