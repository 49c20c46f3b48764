// The navigator of every browsing window: first, prior, next, last and refresh, with their Croatian
// hints.
#include "kontaro/common/NavigatorPregleda.h"

#include "platform/vcl/Controls.h"

namespace kontaro {

TDBNavigator* NavigatorPregleda(TComponent* vlasnik, TWinControl* roditelj, const char* ime, int x, int y)
{
    auto* n = MakeControl<TDBNavigator>(vlasnik, roditelj, ime, x, y, 125, 25);
    n->SetVisibleButtons(NavButton(nbFirst) | NavButton(nbPrior) | NavButton(nbNext) | NavButton(nbLast) |
                         NavButton(nbRefresh));
    n->Hints().SetText(
        "Prvi red\nPrethodni red\nSljedeći red\nPosljednji red\n\n\n\n\n\nObnovi, osvježi podatke sa diska");
    n->ShowHint = true;
    return n;
}

}  // namespace kontaro
