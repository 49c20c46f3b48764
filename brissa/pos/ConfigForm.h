#pragma once
// The settings window of the cash register: the options A to L, the two
// printer ports, the eight receipt header lines, what the receipt shows and
// the register's number. It reads Vora.ini when it opens and writes it when
// it closes (there is no cancel); a register number that is not a whole
// number from 0 to 255 keeps it open with a message and changes nothing.

#include "brissa/components/FormBase.h"

#include <array>

namespace brissa {

class TConfigForm : public TMyForm {
public:
    explicit TConfigForm(TComponent* owner);

    TCheckBox* xPovezanost;
    TCheckBox* xSupervisor;
    TCheckBox* xMultiUser;
    TCheckBox* xSimpleCodes;
    TCheckBox* xAutoNaplata;
    TCheckBox* xAutoPotvrda;
    TCheckBox* xAutoPrint;
    TCheckBox* xParaIspis;
    TCheckBox* xAutoGlava;
    TCheckBox* xLadicaNaPrn;
    TComboBox* ePort1;
    TComboBox* ePort2;
    std::array<TEdit*, 8> eNaziv;
    TCheckBox* xVrijeme;
    TCheckBox* xDatum;
    TEdit* eBrojKase;
    TButton* OKBtn;

    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void OKBtnClick(TObject* Sender);
};

// Opens the settings window beside the caller (made once, kept).
void PrikaziKonfiguraciju();
// The register number as typed: true with the number when it is a whole number from 0 to 255.
bool ProcitajBrojKase(const std::string& text, int& broj);

}  // namespace brissa
