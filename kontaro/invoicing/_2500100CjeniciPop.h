#pragma once
// The firm's price lists (`cjeniciPop`, "Popis cjenika artikala i usluga"):
// register and picker. List 0, the basic one, keeps its code and is never
// deleted; a list's new code takes its prices along in the same save; a list
// goes with all its prices or not at all. Saves and deletes hold `_lockSkupnePar`.

#include "kontaro/common/Registar.h"

namespace kontaro {

class Tfm2500100CjeniciPop : public TfmRegistar {
public:
    explicit Tfm2500100CjeniciPop(TComponent* AOwner);

    // Deletes the browsing list with its prices (never list 0).
    void bbBrisanjeCjenikaClick(TObject* Sender);

protected:
    void Provjere() override;
    void Ispis() override;
};

}  // namespace kontaro
