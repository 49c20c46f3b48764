#pragma once
// An account field of the cash desk's windows: its name shown beside it as
// the kind and name of the account ("A Kupci"; empty when the chart lacks it),
// letters and Ctrl+Enter open the chart of accounts as a picker with the key
// typed, other keys but digits and Backspace are dropped, "..." opens the picker.

#include "platform/db/Table.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

void PoveziPoljeKonta(TCustomEdit* konto, TButton* gumb, TEdit* naziv, TTable* konta);

}  // namespace kontaro
