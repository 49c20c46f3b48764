// The bounds of typed quantities, prices and amounts, and their messages.

#include "brissa/pos/Granice.h"

#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

#include <cmath>

namespace brissa {

namespace {

// Compared in lipe, so 999.999,99 is taken and 999.999,995 is not.
bool Iznad(double iznos, double granica)
{
    // Rounding to whole lipe keeps a binary remainder in a sum from tipping it over the bound.
    // fabs bounds negative amounts too: -100.000,00 is over 99.999,99.
    return std::llround(std::fabs(iznos) * 100) > std::llround(granica * 100);
}

}  // namespace

std::string ProvjeriKolicinu(double kolicina)
{
    // NaN would pass both comparisons, so isfinite comes first. The character count stops values
    // that are in range but too long: 12,255 has six characters.
    if (!std::isfinite(kolicina) || kolicina < 0 || kolicina > NajvecaKolicina ||
        CharCount(FloatToStr(kolicina)) > ZnakovaKolicine)
        return "Količina mora biti od 0 do 99999,\r\ns najviše 5 znakova (na primjer 12,25) !";
    return {};
}

std::string ProvjeriStavku(double kolicina, double cijena, double ostatak)
{
    if (std::string k = ProvjeriKolicinu(kolicina); !k.empty()) return k;
    const double vrijednost = kolicina * cijena;
    if (!std::isfinite(vrijednost) || Iznad(vrijednost, NajvecaCijena))
        return "Iznos stavke ne može biti veći od 99.999,99 Kn !";
    // The line is added to the other lines: 950.000 with a new 60.000 makes 1.010.000 and is
    // refused.
    if (Iznad(ostatak + vrijednost, NajveciIznos)) return "Iznos računa ne može biti veći od 999.999,99 Kn !";
    return {};
}

std::string ProvjeriCijenu(double cijena)
{
    if (!std::isfinite(cijena) || Iznad(cijena, NajvecaCijena)) return "Cijena ne može biti veća od 99.999,99 Kn !";
    return {};
}

std::string ProvjeriUplatu(double iznos)
{
    if (!std::isfinite(iznos) || Iznad(iznos, NajveciIznos)) return "Uplata ne može biti veća od 999.999,99 Kn !";
    return {};
}

}  // namespace brissa
