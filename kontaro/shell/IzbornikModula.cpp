// Building the module menus from their item lists.
#include "kontaro/shell/IzbornikModula.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "platform/vcl/Application.h"

namespace kontaro {

// The module form owns the new item and frees it, while Add only gives it a place in the menu. The
// returned pointer is therefore good as long as the form lives.
TMenuItem* TIzbornikModula::Glavna(TMainMenu* izbornik, const std::string& natpis)
{
    auto* stavka = new TMenuItem(this);
    stavka->Caption = natpis;
    izbornik->Items()->Add(stavka);
    return stavka;
}

TMenuItem* TIzbornikModula::Podizbornik(TMenuItem* roditelj, const std::string& natpis)
{
    auto* stavka = new TMenuItem(this);
    stavka->Caption = natpis;
    roditelj->Add(stavka);
    return stavka;
}

void TIzbornikModula::Crta(TMenuItem* roditelj)
{
    auto* crta = new TMenuItem(this);
    crta->Caption.assign(1, '-');  // a separator line
    roditelj->Add(crta);
}

// The item keeps its form's class name, so OsvjeziStavke can repeat the check made here when forms
// are registered later.
void TIzbornikModula::Stavka(TMenuItem* roditelj, const std::string& natpis, const std::string& klasa,
                             std::function<void()> poziv)
{
    auto* stavka = new TStavkaPoziva(this);
    stavka->Caption = natpis;
    stavka->klasa = klasa;
    stavka->Enabled = FormaPostoji(klasa);
    // Errors from the opener end here and go to the application's handler, which is called inside
    // the catch while the exception is still the current one.
    stavka->OnClick = [poziv = std::move(poziv)](TObject*) {
        try {
            poziv();
        } catch (const std::exception&) {
            Application->HandleException(nullptr);
        }
    };
    roditelj->Add(stavka);
}

// Makes a plain TMenuItem without a class name, so OsvjeziStavke passes over it and its Enabled
// state isn't tied to a registered form.
void TIzbornikModula::Radnja(TMenuItem* roditelj, const std::string& natpis, std::function<void()> radnja)
{
    auto* stavka = new TMenuItem(this);
    stavka->Caption = natpis;
    stavka->OnClick = [radnja = std::move(radnja)](TObject*) {
        try {
            radnja();
        } catch (const std::exception&) {
            Application->HandleException(nullptr);
        }
    };
    roditelj->Add(stavka);
}

// The code lists share one form class, so they are enabled or disabled together. The list's name
// is captured by value because the click comes long after this call's reference has gone.
void TIzbornikModula::Popis(TMenuItem* roditelj, const std::string& natpis, const std::string& sifrarnik)
{
    Stavka(roditelj, natpis, "Tfm0001700Vri_sif", [sifrarnik] { Pozovi0001700Vri_sif(sifrarnik, "meni"); });
}

void TIzbornikModula::PopisiKadrovske(TMenuItem* roditelj)
{
    Popis(roditelj, "Državljanstvo", "drzavljanstvo");
    Popis(roditelj, "Popis županija", "zupanije");
    // Municipalities have a register of their own, so this item depends on a different form class
    // from its neighbours.
    Stavka(roditelj, "Popis općina", "Tfm1501100Opcine", [] { Pozovi1501100Opcine("meni"); });
    Popis(roditelj, "Ispostave poreznih uprava", "porezne_ispostave");
    Popis(roditelj, "Kvalifikacije djelatnika", "kvalifikacije");
    Popis(roditelj, "Nacionalnosti", "nacionalnosti");
    Popis(roditelj, "Način prestanka radnog odnosa", "prest_radnog_odnosa");
    Popis(roditelj, "Tip radnog odnosa", "radni_odnos");
    Popis(roditelj, "Načini isplate plaće", "nacini_isplate_place");
    Popis(roditelj, "Obiteljsko stanje", "obiteljsko_stanje");
}

void TIzbornikModula::PopisiPlaca(TMenuItem* roditelj)
{
    Popis(roditelj, "Tipovi doprinosa", "tip_doprinosa");
    Popis(roditelj, "Skupine rada", "skupina_rada");
    Popis(roditelj, "Tipovi vrsta rada", "tip_rada");
    Popis(roditelj, "Tipovi obračuna", "tip_obracuna");
}

void TIzbornikModula::PopisiPorev(TMenuItem* roditelj)
{
    Popis(roditelj, "Tipovi knjiga I-RA", "tip_ira");
    Popis(roditelj, "Načini automatskog unosa u I-RA", "tip_ira_unos");
    Popis(roditelj, "Tipovi knjiga U-RA", "tip_ura");
    Popis(roditelj, "Načini automatskog unosa u U-RA", "tip_ura_unos");
}

// Calls the action on each item before going into its children; the root itself is not passed.
// Submenus and separators are passed too, so the action must pick out the kind it wants. An item
// without children ends the recursion.
void ZaSvakuStavku(TMenuItem* korijen, const std::function<void(TMenuItem*)>& radnja)
{
    for (int i = 0; i < korijen->Count(); ++i) {
        TMenuItem* s = korijen->Items(i);
        radnja(s);
        ZaSvakuStavku(s, radnja);
    }
}

// The cast picks out the opener items. Each takes the present answer of FormaPostoji, so an item
// can be switched off as well as on.
void TIzbornikModula::OsvjeziStavke()
{
    ZaSvakuStavku(Izbornik()->Items(), [](TMenuItem* s) {
        if (auto* p = dynamic_cast<TStavkaPoziva*>(s)) p->Enabled = FormaPostoji(p->klasa);
    });
}

}  // namespace kontaro
