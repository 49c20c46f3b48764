#pragma once
// The one rounding rule of the point-of-sale program: a value is rounded away
// from zero when its fraction reaches 0.4985 (so 2.499 -> 3, 2.498 -> 2).
// Four program-wide settings, each a count of decimals (0 to 10) with its
// rounding routine, serve four kinds of numbers; the percentage routines turn
// a percentage into an amount under a setting and back.
//
// User-interface thread only: the settings are program-wide.

#include <cstdint>

namespace brissa {

// A rounding routine: the value rounded to its setting's decimals.
using ZaokruziRutina = double (*)(double value);

// Decimals of the four settings (initially 2, 5, 2 and 5) and their routines.
// Change them only through the setters below.
extern std::uint8_t Decimale1;
extern std::uint8_t Decimale2;
extern std::uint8_t Decimale3;
extern std::uint8_t Decimale4;
extern ZaokruziRutina Zaokruzi1;
extern ZaokruziRutina Zaokruzi2;
extern ZaokruziRutina Zaokruzi3;
extern ZaokruziRutina Zaokruzi4;

// Store the decimals of setting 1 .. 4 and make its routine round to them.
// A count above 10 raises ERangeError and changes nothing.
void PostaviZaokruzivanje(int decimals);
void PostaviZaokruzivanje2(int decimals);
void PostaviZaokruzivanje3(int decimals);
void PostaviZaokruzivanje4(int decimals);

// The value rounded to 0 .. 10 decimals (ERangeError outside).
double ZaokruziNaDecimale(double value, int decimals);
// The value rounded to a whole number; ERangeError outside the 32-bit range.
std::int32_t ZaokruziNaCijeli(double value);

// base x percentage / 100 rounded by setting 1 .. 4; 0 when either is 0.
double IznosOdPostotka1(double base, double percentage);
double IznosOdPostotka2(double base, double percentage);
double IznosOdPostotka3(double base, double percentage);
double IznosOdPostotka4(double base, double percentage);

// The percentage with the fewest decimals (up to six) that gives `amount` of
// `base` after rounding by setting 1 .. 4, brought down by units of the next
// decimal while the amount it gives exceeds `amount`; 0 when either is 0.
double PostotakOdIznosa1(double base, double amount);
double PostotakOdIznosa2(double base, double amount);
double PostotakOdIznosa3(double base, double amount);
double PostotakOdIznosa4(double base, double amount);

}  // namespace brissa
