// The registry of form classes and the rules of the openers.
#include "kontaro/common/_0010100Pozivi.h"

#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

#include <map>

namespace kontaro {

namespace {
// Maps class names to factories and decides, for each kind of opener, whether a window is made or
// an open one reused. Napravi is the one place that creates: it looks up the factory, gives the
// window a free name and records it in Varijable. That name matters afterwards, because
// ProzoriKlase recognises a class's open windows by name alone. The openers in pozivi combine
// these steps and then call the entry interface the form implements. Both maps are function-local
// statics, so a constant in another source file can register its form during start-up whatever the
// initialisation order.
std::map<std::string, TvornicaForme>& Registar()
{
    static std::map<std::string, TvornicaForme> registar;
    return registar;
}
// The pointers are not owned and stay here after a window is gone, so they must pass Postoji
// before use.
std::map<std::string, TCustomForm*>& Varijable()
{
    static std::map<std::string, TCustomForm*> varijable;
    return varijable;
}

std::string OsnovnoIme(const std::string& klasa)
{
    return klasa.size() > 1 && klasa[0] == 'T' ? klasa.substr(1) : klasa;
}

// Compares addresses only and never dereferences the argument, which is why a pointer to a
// destroyed window may be tested.
bool Postoji(const TCustomForm* forma)
{
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i) == forma) return true;
    return false;
}

// Compares whole names, unlike PronadjiFormu, and looks at the windows of every class.
bool PronadjiIme(const std::string& ime)
{
    const std::string trazeno = AnsiUpperCase(ime);
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (AnsiUpperCase(Screen->Forms(i)->Name()) == trazeno) return true;
    return false;
}

// Holds the hourglass for a scope, so the cursor is reset even when making or starting the form
// throws. It goes back to the default cursor, not to the one shown before.
struct Pokazivac {
    Pokazivac() { Screen->SetCursor(crHourGlass); }
    ~Pokazivac() { Screen->SetCursor(crDefault); }
};

// Makes a window of the class, names it, and keeps it in the class's form variable.
TCustomForm* Napravi(const std::string& klasa)
{
    auto it = Registar().find(klasa);
    if (it == Registar().end()) throw Exception("Ovaj dio programa još nije ugrađen (" + klasa + ").");
    // Application becomes the owner and frees the window at the latest when the program ends.
    TCustomForm* forma = it->second(Application);
    const std::string osnova = OsnovnoIme(klasa);
    std::string ime = osnova;
    // Takes the lowest free number: with "fm1500300Konta" and "fm1500300Konta_2" open, the next
    // window becomes "fm1500300Konta_1".
    for (int n = 1; PronadjiIme(ime); ++n) ime = osnova + "_" + std::to_string(n);
    forma->SetName(ime);
    // Replaces the entry of an earlier window, which stays open but is then found only through
    // ProzoriKlase.
    Varijable()[klasa] = forma;
    return forma;
}

// Every window of the suite is a child of the main window when that is an MDI frame.
void Prikazi(TCustomForm* forma)
{
    TCustomForm* glavna = Application->MainForm();
    // The main window itself and forms with a style of their own are left unchanged.
    if (glavna && glavna != forma && glavna->FormStyle() == fsMDIForm && forma->FormStyle() == fsNormal)
        forma->SetFormStyle(fsMDIChild);
    forma->Show();
}

// Brings a window to the front; a minimised one takes the state of the window active before.
void NaVrh(TCustomForm* forma, TWindowState stanjeAktivnog)
{
    if (forma->WindowState() == wsMinimized) forma->SetWindowState(stanjeAktivnog);
    forma->Show();
}

TWindowState StanjeAktivnog()
{
    TCustomForm* aktivna = Screen->ActiveForm();
    // With an MDI frame the active form is the frame, so the child inside it is the window the
    // user is really working in.
    if (aktivna && aktivna->FormStyle() == fsMDIForm && aktivna->ActiveMDIChild()) aktivna = aktivna->ActiveMDIChild();
    return aktivna ? aktivna->WindowState() : wsNormal;
}

// Must be called before the wanted window is shown, since that window then becomes the active one.
TCustomForm* Pozivatelj(const std::string& nacin)
{
    if (ObicnaUporaba(nacin)) return nullptr;
    TCustomForm* aktivna = Screen->ActiveForm();
    if (aktivna && aktivna->FormStyle() == fsMDIForm && aktivna->ActiveMDIChild()) return aktivna->ActiveMDIChild();
    return aktivna;
}

template <class I>
I& Ulaz(TCustomForm* forma, const std::string& klasa)
{
    // A cross-cast from the form to its entry interface; a form that lacks it raises an error
    // instead of opening without its start values.
    auto* ulaz = dynamic_cast<I*>(forma);
    if (!ulaz) throw Exception("Prozor " + klasa + " nema ulaznu rutinu za ovaj poziv.");
    return *ulaz;
}
}  // namespace

bool RegistrirajFormu(const std::string& klasa, TvornicaForme tvornica)
{
    // Registering a name again replaces the earlier factory.
    Registar()[klasa] = std::move(tvornica);
    return true;
}

void OdregistrirajFormu(const std::string& klasa)
{
    Registar().erase(klasa);
}

bool FormaPostoji(const std::string& klasa)
{
    return Registar().count(klasa) != 0;
}

