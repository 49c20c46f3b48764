#pragma once
// The renumbering of one VAT book: every row of a book kind gets a new row
// number from 1 upwards without gaps, in date order or keeping the present
// order of the numbers. The caller holds `_lockPorev`.

class TTable;

namespace kontaro {

enum class NacinRenumeracije { poDatumima = 0, poRednimBrojevima = 1 };

// Renumbers the rows of book `tip` in `knjiga` (the `ira` or `ura` table) in
// one store transaction, so a failure leaves every row with its old number.
// By dates: in the order of "tip_datum" (rows of one date keep the order the
// index gives them). By row numbers: in the order of "tip_redbr" (rows that
// share a number keep theirs), also when numbers are negative. Only `Redbr`
// changes. Gives the number of rows renumbered.
int RenumerirajKnjigu(TTable* knjiga, int tip, NacinRenumeracije nacin);

}  // namespace kontaro
