#pragma once
// The firm's employees (`radnici` of the firm directory, "Popis djelatnika"):
// the personnel file in five sections of one scrolling screen page, with jump
// buttons above it; register and the picker of employee codes. A code taken
// meanwhile is replaced by the next free one with a message, and the next
// "Spremi" stores the employee. An employee with payroll rows is not deleted.

#include "kontaro/common/Registar.h"

#include <array>

class TDBRichEdit;

namespace kontaro {

class Tfm3000100Radnici : public TfmRegistar {
public:
    explicit Tfm3000100Radnici(TComponent* AOwner);

    void bbIzmjenaClick(TObject* Sender) override;
    // "&1 Osobni" .. "&5 Ostalo": the screen page with section `odjeljak` (0-4) at its top.
    void PrikaziOdjeljak(int odjeljak);

    TPanel* paOdjeljci;
    TButton *btOsobniTop, *btStanovanjeTop, *btPosaoTop, *btDokumentiTop, *btOstaloTop;
    TPanel* lbPrezimeIme;
    TBevel *bevStanovanje, *bevPosao, *bevDokumenti, *bevOstalo;
    TButton* btDjeca;
    TDBRichEdit* deZabiljeska;
    PoljeSifre spol, opcinaRodjenja, drzavljanstvo, nacionalnost, obiteljskoStanje, opcinaStan, kvalifikacija, jedinica,
        posao, posao2, radniOdnos, prestaoNacin, opcinaRadne, nacinIsplate;
    // The scroll position of each section's heading, taken when the window is made.
    std::array<int, 5> PolozajiOdjeljaka{};

protected:
    void Zadano() override;
    void Provjere() override;
    void NakonStanja(bool uredjuje) override;
    bool MozeBrisati() override;
    void Ispis() override;

private:
    void NapraviEkran();
    void OsvjeziZaglavlje();
    void PrimijeniSpol();
    Variant StaroIme;
};

}  // namespace kontaro
