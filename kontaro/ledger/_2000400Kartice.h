#pragma once
// The account cards browser ("Glavna knjiga - pregled kartica"): the chart of
// accounts (only those with items, or every analytic one) and, for the
// account in hand, its card with the posting's document, its turnover and
// balance; the turnover of the whole journal on request. It only reads.

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm2000400Kartice : public TForm {
public:
    explicit Tfm2000400Kartice(TComponent* AOwner);
    ~Tfm2000400Kartice() override;

    TBitBtn *bbIspis, *bbIzlaz;
    TRadioGroup* rgRedoslijed;
    TCheckBox *cbAutoPrometKartice, *cbSamoKarticePromet;
    TDBNavigator* DBNavigator1;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TStatusBar* sb;
    TPageControl* PageControl;
    TDBGrid *grdGlava, *grdStavke;
    TLabel *lbUkupnoDugujePregled, *lbUkupnoPotrazujePregled, *lbSaldoDug, *lbSaldoPot;
    TLabel *lbDnevnikDuguje, *lbDnevnikPotrazuje;
    TBitBtn *bbPrometKartice, *bbPrometDnevnika;

    void FormActivate(TObject* Sender);
    void rgRedoslijedClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void cbSamoKarticePrometClick(TObject* Sender);
    void bbPrometKarticeClick(TObject* Sender);
    void bbPrometDnevnikaClick(TObject* Sender);

    TTable* Konta() const { return pregled_.taKonta; }
    TTable* Kartica() const { return pregled_.taStavGk; }

private:
    void NapraviProzor();
    void NapraviStranicu();
    void IzracunajDokument();

    TData pregled_;  // the accounts, the card as their detail, heads and codes for its document column
    TData promet_;   // sums of one card and of the journal
    TData filtar_;   // whether an account has any item
};

}  // namespace kontaro
