#pragma once
// The data side of the shared unit every form uses: the data-module class
// forms instantiate, the directory globals, and the helpers that open tables
// on their directory, look keys up under a temporary index, give the exchange
// rate on a date, the firm header of reports, and read settings and switches.
// Forms include kontaro/data/_0010000FuncPodaci.h, which adds the services of the
// windows (sounds, locks, workstations, picker, key filters and checks).

#include "kontaro/data/_1010000Data.h"
#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/db/DbTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace kontaro {

// What code instantiates: a form owns one to four, a shared routine makes a short-lived one.
class TData : public Tfm1010000Data {};

// --- directory globals (Windows form: PutPrograma ends with '\', the others have none) ---
inline std::string PutPrograma;
inline std::string PutSistem;
inline std::string PutSkupne;
inline std::string PutTemp;
inline std::string PutFirme;
inline std::string PutSkupnePar;
inline std::string PutGodine;
inline std::string TekuciPartner;  // code of the current firm
inline std::string TekucaGodina;   // current business year

// The text a failed save shows, and the code of the user who logged in (0: the designer).
inline std::string PorukaGreske;
inline int TekuciKorisnik = 0;

// Sets PutPrograma (the first line of "putPrograma" in the current directory,
// else the program's directory), PutSistem, PutSkupne and PutTemp.
void PostaviPutanje();
// Sets PutFirme, PutSkupnePar and PutGodine from TekuciPartner and
// TekucaGodina, and hands the caption of the current-firm button to
// NaPromjenuFirme when one is installed (the main window does).
void PostaviFirmuIGodinu();
inline std::function<void(const std::string& natpis)> NaPromjenuFirme;
// The current-firm button's caption: the first 50 characters of the firm's
// name + " god. " + the year, from the record the partner table stands on.
std::string NatpisTekuceFirme();

// --- opening tables on their directory ---
// Raises the engine's error for a missing directory or table.
void OtvoriTablicu(TTable* tablica, const std::string& put);
void OtvoriTablice(const std::vector<TTable*>& tablice, const std::string& put);

// --- look-ups under a temporary index (empty name: the primary index) ---
// The table's own index comes back before they return, also when the find fails with an error.
bool NadjiPoIndeksu(TTable* tablica, const std::string& indeks, const std::vector<Variant>& kljuc);
bool PostojiKljuc(TTable* tablica, const std::string& indeks, const std::vector<Variant>& kljuc);
void NadjiNajblizi(TTable* tablica, const std::string& indeks, const std::vector<Variant>& kljuc);

// Rate of a currency in a rate list on a date, from the caller's open `tecaj`
// table on its primary index; 1 when the pair has no rate.
Currency TecajNaDan(int tecajnaLista, int valuta, TTable* tecaj, TDateTime datum);

// naziv + " " + mjesto + " " + ulica of the current firm; empty when the firm
// is missing from the register.
std::string ZaglavljeFirme();

// --- settings and switches ---
inline constexpr const char* kNemaZapisa = "Nije nađen zapis";
// The value of a setting of sistem.DB; "Nije nađen zapis" when it is missing.
std::string CitajSistem(const std::string& naziv);
// A switch: with the form "broj" its option number (False when missing),
// with any other form True when its option is 1.
Variant CitajPrekidac(const std::string& prekidac, const std::string& oblik);
Variant CitajPrekidacIzTablice(const std::string& prekidac, const std::string& oblik, TTable* prekid);
Variant CitajPrekidacPar(const std::string& prekidac, const std::string& oblik);
Variant CitajPrekidacParIzTablice(const std::string& prekidac, const std::string& oblik, TTable* prekidPar);

}  // namespace kontaro
