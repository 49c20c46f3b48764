#pragma once
// The open-table list of the point-of-sale program and the guarded sections
// of its table routines.
//
// Contract:
// - Every distinct table of the databases LOKAL/LOKAL2 (group 1),
//   GLOBAL/GLOBAL2 (group 2) and LINK (group 3) has one entry, found by its
//   group and its name (upper case, without extension, first 8 characters);
//   entry 0 stands for every table of any other database and always counts
//   one open, one use. Entries are never removed; at most 512 exist.
// - Each entry counts the TMyTableX components that have the table open and
//   how many of them are in use; an entry that is open but unused is queued
//   in the idle list, oldest first, for the release hook to close.
// - Eight guarded sections protect the table and registry routines. Entering
//   a taken section is a re-entry on the one user-interface thread: it shows
//   a "DeathLock_" notice and raises "Deathlock !?"; nothing ever waits.
// - An inconsistency goes through JaviIPrekini: its text is shown, then the
//   silent error "ESC" unwinds (callers treat "ESC" as a quiet abort).
//
// User-interface thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TDataSet;

namespace brissa {

class TMyTableX;

// Distinct open tables above this number call the release hook.
extern int NajviseOtvorenih;
// The release hook: closes tables not in use, true when it closed some. By
// default it does nothing and answers false.
extern std::function<bool()> RutinaOslobadjanja;
// The library's stored error text, raised by PrekiniPorukom.
extern std::string TekstGreske;

// The group of a database name (compared in upper case): 1 LOKAL/LOKAL2,
// 2 GLOBAL/GLOBAL2, 3 LINK, 0 any other. LINK2 is a link database only for
// the folder routines (GrupaMapa).
int GrupaBaze(const std::string& databaseName);

void NadjiSlot(TMyTableX& table);
std::int16_t Table_Open(TMyTableX& table);
std::int16_t TablesOpen(TMyTableX& table);
void NewTable_Opened(TMyTableX& table);
void NewTable_Closed(TMyTableX& table);
void NewTable_Enabled(TMyTableX& table);
void NewTable_Disabled(TMyTableX& table);
// The oldest idle entry (-1 when none) and its group (0 when none).
int IskljucenaTablica();
int IskljucenaBaza();
// Tables whose cursor was kept after a close.
void DodajZadrzanu(TMyTableX& table);
void MakniZadrzanu(TMyTableX& table);
void ZatvoriPrvuZadrzanu();
bool PozoviOslobadjanje();

// What an entry holds (for the release routine and tests).
struct UlazTablice {
    int Baza = 0;
    std::string Ime;
    int Otvoreno = 0;
    int Koristeno = 0;
    bool Neaktivan = false;  // queued in the idle list
};
UlazTablice UlazListe(int slot);
int BrojUlaza();
int BrojOtvorenihTablica();
int BrojZadrzanih();
// Every living TMyTableX, in the order they were made.
const std::vector<TMyTableX*>& SveTablice();
void PrijaviTablicu(TMyTableX* table);
void OdjaviTablicu(TMyTableX* table);
// Clears the list, the hook and every lock (program start; tests).
void OcistiListu();

// Errors.
[[noreturn]] void JaviIPrekini(const std::string& text);
[[noreturn]] void GreskaMemorije(int number);
[[noreturn]] void PrekiniPorukom();
bool IspravnoIme(const std::string& text);
// True for the silent error "ESC".
bool JeTihiPrekid(const std::exception& e);

// Guarded sections 1..8 (see TableLocks in the docs for what each guards).
void Zakljucaj1(int site);
void Zakljucaj2(int site);
void Zakljucaj3(int site);
void Zakljucaj4(int site);
void Zakljucaj5(int site);
void Zakljucaj6(int site);
void Zakljucaj7(int site);
void Zakljucaj8(int site);
void Zakljucaj(int lock, int site);
void Otkljucaj(int lock, int site);
[[noreturn]] void CekajBravu(int lock);
bool BravaZauzeta(int lock);

// Holds a section for a scope (released in every case, quietly).
class TBravaDrzi {
public:
    TBravaDrzi(int lock, int site) : lock_(lock), site_(site) { Zakljucaj(lock, site); }
    ~TBravaDrzi();
    TBravaDrzi(const TBravaDrzi&) = delete;
    TBravaDrzi& operator=(const TBravaDrzi&) = delete;

private:
    int lock_, site_;
};

// Temporary permission to post new records into a lookup table.
void DozvoliPromjene(TDataSet* table);
void ZabraniPromjene(TDataSet* table);

}  // namespace brissa