TCustomForm* FormaKlase(const std::string& klasa)
{
    auto it = Varijable().find(klasa);
    return it != Varijable().end() && Postoji(it->second) ? it->second : nullptr;
}

bool ObicnaUporaba(const std::string& nacin)
{
    return CharCount(nacin) >= 2;
}

// The underscore test keeps longer class names apart: for "Tfm1500300Konta" the name
// "fm1500300Konta_1" fits and "fm1500300KontaX" does not.
bool JeProzorKlase(const TCustomForm* forma, const std::string& klasa)
{
    const std::string ime = AnsiUpperCase(forma->Name());
    const std::string osnova = AnsiUpperCase(OsnovnoIme(klasa));
    return ime == osnova ||
           (ime.size() > osnova.size() && ime.compare(0, osnova.size(), osnova) == 0 && ime[osnova.size()] == '_');
}

std::vector<TCustomForm*> ProzoriKlase(const std::string& klasa)
{
    std::vector<TCustomForm*> prozori;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (JeProzorKlase(Screen->Forms(i), klasa)) prozori.push_back(Screen->Forms(i));
    return prozori;
}

namespace pozivi {

TCustomForm* Stvori(const std::string& klasa)
{
    return Napravi(klasa);
}

TCustomForm* NoviProzor(const std::string& klasa)
{
    Pokazivac p;
    TCustomForm* forma = Napravi(klasa);
    Prikazi(forma);
    return forma;
}

TCustomForm* JedanProzor(const std::string& klasa)
{
    const auto otvoreni = ProzoriKlase(klasa);
    if (!otvoreni.empty()) {
        // The active window's state is read while the arguments are evaluated, before the reused
        // window comes forward.
        NaVrh(otvoreni.front(), StanjeAktivnog());
        return otvoreni.front();
    }
    return NoviProzor(klasa);
}

TCustomForm* Registar(const std::string& klasa, const std::string& nacin, std::vector<Variant> vrijednosti)
{
    // The caller is captured here, before any window is shown or brought up.
    UlazForme ulaz{nacin, std::move(vrijednosti), Pozivatelj(nacin), false};
    const auto otvoreni = ProzoriKlase(klasa);
    // Only picker use takes over an open window; ordinary use makes another one each time.
    if (!otvoreni.empty() && !ObicnaUporaba(nacin)) {
        TCustomForm* forma = otvoreni.front();
        NaVrh(forma, StanjeAktivnog());
        ulaz.vecOtvoren = true;
        Ulaz<IUlazRegistra>(forma, klasa).Pokreni(ulaz);
        return forma;
    }
    Pokazivac p;
    TCustomForm* forma = Napravi(klasa);
    Prikazi(forma);
    // The window is already visible when its entry routine runs, unlike in GrupaPrekidaca and
    // Temeljnica.
    Ulaz<IUlazRegistra>(forma, klasa).Pokreni(ulaz);
    return forma;
}

TCustomForm* IzvjestajUpit(const std::string& klasa, int izvjestaj)
{
    // The tab is chosen on a new and on a reused window alike.
    TCustomForm* forma = JedanProzor(klasa);
    Ulaz<IIzborIzvjestaja>(forma, klasa).IzaberiIzvjestaj(izvjestaj);
    return forma;
}

TCustomForm* ProzorVrste(const std::string& klasa, const Variant& kljuc, const std::string& nacin, bool uvijekJedan)
{
    UlazForme ulaz{nacin, {}, Pozivatelj(nacin), false};
    if (uvijekJedan || !ObicnaUporaba(nacin)) {
        for (TCustomForm* forma : ProzoriKlase(klasa)) {
            auto* vrsta = dynamic_cast<IProzorVrste*>(forma);
            // Skips windows without a key and those opened for another key.
            if (!vrsta || !(vrsta->KljucVrste() == kljuc)) continue;
            NaVrh(forma, StanjeAktivnog());
            ulaz.vecOtvoren = true;
            Ulaz<IUlazRegistra>(forma, klasa).Pokreni(ulaz);
            return forma;
        }
    }
    Pokazivac p;
    TCustomForm* forma = Napravi(klasa);
    Prikazi(forma);
    Ulaz<IProzorVrste>(forma, klasa).PokreniVrstu(kljuc, ulaz);
    return forma;
}

TCustomForm* GrupaPrekidaca(const std::string& klasa, const std::string& grupa, const std::string& naslov)
{
    Pokazivac p;
    TCustomForm* forma = Napravi(klasa);
    // The group is set before the window is shown, so it appears already filtered.
    Ulaz<IGrupaPrekidaca>(forma, klasa).PokreniGrupu(grupa, naslov);
    Prikazi(forma);
    return forma;
}

TCustomForm* Temeljnica(const std::string& klasa, int dokumTem, bool uvijekNovi)
{
    if (!uvijekNovi) {
        const auto otvoreni = ProzoriKlase(klasa);
        if (!otvoreni.empty()) {
            NaVrh(otvoreni.front(), StanjeAktivnog());
            return otvoreni.front();
        }
    }
    Pokazivac p;
    TCustomForm* forma = Napravi(klasa);
    Ulaz<IVrstaTemeljnice>(forma, klasa).PokreniTemeljnicu(dokumTem);
    Prikazi(forma);
    return forma;
}

}  // namespace pozivi

}  // namespace kontaro
