#pragma once
// The shared unit every form uses: the data helpers of
// kontaro/data/_0010000FuncPodaci.h and the services of the windows: event
// sounds, module write locks, workstation presence, the picker protocol, key
// filters and checks, small conversions and the binding of data-aware controls.

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/db/DbTypes.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class TCustomForm;
class TField;
class TCustomEdit;
class TWinControl;
class TDataSource;
class TDBGrid;

namespace kontaro {

// --- program-wide switches, read by the main window at creation ---
inline int NacinIzlazaIzSifrarnika = 0;         // after a choice: 2 minimise the picker, 3 close it
inline bool SljedecePoljeKodIzbornika = false;  // the caller moves on after taking a code
inline int NacinZvuka = 0;                      // 1 event sounds, 2 system beep, else silent

// The product title shown where a caption is left empty.
inline constexpr const char* kNazivProizvoda = "Kontaro";

// --- the login ---
// What follows a successful login, once TekuciKorisnik holds the user's code
// and the main window is enabled again: the start-up installs it (the
// "Projektant" button shows for code 0 only). Empty: nothing.
inline std::function<void(int korisnik)> NakonPrijave;

// --- event sounds ---
// Plays the sound of an event named in the `sound` table ("sync..." waits for
// its end). Never stops the program: a missing row or file sounds the default.
bool PustiZvuk(const std::string& dogadjaj);

// --- module write locks ---
// Write-locks the tables in order, each with up to 9 attempts 500 ms apart;
// on failure releases the whole list, says "Neuspjelo zaključavanje datoteke,
// probajte ponovo!" and gives false.
bool ZakljucajTablice(const std::vector<TTable*>& tablice);
// Releases the write lock of each table; errors are ignored.
void OtkljucajTablice(const std::vector<TTable*>& tablice);
// How a failed attempt waits (milliseconds); tests install a counter. Empty: sleep.
inline std::function<void(int milisekundi)> CekanjeZakljucavanja;

// --- workstation presence ---
// The three tables the main window keeps on the system directory: this
// workstation's claimed netUser record, a second cursor for counting, and _LockNet.
struct TabliceStanice {
    TTable taNetUser;
    TTable ta2NetUser;
    TTable taLockNet;
    TabliceStanice();
};
TabliceStanice& Stanica();
// Workstations present, this one included (records of netUser another cursor holds).
int BrojStanica();
// Claims a free netUser record under _LockNet; false when none is free or the lock fails.
bool ZauzmiZapisStanice();
// Log-on at start-up; on failure says "Neuspjela prijava na mrežu!".
bool PrijaviStanicu();
// Exclusive control of the installation for work that must run alone: no
// other workstation present and the write lock on _LockNet taken; otherwise
// "Ne može se ekskluzivno preuzeti nadzor nad programom!" and false.
bool PreuzmiNadzorNadProgramom();
void OtpustiNadzorNadProgramom();
// Gives up this workstation's record (end of the run).
void OdjaviStanicu();

// --- the picker protocol ---
// The code a picker chose and its window has not taken yet; Null when none.
inline Variant IzabranaVrijednost;
// The window the pending code is for (the picker's Pozivatelj); only it takes it.
inline TCustomForm* PrimateljIzbora = nullptr;
// While the calling window is shown again: the picker that closes right
// after, which that window's activation no longer counts as open.
inline TCustomForm* IzbornikNaZatvaranju = nullptr;
// Hands the pending code to `pozivatelj` (none: the code is dropped), shows
// that window again and treats the picker by NacinIzlazaIzSifrarnika.
void VratiIzIzbornika(TCustomForm* izbornik, TCustomForm* pozivatelj);
// The calling side of the protocol, for a form's activation handler: a code
// pending for this window goes into its focused edit, which moves on with
// SljedecePoljeKodIzbornika. The code is used up either way: a window that
// asked and has no edit focused drops it; other windows leave it alone.
// True when a code was taken.
bool PreuzmiIzabranuVrijednost(TCustomForm* forma);
// A window that goes: a code pending for it is dropped.
void ZaboraviIzborZa(TCustomForm* forma);

// --- key filters and checks ---
// True for the keys that open a field's picker (codes 65-158 of code page
// 1250, and Ctrl+Enter, which is cleared here).
bool TipkaOtvaraIzbornik(char32_t& tipka);
bool JeZnamenka(char32_t tipka);
// The key filter of amount edits (digits, one comma, a toggling minus sign).
void FiltarIznosa(TCustomEdit* edit, char32_t& tipka, int decimala);
// Checks of one edit; on failure a message, the focus back to the edit and a
// silent abort (EAbort) of the calling handler.
bool ProvjeriBroj(TCustomEdit* edit);
bool ProvjeriUnos(TCustomEdit* edit);
bool ProvjeriDatum(TCustomEdit* edit);
bool JeDatum(const std::string& tekst);

// --- conversions and small helpers ---
Currency TekstUIznos(const std::string& tekst);
// Four decimals of an amount field: an empty one is zero.
Currency IznosPolja(const TField* polje);
// ",0.00;;-": thousands, two decimals, zero as "-".
std::string FormatIznosa(Currency iznos);
int TekstUBroj(const std::string& tekst);
TDateTime PrviDanMjeseca(TDateTime datum);
TDateTime ZadnjiDanMjeseca(TDateTime datum);
Variant AkoOnda(bool uvjet, const Variant& akoDa, const Variant& akoNe);
Variant NullUPrazno(const Variant& v);
Variant NullUNulu(const Variant& v);
// Window size as a share of the screen: 1 small, 2 large, 3 maximised.
void VelicinaForme(TCustomForm* forma, int nacin);
// The first open window whose name contains `ime` (either case); with
// `aktiviraj` it is brought to the front.
bool NadjiFormu(const std::string& ime, bool aktiviraj);
TCustomForm* PronadjiFormu(const std::string& ime);
// Splits a list at `razdjelnik`, trimmed, empty parts skipped; signs kept on request.
std::vector<std::string> RastaviPopis(const std::string& tekst, char razdjelnik, bool zadrziPredznak);
// Names in a folder that match a pattern "...\name*" (any case), in the order found.
std::vector<std::string> PopisMapa(const std::string& uzorak);
// Major, minor, release, build of the program.
std::vector<int> VerzijaPrograma();

// --- binding data-aware controls ---
// Gives the data source to every data-aware control inside the container:
// panels and scroll boxes are walked depth first, other containers (group
// boxes, page controls) are not entered, other controls are left alone.
void PostaviIzvorPodataka(TDataSource* izvor, TWinControl* spremnik);
// A browse grid's columns (field, title, width), read-only, whole rows selected.
struct StupacPregleda {
    const char* polje;
    const char* naslov;
    int sirina;
};
void StupciPregleda(TDBGrid* grid, std::initializer_list<StupacPregleda> stupci);

}  // namespace kontaro
