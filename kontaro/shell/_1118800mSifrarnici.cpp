// The menu of the module button "Šifrarnici": every item calls its form's opener.
#include "kontaro/shell/_1118800mSifrarnici.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// Builds the menu of code lists under six headings. A few lists have a form and an opener of their
// own; the others share Tfm0001700Vri_sif, whose opener gets the key of the list to show. Because
// the items of that shared form carry one class name, they are enabled or disabled together. Three
// headings are filled wholly or in part by helpers that add their items under the heading passed
// to them, so g must be set before each helper call.
Tfm1118800mSifrarnici::Tfm1118800mSifrarnici(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1118800mSifrarnici");
    mSifrarnici = new TMainMenu(this);
    mSifrarnici->SetName("mSifrarnici");
    TMenuItem* g = nullptr;
    g = Glavna(mSifrarnici, "Osnovni šifrarnici");
    Stavka(g, "Poslovni partneri - poduzeća ", "Tfm1500100Partneri", [] { Pozovi1500100Partneri("meni"); });
    Stavka(g, "Poslovni suradnici - fizičke osobe", "Tfm1500200Suradnici", [] { Pozovi1500200Suradnici("meni", ""); });
    Stavka(g, "Kontni plan", "Tfm1500300Konta", [] { Pozovi1500300Konta("meni"); });
    Stavka(g, "Poslovne jedinice u firmi", "Tfm1500500Jedinice", [] { Pozovi1500500Jedinice("meni"); });
    Stavka(g, "Tarifne skupine poreza na promet", "Tfm1500400PorPromet", [] { Pozovi1500400PorPromet("meni"); });
    // The first argument is the list's key and the second the way of use. The opener tests treat
    // "meni" as ordinary use, in contrast to a call from a code field that wants a value back.
    Stavka(
        g, "Konta za automatsko kontiranje", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("auto_konta", "meni"); });
    Stavka(g, "Tipovi izlaznog računa za kontiranje prihoda", "Tfm0001700Vri_sif", [] {
        Pozovi0001700Vri_sif("tipirnv", "meni");
    });
    g = Glavna(mSifrarnici, "Pomoćni šifrarnici");
    Stavka(g, "Popis zemalja", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("zemlja", "meni"); });
    Stavka(g, "Popis djelatnosti", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("djelatnost", "meni"); });
    Crta(g);
    // This list has its own form, while the two that follow go through the shared one; the
    // separators group by subject and not by form.
    Stavka(g, "Tečajne liste ", "Tfm1500600Tecaj", [] { Pozovi1500600Tecaj("meni"); });
    Stavka(g, "Popis valuta", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("valuta", "meni"); });
    Stavka(g, "Vrste tečaja", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("vrste_tecaja", "meni"); });
    Crta(g);
    Stavka(g, "Osnove plaćanja", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("osnove_placanja", "meni"); });
    Stavka(g, "Načini plačanja", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("nacini_placanja", "meni"); });
    Stavka(
        g, "Vezne oznake virmana", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("vezne_oznake_virmana", "meni"); });
    Stavka(g, "Osnovni modeli pozivnih oznaka", "Tfm0001700Vri_sif", [] {
        Pozovi0001700Vri_sif("modeli_pozivnih_oznaka", "meni");
    });
    Stavka(
        g, "Tipovi kamatnih stopa", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("tipovi_kamatnih_stopa", "meni"); });
    Stavka(g, "Jedinice mjera", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("jedinice_mjera", "meni"); });
    Crta(g);
    Stavka(g, "Tip korisnika programa", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("tip_korisnika", "meni"); });
    g = Glavna(mSifrarnici, "Tekstovi");
    // The key is spelled differently from the caption. It is a program value, so correcting the
    // spelling on one side must not be carried over to the other.
    Stavka(g, "Tekst adrese pošiljoca na dokumentima", "Tfm0001700Vri_sif", [] {
        Pozovi0001700Vri_sif("tekst_adresa_posiljaoca", "meni");
    });
    Stavka(g, "Tekstovi na narudžbama", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("tekst_narudzba", "meni"); });
    Stavka(g, "Tekstovi na radnim nalozima", "Tfm0001700Vri_sif", [] {
        Pozovi0001700Vri_sif("tekst_radninalog", "meni");
    });
    Stavka(g, "Tekstovi na računima i predračunima", "Tfm0001700Vri_sif", [] {
        Pozovi0001700Vri_sif("tekst_racunivp", "meni");
    });
    Stavka(g, "Tekstovi na kraju ispisa skladišnih dokumenata", "Tfm0001700Vri_sif", [] {
        Pozovi0001700Vri_sif("tekst_skladdok", "meni");
    });
    Stavka(g, "Tekstovi na cjenicima", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("tekst_cjenici", "meni"); });
    Stavka(g, "Naziv predračuna kod ispisa", "Tfm0001700Vri_sif", [] {
        Pozovi0001700Vri_sif("naziv_predracuna", "meni");
    });
    g = Glavna(mSifrarnici, "Šifrarnici plaća");
    // Both helpers add to the same heading, the staff lists first. Together they bring 14 form
    // items: the menu test expects 49, of which 31 are written out here and 4 come from
    // PopisiPorev.
    PopisiKadrovske(g);
    PopisiPlaca(g);
    g = Glavna(mSifrarnici, "Popis dokumenata");
    // The five document lists differ only in the key after "dokum_". A wrong key would still
    // compile and leave the item count unchanged, so the menu test would not notice it.
    Stavka(g, "Glavna knjiga", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("dokum_gk", "meni"); });
    Stavka(g, "Saldakonti kupaca", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("dokum_kup", "meni"); });
    Stavka(g, "Saldakonti dobavljača", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("dokum_dob", "meni"); });
    Stavka(g, "Blagajničko poslovanje", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("dokum_blag", "meni"); });
    Stavka(g, "Robno poslovanje", "Tfm0001700Vri_sif", [] { Pozovi0001700Vri_sif("dokum_rob", "meni"); });
    g = Glavna(mSifrarnici, "Porezni šifrarnici");
    // The tax records menu calls the same helper, so an item added there appears in both menus and
    // raises both expected counts.
    PopisiPorev(g);
}

}  // namespace kontaro
