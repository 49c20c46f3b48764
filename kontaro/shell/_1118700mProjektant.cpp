// The menu of the module button "Projektant": every item calls its form's opener.
#include "kontaro/shell/_1118700mProjektant.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// Builds the designer's menu: system tables, the program log and test items. Here g is the current
// heading and p the current submenu under it, so an item's place depends on which of the two is
// passed. Form items carry a class name and an opener, while the three message tests call methods
// of this object. The same few forms are reached repeatedly with different keys and titles.
Tfm1118700mProjektant::Tfm1118700mProjektant(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1118700mProjektant");
    mProjektant = new TMainMenu(this);
    mProjektant->SetName("mProjektant");
    TMenuItem* g = nullptr;
    TMenuItem* p = nullptr;
    g = Glavna(mProjektant, "Sistemske datoteke");
    Stavka(g, "Sistem.db - sistemski parametri", "Tfm0000100Sistem", [] { Pozovi0000100Sistem(); });
    Stavka(g, "Sound.db - popis zvukova u programu", "Tfm0000500Sound", [] { Pozovi0000500Sound(); });
    Crta(g);
    Stavka(g, "Pop_sif.db - popis svih šifrarnika", "Tfm0001500Pop_sif", [] { Pozovi0001500Pop_sif(); });
    Stavka(
        g, "Vri sif svi - vrijednosti svih šifrarnika", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("", "meni"); });
    Crta(g);
    Stavka(g, "Prekid.db - popis svih prekidača", "Tfm0004200PrekidPopis", [] { Pozovi0004200PrekidPopis(); });
    Stavka(g, "Vri_prekid.db - vrijednosti svih prekidača", "Tfm0004000vri_prekid", [] { Pozovi0004000vri_prekid(); });
    Stavka(g, "Prikaz svih prekidača sa vrijednostima", "Tfm0004300Prekid", [] {
        Pozovi0004300Prekid("", "Svi prekidači u programu");
    });
    Crta(g);
    Stavka(g, "PrekidPar.db - popis svih prekidača", "Tfm0004700PrekidParPopis", [] { Pozovi0004700PrekidParPopis(); });
    Stavka(g, "Vri_prekidPar.db - vrijednosti svih prekidača", "Tfm0004500vri_prekidPar", [] {
        Pozovi0004500vri_prekidPar();
    });
    Stavka(g, "Prikaz svih prekidača za partnera sa vrijednostima", "Tfm0004800PrekidPar", [] {
        Pozovi0004800PrekidPar("", "Svi prekidači za partnera u programu");
    });
    g = Glavna(mProjektant, "Dnevnik");
    Stavka(g, "Dnevnik programa", "Tfm0005800DnevnikProg", [] { Pozovi0005800DnevnikProg(); });
    Stavka(g, "Kartice programa", "Tfm0005900KarticeProg", [] { Pozovi0005900KarticeProg(); });
    g = Glavna(mProjektant, "Testiranje");
    // From here p is replaced three times while g stays on "Testiranje". Passing g instead of p
    // would put an item beside the submenus and not inside one.
    p = Podizbornik(g, "Testiranje poruka");
    // The three tests are plain actions without a form class, so the menu test leaves them out of
    // its count: 15 form items are expected here, not 18.
    Radnja(p, "Test cekaj", [this] { TestCekaj(); });
    Radnja(p, "Test poruke", [this] { TestPoruke(); });
    Radnja(p, "Test porukeUpit", [this] { TestPorukeUpit(); });
    p = Podizbornik(g, "Testiranje prekidača");
    // The key "fakt" is the one the system menu passes to this opener; only the window title
    // differs.
    Stavka(p, "Prekidači fakturiranje", "Tfm0004300Prekid", [] {
        Pozovi0004300Prekid("fakt", "Prekidači u fakturiranju");
    });
    Stavka(
        p, "Prekidači kupci", "Tfm0004300Prekid", [] { Pozovi0004300Prekid("kup", "Prekidači u saldakonti kupaca"); });
    p = Podizbornik(g, "Testiranje šifrarnika");
    // Opens the same list as "Popis djelatnosti" in the code list menu, so a renamed key has to be
    // changed there too.
    Stavka(p, "Djelatnosti", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("djelatnost", "meni"); });
}

}  // namespace kontaro
