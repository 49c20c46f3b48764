// One change of the sale screen's current receipt (a line added.
#include "brissa/pos/ReceiptChange.h"

#include "brissa/components/Pitanje.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/pos/SaleScreen.h"
#include "platform/db/Session.h"

#include <exception>
#include <string>

namespace brissa {

PromjenaRacuna::PromjenaRacuna(TDudeForm& forma) : forma_(forma)
{
    TDatabase* baza = TDatabase::FindDatabase(forma.tGlava->DatabaseName());
    if (!baza || baza->InTransaction()) return;
    try {
        baza->StartTransaction();
        baza_ = baza;
    } catch (const std::exception&) {
        // The database cannot begin one now: each write goes on its own and
        // reports its own failure, as without a transaction.
    }
}

PromjenaRacuna::~PromjenaRacuna()
{
    if (!baza_ || gotovo_) return;
    try {
        Ponisti();
    } catch (const std::exception&) {
        // The rollback itself is done; a table that cannot be reread now is
        // read again at its next move.
    }
}

bool PromjenaRacuna::Potvrdi()
{
    if (!baza_ || gotovo_) return true;
    try {
        baza_->Commit();
        gotovo_ = true;
        return true;
    } catch (const std::exception& e) {
        Ponisti();
        PorukaGreske("Račun nije moguće zapisati:", e);
        return false;
    }
}

void PromjenaRacuna::Ponisti()
{
    gotovo_ = true;
    for (TDataSet* t : {forma_.tStavke.get(), forma_.tGlava.get()})
        if (t->Active() && t->State() != dsBrowse) t->Cancel();
    baza_->Rollback();
    for (TDataSet* t : {forma_.tGlava.get(), forma_.tStavke.get()})
        if (t->Active()) t->Refresh();
    forma_.PoveziStavke();
}

}  // namespace brissa
