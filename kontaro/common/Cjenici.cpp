// The one writer of the prices (`Cjenici`).
#include "kontaro/common/Cjenici.h"

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/db/Table.h"

namespace {
const char* const kIndeks = "sifra_artikl";

// The cursor on the row of (cjenik, artikl), in edit state; appended when missing.
void OtvoriRed(TTable* cjenici, int cjenik, int artikl)
{
    if (NadjiPoIndeksu(cjenici, kIndeks, {Variant(cjenik), Variant(artikl)})) {
        cjenici->Edit();
        return;
    }
    cjenici->Append();
    cjenici->FieldByName("Sifra")->SetAsInteger(cjenik);
    cjenici->FieldByName("Artikl")->SetAsInteger(artikl);
}

void Upisi(TTable* cjenici, const Variant& marzaStopa, const Variant& cijena1)
{
    try {
        cjenici->FieldByName("MarzaStopa")->SetValue(marzaStopa);
        cjenici->FieldByName("Cijena1")->SetValue(cijena1);
        cjenici->Post();
    } catch (...) {
        if (cjenici->State() != dsBrowse) cjenici->Cancel();
        throw;
    }
}
}  // namespace

void UpisiCijenu(TTable* cjenici, int cjenik, int artikl, const ZadanaCijena& cijena)
{
    const Variant vrijednost(cijena.vrijednost);
    UpisiVrijednostiCijene(cjenici,
                           cjenik,
                           artikl,
                           cijena.marza ? vrijednost : Variant::Null(),
                           cijena.marza ? Variant::Null() : vrijednost);
}

void UpisiVrijednostiCijene(TTable* cjenici, int cjenik, int artikl, const Variant& marzaStopa, const Variant& cijena1)
{
    OtvoriRed(cjenici, cjenik, artikl);
    Upisi(cjenici, marzaStopa, cijena1);
}

int PremjestiCijene(TTable* cjenici, int stari, int novi)
{
    if (stari == novi) return 0;
    int broj = 0;
    // each moved row leaves the old list's range, so the look-up finds the next one
    while (NadjiPoIndeksu(cjenici, kIndeks, {Variant(stari)})) {
        cjenici->Edit();
        try {
            cjenici->FieldByName("Sifra")->SetAsInteger(novi);
            cjenici->Post();
        } catch (...) {
            if (cjenici->State() != dsBrowse) cjenici->Cancel();
            throw;
        }
        ++broj;
    }
    return broj;
}

int ObrisiCijene(TTable* cjenici, int cjenik)
{
    int broj = 0;
    while (NadjiPoIndeksu(cjenici, kIndeks, {Variant(cjenik)})) {
        cjenici->Delete();
        ++broj;
    }
    return broj;
}
