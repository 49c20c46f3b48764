#pragma once
// The date picker: one modal dialog made at start-up and reused by every
// date button of the suite. A caller sets the date, shows the dialog
// modally and, on 1 (O&K, Enter or a double-click on a day), reads the
// chosen date; 2 (Odustani) or closing means none. Escape does nothing.
//
// The callers' pattern is one helper, IzaberiDatum: the field's date (today
// when it holds none), the dialog, the chosen date written back only on 1,
// and the focus back on the field in every case.

#include "platform/base/DateTime.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TCustomEdit;
class TField;

namespace kontaro {

class Tfm0003100IzaberiDatum : public TForm {
public:
    explicit Tfm0003100IzaberiDatum(TComponent* AOwner);

    void PostaviDatum(TDateTime Datum);
    TDateTime IzabraniDatum() const;

    TCalendar* Calendar1;
    TLabel* TitleLabel;
    TSpeedButton* PrevMonthBtn;
    TSpeedButton* NextMonthBtn;
    TButton* OkBtn;
    TButton* CancelBtn;

    void Calendar1Change(TObject* Sender);
    void Calendar1DblClick(TObject* Sender);
    void PrevMonthBtnClick(TObject* Sender);
    void NextMonthBtnClick(TObject* Sender);

private:
    void KorakMjeseca(int korak);
};

// The picker of the program: the one made at start-up, else made now.
Tfm0003100IzaberiDatum& ProzorDatuma();

// A date button's handler: for a plain edit (its text in the short date
// format) or a data-aware field shown by `kontrola`.
void IzaberiDatum(TCustomEdit* edit);
void IzaberiDatum(TField* polje, TWinControl* kontrola);

}  // namespace kontaro
