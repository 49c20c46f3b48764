#pragma once
// The general-ledger rule of the documents of the subledgers and the stock: a
// voucher (DokumTem, Godina, BrojTemeljnice) heads a posting of the ledger's
// journal counts as transferred, and is changed or deleted only while the
// firm switch "analitike_brisanje" allows it, after a warning.

#include "platform/db/Table.h"

#include <string>
#include <vector>

namespace kontaro {

// `dnegk` is any cursor on the journal's heads; its range is cancelled.
bool PrenesenUGlavnuKnjigu(TTable* dnegk, const Variant& dokumTem, const Variant& godina, const Variant& broj);
bool PrenesenUGlavnuKnjigu(TTable* dnegk, TTable* dokument);
// Asks before a change or delete: the question without a transfer (under
// `naslov`), or with one, or the refusal when the switch is off; true when
// the user chose to go on (the second button).
bool DozvoljenoPromijeniti(bool prenesen, const std::string& bezPrijenosa, const std::string& sPrijenosom,
                           const std::vector<std::string>& tipke,
                           const std::vector<std::string>& naslov = {"Upozorenje", "upozorenje"});
// The same for the current row of `dokument`.
bool DozvoljenoPromijeniti(TTable* dnegk, TTable* dokument, const std::string& bezPrijenosa,
                           const std::string& sPrijenosom, const std::vector<std::string>& tipke);

}  // namespace kontaro
