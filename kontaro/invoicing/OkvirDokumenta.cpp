// The top buttons of the invoicing document windows' frame.
#include "kontaro/invoicing/OkvirDokumenta.h"

namespace kontaro {

TBitBtn* TipkaVrha(TComponent* vlasnik, TWinControl* vrh, const char* ime, const char* natpis, int x,
                   const std::string& savjet)
{
    auto* t = MakeControl<TBitBtn>(vlasnik, vrh, ime, x, 4, 80, 25);
    t->SetCaption(natpis);
    if (!savjet.empty()) {
        t->SetHint(savjet);
        t->ShowHint = true;
    }
    return t;
}

}  // namespace kontaro
