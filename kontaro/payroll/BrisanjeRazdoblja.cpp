// One pay period deleted with all its payroll rows, in one transaction.
#include "kontaro/payroll/BrisanjeRazdoblja.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Employees' rows deleted together: the records of one deletion are locked
// all at once, and a block of employees keeps that count far below what the
// workstations' shared lock table holds, however large the period.
constexpr std::int64_t kRadnikaPoKoraku = 32;

// Every row of the table whose key starts with the period and the employee
// (`indeks`), a block of employees at a time.
void ObrisiRedove(TTable* t, const std::string& indeks, const std::string& sifra)
{
    t->CancelRange();
    t->SetIndexName(indeks);
    try {
        for (;;) {
            t->SetRange({Variant(sifra)}, {Variant(sifra)});
            t->First();
            if (t->IsEmpty()) break;
            const std::int64_t od = t->FieldByName("Radnik")->AsInteger();
            t->SetRange({Variant(sifra), Variant(od)}, {Variant(sifra), Variant(od + kRadnikaPoKoraku - 1)});
            if (t->DeleteRecords() > 0) continue;
            // A row without an employee is in no block: the rest of the period goes at once.
            t->SetRange({Variant(sifra)}, {Variant(sifra)});
            t->DeleteRecords();
            break;
        }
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
