// The menu of the module button "Financijsko": every item calls its form's opener.
#include "kontaro/shell/_1115100mFinancijsko.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// Builds the menu bar that Izbornik() returns for this module. Glavna starts a heading and returns
// it in g, and the Stavka and Crta calls that follow are given that g until the next Glavna
// replaces it, so moving a line past a Glavna call moves the item to another heading. An item
// pairs its caption and form class name with a lambda that calls the opener of the same form. The
// lambdas capture nothing, so their arguments are fixed here.
Tfm1115100mFinancijsko::Tfm1115100mFinancijsko(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1115100mFinancijsko");
    mFinancijsko = new TMainMenu(this);
    mFinancijsko->SetName("mFinancijsko");
    TMenuItem* g = nullptr;
    g = Glavna(mFinancijsko, "Financijsko knjigovodstvo");
    Stavka(g, "Dnevnik glavne knjige", "Tfm2000100Dnegk", [] { Pozovi2000100Dnegk("meni"); });
    Stavka(g, "Kartice glavne knjige", "Tfm2000400Kartice", [] { Pozovi2000400Kartice(); });
    Stavka(g, "Grafikoni kretanja sredstava", "Tfm2000501GrafZiro", [] { Pozovi2000501GrafZiro(); });
    Crta(g);
    Stavka(g, "Kreiranje novih izvještaja-obrazaca", "Tfm1500703ZavracUnosUpit", [] { Pozovi1500703ZavracUnosUpit(); });
    // The first argument, "gk", picks the group of switches and the second repeats the caption.
    // The payroll menu calls the same opener with "op", so the form is shared between modules.
    Stavka(
        g, "Prekidači glavne knjige", "Tfm0004300Prekid", [] { Pozovi0004300Prekid("gk", "Prekidači glavne knjige"); });
    g = Glavna(mFinancijsko, "Izvještaji");
    // The items under this heading share one form and differ only in the number, so caption and
    // number must stay paired: 3 goes with "Bruto bilanca".
    Stavka(g, "Dnevnik glavne knjige", "Tfm2000102DnegkRepUpit", [] { Pozovi2000102DnegkRepUpit(0); });
    Stavka(g, "Kartice glavne knjige", "Tfm2000102DnegkRepUpit", [] { Pozovi2000102DnegkRepUpit(1); });
    Stavka(g, "Izvod iz knjigovodstva", "Tfm2000102DnegkRepUpit", [] { Pozovi2000102DnegkRepUpit(2); });
    Stavka(g, "Bruto bilanca", "Tfm2000102DnegkRepUpit", [] { Pozovi2000102DnegkRepUpit(3); });
    Stavka(g, "Prihodi i troškovi za menadžere", "Tfm2000102DnegkRepUpit", [] { Pozovi2000102DnegkRepUpit(4); });
    Stavka(
        g, "Izvještaji-obrasci koje korisnik kreira", "Tfm2000102DnegkRepUpit", [] { Pozovi2000102DnegkRepUpit(5); });
    g = Glavna(mFinancijsko, "Kraj godine");
    Stavka(g, "Automatsko zatvaranje konta glavne knjige", "Tfm2000200Zatvaranja", [] { Pozovi2000200Zatvaranja(); });
    Stavka(g, "Automatski prijenos početnog salda", "Tfm2000300PoSaldo", [] { Pozovi2000300PoSaldo(); });
}

}  // namespace kontaro
