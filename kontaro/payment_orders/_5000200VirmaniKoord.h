#pragma once
// The coordinate editor of payment orders: one button per field of the form
// area at the field's stored position; in edit mode Alt + the arrows move
// the focused field (or all of them) one layout unit, and "Spremi" writes
// the positions of the active set back to `obrasci`.

#include <string>

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Notebook.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm5000200VirmaniKoord : public TForm {
public:
    explicit Tfm5000200VirmaniKoord(TComponent* AOwner);

    TLabel* lbAktivno;
    TBitBtn* bbIzmjena;
    TBitBtn* bbSpremi;
    TBitBtn* bbOdustani;
    TBitBtn* bbIzlaz;
    TLabel* lbUputa;
    TCheckBox* cbSvaPolja;
    TScrollBox* paVirman;
    TStatusBar* sb;

    static constexpr int kOznakaPolja = 100;  // Tag of a field button
    // The field button of that name (null when there is none).
    TButton* TipkaPolja(const std::string& polje) const;
    bool UIzmjeni() const { return bbSpremi->Enabled(); }
    const std::string& Skup() const { return skup_; }

private:
    void bbIzmjenaClick(TObject* Sender);
    void bbSpremiClick(TObject* Sender);
    void bbOdustaniClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void ProcitajKoordinate();
    void NacinPregleda();
    void PrikaziPolozaj(const TControl* tipka);

    TData prekidi_;  // prekid and _lockSkupne
    TData pisanje_;  // obrasci, written
    TData citanje_;  // obrasci, read
    std::string skup_;
};

}  // namespace kontaro
