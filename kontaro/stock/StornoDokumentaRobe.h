#pragma once
// The reversal of a stock document: a document of kind 21 in the reversed
// one's warehouse whose items and counter-lines are the reversed ones with
// negated quantities and amounts, its stock movements undone; a transfer is
// reversed from its issuing side, both sides at once.
//
// What StornirajDokumentRobe promises (the caller holds `_lockRob`):
// - the whole reversal, a transfer's two included, is one store transaction:
//   a failure or a refused stock movement writes nothing;
// - a refused movement is said naming the article;
// - a document already reversed, or a transfer's receiving side, is refused
//   with its message and nothing written.

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/base/DateTime.h"

#include <functional>
#include <string>

namespace kontaro {

struct StornoRobe {
    int skladiste = 0;  // the window's warehouse: the reversals number in its sequence of kind 21
    int godina = 0;     // the current business year
    TDateTime datum;    // the reversals' date, today
    // The name of a document kind for the description ("Stornirano: " + name + " " + number).
    std::function<std::string(int)> nazivVrste;
};

// Reverses the document `knjizenje`. `d` has dnerob, stavrob, temrob and zalRob of the year open;
// `dnegk` gives the voucher numbers. The message for the user (success or why not) goes to `poruka`.
bool StornirajDokumentRobe(TData& d, TTable* dnegk, int knjizenje, const StornoRobe& storno, std::string& poruka);

}  // namespace kontaro
