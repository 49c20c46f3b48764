#pragma once
// The form openers: every window except the main window, the message box,
// the wait window and the date picker is opened through one Pozovi... routine.
// The opener decides whether a new window is made or an open one is brought
// to the front, and calls the form's entry routine for the wanted use.
//
// Form classes live in the libraries of their modules; each registers itself
// once by its class name, so the openers (and the menus, which show an item
// disabled until its form exists) find it:
//
//   namespace { const bool registrirana = RegistrirajFormu("Tfm1500300Konta",
//       [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1500300Konta(vlasnik); }); }
//
// The opener names each window after its class without the "T"
// ("fm1500300Konta", further ones "fm1500300Konta_1", ...): forms opened
// here leave their Name to the opener.

#include "platform/db/DbTypes.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <string>
#include <vector>

namespace kontaro {

// What an entry routine receives: the use ("meni" ordinary, one character or
// none a picker), the opener's extra values, the calling window in picker use,
// and whether an open window was reused.
struct UlazForme {
    std::string nacin;
    std::vector<Variant> vrijednosti;
    TCustomForm* pozivatelj = nullptr;
    bool vecOtvoren = false;
};

// Ordinary use is a use of two or more characters; a key typed in a code field
// (one character, a Croatian letter being two bytes) or none opens a picker.
bool ObicnaUporaba(const std::string& nacin);

// Entry routines, by the kind of opener a form is opened with.
class IUlazRegistra {  // registers and documents (Pokreni)
public:
    virtual ~IUlazRegistra() = default;
    virtual void Pokreni(const UlazForme& ulaz) = 0;
};
class IIzborIzvjestaja {  // report request windows (IzaberiIzvjestaj, 0-based tab)
public:
    virtual ~IIzborIzvjestaja() = default;
    virtual void IzaberiIzvjestaj(int izvjestaj) = 0;
};
class IProzorVrste {  // one window per kind: first entry with the key; reuse through IUlazRegistra
public:
    virtual ~IProzorVrste() = default;
    virtual Variant KljucVrste() const = 0;
    virtual void PokreniVrstu(const Variant& kljuc, const UlazForme& ulaz) = 0;
};
class IGrupaPrekidaca {  // switch windows filtered to a group
public:
    virtual ~IGrupaPrekidaca() = default;
    virtual void PokreniGrupu(const std::string& grupa, const std::string& naslov) = 0;
};
class IVrstaTemeljnice {  // stock voucher windows (55 input, 56 output)
public:
    virtual ~IVrstaTemeljnice() = default;
    virtual void PokreniTemeljnicu(int dokumTem) = 0;
};

using TvornicaForme = std::function<TCustomForm*(TComponent* vlasnik)>;
// Registers a form class; returns true so that it can initialise a constant.
bool RegistrirajFormu(const std::string& klasa, TvornicaForme tvornica);
// The same for a class made from its owner alone.
template <class T>
bool RegistrirajKlasu(const std::string& klasa)
{
    return RegistrirajFormu(klasa, [](TComponent* vlasnik) -> TCustomForm* { return new T(vlasnik); });
}
void OdregistrirajFormu(const std::string& klasa);  // tests
bool FormaPostoji(const std::string& klasa);
// The class's form variable: its most recently created window while it is open, else null.
TCustomForm* FormaKlase(const std::string& klasa);
// Whether a window belongs to a class (any instance, by its name).
bool JeProzorKlase(const TCustomForm* forma, const std::string& klasa);
// The open windows of a class, in screen order.
std::vector<TCustomForm*> ProzoriKlase(const std::string& klasa);

// The rules of each kind of opener (the Pozovi... routines call these).
namespace pozivi {
// Makes a window of the class without showing it (the date picker at start-up).
TCustomForm* Stvori(const std::string& klasa);
TCustomForm* NoviProzor(const std::string& klasa);
TCustomForm* JedanProzor(const std::string& klasa);
TCustomForm* Registar(const std::string& klasa, const std::string& nacin, std::vector<Variant> vrijednosti);
TCustomForm* IzvjestajUpit(const std::string& klasa, int izvjestaj);
// One window per key in picker use (ordinary use opens another), or in every use with `uvijekJedan`.
TCustomForm* ProzorVrste(const std::string& klasa, const Variant& kljuc, const std::string& nacin,
                         bool uvijekJedan = false);
TCustomForm* GrupaPrekidaca(const std::string& klasa, const std::string& grupa, const std::string& naslov);
TCustomForm* Temeljnica(const std::string& klasa, int dokumTem, bool uvijekNovi);
}  // namespace pozivi

// The index rebuild, shown modally (repair mode at start-up).
void Pozovi0002500Indeksi(bool Popravak);

void Pozovi0005000PromjenaPartnera();
void Pozovi0001700Vri_sif(const std::string& Sifrarnik, const std::string& Nacin);
void Pozovi0001500Pop_sif();
void Pozovi0000100Sistem();
void Pozovi0000500Sound();
void Pozovi0005900KarticeProg();
void Pozovi0005800DnevnikProg();
void Pozovi0005801DnevnikProgKor();
void Pozovi0005901ProgramRepUpit(int Izvjestaj);
void Pozovi0004000vri_prekid();
void Pozovi0004200PrekidPopis();
void Pozovi0004300Prekid(const std::string& Grupa, const std::string& Naslov);
void Pozovi0004500vri_prekidPar();
void Pozovi0004700PrekidParPopis();
void Pozovi0004800PrekidPar(const std::string& Grupa, const std::string& Naslov);
void Pozovi1500100Partneri(const std::string& Nacin);
void Pozovi1500102PartneriRepUpit(int Izvjestaj);
void Pozovi1500200Suradnici(const std::string& Nacin, const std::string& Partner);
void Pozovi1500300Konta(const std::string& Nacin);
void Pozovi1500400PorPromet(const std::string& Nacin);
void Pozovi1500500Jedinice(const std::string& Nacin);
void Pozovi1500900Klas(const std::string& Nacin);
void Pozovi1500901KlasRepUpit();
void Pozovi1500703ZavracUnosUpit();
void Pozovi1500600Tecaj(const std::string& Nacin);
void Pozovi1500800Korisnici(const std::string& Nacin);
void Pozovi1500803KorisniciUpit();
void Pozovi1501100Opcine(const std::string& Nacin);
void Pozovi1501101OpcineRepUpit();
void Pozovi5000100Virmani(const std::string& Nacin);
void Pozovi5000101VirmaniRepUpit();
void Pozovi5000200VirmaniKoord();
void Pozovi2000100Dnegk(const std::string& Nacin);
void Pozovi2000102DnegkRepUpit(int Izvjestaj);
void Pozovi2000200Zatvaranja();
void Pozovi2000300PoSaldo();
void Pozovi2000400Kartice();
void Pozovi2000501GrafZiro();
void Pozovi2100100RacunKup(const std::string& Nacin);
void Pozovi2100200ObavijestKup(const std::string& Nacin);
void Pozovi2100300UplataKup(const std::string& Nacin);
void Pozovi2100400StornoKup(const std::string& Nacin);
void Pozovi2100500KarticeKup();
void Pozovi2100600DnevnikKup();
void Pozovi2100700TemKup();
void Pozovi2100900PrijenosTemKup();
void Pozovi2101000ZatvaranjeKup();
void Pozovi2101100PoSaldoKup();
void Pozovi2100800KupciRepUpit(int Izvjestaj);
void Pozovi2101001AutoZatKup();
void Pozovi2200100RacunDob(const std::string& Nacin);
void Pozovi2200200ObavijestDob(const std::string& Nacin);
void Pozovi2200300UplataDob(const std::string& Nacin);
void Pozovi2200400StornoDob(const std::string& Nacin);
void Pozovi2200500KarticeDob();
void Pozovi2200600DnevnikDob();
void Pozovi2200700TemDob();
void Pozovi2200900PrijenosTemDob();
void Pozovi2201000ZatvaranjeDob();
void Pozovi2201100PoSaldoDob();
void Pozovi2200800DobavRepUpit(int Izvjestaj);
void Pozovi2201001AutoZatDob();
void Pozovi2300100DneBlag(const std::string& Nacin);
void Pozovi2300200PrijenosTemBlag();
void Pozovi2300300BlagRepUpit(int Izvjestaj);
void Pozovi2300400Blag(const std::string& Nacin);
void Pozovi1501000Roba(const std::string& Nacin);
void Pozovi1501001RobaRepUpit();
void Pozovi2400100DokumRob(const std::string& Nacin, int Vrsta);
void Pozovi2400200KarticeRob();
void Pozovi2400300DnevnikRob();
void Pozovi2400400ZaliheRob();
void Pozovi2400401UskladRob();
void Pozovi2400500KalkRob(const std::string& Nacin, int Partner);
void Pozovi2400600PoSaldoRob();
void Pozovi2400700Radnal(const std::string& Nacin);
void Pozovi2400800TemRob(int DokumTem);
void Pozovi2400900PrijenosTemRob(int DokumTem);
void Pozovi2401000RobRepUpit(int Izvjestaj);
void Pozovi2500101Cjenici(const std::string& Nacin, int Skladiste, int Cjenik);
void Pozovi2500100CjeniciPop(const std::string& Nacin);
void Pozovi2500200Narudzbe(const std::string& Nacin);
void Pozovi2500300RacuniVP(const std::string& Nacin);
void Pozovi2500400Predracuni(const std::string& Nacin);
void Pozovi2500500FakRepUpit(int Izvjestaj);
void Pozovi2500302RacuniPrijenos();
void Pozovi3000100Radnici(const std::string& Nacin);
void Pozovi3000200Poslovi(const std::string& Nacin);
void Pozovi3000300Djeca(const std::string& Nacin, int Radnik);
void Pozovi3000400KadRepUpit(int Izvjestaj);
void Pozovi3100100Razdoblja(const std::string& Nacin);
void Pozovi3100200PorDohodak(const std::string& Nacin);
void Pozovi3100300Prirez(const std::string& Nacin);
void Pozovi3100400Doprinosi(const std::string& Nacin);
void Pozovi3100500VrsteRada(const std::string& Nacin);
void Pozovi3100600Zavisnosti(const std::string& Nacin);
void Pozovi3100700UnosZaObracun(const std::string& Nacin);
void Pozovi3100800OpVrsteRada(const std::string& Nacin);
void Pozovi3100900OpDoprinosi(const std::string& Nacin);
void Pozovi3101000OpSuma(const std::string& Nacin);
void Pozovi3101100ObracunPlace();
void Pozovi3101200BrisanjePodataka();
void Pozovi3101300OpRepUpit(int Izvjestaj);
void Pozovi3200100Ira(int Tip, const std::string& Nacin);
void Pozovi3200200Ura(int Tip, const std::string& Nacin);
void Pozovi3200300PorevRepUpit(int Izvjestaj);

}  // namespace kontaro
