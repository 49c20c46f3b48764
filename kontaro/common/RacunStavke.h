#pragma once
// The arithmetic of an invoice item and of a document's totals: the unit prices, the line
// amount, the screen's totals and the output VAT book's totals, and the conversions between
// amounts and rates the entry screen runs. Every invoicing window, posting and print computes
// through these, so that all of them show the same figures.
//
// Prices, margins and discounts are amounts per unit, stored as 8-byte floats; the
// intermediate products run in extended precision; the fixed-point sums are in units of
// 1/10000 (Currency), each step rounded to the nearest unit with ties to the even one.

#include "platform/base/Currency.h"

#include <optional>
#include <span>

namespace kontaro {

// One item as the tables hold it.
struct StavkaRacuna {
    double kolicina = 0;
    double nc = 0;          // purchase price per unit
    double marza = 0;       // margin per unit, an amount
    double rabat = 0;       // discount per unit, an amount
    double porezStopa = 0;  // tax rate in percent
};

// P1: the selling price before discount, without tax.
long double CijenaPrijeRabata(const StavkaRacuna& s);
// U: the net unit price after discount, without tax.
long double NetoCijena(const StavkaRacuna& s);
// U4: U to the nearest 1/10000, ties to even (N4 is its Raw()).
Currency ZaokruzenaNetoCijena(const StavkaRacuna& s);
// The tax per unit and the price with tax per unit (shown while an item is entered).
long double PorezPoJedinici(const StavkaRacuna& s);
long double CijenaSPorezom(const StavkaRacuna& s);
// L: the line amount with tax, from U4, not rounded before it is formatted.
long double IznosStavke(const StavkaRacuna& s);

// The printed invoice and pro-forma: T, the unit tax of U4 rounded to 1/10000, and the line
// amount q x (U + T), not rounded before it is formatted.
Currency PorezIspisa(const StavkaRacuna& s);
long double IznosIspisa(const StavkaRacuna& s);
// The calculation list: P, the price with tax (1 + t/100) x U rounded to 1/10000.
Currency CijenaSPorezomKalkulacije(const StavkaRacuna& s);

// The two figures beside "Ukupan iznos računa", from the unrounded net price.
struct ZbrojeviZaslona {
    Currency neto;
    Currency bruto;
};
ZbrojeviZaslona ZbrojiZaslon(std::span<const StavkaRacuna> stavke);

// The output VAT book's row, from the price rounded to four decimals: G and T, base G - T.
struct ZbrojeviKnjige {
    Currency iznos;  // G, the amount with tax
    Currency porez;  // T, the tax
    Currency Osnovica() const { return iznos - porez; }
};
ZbrojeviKnjige ZbrojiZaKnjigu(std::span<const StavkaRacuna> stavke);

// An invoice posted into the customer subledger, from the unrounded net price: S, the amount
// with tax, and T, its tax, each running sum rounded at every item; and an item's net amount
// and tax, each rounded on its own (the voucher's credit lines).
ZbrojeviKnjige ZbrojiZaSaldakonti(std::span<const StavkaRacuna> stavke);
Currency NetoIznosStavke(const StavkaRacuna& s);
Currency PorezStavke(const StavkaRacuna& s);

// Conversions of the entry screen. A typed rate or price comes already rounded to four
// decimals (TekstUIznos); results are stored unrounded. Where a division by zero would
// follow, the answer is empty and the field keeps what it had.
std::optional<double> MarzaIzStope(double nc, double stopaMarze);           // only when nc > 0
std::optional<double> StopaMarze(double nc, double marza);                  // empty when nc is 0
double MarzaIzCijene(double nc, double cijenaPrijeRabata);                  // p - Nc
double RabatIzStope(double cijenaPrijeRabata, double stopaRabata);          // P1 x d / 100
std::optional<double> StopaRabata(double cijenaPrijeRabata, double rabat);  // empty when P1 is 0
// The margin from a typed price with tax g. With the discount rate fixed, the rate d stays and
// the discount amount follows; otherwise the discount amount stays.
std::optional<double> MarzaIzCijeneSPorezom(double cijenaSPorezom, const StavkaRacuna& s, bool fiksnaStopaRabata,
                                            double stopaRabata);

}  // namespace kontaro
