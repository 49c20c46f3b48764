#pragma once
// The window of the opening stock ("Automatsko početno stanje robno-materijalnih
// skladišta"): the firm's earlier year folders to choose from, the refusal
// when the year has an opening inventory, the run under both years' goods
// locks with its status panel (lines written, status, progress, "Pre&kid")
// and the final message. The run itself is PrenesiZalihe.

#include "kontaro/common/ProzorPrijenosaGodine.h"

#include <memory>

namespace kontaro {

class Tfm2400600PoSaldoRob : public TfmPrijenosGodine {
public:
    explicit Tfm2400600PoSaldoRob(TComponent* AOwner);

    void bbPoSaldoClick(TObject* Sender) override;

private:
    void Korak();
    void Status(const char* tekst);

    TData tekuca_;  // the current year's heads, lines, stock rows and lock
};

}  // namespace kontaro
