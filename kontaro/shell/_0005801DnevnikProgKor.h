#pragma once
// What changed in the program: every user reads the program's own journal
// entries (partner 0), newest first selected, with the date of the previous
// version of the program.

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/DBRichEdit.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <string>

namespace kontaro {

class Tfm0005801DnevnikProgKor : public TForm {
public:
    explicit Tfm0005801DnevnikProgKor(TComponent* AOwner);
    ~Tfm0005801DnevnikProgKor() override;

    TLabel* lbVerzija;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TDBNavigator* DBNavigator1;
    TDBGrid* grdStavke;
    TDBRichEdit* deOpis;
    TBitBtn* bbIspis;  // hidden; does nothing
    TBitBtn* bbIzlaz;

    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void bbIzlazClick(TObject* Sender);
    void bbIspisClick(TObject* Sender);

    TTable* Dnevnik() const { return prikaz_.taDneprog; }

private:
    TData prikaz_;
    TData trazenje_;
};

// "Datum prethodne verzije programa: " and the modification time of the file
// "StariUpdateDatum" in the program directory, or "Nije bilo novih verzija
// programa" without it.
std::string TekstPrethodneVerzije();

}  // namespace kontaro
