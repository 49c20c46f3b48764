#pragma once
// The bounds of what a cashier or the owner types: a quantity, a price or an
// amount is taken only when every place that shows it shows it whole.
//
// - Quantity: the receipt's "Kol." column is 5 characters wide ("99999",
//   "12,25"), and the grid's and the line display's cells are wider.
// - Price and line value: the receipt printer's columns are 9 characters
//   wide ("99.999,99"); the page layout's 10 and the grid's cells are wider.
// - A receipt's total and a payment: the displays "Ukupno", "Uplata" and
//   "Povrat" have 8 digits, lipe included ("999.999,99"); the receipt's
//   total column is 12 wide.
// Each check answers the empty text when the value is taken, else the
// message to show.

#include <string>

namespace brissa {

inline constexpr int ZnakovaKolicine = 5;
inline constexpr double NajvecaKolicina = 99999;
inline constexpr double NajvecaCijena = 99999.99;
inline constexpr double NajveciIznos = 999999.99;

std::string ProvjeriKolicinu(double kolicina);
// A line of the given quantity and price on a receipt whose other lines make `ostatak`.
std::string ProvjeriStavku(double kolicina, double cijena, double ostatak);
std::string ProvjeriCijenu(double cijena);
std::string ProvjeriUplatu(double iznos);

}  // namespace brissa
