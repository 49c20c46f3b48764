#pragma once
// The stock journal ("Robno knjigovodstvo - pregled dnevnika"): the documents
// of the chosen warehouse in the year, by posting or date, with the reversed
// ones' red "DA", their values and counterparts, the lines of the document in
// hand below; found by posting, by date or by kind and number ("dokument;broj");
// the whole journal's turnover on request. It opens on the newest posting and
// only reads.

#include "kontaro/common/PanelPrometa.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/stock/PregledRobe.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace kontaro {

class Tfm2400300DnevnikRob : public TForm {
public:
    explicit Tfm2400300DnevnikRob(TComponent* AOwner);
    ~Tfm2400300DnevnikRob() override;

    TComboBox *cbSkladiste, *cbTrazi;
    TBitBtn* btSkladiste;
    TRadioGroup* rgRedoslijed;
    TEdit* edTrazi;
    TDBNavigator* DBNavigator1;
    TDBGrid *grdGlave, *grdStavke;
    TBitBtn *bbKartice, *bbPrimke, *bbOtpremnice, *bbIzdatnice, *bbMedjuskladisnice, *bbIspis, *bbIzlaz;
    PanelPrometa promet;

    TTable* Glave() const { return pregled_.taDnerob; }
    TTable* Stavke() const { return pregled_.taStavrob; }
    int Skladiste() const { return skladiste_; }

    void cbSkladisteChange(TObject* Sender);
    void rgRedoslijedClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void bbPrometDnevnikaClick(TObject* Sender);

private:
    void NapraviTipke(TWinControl* panel);
    void NapraviStavke(TWinControl* stranica);
    void OgraniciGlave();
    void OcistiPromet();

    TData pregled_;  // both grids, the lines a detail of the heads
    TData promet_;   // the journal the turnover walks
    TData trazi_;    // the searches
    std::unique_ptr<TIzracunRobe> izracun_;
    int skladiste_ = 0;
};

}  // namespace kontaro
