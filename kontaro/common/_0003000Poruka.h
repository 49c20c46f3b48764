#pragma once
// The one message box of the program: every question, warning and error goes
// through PorukaDlg. It plays the sound of its kind, shows the kind's icon, can
// answer itself after a count-down and offers one to ten buttons.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Notebook.h"

#include <string>
#include <vector>

namespace kontaro {

class Tfm0003000Poruka : public TForm {
public:
    explicit Tfm0003000Poruka(TComponent* AOwner);

    TPanel* paTipke;
    TButton* bb[10];
    TScrollBox* spaTekst;
    TImage* imgSlika;
    TLabel* lbVrijeme;
    TLabel* lbPoruka;
    TTimer* Timer1;
    std::string Ikona;  // the icon file of the kind
    int Odgovor = 0;
    int Sekunde = 0;

    void Timer1Timer(TObject* Sender);

    static constexpr int kSirina = 447;
    static constexpr int kVisina = 265;              // designed client height
    static constexpr int kVanjskaVisina = 265 + 24;  // with the caption bar
    static constexpr int kVisinaPoruke = 16;         // designed height of lbPoruka
};

// Title elements: [0] caption (empty: the product title), [1] kind
// ("obavijest", "greska", "upozorenje", ... or any sound event), [2] count-down
// seconds. Returns the button pressed (1-10), 1 when the count-down ran out,
// 0 when the box was closed otherwise.
int PorukaDlg(const std::vector<std::string>& naslov, const std::vector<std::string>& tipke, const std::string& poruka);

// The icon file of a kind (in PutPrograma + "Grafika\").
std::string IkonaVrste(const std::string& vrsta);
// Window height for a number of buttons, in tenths of the designed outer height.
int VisinaPoruke(int brojTipki);
// The label's height for a text wrapped at the label's width (13-pixel Arial).
int VisinaTeksta(const std::string& tekst, int sirina);

}  // namespace kontaro
