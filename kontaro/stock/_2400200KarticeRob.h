#pragma once
// The stock cards ("Robno knjigovodstvo - pregled kartica"): the articles on
// top (every one, or only those with lines in the warehouse), the card of the
// article in hand in the chosen warehouse below with its heads' columns and
// the reversed documents' red "DA", the card's turnover (on every move while
// "Automatski izračun prometa kartice" is ticked) and the article's automatic
// stock beside it; the stock documents' windows and the reports. It only reads.

#include "kontaro/common/PanelPrometa.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/stock/KarticeRobe.h"
#include "kontaro/stock/PregledRobe.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace kontaro {

class Tfm2400200KarticeRob : public TForm {
public:
    explicit Tfm2400200KarticeRob(TComponent* AOwner);
    ~Tfm2400200KarticeRob() override;

    TComboBox *cbSkladiste, *cbTrazi;
    TBitBtn* btSkladiste;
    TRadioGroup *rgRedoslijedGlava, *rgRedoslijedStavke;
    TCheckBox *cbAutoPrometKartice, *cbSamoKarticePromet;
    TEdit* edTrazi;
    TDBNavigator* DBNavigator1;
    TDBGrid *grdRoba, *grdStavke;
    TBitBtn *bbPrimke, *bbOtpremnice, *bbIzdatnice, *bbMedjuskladisnice, *bbIspis, *bbIzlaz, *bbPrometKartice;
    // The card's turnover: values and quantities in, out and their balances.
    TLabel *lbIznosUlaz, *lbIznosIzlaz, *lbIznosSaldo, *lbKolicinaUlaz, *lbKolicinaIzlaz, *lbKolicinaSaldo;
    // The article's automatic stock in the warehouse.
    TLabel *lbStanje, *lbCijena, *lbSaldoZalihe;

    TTable* Roba() const { return pregled_.taRoba; }
    TTable* Kartica() const { return pregled_.taStavrob; }
    int Skladiste() const { return skladiste_; }

    void cbSkladisteChange(TObject* Sender);
    void rgRedoslijedGlavaClick(TObject* Sender);
    void rgRedoslijedStavkeClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void cbSamoKarticePrometClick(TObject* Sender);
    void bbPrometKarticeClick(TObject* Sender);

private:
    void NapraviVrh();
    void NapraviKartice();
    // The card limited to (warehouse, article), on its last line.
    void OgraniciKarticu();
    // After a move to another article or warehouse: card, turnover, stock.
    void PrikaziArtikl();
    void PrikaziZalihu();
    void PonovoFiltriraj();
    Variant TekuciArtikl() const;

    TData pregled_;  // the grids, the labels' stock rows and the registers
    TData promet_;   // the card's lines the turnover walks
    TData trazi_;    // the search and the filter's look-ups
    std::unique_ptr<TIzracunRobe> izracun_;
    int skladiste_ = 0;
    bool spreman_ = false;
};

}  // namespace kontaro
