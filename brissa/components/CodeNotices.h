#pragma once
// The notices with which the code edits confirm renaming, creating and
// deleting a code, or report a missing one. Each is a small centred tool
// window with a red title panel, the code in a raised frame and its buttons;
// it beeps when shown. Each dialog is made on first use (owned by the
// application) and kept. They are shown with ShowModal, so a test answers
// them as kind "form" with the form's name ("Staro_Dlg", "Novo_Dlg",
// "Brisi_Dlg", "Nema_Dlg"); the title is the caption passed in, the text the
// code(s) shown.

#include <string>
#include <vector>

#include "brissa/components/FormX.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"

namespace brissa {

// What the four notices share: the title panel, the frame, the buttons.
class TCodeNoticeDlg : public TFormX {
public:
    // The texts below the title, one a line (the codes and the explanation).
    std::string ModalText() const override;

    TPanel* Naslov;      // the red title panel
    TBevel* Okvir;       // raised frame around the code
    TBitBtn* OKBtn;      // default, modal result OK
    TBitBtn* CancelBtn;  // cancel, modal result cancel (null in the missing-code notice)

protected:
    // `beep`: the MessageBeep sound played when the dialog shows.
    TCodeNoticeDlg(TComponent* AOwner, const std::string& name, const std::string& title, unsigned beep,
                   int clientHeight);
    TLabel* AddLabel(const std::string& name, int top, bool bold);
    // The buttons on one row at `top`; no cancel caption: one button that also answers Esc.
    void AddButtons(int top, const std::string& okCaption, const std::string& cancelCaption);

private:
    unsigned beep_;
    std::vector<TLabel*> texts_;
};

class TStaro_Dlg : public TCodeNoticeDlg {
public:
    explicit TStaro_Dlg(TComponent* AOwner);
    TLabel* StaraSifra;
    TLabel* NovaSifraText;  // "Nova šifra bi bila:"
    TLabel* NovaSifra;
};

class TNovo_Dlg : public TCodeNoticeDlg {
public:
    explicit TNovo_Dlg(TComponent* AOwner);
    TLabel* Sifra;
};

class TBrisi_Dlg : public TCodeNoticeDlg {
public:
    explicit TBrisi_Dlg(TComponent* AOwner);
    TLabel* Sifra;
};

class TNema_Dlg : public TCodeNoticeDlg {
public:
    explicit TNema_Dlg(TComponent* AOwner);
    TLabel* Sifra;
    TLabel* Objasnjenje;  // where a new code is made, word-wrapped
};

// True when the user chose "&Da, promijeni !".
bool PitajPromjenuSifre(const std::string& caption, const std::string& oldCode, const std::string& newCode);
// True for "&Da, kreiraj !".
bool PitajNovuSifru(const std::string& caption, const std::string& code);
// True for "&Da, obriši !".
bool PitajBrisanjeSifre(const std::string& caption, const std::string& code);
// Shows that the code does not exist; always true (Esc closes it like "&U redu").
bool JaviNemaSifre(const std::string& caption, const std::string& code);

}  // namespace brissa
