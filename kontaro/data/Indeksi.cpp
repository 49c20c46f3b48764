// The indexes of every table, as the table description lists them, and the routine that creates
// them on a table file.
#include "kontaro/data/Indeksi.h"

#include "platform/db/DbErrors.h"
#include "platform/db/TableUpkeep.h"

#include <algorithm>

namespace kontaro {

std::vector<const OpisTablice*> TabliceZaIndeksiranje(int vrsta)
{
    std::vector<const OpisTablice*> v;
    for (const OpisTablice& t : TabliceModula())
        if (t.tag == vrsta && !t.indeksi.empty()) v.push_back(&t);
    std::stable_sort(v.begin(), v.end(), [](const OpisTablice* a, const OpisTablice* b) {
        return a->redIndeksiranja < b->redIndeksiranja;
    });
    return v;
}

void KreirajIndekse(TTable* tablica)
{
    const OpisTablice* opis = OpisPoTablici(tablica->TableName());
    if (!opis) DatabaseError(tablica->TableName() + ": no index definitions for this table");
    // The table's index files go; its rows stay.
    DeleteIndexFiles(tablica->Directory(), tablica->TableName());
    for (const OpisIndeksa& i : opis->indeksi) tablica->AddIndex(std::string(i.ime), std::string(i.polja), i.opcije);
}

}  // namespace kontaro
