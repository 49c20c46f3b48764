#pragma once
// The voucher-lines browse of a book's counter-lines (the ledgers' invoice
// vouchers 51 and 53, the stock's 55 and 56): every line of the code in the
// year, by voucher or by posting; the search by posting or voucher number; the
// delete of all lines of the selected posting; the way to the transfer and the
// voucher report.
//
// The delete keeps the documents' general-ledger rule (the transfer test and
// "analitike_brisanje"), runs under the book's lock and removes the posting's
// lines in one transaction: all of them or none. Heads are not touched.

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <string>

namespace kontaro {

// The voucher order (voucher, posting, line) and the posting order (posting, line).
inline constexpr const char* kPoTemeljnici = "dokumTem_brojT_knj_rb";
inline constexpr const char* kPoKnjizenju = "dokumTem_knj_rb";

// What one kind of the browse says and uses.
struct OpisPregledaTemeljnica {
    std::string ime, naslov;  // the form's name and caption
    int helpContext = 0;
    std::string stavke, glave, brava;  // "TemKup", "DneKup", "LockKup"
    int dokument = 0;                  // the voucher code
    // "Redoslijed po": the captions of its two items and the index each selects; the second is chosen first.
    const char* redoslijed[2];
    const char* indeksi[2];
    std::function<void()> prijenos, izvjestaji;
};

class TfmPregledTemeljnica : public TForm {
public:
    ~TfmPregledTemeljnica() override;
    TTable* Pregled() const;

    TDBNavigator* DBNavigator1;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TBitBtn *bbIspis, *bbBrisanje, *bbIzlaz, *bbPrijenos;
    TRadioGroup* rgRedoslijed;
    TDBGrid* grdStavke;

    void rgRedoslijedClick(TObject* Sender);
    void edTraziChange(TObject* Sender);
    void bbBrisanjeClick(TObject* Sender);

protected:
    TfmPregledTemeljnica(TComponent* AOwner, OpisPregledaTemeljnica opis);
    // Takes the kind (caption, code, orders) afresh; the tables stay those of the first kind.
    void Pripremi(OpisPregledaTemeljnica opis);

private:
    TTable* Rad() const;

    OpisPregledaTemeljnica opis_;
    TData pregled_;  // the grid's lines with their account and unit names
    TData rad_;      // search and delete, the heads, the journal, the lock
};

}  // namespace kontaro
