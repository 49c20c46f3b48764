// The renumbering of one VAT book, in one store transaction.
#include "kontaro/invoicing/RenumeracijaKnjige.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/VratiIndeks.h"
#include "platform/db/Table.h"

#include <algorithm>

namespace kontaro {

namespace {

// Gives the current row the number `redbr`. The cursor follows the row to its
// new place in the order it walks.
void Numeriraj(TTable* t, long long redbr)
{
    t->Edit();
    try {
        t->FieldByName("Redbr")->SetAsInteger(redbr);
        t->Post();
    } catch (...) {
        if (t->State() != dsBrowse) t->Cancel();
        throw;
    }
}

// 1, 2, 3, ... from the first row of the range on, `broj` rows.
void NumerirajOdJedan(TTable* t, int broj)
{
    t->First();
    for (int n = 1; n <= broj && !t->Eof(); ++n) {
        Numeriraj(t, n);
        t->Next();
    }
}

}  // namespace

int RenumerirajKnjigu(TTable* knjiga, int tip, NacinRenumeracije nacin)
{
    VratiIndeks vrati(knjiga);
    knjiga->CancelRange();
    knjiga->SetIndexName(nacin == NacinRenumeracije::poDatumima ? "tip_datum" : "tip_redbr");
    knjiga->SetRange({Variant(tip)}, {Variant(tip)});
    knjiga->First();
    const int broj = knjiga->RecordCount();
    if (broj == 0) return 0;
    Transakcija renumeracija(knjiga);
    if (nacin == NacinRenumeracije::poRednimBrojevima) {
        // First every row, from the last back, goes above every old number and
        // above 0: each posted row lands just before the rows already moved and
        // after the rows still waiting, so the order stays. Then 1, 2, 3, ...
        // from the first row, each new number below the numbers still waiting.
        knjiga->Last();
        long long m = std::max<long long>(knjiga->FieldByName("Redbr")->AsInteger(), 0) + broj;
        for (int i = 0; i < broj; ++i) {
            Numeriraj(knjiga, m--);
            knjiga->Prior();
        }
    }
    NumerirajOdJedan(knjiga, broj);
    renumeracija.Potvrdi();
    return broj;
}

}  // namespace kontaro
