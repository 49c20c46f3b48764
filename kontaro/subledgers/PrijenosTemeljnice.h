#pragma once
// The transfer of one invoice voucher of a ledger (code 51 customers, 53
// suppliers) to the general-ledger journal: one head of that code and number
// in the current year, and per account and unit of the voucher lines its
// debit total and its credit total as lines of their own.
//
// What the transfer promises:
// - Amounts are summed in fixed point (four decimals); the debit and credit
//   totals must be equal to the last decimal, not only when rounded to two.
// - Head and lines are written in one store transaction: a failure leaves
//   nothing in the journal, so the voucher stays transferable.
// - A voucher whose groups all sum to zero writes nothing at all.
// - The caller holds the ledger's lock and `_lockFink`.
//
// The window Tfm2100900PrijenosTemKup / Tfm2200900PrijenosTemDob proposes the
// highest voucher number and runs the transfer after its question.

#include "kontaro/common/AutomatskoKnjizenje.h"
#include "kontaro/subledgers/Saldakonti.h"
#include "platform/base/DateTime.h"
#include "platform/db/Table.h"

#include <string>

namespace kontaro {

enum class IshodPrijenosa {
    Prenesena,         // head and lines written
    NemaTemeljnice,    // no voucher line of the code and number
    VecPrenesena,      // the journal holds the head already
    BezIznosa,         // no line has an amount
    NijeUravnotezena,  // debit and credit totals differ
    SaldoNula,         // every group sums to zero: nothing written
};

struct PrijenosTemeljnice {
    int dokument = 0;  // voucher code = GL document code
    int godina = 0;    // the current business year
    int broj = 0;      // the voucher number
    TDateTime datum;
    std::string opis;
};

// `stavke` walks the voucher lines (temkup/temdob); `glave` reads the journal
// heads; `pisiGlave`/`pisiStavke` append. `stavakaUpisano` gets the number of
// journal lines written.
IshodPrijenosa PrenesiTemeljnicu(TTable* stavke, TTable* glave, TTable* pisiGlave, TTable* pisiStavke,
                                 const PrijenosTemeljnice& prijenos, int* stavakaUpisano = nullptr);
// The highest voucher number of a code among the voucher lines, 0 when none.
int ZadnjaTemeljnica(TTable* stavke, int dokument);
// Whether the journal holds a head (dokument, godina, broj).
bool TemeljnicaUGlavnojKnjizi(TTable* glave, int dokument, int godina, int broj);

class TfmPrijenosTemeljnice : public TfmAutomatskoKnjizenje {
public:
    TLabel* lbObavijest;
    TEdit* edBrojTemeljnice;
    TBitBtn* bbPrijenos;  // the frame's run button
    TBitBtn* bbIspis;

    void bbPrijenosClick(TObject* Sender);

protected:
    TfmPrijenosTemeljnice(TComponent* AOwner, const StranaSaldakonti& strana);

private:
    void Obavijesti();
    const StranaSaldakonti& strana_;
};

class Tfm2100900PrijenosTemKup : public TfmPrijenosTemeljnice {
public:
    explicit Tfm2100900PrijenosTemKup(TComponent* o) : TfmPrijenosTemeljnice(o, StranaKupci()) {}
};
class Tfm2200900PrijenosTemDob : public TfmPrijenosTemeljnice {
public:
    explicit Tfm2200900PrijenosTemDob(TComponent* o) : TfmPrijenosTemeljnice(o, StranaDobavljaci()) {}
};

}  // namespace kontaro
