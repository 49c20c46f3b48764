#pragma once
// The cost dialog of a calculation: up to four totals of dependent costs spread
// over its items in proportion to their invoice value, or all costs removed;
// whether the margin or the selling price absorbs them, and what happens when
// the costs exceed the margin. Each run is one transaction under `_lockRob`.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/stock/Kalkulacija.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class Tfm2400501KalkRobTros : public TForm {
public:
    explicit Tfm2400501KalkRobTros(TComponent* AOwner);

    // The calculation the runs work on.
    void Pokreni(int godina, std::int64_t broj);
    void bbIzracunClick(TObject* Sender);
    void bbBrisanjeClick(TObject* Sender);

    TMemo* meUputa;
    TEdit* edTros[4];
    TRadioGroup *rgMetoda, *rgSlucaj;
    TBitBtn *bbIzracun, *bbBrisanje, *bbIzlaz;

private:
    // A total as typed; empty when the text is no amount.
    std::optional<Currency> Trazeno(int n) const;
    MetodaTroskova Metoda() const;
    void Osvjezi();

    TData d_;
    int godina_ = 0;
    std::int64_t broj_ = 0;
};

}  // namespace kontaro
