#pragma once
// The closing of GL accounts ("Automatska zatvaranja konta glavne knjige"):
// every account whose number begins with the typed digits gets one item that
// carries its balance to the other side, all in one new posting left
// unbalanced for the user to finish in the journal.
//
// What the window promises:
// - A closing is written whole or not at all: the sums are read, the head
//   numbered and the posting written in one transaction under `_lockFink`.
// - With no account in balance nothing is written and the numbering is
//   unaffected; the window stays open. After a posting it closes.

#include "kontaro/common/AutomatskoKnjizenje.h"

namespace kontaro {

class Tfm2000200Zatvaranja : public TfmAutomatskoKnjizenje {
public:
    explicit Tfm2000200Zatvaranja(TComponent* AOwner);

    TEdit* edKonto;
    TButton* btKonto;
    TEdit* edKontoNaziv;

    void bbZatvaranjeClick(TObject* Sender);
    void edKontoChange(TObject* Sender);
};

}  // namespace kontaro
