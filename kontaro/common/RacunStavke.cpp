// The arithmetic of an invoice item and of a document's totals.
#include "kontaro/common/RacunStavke.h"

namespace kontaro {

namespace {

// A rate of 20 gives 1.2.
long double FaktorPoreza(const StavkaRacuna& s)
{
    return static_cast<long double>(s.porezStopa) * 0.01L + 1.0L;
}

}  // namespace

long double CijenaPrijeRabata(const StavkaRacuna& s)
{
    return static_cast<long double>(s.nc) + static_cast<long double>(s.marza);
}

long double NetoCijena(const StavkaRacuna& s)
{
    return CijenaPrijeRabata(s) - static_cast<long double>(s.rabat);
}

// FromScaled takes units of 1/10000: a net price of 1.23456 becomes 12345.6, is rounded to 12346
// and stands for 1.2346.
Currency ZaokruzenaNetoCijena(const StavkaRacuna& s)
{
    return Currency::FromScaled(NetoCijena(s) * Currency::Scale);
}

long double PorezPoJedinici(const StavkaRacuna& s)
{
    return NetoCijena(s) * static_cast<long double>(s.porezStopa) * 0.01L;
}

long double CijenaSPorezom(const StavkaRacuna& s)
{
    return NetoCijena(s) * FaktorPoreza(s);
}

// Multiplies the rounded price: 3 pieces at 1.23456 with 20 % tax give 1.2 x 3 x 1.2346 = 4.44456.
long double IznosStavke(const StavkaRacuna& s)
{
    return FaktorPoreza(s) * static_cast<long double>(s.kolicina) * ZaokruzenaNetoCijena(s).ToLongDouble();
}

// For 1.2346 at 20 % the tax is 0.24692, rounded to 0.2469.
Currency PorezIspisa(const StavkaRacuna& s)
{
    return Currency::FromScaled(ZaokruzenaNetoCijena(s).ToLongDouble() * static_cast<long double>(s.porezStopa) /
                                100.0L * Currency::Scale);
}

long double IznosIspisa(const StavkaRacuna& s)
{
    return static_cast<long double>(s.kolicina) * (NetoCijena(s) + PorezIspisa(s).ToLongDouble());
}

Currency CijenaSPorezomKalkulacije(const StavkaRacuna& s)
{
    return Currency::FromScaled(CijenaSPorezom(s) * Currency::Scale);
}

ZbrojeviZaslona ZbrojiZaslon(std::span<const StavkaRacuna> stavke)
{
    ZbrojeviZaslona z;
    for (const StavkaRacuna& s : stavke) {
        const long double kolicinaPutaU = static_cast<long double>(s.kolicina) * NetoCijena(s);
        // The running sum is rounded at every item, so small amounts can disappear: three items of
        // 0.00004 leave 0, although together they make 0.00012.
        z.neto = Currency::FromScaled(z.neto.Raw() + kolicinaPutaU * Currency::Scale);
        z.bruto = Currency::FromScaled(z.bruto.Raw() + kolicinaPutaU * FaktorPoreza(s) * Currency::Scale);
    }
    return z;
}

ZbrojeviKnjige ZbrojiZaKnjigu(std::span<const StavkaRacuna> stavke)
{
    ZbrojeviKnjige z;
    for (const StavkaRacuna& s : stavke) {
        // Raw() is already in units of 1/10000, so the sums below are not multiplied by Scale. For
        // 3 pieces at 1.23456 and 20 %, 3 x 12346 x 1.2 = 44445.6 gives 4.4446, with tax 0.7408.
        const long double n4 = static_cast<long double>(ZaokruzenaNetoCijena(s).Raw());
        const long double kolicinaPutaN4 = static_cast<long double>(s.kolicina) * n4;
        z.iznos = Currency::FromScaled(z.iznos.Raw() + kolicinaPutaN4 * FaktorPoreza(s));
        z.porez = Currency::FromScaled(z.porez.Raw() + kolicinaPutaN4 * static_cast<long double>(s.porezStopa) * 0.01L);
    }
    return z;
}

ZbrojeviKnjige ZbrojiZaSaldakonti(std::span<const StavkaRacuna> stavke)
{
    ZbrojeviKnjige z;
    for (const StavkaRacuna& s : stavke) {
        // Starts from the unrounded price, so the same item gives 4.4444 with tax 0.7407 here, not
        // the 4.4446 and 0.7408 of ZbrojiZaKnjigu.
        const long double osnovica = NetoCijena(s) * static_cast<long double>(s.kolicina);
        z.iznos = Currency::FromScaled(z.iznos.Raw() + FaktorPoreza(s) * osnovica * Currency::Scale);
        z.porez = Currency::FromScaled(z.porez.Raw() +
                                       static_cast<long double>(s.porezStopa) * 0.01L * osnovica * Currency::Scale);
    }
    return z;
}

// Rounded without a running sum, so these figures added over several items need not equal the
// totals of ZbrojiZaSaldakonti.
Currency NetoIznosStavke(const StavkaRacuna& s)
{
    return Currency::FromScaled(NetoCijena(s) * static_cast<long double>(s.kolicina) * Currency::Scale);
}

Currency PorezStavke(const StavkaRacuna& s)
{
    return Currency::FromScaled(PorezPoJedinici(s) * static_cast<long double>(s.kolicina) * Currency::Scale);
}

std::optional<double> MarzaIzStope(double nc, double stopaMarze)
{
    // Written as a negation so that a NaN price is refused along with zero and negative ones.
    if (!(nc > 0)) return std::nullopt;
    return static_cast<double>(static_cast<long double>(nc) * stopaMarze / 100.0L);
}

std::optional<double> StopaMarze(double nc, double marza)
{
    // Only zero is refused here; a negative price still yields a rate. A margin of 20 on 80 gives
    // 25.
    if (nc == 0) return std::nullopt;
    return static_cast<double>(static_cast<long double>(marza) * 100.0L / nc);
}

double MarzaIzCijene(double nc, double cijenaPrijeRabata)
{
    return static_cast<double>(static_cast<long double>(cijenaPrijeRabata) - nc);
}

double RabatIzStope(double cijenaPrijeRabata, double stopaRabata)
{
    return static_cast<double>(static_cast<long double>(cijenaPrijeRabata) * stopaRabata / 100.0L);
}

std::optional<double> StopaRabata(double cijenaPrijeRabata, double rabat)
{
    if (cijenaPrijeRabata == 0) return std::nullopt;
    return static_cast<double>(static_cast<long double>(rabat) * 100.0L / cijenaPrijeRabata);
}

// Works back from the price with tax: 120 at 20 % holds 20 tax, leaving 100. With a purchase price
// of 80 and a fixed discount rate of 20, the price before discount is 100 x 100 / 80 = 125 and the
// margin 45. With a fixed discount amount of 10 the margin is 100 + 10 - 80 = 30.
std::optional<double> MarzaIzCijeneSPorezom(double cijenaSPorezom, const StavkaRacuna& s, bool fiksnaStopaRabata,
                                            double stopaRabata)
{
    const long double g = cijenaSPorezom;
    const long double stopa = s.porezStopa;
    if (stopa + 100.0L == 0) return std::nullopt;
    // The tax part in whole 1/10000 units, ties to even; the price without tax from it.
    const Currency porez = Currency::FromScaled(g * Currency::Scale * stopa / (stopa + 100.0L));
    const long double bezPoreza = g - porez.ToLongDouble();
    if (fiksnaStopaRabata) {
        // A full discount makes every net price 0, so no price before discount can be worked back.
        if (stopaRabata == 100) return std::nullopt;
        return static_cast<double>(bezPoreza * 100.0L / (100.0L - stopaRabata) - s.nc);
    }
    return static_cast<double>(bezPoreza + s.rabat - s.nc);
}

}  // namespace kontaro
