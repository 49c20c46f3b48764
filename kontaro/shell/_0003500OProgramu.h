#pragma once
// The about window, which also serves as the loading window at start-up.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <string>

namespace kontaro {

class Tfm0003500oprogramu : public TForm {
public:
    explicit Tfm0003500oprogramu(TComponent* AOwner);
    TPanel* paOkvir;
    TImage* imgSlika;
    TLabel* lbProizvod;
    TLabel* lbOpis;
    TLabel* Version;
    TLabel* lbMemorija;
    TLabel* PhysMem;
    TLabel* lbOpterecenje;
    TLabel* FreeRes;
    TLabel* lbMreza;
    TButton* bbOK;
    // With a text: no border, no OK button, 22 pixels lower (the text itself is not shown).
    void ucitavanje(const std::string& tekst);
};

// "ver 1.0 rel. dd.MM.yyyy hh:mm:ss": the version and the program file's date and time.
std::string TekstIzdanja();

}  // namespace kontaro
