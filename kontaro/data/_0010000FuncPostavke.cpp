// Readers of the settings (sistem.DB) and of the program and firm switches.
#include "kontaro/data/_0010000FuncPodaci.h"

namespace kontaro {

// Returns the text "Nije nađen zapis" for a missing setting, so a caller must compare with
// kNemaZapisa before using the value.
std::string CitajSistem(const std::string& naziv)
{
    TData d;
    OtvoriTablicu(d.taSistem, PutSistem);
    std::string vrijednost =
        d.taSistem->FindKey({naziv}) ? d.taSistem->FieldByName("vrijednost")->AsString() : std::string(kNemaZapisa);
    d.taSistem->Close();
    return vrijednost;
}

namespace {
// The four switch readers end here. With Sifra 3, "broj" gives 3 and any other form False; with
// Sifra 1 they give 1 and True.
Variant CitajIzTablice(const std::string& prekidac, const std::string& oblik, TTable* t)
{
    // NadjiPoIndeksu has put the table's own index back before Sifra is read, so the code relies
    // on that change keeping the found record current.
    bool nadjen = NadjiPoIndeksu(t, "", {prekidac});
    TField* sifra = t->FieldByName("Sifra");
    if (oblik == "broj") return nadjen ? sifra->Value() : Variant(false);
    return Variant(nadjen && !sifra->IsNull() && sifra->AsInteger() == 1);
}
}  // namespace

Variant CitajPrekidacIzTablice(const std::string& prekidac, const std::string& oblik, TTable* prekid)
{
    return CitajIzTablice(prekidac, oblik, prekid);
}

Variant CitajPrekidacParIzTablice(const std::string& prekidac, const std::string& oblik, TTable* prekidPar)
{
    return CitajIzTablice(prekidac, oblik, prekidPar);
}

Variant CitajPrekidac(const std::string& prekidac, const std::string& oblik)
{
    TData d;
    OtvoriTablicu(d.taPrekid, PutSkupne);
    Variant v = CitajIzTablice(prekidac, oblik, d.taPrekid);
    d.taPrekid->Close();
    return v;
}

// Needs PutSkupnePar, so PostaviFirmuIGodinu must have run for the firm whose switch is wanted.
Variant CitajPrekidacPar(const std::string& prekidac, const std::string& oblik)
{
    TData d;
    OtvoriTablicu(d.taPrekidPar, PutSkupnePar);
    Variant v = CitajIzTablice(prekidac, oblik, d.taPrekidPar);
    d.taPrekidPar->Close();
    return v;
}

}  // namespace kontaro
