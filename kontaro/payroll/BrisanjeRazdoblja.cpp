// One pay period deleted with all its payroll rows, in one transaction.
#include "kontaro/payroll/BrisanjeRazdoblja.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Every row of the table whose key starts with the period, under `indeks`.
void ObrisiRedove(TTable* t, const std::string& indeks, const std::string& sifra)
{
    t->CancelRange();
    t->SetIndexName(indeks);
    t->SetRange({Variant(sifra)}, {Variant(sifra)});
    try {
        if (!t->IsEmpty()) t->DeleteRecords();
    } catch (...) {
        t->CancelRange();
        throw;
    }
    t->CancelRange();
}
}  // namespace

void ObrisiRazdobljeSaRedovima(TTable* razdoblja, TTable* opVrsteRada, TTable* opDoprinosi, TTable* opSuma,
                               const std::string& sifra)
{
    Transakcija transakcija(razdoblja);
    ObrisiRedove(opVrsteRada, "razd_radnik", sifra);
    ObrisiRedove(opDoprinosi, "razd_radnik_tipDopr", sifra);
    ObrisiRedove(opSuma, "", sifra);
    if (NadjiPoIndeksu(razdoblja, "", {Variant(sifra)})) razdoblja->Delete();
    transakcija.Potvrdi();
}

}  // namespace kontaro
