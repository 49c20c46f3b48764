// The renumbering of one VAT book, in one store transaction.
#include "kontaro/invoicing/RenumeracijaKnjige.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/VratiIndeks.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Table.h"
#include "platform/db/TablePass.h"

#include <cstdint>
#include <unordered_map>

namespace kontaro {

namespace {

// Gives the current row the number `redbr`.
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

}  // namespace

int RenumerirajKnjigu(TTable* knjiga, int tip, NacinRenumeracije nacin)
{
    VratiIndeks vrati(knjiga);
    knjiga->CancelRange();
    // The rows are walked in "tip_datum", which holds no row number: a row
    // given its new number keeps its place, and the walk goes on from it.
    knjiga->SetIndexName("tip_datum");
    knjiga->SetRange({Variant(tip)}, {Variant(tip)});
    knjiga->First();
    const int broj = knjiga->RecordCount();
    if (broj == 0) return 0;
    Transakcija renumeracija(knjiga);
    // By row numbers each row's new number is its place in "tip_redbr" as the
    // run finds it, read in one pass inside the transaction.
    std::unordered_map<std::int64_t, long long> poRedu;
    if (nacin == NacinRenumeracije::poRednimBrojevima) {
        TTablePass redom(*knjiga, "tip_redbr");
        redom.SetRange({Variant(tip)});
        long long n = 0;
        while (redom.Next()) poRedu.emplace(redom.RowId(), ++n);
    }
    knjiga->First();
    for (int n = 1; n <= broj && !knjiga->Eof(); ++n) {
        long long redbr = n;
        if (nacin == NacinRenumeracije::poRednimBrojevima) {
            const TBookmark red = knjiga->GetBookmark();
            const auto novi = poRedu.find(red->rid);
            knjiga->FreeBookmark(red);
            if (novi == poRedu.end()) DatabaseError("Knjiga se promijenila tijekom renumeracije.");
            redbr = novi->second;
        }
        Numeriraj(knjiga, redbr);
        knjiga->Next();
    }
    renumeracija.Potvrdi();
    return broj;
}

}  // namespace kontaro
