#pragma once
// How the amount an employee is paid out is split between vouchers, cash,
// savings book and current account: one rule for the pay slip and the
// signature list.

#include "platform/base/Currency.h"

namespace kontaro {

struct PodjelaIsplate {
    Currency bonovi, gotovina, stednaKnjizica, tekuciRacun;
};

// The kinds of payment in the order of the signature list's choice.
enum class VrstaIsplate { gotovina = 0, tekuciRacun = 1, stednaKnjizica = 2, bonovi = 3 };

// `zaIsplatu` split by the period's rates (per cent) and the employee's `Nacin_isplate`:
// vouchers the voucher share truncated to whole kuna and then to whole hundreds (under 100
// none), cash the cash share; then by the way of payment 2 the rest to the current account,
// 3 to the savings book, and 1 (and any other code) to cash.
PodjelaIsplate PodijeliIsplatu(Currency zaIsplatu, double bonoviStopa, double gotovinaStopa, int nacinIsplate);
// The part of one kind.
Currency DioIsplate(const PodjelaIsplate& podjela, VrstaIsplate vrsta);

}  // namespace kontaro
