#pragma once
// The transfer of one voucher of a book's counter-lines (the customers' and
// suppliers' invoices 51 and 53, the stock's receipts 55 and issues 56) to the
// general-ledger journal: one head of that code and number in the current
// year, and per account and unit of the voucher lines its debit total and its
// credit total as lines of their own; and the window that runs it.
//
// What the transfer promises:
// - Amounts are summed in fixed point (four decimals); the debit and credit
//   totals must be equal to the last decimal, not only when rounded to two.
// - Head and lines are written in one store transaction: a failure leaves
//   nothing in the journal, so the voucher stays transferable.
// - A voucher whose groups all sum to zero writes nothing at all.
// - The caller holds the book's lock and `_lockFink`; the window takes both
//   together, the book's first, and checks everything again under them.
//
// The window proposes the highest voucher number of its code, says when that
// one is posted already or there is none, and runs the transfer after its
// question; after a posting with lines it closes.

#include "kontaro/common/AutomatskoKnjizenje.h"
#include "platform/base/DateTime.h"
#include "platform/db/Table.h"

#include <functional>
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

// `stavke` walks the voucher lines (temkup/temdob/temrob); `glave` reads the
// journal heads; `pisiGlave`/`pisiStavke` append. `stavakaUpisano` gets the
// number of journal lines written.
IshodPrijenosa PrenesiTemeljnicu(TTable* stavke, TTable* glave, TTable* pisiGlave, TTable* pisiStavke,
                                 const PrijenosTemeljnice& prijenos, int* stavakaUpisano = nullptr);
// The highest voucher number of a code among the voucher lines, 0 when none.
int ZadnjaTemeljnica(TTable* stavke, int dokument);
// Whether the journal holds a head (dokument, godina, broj).
bool TemeljnicaUGlavnojKnjizi(TTable* glave, int dokument, int godina, int broj);

// What one kind of transfer window says and uses.
struct OpisPrijenosa {
    std::string ime, naslov;  // the form's name and caption
    int helpContext = 0;
    std::string stavke, brava;           // the voucher lines' and the book's lock table ("TemKup", "LockKup")
    int dokument = 0;                    // the voucher code
    std::string naslovPitanja, pitanje;  // the question before the run
    std::string uKnjigovodstvu;          // "Temeljnica N nije knjižena u " + this + "!"
    std::function<void()> izvjestaji;    // "Iz&vještaji"
};

class TfmPrijenosTemeljnice : public TfmAutomatskoKnjizenje {
public:
    TLabel* lbObavijest;
    TEdit* edBrojTemeljnice;
    TBitBtn* bbPrijenos;  // the frame's run button
    TBitBtn* bbIspis;

    void bbPrijenosClick(TObject* Sender);

protected:
    TfmPrijenosTemeljnice(TComponent* AOwner, OpisPrijenosa opis);
    // Takes the kind (caption, code, proposed number and notice) afresh; the
    // tables stay those of the first kind.
    void Pripremi(OpisPrijenosa opis);

private:
    void Obavijesti();
    OpisPrijenosa opis_;
};

}  // namespace kontaro
