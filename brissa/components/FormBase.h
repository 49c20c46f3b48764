#pragma once
// The form bases of the point-of-sale program: one keyboard map for every
// working form (Enter goes on, Esc leaves, Ctrl and Alt with the arrows move
// the focus, Enter presses buttons), the resource guard around creation, the
// designed width kept, and the housekeeping of showing, closing and freeing
// (tables saved and closed, the field-help window hidden).
//
// TMyForm takes the form's events for itself; a form assigns its own
// handlers to the members of the same name declared here (OnKeyDown,
// OnClose, ...), which the base calls after (OnKeyDown: before) its work.
// The form's tables are listed with DodajTablicu, in the order the form
// makes them (the form-table routines walk them from the last).

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <vector>

namespace brissa {

class TMyTable;

// The library's own data-aware controls and its grid do their own Enter and
// arrow handling; the form-level map leaves them alone.
class TPosDataControl {
public:
    virtual ~TPosDataControl() = default;
    // The show hook: called when the control starts showing, and again with
    // SkrivanjeUTijeku set when it stops (descendants before their parents).
    virtual void ObradiPrikaz() {}
};

// Set while the hide calls of the show hook are delivered.
extern bool SkrivanjeUTijeku;
// Delivers the show hook to a control and everything on it.
void DostaviPrikaz(TWinControl* control, bool showing);

// True when the last key-down of a form was handled in full (the Enter
// character that follows it is not turned into a focus move as well).
extern bool TipkaObradena;

class TMyForm : public TForm {
public:
    explicit TMyForm(TComponent* AOwner);
    ~TMyForm() override;

    // The designer's handlers.
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyDown;
    TNotifyEvent OnActivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnShow;
    TNotifyEvent OnResize;

    TWinControl* PrvaKontrola = nullptr;
    int SirinaKlijenta = 0;
    int VisinaKlijenta = 0;
    bool SlobodnaSirina = false;
    bool SlobodnaVisina = true;

    // Ends construction: to be called by a derived form once its controls
    // exist (the sizes, the first control and the counters are taken here).
    void ZavrsiKreiranje();

    // The form's tables, in the order the form makes them.
    void DodajTablicu(TMyTable* table);
    const std::vector<TMyTable*>& Tablice() const { return tablice_; }

    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyPress(TObject* Sender, TChar& Key);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void FormResize(TObject* Sender);

private:
    std::vector<TMyTable*> tablice_;
    int counted_ = 0, countedComponents_ = 0;
    bool constructed_ = false;
};

// The application's working forms.
class TMyFormX : public TMyForm {
public:
    using TMyForm::TMyForm;
};

// A button whose arrows move the focus to the nearest control that way; Tag bit 30 set.
class TMyBitBtn : public TBitBtn {
public:
    explicit TMyBitBtn(TComponent* AOwner);

protected:
    void KeyDown(WORD& key, TShiftState shift) override;
    bool WantsKey(WORD key, TShiftState shift) const override;
};

// A check box whose arrows move the focus and whose Enter fires OnReturn.
class TMyCheckBox : public TCheckBox {
public:
    using TCheckBox::TCheckBox;
    TNotifyEvent OnReturn;

protected:
    void KeyDown(WORD& key, TShiftState shift) override;
    bool WantsKey(WORD key, TShiftState shift) const override;
};

// The shared key handling a form calls from its OnKeyDown (first: Ctrl+Home,
// last: Ctrl+End and Ctrl+Enter; reverse swaps Left and Right in a data grid).
bool ObradiTipke(TCustomForm* form, WORD& key, TShiftState shift, TWinControl* first, TWinControl* last, bool reverse);
bool ObicnaKontrola(TCustomForm* form);
bool EnterKaoTab(TCustomForm* form, TChar& key);
void OznaciTekst(TWinControl* control);
int BrojKontrola(TControl* control);
// The yellow and red flash of F11 on a control: three times each colour
// pair, a tick of the clock apiece.
void OznaciFokus(TWinControl* control);
// One step of the flash on a control's client area of w x h: frame and cross
// in `line`, the centred circle filled with `fill`.
void NacrtajBljesak(HDC dc, int w, int h, COLORREF line, COLORREF fill);

}  // namespace brissa
