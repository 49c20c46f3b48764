#pragma once
// The one writer of the prices (`Cjenici`): a price row per price list and
// article states either a margin rate over the purchase price or a fixed price
// without tax. Every window and calculation that stores a price goes through
// these, on a `Cjenici` cursor of the firm directory.

#include "platform/base/Currency.h"
#include "platform/db/DbTypes.h"

class TTable;

namespace kontaro {

// What a row states: a margin rate (the price empty) or a price (the margin empty).
struct ZadanaCijena {
    bool marza = false;  // true: `vrijednost` is the margin rate in percent, else the price
    double vrijednost = 0;
};

// Stores the price of (cjenik, artikl): the row of that key is edited, or one is
// appended when there is none; the other quantity becomes empty.
void UpisiCijenu(TTable* cjenici, int cjenik, int artikl, const ZadanaCijena& cijena);
// Copies a row's stated values as they stand (an empty value stays empty) to (cjenik, artikl).
void UpisiVrijednostiCijene(TTable* cjenici, int cjenik, int artikl, const Variant& marzaStopa, const Variant& cijena1);
// The prices of list `stari` become the prices of list `novi`; gives their number.
int PremjestiCijene(TTable* cjenici, int stari, int novi);
// Deletes every price of a list; gives their number.
int ObrisiCijene(TTable* cjenici, int cjenik);

// An article's selling price in a list from its purchase price Nc and its price
// row (empty values read as 0). A margin above 0 states the margin, else a price
// above 0 states the price; the other is derived over Nc (0 when Nc is not above
// 0). Each amount is rounded to 1/10000, ties to even, before it is used further.
struct CijenaUCjeniku {
    bool zadanaMarza = false;
    bool zadanaCijena = false;
    Currency marzaStopa;      // percent
    Currency marza;           // amount per unit
    Currency cijena;          // without tax
    Currency porez;           // tax amount per unit
    Currency cijenaSPorezom;  // with tax
};
CijenaUCjeniku IzracunajCijenu(Currency nc, const Variant& marzaStopa, const Variant& cijena1, Currency stopaPoreza);

// An article's figures on the printed price list, from its purchase price Nc
// and its price row (a missing value read as 0): a margin rate other than 0
// prices over Nc (margin Nc x rate / 100, price Nc + margin), else the fixed
// price stands, its margin the price - Nc and its rate margin / Nc x 100, both
// 0 when Nc is 0. Each amount rounded to 1/10000, ties to even.
struct CijenaIspisaCjenika {
    Currency marzaStopa;  // percent
    Currency marza;       // amount per unit
    Currency cijena;      // without tax
};
CijenaIspisaCjenika IzracunajCijenuIspisa(Currency nc, double marzaStopa, double cijena1);

}  // namespace kontaro
