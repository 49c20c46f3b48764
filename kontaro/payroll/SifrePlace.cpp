// Look-ups the staff and payroll registers' checks share: a code of a code list or of a
// register table, a name already taken.
#include "kontaro/payroll/SifrePlace.h"

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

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

std::string NazivPopisa(TTable* vriSif, const std::string& sifrarnik, const TField* polje)
{
    return UnosPopisa(vriSif, sifrarnik, SifraPolja(polje)) ? vriSif->FieldByName("Naziv")->AsString() : std::string();
}

bool NazivZauzet(TTable* trazenje, const std::string& naziv, const Variant& stari)
{
    const std::string staro = stari.IsNull() ? std::string() : stari.AsString();
    return AnsiUpperCase(naziv) != AnsiUpperCase(staro) && PostojiKljuc(trazenje, "naziv", {Variant(naziv)});
}

}  // namespace kontaro
