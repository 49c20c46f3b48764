#pragma once
// The program's journal (`dneprog`): dated entries with a subject and a
// formatted description, each tied to a partner (0: the program itself).
// The designer keeps it in an editable grid and can copy the program's own
// entries into the temporary directory.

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

inline constexpr const char* kNemaPartnera = "partnera nema u evidenciji!!!";

class Tfm0005800DnevnikProg : public TForm {
public:
    explicit Tfm0005800DnevnikProg(TComponent* AOwner);
    ~Tfm0005800DnevnikProg() override;

    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TRadioGroup* rgRedoslijed;
    TDBNavigator* DBNavigator1;
    TDBGrid* grdStavke;
    TDBRichEdit* deOpis;
    TDBRichEdit* deMemoPartneri;
    TBitBtn* bbKopiraj;
    TBitBtn* bbIspis;
    TBitBtn* bbIzlaz;

    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void rgRedoslijedClick(TObject* Sender);
    void bbIspisClick(TObject* Sender);
    void bbIzlazClick(TObject* Sender);
    void bbKopirajClick(TObject* Sender);

    TTable* Dnevnik() const { return prikaz_.taDneprog; }

private:
    TData prikaz_;    // the shown journal cursor; its partneri cursor names the rows' partners
    TData partner_;   // partneri, following the row for its memo
    TData trazenje_;  // the search cursor
};

// "Kopiraj 0 u temp": the journal copied into the temporary directory with
// only partner 0's entries left. False (with the message shown) when the
// copy failed.
bool KopirajDnevnikPrograma();

}  // namespace kontaro
