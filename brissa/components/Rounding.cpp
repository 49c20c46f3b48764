// The one rounding rule of the point-of-sale program: a value is rounded away from zero when its
// fraction reaches 0.4985 (so 2.499 -> 3, 2.498 -> 2).
#include "brissa/components/Rounding.h"

#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace brissa {

namespace {

constexpr int kMostDecimals = 10;
// Where the fraction of a scaled value starts rounding away from zero.
constexpr long double kRoundingPoint = 0.4985L;

// 10^d and 10^-d for d = 0 .. 10.
constexpr std::array<long double, kMostDecimals + 1> kPowers = {
    1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L, 1e10L};
constexpr std::array<double, kMostDecimals + 1> kNegativePowers = {
    1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10};

// The value scaled to whole units of the last decimal, rounded by the rule.
long double RoundScaled(long double x)
{
    const long double whole = std::trunc(x);
    const long double fraction = x - whole;
    if (x >= 0) return fraction < kRoundingPoint ? whole : whole + 1;
    return fraction > -kRoundingPoint ? whole : whole - 1;
}

// Dividing by the exact power (rather than multiplying by its inexact inverse)
// gives the double nearest the decimal result, so 101 units of 0.01 are 1.01.
double RoundTo(double value, int decimals)
{
    const long double scale = kPowers[std::size_t(decimals)];
    return double(RoundScaled(value * scale) / scale);
}

template <int D>
double RoundToFixed(double value)
{
    return RoundTo(value, D);
}

template <std::size_t... D>
constexpr std::array<ZaokruziRutina, sizeof...(D)> MakeRoutines(std::index_sequence<D...>)
{
    return {&RoundToFixed<int(D)>...};
}

// The rounding routine of each count of decimals.
constexpr auto kRoutines = MakeRoutines(std::make_index_sequence<kMostDecimals + 1>{});

void CheckDecimals(int decimals)
{
    if (decimals < 0 || decimals > kMostDecimals)
        throw ERangeError("Broj decimala mora biti od 0 do 10, a ne " + std::to_string(decimals));
}

void Set(std::uint8_t& decimalsVariable, ZaokruziRutina& routine, int decimals)
{
    CheckDecimals(decimals);
    decimalsVariable = std::uint8_t(decimals);
    routine = kRoutines[std::size_t(decimals)];
}

double IznosOdPostotka(ZaokruziRutina round, double base, double percentage)
{
    if (percentage == 0 || base == 0) return 0;
    return round(double(static_cast<long double>(base) * percentage * 0.01L));
}

double PostotakOdIznosa(ZaokruziRutina round, double base, double amount)
{
    if (amount == 0 || base == 0) return 0;
    auto amountOf = [&](double percentage) {
        return round(double(static_cast<long double>(base) * percentage * 0.01L));
    };
    const double exact = double(static_cast<long double>(amount) / base * 100);
    double percentage = 0;
    double computed = 0;
    int decimals = 0;
    for (;; ++decimals) {
        percentage = ZaokruziNaDecimale(exact, decimals);
        computed = amountOf(percentage);
        if (round(amount - computed) == 0 || decimals == 6) break;
    }
    const int next = decimals + 1;
    // One unit of the next decimal, in the direction that lowers the amount
    // (upwards for a negative base, whose amount falls as the percentage rises).
    const double step = base > 0 ? -kNegativePowers[std::size_t(next)] : kNegativePowers[std::size_t(next)];
    if (computed > amount) {
        // The fewest steps after which the amount no longer exceeds the given
        // one. The amount falls steadily with each step, so the count is found
        // by doubling and halving rather than one step at a time, which for a
        // tiny base would take billions of steps.
        auto exceeds = [&](std::int64_t steps) { return amountOf(percentage + double(steps) * step) > amount; };
        std::int64_t enough = 1;
        while (exceeds(enough) && enough < (std::int64_t(1) << 62)) enough *= 2;
        std::int64_t tooFew = enough / 2;  // 0 steps are too few: computed > amount
        while (enough - tooFew > 1) {
            const std::int64_t middle = tooFew + (enough - tooFew) / 2;
            (exceeds(middle) ? tooFew : enough) = middle;
        }
        percentage += double(enough) * step;
    }
    return ZaokruziNaDecimale(percentage, next);
}

}  // namespace

std::uint8_t Decimale1 = 2;
std::uint8_t Decimale2 = 5;
std::uint8_t Decimale3 = 2;
std::uint8_t Decimale4 = 5;
ZaokruziRutina Zaokruzi1 = kRoutines[2];
ZaokruziRutina Zaokruzi2 = kRoutines[5];
ZaokruziRutina Zaokruzi3 = kRoutines[2];
ZaokruziRutina Zaokruzi4 = kRoutines[5];

void PostaviZaokruzivanje(int decimals)
{
    Set(Decimale1, Zaokruzi1, decimals);
}
void PostaviZaokruzivanje2(int decimals)
{
    Set(Decimale2, Zaokruzi2, decimals);
}
void PostaviZaokruzivanje3(int decimals)
{
    Set(Decimale3, Zaokruzi3, decimals);
}
void PostaviZaokruzivanje4(int decimals)
{
    Set(Decimale4, Zaokruzi4, decimals);
}

double ZaokruziNaDecimale(double value, int decimals)
{
    CheckDecimals(decimals);
    return RoundTo(value, decimals);
}

std::int32_t ZaokruziNaCijeli(double value)
{
    const long double rounded = RoundScaled(value);
    if (!(rounded >= INT32_MIN && rounded <= INT32_MAX))
        throw ERangeError("Vrijednost " + FloatToStr(value) + " je izvan raspona cijelih brojeva");
    return std::int32_t(rounded);
}

double IznosOdPostotka1(double base, double percentage)
{
    return IznosOdPostotka(Zaokruzi1, base, percentage);
}
double IznosOdPostotka2(double base, double percentage)
{
    return IznosOdPostotka(Zaokruzi2, base, percentage);
}
double IznosOdPostotka3(double base, double percentage)
{
    return IznosOdPostotka(Zaokruzi3, base, percentage);
}
double IznosOdPostotka4(double base, double percentage)
{
    return IznosOdPostotka(Zaokruzi4, base, percentage);
}

double PostotakOdIznosa1(double base, double amount)
{
    return PostotakOdIznosa(Zaokruzi1, base, amount);
}
double PostotakOdIznosa2(double base, double amount)
{
    return PostotakOdIznosa(Zaokruzi2, base, amount);
}
double PostotakOdIznosa3(double base, double amount)
{
    return PostotakOdIznosa(Zaokruzi3, base, amount);
}
double PostotakOdIznosa4(double base, double amount)
{
    return PostotakOdIznosa(Zaokruzi4, base, amount);
}

}  // namespace brissa
