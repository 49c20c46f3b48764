#pragma once
// The program cards: the partners, each with the journal entries kept about
// it, optionally only the partners that have entries.

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/DBRichEdit.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm0005900KarticeProg : public TForm {
public:
    explicit Tfm0005900KarticeProg(TComponent* AOwner);
    ~Tfm0005900KarticeProg() override;

    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TRadioGroup* rgRedoslijed;
    TCheckBox* cbSamoKarticePromet;
    TDBNavigator* DBNavigator1;
    TDBGrid* grdGlava;
    TDBGrid* grdStavke;
    TDBRichEdit* deMemo;
    TDBRichEdit* deOpis;
    TBitBtn* bbIspis;
    TBitBtn* bbIzlaz;

    void FormActivate(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void rgRedoslijedClick(TObject* Sender);
    void cbSamoKarticePrometClick(TObject* Sender);
    void bbIspisClick(TObject* Sender);
    void bbIzlazClick(TObject* Sender);

    TTable* Partneri() const { return prikaz_.taPartneri; }
    TTable* Stavke() const { return prikaz_.taDneprog; }

private:
    TData prikaz_;    // partners by name and their journal entries as detail
    TData trazenje_;  // the search cursor and the filter's journal cursor
};

}  // namespace kontaro
