// The heading of a classification group, shared by the article reports.
#include "kontaro/common/NaslovKlasifikacije.h"

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

std::string NaslovKlasifikacije(TTable* klas, const std::string& sifra)
{
    if (Trim(sifra).empty()) return "Neklasificirano";
    if (!NadjiPoIndeksu(klas, "", {Variant(sifra)})) return sifra + " ne postoji u šifrarniku klasifikacija";
    return sifra + " " + klas->FieldByName("Naziv")->AsString();
}

}  // namespace kontaro
