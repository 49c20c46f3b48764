// Look-ups the staff registers' checks share: a code of a code list or of a register table.
#include "kontaro/payroll/SifrePlace.h"

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/db/Table.h"

bool UnosPopisa(TTable* vriSif, const std::string& sifrarnik, std::int64_t sifra)
{
    return NadjiPoIndeksu(vriSif, "", {Variant(sifrarnik), Variant(sifra)});
}

std::int64_t SifraPolja(const TField* polje)
{
    return polje->IsNull() ? 0 : polje->AsInteger();
}

bool PostojiSifra(TTable* tablica, std::int64_t sifra)
{
    return PostojiKljuc(tablica, "", {Variant(sifra)});
}
